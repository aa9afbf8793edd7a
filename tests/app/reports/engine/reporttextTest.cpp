// The report renderers draw texts from shaped glyphs kept per distinct text; what comes out must
// be what QPainter::drawText gives for the same cells: the PDF's text and the rendered pixels.
#include "c1030c.h"
#include "qr_Listen.h"
#include "reportdocument.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TextCase
{
    QRectF rect;
    int flags;
    QString text;
    bool bold;
};

ReportDocument textDocument()
{
    const QString longText = QStringLiteral(
        "Datei 4711 der Fahrerkarte wurde archiviert und die Tageswerte des Zeitraums wurden neu "
        "berechnet");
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
        fill.rect = QRectF(140 + p * 7, 560, 60, 20);
        fill.color = QColor(255, 255, 0);
        page.ops.push_back(fill);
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
    painter.scale(dpi / kReportDpi, dpi / kReportDpi);
    for (const ReportDrawOp &op : document.pages[std::size_t(page)].ops) {
        if (op.kind == ReportDrawOp::FillRect) {
            painter.fillRect(op.rect, op.color);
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
    writer.setResolution(300);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Drovana"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    for (std::size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        drawReference(document, painter, 300.0, int(i));
    }
}

QString pdfText(const QString &pdf, const QString &mode)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {mode, pdf, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    // The creation time is the second each file was written, not part of its text.
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    lines.removeIf([](const QString &line) { return line.contains(u"CreationDate"); });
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
    ASSERT_GT(expected.size(), 1000);
    EXPECT_TRUE(raster(cached, QStringLiteral("pixels-cached")) == expected);
}

TEST(ReportTexts, LogbookPdfTextIsUnchanged)
{
    THStringGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(301);
    for (int r = 1; r <= 300; ++r) {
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
