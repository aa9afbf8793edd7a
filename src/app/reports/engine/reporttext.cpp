#include "reporttext.h"

#include "reportdocument.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

constexpr int kUnsupportedFlags = Qt::TextShowMnemonic | Qt::TextHideMnemonic | Qt::TextExpandTabs |
                                  Qt::TextJustificationForced | Qt::TextIncludeTrailingSpaces |
                                  Qt::TextDontPrint | Qt::AlignJustify;

} // namespace

bool ReportTextReproducible(const QFont &font, int flags, const QString &text)
{
    if (flags & kUnsupportedFlags)
        return false;
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft || text.isRightToLeft())
        return false;
    return true;
}

namespace {

/** A text's lines as QPainter's text formatting breaks them, before they are placed in a cell. */
struct BrokenLines
{
    std::vector<ReportTextLayout::Line> lines; ///< offsets not set yet
    qreal width = 0;                           ///< the widest line's natural width
    qreal height = 0; ///< from the first line's top to the last one's bottom
};

/** Breaks shown into lines of lineWidth, stopping once the lines reach stopHeight. */
BrokenLines breakLines(const QFont &font, QPaintDevice *device, const QString &shown, int flags,
                       qreal lineWidth, qreal stopHeight)
{
    QTextLayout textLayout(shown, font, device);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    if (flags & Qt::TextWordWrap)
        option.setWrapMode(QTextOption::WordWrap);
    if (flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    textLayout.setTextOption(option);
    textLayout.setCacheEnabled(true);

    const qreal leading = QFontMetricsF(font, device).leading();
    BrokenLines broken;
    qreal height = -leading;
    textLayout.beginLayout();
    while (true) {
        QTextLine line = textLayout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0., height));
        height += line.ascent() + line.descent();
        broken.width = qMax(broken.width, line.naturalTextWidth());
        if (height >= stopHeight)
            break;
    }
    textLayout.endLayout();
    broken.height = height;
    for (int i = 0; i < textLayout.lineCount(); ++i) {
        const QTextLine line = textLayout.lineAt(i);
        broken.lines.push_back(ReportTextLayout::Line{
            QPointF(), line.glyphRuns(), shown.mid(line.textStart(), line.textLength()),
            line.horizontalAdvance()});
    }
    return broken;
}

/** Whether a text is one line whatever the cell: no line or paragraph break, no control. */
bool plainLine(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            return false;
    }
    return true;
}

/** The lines shaped on this thread while a shaping scope lives. */
struct Shaping
{
    struct Key
    {
        QPaintDevice *device = nullptr;
        int font = 0;
        QString text;
        bool operator==(const Key &other) const
        {
            return device == other.device && font == other.font && text == other.text;
        }
        friend size_t qHash(const Key &key, size_t seed) noexcept
        {
            return qHashMulti(seed, key.font, key.text);
        }
    };
    int scopes = 0;
    std::vector<QFont> fonts; ///< the few distinct fonts of a print
    /** When this generation is full it becomes the previous one, and a line found there moves
        back; the rest are dropped. */
    QHash<Key, BrokenLines> lines;
    QHash<Key, BrokenLines> previous;
    static constexpr qsizetype kLinesPerGeneration = 4096;

    int fontIndex(const QFont &font)
    {
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            if (fonts[i] == font)
                return int(i);
        }
        fonts.push_back(font);
        return int(fonts.size()) - 1;
    }

    /** The text as one unbounded line, shaped once; nothing without a scope or when the text
        is not one plain line. */
    const BrokenLines *line(const QFont &font, QPaintDevice *device, const QString &text)
    {
        if (scopes == 0 || !plainLine(text))
            return nullptr;
        Key key{device, fontIndex(font), text};
        if (const auto found = lines.constFind(key); found != lines.constEnd())
            return &*found;
        BrokenLines broken;
        if (const auto earlier = previous.find(key); earlier != previous.end()) {
            broken = std::move(*earlier);
            previous.erase(earlier);
        } else {
            broken = breakLines(font, device, text, 0, 0x01000000, qInf());
            if (broken.lines.size() != 1)
                return nullptr;
        }
        if (lines.size() >= kLinesPerGeneration) {
            previous = std::move(lines);
            lines = QHash<Key, BrokenLines>();
        }
        return &*lines.insert(std::move(key), std::move(broken));
    }
};

thread_local Shaping shaping;

} // namespace

ReportShapingScope::ReportShapingScope()
{
    ++shaping.scopes;
}

ReportShapingScope::~ReportShapingScope()
{
    if (--shaping.scopes == 0) {
        shaping.lines = {};
        shaping.previous = {};
        shaping.fonts.clear();
    }
}

std::optional<qreal> ReportShapedAdvance(const QFont &font, const QString &text)
{
    if (const BrokenLines *broken = shaping.line(font, ReportMetricsDevice(), text))
        return broken->lines.front().advance;
    return std::nullopt;
}

ReportTextLayout LayoutReportText(const QFont &font, QPaintDevice *device, const QSizeF &size,
                                  int flags, const QString &text)
{
    const QRectF rect(QPointF(0, 0), size);
    ReportTextLayout layout;
    if (!ReportTextReproducible(font, flags, text)) {
        layout.fallback = true;
        return layout;
    }

    // The same steps as QPainter's own text formatting for these flags.
    const bool singleLine = flags & Qt::TextSingleLine;
    const bool wordWrap = flags & Qt::TextWordWrap;
    const bool dontClip = flags & Qt::TextDontClip;
    QString shown = text;
    for (QChar &c : shown) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
            (singleLine && c == QLatin1Char('\n')))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('\n'))
            c = QChar::LineSeparator;
    }

    // A line that is not wrapped and holds no break is the same line in every cell: it is taken
    // as shaped once where a shaping scope keeps it.
    const bool wrapped = wordWrap || (flags & Qt::TextWrapAnywhere);
    const BrokenLines *kept = wrapped ? nullptr : shaping.line(font, device, shown);
    const BrokenLines broken = kept
                                   ? BrokenLines()
                                   : breakLines(font, device, shown, flags,
                                                wrapped ? qMax<qreal>(0, rect.width()) : 0x01000000,
                                                dontClip ? qInf() : rect.height());
    const BrokenLines &lines = kept ? *kept : broken;
    const qreal width = lines.width;
    const qreal height = lines.height;

    qreal yoff = 0;
    if (flags & Qt::AlignBottom)
        yoff = rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        yoff = (rect.height() - height) / 2;
    qreal xoff = 0;
    if (flags & Qt::AlignRight)
        xoff = rect.width() - width;
    else if (flags & Qt::AlignHCenter)
        xoff = (rect.width() - width) / 2;
    const QRectF bounds(xoff, yoff, width, height);
    layout.clip = !dontClip && !QRectF(QPointF(0, 0), rect.size()).contains(bounds);

    for (const ReportTextLayout::Line &line : lines.lines) {
        const qreal advance = line.advance;
        qreal lineX = 0;
        if (flags & Qt::AlignRight)
            lineX = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            lineX = (rect.width() - advance) / 2;
        layout.lines.push_back(
            ReportTextLayout::Line{QPointF(lineX, yoff), line.runs, line.text, advance});
    }
    return layout;
}

const ReportTextPainter::Layout &ReportTextPainter::layoutFor(QPainter &painter, const QRectF &rect,
                                                              int flags, const QString &text)
{
    // The layout depends on the rect's size only, never on its place.
    const Key key{fontIndex(painter.font()), flags, rect.width(), rect.height(), text};
    auto it = m_layouts.find(key);
    if (it != m_layouts.end())
        return *it;
    return *m_layouts.insert(
        key, LayoutReportText(painter.font(), painter.device(), rect.size(), flags, text));
}

int ReportTextPainter::fontIndex(const QFont &font)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] == font)
            return int(i);
    }
    m_fonts.push_back(font);
    return int(m_fonts.size()) - 1;
}

void ReportTextPainter::gather(const QPointF &origin, const QGlyphRun &run)
{
    const QRawFont font = run.rawFont();
    Pending *pending = nullptr;
    for (Pending &p : m_pending) {
        if (p.font == font) {
            pending = &p;
            break;
        }
    }
    if (!pending) {
        m_pending.push_back(Pending{font, {}, {}});
        pending = &m_pending.back();
    }
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    pending->glyphs.append(glyphs);
    pending->positions.reserve(pending->positions.size() + positions.size());
    for (const QPointF &p : positions)
        pending->positions.append(origin + p);
    m_anyPending = true;
}

void ReportTextPainter::flush(QPainter &painter)
{
    if (!m_anyPending)
        return;
    m_anyPending = false;
    const QPen current = painter.pen();
    const bool otherPen = current != m_pendingPen;
    if (otherPen)
        painter.setPen(m_pendingPen);
    for (Pending &p : m_pending) {
        if (p.glyphs.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(p.font);
        run.setGlyphIndexes(p.glyphs);
        run.setPositions(p.positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
        p.glyphs.clear();
        p.positions.clear();
    }
    if (otherPen)
        painter.setPen(current);
}

void ReportTextPainter::draw(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    const Layout &layout = layoutFor(painter, rect, flags, text);
    if (m_anyPending && (layout.fallback || layout.clip || painter.pen() != m_pendingPen))
        flush(painter);
    if (layout.fallback) {
        painter.drawText(rect, flags, text);
        return;
    }
    if (layout.clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        for (const Line &line : layout.lines) {
            for (const QGlyphRun &run : line.runs)
                painter.drawGlyphRun(rect.topLeft() + line.offset, run);
        }
        painter.restore();
        return;
    }
    for (const Line &line : layout.lines) {
        for (const QGlyphRun &run : line.runs) {
            const QPointF origin = rect.topLeft() + line.offset;
            const QList<QPointF> positions = run.positions();
            if (positions.isEmpty())
                continue;
            const qreal baseline = origin.y() + positions.front().y();
            if (m_anyPending && baseline != m_pendingBaseline)
                flush(painter);
            if (!m_anyPending) {
                m_pendingPen = painter.pen();
                m_pendingBaseline = baseline;
            }
            gather(origin, run);
        }
    }
}
