/*
 * Turns a report's bands into pages of drawing steps by pulling data rows one at a time. Generate
 * asks NeedData for a row, lets the detail band prepare itself and hands it to place, which breaks
 * the page where needed and has emitBand append the drawing steps. All of them share the cursor
 * m_y, the top edge of the next band on the last page of m_document, so a page must have been
 * begun before anything is emitted. Finished pages stay in the document, or go to the page sink
 * when one is set and are then dropped.
 */
#include "reportengine.h"

#include <algorithm>

ReportItem &ReportBand::AddItem(const QString &name, const QRectF &rect, const QString &text,
                                const QFont &font)
{
    ReportItem item;
    item.name = name;
    item.rect = rect;
    item.text = text;
    item.font = font;
    m_items.push_back(std::move(item));
    return m_items.back();
}

// With duplicate names the item added first wins; an unknown name gives null.
ReportItem *ReportBand::Item(const QString &name)
{
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [&](const ReportItem &item) { return item.name == name; });
    return it == m_items.end() ? nullptr : &*it;
}

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

ReportBand *ReportEngine::AddBand(const QString &name, ReportBand::Kind kind, double height)
{
    m_bands.push_back(std::make_unique<ReportBand>(name, kind, height));
    return m_bands.back().get();
}

ReportBand *ReportEngine::Band(const QString &name) const
{
    for (const auto &band : m_bands) {
        if (band->Name() == name)
            return band.get();
    }
    return nullptr;
}

// The first band added of a kind is the one found, so a second page header or detail band would
// not be printed through this lookup.
ReportBand *ReportEngine::BandOfKind(ReportBand::Kind kind) const
{
    for (const auto &band : m_bands) {
        if (band->BandKind() == kind)
            return band.get();
    }
    return nullptr;
}

QSizeF ReportEngine::PageSize() const
{
    return m_landscape ? QSizeF(kA4Height, kA4Width) : QSizeF(kA4Width, kA4Height);
}

// Resets the whole run state but leaves the bands and the page sink alone. BeforeReport comes
// last, so whatever it sets is not wiped by the reset.
void ReportEngine::Start()
{
    m_document = ReportDocument();
    m_document.title = m_title;
    m_started = true;
    m_finished = false;
    m_cancelled = false;
    m_pageOpen = false;
    m_titleDone = false;
    m_newPagePending = false;
    m_bodyOnPage = false;
    m_pageNumber = 0;
    m_y = 0;
    if (BeforeReport)
        BeforeReport();
}

void ReportEngine::emitBand(ReportBand &band)
{
    ReportPage &page = m_document.pages.back();
    const double width = PrintWidth();
    const QRectF area(MarginLeft, m_y, width, band.Height);
    // The fill goes in first because steps are painted in order and it would otherwise cover the
    // items.
    if (band.Color.isValid() && band.Color != QColor(Qt::white) && band.Color.alpha() > 0)
        page.ops.push_back({ReportDrawOp::FillRect, area, {}, {}, band.Color, 0, {}, band.Name()});
    for (const ReportItem &item : band.Items()) {
        if (!item.visible)
            continue;
        // Item rectangles are relative to the band: an item at y 4 in a band starting at 100 is
        // drawn at 104. A shape that is neither label nor frame becomes a line along the top edge
        // of its rectangle.
        if (item.shape != ReportItem::Label) {
            const QRectF rect = item.rect.translated(MarginLeft, m_y);
            const QRectF drawn =
                item.shape == ReportItem::Frame ? rect : QRectF(rect.topLeft(), rect.topRight());
            page.ops.push_back(
                {item.shape == ReportItem::Frame ? ReportDrawOp::Rect : ReportDrawOp::Line,
                 drawn,
                 {},
                 {},
                 item.color,
                 0,
                 {},
                 band.Name()});
            continue;
        }
        // An item with an image draws only that; its text is ignored.
        if (!item.image.isNull()) {
            ReportDrawOp op;
            op.kind = ReportDrawOp::Image;
            op.rect = item.rect.translated(MarginLeft, m_y);
            op.image = item.image;
            op.band = band.Name();
            page.ops.push_back(std::move(op));
            continue;
        }
        if (item.text.isEmpty())
            continue;
        ReportDrawOp op;
        op.kind = ReportDrawOp::Text;
        op.rect = item.rect.translated(MarginLeft, m_y);
        op.text = item.text;
        op.font = item.font;
        op.color = item.color;
        op.flags = item.alignment;
        op.band = band.Name();
        page.ops.push_back(std::move(op));
    }
    auto line = [&](QPointF a, QPointF b) {
        // Flags of 0 already mean a solid pen when the step is drawn, so only other styles are
        // passed on.
        const int style = band.FrameStyle == Qt::SolidLine ? 0 : int(band.FrameStyle);
        page.ops.push_back(
            {ReportDrawOp::Line, QRectF(a, b), {}, {}, Qt::black, style, {}, band.Name()});
    };
    if (band.FrameTop)
        line(area.topLeft(), area.topRight());
    if (band.FrameBottom)
        line(area.bottomLeft(), area.bottomRight());
    if (band.FrameLeft)
        line(area.topLeft(), area.bottomLeft());
    if (band.FrameRight)
        line(area.topRight(), area.bottomRight());
    m_y += band.Height;
}

void ReportEngine::beginPage()
{
    ++m_pageNumber;
    ReportPage page;
    page.size = PageSize();
    m_document.pages.push_back(std::move(page));
    m_pageOpen = true;
    // Headers and title do not count as body, so a band with ForceNewPage that comes first on a
    // page does not leave a page of headers behind.
    m_bodyOnPage = false;
    m_y = MarginTop;
    bool print = true;
    if (ReportBand *header = BandOfKind(ReportBand::PageHeader)) {
        if (header->BeforePrint)
            header->BeforePrint(*header, print);
        if (print)
            emitBand(*header);
    }
    if (!m_titleDone) {
        // Set before the hook is asked, so a title it suppresses is not tried again on page two.
        m_titleDone = true;
        if (ReportBand *title = BandOfKind(ReportBand::Title)) {
            print = true;
            if (title->BeforePrint)
                title->BeforePrint(*title, print);
            if (print) {
                emitBand(*title);
                if (title->AfterPrint)
                    title->AfterPrint(*title);
            }
        }
    }
    if (ReportBand *columns = BandOfKind(ReportBand::ColumnHeader)) {
        print = true;
        if (columns->BeforePrint)
            columns->BeforePrint(*columns, print);
        if (print)
            emitBand(*columns);
    }
}

void ReportEngine::endPage()
{
    if (ReportBand *footer = BandOfKind(ReportBand::PageFooter)) {
        bool print = true;
        if (footer->BeforePrint)
            footer->BeforePrint(*footer, print);
        if (print) {
            // The cursor jumps to the footer's fixed place only after BeforePrint, which still
            // finds it at the end of the body and may change the footer's height.
            m_y = PageSize().height() - MarginBottom - footer->Height;
            emitBand(*footer);
        }
    }
    m_pageOpen = false;
    if (m_sink) {
        const bool more = m_sink(m_document.pages.back());
        // Only the last page is ever drawn on, so a delivered page can go; the page number is
        // counted separately and runs on.
        m_document.pages.pop_back();
        if (!more)
            m_cancelled = true;
    }
}

bool ReportEngine::place(ReportBand *band)
{
    // A band that does not fit above the footer goes to the next page; a band taller than a
    // whole page is placed anyway so that the run always ends.
    const ReportBand *footer = BandOfKind(ReportBand::PageFooter);
    const double bottom = PageSize().height() - MarginBottom - (footer ? footer->Height : 0.0);
    bool newPage = false;
    // The first page begins with its first band, so that its headers show what that band's
    // preparation put into them (a protocol's driver, for instance).
    if (!m_pageOpen && m_pageNumber == 0)
        beginPage();
    const bool forced = (band->ForceNewPage && m_bodyOnPage) || m_newPagePending;
    m_newPagePending = false;
    // With a bottom of 1050, a band of 20 fits at 1030 but not at 1031. The small tolerance keeps
    // rounding in the summed heights from pushing out a band that fits exactly.
    if (forced || m_y + band->Height > bottom + 1e-6) {
        const double top = m_y;
        endPage();
        beginPage();
        // True only if the cursor moved up; a break made directly below equally high headers gives
        // false.
        newPage = m_y < top;
    }
    emitBand(*band);
    m_bodyOnPage = true;
    if (band->AfterPrint)
        band->AfterPrint(*band);
    return newPage;
}

// Works in portions: false means more is to come, true that the run has ended, also by
// cancellation. With maxPages 1 the first call returns once page 1 has been begun and filled by
// one row; the next call goes on until page 2 is begun.
bool ReportEngine::Generate(int maxPages)
{
    if (!m_started)
        Start();
    if (m_finished)
        return true;
    const int limit = m_pageNumber + std::max(1, maxPages);
    ReportBand *detail = BandOfKind(ReportBand::Detail);
    while (!m_cancelled) {
        // Checked before NeedData, so that no row is fetched and then lost between two calls.
        if (m_pageNumber >= limit)
            return false;
        if (!NeedData || !NeedData())
            break;
        if (!detail)
            continue;
        bool print = true;
        // The hook runs before place because it may change the band's height, on which the page
        // break depends.
        if (detail->BeforePrint)
            detail->BeforePrint(*detail, print);
        if (print)
            place(detail);
    }
    if (!m_cancelled) {
        if (!m_pageOpen && m_pageNumber == 0)
            beginPage(); // a report without data still prints its headers
        if (ReportBand *summary = BandOfKind(ReportBand::Summary)) {
            bool print = true;
            if (summary->BeforePrint)
                summary->BeforePrint(*summary, print);
            if (print)
                place(summary);
        }
        if (m_pageOpen)
            endPage();
    }
    m_finished = true;
    return true;
}

const ReportDocument &ReportEngine::Run()
{
    Start();
    while (!Generate(1 << 20)) {
    }
    return m_document;
}

ReportDocument ReportEngine::TakeDocument()
{
    ReportDocument document = std::move(m_document);
    // A moved-from document has no defined content, so it is replaced by an empty one. The run
    // still counts as finished; new pages need Start.
    m_document = ReportDocument();
    return document;
}

bool RenderReportPdf(ReportEngine &engine, const QString &fileName, QString *error)
{
    // The source may be run twice, the second time for the general painter, so it begins with
    // Start each time.
    const auto source = [&engine](const ReportPageSink &sink) {
        engine.SetPageSink(sink);
        engine.Start();
        while (!engine.Generate(1 << 20)) {
        }
        // Without this the engine would keep a sink whose targets are gone, and a later Run would
        // not keep its pages.
        engine.SetPageSink({});
        return !engine.Cancelled();
    };
    return RenderReportPdf(engine.Title(), source, fileName, error);
}
