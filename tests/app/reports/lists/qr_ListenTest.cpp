/*
 * Exercises several list reports and the status text splitter StatusZeilen. The report tests share
 * one path: fill a string grid, hand its pointer to a report, generate the document and search the
 * recorded texts of a band. Where text alone does not settle the matter, they also look at
 * rendered pixels, text positions or page size. The grid is owned by the test and has to live
 * until the report has been generated.
 */
#include "qr_Listen.h"

#include "c1030c.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// All rows carry the same message, so a test can pick the lines by that text. The minute is the
// row number padded to two digits and wraps at 60: row 4 reads 10:04, row 60 would read 10:00. Row
// 0 is left empty for the header.
std::unique_ptr<THStringGrid> logbuchGrid(int rows, const QString &meldung)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(6);
    grid->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid->SetCells(0, r,
                       QStringLiteral("17.12.2026 10:%1").arg(r % 60, 2, 10, QLatin1Char('0')));
        grid->SetCells(1, r, QStringLiteral("12"));
        grid->SetCells(2, r, QStringLiteral("admin"));
        grid->SetCells(3, r, QStringLiteral("Archiv"));
        grid->SetCells(4, r, QStringLiteral("1"));
        grid->SetCells(5, r, meldung);
    }
    return grid;
}

// Returns the matching texts in recorded order; the tests use that order to compare successive
// lines and to take the first caption.
std::vector<RecordedText> bandTexts(const ReportDocument &document, const QString &band)
{
    std::vector<RecordedText> out;
    for (const RecordedText &t : RecordReport(document)) {
        if (t.band == band)
            out.push_back(t);
    }
    return out;
}

} // namespace

TEST(TqrLogbuch, LinesAlternateWhiteAndGrey)
{
    auto grid = logbuchGrid(4, QStringLiteral("Anmeldung"));
    auto report = TqrAbsBasis::Create<TqrLogbuch>();
    report->SetGrid(grid.get());
    TRecAuswahl auswahl;
    auswahl.Kriterium(14) = {QStringLiteral("Zeitraum"), QStringLiteral("01.12.2026 - 17.12.2026")};
    report->SetAuswahl(auswahl);
    const ReportDocument &document = report->Generate();
    const auto meldungen = bandTexts(document, QStringLiteral("qbDetail"));
    ASSERT_FALSE(meldungen.empty());
    // At 96 dpi one report unit is one pixel, so the recorded rectangles can address pixels below
    // without scaling.
    const QImage page = RenderReportImage(document, 0, 96);
    std::vector<QColor> colours;
    for (const RecordedText &t : meldungen) {
        // Each line also records its date, number, user and other cells. Skipping them leaves one
        // probe per line, hence four colours for four rows.
        if (t.text != QStringLiteral("Anmeldung"))
            continue;
        // Probe the band at the right end of the line, where no text is.
        colours.push_back(page.pixelColor(int(t.rect.left()) + 380, int(t.rect.top()) + 2));
    }
    ASSERT_EQ(colours.size(), 4u);
    EXPECT_EQ(colours[0], QColor(255, 255, 255));
    EXPECT_EQ(colours[1], QColor(0xC8, 0xC8, 0xC8));
    EXPECT_EQ(colours[2], QColor(255, 255, 255));
    EXPECT_EQ(colours[3], QColor(0xC8, 0xC8, 0xC8));
    const auto titel = bandTexts(document, QStringLiteral("qbTitel"));
    EXPECT_TRUE(std::any_of(titel.begin(), titel.end(), [](const RecordedText &t) {
        return t.text == QStringLiteral("01.12.2026 - 17.12.2026");
    }));
}

// 70 characters split into 64 + 6, and 130 into 64 + 64 + 2. The tail uses a different letter from
// the body, so the last line shows exactly where the cut fell.
TEST(TqrLogbuch, LongMessageIsCutInto64CharacterLinesAndWidensTheLine)
{
    const QString message70 = QString(64, QLatin1Char('a')) + QStringLiteral("bbbbbb");
    const QString message130 = QString(128, QLatin1Char('c')) + QStringLiteral("dd");
    for (const QString &message : {message70, message130}) {
        SCOPED_TRACE(message.size());
        auto grid = logbuchGrid(2, message);
        auto report = TqrAbsBasis::Create<TqrLogbuch>();
        report->SetGrid(grid.get());
        const auto details = bandTexts(report->Generate(), QStringLiteral("qbDetail"));
        // Only the message contains a line break, so the first text with one is the first row's
        // message.
        const auto it = std::find_if(details.begin(), details.end(), [](const RecordedText &t) {
            return t.text.contains(QLatin1Char('\n'));
        });
        // Must abort on failure, since the iterator is dereferenced next.
        ASSERT_NE(it, details.end());
        const QStringList lines = it->text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), message.size() == 70 ? 2 : 3);
        EXPECT_EQ(lines[0].size(), 64);
        EXPECT_EQ(lines.last(),
                  message.size() == 70 ? QStringLiteral("bbbbbb") : QStringLiteral("dd"));
        // The second line starts lower by the widened height of the first.
        const auto dates = std::count_if(details.begin(), details.end(), [](const RecordedText &t) {
            return t.text.startsWith(QStringLiteral("17.12.2026"));
        });
        EXPECT_EQ(dates, 2);
        // The date is printed once per grid row, so its top edge marks where the row begins. The
        // gap between the two tops must exceed 21 units, which shows that the first row grew with
        // its message.
        std::vector<double> tops;
        for (const RecordedText &t : details) {
            if (t.text.startsWith(QStringLiteral("17.12.2026")))
                tops.push_back(t.rect.top());
        }
        EXPECT_GT(tops[1] - tops[0], 16.0 + 5.0);
    }
}

// A blank used for the split stays at the end of the first line: 39 x plus the blank make 40,
// leaving 20 y. The 60 characters without a blank are cut after 35, leaving 25, while 55
// characters without a blank remain one line.
TEST(StatusZeilen, SplitsAtBlanksAndPrintsTildeAsBlank)
{
    struct Case
    {
        QString text;
        // Expected length of each resulting line; the number of entries is also the expected
        // number of lines.
        std::vector<int> sizes;
    };
    const QString blankAt40 =
        QString(39, QLatin1Char('x')) + QLatin1Char(' ') + QString(20, QLatin1Char('y'));
    const QString noBlank = QString(60, QLatin1Char('z'));
    const QString blankAt55 =
        QString(54, QLatin1Char('x')) + QLatin1Char(' ') + QString(10, QLatin1Char('y'));
    const Case cases[] = {
        {blankAt40, {40, 20}},
        {noBlank, {35, 25}},
        {blankAt55, {55, 10}},
        {QString(55, QLatin1Char('k')), {55}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QStringList lines = StatusZeilen(c.text);
        // The counts have to agree before the loop, because it indexes lines by the positions of
        // c.sizes.
        ASSERT_EQ(std::size_t(lines.size()), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            EXPECT_EQ(lines[qsizetype(i)].size(), c.sizes[i]);
    }
    // The tilde is replaced by a blank and does not start a new line here, unlike in the
    // appointment list test below.
    EXPECT_EQ(StatusZeilen(QStringLiteral("OK~archiviert")),
              QStringList{QStringLiteral("OK archiviert")});
}

// Row 0 of the grid stays empty, so the captions "Karte/VIN" and "archiviert" can only come from
// the report. The column count alone decides about the latter: 7 columns print without it, 8 with
// it.
TEST(TqrProtokollSerienimport, SevenColumnGridHasNoArchiveColumn)
{
    for (const int cols : {7, 8}) {
        SCOPED_TRACE(cols);
        auto grid = std::make_unique<THStringGrid>();
        grid->SetColCount(cols);
        grid->SetRowCount(2);
        for (int c = 0; c < cols; ++c)
            grid->SetCells(c, 1, QStringLiteral("w%1").arg(c));
        auto report = TqrAbsBasis::Create<TqrProtokollSerienimport>();
        report->SetGrid(grid.get());
        const ReportDocument &document = report->Generate();
        ASSERT_EQ(document.pages.size(), 1u);
        // The page is wider than high for both column counts.
        EXPECT_GT(document.pages[0].size.width(), document.pages[0].size.height());
        const auto texts = RecordReport(document);
        const bool archiviert = std::any_of(texts.begin(), texts.end(), [](const RecordedText &t) {
            return t.text == QStringLiteral("archiviert");
        });
        EXPECT_EQ(archiviert, cols == 8);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const RecordedText &t) {
            return t.text == QStringLiteral("Karte/VIN");
        }));
    }
}

// The same grid is printed for a vehicle and for a driver selection; only the criteria differ, so
// differences in the title band stem from them.
TEST(TqrArchivHistorie, VehicleSelectionShowsIdentificationAndRegistration)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(6);
    grid->SetRowCount(2);
    for (int c = 0; c < 6; ++c) {
        grid->SetCells(c, 0, QStringLiteral("Kopf%1").arg(c));
        grid->SetCells(c, 1, QStringLiteral("Wert%1").arg(c));
    }
    struct Case
    {
        bool fahrzeug;
        QString name, regNr;
    };
    for (const Case &c : {Case{true, QStringLiteral("WDB1234567"), QStringLiteral("KI-NL 12")},
                          Case{false, QStringLiteral("Muster, Max"), QString()}}) {
        SCOPED_TRACE(c.fahrzeug);
        TRecAuswahl auswahl;
        if (c.fahrzeug) {
            auswahl.Kriterium(5) = {QStringLiteral("Fahrzeug:"), QStringLiteral("WDB1234567")};
            auswahl.Kriterium(4) = {QStringLiteral("Kennzeichen:"), QStringLiteral("KI-NL 12")};
        } else {
            auswahl.Kriterium(2) = {QStringLiteral("Fahrer:"), QStringLiteral("Muster, Max")};
            // Criterion 4 is filled for the driver as well, to show that its value "XX" stays out
            // of the title when no vehicle is selected.
            auswahl.Kriterium(4) = {QStringLiteral("Kennz.:"), QStringLiteral("XX")};
        }
        auto report = TqrAbsBasis::Create<TqrArchivHistorie>();
        report->SetGrid(grid.get());
        report->SetAuswahl(auswahl);
        const ReportDocument &document = report->Generate();
        const auto titel = bandTexts(document, QStringLiteral("qbTitel"));
        auto has = [&](const QString &text) {
            return std::any_of(titel.begin(), titel.end(),
                               [&](const RecordedText &t) { return t.text == text; });
        };
        EXPECT_TRUE(has(c.name));
        // One check covers both cases: the registration must be there for the vehicle and absent
        // for the driver.
        EXPECT_EQ(has(QStringLiteral("KI-NL 12")), c.fahrzeug);
        EXPECT_FALSE(has(QStringLiteral("XX")));
        const auto spalten = bandTexts(document, QStringLiteral("qbSpalten"));
        // Unlike the serial import log, this report takes its captions from row 0 of the grid.
        EXPECT_EQ(spalten.front().text, QStringLiteral("Kopf0"));
        // One data row with six filled cells gives six detail texts.
        EXPECT_EQ(bandTexts(document, QStringLiteral("qbDetail")).size(), 6u);
    }
}

// The captions of columns 5 and 6 are read from row 0, while "Tg" is nowhere in the grid and so
// comes from the report itself. Column 0 holds a text that must not be printed.
TEST(TqrTerminliste, CardAndNameCaptionsComeFromTheGridAndMemosGrow)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(8);
    grid->SetRowCount(2);
    grid->SetCells(5, 0, QStringLiteral("Fahrerkarte"));
    grid->SetCells(6, 0, QStringLiteral("Fahrer"));
    grid->SetCells(0, 1, QStringLiteral("nicht gedruckt"));
    // Each tilde turns into a line break in this list, so the cell prints as a single text of
    // three lines.
    grid->SetCells(3, 1, QStringLiteral("Download~Karte~fällig"));
    auto report = TqrAbsBasis::Create<TqrTerminliste>();
    report->SetGrid(grid.get());
    const ReportDocument &document = report->Generate();
    const auto spalten = bandTexts(document, QStringLiteral("qbSpalten"));
    // Takes the texts as a parameter because it searches both the column header and the detail
    // band.
    auto has = [](const std::vector<RecordedText> &texts, const QString &text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const RecordedText &t) { return t.text == text; });
    };
    EXPECT_TRUE(has(spalten, QStringLiteral("Fahrerkarte")));
    EXPECT_TRUE(has(spalten, QStringLiteral("Fahrer")));
    EXPECT_TRUE(has(spalten, QStringLiteral("Tg")));
    const auto details = bandTexts(document, QStringLiteral("qbDetail"));
    EXPECT_FALSE(has(details, QStringLiteral("nicht gedruckt")));
    EXPECT_TRUE(has(details, QStringLiteral("Download\nKarte\nfällig")));
}
