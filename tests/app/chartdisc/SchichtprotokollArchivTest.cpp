// The readers of the driver shift protocol on every engine: a driver card archived as an import
// does, read back day row by day row into shifts (the file loaded once), a missing archive file
// reported with its path, and chart-disc activities forming shifts of their own.

#include "ActivityCardFile.h"
#include "ArchivFixture.h"
#include "CardSampleFiles.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_SchaublattprotokollFahrer_logic.h"
#include "tu_hlib.h"

#include <QFile>

#include <cmath>

using namespace Schichtprotokoll;

namespace {

using ActivityCardFile::Day;

class SchichtArchiv : public TArchivTest
{
protected:
    /** Two days, each: rest to 08:00, driving to 10:00, work to 11:00, rest. */
    void archiviereKarte()
    {
        std::vector<Day> tage;
        for (int d : {2, 3})
            tage.push_back({QDate(2026, 3, d), {{0, 0}, {480, 3}, {600, 2}, {660, 0}}});
        auto h = Halter();
        const QString datei = writeOut(QStringLiteral("karte.ddd"),
                                       ActivityCardFile::CardFile(tage, "DF000000000042"));
        ASSERT_TRUE(loadCard(*h, datei));
        ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
            << m_fehler.join(QLatin1Char('\n')).toStdString();
    }

    ShiftSelection auswahl(int herkunft)
    {
        ShiftSelection a;
        a.Mandant = 1;
        a.Herkunft = herkunft;
        a.HerkunftInfo = 1; // cut by the driver card
        a.Datum = true;
        a.DatumVon = EncodeDateTime(2026, 3, 2);
        a.DatumBis = EncodeDateTime(2026, 3, 3);
        a.ZeitBis = 23.0 / 24 + 59.0 / 1440;
        return a;
    }

    std::vector<TRecFahrerTageswert> schichten(const ShiftEvents &events)
    {
        std::vector<TRecFahrerTageswert> out;
        events.BildeSchichten({}, [&](const TObjFahrerTageswert &s) { out.push_back(s.Rec); });
        return out;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, SchichtArchiv, TestEngines::AllEngines, TestEngines::PrintEngine);

} // namespace

TEST_P(SchichtArchiv, CardDaysBecomeOneShiftPerDayRowFromOneLoadedFile)
{
    if (IsSkipped())
        return;
    const TestSupport::TimeZoneGuard utc("UTC");
    archiviereKarte();
    ShiftEvents events;
    ShiftReader reader(events);
    reader.SetSelection(auswahl(1)); // card data from the card reader
    ASSERT_TRUE(reader.LeseDaten(&m_connection)) << reader.Meldungen().join('\n').toStdString();
    EXPECT_TRUE(reader.Meldungen().isEmpty()) << reader.Meldungen().join('\n').toStdString();
    EXPECT_GE(reader.RecordTotal(), 2);
    EXPECT_EQ(reader.Ladevorgaenge(), 1);
    const auto s = schichten(events);
    ASSERT_GE(s.size(), 2u);
    // The first day row: driving 2:00 and work 1:00 inside the day's shift.
    EXPECT_DOUBLE_EQ(s[0].Datum, EncodeDateTime(2026, 3, 2));
    EXPECT_NEAR(s[0].Summe[3].Dauer, 2.0 / 24, 1e-9);
    EXPECT_NEAR(s[0].Summe[2].Dauer, 1.0 / 24, 1e-9);
    EXPECT_EQ(s[0].Kartennummer, s[1].Kartennummer);
    EXPECT_DOUBLE_EQ(std::floor(s[1].Beginn), EncodeDateTime(2026, 3, 3));
}

TEST_P(SchichtArchiv, AMissingFileIsNamedAndTriedAgainByTheNextRow)
{
    if (IsSkipped())
        return;
    archiviereKarte();
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE ARCHIVDATEIEN SET Dateiname = 'fehlt.ddd'")));
    ShiftEvents events;
    ShiftReader reader(events);
    reader.SetSelection(auswahl(1));
    ASSERT_TRUE(reader.LeseDaten(&m_connection));
    ASSERT_GE(reader.Meldungen().size(), 2);
    EXPECT_TRUE(reader.Meldungen()[0].startsWith(QStringLiteral("(133)")));
    EXPECT_TRUE(reader.Meldungen()[0].contains(QStringLiteral("fehlt.ddd")));
    EXPECT_EQ(reader.Ladevorgaenge(), reader.Meldungen().size());
    EXPECT_EQ(events.Anzahl(), 0u);
}

TEST_P(SchichtArchiv, ChartDiscsRunNoDigitalSelectAndFormShiftsOfTheirOwn)
{
    if (IsSkipped())
        return;
    archiviereKarte();
    ASSERT_TRUE(Exec(findTable(QStringLiteral("SBKOPF"))->CreateSQL));
    ASSERT_TRUE(Exec(findTable(QStringLiteral("SBEREIGNISSE"))->CreateSQL));
    const int karte = Anzahl(QStringLiteral("SELECT MAX(ID) FROM KARTEN"));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr, RegLand) "
                                    "VALUES (77, 1, 'WDB7', 'B-X 7', 1)")));
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, KMBeginn, KMEnde, GefKM, Satzart) VALUES (:ID, 1, :K, "
                            "77, :D, :B, :E, 500, 620, 120, 1000)"));
    for (int id : {1, 2}) {
        const double beginn = EncodeDateTime(2026, 3, 2, id == 1 ? 6 : 12, 0);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(karte);
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(beginn + 2.0 / 24);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    q.SetSQL(QStringLiteral("INSERT INTO SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Dauer, Typ, "
                            "GefKM) VALUES (:ID, :K, :B, :E, :Dauer, 3, 0)"));
    for (int id : {1, 2}) {
        const double beginn = EncodeDateTime(2026, 3, 2, id == 1 ? 6 : 12, 0);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(beginn + 2.0 / 24);
        q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(2.0 / 24);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    ShiftEvents events;
    ShiftReader reader(events);
    reader.SetSelection(auswahl(4)); // "Fahrerschaublattdaten"
    ASSERT_TRUE(reader.LeseDaten(&m_connection)) << reader.Meldungen().join('\n').toStdString();
    EXPECT_EQ(reader.Ladevorgaenge(), 0) << "no digital select";
    const auto s = schichten(events);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].Zusatztext1, QStringLiteral("A B-X 7"));
    EXPECT_EQ(s[0].Werte[0], 500);
    EXPECT_EQ(s[0].Quelle, Schaublatt);
}

// The sample driver card (tests/data/card-efs) over "Alle Fahrerdaten", ten days from 8 to 17
// August 2025 that mix driving, work and rest with periods the card was withdrawn (the driver
// entered them by hand as rest): with "Schichtende bei Tagwechsel" (on by default) each day
// row is a shift from 00:00 to the next 00:00, and its rest counts in RZ. The times with the
// card inserted, read from EF Driver_Activity_Data by hand (UTC): 11.08. 04:04-12:27, 12.08.
// 04:01-12:13, 13.08. 04:05-14:37, 14.08. 04:00-13:56, 15.08. 04:01-12:47; the 9th, 10th and
// 16th the card stayed withdrawn. The rest is at least the day outside those times.
TEST_P(SchichtArchiv, AllDriverDataOfARealCardGiveDayShiftsWithTheirRest)
{
    if (IsSkipped())
        return;
    const TestSupport::TimeZoneGuard utc("UTC");
    auto h = Halter();
    const QString datei = writeOut(QStringLiteral("C_20250912_1130_DRIVER.DDD"),
                                   CardSampleFiles::SampleCardFile(true));
    ASSERT_TRUE(loadCard(*h, datei));
    ASSERT_EQ(h->Archiviere(), ArchiveResult::Archived)
        << m_fehler.join(QLatin1Char('\n')).toStdString();
    // The origin reads the chart discs too: their tables are there, empty.
    ASSERT_TRUE(Exec(findTable(QStringLiteral("SBKOPF"))->CreateSQL));
    ASSERT_TRUE(Exec(findTable(QStringLiteral("SBEREIGNISSE"))->CreateSQL));
    ShiftSelection a = auswahl(6); // "Alle Fahrerdaten"
    a.HerkunftInfo = 0;
    a.DatumVon = EncodeDateTime(2025, 8, 8);
    a.DatumBis = EncodeDateTime(2025, 8, 17);
    ShiftEvents events;
    ShiftReader reader(events);
    reader.SetSelection(a);
    ASSERT_TRUE(reader.LeseDaten(&m_connection)) << reader.Meldungen().join('\n').toStdString();
    const auto s = schichten(events);
    const struct
    {
        int day;
        double inserted; // hours with the card inserted
    } days[] = {{9, 0},
                {10, 0},
                {11, 8 + 23.0 / 60},
                {12, 8 + 12.0 / 60},
                {13, 10 + 32.0 / 60},
                {14, 9 + 56.0 / 60},
                {15, 8 + 46.0 / 60},
                {16, 0}};
    for (const auto &d : days) {
        SCOPED_TRACE(d.day);
        const auto it = std::find_if(s.begin(), s.end(), [&](const TRecFahrerTageswert &r) {
            return std::floor(r.Beginn) == EncodeDateTime(2025, 8, d.day);
        });
        ASSERT_NE(it, s.end());
        EXPECT_NEAR(it->Beginn, EncodeDateTime(2025, 8, d.day), 1e-9);
        EXPECT_NEAR(it->Ende, EncodeDateTime(2025, 8, d.day + 1), 1e-9);
        EXPECT_GE(it->Summe[0].Dauer * 24 + 1e-6, 24 - d.inserted);
        EXPECT_NEAR(
            (it->Summe[0].Dauer + it->Summe[1].Dauer + it->Summe[2].Dauer + it->Summe[3].Dauer) *
                24,
            24, 1e-6);
        EXPECT_NEAR(it->Summe[4].Dauer, 0, 1e-9) << "no unknown time: the driver entered it";
    }
}
