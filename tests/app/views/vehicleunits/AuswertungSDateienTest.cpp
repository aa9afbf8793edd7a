// The status-file evaluation on every engine: archived status files of two configured vehicles
// and one with a single status assignment, a missing file, the sort orders and the hand-over
// of the grid to the status report (type 21).
#include "fo_AuswertungSDateien_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "TestSupport.h"
#include "ViewTestSupport.h"
#include "c1030c.h"
#include "qr_AbsBasis.h"
#include "qr_AuswertungSDateiStatus.h"
#include "table_fixture.h"
#include "tu_Fahrzeuge.h"
#include "un_Drucken.h"
#include "un_UniEreignis.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

/** Input records: (state byte, hour, minute) on 3 March 2023. */
QByteArray Statusdatei(std::initializer_list<std::tuple<int, int, int>> wechsel)
{
    // The count in the header is taken from the list itself, so it matches the records that
    // follow. The expectations below show how a state byte reads: 0x01 is input 1 on, 0x00 input 1
    // off, 0x11 input 2 on, 0x10 input 2 off.
    TDTCOBytes b;
    b.U8(0x76).U8(0x14).U16(int(wechsel.size()));
    for (const auto &[zustand, stunde, minute] : wechsel)
        b.U8(zustand).Zeit(2023, 3, 3, stunde, minute);
    return b;
}

/** Input records: (state byte, day of March 2023, hour, minute), times in UTC. */
QByteArray Statusdatei(std::initializer_list<std::tuple<int, int, int, int>> wechsel)
{
    // Same layout as the three-value overload. The compiler picks between the two by the number of
    // values in each inner brace, so one list cannot mix records with and without a day.
    TDTCOBytes b;
    b.U8(0x76).U8(0x14).U16(int(wechsel.size()));
    for (const auto &[zustand, tag, stunde, minute] : wechsel)
        b.U8(zustand).Zeit(2023, 3, tag, stunde, minute);
    return b;
}

// Shared ground for the engine-bound tests: the helpers fill the tables through m_connection and
// put the files into m_dir, and the evaluation then reads both. Texts, vehicles, assignments and
// archive rows are linked by plain IDs, so a test has to use the same numbers in each call.
class AuswertungSDateien : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KFZSTATUSTEXTE"), QStringLiteral("ARCHIVDATEIEN"),
                 QStringLiteral("MANDANT")});
    }
    // Inserts a vehicle for tenant 1 and returns its ID. The ID is looked up again by tenant,
    // country and registration, so a registration must be unique within a test, and a vehicle may
    // move to another tenant only after this call.
    int Fahrzeug(const QString &regNr, const QString &vin)
    {
        tuFahrzeuge f(&m_connection);
        // The defaults go in first; run later, this call could overwrite the fields set below.
        tuFahrzeuge::InitRecFahrzeuge(f.Rec);
        f.Rec.Mandant = 1;
        f.Rec.VIN = vin;
        f.Rec.RegLand = 1;
        f.Rec.RegNr = regNr;
        f.InsertSatz();
        // EXPECT instead of ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the ID.
        EXPECT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
        return f.GetIDByRegNr(1, 1, regNr);
    }
    /** Assigns an on/off text to input n of the vehicle (its slot rows exist already). */
    void Belege(int fahrzeug, int n, int text)
    {
        // An update, not an insert: if the slot row for input n is missing, the statement changes
        // nothing and reports no error, and the input stays without a text.
        Exec(QStringLiteral("update KFZSTATUSREF set Typ = 1, ID_KfzStatus = %1 where "
                            "ID_Stammsatz = %2 and StatusNr = %3 and Satzart = 1")
                 .arg(text)
                 .arg(fahrzeug)
                 .arg(n));
    }
    void Text(int id, const char *bez, const char *an, const char *aus)
    {
        // The values are pasted into the SQL between single quotes, so a text must not contain
        // one. The three strings go into a single arg() call, which replaces them in one pass and
        // leaves a percent sign inside a text alone.
        Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, StatusBez, "
                            "StatusAn, StatusAus, ColorAn, ColorAus, KZAktiv) values "
                            "(%1, 0, 'K', '%2', '%3', '%4', 255, 0, 1)")
                 .arg(id)
                 .arg(QString::fromUtf8(bez), QString::fromUtf8(an), QString::fromUtf8(aus)));
    }
    /** An archive row whose activity runs from `von` to `bis` (UTC). */
    void Archiv(int id, int fahrzeug, const QString &datei, const QByteArray &inhalt, TDateTime von,
                TDateTime bis)
    {
        // The row must exist before its activity can be set: the overload without times writes the
        // file and inserts the row, and the update then finds it by ID.
        Archiv(id, fahrzeug, datei, inhalt);
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("update ARCHIVDATEIEN set AktivitaetVon = :Von, "
                                "AktivitaetBis = :Bis where ID = :ID"));
        // Bound as parameters, so the date does not depend on how an engine writes date literals.
        q.ParamByName(QStringLiteral("Von")).SetAsDateTime(von);
        q.ParamByName(QStringLiteral("Bis")).SetAsDateTime(bis);
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }
    // Inserts an archive row without an activity period. With empty content the row is still
    // inserted but no file is written, which is how a test gets a missing file.
    void Archiv(int id, int fahrzeug, const QString &datei, const QByteArray &inhalt)
    {
        if (!inhalt.isEmpty()) {
            ASSERT_TRUE(ViewTestSupport::writeOut(m_dir.filePath(datei), inhalt));
        }
        Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                            "Herkunft, ID_Fahrzeug) values (%1, 1, '%2', '%3', 12, %4)")
                 .arg(id)
                 .arg(datei, m_dir.path())
                 .arg(fahrzeug));
    }
};

} // namespace

// Runs one set of data through a chain of evaluations. The selection, the evaluator and the grid
// are reused, so each step starts from the settings left by the one before, and a changed filter
// has to be reset by hand.
TEST_P(AuswertungSDateien, RowsPerChangeWithTheVehiclesTexts)
{
    if (Stopped())
        return;
    Text(1, "Kran", "AUF", "ZU");
    Text(2, "Heizung", "WARM", "KALT");
    // Registrations and VINs of A and B run in opposite directions, so the two sort orders give
    // different first rows.
    const int a = Fahrzeug(QStringLiteral("M-A 1"), QStringLiteral("VIN-B"));
    const int b = Fahrzeug(QStringLiteral("M-B 2"), QStringLiteral("VIN-A"));
    const int c = Fahrzeug(QStringLiteral("M-C 3"), QStringLiteral("VIN-C"));
    for (int f : {a, b}) {
        Belege(f, 1, 1);
        Belege(f, 2, 2);
    }
    // Vehicle C has a single status assignment row: left out.
    Exec(
        QStringLiteral("delete from KFZSTATUSREF where ID_Stammsatz = %1 and StatusNr = 2").arg(c));
    // A: input 1 on and input 2 on at 08:00, input 1 off at 09:00.
    Archiv(1, a, QStringLiteral("a.ddd"), Statusdatei({{0x01, 8, 0}, {0x11, 8, 0}, {0x00, 9, 0}}));
    // Input 2 goes off, which the grid shows as "KALT".
    Archiv(2, b, QStringLiteral("b.ddd"), Statusdatei({{0x10, 7, 30}}));
    Archiv(3, c, QStringLiteral("c.ddd"), Statusdatei({{0x01, 6, 0}}));
    // No content, so the row points to a file that does not exist.
    Archiv(4, a, QStringLiteral("fehlt.ddd"), {});

    SDateiAuswahl auswahl;
    auswahl.Mandant = 1;
    SDateiAuswertung auswertung;
    THStringGrid grid;
    const auto erg = auswertung.Auswerten(&m_connection, auswahl, grid);
    // The missing file and the file of vehicle C count here too. The entries are 3 from A, 1 from
    // B and 1 from C, although C's entry gets no row.
    EXPECT_EQ(erg.Dateien, 4);
    EXPECT_EQ(erg.Eintraege, 5);
    // The missing file is reported but does not end the run, and the message number below stays 0.
    ASSERT_EQ(erg.Fehler.size(), 1);
    EXPECT_TRUE(erg.Fehler[0].startsWith(QStringLiteral("(133) Archivdatei \"")));
    EXPECT_TRUE(erg.Fehler[0].contains(QStringLiteral("fehlt.ddd")));
    EXPECT_EQ(erg.Meldung, 0);
    // By registration: A's two rows, then B's; C is left out.
    ASSERT_EQ(erg.Zeilen, 3);
    // Three data rows plus the header in row 0. The fatal check comes before the cells are read.
    ASSERT_EQ(grid.RowCount(), 4);
    // Cells takes the column first, then the row. Columns 1 to 3 hold registration, VIN and time;
    // 4 and 5 hold state text and designation of input 1, 6 and 7 those of input 2.
    EXPECT_EQ(grid.Cells(4, 0), QStringLiteral("Status 1"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("M-A 1"));
    // Both changes of 08:00 fill one row.
    EXPECT_EQ(grid.Cells(4, 1), QStringLiteral("AUF"));
    EXPECT_EQ(grid.Cells(5, 1), QStringLiteral("Kran"));
    EXPECT_EQ(grid.Cells(6, 1), QStringLiteral("WARM"));
    EXPECT_EQ(grid.Cells(7, 1), QStringLiteral("Heizung"));
    // Masked, so further style bits would not fail the check.
    EXPECT_EQ(grid.GetCell(4, 1)->FontStyle & fsBold, fsBold);
    // The 09:00 row holds just the change of input 1. The "WARM" of input 2 from 08:00 is not
    // carried down, and the designation column beside "ZU" is empty.
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("ZU"));
    EXPECT_TRUE(grid.Cells(5, 2).isEmpty());
    EXPECT_TRUE(grid.Cells(6, 2).isEmpty());
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("M-B 2"));
    EXPECT_EQ(grid.Cells(6, 3), QStringLiteral("KALT"));
    // Both rows belong to vehicle A, so the shade changes within one vehicle.
    EXPECT_EQ(grid.GetCell(0, 1)->Color, QColor(192, 192, 192));
    EXPECT_EQ(grid.GetCell(0, 2)->Color, QColor(Qt::white));

    // By VIN: B (VIN-A) first.
    auswahl.Sortierung = 1;
    // The same grid is filled again: B's single row now comes first and A's two rows follow.
    auswertung.Auswerten(&m_connection, auswahl, grid);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("VIN-A"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("VIN-B"));

    // The grid prints as the status report: lines, summaries, a page per vehicle.
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = DruckTyp(21);
    // The address is passed, not a copy. The grid still holds the rows sorted by VIN from the last
    // run.
    auftrag.Grid = &grid;
    auto report = createReport(auftrag);
    // createReport returns a base pointer; the cast yields null if type 21 gives another report
    // class, and the check below stops before it is used. Ownership stays with report.
    auto *status = dynamic_cast<TqrAuswertungSDateiStatus *>(report.get());
    ASSERT_NE(status, nullptr);
    QStringList texte;
    int seiten = 0;
    // The report's own handler is kept and called first, because assigning a new one would
    // otherwise drop whatever it does after each band.
    auto weiter = status->qbDetail->AfterPrint;
    status->qbDetail->AfterPrint = [&](ReportBand &band) {
        if (weiter)
            weiter(band);
        // Overwritten with each detail band, so after Generate it holds the page of the last one:
        // 2, as B and A each start a page.
        seiten = status->Engine().PageNumber();
        for (const ReportItem &item : band.Items())
            if (!item.text.isEmpty())
                texte << item.text;
    };
    status->Generate();
    EXPECT_TRUE(texte.contains(QStringLiteral("KALT")));
    EXPECT_TRUE(texte.contains(QStringLiteral("AUF")));
    EXPECT_EQ(seiten, 2);

    // The input filter: the designation of input 1, or else of input 2, in the range.
    const struct
    {
        const char *von, *bis;
        // The filter decides by vehicle, not by change. "Heizung" matches input 2 alone, yet the
        // count stays 3, including A's 09:00 row, where only input 1 changes.
        int zeilen;
    } filter[] = {{"Heizung", "Heizung", 3}, {"Kran", "Kz", 3}, {"X", "Y", 0}};
    for (const auto &f : filter) {
        SCOPED_TRACE(f.von);
        auswahl.Eingangszustand = {true, QString::fromLatin1(f.von), QString::fromLatin1(f.bis)};
        EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid).Zeilen, f.zeilen);
    }
    // Without this reset the last range, X to Y, would stay in force and keep the next runs empty.
    auswahl.Eingangszustand = {};

    // A range of registrations without rows: files, but no input status.
    auswahl.Sortierung = 0;
    // The range takes in "M-C 3", whose file is found but whose single assignment gives no row:
    // message 356. X to Y below matches no vehicle at all, which gives 111 instead.
    auswahl.RegNr = {true, QStringLiteral("M-C"), QStringLiteral("M-C 9")};
    EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid).Meldung, 356);
    auswahl.RegNr = {true, QStringLiteral("X"), QStringLiteral("Y")};
    EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid).Meldung, 111);
    // Cancelled at once: (067).
    auswahl.RegNr = {};
    // The callback is asked whether to stop; here it answers yes on the first call.
    EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid, [] { return true; }).Meldung, 67);
}

// Checks that the chosen day is applied twice, first to the activity period of a file and then to
// each change inside it, and that both follow the time mode. The zone guard is a named local, so
// it holds until the test ends.
TEST_P(AuswertungSDateien, OneLocalDaySelectsFilesAndChangesOfThatLocalDay)
{
    if (Stopped())
        return;
    // Central European time: 3 March local runs from 2 March 23:00 to 3 March 22:59:59 UTC.
    const TestSupport::TimeZoneGuard zone("Europe/Berlin");
    Text(1, "Kran", "AUF", "ZU");
    Text(2, "Heizung", "WARM", "KALT");
    const int a = Fahrzeug(QStringLiteral("M-A 1"), QStringLiteral("VIN-A"));
    Belege(a, 1, 1);
    Belege(a, 2, 2);
    // Builds the time as given, without converting it; the seconds are 0.
    const auto utc = [](int tag, int stunde, int minute) {
        return EncodeDateTime(2023, 3, tag, stunde, minute, 0);
    };
    // Ends before the local day begins: not read.
    Archiv(1, a, QStringLiteral("vortag.ddd"), Statusdatei({{0x01, 2, 21, 0}}), utc(2, 20, 0),
           utc(2, 22, 30));
    // Ends inside the local day: read; 22:40 UTC is still 2 March locally, 23:10 UTC is not.
    Archiv(2, a, QStringLiteral("nacht.ddd"), Statusdatei({{0x01, 2, 22, 40}, {0x00, 2, 23, 10}}),
           utc(2, 22, 30), utc(2, 23, 30));
    // Begins inside the local day: read; 23:15 UTC is 4 March locally.
    Archiv(3, a, QStringLiteral("abend.ddd"), Statusdatei({{0x11, 3, 22, 45}, {0x10, 3, 23, 15}}),
           utc(3, 22, 30), utc(3, 23, 30));
    // Begins at 00:00 local time of 4 March: not read.
    Archiv(4, a, QStringLiteral("folgetag.ddd"), Statusdatei({{0x01, 3, 23, 20}}), utc(3, 23, 0),
           utc(3, 23, 50));

    SDateiAuswahl auswahl;
    auswahl.Mandant = 1;
    auswahl.Datum = true;
    // From and to are the same date, and the whole of that day counts.
    auswahl.DatumVon = EncodeDateTime(2023, 3, 3);
    auswahl.DatumBis = EncodeDateTime(2023, 3, 3);
    // 1 reads the dates as local days, 0 as UTC days.
    auswahl.Zeitmodus = 1;
    SDateiAuswertung auswertung;
    THStringGrid grid;
    const auto erg = auswertung.Auswerten(&m_connection, auswahl, grid);
    // The two files that overlap the local day are read with two changes each, so 4 entries. One
    // change per file falls outside the day, which leaves 2 rows.
    EXPECT_EQ(erg.Dateien, 2);
    EXPECT_EQ(erg.Eintraege, 4);
    ASSERT_EQ(erg.Zeilen, 2);
    // Local times: input 1 off at 00:10, input 2 on at 23:45.
    EXPECT_TRUE(grid.Cells(3, 1).startsWith(QStringLiteral("03.03.2023")))
        << grid.Cells(3, 1).toStdString();
    // Date and time are checked apart, so the text between them is left open.
    EXPECT_TRUE(grid.Cells(3, 1).endsWith(QStringLiteral("00:10:00")));
    EXPECT_EQ(grid.Cells(4, 1), QStringLiteral("ZU"));
    EXPECT_TRUE(grid.Cells(3, 2).endsWith(QStringLiteral("23:45:00")));
    EXPECT_EQ(grid.Cells(6, 2), QStringLiteral("WARM"));

    // The same day in UTC: the files of 3 March UTC and their changes of that day.
    auswahl.Zeitmodus = 0;
    // Now "abend" and "folgetag" overlap the day, while "nacht" ended on 2 March. Their changes at
    // 22:45, 23:15 and 23:20 are all on 3 March UTC, hence 3 rows.
    const auto utcErg = auswertung.Auswerten(&m_connection, auswahl, grid);
    EXPECT_EQ(utcErg.Dateien, 2);
    ASSERT_EQ(utcErg.Zeilen, 3);
    EXPECT_TRUE(grid.Cells(3, 1).endsWith(QStringLiteral("22:45:00")));
    EXPECT_TRUE(grid.Cells(3, 3).endsWith(QStringLiteral("23:20:00")));
}

TEST_P(AuswertungSDateien, ByVinRowsRunByVinThenTimeThenStatus)
{
    if (Stopped())
        return;
    Text(1, "Kran", "AUF", "ZU");
    Text(2, "Heizung", "WARM", "KALT");
    // Registrations in the opposite order of the VINs.
    const int a = Fahrzeug(QStringLiteral("M-A 1"), QStringLiteral("VIN-Z"));
    const int b = Fahrzeug(QStringLiteral("M-Z 9"), QStringLiteral("VIN-A"));
    for (int f : {a, b}) {
        Belege(f, 1, 1);
        Belege(f, 2, 2);
    }
    // Records stored out of time order; at 08:00 two changes (input 2 on, input 1 on).
    Archiv(1, a, QStringLiteral("a.ddd"), Statusdatei({{0x00, 9, 0}, {0x01, 7, 0}}));
    Archiv(2, b, QStringLiteral("b.ddd"),
           Statusdatei({{0x00, 10, 0}, {0x11, 8, 0}, {0x01, 8, 0}, {0x10, 6, 0}}));
    SDateiAuswahl auswahl;
    auswahl.Mandant = 1;
    auswahl.Sortierung = 1;
    SDateiAuswertung auswertung;
    std::vector<int> fortschritt;
    // Must be set before the run. With six entries the values are n * 100 / 6 in whole numbers,
    // for example 200 / 6 = 33, and the closing 100.
    auswertung.OnFortschritt = [&fortschritt](int prozent) { fortschritt.push_back(prozent); };
    THStringGrid grid;
    const auto erg = auswertung.Auswerten(&m_connection, auswahl, grid);
    // Six changes, but B's two at 08:00 share a row. The fatal check also guards the loop over
    // five rows below.
    ASSERT_EQ(erg.Zeilen, 5);
    // Six entries: the truncated share done before each, then the whole.
    EXPECT_EQ(fortschritt, (std::vector<int>{0, 16, 33, 50, 66, 83, 100}));
    const struct
    {
        // Expected values of grid columns 2, 3, 4 and 6; an empty text demands an empty cell.
        const char *vin, *zeit, *status1, *status2;
    } zeilen[] = {
        {"VIN-A", "06:00:00", "", "KALT"},
        // Status 0x01 sorts before 0x11: input 1 first, input 2 fills the same row.
        {"VIN-A", "08:00:00", "AUF", "WARM"},
        {"VIN-A", "10:00:00", "ZU", ""},
        {"VIN-Z", "07:00:00", "AUF", ""},
        {"VIN-Z", "09:00:00", "ZU", ""},
    };
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // r + 1 skips the header row.
        EXPECT_EQ(grid.Cells(2, r + 1), QString::fromLatin1(zeilen[r].vin));
        EXPECT_TRUE(grid.Cells(3, r + 1).endsWith(QString::fromLatin1(zeilen[r].zeit)))
            << grid.Cells(3, r + 1).toStdString();
        EXPECT_EQ(grid.Cells(4, r + 1), QString::fromLatin1(zeilen[r].status1));
        EXPECT_EQ(grid.Cells(6, r + 1), QString::fromLatin1(zeilen[r].status2));
    }
}

TEST_P(AuswertungSDateien, SelectionListsOfTheTenant)
{
    if (Stopped())
        return;
    // The ID differs from the tenant number, so a mix-up of the two would show. This row goes in
    // first but is expected second.
    Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name, ArchivVerzeichnis) values "
                        "(7, 2, 'Sued', 'arch2')"));
    Exec(QStringLiteral("insert into MANDANT (ID, Mandant, Name) values (3, 1, 'Nord')"));
    const int b = Fahrzeug(QStringLiteral("M-B 2"), QStringLiteral("VIN-A"));
    const int a = Fahrzeug(QStringLiteral("M-A 1"), QStringLiteral("VIN-B"));
    // Gives B the search field that puts it on the list of type 2; C gets none and is absent
    // there.
    Exec(QStringLiteral("update FAHRZEUGE set Matchcode = 'ZZ' where ID = %1").arg(b));
    // Done after the insert, because Fahrzeug looks up the ID within tenant 1.
    Exec(QStringLiteral("update FAHRZEUGE set Mandant = 2 where ID = %1").arg(a));
    Fahrzeug(QStringLiteral("M-C 3"), QStringLiteral("VIN-C"));
    Text(1, "Kran", "AUF", "ZU");
    Text(2, "Heizung", "WARM", "KALT");
    // Switches "Kran" off, which removes it from the list of texts.
    Exec(QStringLiteral("update KFZSTATUSTEXTE set KZAktiv = 0 where ID = 1"));
    Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Kuerzel, StatusBez, KZAktiv) values "
                        "(3, '', 'Ohne', 1)"));
    // Inserted last but expected first, so the list does not follow the order of insertion.
    Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Kuerzel, StatusBez, KZAktiv) values "
                        "(4, 'B', 'Bremse', 1)"));

    // Reduces a list to its registrations in the order given, so the comparisons cover order as
    // well as content.
    const auto regNr = [](const std::vector<SDateiFahrzeug> &l) {
        QStringList r;
        for (const auto &f : l)
            r << f.RegNr;
        return r;
    };
    // Tenant 1 only; by registration, by VIN; the search-field list only with a search field.
    EXPECT_EQ(regNr(SDateiFahrzeuge(&m_connection, 1, 0)), (QStringList{"M-B 2", "M-C 3"}));
    // The extra parentheses keep the preprocessor from splitting the braces at the comma; the
    // one-element lists below do not need them.
    EXPECT_EQ(regNr(SDateiFahrzeuge(&m_connection, 1, 1)), (QStringList{"M-B 2", "M-C 3"}));
    EXPECT_EQ(regNr(SDateiFahrzeuge(&m_connection, 1, 2)), QStringList{"M-B 2"});
    EXPECT_EQ(regNr(SDateiFahrzeuge(&m_connection, 2, 1)), QStringList{"M-A 1"});
    const auto texte = SDateiStatustexte(&m_connection);
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0].StatusBez, QStringLiteral("Bremse"));
    EXPECT_EQ(texte[1].StatusBez, QStringLiteral("Heizung"));
    EXPECT_EQ(texte[1].ID, 2);
    const auto mandanten = SDateiMandanten(&m_connection);
    ASSERT_EQ(mandanten.size(), 2u);
    EXPECT_EQ(mandanten[0].Mandant, 1);
    EXPECT_EQ(mandanten[1].ID, 7);
    EXPECT_EQ(mandanten[1].Name, QStringLiteral("Sued"));
    EXPECT_EQ(mandanten[1].ArchivVerzeichnis, QStringLiteral("arch2"));
}

// Runs each TEST_P above once per engine. The plain TESTs below use no connection and run once.
INSTANTIATE_TEST_SUITE_P(AllEngines, AuswertungSDateien, AllEngines, PrintEngine);

// Checks the selection alone, without a connection: the result is the list of message numbers,
// empty if the selection is plausible.
TEST(SDateiAuswertung, SelectionChecks)
{
    const struct
    {
        const char *why;
        SDateiAuswahl a;
        std::vector<int> fehler;
    } faelle[] = {
        {"nothing ticked", {}, {}},
        {"registrations reversed",
         [] {
             // A lambda called on the spot, so a table row can set a few fields and leave the
             // others at their defaults.
             SDateiAuswahl a;
             a.RegNr = {true, QStringLiteral("B"), QStringLiteral("A")};
             return a;
         }(),
         {91}},
        {"VINs reversed, dates reversed",
         [] {
             SDateiAuswahl a;
             a.VIN = {true, QStringLiteral("W2"), QStringLiteral("W1")};
             a.Datum = true;
             // Day numbers: the start lies one day after the end.
             a.DatumVon = 45000;
             a.DatumBis = 44999;
             return a;
         }(),
         {92, 50}},
        {"lower case sorts after upper case by character code",
         [] {
             // By character code "a" is 97 and "B" is 66, so the range is reversed; a comparison
             // ignoring case would accept it.
             SDateiAuswahl a;
             a.RegNr = {true, QStringLiteral("a"), QStringLiteral("B")};
             return a;
         }(),
         {91}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        // Compares whole lists: with VIN and date both reversed, 92 must come before 50, and the
        // first finding must not end the check.
        EXPECT_EQ(SDateiAuswertung::CheckPlausibilitaet(f.a), f.fehler);
    }
}

TEST(SDateiAuswertung, PrintSelectionLines)
{
    SDateiAuswahl a;
    // 1 is printed as the order by "FE-Kennung", though the VIN range itself is not ticked and
    // prints as no selection.
    a.Sortierung = 1;
    a.RegNr = {true, QStringLiteral("M-A 1"), QStringLiteral("M-C 3")};
    a.Abteilung = {true, QStringLiteral("BAU"), QStringLiteral("LAGER")};
    a.Datum = true;
    a.DatumVon = EncodeDateTime(2023, 3, 1);
    a.DatumBis = EncodeDateTime(2023, 3, 31);
    // Neither the input filter nor the tenant is part of the printed selection.
    a.Eingangszustand = {true, QStringLiteral("Heizung"), QStringLiteral("Kran")};
    a.Mandant = 7;
    TRecAuswahl druck;
    SDateiDruckAuswahl(a, druck);
    const QString keine = QStringLiteral("Keine Auswahl (alle Daten)");
    const struct
    {
        // Index of the line in the printed selection. The numbers have gaps, which the last loop
        // covers.
        int zeile;
        const char *caption;
        QString wert;
    } zeilen[] = {
        {1, "Sortierung", QStringLiteral("nach FE-Kennung")},
        {4, "Kennzeichen", QStringLiteral("M-A 1 - M-C 3")},
        {5, "FE-Kennung", keine},
        {6, "Suchfeld", keine},
        {7, "Gruppe 1", keine},
        {8, "Gruppe 2", keine},
        {9, "Gruppe 3", keine},
        {10, "Abteilung", QStringLiteral("BAU - LAGER")},
        {11, "Kostenstelle", keine},
        {12, "Hauptgruppe", keine},
        {13, "Untergruppe", keine},
        {14, "Datum", QStringLiteral("01.03.2023 - 31.03.2023")},
    };
    for (const auto &z : zeilen) {
        SCOPED_TRACE(z.zeile);
        EXPECT_EQ(druck.Kriterium(z.zeile).Caption, QString::fromUtf8(z.caption));
        EXPECT_EQ(druck.Kriterium(z.zeile).Wert, z.wert);
    }
    // Every other index from 0 to 18 must stay empty, so a line in the wrong place, or one for the
    // input filter or the tenant, would be noticed.
    for (int leer : {0, 2, 3, 15, 16, 17, 18}) {
        SCOPED_TRACE(leer);
        EXPECT_TRUE(druck.Kriterium(leer).Caption.isEmpty());
        EXPECT_TRUE(druck.Kriterium(leer).Wert.isEmpty());
    }
}
