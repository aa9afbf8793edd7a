#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

/** Units of a report document: 1/96 inch, the units in which report forms are laid out. */
constexpr double kReportDpi = 96.0;
/** A4 in document units. */
constexpr double kA4Width = 210.0 / 25.4 * kReportDpi;
constexpr double kA4Height = 297.0 / 25.4 * kReportDpi;

/** One drawing step of a page; the band it came from is kept for checks and tracing. */
struct ReportDrawOp
{
    enum Kind { Text, FillRect, Rect, Line, Image };
    Kind kind = Text;
    QRectF rect; ///< Line: from top-left to bottom-right
    QString text;
    QFont font; ///< pixel-sized in document units
    QColor color = Qt::black;
    int flags = 0; ///< Qt::AlignmentFlag | Qt::TextFlag for texts; a Qt::PenStyle for lines
    QImage image;
    QString band;
};

/** One page: its size (portrait or landscape A4) and its drawing steps in order. */
struct ReportPage
{
    QSizeF size{kA4Width, kA4Height};
    std::vector<ReportDrawOp> ops;
};

/** A laid-out report: pages of draw operations, independent of any output device. */
struct ReportDocument
{
    QString title;
    std::vector<ReportPage> pages;
};

/** A font of the report family ("Arial" stands for the installed sans face) at a point size. */
QFont ReportFont(double pointSize, bool bold = false);
/** The metrics device of the document units (96 dpi), the same on every platform. */
class QPaintDevice;
QPaintDevice *ReportMetricsDevice();

/** Draws one page onto a painter whose device has the given resolution (dots per inch). */
void RenderReportPage(const ReportPage &page, QPainter &painter, double deviceDpi);

/**
 * Writes the document as a PDF (A4, 300 dpi; each page in its own orientation). Returns false
 * with the system's text in error when the file cannot be written; no file is left then.
 */
bool RenderReportPdf(const ReportDocument &document, const QString &fileName,
                     QString *error = nullptr);

/** Takes a finished page of a report being made; false stops the run. */
using ReportPageSink = std::function<bool(const ReportPage &page)>;
/**
 * Makes a report's pages in order and hands each to the sink as soon as it is finished; true
 * when the report was made to its end. It may be run again, and then makes the same pages anew.
 */
using ReportPageSource = std::function<bool(const ReportPageSink &sink)>;

/**
 * Writes the pages of source as a PDF as RenderReportPdf writes a whole document, one page at a
 * time: each page is written when it is finished and not kept, so that memory stays the same
 * for any number of pages. When a page needs the general painter, the file begun is dropped and
 * the source is run a second time for it. False with the system's text in error when the file
 * cannot be written, and false when the source stopped before its end; no file is left then.
 */
bool RenderReportPdf(const QString &title, const ReportPageSource &source, const QString &fileName,
                     QString *error = nullptr);

/** One page as an image at dpi (white background). */
QImage RenderReportImage(const ReportDocument &document, int pageIndex, double dpi = 96.0);

/** What a recording renderer keeps of a text step. */
struct RecordedText
{
    int page = 0; ///< from 1
    QString band;
    QString text;
    QColor color;      ///< text colour
    QColor background; ///< fill of the band behind it (white when none)
    QRectF rect;
    bool bold = false;
};

/** The texts of the document in page order with their band, colour and band background. */
std::vector<RecordedText> RecordReport(const ReportDocument &document);
