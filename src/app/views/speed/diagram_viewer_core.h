#pragma once

// What the diagram cores of the viewers share: the page and the plot inside it, the mouse mode
// with the anchor and current column of a gesture, the zoom history of shown ranges, the report
// to the window and the redraw request, and the printing of one page with header and footer
// lines. The kind of range (distances, times) and the report are the diagram's own.

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPainter;
class QPagedPaintDevice;

/**
 * Prints one landscape page of a diagram: `paint` lays the diagram out for the page rectangle
 * and draws it. False when the page cannot be begun.
 */
bool PrintDiagramPage(QPagedPaintDevice &device,
                      const std::function<void(QPainter &, const QRect &)> &paint);
/** Header and footer lines of a printed diagram ("{B}" bold and "{U}" underlined markers). */
void PaintPrintLines(QPainter &painter, const QRect &page, const QRect &plot,
                     const QStringList &header, const QStringList &footer);

/** The columns from `anchorX` to `currentX` chosen while zooming, filled cyan over the plot. */
void PaintZoomSelection(QPainter &painter, const QRect &plot, int anchorX, int currentX);

/**
 * The labelled ticks of a diagram's vertical axis in the painter's font, from the bottom up:
 * each a line from `x0` to the plot's left edge with its label right-aligned before it; a label
 * that would overlap the one below is left out. The caption stands rotated at the left of the
 * widest label, centred on the plot's height.
 */
class VerticalAxisLabels
{
public:
    VerticalAxisLabels(QPainter &painter, const QRect &plot, int x0);
    void Tick(int y, const QString &text);
    void Caption(const QString &caption);

private:
    QPainter &m_painter;
    QFontMetrics m_fm;
    QRect m_plot;
    int m_x0;
    int m_th;
    int m_lastTop;
    int m_leftmost;
};

template <typename Value, typename InfoRecord> class DiagramViewerCore
{
public:
    virtual ~DiagramViewerCore() = default;

    /** Shows the range [from, to] of the diagram's axis. */
    virtual void SetRange(Value from, Value to) = 0;
    /** The page (client area or printer page) the plot lies in; rasterises for its width. */
    virtual void Resize(const QRect &page, bool printing = false) = 0;
    /** Draws the diagram into the page (background filled with `background` on screen). */
    virtual void Paint(QPainter &painter, const QColor &background) = 0;

    void SetMouseMode(std::uint8_t mode) { m_mouseMode = mode; }
    std::uint8_t MouseMode() const { return m_mouseMode; }
    std::size_t ZoomDepth() const { return m_history.size(); }
    const QRect &Plot() const { return m_plot; }

    /** Shows the range before the last zoom again. */
    void ZoomBack()
    {
        if (m_history.empty())
            return;
        const auto r = m_history.back();
        m_history.pop_back();
        SetRange(r.first, r.second);
    }

    /** Prints one landscape page with header and footer lines; false when it cannot begin. */
    bool PrintDiagram(QPagedPaintDevice &device)
    {
        const QRect screenPage = m_page;
        const bool printed = PrintDiagramPage(device, [this](QPainter &painter, const QRect &page) {
            Resize(page, true);
            Paint(painter, Qt::white);
            PaintPrintLines(painter, m_page, m_plot, HeaderLines, FooterLines);
        });
        Resize(screenPage, false);
        Invalidate();
        return printed;
    }

    QStringList HeaderLines;
    QStringList FooterLines;
    QFont LabelFont;
    std::function<void(const InfoRecord &)> OnInfo;
    /** Called whenever the control has to be drawn again. */
    std::function<void()> OnInvalidate;

protected:
    void Info(const InfoRecord &info) const
    {
        if (OnInfo)
            OnInfo(info);
    }
    void Invalidate() const
    {
        if (OnInvalidate)
            OnInvalidate();
    }

    std::vector<std::pair<Value, Value>> m_history;
    std::uint8_t m_mouseMode = 1;
    int m_anchorX = 0;
    int m_currentX = 0;
    bool m_zoomSelecting = false;
    bool m_panning = false;
    bool m_printing = false;
    QRect m_page;
    QRect m_plot;
};
