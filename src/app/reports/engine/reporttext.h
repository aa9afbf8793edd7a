#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPen>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

/** A text laid out in a cell as QPainter::drawText(rect, flags, text) would lay it out. */
struct ReportTextLayout
{
    struct Line
    {
        QPointF offset; ///< from the rect's top-left
        QList<QGlyphRun> runs;
        QString text;      ///< the characters the line shows (for text extraction)
        qreal advance = 0; ///< the line's width up to where text would go on
    };
    /** The flags or the font ask for what this layout does not reproduce: draw it with
        drawText itself. */
    bool fallback = false;
    /** The text reaches beyond its cell and is cut at the cell's edges. */
    bool clip = false;
    std::vector<Line> lines;
};

/** What a kept layout is found by: the font's index in its keeper, the flags, the cell's size
    and the text. */
struct ReportTextKey
{
    int font = 0;
    int flags = 0;
    double width = 0;
    double height = 0;
    QString text;
    bool operator==(const ReportTextKey &other) const
    {
        return font == other.font && flags == other.flags && width == other.width &&
               height == other.height && text == other.text;
    }
    friend size_t qHash(const ReportTextKey &key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.font, key.flags, key.width, key.height, key.text);
    }
};

/**
 * While one lives on a thread, each distinct line of text is shaped once there: the grid printer
 * measures a cell's text and the renderers lay it out from that one shaping, for the rest of
 * the print. A line of Latin-1 characters that the shaping would place glyph after glyph (no
 * ligature, kerning by pairs) is not shaped at all: it is laid out from its characters' glyphs,
 * advances and pairs' kerning, each learnt from shaping it once. Scopes nest; when the outermost
 * ends, what was kept is dropped. What it keeps is bounded: the lines shaped lately, as the PDF
 * writer keeps its texts, and each font's characters and pairs.
 */
class ReportShapingScope
{
public:
    ReportShapingScope();
    ~ReportShapingScope();
    ReportShapingScope(const ReportShapingScope &) = delete;
    ReportShapingScope &operator=(const ReportShapingScope &) = delete;
};

/** The advance of text in font on the report metrics device, as QFontMetricsF gives it, taken
    from the line's kept shaping; nothing without a scope or for a text that is not one plain
    line (measure that with QFontMetricsF). */
std::optional<qreal> ReportShapedAdvance(const QFont &font, const QString &text);

/** Whether LayoutReportText reproduces drawText for this font, these flags and this text. */
bool ReportTextReproducible(const QFont &font, int flags, const QString &text);

/** Lays a text out in a cell of the given size, the steps of QPainter's own text formatting for
    these flags; the layout depends on the cell's size only, never on its place. */
ReportTextLayout LayoutReportText(const QFont &font, QPaintDevice *device, const QSizeF &size,
                                  int flags, const QString &text);

/**
 * Draws a report's texts as QPainter::drawText(rect, flags, text) would, keeping each distinct
 * text's shaped glyphs for the rest of one rendering: a report repeats few distinct strings in
 * many cells, and shaping them again for every cell is most of the output's time. Texts whose
 * flags or font ask for what this does not reproduce (mnemonics, tabs, justification,
 * decorations, right-to-left text) are handed to drawText itself.
 *
 * Texts that follow one another on one baseline (the cells of a row) in one pen and need no clip
 * are gathered and drawn as one glyph run per font when anything else comes: each drawn run costs
 * the PDF output a text object of its own. The PDF places a text object's first glyph by its
 * page position and each further one by its step from the one before, so a baseline of its own
 * for each object keeps every glyph's place exactly as drawn one by one. Call flush() before the
 * painter draws anything else or changes its transformation.
 */
class ReportTextPainter
{
public:
    /** Draws with the painter's current font and pen (at the latest with the next flush). */
    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);
    /** Draws the texts gathered so far. */
    void flush(QPainter &painter);

private:
    using Layout = ReportTextLayout;
    using Line = ReportTextLayout::Line;
    const Layout &layoutFor(QPainter &painter, const QRectF &rect, int flags, const QString &text);

    using Key = ReportTextKey;
    int fontIndex(const QFont &font);

    std::vector<QFont> m_fonts; ///< the few distinct fonts of a report
    QHash<Key, Layout> m_layouts;

    /** The glyphs gathered for one font, at their places on the page. */
    struct Pending
    {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    void gather(const QPointF &origin, const QGlyphRun &run);
    std::vector<Pending> m_pending;
    QPen m_pendingPen;
    qreal m_pendingBaseline = 0;
    bool m_anyPending = false;
};
