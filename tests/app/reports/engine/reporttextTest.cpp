// The report renderers draw texts from shaped glyphs kept per distinct text; what comes out must
// be what QPainter::drawText gives for the same cells: the PDF's text and the rendered pixels.
#include "reporttext.h"
#include "c1030c.h"
#include "qr_Listen.h"
#include "reportdocument.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

namespace {

// One text cell of a test page. textDocument and writerDocument both turn a list of these into
// draw operations, so an entry is enough to have a new layout compared with QPainter.
struct TextCase
{
    QRectF rect;
    int flags;
    QString text;
    bool bold;
};

// Builds two pages with the same texts, the second moved 7 units to the right. A text kept from
// page one must therefore come out at its new place and not where it was first drawn.
ReportDocument textDocument()
{
    const QString longText = QStringLiteral(
        "Datei 4711 der Fahrerkarte wurde archiviert und die Tageswerte des Zeitraums wurden neu "
        "berechnet");
    // The entries differ in what the layout has to decide: alignment in both directions, wrapping,
    // cutting at the cell, forced line breaks, tabs, a mnemonic and an empty text.
    const std::vector<TextCase> cases = {
        {{40, 40, 200, 20}, Qt::AlignLeft | Qt::AlignVCenter, "Anmeldung am Arbeitsplatz", false},
        {{40, 70, 200, 20}, Qt::AlignRight | Qt::AlignVCenter, "Überprüfung läuft", true},
        {{40, 100, 200, 20}, Qt::AlignHCenter | Qt::AlignBottom, "17.12.2026 08:15", false},
        {{40, 130, 200, 60}, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, longText, false},
        {{40, 200, 200, 60}, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, longText, true},
        {{40, 270, 200, 60}, Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, longText, false},
        // Too long for its cell: cut at the cell's edge, one line only.
        {{40, 340, 80, 14}, Qt::AlignLeft | Qt::AlignTop, longText, false},
        {{40, 360, 80, 20}, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, longText, false},
        {{40, 390, 300, 40}, Qt::AlignLeft | Qt::AlignTop, "Zeile eins\nZeile zwei", false},
        {{40, 440, 300, 20}, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, longText, false},
        {{40, 470, 300, 20}, Qt::AlignLeft | Qt::AlignTop, "Spalte\tmit\tTabulator", false},
        {{40, 500, 300, 20}, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, "&Datei", false},
        {{40, 530, 300, 20}, Qt::AlignLeft | Qt::AlignTop, QString(), false},
    };
    ReportDocument document;
    document.title = QStringLiteral("Texte");
    for (int p = 0; p < 2; ++p) { // the second page draws the same texts again, from the cache
        ReportPage page;
        for (const TextCase &c : cases) {
            ReportDrawOp op;
            op.kind = ReportDrawOp::Text;
            op.rect = c.rect.translated(p * 7, 0);
            op.flags = c.flags;
            op.text = c.text;
            op.font = ReportFont(8, c.bold);
            page.ops.push_back(op);
        }
        // One row of cells in other pens, with a fill over the second cell drawn after it: the
        // fill must hide that cell's text, and each text keeps its own pen.
        const auto cell = [&](qreal x, const char *text, QColor color) {
            ReportDrawOp op;
            op.kind = ReportDrawOp::Text;
            op.rect = QRectF(40 + x + p * 7, 560, 90, 20);
            op.flags = Qt::AlignLeft | Qt::AlignVCenter;
            op.text = QString::fromUtf8(text);
            op.font = ReportFont(8);
            op.color = color;
            page.ops.push_back(op);
        };
        cell(0, "Fahrer", Qt::black);
        cell(100, "verdeckt", Qt::black);
        ReportDrawOp fill;
        fill.kind = ReportDrawOp::FillRect;
        // Covers x from 140 to 200, the start of the cell drawn at 40 + 100. Operations are
        // painted in list order, so pushing it before that cell would leave the text visible.
        fill.rect = QRectF(140 + p * 7, 560, 60, 20);
        fill.color = QColor(255, 255, 0);
        page.ops.push_back(fill);
        // Red, blue and black follow each other so that a pen carried over from the cell before
        // would show.
        cell(200, "rot", Qt::red);
        cell(300, "blau", Qt::blue);
        cell(400, "schwarz", Qt::black);
        document.pages.push_back(page);
    }
    return document;
}

/** The same document drawn cell by cell with QPainter::drawText, as the renderers did before. */
void drawReference(const ReportDocument &document, QPainter &painter, double dpi, int page)
{
    painter.save();
    // Operations are in report units. With 96 units to the inch, 300 dpi gives a factor of 3.125.
    painter.scale(dpi / kReportDpi, dpi / kReportDpi);
    for (const ReportDrawOp &op : document.pages[std::size_t(page)].ops) {
        if (op.kind == ReportDrawOp::FillRect) {
            painter.fillRect(op.rect, op.color);
            continue;
        }
        if (op.kind == ReportDrawOp::Rect || op.kind == ReportDrawOp::Line) {
            QPen pen(op.color, 1.0);
            // A line keeps its pen style in flags. 0 stands for solid, the style a new QPen has,
            // and must not be cast: Qt::PenStyle(0) is NoPen and would draw nothing.
            if (op.kind == ReportDrawOp::Line && op.flags != 0)
                pen.setStyle(Qt::PenStyle(op.flags));
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // A frame follows the rectangle's edges, a line its diagonal, so a rectangle of no
            // height gives a horizontal line.
            if (op.kind == ReportDrawOp::Rect)
                painter.drawRect(op.rect);
            else
                painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            continue;
        }
        painter.setFont(op.font);
        painter.setPen(op.color);
        painter.drawText(op.rect, op.flags, op.text);
    }
    painter.restore();
}

void writeReferencePdf(const ReportDocument &document, const QString &fileName)
{
    QPdfWriter writer(fileName);
    // Must agree with the 300.0 handed to drawReference below, or everything would be drawn at the
    // wrong scale.
    writer.setResolution(300);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Drovana"));
    // Zero margins put the painter's origin on the page corner, where the report units start. The
    // size is A4 throughout; a page's own size only decides portrait or landscape.
    const auto layoutFor = [](const ReportPage &page) {
        const bool landscape = page.size.width() > page.size.height();
        return QPageLayout(QPageSize(QPageSize::A4),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    };
    // The layout has to be set before the painter begins, since that opens the first page. For
    // later pages it is set before newPage, which opens the page with it.
    writer.setPageLayout(layoutFor(document.pages.front()));
    // Declared after the writer and so destroyed before it: the painter ends the document while
    // the device still exists.
    QPainter painter(&writer);
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(layoutFor(document.pages[i]));
            writer.newPage();
        }
        drawReference(document, painter, 300.0, int(i));
    }
}

// mode is the pdftotext switch: -layout prints the text arranged as on the page, -bbox adds the
// box of each word, so a shifted word shows up as well.
QString pdfText(const QString &pdf, const QString &mode)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {mode, pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    // The creation time is the second each file was written and the producer the program that
    // wrote it (the reference is QPdfWriter's), neither part of the text.
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    lines.removeIf([](const QString &line) {
        return line.contains(u"CreationDate") || line.contains(u"name=\"Producer\"");
    });
    return lines.join(u'\n');
}

} // namespace

TEST(ReportTexts, PdfTextIsWhatDrawTextGives)
{
    QTemporaryDir dir;
    const ReportDocument document = textDocument();
    const QString cached = dir.filePath(QStringLiteral("cached.pdf"));
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    QString error;
    ASSERT_TRUE(RenderReportPdf(document, cached, &error)) << error.toStdString();
    writeReferencePdf(document, reference);
    for (const QString &mode : {QStringLiteral("-layout"), QStringLiteral("-bbox")}) {
        const QString expected = pdfText(reference, mode);
        const QString actual = pdfText(cached, mode);
        // Two empty outputs would compare equal, so the reference must have text first.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_TRUE(expected.contains(QStringLiteral("Überprüfung")));
        EXPECT_EQ(actual.toStdString(), expected.toStdString()) << mode.toStdString();
    }
}

TEST(ReportTexts, PdfPagesLookAsDrawTextMadeThem)
{
    QTemporaryDir dir;
    const ReportDocument document = textDocument();
    const QString cached = dir.filePath(QStringLiteral("cached.pdf"));
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    ASSERT_TRUE(RenderReportPdf(document, cached));
    writeReferencePdf(document, reference);
    // Turns each page into a grey image file and joins the files in name order. The two prefixes
    // match neither each other's files nor the PDFs, so each call reads just its own pages.
    auto raster = [&](const QString &pdf, const QString &prefix) {
        QProcess process;
        process.start(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"), pdf,
                       dir.filePath(prefix)});
        EXPECT_TRUE(process.waitForFinished(30000));
        QByteArray pixels;
        for (const QString &page :
             QDir(dir.path()).entryList({prefix + QStringLiteral("*")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(page));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            pixels += file.readAll();
        }
        return pixels;
    };
    const QByteArray expected = raster(reference, QStringLiteral("pixels-reference"));
    // Guards against a tool that wrote no pages: two empty results would be equal.
    ASSERT_GT(expected.size(), 1000);
    // Compared inside EXPECT_TRUE, so a difference does not print the whole pixel data.
    EXPECT_TRUE(raster(cached, QStringLiteral("pixels-cached")) == expected);
}

TEST(ReportTexts, LogbookPdfTextIsUnchanged)
{
    THStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(301);
    // Starts at row 1; row 0 is left without texts. The columns repeat with different periods, so
    // some texts recur often, while every fourth row has a long one with its own number.
    for (int r = 1; r <= 300; ++r) {
        // arg pads the minute to two digits: row 5 gives 08:05 and row 65 gives it again.
        grid.SetCells(0, r,
                      QStringLiteral("17.12.2026 08:%1").arg(r % 60, 2, 10, QLatin1Char('0')));
        grid.SetCells(1, r, QString::number(r % 17));
        grid.SetCells(2, r, QStringLiteral("benutzer%1").arg(r % 9));
        grid.SetCells(3, r, QStringLiteral("Archivierung"));
        grid.SetCells(4, r, QString::number(r % 3));
        grid.SetCells(5, r,
                      r % 4 == 0 ? QStringLiteral("Datei %1 der Fahrerkarte wurde archiviert und "
                                                  "die Tageswerte des Zeitraums wurden neu "
                                                  "berechnet")
                                       .arg(r)
                                 : QStringLiteral("Anmeldung am Arbeitsplatz %1").arg(r));
    }
    auto report = TqrAbsBasis::Create<TqrLogbuch>();
    // The report gets a pointer, so the grid must stay alive until Generate has returned.
    report->SetGrid(&grid);
    const ReportDocument &document = report->Generate();
    ASSERT_GT(document.pages.size(), 4u);
    QTemporaryDir dir;
    const QString cached = dir.filePath(QStringLiteral("cached.pdf"));
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    ASSERT_TRUE(RenderReportPdf(document, cached));
    writeReferencePdf(document, reference);
    const QString expected = pdfText(reference, QStringLiteral("-bbox"));
    EXPECT_TRUE(expected.contains(QStringLiteral("Arbeitsplatz")));
    EXPECT_EQ(pdfText(cached, QStringLiteral("-bbox")).toStdString(), expected.toStdString());
}

TEST(ReportTexts, ShapedAdvanceIsWhatFontMetricsGive)
{
    // Kerning pairs, umlauts and the euro sign, digits, spaces at either end, a ligature's
    // letters, characters of another face, in the sizes and weights the reports use.
    const QStringList texts = {
        QStringLiteral("AVATAR Wolf Tä LT Yo"),
        QStringLiteral("Überprüfung: 12,50 €"),
        QStringLiteral("17.12.2026 08:15"),
        QStringLiteral("  eingerückt"),
        QStringLiteral("Leerzeichen am Ende  "),
        QStringLiteral("Auffinden, offizielle Stifte"),
        QStringLiteral("Datei 54992 der Fahrerkarte wurde archiviert"),
        QStringLiteral("Fahrer 司机 Ελλάδα"),
        QStringLiteral("M"),
        QStringLiteral(" "),
    };
    QFont grid = ReportFont(10);
    // A size in pixels replaces the point size just given, so this font differs from the three
    // beside it.
    grid.setPixelSize(13);
    const std::vector<QFont> fonts = {ReportFont(8), ReportFont(8, true), ReportFont(12, true),
                                      grid};
    // ReportShapedAdvance answers only while a scope is alive. It has to exist before the first
    // call and stay until the loops are done, or the calls would give no value.
    const ReportShapingScope scope;
    for (const QFont &font : fonts) {
        // Measured on the same device as the shaping, because advances depend on the resolution of
        // the device.
        const QFontMetricsF metrics(font, ReportMetricsDevice());
        for (const QString &text : texts) {
            for (int round = 0; round < 2; ++round) { // shaped, then kept
                const std::optional<qreal> advance = ReportShapedAdvance(font, text);
                ASSERT_TRUE(advance.has_value()) << text.toStdString();
                // Compared for exact equality: a width off by a fraction could move a line break
                // or a cut in a report.
                EXPECT_EQ(*advance, metrics.horizontalAdvance(text))
                    << text.toStdString() << " at " << font.pixelSize() << " px";
            }
        }
    }
    // Texts that break or that are empty are measured by the caller; so is all without a scope.
    for (const QString &text : {QStringLiteral("eins\nzwei"), QStringLiteral("Tab\tulator"),
                                QString::fromUtf16(u"Absatz\u2029Ende"), QString()})
        EXPECT_FALSE(ReportShapedAdvance(grid, text).has_value()) << text.toStdString();
}

namespace {

/** The one line QTextLayout makes of a text in a line too wide to break. */
struct ShapedLine
{
    QList<QGlyphRun> runs;
    qreal advance = 0;
    qreal naturalWidth = 0;
};

ShapedLine shapedLine(const QFont &font, const QString &text)
{
    QTextLayout layout(text, font, ReportMetricsDevice());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Far wider than any text used here, so the layout has no reason to break and one line holds
    // everything.
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // Read out before layout goes out of scope, since a QTextLine refers to its layout.
    return {line.glyphRuns(), line.horizontalAdvance(), line.naturalTextWidth()};
}

/** Compares a text's laid-out line with the shaping's; empty when they are the same. */
std::string lineDifference(const QFont &font, const QString &text)
{
    const ShapedLine expected = shapedLine(font, text);
    const std::string what =
        text.toStdString() + " at " + std::to_string(font.pixelSize()) + " px: ";
    // ReportShapedAdvance and LayoutReportText are both compared with the same QTextLayout line.
    // The checks return at the first difference and name the text, the size and the part that
    // differs.
    const std::optional<qreal> advance = ReportShapedAdvance(font, text);
    if (!advance || *advance != expected.advance)
        return what + "advance";
    // Large enough for all texts used here, so a clip or a second line in this cell would be an
    // error of the layout.
    const ReportTextLayout laid = LayoutReportText(font, ReportMetricsDevice(), QSizeF(4000, 40),
                                                   Qt::AlignLeft | Qt::AlignTop, text);
    if (laid.fallback || laid.clip || laid.lines.size() != 1)
        return what + "lines";
    const ReportTextLayout::Line &line = laid.lines.front();
    // Left and top alignment put the line at the cell's corner, so its offset must be zero.
    if (line.advance != expected.advance || line.offset != QPointF(0, 0) || line.text != text)
        return what + "line";
    // The sizes must match first, as the loop below uses one index for both lists.
    if (line.runs.size() != expected.runs.size())
        return what + "runs";
    for (qsizetype i = 0; i < line.runs.size(); ++i) {
        const QGlyphRun &a = line.runs[i];
        const QGlyphRun &b = expected.runs[i];
        if (a.glyphIndexes() != b.glyphIndexes())
            return what + "glyphs";
        if (a.positions() != b.positions())
            return what + "positions";
        if (a.rawFont() != b.rawFont() || a.flags() != b.flags() ||
            a.boundingRect() != b.boundingRect())
            return what + "run";
    }
    // The natural width (the last glyph's overhang too) decides the cut: a cell as wide holds
    // the text, one 1/64 narrower cuts it.
    const QFontMetricsF metrics(font, ReportMetricsDevice());
    // With a natural width of 100 the text must fit in 100 and be cut in 99.984375. The height is
    // a full line, so only the width decides.
    const QSizeF fits(expected.naturalWidth, metrics.height());
    if (LayoutReportText(font, ReportMetricsDevice(), fits, Qt::AlignLeft | Qt::AlignTop, text)
            .clip)
        return what + "cut in a cell as wide";
    // 1/64 is the step of Qt's fixed-point text layout, hence the smallest narrowing it can
    // notice.
    if (!LayoutReportText(font, ReportMetricsDevice(), fits - QSizeF(1.0 / 64, 0),
                          Qt::AlignLeft | Qt::AlignTop, text)
             .clip)
        return what + "not cut in a narrower cell";
    return {};
}

} // namespace

TEST(ReportTexts, LinesAreWhatTheShapingGives)
{
    // Within a scope a line is laid out from its characters' glyphs where that gives what the
    // shaping gives: every glyph, place and width as QTextLayout makes them, kerning pairs and
    // ligatures, in Latin texts and in texts of digits and signs alone.
    QString latin1;
    // Collects 190 characters: 0x20 to 0x7E and 0xA0 to 0xFF without the soft hyphen 0xAD. The
    // control characters between them are left out.
    for (char16_t c = 0x20; c <= 0xFF; ++c) {
        if (c < 0x7F || (c >= 0xA0 && c != 0xAD))
            latin1 += QChar(c);
    }
    QStringList texts = {
        QStringLiteral("AVATAR Wolf Tä LT Yo"),
        QStringLiteral("Auffinden, offizielle Stifte, fließend"),
        QStringLiteral("17.12.2026 08:15"),
        QStringLiteral("Datei 54992 der Fahrerkarte wurde archiviert"),
        QStringLiteral("Anmeldung am Arbeitsplatz 17"),
        QStringLiteral("(12.50) 7/4 -1,5 \"1\" 'T'"),
        QStringLiteral("  eingerückt"),
        QStringLiteral("Leerzeichen am Ende  "),
        QStringLiteral("r"),
        QStringLiteral("Größe Maß Äöü ×÷ µ ª º"),
        QString::fromUtf16(u"geschützt\u00A0Leerzeichen"),
        QStringLiteral("Überprüfung: 12,50 €"),
        QStringLiteral("Fahrer 司机 Ελλάδα"),
    };
    // Texts of random Latin-1 characters, with and without letters.
    std::mt19937 random(20261217);
    const QString signs = QStringLiteral(" 0123456789.,:;-+/()%&#*!?'\"<>=[]_§°²³µ·×÷¼½¾");
    for (int i = 0; i < 3000; ++i) {
        // Every third text is made of digits and signs alone, the others from the whole Latin-1
        // set.
        const QString &pool = i % 3 == 0 ? signs : latin1;
        QString text;
        const int length = 1 + int(random() % 24);
        for (int k = 0; k < length; ++k)
            text += pool.at(qsizetype(random() % std::uint32_t(pool.size())));
        texts.push_back(text);
    }
    QFont grid = ReportFont(10);
    grid.setPixelSize(13);
    const std::vector<QFont> fonts = {grid, ReportFont(8), ReportFont(8, true),
                                      ReportFont(12, true)};
    const ReportShapingScope scope;
    for (const QFont &font : fonts) {
        // ASSERT_EQ ends the test at the first difference; the string names the text and the part,
        // where thousands of further failures would hide it.
        for (const QString &text : texts)
            ASSERT_EQ(lineDifference(font, text), std::string());
    }
    // Every pair of Latin-1 characters in the grid's font, alone and in a Latin text.
    for (const QChar a : latin1) {
        // 190 x 190 gives 36,100 pairs, each checked twice. Alone, a pair of signs has no letter
        // beside it; after "Nr" it stands in a Latin text, where the shaping may choose
        // differently.
        for (const QChar b : latin1) {
            const QString pair = QString(a) + b;
            ASSERT_EQ(lineDifference(grid, pair), std::string());
            ASSERT_EQ(lineDifference(grid, QStringLiteral("Nr") + pair), std::string());
        }
    }
}

TEST(ReportTexts, NoShapedAdvanceWithoutAScope)
{
    // The scopes of the tests above ended with them, so nothing kept there may answer here.
    EXPECT_FALSE(ReportShapedAdvance(ReportFont(8), QStringLiteral("Fahrer")).has_value());
}

namespace {

/** What the report PDF writer draws itself: texts of every alignment, wrapping and cut that
    the forms use, bold and other sizes, umlauts and the euro sign, fills, frames, solid and
    dashed lines, a landscape page with places beyond 1,000 units, and pages that repeat. */
ReportDocument writerDocument()
{
    const QString longText = QStringLiteral(
        "Datei 4711 der Fahrerkarte wurde archiviert und die Tageswerte des Zeitraums wurden neu "
        "berechnet");
    // Besides kinds also found in textDocument, there are a single-line text with a break in it,
    // breaking within words, a cell that starts left of the page and places that are not whole
    // units.
    const std::vector<TextCase> cases = {
        {{40, 40, 200, 20}, Qt::AlignLeft | Qt::AlignVCenter, "Anmeldung am Arbeitsplatz", false},
        {{40, 70, 200, 20}, Qt::AlignRight | Qt::AlignVCenter, "Überprüfung: 12,50 €", true},
        {{40, 100, 200, 20}, Qt::AlignHCenter | Qt::AlignBottom, "Größe Maß Äöü", false},
        {{40, 130, 200, 60}, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, longText, false},
        {{40, 200, 200, 60}, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, longText, true},
        {{40, 270, 200, 60}, Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, longText, false},
        {{40, 340, 80, 14}, Qt::AlignLeft | Qt::AlignTop, longText, false},
        {{40, 360, 80, 20}, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, longText, false},
        {{40, 390, 300, 40}, Qt::AlignLeft | Qt::AlignTop, "Zeile eins\nZeile zwei", false},
        {{40, 440, 300, 20}, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, longText, false},
        {{40, 470, 300, 20}, Qt::AlignLeft | Qt::AlignTop, "Spalte\tmit\tTabulator", false},
        {{40, 500, 300, 20}, Qt::AlignLeft | Qt::TextSingleLine, "eins\nzwei", false},
        {{40, 530, 120, 40},
         Qt::AlignLeft | Qt::TextWrapAnywhere,
         "Kennzeichen-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
         false},
        {{-3.3, 580, 200, 20}, Qt::AlignLeft | Qt::AlignVCenter, "Rand links", false},
        {{40.37, 600.61, 200, 20}, Qt::AlignRight | Qt::AlignVCenter, "Krumme Lage", true},
        {{40, 1060.2, 300, 20}, Qt::AlignLeft | Qt::AlignVCenter, "Fußzeile unten: Seite 1", false},
    };
    ReportDocument document;
    document.title = QStringLiteral("Schreiber Ü€");
    // Appends one page holding everything, moved by shift. As each page gets the same content,
    // only place and page size change between them.
    const auto addPage = [&](QSizeF size, QPointF shift) {
        ReportPage page;
        page.size = size;
        ReportDrawOp fill;
        fill.kind = ReportDrawOp::FillRect;
        // Lies under the second cell, which spans 40 to 240 by 70 to 90. It is pushed before the
        // texts and so stays behind them.
        fill.rect = QRectF(36, 66, 210, 28).translated(shift);
        fill.color = QColor(220, 230, 241);
        page.ops.push_back(fill);
        for (const TextCase &c : cases) {
            ReportDrawOp op;
            op.kind = ReportDrawOp::Text;
            op.rect = c.rect.translated(shift);
            op.flags = c.flags;
            op.text = c.text;
            // Gives one text 10 points and the rest 8, so the writer has to change the font size
            // between neighbouring cells.
            op.font = ReportFont(c.text.startsWith(u"Größe") ? 10 : 8, c.bold);
            op.color = c.bold ? QColor(0, 0, 128) : QColor(Qt::black);
            page.ops.push_back(op);
        }
        ReportDrawOp title;
        title.kind = ReportDrawOp::Text;
        title.rect = QRectF(300, 40, 400, 30).translated(shift);
        title.flags = Qt::AlignLeft | Qt::AlignTop;
        title.text = QStringLiteral("DRO|VANA Logbuch");
        title.font = ReportFont(14, true);
        page.ops.push_back(title);
        ReportDrawOp italic;
        italic.kind = ReportDrawOp::Text;
        italic.rect = QRectF(300, 80, 400, 20).translated(shift);
        italic.flags = Qt::AlignLeft | Qt::AlignVCenter;
        italic.text = QStringLiteral("Kursiv: Tätigkeiten im Zeitraum");
        italic.font = ReportFont(9);
        italic.font.setItalic(true);
        page.ops.push_back(italic);
        // u = 0 gives a regular 8 point heading on the left, u = 1 a bold 12 point one centred 24
        // units lower, so the underline is compared at two sizes and two alignments.
        for (int u = 0; u < 2; ++u) { // underlined headings, as the protocols have them
            ReportDrawOp heading;
            heading.kind = ReportDrawOp::Text;
            heading.rect = QRectF(300.3, 110 + 24 * u, 400, 20).translated(shift);
            heading.flags = (u ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
            heading.text = QStringLiteral("Wochenprotokoll Fahrer");
            heading.font = ReportFont(u ? 12 : 8, u == 1);
            heading.font.setUnderline(true);
            page.ops.push_back(heading);
        }
        ReportDrawOp frame;
        frame.kind = ReportDrawOp::Rect;
        // The pen is 1 unit wide and centred on the edge, so on the first page 36.5 makes it cover
        // exactly 36 to 37.
        frame.rect = QRectF(36.5, 126.5, 208, 70).translated(shift);
        frame.color = QColor(Qt::darkGray);
        page.ops.push_back(frame);
        // Runs over the five pen styles from solid to dash-dot-dot; 640 + style * 10.5 puts them
        // at 650.5 up to 692.5.
        for (int style = Qt::SolidLine; style <= Qt::DashDotDotLine; ++style) {
            ReportDrawOp line;
            line.kind = ReportDrawOp::Line;
            const double y = 640 + style * 10.5;
            line.rect = QRectF(QPointF(40, y), QPointF(400.25, y)).translated(shift);
            // Solid is passed as 0, the value drawReference reads as the default pen.
            line.flags = style == Qt::SolidLine ? 0 : style;
            line.color = style == Qt::DotLine ? QColor(Qt::red) : QColor(Qt::black);
            page.ops.push_back(line);
        }
        ReportDrawOp vertical;
        vertical.kind = ReportDrawOp::Line;
        vertical.rect = QRectF(QPointF(250, 40), QPointF(250, 700)).translated(shift);
        page.ops.push_back(vertical);
        document.pages.push_back(page);
    };
    addPage(QSizeF(kA4Width, kA4Height), QPointF(0, 0));
    // The shift moves x = 300 to 1000.3 and the last text from y = 1060.2 to 539.75, onto the
    // lower landscape page. Cells near the top land above the page edge, 40 becoming -480.45, so
    // drawing outside the page is covered as well.
    addPage(QSizeF(kA4Height, kA4Width), QPointF(700.3, -520.45)); // landscape, right part
    addPage(QSizeF(kA4Width, kA4Height), QPointF(7.3, 0.45));      // the same texts, elsewhere
    return document;
}

// Unlike pdfText, also expects exit code 0 and shows what the tool wrote to standard error.
// Expectations don't stop the helper, so the output is returned even after a failure.
QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

/** The pages at 150 dpi as one run of PGM (grey) or PPM (colour) files. */
QByteArray rasterPages(const QTemporaryDir &dir, const QString &pdf, const QString &prefix,
                       bool gray)
{
    QStringList arguments{QStringLiteral("-r"), QStringLiteral("150")};
    if (gray)
        arguments << QStringLiteral("-gray");
    // pdftoppm writes one numbered file per page beside the PDF. They stay in dir, so a test can
    // open a page by name and ignore the returned bytes.
    toolOutput(QStringLiteral("pdftoppm"), arguments << pdf << dir.filePath(prefix));
    QByteArray pixels;
    for (const QString &page :
         QDir(dir.path()).entryList({prefix + QStringLiteral("*")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(page));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        pixels += file.readAll();
    }
    return pixels;
}

} // namespace

TEST(ReportPdfWriter, TextAndWordBoxesAreWhatDrawTextGives)
{
    QTemporaryDir dir;
    const ReportDocument document = writerDocument();
    const QString written = dir.filePath(QStringLiteral("written.pdf"));
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    QString error;
    ASSERT_TRUE(RenderReportPdf(document, written, &error)) << error.toStdString();
    writeReferencePdf(document, reference);
    // Written by the report writer itself, not handed to QPdfWriter.
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {written});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Drovana"))))
        << info.toStdString();
    // The euro sign is not in Latin-1, so the title has to be stored in an encoding that reaches
    // beyond it.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Schreiber Ü€"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3"))));
    for (const QString &mode : {QStringLiteral("-layout"), QStringLiteral("-bbox")}) {
        const QString expected = pdfText(reference, mode);
        // Looks in the reference, so that characters lost by pdftotext in both files could not
        // pass as agreement.
        EXPECT_TRUE(expected.contains(QStringLiteral("€")));
        EXPECT_TRUE(expected.contains(QStringLiteral("Größe")));
        EXPECT_EQ(pdfText(written, mode).toStdString(), expected.toStdString())
            << mode.toStdString();
    }
}

TEST(ReportPdfWriter, PagesLookAsDrawTextMadeThem)
{
    // The writer embeds each glyph's outline as the face has it; QPdfWriter re-rounds the
    // outlines it embeds (implied points made explicit, control points cut by half a font
    // unit), so glyph edges may differ in the last shades of their anti-aliasing. Fills,
    // frames, lines and every glyph's place must not: a glyph one pixel off, or a line
    // missing, differs by far more than the shade allowed here.
    QTemporaryDir dir;
    const ReportDocument document = writerDocument();
    const QString written = dir.filePath(QStringLiteral("written.pdf"));
    const QString reference = dir.filePath(QStringLiteral("reference.pdf"));
    ASSERT_TRUE(RenderReportPdf(document, written));
    writeReferencePdf(document, reference);
    // Called for the files it writes; the returned bytes aren't needed, as the pages are opened
    // one by one below.
    rasterPages(dir, reference, QStringLiteral("reference"), true);
    rasterPages(dir, written, QStringLiteral("written"), true);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        // With fewer than ten pages pdftoppm numbers them without leading zeros, so page 1 is
        // reference-1.pgm.
        const QImage expected(dir.filePath(QStringLiteral("reference-%1.pgm").arg(p)));
        const QImage actual(dir.filePath(QStringLiteral("written-%1.pgm").arg(p)));
        ASSERT_FALSE(expected.isNull());
        // Stops on a size mismatch, because the loops below read both images by the width and
        // height of expected.
        ASSERT_EQ(actual.size(), expected.size());
        EXPECT_EQ(expected.width() > expected.height(), p == 2); // the landscape page
        int worst = 0;
        qint64 total = 0;
        qint64 ink = 0;
        for (int y = 0; y < expected.height(); ++y) {
            // An 8-bit grey image has one byte per pixel, so x is the index into the line.
            const uchar *e = expected.constScanLine(y);
            const uchar *a = actual.constScanLine(y);
            for (int x = 0; x < expected.width(); ++x) {
                const int d = std::abs(int(e[x]) - int(a[x]));
                worst = std::max(worst, d);
                total += d;
                // Pixels darker than the middle count as ink. The total is measured against them
                // rather than the whole page, whose white area would hide differences in the text.
                ink += e[x] < 128 ? 1 : 0;
            }
        }
        // Shows that the reference page is not blank, so the ratio below has a meaningful divisor.
        EXPECT_GT(ink, 3000);
        // worst limits any single pixel, the next line the sum: with 5,000 dark pixels the
        // differences may add up to 5,000.
        EXPECT_LE(worst, 32);
        EXPECT_LE(double(total) / double(ink), 1.0); // a shade per dark pixel at most
    }
}

TEST(ReportPdfWriter, FileIsSoundWithSubsetFontsThatMapBackToText)
{
    QTemporaryDir dir;
    ReportDocument document = writerDocument();
    // Ligatures of the face: the glyph of "fi" and "fl" must extract as both characters.
    ReportDrawOp ligatures;
    ligatures.kind = ReportDrawOp::Text;
    ligatures.rect = QRectF(400, 400, 300, 20);
    ligatures.flags = Qt::AlignLeft | Qt::AlignVCenter;
    ligatures.text = QStringLiteral("Zertifikat fließt effizient");
    ligatures.font = ReportFont(8);
    document.pages.front().ops.push_back(ligatures);
    const QString written = dir.filePath(QStringLiteral("written.pdf"));
    ASSERT_TRUE(RenderReportPdf(document, written));
    EXPECT_TRUE(toolOutput(QStringLiteral("pdftotext"), {written, QStringLiteral("-")})
                    .contains(QStringLiteral("Zertifikat fließt effizient")));

    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), written});
    ASSERT_TRUE(check.waitForFinished(30000));
    const QString checked = QString::fromUtf8(check.readAllStandardOutput());
    EXPECT_EQ(check.exitCode(), 0) << checked.toStdString();
    EXPECT_TRUE(checked.contains(QStringLiteral("No syntax or stream encoding errors")))
        << checked.toStdString();

    // Every face embedded as a subset with a map to Unicode: "name type encoding emb sub uni".
    const QStringList fonts = toolOutput(QStringLiteral("pdffonts"), {written}).split(u'\n');
    int faces = 0;
    // The first two lines of pdffonts are the column titles and a row of dashes.
    for (const QString &line : fonts.mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        ++faces;
        // A subset font's name starts with six capitals and a plus sign, as in ABCDEF+Name.
        EXPECT_TRUE(line.contains(QRegularExpression(
            QStringLiteral("^[A-Z]{6}\\+\\S+\\s+CID TrueType\\s+Identity-H\\s+yes yes yes"))))
            << line.toStdString();
    }
    EXPECT_GE(faces, 2); // regular and bold
}

TEST(ReportPdfWriter, ImagesKeepTheirPixels)
{
    // Each picture's pixels drawn 40 units wide: their middles at 150 dpi must show the
    // pixel's own colour (a lossless image), the half transparent one mixed with white.
    QImage colour(3, 2, QImage::Format_RGB32);
    const QRgb colours[2][3] = {{qRgb(255, 0, 0), qRgb(0, 160, 0), qRgb(0, 0, 255)},
                                {qRgb(12, 34, 56), qRgb(250, 250, 10), qRgb(255, 255, 255)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            colour.setPixel(x, y, colours[y][x]);
    QImage gray(2, 1, QImage::Format_Grayscale8);
    gray.setPixel(0, 0, qRgb(77, 77, 77));
    gray.setPixel(1, 0, qRgb(200, 200, 200));
    QImage transparent(1, 1, QImage::Format_ARGB32);
    // Alpha 128 over white leaves 255 * 127 / 255 = 127 of red and green, while blue is 255 in
    // both; the check below allows 1 for rounding.
    transparent.fill(qRgba(0, 0, 255, 128));

    ReportDocument document;
    document.title = QStringLiteral("Bilder");
    for (int p = 0; p < 2; ++p) { // the second page shows the same pictures again
        ReportPage page;
        const auto picture = [&](const QImage &image, QRectF rect) {
            ReportDrawOp op;
            op.kind = ReportDrawOp::Image;
            op.rect = rect;
            op.image = image;
            page.ops.push_back(op);
        };
        // 3 x 2 pixels on 120 x 80 units make 40 units a pixel; the two pictures below keep that
        // scale.
        picture(colour, QRectF(96, 96, 120, 80));
        picture(gray, QRectF(96, 288, 80, 40));
        picture(transparent, QRectF(96, 480, 40, 40));
        document.pages.push_back(page);
    }
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("bilder.pdf"));
    ASSERT_TRUE(RenderReportPdf(document, written));
    rasterPages(dir, written, QStringLiteral("bilder"), false);
    // The suffix filter leaves out bilder.pdf, which starts with the same name.
    const QStringList pages =
        QDir(dir.path()).entryList({QStringLiteral("bilder*.ppm")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 2);
    for (const QString &file : pages) {
        SCOPED_TRACE(file.toStdString());
        const QImage page(dir.filePath(file));
        ASSERT_FALSE(page.isNull());
        // Document units to pixels at 150 dpi; each probe in a pixel's middle.
        const auto at = [&](double x, double y) {
            // The first picture pixel spans 96 to 136 units; its middle 116 becomes 181.25 and is
            // read at pixel 181, well away from the edges.
            return page.pixel(int(x * 150 / 96), int(y * 150 / 96));
        };
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(at(96 + 40 * x + 20, 96 + 40 * y + 20), colours[y][x]) << x << "," << y;
        EXPECT_EQ(at(116, 308), qRgb(77, 77, 77));
        EXPECT_EQ(at(156, 308), qRgb(200, 200, 200));
        const QRgb mixed = at(116, 500);
        EXPECT_NEAR(qRed(mixed), 127, 1);
        EXPECT_NEAR(qGreen(mixed), 127, 1);
        EXPECT_EQ(qBlue(mixed), 255);
    }
    // One image object per distinct picture, however often it is drawn.
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Six draws on two pages must still give four image objects; the half transparent picture has
    // its alpha in one of its own. The text is searched in the raw file, so the objects'
    // dictionaries must stand there uncompressed.
    EXPECT_EQ(file.readAll().count("/Subtype /Image"), 4); // three pictures and one mask
}
