/*
 * Checks how the export settings travel between a TRecEinstellungen and an ini file in a temporary
 * folder, and what is derived from them: the period of an automatic run and the default file
 * names. Most tests write a file, through SchreibeEinstellungen or as raw bytes, and read it with
 * LeseEinstellungen into a fresh record. The reader has to cope with older date forms, another
 * character encoding and damaged values. A value it can't use gives the default of its field, so
 * one bad key does not spoil the rest.
 */
#include "un_ExpEinstellungen.h"

#include "ini_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file is closed when f goes out of scope, so the bytes are on disk before the caller reads
// them. A file that can't be opened or a short write gives false, which the tests assert on.
bool Schreibe(const QString &pfad, const QByteArray &text)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

TDateTime Tag(int y, int m, int d)
{
    return EncodeDateTime(y, m, d);
}

} // namespace

TEST(ExpEinstellungen, EveryKeyComesBackAsWritten)
{
    QTemporaryDir dir;
    const QString datei = ExpEinstellungenDatei(dir.path());
    DrovanaExp::TRecEinstellungen a;
    a.Variante = 5;
    a.Umfang = 2;
    a.Modus = 2;
    // 13:45 as a fraction of a day. The file holds text, so the value read back is compared within
    // 1e-6 of a day, which is less than a tenth of a second.
    a.ModusUhrzeit = 13.0 / 24 + 45.0 / 1440;
    // Zero differs from the default of 20, so a key that was not written or not read would show
    // up. The same holds for the two KMStand fields below, which default to 1.
    a.ModusCountdown = 0;
    a.ModusStart = 1;
    a.ModusClose = 1;
    a.ModusZeitraum = 2;
    a.ModusZeitraumAb = 999;
    // The largest value the reader accepts: the test of the damaged file gives 1000000 and gets 0.
    a.Standort = 999999;
    a.Verzeichnis = QStringLiteral("/srv/exp ort/");
    // Each variant gets a name of its own, so mixed-up indexes are noticed. The semicolon and the
    // "ß" check that the value is neither cut like an ini comment nor damaged by the encoding.
    for (int i = 0; i < ExportVariantCount; ++i)
        a.Datei[i] = QStringLiteral("/srv/datei_%1; mit ß.csv").arg(i);
    a.Status = 4;
    a.Schaublatt = 1;
    a.Option = 1;
    a.DateiMandant = 1;
    a.Sortierung = 3;
    a.Mandant = 12;
    a.Name = 1;
    a.NameVon = QStringLiteral("Ädam");
    a.VornameVon = QStringLiteral("Eva");
    a.NameBis = QStringLiteral("Zimmer");
    a.VornameBis = QStringLiteral("Zoë");
    a.KartenNr = 1;
    a.KartenNrVon = QStringLiteral("D100");
    a.KartenNrBis = QStringLiteral("D900");
    a.RegNr = 1;
    a.RegNrVon = QStringLiteral("B-A 1");
    a.RegNrBis = QStringLiteral("M-Z 99");
    a.VIN = 1;
    a.VINVon = QStringLiteral("VIN1");
    a.VINBis = QStringLiteral("VIN9");
    a.Matchcode = 1;
    a.MatchcodeVon = QStringLiteral("MA");
    a.MatchcodeBis = QStringLiteral("MZ");
    a.FahrzeugNr = 1;
    a.FahrzeugNrVon = QStringLiteral("1");
    a.FahrzeugNrBis = QStringLiteral("9");
    a.AuswahlDatum = 1;
    a.DatumVon = Tag(2025, 1, 15);
    a.DatumBis = Tag(2025, 12, 31);
    a.Zeiten = 2;
    a.Beifahrer = 1;
    a.KMStandKartendaten = 0;
    a.KMStandMassenspeicherdaten = 0;
    a.KMStandHerkunft = 1;
    ASSERT_TRUE(SchreibeEinstellungen(a, datei));

    DrovanaExp::TRecEinstellungen b;
    // Set beforehand to show that reading resets it.
    b.Konfiguriert = true;
    // 0.75 is 18:00; Datum has to keep the day without the time.
    LeseEinstellungen(b, datei, Tag(2026, 3, 4) + 0.75);
    EXPECT_FALSE(b.Konfiguriert);
    EXPECT_EQ(b.Datum, Tag(2026, 3, 4));
    EXPECT_EQ(b.Variante, a.Variante);
    EXPECT_EQ(b.Umfang, a.Umfang);
    EXPECT_EQ(b.Modus, a.Modus);
    EXPECT_NEAR(b.ModusUhrzeit, a.ModusUhrzeit, 1e-6);
    EXPECT_EQ(b.ModusCountdown, 0);
    EXPECT_EQ(b.ModusStart, 1);
    EXPECT_EQ(b.ModusClose, 1);
    EXPECT_EQ(b.ModusZeitraum, 2);
    EXPECT_EQ(b.ModusZeitraumAb, 999);
    EXPECT_EQ(b.Standort, 999999);
    EXPECT_EQ(b.Verzeichnis, a.Verzeichnis);
    EXPECT_EQ(b.Datei, a.Datei);
    EXPECT_EQ(b.Status, 4);
    EXPECT_EQ(b.Schaublatt, 1);
    EXPECT_EQ(b.Option, 1);
    EXPECT_EQ(b.DateiMandant, 1);
    EXPECT_EQ(b.Sortierung, 3);
    EXPECT_EQ(b.Mandant, 12);
    EXPECT_EQ(b.Name, 1);
    EXPECT_EQ(b.NameVon, a.NameVon);
    EXPECT_EQ(b.VornameVon, a.VornameVon);
    EXPECT_EQ(b.NameBis, a.NameBis);
    EXPECT_EQ(b.VornameBis, a.VornameBis);
    EXPECT_EQ(b.KartenNr, 1);
    EXPECT_EQ(b.KartenNrVon, a.KartenNrVon);
    EXPECT_EQ(b.KartenNrBis, a.KartenNrBis);
    EXPECT_EQ(b.RegNr, 1);
    EXPECT_EQ(b.RegNrVon, a.RegNrVon);
    EXPECT_EQ(b.RegNrBis, a.RegNrBis);
    EXPECT_EQ(b.VIN, 1);
    EXPECT_EQ(b.VINVon, a.VINVon);
    EXPECT_EQ(b.VINBis, a.VINBis);
    EXPECT_EQ(b.Matchcode, 1);
    EXPECT_EQ(b.MatchcodeVon, a.MatchcodeVon);
    EXPECT_EQ(b.MatchcodeBis, a.MatchcodeBis);
    EXPECT_EQ(b.FahrzeugNr, 1);
    EXPECT_EQ(b.FahrzeugNrVon, a.FahrzeugNrVon);
    EXPECT_EQ(b.FahrzeugNrBis, a.FahrzeugNrBis);
    EXPECT_EQ(b.AuswahlDatum, 1);
    EXPECT_EQ(b.DatumVon, a.DatumVon);
    EXPECT_EQ(b.DatumBis, a.DatumBis);
    EXPECT_EQ(b.Zeiten, 2);
    EXPECT_EQ(b.Beifahrer, 1);
    EXPECT_EQ(b.KMStandKartendaten, 0);
    EXPECT_EQ(b.KMStandMassenspeicherdaten, 0);
    EXPECT_EQ(b.KMStandHerkunft, 1);

    // The dates stand in the file in a form that reads the same in every locale.
    QString wert;
    ASSERT_TRUE(
        IniText::Load(datei).Value(QStringLiteral("Auswahl"), QStringLiteral("DatumVon"), wert));
    EXPECT_EQ(wert, QStringLiteral("2025-01-15"));
}

// The name range of a driver whose name Windows-1252 cannot hold comes back whole, so that the
// next run selects the same driver; names the file held in Windows-1252 before keep theirs.
TEST(ExpEinstellungen, NamesOutsideWindows1252ComeBackWhole)
{
    QTemporaryDir dir;
    const QString datei = ExpEinstellungenDatei(dir.path());
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    // The bytes are Windows-1252, where 0xFC is "ü". Each hex escape ends at the next letter that
    // is no hex digit, here "l" and "r".
    alt.write("[Auswahl]\r\nName=1\r\nNameVon=M\xfcller\r\nVornameVon=J\xfcrgen\r\n");
    alt.close();
    DrovanaExp::TRecEinstellungen a;
    LeseEinstellungen(a, datei, Tag(2026, 3, 4));
    EXPECT_EQ(a.NameVon, QStringLiteral("Müller"));
    a.NameBis = QStringLiteral("Żółć");
    a.VornameBis = QStringLiteral("Łukasz");
    // The second pass writes what the first one read. An encoding that alters a name a little with
    // every save would pass a single round and fail here.
    for (int schreiben = 1; schreiben <= 2; ++schreiben) {
        SCOPED_TRACE(schreiben);
        ASSERT_TRUE(SchreibeEinstellungen(a, datei));
        DrovanaExp::TRecEinstellungen b;
        LeseEinstellungen(b, datei, Tag(2026, 3, 4));
        EXPECT_EQ(b.NameVon, QStringLiteral("Müller"));
        EXPECT_EQ(b.VornameVon, QStringLiteral("Jürgen"));
        EXPECT_EQ(b.NameBis, QStringLiteral("Żółć"));
        EXPECT_EQ(b.VornameBis, QStringLiteral("Łukasz"));
        a = b;
    }
}

TEST(ExpEinstellungen, DatesWrittenInALocaleAreStillRead)
{
    QTemporaryDir dir;
    const QString datei = ExpEinstellungenDatei(dir.path());
    // Day first with dots, with or without leading zeros, the ISO form, and month first with
    // slashes. The two-digit year 25 means 2025. Text that is no date gives 0, which stands for no
    // date.
    const struct
    {
        const char *text;
        TDateTime erwartet;
    } faelle[] = {{"15.01.2025", Tag(2025, 1, 15)}, {"5.3.2024", Tag(2024, 3, 5)},
                  {"2025-01-15", Tag(2025, 1, 15)}, {"12/31/2024", Tag(2024, 12, 31)},
                  {"15.01.25", Tag(2025, 1, 15)},   {"Januar", 0}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        ASSERT_TRUE(Schreibe(datei, QByteArray("[Auswahl]\nDatumVon=") + f.text +
                                        "\n[Allgemein]\nModusUhrzeit=7:05\n"));
        DrovanaExp::TRecEinstellungen r;
        LeseEinstellungen(r, datei, Tag(2026, 1, 1));
        EXPECT_EQ(r.DatumVon, f.erwartet);
        // 7:05 without a leading zero is 425 of 1440 minutes.
        EXPECT_NEAR(r.ModusUhrzeit, (7 * 60 + 5) / 1440.0, 1e-6);
    }
}

TEST(ExpEinstellungen, ADamagedFileGivesTheDefaults)
{
    QTemporaryDir dir;
    const QString datei = ExpEinstellungenDatei(dir.path());
    const QByteArray lang(10000, 'x');
    // The values fail in different ways: out of range (9, -1, 1000000), no plain whole number
    // ("zwei", "1e3", "x"), an impossible time, and 10000 characters where a short value belongs.
    // Each of them must fall back by itself.
    ASSERT_TRUE(Schreibe(datei, "[Allgemein]\nVariante=9\nUmfang=zwei\nModus=-1\n"
                                "ModusCountdown=1e3\nModusZeitraumAb=" +
                                    lang +
                                    "\nModusUhrzeit=25:99\n[Export]\nStandort=1000000\n"
                                    "Datei_0=" +
                                    lang + "\nStatus=7\nVerzeichnis=" + lang +
                                    "\n[Auswahl]\nZeiten=x\nNameVon=" + lang +
                                    "\nKMStandKartendaten=5\nDatumBis=" + lang + "\n"));
    DrovanaExp::TRecEinstellungen r;
    // A value from before the reading must not survive a refused one: Variante has to equal that
    // of the fresh record d.
    r.Variante = 3;
    LeseEinstellungen(r, datei, Tag(2026, 1, 1));
    const DrovanaExp::TRecEinstellungen d;
    EXPECT_EQ(r.Variante, d.Variante);
    EXPECT_EQ(r.Umfang, d.Umfang);
    EXPECT_EQ(r.Modus, d.Modus);
    EXPECT_EQ(r.ModusCountdown, 20);
    EXPECT_EQ(r.ModusZeitraumAb, 56);
    EXPECT_EQ(r.ModusUhrzeit, 0);
    EXPECT_EQ(r.Standort, 0);
    EXPECT_EQ(r.Datei[0], QString());
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Verzeichnis, QString());
    EXPECT_EQ(r.Zeiten, 1);
    EXPECT_EQ(r.NameVon, QString());
    EXPECT_EQ(r.KMStandKartendaten, 1);
    EXPECT_EQ(r.DatumBis, 0);

    // No file at all: the defaults too.
    DrovanaExp::TRecEinstellungen leer;
    LeseEinstellungen(leer, dir.filePath(QStringLiteral("fehlt.ini")), Tag(2026, 1, 1));
    EXPECT_EQ(leer.Zeiten, 1);
    EXPECT_EQ(leer.ModusZeitraumAb, 56);
    EXPECT_EQ(leer.KMStandMassenspeicherdaten, 1);
}

TEST(ExpEinstellungen, PeriodOfTheAutomaticRuns)
{
    // 23:59:59.999 as a fraction of a day, the last millisecond that still belongs to the date.
    constexpr double letzteMs = (86400000.0 - 1.0) / 86400000.0;
    const struct
    {
        const char *why;
        int art, tage;
        // Kind 2 ends with the last day of the previous month and goes back the given days from
        // there: 31 December less 56 days is 5 November. Kind 1 ends today, without the time of
        // day. Other kinds give 0 for both ends.
        TDateTime heute, von, bis;
    } faelle[] = {
        {"previous month's last day in January", 2, 56, Tag(2025, 1, 15) + 0.4,
         Tag(2024, 11, 5) + letzteMs, Tag(2024, 12, 31) + letzteMs},
        {"February of a common year", 2, 0, Tag(2025, 3, 15), Tag(2025, 2, 28) + letzteMs,
         Tag(2025, 2, 28) + letzteMs},
        {"up to today", 1, 0, Tag(2025, 1, 15) + 0.7, Tag(2025, 1, 15), Tag(2025, 1, 15)},
        {"up to today, 10 days back", 1, 10, Tag(2025, 1, 15), Tag(2025, 1, 5), Tag(2025, 1, 15)},
        {"no period", 0, 56, Tag(2025, 1, 15), 0, 0},
        {"unknown kind", 3, 56, Tag(2025, 1, 15), 0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        const auto [von, bis] = BerechneZeitraum(f.art, f.tage, f.heute);
        // 1e-9 of a day is about a tenth of a millisecond, so an end at midnight would not pass
        // for 23:59:59.999.
        EXPECT_NEAR(von, f.von, 1e-9);
        EXPECT_NEAR(bis, f.bis, 1e-9);
    }
    // 31 December 2024 23:59:59.999 exactly.
    const auto [von, bis] = BerechneZeitraum(2, 56, Tag(2025, 1, 15));
    EXPECT_EQ(DateTimeToQDateTime(bis).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
              QStringLiteral("2024-12-31 23:59:59.999"));
    EXPECT_EQ(DateTimeToQDateTime(von).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
              QStringLiteral("2024-11-05 23:59:59.999"));
}

TEST(ExpEinstellungen, DefaultFilesLieInTheProgramsExportFolder)
{
    DrovanaExp::TRecEinstellungen r;
    r.Datei[1] = QStringLiteral("/eigene/sb.txt");
    // Fills in names that are empty; the one set for variant 1 stays as it is.
    SetzeStandardDatei(r, QStringLiteral("/opt/drovana"));
    EXPECT_EQ(r.Datei[0], QStringLiteral("/opt/drovana/Export/drovana_exp.csv"));
    EXPECT_EQ(r.Datei[1], QStringLiteral("/eigene/sb.txt"));
    // A bare name, because the file name of variant 3 is put together with Verzeichnis when the
    // export runs.
    EXPECT_EQ(r.Datei[3], QStringLiteral("DigTa2TC.csv"));
    EXPECT_EQ(r.Verzeichnis, QStringLiteral("/opt/drovana/Export/"));
    EXPECT_EQ(r.Datei[5], QStringLiteral("/opt/drovana/Export/TachoKm.csv"));
    // Once configured, variants 0 to 2 keep an empty name.
    DrovanaExp::TRecEinstellungen k;
    k.Konfiguriert = true;
    SetzeStandardDatei(k, QStringLiteral("/opt/drovana"));
    EXPECT_TRUE(k.Datei[2].isEmpty());
    EXPECT_FALSE(k.Datei[4].isEmpty());
}
