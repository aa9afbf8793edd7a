/*
 * Checks that the import settings survive the way through their INI file: defaults when there is
 * none, values read from a prepared file, and a save followed by a second load. Loading takes the
 * current moment as a parameter, so the next due date can be compared with a fixed day. Saving
 * updates the existing file instead of replacing it, which is why the tests look at the raw bytes
 * as well as at the loaded record.
 */
#include "un_ImpEinstellungen.h"

#include "tu_hlib.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opened without the Text flag, so the \r\n line ends stay visible to the byte comparisons. A file
// that cannot be opened gives an empty array.
QByteArray Lesen(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ImpEinstellungen, ANewInstallationGetsTheDefaults)
{
    QTemporaryDir dir;
    const QString datei = ImpEinstellungenDatei(dir.path());
    EXPECT_TRUE(datei.endsWith(QStringLiteral("/DROVANA_IMP.INI")));
    const TRecImpEinstellungen r =
        LadeImpEinstellungen(datei, EncodeDateTime(2024, 3, 5, 10, 11, 12));
    EXPECT_EQ(r.Mandant, 0);
    EXPECT_EQ(r.Variante, 0);
    EXPECT_TRUE(r.Mandanten && r.Fahrer && r.Fahrzeug && r.Schaublatt && r.SonstigeZeiten &&
                r.Fahrerkarten && r.Massenspeicher && r.EditDigitaleDaten);
    EXPECT_FALSE(r.Whitelist || r.SchaublattBmp);
    EXPECT_EQ(r.Modus, 0);
    EXPECT_EQ(r.ModusUhrzeit, 0);
    EXPECT_EQ(r.Typ, 1) << "a file, not a folder";
    EXPECT_EQ(r.Status, 1) << "renamed after an import";
    EXPECT_EQ(r.Index, 0);
    EXPECT_TRUE(r.DateiVariante[0].isEmpty() && r.Verzeichnis.isEmpty());
    // Only the day of the moment passed in is kept: 10:11:12 is dropped and midnight of 5 March
    // remains.
    EXPECT_EQ(r.NaechsterTermin, EncodeDateTime(2024, 3, 5));
    EXPECT_FALSE(QFile::exists(datei)) << "reading writes nothing";
}

TEST(ImpEinstellungen, RoundTripKeepsWhatTheProgramDoesNotWrite)
{
    QTemporaryDir dir;
    const QString datei = ImpEinstellungenDatei(dir.path());
    // Keys the program reads but never writes, a comment and a foreign section stay as they are.
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Fahrer and Whitelist are set against their defaults, so the checks below can tell a
        // value that was read from one that was defaulted.
        f.write("; von Hand\r\n[Allgemein]\r\nFahrer=0\r\nWhitelist=1\r\nModus=kaputt\r\n"
                "[Fremd]\r\nX=1\r\n");
    }
    TRecImpEinstellungen r = LadeImpEinstellungen(datei, 0);
    EXPECT_FALSE(r.Fahrer);
    EXPECT_TRUE(r.Whitelist);
    EXPECT_EQ(r.Modus, 0) << "an unreadable number reads as its default";

    r.Mandant = 2;
    r.Variante = 1;
    r.SchaublattBmp = true;
    r.SonstigeZeiten = false;
    r.Modus = 2;
    // A time is a fraction of a day: 6:30 is 23400 s / 86400 = 0.2708. It is stored as the text
    // 06:30:00, so reading it back is compared with a tolerance.
    r.ModusUhrzeit = (6 * 3600 + 30 * 60) / 86400.0;
    r.ModusStart = 1;
    r.ModusClose = 1;
    r.Verzeichnis = QStringLiteral("/daten/import");
    r.Datei = QStringLiteral("alt.txt");
    // The umlaut and the blank check that a path comes back unchanged, and the last entry that an
    // empty one stays empty.
    r.DateiVariante = {QStringLiteral("a.txt"), QStringLiteral("/daten/ä b.txt"), QString()};
    r.Typ = 0;
    r.Status = 2;
    r.ImportMandant = 7;
    r.Index = 1;
    r.Fahrzeug = false; // not written back
    ASSERT_TRUE(SpeichereImpEinstellungen(datei, r));

    const QByteArray text = Lesen(datei);
    EXPECT_TRUE(text.contains("ModusUhrzeit=06:30:00\r\n")) << text.toStdString();
    EXPECT_TRUE(text.startsWith("; von Hand\r\n"));
    EXPECT_TRUE(text.contains("[Fremd]\r\nX=1\r\n"));
    EXPECT_FALSE(text.contains("Fahrzeug=")) << "a key the program does not write";

    // The second load sees a mixture: Modus=2 has replaced "kaputt", Fahrer=0 is still the line
    // written by hand, and Fahrzeug, false in the saved record, has no key and falls back to true.
    const TRecImpEinstellungen z = LadeImpEinstellungen(datei, EncodeDateTime(2024, 1, 2, 3));
    EXPECT_EQ(z.Mandant, 2);
    EXPECT_EQ(z.Variante, 1);
    EXPECT_TRUE(z.SchaublattBmp);
    EXPECT_FALSE(z.SonstigeZeiten);
    EXPECT_FALSE(z.Fahrer);
    EXPECT_TRUE(z.Fahrzeug) << "not written: the default";
    EXPECT_TRUE(z.Whitelist);
    EXPECT_EQ(z.Modus, 2);
    EXPECT_NEAR(z.ModusUhrzeit, r.ModusUhrzeit, 1e-9);
    EXPECT_EQ(z.ModusStart, 1);
    EXPECT_EQ(z.ModusClose, 1);
    EXPECT_EQ(z.Verzeichnis, r.Verzeichnis);
    EXPECT_EQ(z.Datei, r.Datei);
    EXPECT_EQ(z.DateiVariante, r.DateiVariante);
    EXPECT_EQ(z.Typ, 0);
    EXPECT_EQ(z.Status, 2);
    EXPECT_EQ(z.ImportMandant, 7);
    EXPECT_EQ(z.Index, 1);
    EXPECT_EQ(z.NaechsterTermin, EncodeDateTime(2024, 1, 2));
}

// The folder "fehlt" does not exist, and saving does not create it: the result is false, which the
// caller has to evaluate.
TEST(ImpEinstellungen, AFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    TRecImpEinstellungen r;
    EXPECT_FALSE(
        SpeichereImpEinstellungen(dir.filePath(QStringLiteral("fehlt/DROVANA_IMP.INI")), r));
}
