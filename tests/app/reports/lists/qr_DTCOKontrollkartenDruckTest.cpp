/*
 * Prints control-card lines from a generated grid and checks paging, shading, headers and
 * separator lines. kontrollen() fills the grid, erzeuge() sets up a report on it and drucke()
 * reduces the generated document to recorded texts. The separator test bypasses drucke() because
 * it needs the draw operations and a rendered image. The grid stays owned by the test and has to
 * outlive the generation.
 */
#include "qr_DTCOKontrollkartenDruck.h"

#include "c1030c.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Rows of one card are adjacent because row runs on across both loops. Two cards of three lines
// give DF0001 to DF0006, the last three under KK1. With 0 cards the grid has just its header row,
// which stays empty here.
std::unique_ptr<THStringGrid> kontrollen(int karten, int proKarte)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(8);
    grid->SetRowCount(karten * proKarte + 1);
    int row = 1;
    for (int k = 0; k < karten; ++k) {
        for (int c = 0; c < proKarte; ++c, ++row) {
            grid->SetCells(0, row, QStringLiteral("KK%1").arg(k));
            grid->SetCells(1, row, QStringLiteral("Polizei %1").arg(k));
            // The day is a literal 0 plus one digit, so the dates are well formed for up to nine
            // lines per card.
            grid->SetCells(2, row, QStringLiteral("0%1.03.2027 10:00").arg(c + 1));
            grid->SetCells(3, row, QStringLiteral("DF000%1").arg(row));
            grid->SetCells(4, row, QStringLiteral("K-AB %1").arg(row));
            grid->SetCells(5, row, QStringLiteral("Anzeige"));
            grid->SetCells(6, row, QStringLiteral("01.02.2027"));
            grid->SetCells(7, row, QStringLiteral("01.03.2027"));
        }
    }
    return grid;
}

TqrAbsBasis::Ptr<TqrDTCOKontrollkartenDruck> erzeuge(THStringGrid *grid)
{
    auto report = TqrAbsBasis::Create<TqrDTCOKontrollkartenDruck>();
    report->SetGrid(grid);
    TRecAuswahl auswahl;
    auswahl.Kriterium(14) = {QStringLiteral("Datum"), QStringLiteral("Keine Auswahl (alle Daten)")};
    report->SetAuswahl(auswahl);
    // With 0 the title band carries the note "Zeiten in UTC-Zeit", which the first test looks for.
    report->SetZeitdarstellung(0);
    return report;
}

// The temporary report lives until the end of the full expression, so RecordReport still reads a
// live document; the caller receives the texts by value.
std::vector<RecordedText> drucke(THStringGrid *grid)
{
    return RecordReport(erzeuge(grid)->Generate());
}

} // namespace

TEST(TqrDTCOKontrollkartenDruck, EachControlCardBeginsAPageAndShadingRunsOn)
{
    auto grid = kontrollen(2, 3);
    const auto texts = drucke(grid.get());
    std::vector<std::pair<int, QColor>> zeilen; // page and band colour of each control line
    for (const RecordedText &t : texts) {
        // The DF000 text occurs once per grid row, so one entry is collected per control line.
        if (t.band == u"qbDetail" && t.text.startsWith(QStringLiteral("DF000")))
            zeilen.push_back({t.page, t.background});
    }
    ASSERT_EQ(zeilen.size(), 6u);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zeilen[i].first, i < 3 ? 1 : 2);
        // Shading depends on the running line, not on the page: index 3 opens page 2 and is grey,
        // because index 2 closed page 1 in white.
        EXPECT_EQ(zeilen[i].second, i % 2 ? GetGrauFarbe() : QColor(Qt::white));
    }
    auto kopf = [&](int page, const QString &text) {
        return std::any_of(texts.begin(), texts.end(), [&](const RecordedText &t) {
            return t.page == page && t.band == u"qbSpalten" && t.text == text;
        });
    };
    EXPECT_TRUE(kopf(1, QStringLiteral("KK0")));
    EXPECT_TRUE(kopf(1, QStringLiteral("Polizei 0")));
    EXPECT_TRUE(kopf(2, QStringLiteral("KK1")));
    EXPECT_TRUE(kopf(2, QStringLiteral("Polizei 1")));
    EXPECT_FALSE(kopf(2, QStringLiteral("KK0")));
    for (const char *caption : {"Kontrolldatum", "Karte", "Kontrollaktivitäten", "Zeitraum bis"})
        EXPECT_TRUE(kopf(2, QString::fromUtf8(caption))) << caption;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const RecordedText &t) {
        return t.band == u"qbTitel" && t.text == u"Zeiten in UTC-Zeit";
    }));
}

TEST(TqrDTCOKontrollkartenDruck, HeaderOnlyGridPrintsTitleAndColumnHeader)
{
    auto grid = kontrollen(0, 0);
    const auto texts = drucke(grid.get());
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                             [](const RecordedText &t) { return t.band == u"qbDetail"; }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const RecordedText &t) {
        return t.band == u"qbTitel" && t.text == u"Keine Auswahl (alle Daten)";
    }));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const RecordedText &t) {
        return t.band == u"qbSpalten" && t.text == u"Kontrollkarte";
    }));
    // The two searches above have already found texts, so all_of is not satisfied by an empty
    // list.
    EXPECT_TRUE(
        std::all_of(texts.begin(), texts.end(), [](const RecordedText &t) { return t.page == 1; }));
}

TEST(TqrDTCOKontrollkartenDruck, EveryLineCarriesADottedSeparatorOnTop)
{
    auto grid = kontrollen(1, 3);
    auto report = erzeuge(grid.get());
    const ReportDocument &document = report->Generate();
    int gepunktet = 0;
    for (const ReportDrawOp &op : document.pages.at(0).ops) {
        if (op.kind == ReportDrawOp::Line && op.band == u"qbDetail") {
            EXPECT_EQ(op.flags, int(Qt::DotLine));
            EXPECT_DOUBLE_EQ(op.rect.top(), op.rect.bottom()) << "a horizontal line";
            ++gepunktet;
        }
    }
    EXPECT_EQ(gepunktet, 3);
    // Rendered, the line alternates ink and gaps.
    const double scale = 300.0 / 96.0;
    // Report coordinates count 96 to the inch and the image has 300 pixels to the inch, so 32
    // units become 100 pixels. Positions taken from the draw operations must be multiplied by
    // scale before they address a pixel.
    const QImage page = RenderReportImage(document, 0, 300);
    // The second line's separator (the first one lies on the column header's bottom line).
    const ReportDrawOp *linie = nullptr;
    int gefunden = 0;
    for (const ReportDrawOp &op : document.pages.at(0).ops) {
        // The increment stands last in the condition so that it counts only lines of the detail
        // band; moved forward, it would count other operations too.
        if (op.kind == ReportDrawOp::Line && op.band == u"qbDetail" && ++gefunden == 2) {
            linie = &op;
            break;
        }
    }
    ASSERT_TRUE(linie);
    int schwarz = 0, weiss = 0;
    const int y = qRound(linie->rect.top() * scale);
    // Starts 10 units inside the line's left end; the 300 pixels scanned from there cover one
    // inch.
    const int x0 = qRound((linie->rect.left() + 10) * scale);
    for (int x = x0; x < x0 + 300; ++x) {
        // The line may fall on two pixel rows; the darker one counts.
        const int hell =
            std::min(page.pixelColor(x, y - 1).lightness(), page.pixelColor(x, y).lightness());
        (hell < 128 ? schwarz : weiss) += 1;
    }
    // A solid line would leave weiss near 0 and an undrawn one schwarz near 0, so both counts
    // together prove the pattern.
    EXPECT_GT(schwarz, 10);
    EXPECT_GT(weiss, 10);
}
