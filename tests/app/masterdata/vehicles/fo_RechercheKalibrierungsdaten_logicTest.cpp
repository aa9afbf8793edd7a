/*
 * Checks how calibration records are decoded from a workshop card's data, shown, sorted and
 * searched for in the archive. The KalibrierungsDecoder tests build the card's bytes with the
 * helpers of WorkshopCardFile, change a field or cut the array, and look at the decoded list. The
 * KalibrierungSucheEngine tests go the whole way: Archiviere puts a card file on disk and writes
 * the card, archive and day rows that lead to it, and Suche then runs KalibrierungSuche for tenant
 * 1 and collects the hits. The rows and the files on disk have to agree, except where a test
 * breaks a file on purpose.
 */
#include "fo_RechercheKalibrierungsdaten_logic.h"

#include "HvbMain.h"
#include "WorkshopCardFile.h"
#include "access_list.h"
#include "table_fixture.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>

using namespace WorkshopCardFile;
using namespace TestEngines;

namespace {

/** The EF bodies of a card file: identification and calibration. */
std::vector<TObjKalibrierungsdaten> Decode(const QByteArray &ident, const QByteArray &cal)
{
    // The card number is handed in beside the two bodies, and the test of the record layout
    // expects the same text back as Kartennummer.
    return DecodeKalibrierungen(ident, cal, QStringLiteral("WS00000000123102"));
}

// Times are compared as text down to the second, which avoids comparing fractional day numbers for
// exact equality.
QString Stamp(std::uint32_t timeReal)
{
    return DateTimeToStampStr(TimeRealToDateTime(timeReal));
}

} // namespace

TEST(KalibrierungsDecoder, ReadsEveryFieldOfTheRecordLayout)
{
    const Calibration c; // the values are the builder's, laid out after Annex IB 2.174
    const auto liste = Decode(Identification(), CalibrationEF({Record(c)}));
    // The size is asserted and not just expected, because liste[0] below would be an invalid
    // access on an empty list.
    ASSERT_EQ(liste.size(), 1u);
    const TObjKalibrierungsdaten &k = liste[0];
    EXPECT_EQ(k.Kartennummer, QStringLiteral("WS00000000123102"));
    // The text fields have a fixed width on the card and may carry padding, so they are trimmed
    // before the comparison. The VIN is compared untrimmed, so it has to arrive without padding.
    EXPECT_EQ(k.Werkstattname.trimmed(), QStringLiteral("Werkstatt Nord"));
    EXPECT_EQ(k.Werkstattadresse.trimmed(), QStringLiteral("Hafen 1"));
    EXPECT_EQ(k.Nachname.trimmed(), QStringLiteral("Meister"));
    EXPECT_EQ(k.Vorname.trimmed(), QStringLiteral("Karl"));
    EXPECT_EQ(k.Kalibrierungszweck, 3);
    EXPECT_EQ(k.VIN, QStringLiteral("WDB12345678901234"));
    EXPECT_EQ(k.RegLand, 13);
    EXPECT_EQ(k.RegNr.trimmed(), QStringLiteral("HH AB 123"));
    EXPECT_EQ(k.WFaktor, 8000);
    EXPECT_EQ(k.KKonstante, 8000);
    // The circumference stays in the card's unit of 1/8 mm here: 2560 stands for 320 mm. The
    // conversion happens only for display.
    EXPECT_EQ(k.LUmfang, 2560);
    EXPECT_EQ(k.Reifengroesse.trimmed(), QStringLiteral("315/80 R22.5"));
    EXPECT_EQ(k.Geschwindigkeit, 90);
    EXPECT_EQ(k.KmAlt, 1000);
    EXPECT_EQ(k.KmNeu, 1000);
    EXPECT_EQ(DateTimeToStampStr(k.ZeitAlt), QStringLiteral("20220502093000"));
    EXPECT_EQ(DateTimeToStampStr(k.ZeitNeu), QStringLiteral("20220502100000"));
    EXPECT_EQ(DateTimeToStampStr(k.NaechsteKalibrierung), QStringLiteral("20240502000000"));
    EXPECT_EQ(k.FETeilenummer.trimmed(), QStringLiteral("1381.2052000002"));
    EXPECT_EQ(k.FESerienNr, QStringLiteral("01234567"));
    EXPECT_EQ(k.FEMonatJahr, QStringLiteral("03/21"));
    // Only the code number in brackets at the end is fixed. The wording before it is left open and
    // printed when the check fails.
    EXPECT_TRUE(k.FETyp.endsWith(QStringLiteral("(6)"))) << k.FETyp.toStdString();
    EXPECT_TRUE(k.FEHersteller.endsWith(QStringLiteral("(33)"))) << k.FEHersteller.toStdString();
    EXPECT_EQ(k.SensorSerienNr, QStringLiteral("07654321"));
    EXPECT_EQ(k.SensorMonatJahr, QStringLiteral("04/20"));
    EXPECT_TRUE(k.SensorTyp.endsWith(QStringLiteral("(7)")));
}

TEST(KalibrierungsDecoder, NeverReadsPastTheCardsData)
{
    Calibration c;
    const QByteArray a = Record(c);
    // The bytes in `a` are already built, so the new purpose affects only the record made next.
    c.Purpose = 5;
    const QByteArray ende = Record(c);
    const QByteArray zwei = CalibrationEF({a, a});
    // The cuts follow the layout of 3 header bytes and 105 bytes a record: 3 + 105 + 50 leaves one
    // whole record and 50 bytes of the second, which must not be returned. A purpose above 4 also
    // hides the whole record that follows it. Empty slots do count as entries, but the list stops
    // at 255 even when 300 are present. A shortened identification costs the names and not the
    // calibrations.
    const struct
    {
        const char *why;
        QByteArray ident, cal;
        std::size_t anzahl;
        bool mitNamen;
    } cases[] = {
        {"two whole records", Identification(), zwei, 2, true},
        {"a purpose above 4 ends the scan", Identification(), CalibrationEF({a, ende, a}), 1, true},
        {"cut inside the second record", Identification(), zwei.left(3 + 105 + 50), 1, true},
        {"cut inside the first record", Identification(), zwei.left(50), 0, true},
        {"only the header", Identification(), zwei.left(3), 0, true},
        {"no calibration EF", Identification(), QByteArray(), 0, true},
        {"identification cut before the names", Identification().left(100), zwei, 2, false},
        {"255 empty slots and more", Identification(), CalibrationEF({}, 300), 255, true},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.why);
        const auto liste = Decode(t.ident, t.cal);
        EXPECT_EQ(liste.size(), t.anzahl);
        // Several cases expect an empty list, and the first entry may be looked at only when there
        // is one.
        if (!liste.empty()) {
            EXPECT_EQ(liste[0].Nachname.trimmed().isEmpty(), !t.mitNamen);
        }
    }
}

TEST(KalibrierungsDecoder, MatchesTheVinExactlyOrAsAPart)
{
    // Blanks around both texts are ignored. Without a star the whole VIN has to match, so "1234"
    // fails. With a star, the stars are taken out and the rest has to occur somewhere: "*1234"
    // looks for "1234" and matches. A lone "*" leaves an empty rest, which is part of every text.
    const struct
    {
        const char *suche, *vin;
        bool passt;
    } cases[] = {
        {"WDB12345678901234", "WDB12345678901234", true},
        {" WDB12345678901234 ", "WDB12345678901234  ", true},
        {"1234", "WDB12345678901234", false},
        {"*1234", "WDB12345678901234", true},
        {"WDB*234*", "WDB12345678901234", false}, // the rest "WDB234" is no part of the VIN
        {"*9999", "WDB12345678901234", false},
        {"*", "WDB12345678901234", true},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.suche);
        EXPECT_EQ(KalibrierungVinPasst(QString::fromLatin1(t.suche), QString::fromLatin1(t.vin)),
                  t.passt);
    }
}

TEST(KalibrierungsDecoder, CountsTheLastDayOfTheRangeToItsEnd)
{
    KalibrierungsFilter f;
    f.MitDatum = true;
    f.VonDatum = EncodeDateTime(2022, 5, 1);
    // The end date is midnight at the start of 2 May. A plain comparison with it would lose that
    // day, so 23:59 on 2 May must still match and 00:00 on 3 May must not.
    f.BisDatum = EncodeDateTime(2022, 5, 2);
    EXPECT_TRUE(KalibrierungZeitPasst(f, TimeRealToDateTime(Tr(2022, 5, 1, 0, 0))));
    EXPECT_TRUE(KalibrierungZeitPasst(f, TimeRealToDateTime(Tr(2022, 5, 2, 23, 59))));
    EXPECT_FALSE(KalibrierungZeitPasst(f, TimeRealToDateTime(Tr(2022, 5, 3, 0, 0))));
    EXPECT_FALSE(KalibrierungZeitPasst(f, TimeRealToDateTime(Tr(2022, 4, 30, 23, 59))));
    // The two dates stay set, so the match in 2030 shows that the range is ignored while MitDatum
    // is off.
    f.MitDatum = false;
    EXPECT_TRUE(KalibrierungZeitPasst(f, TimeRealToDateTime(Tr(2030, 1, 1))));
}

TEST(KalibrierungsDecoder, ShowsNaForMissingValuesAndTheCircumferenceInMillimetres)
{
    Calibration c;
    // Only the new odometer and the new time are made invalid. The old time keeps its value and
    // must still appear in the last column.
    c.NewOdometer = 0xFFFFFF;
    c.NewTime = 0xFFFFA4C4; // from here on TimeReal holds no time
    const auto liste = Decode(Identification(), CalibrationEF({Record(c)}));
    ASSERT_EQ(liste.size(), 1u);
    const QStringList zeile = KalibrierungZeile(liste[0]);
    ASSERT_EQ(zeile.size(), 10);
    EXPECT_EQ(zeile[0], QStringLiteral("WDB12345678901234"));
    EXPECT_EQ(zeile[2], QStringLiteral("Werkstatt Nord Hafen 1"));
    EXPECT_EQ(zeile[3], QStringLiteral("Meister Karl"));
    EXPECT_EQ(zeile[4], QStringLiteral("Einbau"));
    EXPECT_EQ(zeile[6], QStringLiteral("n/a"));
    EXPECT_EQ(zeile[8], QStringLiteral("n/a"));
    EXPECT_EQ(zeile[9], QStringLiteral("20220502093000"));

    // Eighths are cut off and not rounded: 2567 / 8 is 320.875 and shows as 320 mm, and only 2568
    // reaches 321 mm.
    const struct
    {
        int l;
        const char *text;
    } umfang[] = {{2560, "2560 (320 mm)"}, {2567, "2567 (320 mm)"}, {2568, "2568 (321 mm)"}};
    for (const auto &u : umfang) {
        // Each turn works on a copy in which only the circumference differs, so the missing time
        // and odometer of the decoded record still have to show as "n/a" in the details.
        TObjKalibrierungsdaten k = liste[0];
        k.LUmfang = u.l;
        const auto details = KalibrierungDetails(k);
        ASSERT_EQ(details.size(), 26u);
        EXPECT_EQ(details[9].Titel, QStringLiteral("Radumfang in 1/8 mm"));
        EXPECT_EQ(details[9].Wert, QString::fromLatin1(u.text));
        EXPECT_EQ(details[13].Wert, QStringLiteral("n/a"));
        EXPECT_EQ(details[15].Wert, QStringLiteral("n/a"));
        // The nation code 13 appears as its letter in front of the plate. Only the first five
        // characters are compared, which leaves out the rest of the plate and its padding.
        EXPECT_EQ(details[1].Wert.left(5), QStringLiteral("D/HH "));
    }
}

TEST(KalibrierungsDecoder, SortsByVinAndThenTheOldTime)
{
    // The list holds owning pointers, the same form in which the search delivers its hits, so
    // sorting moves pointers and does not copy records.
    std::vector<std::unique_ptr<TObjKalibrierungsdaten>> liste;
    const auto add = [&](const char *vin, std::uint32_t zeit) {
        auto k = std::make_unique<TObjKalibrierungsdaten>();
        k->VIN = QString::fromLatin1(vin);
        k->ZeitAlt = TimeRealToDateTime(zeit);
        liste.push_back(std::move(k));
    };
    // The input is out of order in both keys: VIN-B comes first, and the 2023 entry of VIN-A
    // stands before the one of 2020. Sorting by only one of the two keys would leave one of the
    // checks below failing.
    add("VIN-B", Tr(2021, 1, 1));
    add("VIN-A", Tr(2023, 1, 1));
    add("VIN-A", Tr(2020, 6, 1));
    sortCalibrations(liste);
    EXPECT_EQ(liste[0]->VIN, QStringLiteral("VIN-A"));
    EXPECT_EQ(DateTimeToStampStr(liste[0]->ZeitAlt), Stamp(Tr(2020, 6, 1)));
    EXPECT_EQ(DateTimeToStampStr(liste[1]->ZeitAlt), Stamp(Tr(2023, 1, 1)));
    EXPECT_EQ(liste[2]->VIN, QStringLiteral("VIN-B"));
}

namespace {

/** Archived workshop-card files of two tenants as the archive leaves them: files and rows. */
class KalibrierungSucheEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen(
            {QStringLiteral("KARTEN"), QStringLiteral("TAGE"), QStringLiteral("ARCHIVDATEIEN")});
        if (Stopped())
            return;
        // The folder has to exist before Archiviere writes into it, because opening a QFile for
        // writing does not create missing folders.
        m_archiv = m_dir.filePath(QStringLiteral("archiv"));
        ASSERT_TRUE(QDir().mkpath(m_archiv));
    }

    /** A workshop card of a tenant with one archived file holding `records`. */
    void Archiviere(int mandant, int kartenId, const QString &datei,
                    const std::vector<QByteArray> &records, int satzart = 300, int kartentyp = 2)
    {
        // The same bytes go to the file on disk and into the DTCODatei column, so a search can be
        // run with either value of `archivierung` and has to give the same hits.
        const QByteArray inhalt =
            File(Identification(), CalibrationEF(records), int(records.size()));
        QFile f(QDir(m_archiv).filePath(datei));
        // A failed ASSERT leaves only this helper. The test that called it carries on with its
        // next statement.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        // Closing flushes the content, so a search that opens the file afterwards sees all of it.
        f.close();
        // Several files may belong to one card, so the card row is written only with the first of
        // them. The tenant and card type of later calls for the same card have no effect on it.
        if (Anzahl(QStringLiteral("select count(*) from KARTEN where ID = :I"), {kartenId}) == 0)
            Exec(QStringLiteral("insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer) values (%1, %2, %3, 13, "
                                "'WS%1', 'WS%1')")
                     .arg(kartenId)
                     .arg(mandant)
                     .arg(kartentyp));
        const int id = ++m_naechste;
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, DateiPfad, "
                                "ID_Karte, DTCODatei) values (:ID, :M, :N, :P, :K, :D)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
        q.ParamByName(QStringLiteral("N")).SetAsString(datei);
        q.ParamByName(QStringLiteral("P")).SetAsString(m_archiv);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(kartenId);
        q.ParamByName(QStringLiteral("D")).SetAsBlob(inhalt);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        // Two day rows point to the same archive file, so a search that goes through the days must
        // still deliver the file's calibrations once. IDs and dates are spread by ten per file:
        // file 1 gets the IDs 10 and 11 on 11 and 12 January 2022, file 2 gets 20 and 21 ten days
        // later.
        for (int tag = 0; tag < 2; ++tag) {
            // One row per day: the days' unique index holds the date.
            THvbQuery t;
            t.SetConnection(&m_connection);
            t.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Karte, "
                                    "ID_Fahrzeug, Datum, ID_ArchivDatei) values (:ID, :M, :S, "
                                    ":K, -1, :D, :A)"));
            t.ParamByName(QStringLiteral("ID")).SetAsInteger(id * 10 + tag);
            t.ParamByName(QStringLiteral("M")).SetAsInteger(mandant);
            t.ParamByName(QStringLiteral("S")).SetAsInteger(satzart);
            t.ParamByName(QStringLiteral("K")).SetAsInteger(kartenId);
            t.ParamByName(QStringLiteral("D"))
                .SetAsDateTime(EncodeDateTime(2022, 1, 1) + id * 10 + tag);
            t.ParamByName(QStringLiteral("A")).SetAsInteger(id);
            ASSERT_TRUE(t.ExecSQL()) << t.LastErrorText().toStdString();
        }
    }

    // Every search runs for tenant 1. A negative `abbruchNach` means that the search is not
    // cancelled. The hits come back sorted by VIN and old time, not in the order in which they
    // were found.
    std::vector<std::unique_ptr<TObjKalibrierungsdaten>>
    Suche(const QString &vin, int archivierung = 0, int abbruchNach = -1)
    {
        std::vector<std::unique_ptr<TObjKalibrierungsdaten>> liste;
        KalibrierungSuche suche(&m_connection);
        int dateien = 0;
        // The counter goes up after the comparison. With `abbruchNach` 2 the first two questions
        // get false and the third gets true, so two files are read. With a negative value the
        // counter is not touched at all.
        suche.Abbrechen = [&] { return abbruchNach >= 0 && dateien++ >= abbruchNach; };
        suche.Gefunden = [&](std::unique_ptr<TObjKalibrierungsdaten> k) {
            // The callback receives ownership of the hit and passes it to the list, which keeps it
            // alive after the search object is gone.
            liste.push_back(std::move(k));
        };
        KalibrierungsFilter filter;
        filter.VIN = vin;
        // A cancelled run also has to return true, because the cancel test uses this helper too.
        EXPECT_TRUE(suche.Run(1, archivierung, filter, AccessListFilter()))
            << suche.Fehler().toStdString();
        // The number reported by the search has to equal the number of hits handed to the
        // callback.
        EXPECT_EQ(suche.Anzahl(), int(liste.size()));
        sortCalibrations(liste);
        return liste;
    }

    QString m_archiv;
    int m_naechste = 0;
};

} // namespace

// The same calibration lies in both downloads and is listed for each of them, so hits are not
// merged. The second VIN is only in the first file: it must stay out of the exact search and gives
// a single hit for "*9999".
TEST_P(KalibrierungSucheEngine, ListsOneCalibrationOfTwoDownloadsTwice)
{
    Calibration c;
    Calibration anders;
    anders.VIN = "WDB99999999999999";
    Archiviere(1, 10, QStringLiteral("C_1.DDD"), {Record(c), Record(anders)});
    Archiviere(1, 10, QStringLiteral("C_2.DDD"), {Record(c)});
    if (Stopped())
        return;
    for (const int archivierung : {0, 1}) {
        SCOPED_TRACE(archivierung);
        const auto liste = Suche(QStringLiteral("WDB12345678901234"), archivierung);
        ASSERT_EQ(liste.size(), 2u);
        for (const auto &k : liste)
            EXPECT_EQ(k->VIN, QStringLiteral("WDB12345678901234"));
        EXPECT_EQ(Suche(QStringLiteral("*9999"), archivierung).size(), 1u);
    }
}

TEST_P(KalibrierungSucheEngine, PassesOverOtherCardsTenantsAndBrokenFiles)
{
    // Only card 10 meets all conditions. The other four each differ from it in one respect:
    // tenant, card type, record kind of the day rows, or readable content.
    Calibration c;
    Archiviere(1, 10, QStringLiteral("C_1.DDD"), {Record(c)});
    Archiviere(2, 20, QStringLiteral("C_2.DDD"), {Record(c)});         // another tenant
    Archiviere(1, 30, QStringLiteral("C_3.DDD"), {Record(c)}, 300, 1); // a driver card
    Archiviere(1, 40, QStringLiteral("C_4.DDD"), {Record(c)}, 2000);   // no day row
    Archiviere(1, 50, QStringLiteral("C_5.DDD"), {Record(c)});
    if (Stopped())
        return;
    // The file is overwritten after archiving, so its rows stay as they were and the search does
    // reach it. The copy in DTCODatei is still whole; the search with `archivierung` 0 must
    // nevertheless find nothing for this card, and the unreadable file must not end the run with
    // an error.
    QFile kaputt(QDir(m_archiv).filePath(QStringLiteral("C_5.DDD")));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("no card file");
    kaputt.close();
    const auto liste = Suche(QStringLiteral("WDB12345678901234"));
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0]->LfdNr, 1);
}

TEST_P(KalibrierungSucheEngine, ACancelKeepsTheRowsFoundSoFar)
{
    Calibration c;
    // Each file holds one calibration, so the number of hits equals the number of files read
    // before the cancel.
    for (int i = 1; i <= 3; ++i)
        Archiviere(1, 10, QStringLiteral("C_%1.DDD").arg(i), {Record(c)});
    if (Stopped())
        return;
    EXPECT_EQ(Suche(QStringLiteral("WDB12345678901234"), 0, 2).size(), 2u);
    EXPECT_EQ(Suche(QStringLiteral("WDB12345678901234")).size(), 3u) << "a new search starts over";
}

INSTANTIATE_TEST_SUITE_P(AllEngines, KalibrierungSucheEngine, AllEngines, PrintEngine);
