#include "reporttext.h"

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

    QTextLayout textLayout(shown, font, device);
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    if (wordWrap)
        option.setWrapMode(QTextOption::WordWrap);
    if (flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    textLayout.setTextOption(option);
    textLayout.setCacheEnabled(true);

    const qreal leading = QFontMetricsF(font, device).leading();
    const qreal lineWidth =
        (wordWrap || (flags & Qt::TextWrapAnywhere)) ? qMax<qreal>(0, rect.width()) : 0x01000000;
    qreal width = 0;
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
        width = qMax(width, line.naturalTextWidth());
        if (!dontClip && height >= rect.height())
            break;
    }
    textLayout.endLayout();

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

    for (int i = 0; i < textLayout.lineCount(); ++i) {
        const QTextLine line = textLayout.lineAt(i);
        const qreal advance = line.horizontalAdvance();
        qreal lineX = 0;
        if (flags & Qt::AlignRight)
            lineX = rect.width() - advance;
        else if (flags & Qt::AlignHCenter)
            lineX = (rect.width() - advance) / 2;
        layout.lines.push_back(
            ReportTextLayout::Line{QPointF(lineX, yoff), line.glyphRuns(),
                                   shown.mid(line.textStart(), line.textLength()), advance});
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
