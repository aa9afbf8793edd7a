// The stored-row work of the chart-disc detail view on every engine: the disc read with its
// card and vehicle, deleting activities in one transaction with their logbook rows and the
// header kept in line with the remaining rows, kilometres and team saved, a disc deleted, and
// the chart-disc settings read back and read from malformed text.

#include "TestSupport.h"
#include "fo_SchaublattDetailansicht_logic.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hlib.h"
#include "un_SBTypes.h"

#include <cmath>

using namespace TestEngines;

namespace {

// Whole minutes are enough here because the stored times are compared with a tolerance of 1e-6
// days, which is about 0.09 seconds.
double Um(int tag, int stunde, int minute = 0)
{
    return EncodeDateTime(2024, 3, tag, stunde, minute);
}

// Every test starts from the same stored state: header 1 with card 7, vehicle 8 and the activities
// 11, 12 and 13. The tests name the activities by position 0 to 2 when choosing them and by ID
// when checking the tables, so a change to these rows affects the expectations throughout.
class SchaublattKorrektur : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("SBKOPF"), QStringLiteral("SBEREIGNISSE"),
                 QStringLiteral("LOGBUCH"), QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE"),
                 QStringLiteral("EINSTELLUNGEN")});
        // Anlegen may already have ended the test; the inserts below would then run without their
        // tables.
        if (Stopped())
            return;
        // The IDs 7 and 8 must match the ones Kopf writes into each header, because readDisc takes
        // the driver's name, the VIN and the registration from these rows.
        ASSERT_TRUE(Exec(QStringLiteral(
            "INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, Kartennummer, "
            "Identnummer, "
            "Nachname, Vorname) VALUES (7, 1, 1, 1, 'D123', 'D123', 'Muster', 'Max')")));
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr) VALUES "
                                        "(8, 1, 'WDB0000000001', 'B-X 1')")));
        // The three-row example: work 08:00-10:00, driving 09:30-11:00, rest 10:30-12:00.
        Kopf(1, Um(4, 8), Um(4, 12));
        // The middle row overlaps both neighbours, from 09:30 to 10:00 and from 10:30 to 11:00.
        // Removing it alone therefore clears both overlaps.
        Zeile(11, 1, Um(4, 8), Um(4, 10), 2);
        Zeile(12, 1, Um(4, 9, 30), Um(4, 11), 3);
        Zeile(13, 1, Um(4, 10, 30), Um(4, 12), 0);
    }

    // The header's times are given by the caller and not derived from activities, so they have to
    // agree with the rows added by Zeile. Export3 starts at 1 so that a later reset to 0 can be
    // seen.
    void Kopf(int id, double beginn, double ende)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                                "Beginn, Ende, Dauer, KMBeginn, KMEnde, Export3, Satzart) "
                                "VALUES (:ID, 1, 7, 8, :D, :B, :E, :Dauer, 100, 200, 1, 1000)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        // The whole part of a date-time is its day, so 4 March 08:00 is stored as 4 March 00:00.
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(std::floor(beginn));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(ende - beginn);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    // Adds one activity and leaves the header as it is; the times and the duration are bound as
    // parameters, so no date text has to suit each engine.
    void Zeile(int id, int kopf, double beginn, double ende, int typ)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("INSERT INTO SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Dauer, "
                                "Typ, GefKM) VALUES (:ID, :K, :B, :E, :Dauer, :T, 0)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ParamByName(QStringLiteral("K")).SetAsInteger(kopf);
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(beginn);
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(ende);
        q.ParamByName(QStringLiteral("Dauer")).SetAsDateTime(ende - beginn);
        q.ParamByName(QStringLiteral("T")).SetAsInteger(typ);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    /** A date-time column of header 1. */
    double Zeit(const QString &spalte)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        // A column name cannot be bound as a parameter, so it is put into the text. The alias lets
        // the value be read under one name whichever column was asked for.
        q.SetSQL(QStringLiteral("SELECT %1 AS T FROM SBKOPF WHERE ID = 1").arg(spalte));
        // A failed query and a missing header both give -1, which is far from any time in March
        // 2024 and so fails the comparison in the test.
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(QStringLiteral("T")).AsDateTime();
    }

    // Turns positions in the list into the pairs of ID and text that LoescheEreignisse expects.
    // The positions follow the order in which readEvents delivers the rows and are not checked, so
    // they must lie within the rows still stored at that moment.
    std::vector<std::pair<int, QString>> Eintraege(const std::vector<int> &indizes)
    {
        std::vector<SBDetail::TSBZeile> zeilen;
        // An ASSERT is possible only in functions returning void, so a failed read is recorded
        // here without leaving the function.
        EXPECT_TRUE(SBDetail::readEvents(&m_connection, 1, zeilen));
        std::vector<std::pair<int, QString>> e;
        for (int i : indizes)
            e.emplace_back(zeilen[std::size_t(i)].ID,
                           SBDetail::EintragText(zeilen[std::size_t(i)]));
        return e;
    }
};

// Runs each TEST_P once for every engine in AllEngines, with PrintEngine forming the name shown
// for it.
INSTANTIATE_TEST_SUITE_P(Engines, SchaublattKorrektur, AllEngines, PrintEngine);

} // namespace

TEST_P(SchaublattKorrektur, AutomaticCorrectionRemovesTheOverlapOfTheThreeRowExample)
{
    std::vector<SBDetail::TSBZeile> zeilen;
    ASSERT_TRUE(SBDetail::readEvents(&m_connection, 1, zeilen));
    ASSERT_EQ(zeilen.size(), 3u);
    // The rule returns positions, and Eintraege translates them to IDs before anything is deleted.
    // Passing the positions on as IDs would address other rows.
    const std::vector<int> weg = SBDetail::UeberlappendeZeilen(zeilen);
    // Position 1 is row 12, which begins at 09:30 while row 11 lasts until 10:00. Row 13 begins at
    // 10:30, after the end of row 11, and stays.
    ASSERT_EQ(weg, std::vector<int>{1});
    const SBDetail::TLoeschErgebnis r = SBDetail::LoescheEreignisse(
        &m_connection, 1, Eintraege(weg), QStringLiteral("DELETESBEVENTSAUTO"), 1,
        QStringLiteral("ANNA"));
    EXPECT_FALSE(r.Fehler) << r.Fehlertext.toStdString();
    EXPECT_EQ(r.Geloescht, 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE WHERE ID = 12")), 0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 2);
    // The area in the logbook is the text handed to the call, which is how automatic and manual
    // deletions are told apart.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                    "'DELETESBEVENTSAUTO' AND Stufe = 10 AND Mandant = 1")),
              1);
    EXPECT_TRUE(
        Wert(QStringLiteral("SELECT Meldung FROM LOGBUCH")).startsWith(QStringLiteral("SB 12: ")));
    // The header still spans the remaining rows.
    EXPECT_NEAR(Zeit(QStringLiteral("Beginn")), Um(4, 8), 1e-6);
    EXPECT_NEAR(Zeit(QStringLiteral("Ende")), Um(4, 12), 1e-6);
}

// Row 11 goes, leaving 09:30-11:00 and 10:30-12:00. The header must follow to 09:30-12:00, which
// is 2.5 hours; without the update it would still claim the deleted work from 08:00.
TEST_P(SchaublattKorrektur, DeletingTheFirstMovesTheBeginFromTheStoredRows)
{
    // The zone is set before the deletion on purpose: the stored times are UTC, and recalculating
    // the header must not shift them by the local hour.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    const SBDetail::TLoeschErgebnis r = SBDetail::LoescheEreignisse(
        &m_connection, 1, Eintraege({0}), QStringLiteral("DELETESBEVENTSMANUELL"), 1,
        QStringLiteral("ANNA"));
    EXPECT_EQ(r.Geloescht, 1);
    EXPECT_NEAR(Zeit(QStringLiteral("Beginn")), Um(4, 9, 30), 1e-6);
    EXPECT_NEAR(Zeit(QStringLiteral("Ende")), Um(4, 12), 1e-6);
    EXPECT_NEAR(Zeit(QStringLiteral("Dauer")), 2.5 / 24, 1e-6);
    // The new begin is still on 4 March, so the date stays at that day's midnight.
    EXPECT_NEAR(Zeit(QStringLiteral("Datum")), Um(4, 0), 1e-6);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = "
                                    "'DELETESBEVENTSMANUELL'")),
              1);

    // Read back for the view in local time: the activities and header in one time base.
    TObjSchaublatt sb;
    // The true asks for local time, and the conversion has to reach the header and the activities
    // alike. If just one were shifted, the two would be an hour apart in the view.
    ASSERT_TRUE(SBDetail::readDisc(&m_connection, 1, true, sb));
    EXPECT_EQ(sb.GetTaetigkeiten().size(), 2u);
    EXPECT_NEAR(sb.Header.Beginn, Um(4, 10, 30), 1e-6); // 09:30 UTC is 10:30 in Berlin in March
    // The first activity is now row 12, so its begin equals the header's begin.
    EXPECT_NEAR(sb.GetTaetigkeiten().begin()->second->Rec.Beginn, Um(4, 10, 30), 1e-6);
    EXPECT_EQ(sb.GetFahrerName(), QStringLiteral("Muster, Max"));
    EXPECT_EQ(sb.Header.VIN, QStringLiteral("WDB0000000001"));
    EXPECT_EQ(sb.Header.Kennzeichen, QStringLiteral("B-X 1"));
}

TEST_P(SchaublattKorrektur, ARowRemovedMeanwhileIsNeitherCountedNorLogged)
{
    // The entries are built while all three rows exist, so the list still names row 13 after the
    // next statement has removed it. This imitates a deletion by someone else between display and
    // confirmation.
    const auto eintraege = Eintraege({0, 2});
    ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM SBEREIGNISSE WHERE ID = 13")));
    const SBDetail::TLoeschErgebnis r = SBDetail::LoescheEreignisse(
        &m_connection, 1, eintraege, QStringLiteral("DELETESBEVENTSMANUELL"), 1,
        QStringLiteral("ANNA"));
    // A row that is already gone is no error: the remaining entry is still deleted, and the
    // smaller count is the sign that something was missing.
    EXPECT_FALSE(r.Fehler);
    EXPECT_EQ(r.Geloescht, 1); // fewer than ticked: the window reports no change
    // Only row 11 was removed by this call, so there is one logbook row for two entries.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH")), 1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 1);
}

// With no activity left there is no first begin or last end to take, so the header keeps 08:00 and
// 12:00 instead of falling to zero. Each deleted row still gets its own logbook row.
TEST_P(SchaublattKorrektur, DeletingEveryRowKeepsTheHeaderTimes)
{
    const SBDetail::TLoeschErgebnis r = SBDetail::LoescheEreignisse(
        &m_connection, 1, Eintraege({0, 1, 2}), QStringLiteral("DELETESBEVENTSMANUELL"), 1,
        QStringLiteral("ANNA"));
    EXPECT_EQ(r.Geloescht, 3);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH")), 3);
    EXPECT_NEAR(Zeit(QStringLiteral("Beginn")), Um(4, 8), 1e-6);
    EXPECT_NEAR(Zeit(QStringLiteral("Ende")), Um(4, 12), 1e-6);
}

TEST_P(SchaublattKorrektur, KilometresAndTeamAreSavedAndTheDiscDeleted)
{
    // Starts at 0 so that a value above 0 proves the call handed back its change time.
    double upd = 0;
    ASSERT_TRUE(
        SBDetail::saveKmAndCrew(&m_connection, 1, 1000, 1250, true, QStringLiteral("ANNA"), upd));
    EXPECT_GT(upd, 0);
    // The driven distance is derived from the two readings on saving: 1250 - 1000 is 250.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT GefKM FROM SBKOPF WHERE ID = 1")), 250);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Team FROM SBKOPF WHERE ID = 1")), 1);
    // Kopf stored a 1 here, so the 0 shows that saving resets this column.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Export3 FROM SBKOPF WHERE ID = 1")), 0);
    EXPECT_EQ(Wert(QStringLiteral("SELECT UpdBenutzer FROM SBKOPF WHERE ID = 1")),
              QStringLiteral("ANNA"));
    // The stored times stay as they were.
    EXPECT_NEAR(Zeit(QStringLiteral("Beginn")), Um(4, 8), 1e-6);

    // No header has the ID 99. An update that finds no row must be reported as false and not pass
    // as saved.
    EXPECT_FALSE(SBDetail::saveKmAndCrew(&m_connection, 99, 1, 2, false, QString(), upd));
    ASSERT_TRUE(SBDetail::deleteDisc(&m_connection, 1));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBKOPF")), 0);
    // Deleting the disc takes its three activities along; otherwise they would remain with an
    // ID_SBKopf that leads nowhere.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM SBEREIGNISSE")), 0);
}

TEST_P(SchaublattKorrektur, ADiscWithoutItsVehicleRowIsNotRead)
{
    ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM FAHRZEUGE")));
    TObjSchaublatt sb;
    // This value belongs to no stored header. If it is still there after the failed read, the
    // object was neither cleared nor partly filled.
    sb.Header.ID = 42;
    // The header and its activities are still stored, yet the read fails as a whole because the
    // vehicle is missing. Callers must check the result and not rely on the object having been
    // emptied.
    EXPECT_FALSE(SBDetail::readDisc(&m_connection, 1, false, sb));
    EXPECT_EQ(sb.Header.ID, 42);
}

TEST_P(SchaublattKorrektur, ChartDiscSettingsRoundTripAndMalformedTextGivesTheDefaults)
{
    tuEinstellungen e(&m_connection);
    TRecSBEinstellungen leer;
    // Nothing has been saved for 3 yet, so the getter has to supply the defaults. These are not
    // all zero: two flags are on, and the upper limit is the end of the day.
    e.GetSBEinstellungen(3, leer);
    EXPECT_TRUE(leer.BildSpeichern);
    EXPECT_FALSE(leer.OffsetSichtbar);
    EXPECT_TRUE(leer.OffsetDialog);
    EXPECT_DOUBLE_EQ(leer.OffsetBis, EndOfDayTime());

    // The flags checked above are now set to the opposite of their defaults, so a field lost on
    // saving or loading would show. The times are fractions of a day: 6.0 / 24 is 06:00.
    TRecSBEinstellungen s;
    s.BildSpeichern = false;
    s.OffsetSichtbar = true;
    s.OffsetAktiv = true;
    s.Offset = 1.0 / 24;
    s.OffsetVon = 6.0 / 24;
    s.OffsetBis = 18.0 / 24;
    s.OffsetDialog = false;
    e.SetSBEinstellungen(3, s);
    // The setter's outcome is read from the error code, and checking it here separates a failed
    // save from a faulty read.
    ASSERT_EQ(e.ErsterFehlercode(), 0) << e.ErsterFehlertext().toStdString();
    TRecSBEinstellungen g;
    e.GetSBEinstellungen(3, g);
    EXPECT_FALSE(g.BildSpeichern);
    EXPECT_TRUE(g.OffsetSichtbar);
    EXPECT_TRUE(g.OffsetAktiv);
    EXPECT_NEAR(g.Offset, 1.0 / 24, 1e-9);
    EXPECT_NEAR(g.OffsetVon, 6.0 / 24, 1e-9);
    EXPECT_NEAR(g.OffsetBis, 18.0 / 24, 1e-9);
    EXPECT_FALSE(g.OffsetDialog);

    // A stored text that is no list of numbers reads as nothing stored (the flag column stays).
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE EINSTELLUNGEN SET Wert_Char = 'x;?;;abc' WHERE "
                                    "Schluessel = 'SBEINSTELLUNGEN01'")));
    // A fresh structure keeps the values read before from being mistaken for the result of this
    // read.
    TRecSBEinstellungen m;
    e.GetSBEinstellungen(3, m);
    EXPECT_FALSE(m.OffsetSichtbar);
    EXPECT_FALSE(m.OffsetAktiv);
    EXPECT_EQ(m.Offset, 0);
    // The defaults must apply field by field: taking unreadable parts as 0 would give an upper
    // limit of midnight here and switch the dialog flag below to false.
    EXPECT_DOUBLE_EQ(m.OffsetBis, EndOfDayTime());
    EXPECT_TRUE(m.OffsetDialog);
}
