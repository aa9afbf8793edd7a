#pragma once

#include "reportdocument.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

/**
 * A text (label or memo) or picture on a band, placed in band coordinates (document units); or,
 * by its shape, a frame (a box such as a tick box) or a horizontal line along its top edge.
 */
struct ReportItem
{
    enum Shape { Label, Frame, HLine };
    QString name;
    QRectF rect;
    QString text; ///< memos hold one line per "\n"
    QFont font;
    QColor color = Qt::black;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = true;
    Shape shape = Label; ///< Frame and HLine draw their rect; Label a text or the image
    QImage image;        ///< a picture label draws this, scaled into rect, in place of a text
};

/**
 * A band of a report form: a strip of the page with its labels, filled by its before-print
 * event. Heights and positions are document units (1/96 inch).
 */
class ReportBand
{
public:
    enum Kind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };

    ReportBand(const QString &name, Kind kind, double height)
        : Height(height), m_name(name), m_kind(kind)
    {
    }

    QString Name() const { return m_name; }
    Kind BandKind() const { return m_kind; }

    /** Adds a label; returns it for further settings (valid until the next AddItem). */
    ReportItem &AddItem(const QString &name, const QRectF &rect, const QString &text,
                        const QFont &font);
    /** The label of that name; nullptr when there is none. */
    ReportItem *Item(const QString &name);
    std::vector<ReportItem> &Items() { return m_items; }
    const std::vector<ReportItem> &Items() const { return m_items; }

    double Height = 0;
    QColor Color = Qt::white; ///< band background
    bool FrameTop = false, FrameBottom = false, FrameLeft = false, FrameRight = false;
    Qt::PenStyle FrameStyle = Qt::SolidLine; ///< of every frame line of the band
    /** Called before the band prints; clearing print skips it (and uses no room). */
    std::function<void(ReportBand &band, bool &print)> BeforePrint;
    /** Called after the band was placed on its page. */
    std::function<void(ReportBand &band)> AfterPrint;
    /**
     * The band begins a new page when it is about to print and a detail or summary band is
     * already on the current page; read after BeforePrint, so that event may set it.
     */
    bool ForceNewPage = false;

private:
    QString m_name;
    Kind m_kind;
    std::vector<ReportItem> m_items;
};

/**
 * The band engine: asks for data, runs every band's before-print event and lays the bands out
 * onto pages: page header and column header on every page, the title band once at the start,
 * one detail band per data row, the summary after the last row, the page footer at the bottom
 * of every page (the last one included). Pages can be made in chunks so that a window stays
 * responsive, and a run can be cancelled between bands.
 */
class ReportEngine
{
public:
    ReportEngine();
    ~ReportEngine();
    ReportEngine(const ReportEngine &) = delete;
    ReportEngine &operator=(const ReportEngine &) = delete;

    /** Adds a band; the engine owns it. At most one band of each kind but Detail. */
    ReportBand *AddBand(const QString &name, ReportBand::Kind kind, double height);
    ReportBand *Band(const QString &name) const;
    ReportBand *BandOfKind(ReportBand::Kind kind) const;

    /** Asked before every detail band: true while another row exists. */
    std::function<bool()> NeedData;
    /** Called once before the first page of a run. */
    std::function<void()> BeforeReport;

    void SetLandscape(bool landscape) { m_landscape = landscape; }
    bool Landscape() const { return m_landscape; }
    QSizeF PageSize() const;
    /** Margins in document units; QuickReport's A4 default of about 10 mm each. */
    double MarginTop = 38, MarginBottom = 38, MarginLeft = 38, MarginRight = 38;
    /** Width between the left and right margin. */
    double PrintWidth() const { return PageSize().width() - MarginLeft - MarginRight; }

    /** The page being laid out, from 1. */
    int PageNumber() const { return m_pageNumber; }
    void SetTitle(const QString &title) { m_title = title; }

    /** Starts a new run (the document is emptied). */
    void Start();
    /** Makes up to maxPages further pages; true when the report is complete or cancelled. */
    bool Generate(int maxPages);
    /** Start and Generate to the end. */
    const ReportDocument &Run();
    /**
     * Asks for a page break: the next detail or summary band begins a new page. Nothing happens
     * when no band follows, so a report never ends on an empty page.
     */
    void NewPage() { m_newPagePending = true; }
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }
    bool Finished() const { return m_finished; }
    const ReportDocument &Document() const { return m_document; }
    ReportDocument TakeDocument();
    QString Title() const { return m_title; }
    /**
     * With a sink, every finished page is handed to it and dropped: the document then holds
     * only the page being laid out. A sink that returns false cancels the run.
     */
    void SetPageSink(ReportPageSink sink) { m_sink = std::move(sink); }

private:
    void beginPage();
    void endPage();
    bool place(ReportBand *band);
    void emitBand(ReportBand &band);

    std::vector<std::unique_ptr<ReportBand>> m_bands;
    ReportDocument m_document;
    ReportPageSink m_sink;
    QString m_title;
    bool m_landscape = false;
    bool m_started = false;
    bool m_finished = false;
    bool m_cancelled = false;
    bool m_pageOpen = false;
    bool m_titleDone = false;
    bool m_newPagePending = false;
    bool m_bodyOnPage = false; ///< a detail or summary band is on the current page
    int m_pageNumber = 0;
    double m_y = 0;
};

/**
 * Runs the engine from its start and writes its pages as a PDF page by page (RenderReportPdf
 * of a page source): no more than one page is kept however long the report. Runs it a second
 * time when the painter must write the file. False with the system's text in error when the file
 * cannot be written, and when the run was cancelled; no file is left then.
 */
bool RenderReportPdf(ReportEngine &engine, const QString &fileName, QString *error = nullptr);
