#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

/**
 * Draws a report's texts as QPainter::drawText(rect, flags, text) would, keeping each distinct
 * text's shaped glyphs for the rest of one rendering: a report repeats few distinct strings in
 * many cells, and shaping them again for every cell is most of the output's time. Texts whose
 * flags or font ask for what this does not reproduce (mnemonics, tabs, justification,
 * decorations, right-to-left text) are handed to drawText itself.
 */
class ReportTextPainter
{
public:
    /** Draws with the painter's current font and pen. */
    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);

private:
    struct Line
    {
        QPointF offset; ///< from the rect's top-left
        QList<QGlyphRun> runs;
    };
    struct Layout
    {
        bool fallback = false;
        bool clip = false;
        std::vector<Line> lines;
    };
    const Layout &layoutFor(QPainter &painter, const QRectF &rect, int flags, const QString &text);

    struct Key
    {
        int font = 0; ///< index into m_fonts
        int flags = 0;
        double width = 0;
        double height = 0;
        QString text;
        bool operator==(const Key &other) const
        {
            return font == other.font && flags == other.flags && width == other.width &&
                   height == other.height && text == other.text;
        }
    };
    friend size_t qHash(const Key &key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.font, key.flags, key.width, key.height, key.text);
    }
    int fontIndex(const QFont &font);

    std::vector<QFont> m_fonts; ///< the few distinct fonts of a report
    QHash<Key, Layout> m_layouts;
};
