/*
 * Builds small string grids, wraps them in a print job and examines what the report made from that
 * job draws. spalten() supplies the grid and auftrag() the job; the job gets a raw pointer, so the
 * test's unique_ptr stays the owner and must live until the document has been examined. The tests
 * compare recorded texts, page sizes and draw operations, and one calls the symbol mapping
 * directly before checking it on a printed line.
 */
#include "qr_DigitaleDateien.h"
#include "un_Drucken.h"

#include "c1030c.h"

#include <gtest/gtest.h>

namespace {

// Row 0 holds the captions T1, T2 and so on. Data cells name column and row, both counted from 1:
// column index 14 in row 1 reads W15_1.
std::unique_ptr<THStringGrid> spalten(int anzahl, int zeilen, int symbol = -1)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(anzahl);
    grid->SetRowCount(zeilen + 1);
    for (int c = 0; c < anzahl; ++c) {
        grid->SetCells(c, 0, QStringLiteral("T%1").arg(c + 1));
        grid->SetColWidths(c, 48);
        for (int r = 1; r <= zeilen; ++r) {
            grid->SetCells(c, r, QStringLiteral("W%1_%2").arg(c + 1).arg(r));
            grid->GetCell(c, r)->Tag = symbol;
        }
    }
    return grid;
}

TDruckAuftrag auftrag(THStringGrid *grid, const QString &art, int abschnitt)
{
    TDruckAuftrag a;
    a.DruckTyp = DruckTyp(26);
    a.Grid = grid;
    a.Auswahl.Datenart = art;
    a.Auswahl.Abschnitt = abschnitt;
    a.Auswahl.Unterabschnitt = -1;
    a.Auswahl.Detail = -1;
    // This caption reappears at the end of the page header text, "DRO|VANA Detaildaten
    // Ereignisse".
    a.Auswahl.Kriterium(1) = {QStringLiteral("Ereignisse"), QString()};
    return a;
}

} // namespace

TEST(TqrDigitaleDateien, FifteenColumnsPrintThirteen)
{
    auto grid = spalten(15, 2);
    auto report = createReport(auftrag(grid.get(), QStringLiteral("C"), 2));
    ASSERT_TRUE(report);
    QStringList titel, daten;
    for (const RecordedText &t : RecordReport(report->Generate())) {
        if (t.band == QStringLiteral("qbColHeader"))
            titel << t.text;
        // The suffix keeps the first data row and drops the second (W3_1 stays, W3_2 goes), so the
        // size of daten counts columns, not cells.
        if (t.band == QStringLiteral("qbDetail") && t.text.endsWith(QStringLiteral("_1")))
            daten << t.text;
        if (t.band == QStringLiteral("qbPageHeader") && t.text.startsWith(QStringLiteral("DRO")))
            EXPECT_EQ(t.text, QStringLiteral("DRO|VANA Detaildaten Ereignisse"));
    }
    EXPECT_EQ(titel.size(), 13);
    EXPECT_TRUE(titel.contains(QStringLiteral("T13")));
    EXPECT_FALSE(titel.contains(QStringLiteral("T14")));
    EXPECT_EQ(daten.size(), 13);
    EXPECT_FALSE(daten.contains(QStringLiteral("W15_1")));
}

TEST(TqrDigitaleDateien, VehicleUnitSectionsFourAndFivePrintLandscape)
{
    auto grid = spalten(3, 1);
    const struct
    {
        const char *art;
        int abschnitt;
        bool quer;
    } faelle[] = {
        {"M", 4, true}, {"M", 5, true}, {"M", 3, false}, {"S", 4, false}, {"C", 4, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << f.abschnitt);
        auto report = createReport(auftrag(grid.get(), QString::fromLatin1(f.art), f.abschnitt));
        const ReportDocument &document = report->Generate();
        ASSERT_FALSE(document.pages.empty());
        EXPECT_EQ(document.pages[0].size.width() > document.pages[0].size.height(), f.quer);
    }
}

TEST(TqrDigitaleDateien, EventSectionsRemapTheLineSymbols)
{
    // In section 5 the index moves up by 6 (2 becomes 8), in section 8 by 9 (1 becomes 10), except
    // that 2 stays 2 there. The C row with sections 3 and 5 shows that Unterabschnitt alone does
    // not trigger the shift, the S row that the data type matters too. Index -1 passes through
    // unchanged.
    const struct
    {
        const char *art;
        int abschnitt, ereignisAbschnitt, index, bild;
    } faelle[] = {
        {"C", 5, 5, 2, 8},  // ferry or train
        {"C", 5, 5, 0, 6},  // begin of a special condition
        {"M", 5, 5, 1, 7},  // end of a special condition
        {"C", 8, 8, 1, 10}, // end place
        {"C", 8, 8, 0, 9},  // begin place
        {"C", 8, 8, 2, 2},  // no remapping of 2 in the places section
        {"C", 3, 5, 2, 2},  // not the event section: the activity picture
        {"S", 5, 5, 2, 2},  {"C", 5, 5, -1, -1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << f.abschnitt << " " << f.index);
        TRecAuswahl a;
        a.Datenart = QString::fromLatin1(f.art);
        a.Abschnitt = f.abschnitt;
        a.Unterabschnitt = f.ereignisAbschnitt;
        EXPECT_EQ(TqrDigitaleDateien::ZeilenSymbol(a, f.index), f.bild);
    }
    // A printed line carries the picture; a line whose first cell has index -1 carries none.
    for (const int index : {2, -1}) {
        auto grid = spalten(3, 1, index);
        TDruckAuftrag a = auftrag(grid.get(), QStringLiteral("C"), 5);
        a.Auswahl.Unterabschnitt = 5;
        a.Auswahl.Option = 1;
        auto report = createReport(a);
        const ReportDocument &document = report->Generate();
        // All three cells of the line carry the same Tag, yet one image is expected: the picture
        // belongs to the line, not to the cell. The band filter keeps images elsewhere on the page
        // out of the count.
        const auto bilder = std::count_if(
            document.pages[0].ops.begin(), document.pages[0].ops.end(), [](const ReportDrawOp &op) {
                return op.kind == ReportDrawOp::Image && op.band == QStringLiteral("qbDetail");
            });
        EXPECT_EQ(bilder, index == -1 ? 0 : 1);
    }
}
