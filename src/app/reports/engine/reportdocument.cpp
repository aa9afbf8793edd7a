#include "reportdocument.h"

#include "reportpdfwriter.h"
#include "reporttext.h"

#include <QFile>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace {

/** The sans family that stands for "Arial": Arial itself when installed, else DejaVu Sans. */
QString reportFamily()
{
    static const QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char *name : {"Arial", "Liberation Sans", "DejaVu Sans"}) {
            if (families.contains(QLatin1String(name)))
                return QString::fromLatin1(name);
        }
        return QString::fromLatin1("Sans Serif");
    }();
    return family;
}

void drawOp(const ReportDrawOp &op, QPainter &painter, ReportTextPainter *texts)
{
    switch (op.kind) {
    case ReportDrawOp::Text:
        if (painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Picture) {
            // A print preview records the page and draws it again scaled to the screen; its
            // texts go as outlines, past the glyph caches the windows' own texts draw from.
            QFont outline = op.font;
            outline.setStyleStrategy(
                QFont::StyleStrategy(outline.styleStrategy() | QFont::ForceOutline));
            painter.setFont(outline);
        } else {
            painter.setFont(op.font);
        }
        painter.setPen(op.color);
        if (texts)
            texts->draw(painter, op.rect, op.flags, op.text);
        else
            painter.drawText(op.rect, op.flags, op.text);
        break;
    case ReportDrawOp::FillRect:
        painter.fillRect(op.rect, op.color);
        break;
    case ReportDrawOp::Rect:
        painter.setPen(QPen(op.color, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(op.rect);
        break;
    case ReportDrawOp::Line: {
        QPen pen(op.color, 1.0);
        if (op.flags != 0)
            pen.setStyle(Qt::PenStyle(op.flags));
        painter.setPen(pen);
        painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
        break;
    }
    case ReportDrawOp::Image:
        painter.drawImage(op.rect, op.image);
        break;
    }
}

} // namespace

QFont ReportFont(double pointSize, bool bold)
{
    QFont font(reportFamily());
    font.setPixelSize(qMax(1, qRound(pointSize * kReportDpi / 72.0)));
    font.setBold(bold);
    return font;
}

QPaintDevice *ReportMetricsDevice()
{
    static const std::unique_ptr<QImage> device = [] {
        auto image = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kReportDpi / 0.0254);
        image->setDotsPerMeterX(dotsPerMeter);
        image->setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device.get();
}

namespace {

/** With texts, the texts' shaped glyphs are kept and drawn again; without, every text is laid
    out anew by QPainter (screen and printer, whose pixels may round a glyph run apart). */
void renderPage(const ReportPage &page, QPainter &painter, double deviceDpi,
                ReportTextPainter *texts)
{
    painter.save();
    const double scale = deviceDpi / kReportDpi;
    painter.scale(scale, scale);
    for (const ReportDrawOp &op : page.ops) {
        // Texts in a row are drawn together, before whatever else comes.
        if (texts && op.kind != ReportDrawOp::Text)
            texts->flush(painter);
        drawOp(op, painter, texts);
    }
    if (texts)
        texts->flush(painter);
    painter.restore();
}

} // namespace

void RenderReportPage(const ReportPage &page, QPainter &painter, double deviceDpi)
{
    renderPage(page, painter, deviceDpi, nullptr);
}

namespace {

QPageLayout pdfPageLayout(const ReportPage &page)
{
    const bool landscape = page.size.width() > page.size.height();
    return QPageLayout(QPageSize(QPageSize::A4),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

/** The source's pages through QPdfWriter: the painter's own text output. */
bool paintReportPdf(const QString &title, const ReportPageSource &source, const QString &fileName,
                    QString *error)
{
    // The PDF is made in a save file so that a failure leaves no half-written file behind.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool complete = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Drovana"));
        QPainter painter;
        // One text painter for the whole document: its pages repeat the same texts.
        ReportTextPainter texts;
        complete = source([&](const ReportPage &page) {
            writer.setPageLayout(pdfPageLayout(page));
            if (painter.isActive())
                writer.newPage();
            else
                painter.begin(&writer);
            renderPage(page, painter, 300.0, &texts);
            return true;
        });
        if (!painter.isActive())
            painter.begin(&writer); // a report without pages: one empty page
        painter.end();
    }
    if (!complete)
        return false;
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool RenderReportPdf(const QString &title, const ReportPageSource &source, const QString &fileName,
                     QString *error)
{
    // The texts' lines are shaped once for the whole file.
    const ReportShapingScope shapingScope;
    // Reports are written by the report PDF writer; a report with texts it leaves to the
    // painter (mnemonics, tabs, decorations, right-to-left, faces without TrueType outlines)
    // goes through QPdfWriter as a whole.
    {
        ReportPdfStream stream(fileName, title);
        ReportPdfResult result = stream.open(error);
        if (result == ReportPdfResult::Failed)
            return false;
        const bool complete = source([&](const ReportPage &page) {
            result = stream.addPage(page);
            return result == ReportPdfResult::Written;
        });
        if (result == ReportPdfResult::Written) {
            if (!complete)
                return false;
            result = stream.finish(error);
        }
        switch (result) {
        case ReportPdfResult::Written:
            return true;
        case ReportPdfResult::Failed:
            return false;
        case ReportPdfResult::Unsupported:
            break;
        }
    }
    return paintReportPdf(title, source, fileName, error);
}

bool RenderReportPdf(const ReportDocument &document, const QString &fileName, QString *error)
{
    return RenderReportPdf(
        document.title,
        [&](const ReportPageSink &sink) {
            for (const ReportPage &page : document.pages) {
                if (!sink(page))
                    return false;
            }
            return true;
        },
        fileName, error);
}

QImage RenderReportImage(const ReportDocument &document, int pageIndex, double dpi)
{
    if (pageIndex < 0 || pageIndex >= int(document.pages.size()))
        return {};
    const ReportPage &page = document.pages[std::size_t(pageIndex)];
    const double scale = dpi / kReportDpi;
    QImage image(QSize(qCeil(page.size.width() * scale), qCeil(page.size.height() * scale)),
                 QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderReportPage(page, painter, dpi);
    return image;
}

std::vector<RecordedText> RecordReport(const ReportDocument &document)
{
    std::vector<RecordedText> texts;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        std::vector<const ReportDrawOp *> fills;
        for (const ReportDrawOp &op : document.pages[p].ops) {
            if (op.kind == ReportDrawOp::FillRect) {
                fills.push_back(&op);
                continue;
            }
            if (op.kind != ReportDrawOp::Text)
                continue;
            RecordedText text;
            text.page = int(p) + 1;
            text.band = op.band;
            text.text = op.text;
            text.color = op.color;
            text.rect = op.rect;
            text.bold = op.font.bold();
            text.background = Qt::white;
            // The last fill drawn below the text's centre is what shows behind it.
            for (auto it = fills.rbegin(); it != fills.rend(); ++it) {
                if ((*it)->rect.contains(op.rect.center())) {
                    text.background = (*it)->color;
                    break;
                }
            }
            texts.push_back(text);
        }
    }
    return texts;
}
