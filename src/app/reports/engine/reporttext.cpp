#include "reporttext.h"

#include "reportdocument.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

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

/**
 * The lines of one font laid out from its characters' own glyphs and advances, without shaping
 * each text: for texts of Latin-1 characters whose glyphs the shaping would place one after
 * another, each at the step before it plus a pair's kerning. What a character and a pair of
 * characters become is learnt from shaping them once, a pair in the script that a text gives it
 * (Latin where the text has a letter, common where it has none); a character or pair that the
 * shaping changes otherwise (a ligature, a glyph moved off the baseline, another face) sends
 * every text with it to the shaping itself.
 */
class DirectLines
{
public:
    DirectLines(const QFont &font, QPaintDevice *device) : m_font(font), m_device(device)
    {
        if (font.capitalization() != QFont::MixedCase || font.letterSpacing() != 0 ||
            font.wordSpacing() != 0 || QGuiApplication::layoutDirection() == Qt::RightToLeft)
            return;
        Probe probe;
        if (!shape(QStringLiteral("x"), &probe) || probe.glyphs.size() != 1)
            return;
        m_raw = probe.run.rawFont();
        m_baseline = probe.positions.front().y();
        m_height = probe.height;
        m_flags = probe.run.flags();
        m_boundsTop = probe.run.boundingRect().top();
        m_boundsHeight = probe.run.boundingRect().height();
        m_enabled = probe.positions.front().x() == 0;
    }

    QPaintDevice *device() const { return m_device; }
    const QFont &font() const { return m_font; }

    /** The text's advance in 1/64 units; false when the text is not for this. */
    bool advance(const QString &text, qint64 *advance) { return place(text, nullptr, advance); }

    /** The text's line as the shaping gives it; false when the text is not for this. */
    bool line(const QString &text, BrokenLines *out)
    {
        Placed placed;
        qint64 advance = 0;
        if (!place(text, &placed, &advance))
            return false;
        const qint64 overhang = m_characters[text.back().unicode()].overhang;
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(placed.glyphs);
        run.setPositions(placed.positions);
        run.setFlags(m_flags);
        const qreal width = qreal(advance) / 64.0;
        run.setBoundingRect(QRectF(0, m_boundsTop, width, m_boundsHeight));
        out->lines.clear();
        out->lines.push_back(ReportTextLayout::Line{QPointF(), {run}, text, width});
        out->width = qreal(advance + overhang) / 64.0;
        out->height = m_height;
        return true;
    }

private:
    struct Probe
    {
        QGlyphRun run;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qint64 advance = 0; ///< in 1/64 units
        qint64 width = 0;   ///< the natural width, the last glyph's overhang too
        qreal height = 0;
    };
    struct Placed
    {
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    /** A character's glyph and advance in 1/64 units, once it is known. */
    struct Character
    {
        enum State : char { Unknown, Usable, Unusable };
        State state = Unknown;
        bool latin = false; ///< of the Latin script (else common)
        quint32 glyph = 0;
        qint32 advance = 0;
        qint32 overhang = 0; ///< beyond the advance, where the character ends a line
    };
    static constexpr qint16 kUnknownPair = std::numeric_limits<qint16>::min();
    static constexpr qint16 kUnusablePair = kUnknownPair + 1;
    static constexpr qsizetype kLongestText = 1000;

    /** Shapes text as one line in one run; false when it does not give that. */
    bool shape(const QString &text, Probe *probe) const
    {
        BrokenLines broken = breakLines(m_font, m_device, text, 0, 0x01000000, qInf());
        if (broken.lines.size() != 1 || broken.lines.front().runs.size() != 1)
            return false;
        const ReportTextLayout::Line &line = broken.lines.front();
        probe->run = line.runs.front();
        probe->glyphs = probe->run.glyphIndexes();
        probe->positions = probe->run.positions();
        probe->height = broken.height;
        probe->advance = sixtyFourths(line.advance);
        probe->width = sixtyFourths(broken.width);
        return !probe->glyphs.isEmpty() && probe->advance >= 0 && probe->width >= probe->advance;
    }

    /** Whether a shaped text's glyphs are the given ones, on the baseline, in this face. */
    bool onBaseline(const Probe &probe, std::initializer_list<quint32> glyphs) const
    {
        if (probe.run.rawFont() != m_raw || probe.glyphs.size() != qsizetype(glyphs.size()))
            return false;
        qsizetype i = 0;
        for (const quint32 glyph : glyphs) {
            if (probe.glyphs[i] != glyph || probe.positions[i].y() != m_baseline)
                return false;
            ++i;
        }
        return probe.positions.front().x() == 0;
    }

    static qint64 sixtyFourths(qreal value)
    {
        const qreal scaled = value * 64.0;
        const qint64 whole = qint64(scaled);
        return qreal(whole) == scaled ? whole : -1;
    }

    const Character *character(char16_t c)
    {
        if (c <= 0xFF && m_characters[c].state == Character::Usable)
            return &m_characters[c];
        return learnCharacter(c);
    }

    const Character *learnCharacter(char16_t c)
    {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c > 0xFF)
            return nullptr;
        Character &known = m_characters[c];
        if (known.state == Character::Unknown) {
            known.state = Character::Unusable;
            const QChar::Script script = QChar(c).script();
            Probe probe;
            if ((script == QChar::Script_Latin || script == QChar::Script_Common) &&
                shape(QString(QChar(c)), &probe) && probe.glyphs.size() == 1 &&
                onBaseline(probe, {probe.glyphs.front()}) && probe.width < (1 << 24)) {
                known.state = Character::Usable;
                known.latin = script == QChar::Script_Latin;
                known.glyph = probe.glyphs.front();
                known.advance = qint32(probe.advance);
                known.overhang = qint32(probe.width - probe.advance);
            }
        }
        return known.state == Character::Usable ? &known : nullptr;
    }

    /** The pairs' kerning of a script, by first * 256 + second. */
    qint16 *pairs(bool latin)
    {
        std::unique_ptr<qint16[]> &table = m_pairs[latin ? 1 : 0];
        if (!table) {
            table = std::make_unique<qint16[]>(std::size_t(256 * 256));
            std::fill_n(table.get(), 256 * 256, kUnknownPair);
        }
        return table.get();
    }

    /** The kerning of a pair in 1/64 units, kUnusablePair when the shaping does more. */
    qint16 pair(bool latin, char16_t a, char16_t b)
    {
        qint16 &known = pairs(latin)[std::size_t(a) * 256 + b];
        if (known == kUnknownPair)
            known = learnPair(latin, a, b);
        return known;
    }

    qint16 learnPair(bool latin, char16_t a, char16_t b)
    {
        const Character *first = character(a);
        const Character *second = character(b);
        if (!first || !second)
            return kUnusablePair;
        const QString text = QString(QChar(a)) + QChar(b);
        Probe probe;
        qint64 kern = 0;
        if (!latin || first->latin || second->latin) {
            // The pair alone has the script it has in the text.
            if (!shape(text, &probe) || !onBaseline(probe, {first->glyph, second->glyph}))
                return kUnusablePair;
            const qint64 start = sixtyFourths(probe.positions[1].x());
            if (start < 0)
                return kUnusablePair;
            kern = start - first->advance;
        } else {
            // Two common characters in a Latin text: after a letter, whose own kerning with
            // the first is known.
            const char16_t letter = u'x';
            const Character *x = character(letter);
            if (!x)
                return kUnusablePair;
            const qint16 before = pair(true, letter, a);
            if (before == kUnusablePair || !shape(QChar(letter) + text, &probe) ||
                !onBaseline(probe, {x->glyph, first->glyph, second->glyph}))
                return kUnusablePair;
            const qint64 start = sixtyFourths(probe.positions[1].x());
            const qint64 next = sixtyFourths(probe.positions[2].x());
            if (start != x->advance + before || next < 0)
                return kUnusablePair;
            kern = next - start - first->advance;
            probe.advance -= start;
            probe.width -= start;
        }
        if (kern < -30000 || kern > 30000 ||
            probe.advance != first->advance + kern + second->advance ||
            probe.width != probe.advance + second->overhang)
            return kUnusablePair;
        return qint16(kern);
    }

    /** The glyphs' places (when placed is given) and the advance; false when the text is not
        for this. */
    bool place(const QString &text, Placed *placed, qint64 *advance)
    {
        const qsizetype n = text.size();
        if (!m_enabled || n == 0 || n > kLongestText)
            return false;
        const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
        bool latin = false;
        for (qsizetype i = 0; i < n; ++i) {
            const Character *c = character(chars[i]);
            if (!c)
                return false;
            latin = latin || c->latin;
        }
        const qint16 *kerning = pairs(latin);
        if (placed) {
            placed->glyphs.resize(n);
            placed->positions.resize(n);
        }
        qint64 x = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const Character &c = m_characters[chars[i]];
            if (placed) {
                placed->glyphs[i] = c.glyph;
                placed->positions[i] = QPointF(qreal(x) / 64.0, m_baseline);
            }
            x += c.advance;
            if (i + 1 < n) {
                qint16 kern = kerning[std::size_t(chars[i]) * 256 + chars[i + 1]];
                if (kern == kUnknownPair)
                    kern = pair(latin, chars[i], chars[i + 1]);
                if (kern == kUnusablePair)
                    return false;
                x += kern;
            }
        }
        *advance = x;
        return true;
    }

    QFont m_font;
    QPaintDevice *m_device = nullptr;
    bool m_enabled = false;
    QRawFont m_raw;
    qreal m_baseline = 0;
    qreal m_height = 0;
    QGlyphRun::GlyphRunFlags m_flags;
    qreal m_boundsTop = 0;
    qreal m_boundsHeight = 0;
    std::array<Character, 256> m_characters{};
    std::unique_ptr<qint16[]> m_pairs[2]; ///< common, Latin
};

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

    /** Each font's lines laid out from its characters, on each device. */
    std::vector<std::unique_ptr<DirectLines>> direct;          ///< by font index
    std::vector<std::unique_ptr<DirectLines>> directElsewhere; ///< on other devices
    BrokenLines directLine;                                    ///< the last line laid out so

    DirectLines &directFor(int font, QPaintDevice *device)
    {
        if (device == ReportMetricsDevice()) {
            if (direct.size() <= std::size_t(font))
                direct.resize(std::size_t(font) + 1);
            std::unique_ptr<DirectLines> &lines = direct[std::size_t(font)];
            if (!lines)
                lines = std::make_unique<DirectLines>(fonts[std::size_t(font)], device);
            return *lines;
        }
        for (const std::unique_ptr<DirectLines> &lines : directElsewhere) {
            if (lines->device() == device && lines->font() == fonts[std::size_t(font)])
                return *lines;
        }
        directElsewhere.push_back(std::make_unique<DirectLines>(fonts[std::size_t(font)], device));
        return *directElsewhere.back();
    }

    /** The advance of the text as one unbounded line; nothing without a scope or when the text
        is not one plain line. */
    std::optional<qreal> advance(const QFont &font, QPaintDevice *device, const QString &text)
    {
        if (scopes == 0)
            return std::nullopt;
        qint64 sixtyFourths = 0;
        if (directFor(fontIndex(font), device).advance(text, &sixtyFourths))
            return qreal(sixtyFourths) / 64.0;
        if (const BrokenLines *broken = shaped(font, device, text))
            return broken->lines.front().advance;
        return std::nullopt;
    }

    /** The text as one unbounded line, shaped once; nothing without a scope or when the text
        is not one plain line. Laid out from its characters where it can be, valid until the
        next line asked for. */
    const BrokenLines *line(const QFont &font, QPaintDevice *device, const QString &text)
    {
        if (scopes == 0)
            return nullptr;
        if (directFor(fontIndex(font), device).line(text, &directLine))
            return &directLine;
        return shaped(font, device, text);
    }

    /** The text as one unbounded line, shaped once. */
    const BrokenLines *shaped(const QFont &font, QPaintDevice *device, const QString &text)
    {
        if (!plainLine(text))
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
        shaping.direct.clear();
        shaping.directElsewhere.clear();
        shaping.directLine = {};
        shaping.fonts.clear();
    }
}

std::optional<qreal> ReportShapedAdvance(const QFont &font, const QString &text)
{
    return shaping.advance(font, ReportMetricsDevice(), text);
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
    const auto changed = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
    };
    if (std::any_of(text.cbegin(), text.cend(), changed)) {
        for (QChar &c : shown) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\t') ||
                (singleLine && c == QLatin1Char('\n')))
                c = QLatin1Char(' ');
            else if (c == QLatin1Char('\n'))
                c = QChar::LineSeparator;
        }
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
