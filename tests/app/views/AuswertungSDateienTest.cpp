// The status-file evaluation on every engine: archived status files of two configured vehicles
// and one with a single status assignment, a missing file, the sort orders and the hand-over
// of the grid to the status report (type 21).
#include "fo_AuswertungSDateien_logic.h"

#include "../tacho/DTCOFixture.h"
#include "ViewTestSupport.h"
#include "c1030c.h"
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
    // The number of changes comes first, then a state byte and a time for each. In the state byte
    // the high digit picks the input (0 is input 1, 1 is input 2) and the low digit is 1 for on
    // and 0 for off: 0x11 switches input 2 on, 0x10 switches it off.
    TDTCOBytes b;
    b.U8(0x76).U8(0x14).U16(int(wechsel.size()));
    for (const auto &[zustand, stunde, minute] : wechsel)
        b.U8(zustand).Zeit(2023, 3, 3, stunde, minute);
    return b;
}

// Gives each test the four tables that the evaluation reads and helpers to fill them. Archived
// files lie in the fixture's folder m_dir, and their table rows name that folder as the path.
class AuswertungSDateien : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("FAHRZEUGE"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("KFZSTATUSTEXTE"), QStringLiteral("ARCHIVDATEIEN")});
    }
    // Inserts a vehicle and looks its ID up again by registration, so a test must give each
    // vehicle a registration of its own.
    int Fahrzeug(const QString &regNr, const QString &vin)
    {
        tuFahrzeuge f(&m_connection);
        tuFahrzeuge::InitRecFahrzeuge(f.Rec);
        f.Rec.Mandant = 1;
        f.Rec.VIN = vin;
        f.Rec.RegLand = 1;
        f.Rec.RegNr = regNr;
        f.InsertSatz();
        EXPECT_EQ(f.GetFehlercode(), 0) << f.GetFehlertext().toStdString();
        return f.GetIDByRegNr(1, 1, regNr);
    }
    /** Assigns an on/off text to input n of the vehicle (its slot rows exist already). */
    void Belege(int fahrzeug, int n, int text)
    {
        // This is an update, so it has no effect for an input whose slot row is missing.
        Exec(QStringLiteral("update KFZSTATUSREF set Typ = 1, ID_KfzStatus = %1 where "
                            "ID_Stammsatz = %2 and StatusNr = %3 and Satzart = 1")
                 .arg(text)
                 .arg(fahrzeug)
                 .arg(n));
    }
    // Adds an on/off text pair; id is the number that Belege() later assigns to an input.
    void Text(int id, const char *bez, const char *an, const char *aus)
    {
        Exec(QStringLiteral("insert into KFZSTATUSTEXTE (ID, Sprachcode, Kuerzel, StatusBez, "
                            "StatusAn, StatusAus, ColorAn, ColorAus, KZAktiv) values "
                            "(%1, 0, 'K', '%2', '%3', '%4', 255, 0, 1)")
                 .arg(id)
                 .arg(QString::fromUtf8(bez), QString::fromUtf8(an), QString::fromUtf8(aus)));
    }
    void Archiv(int id, int fahrzeug, const QString &datei, const QByteArray &inhalt)
    {
        // Empty content writes no file but still adds the row, which makes an archive entry whose
        // file is missing. If writing fails, the assertion leaves just this helper: the row is not
        // added and the calling test goes on.
        if (!inhalt.isEmpty()) {
            ASSERT_TRUE(ViewTestSupport::Schreibe(m_dir.filePath(datei), inhalt));
        }
        Exec(QStringLiteral("insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                            "Herkunft, ID_Fahrzeug) values (%1, 1, '%2', '%3', 12, %4)")
                 .arg(id)
                 .arg(datei, m_dir.path())
                 .arg(fahrzeug));
    }
};

} // namespace

// One data set serves the whole test: the evaluation is repeated with changed sorting and filters,
// and the same grid is filled again each time. The steps therefore depend on the selection left by
// the ones before.
TEST_P(AuswertungSDateien, RowsPerChangeWithTheVehiclesTexts)
{
    if (Stopped())
        return;
    Text(1, "Kran", "AUF", "ZU");
    Text(2, "Heizung", "WARM", "KALT");
    // Registrations and VINs run in opposite order for A and B, so the two sort orders give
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
    // B's only change switches input 2 off, which must show as KALT.
    Archiv(2, b, QStringLiteral("b.ddd"), Statusdatei({{0x10, 7, 30}}));
    Archiv(3, c, QStringLiteral("c.ddd"), Statusdatei({{0x01, 6, 0}}));
    Archiv(4, a, QStringLiteral("fehlt.ddd"), {});

    SDateiAuswahl auswahl;
    auswahl.Mandant = 1;
    SDateiAuswertung auswertung;
    THStringGrid grid;
    const auto erg = auswertung.Auswerten(&m_connection, auswahl, grid);
    EXPECT_EQ(erg.Dateien, 4);
    // Three changes from A and one each from B and C: C's entry is counted although it gives no
    // row, and the missing file adds none.
    EXPECT_EQ(erg.Eintraege, 5);
    ASSERT_EQ(erg.Fehler.size(), 1);
    EXPECT_TRUE(erg.Fehler[0].startsWith(QStringLiteral("(133) Archivdatei \"")));
    EXPECT_TRUE(erg.Fehler[0].contains(QStringLiteral("fehlt.ddd")));
    // A file that cannot be read lands in the error list and does not turn into a message for the
    // whole run.
    EXPECT_EQ(erg.Meldung, 0);
    // By registration: A's two rows, then B's; C is left out.
    ASSERT_EQ(erg.Zeilen, 3);
    // A heading row and three data rows; Cells() takes the column first, then the row.
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(4, 0), QStringLiteral("Status 1"));
    EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("M-A 1"));
    // Both changes of 08:00 fill one row.
    EXPECT_EQ(grid.Cells(4, 1), QStringLiteral("AUF"));
    EXPECT_EQ(grid.Cells(5, 1), QStringLiteral("Kran"));
    EXPECT_EQ(grid.Cells(6, 1), QStringLiteral("WARM"));
    EXPECT_EQ(grid.Cells(7, 1), QStringLiteral("Heizung"));
    EXPECT_EQ(grid.GetCell(4, 1)->FontStyle & fsBold, fsBold);
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("ZU"));
    // At 09:00 just input 1 changed and it was switched off: the designation stays empty beside
    // ZU, and input 2 does not repeat its earlier state.
    EXPECT_TRUE(grid.Cells(5, 2).isEmpty());
    EXPECT_TRUE(grid.Cells(6, 2).isEmpty());
    EXPECT_EQ(grid.Cells(1, 3), QStringLiteral("M-B 2"));
    EXPECT_EQ(grid.Cells(6, 3), QStringLiteral("KALT"));
    EXPECT_EQ(grid.GetCell(0, 1)->Color, QColor(192, 192, 192));
    EXPECT_EQ(grid.GetCell(0, 2)->Color, QColor(Qt::white));

    // By VIN: B (VIN-A) first.
    auswahl.Sortierung = 1;
    auswertung.Auswerten(&m_connection, auswahl, grid);
    // B's single row now comes first, so row 2 is the first of A's two rows.
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("VIN-A"));
    EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("VIN-B"));

    // The grid prints as the status report: lines, summaries, a page per vehicle.
    TDruckAuftrag auftrag;
    auftrag.DruckTyp = 21;
    // The order holds a pointer to the grid, which at this point has the rows sorted by VIN.
    auftrag.Grid = &grid;
    auto report = ErzeugeReport(auftrag);
    auto *status = dynamic_cast<TqrAuswertungSDateiStatus *>(report.get());
    ASSERT_NE(status, nullptr);
    QStringList texte;
    int seiten = 0;
    // The report's own handler is kept and called first, so the texts are collected after it has
    // done its work on the band. The replacement must be in place before Generate() runs.
    auto weiter = status->qbDetail->AfterPrint;
    status->qbDetail->AfterPrint = [&](ReportBand &band) {
        if (weiter)
            weiter(band);
        seiten = status->Engine().PageNumber();
        for (const ReportItem &item : band.Items())
            if (!item.text.isEmpty())
                texte << item.text;
    };
    status->Generate();
    EXPECT_TRUE(texte.contains(QStringLiteral("KALT")));
    EXPECT_TRUE(texte.contains(QStringLiteral("AUF")));
    // The page number is taken at each detail band, so the last value is the page of the last row:
    // one page for B and one for A.
    EXPECT_EQ(seiten, 2);

    // The input filter: the designation of input 1, or else of input 2, in the range.
    const struct
    {
        // Both vehicles carry Kran on input 1 and Heizung on input 2, so either range finds all
        // three rows. The filter picks vehicles and not single changes: with Heizung, A's 09:00
        // row remains although just input 1 changed there. X to Y matches neither designation.
        const char *von, *bis;
        int zeilen;
    } filter[] = {{"Heizung", "Heizung", 3}, {"Kran", "Kz", 3}, {"X", "Y", 0}};
    for (const auto &f : filter) {
        SCOPED_TRACE(f.von);
        auswahl.Eingangszustand = {true, QString::fromLatin1(f.von), QString::fromLatin1(f.bis)};
        EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid).Zeilen, f.zeilen);
    }
    // Cleared so that the next results depend on the registration range alone.
    auswahl.Eingangszustand = {};

    // A range of registrations without rows: files, but no input status.
    auswahl.Sortierung = 0;
    // "M-C 3" lies between "M-C" and "M-C 9", so C's file is found but yields no row, which gives
    // 356. The range X to Y finds no file at all and gives 111.
    auswahl.RegNr = {true, QStringLiteral("M-C"), QStringLiteral("M-C 9")};
    EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid).Meldung, 356);
    auswahl.RegNr = {true, QStringLiteral("X"), QStringLiteral("Y")};
    EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid).Meldung, 111);
    // Cancelled at once: (067).
    auswahl.RegNr = {};
    EXPECT_EQ(auswertung.Auswerten(&m_connection, auswahl, grid, [] { return true; }).Meldung, 67);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, AuswertungSDateien, AllEngines, PrintEngine);

// The check works on the selection alone, so it needs no database and runs once, outside the
// engine suite.
TEST(SDateiAuswertung, SelectionChecks)
{
    const struct
    {
        const char *why;
        SDateiAuswahl a;
        // Expected message numbers in the order they are reported; the comparison is
        // order-sensitive, so the VIN error 92 must come before the date error 50.
        std::vector<int> fehler;
    } faelle[] = {
        {"nothing ticked", {}, {}},
        {"registrations reversed",
         [] {
             SDateiAuswahl a;
             a.RegNr = {true, QStringLiteral("B"), QStringLiteral("A")};
             return a;
         }(),
         {91}},
        {"VINs reversed, dates reversed",
         [] {
             SDateiAuswahl a;
             a.VIN = {true, QStringLiteral("W2"), QStringLiteral("W1")};
             // The date range has a single switch for both ends; 45000 to 44999 is reversed by one
             // day.
             a.Datum = true;
             a.DatumVon = 45000;
             a.DatumBis = 44999;
             return a;
         }(),
         {92, 50}},
        {"lower case sorts after upper case by character code",
         [] {
             SDateiAuswahl a;
             // 'a' has code 97 and 'B' has 66, so this range counts as reversed. A comparison that
             // ignores case would accept it.
             a.RegNr = {true, QStringLiteral("a"), QStringLiteral("B")};
             return a;
         }(),
         {91}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        EXPECT_EQ(SDateiAuswertung::CheckPlausibilitaet(f.a), f.fehler);
    }
}
