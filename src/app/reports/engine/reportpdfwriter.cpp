/*
 * Turns laid-out report pages into PDF content streams, tracking the graphics state so that
 * operators are written only when something changes. Each draw operation appends to one page
 * buffer. Texts first go through a two-generation cache of shaped entries, and what is cached does
 * not depend on position. The buffer is compressed and written as an object once the page is
 * complete, and the page object then refers to it by number. The remembered colours, alpha, dash
 * and font must match what a reader's state would be at that point, so whatever writes Q must also
 * reset them. A text that cannot be drawn here stops its page, and that result travels back up to
 * the stream's caller.
 */
#include "reportpdfwriter.h"

#include "reportpdfwriter_p.h"

#include <QFontMetricsF>

#include <cstring>

namespace reportpdf {

// The underline is taken off before asking, because drawText strokes it as a separate line and it
// changes no glyph. An underlined text therefore gets the same answer as the plain one.
bool Reproducible(const ReportDrawOp &op)
{
    if (op.font.underline()) {
        QFont font = op.font;
        font.setUnderline(false);
        return ReportTextReproducible(font, op.flags, op.text);
    }
    return ReportTextReproducible(op.font, op.flags, op.text);
}

void Writer::appendGlyphStep(std::string &out, qint64 dx, qint64 dy, quint32 glyph)
{
    // Steps strictly inside the limit fit 24 signed bits, so dx, dy and a 16-bit glyph pack into
    // one 64-bit key without two steps sharing it: dx = -64 becomes 0xFFFFC0 and still reads back
    // as "-1". Anything larger is written directly and not kept.
    constexpr qint64 kLimit = qint64(1) << 23; // steps of up to 131,072 units are kept
    const auto write = [&](auto &text) {
        appendSixtyFourths(text, dx);
        text += ' ';
        appendSixtyFourths(text, dy);
        text.append(" Td", 3);
        appendHexGlyph(text, glyph);
        text.append("Tj\n", 3);
    };
    if (dx <= -kLimit || dx >= kLimit || dy <= -kLimit || dy >= kLimit || glyph > 0xFFFF) {
        write(out);
        return;
    }
    const quint64 key =
        (quint64(dx) & 0xFFFFFF) | ((quint64(dy) & 0xFFFFFF) << 24) | (quint64(glyph) << 48);
    // The top 12 bits of the product pick one of the 4096 slots, so the shift and the vector's
    // size must change together. A collision simply overwrites the slot.
    GlyphStep &kept = m_glyphSteps[std::size_t((key * 0x9E3779B97F4A7C15ull) >> 52)];
    // The size is tested as well as the key, since a step of zero with glyph 0 has key 0, the same
    // as a fresh slot.
    if (kept.size == 0 || kept.key != key) {
        // The buffer is not bounds-checked. The longest number within the limit takes 11
        // characters, as in "-131071.984", so two of them with the space, " Td", the glyph and
        // "Tj\n" come to 35 of the 47 bytes.
        FixedText text{kept.text};
        write(text);
        kept.key = key;
        kept.size = std::uint8_t(text.end - kept.text);
    }
    out.append(kept.text, kept.size);
}

void Writer::appendPlace(qint64 sixtyFourths)
{
    // Below this limit the text is at most a sign and 11 digits, which fits the 23 bytes of a
    // Place. Larger values bypass the slots.
    constexpr qint64 kLimit = qint64(1) << 40;
    if (sixtyFourths <= -kLimit || sixtyFourths >= kLimit) {
        appendSixtyFourths(m_content, sixtyFourths);
        return;
    }
    Place &kept = m_places[std::size_t((quint64(sixtyFourths) * 0x9E3779B97F4A7C15ull) >> 55)];
    // The flag is needed because 0 is a valid place and also the value of an unused slot.
    if (!kept.used || kept.value != sixtyFourths) {
        FixedText text{kept.text};
        appendSixtyFourths(text, sixtyFourths);
        kept.used = true;
        kept.value = sixtyFourths;
        kept.size = std::uint8_t(text.end - kept.text);
    }
    m_content.append(kept.text, kept.size);
}

void Writer::appendCoordinate(double value)
{
    // Bits are compared, not values, so a hit means exactly the same double. 0.0 and -0.0 merely
    // take separate slots, and both are written as "0".
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    Coordinate &kept = m_coordinates[std::size_t((bits * 0x9E3779B97F4A7C15ull) >> 56)];
    if (!kept.used || kept.bits != bits) {
        kept.used = true;
        kept.bits = bits;
        kept.text.clear();
        appendReal(kept.text, value);
    }
    m_content += kept.text;
}

void Writer::beginText()
{
    if (!m_inText) {
        m_content += "BT\n";
        m_inText = true;
    }
}

// PDF allows neither path construction nor q and Q inside a text object, so this comes before each
// of them. The font set by Tf is graphics state and outlives ET, which is why m_tfFont is left
// alone.
void Writer::endText()
{
    if (m_inText) {
        m_content += "ET\n";
        m_inText = false;
    }
}

void Writer::appendColor(const QColor &color)
{
    appendReal(m_content, color.redF());
    m_content += ' ';
    appendReal(m_content, color.greenF());
    m_content += ' ';
    appendReal(m_content, color.blueF());
}

void Writer::setAlpha(int alpha)
{
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    if (alpha == 255) {
        m_content += "/G0 gs\n";
        return;
    }
    // The name built from the alpha is used on any page that needs it, so each alpha is recorded
    // once for the whole document and not cleared per page.
    if (std::find(m_alphas.begin(), m_alphas.end(), alpha) == m_alphas.end())
        m_alphas.push_back(alpha);
    m_content += "/GA";
    m_content += std::to_string(alpha);
    m_content += " gs\n";
}

void Writer::setColor(QColor &current, const QColor &color, const char *operation)
{
    // Alpha goes first and separately: rgb() ignores it, so two colours differing only in alpha
    // would otherwise return early below. One alpha state serves both fill and stroke.
    setAlpha(color.alpha());
    // An invalid colour means "not known". Its rgb() reads as black, so without the validity test
    // a black colour would be taken as already set.
    if (current.isValid() && current.rgb() == color.rgb())
        return;
    current = color;
    appendColor(color);
    m_content += operation;
}

void Writer::setFill(const QColor &color)
{
    setColor(m_fill, color, " rg\n");
}

void Writer::setStroke(const QColor &color)
{
    setColor(m_stroke, color, " RG\n");
}

void Writer::setDash(int style)
{
    // A style outside the four dashed ones is drawn solid, so the flags of a line operation need
    // no check by the caller. The dash lengths are in units of the current scale, where the page's
    // pen is 1 wide.
    if (style < Qt::DashLine || style > Qt::DashDotDotLine)
        style = Qt::SolidLine;
    if (style == m_dash)
        return;
    m_dash = style;
    switch (style) {
    case Qt::DashLine:
        m_content += "[4 2] 0 d\n";
        break;
    case Qt::DotLine:
        m_content += "[1 2] 0 d\n";
        break;
    case Qt::DashDotLine:
        m_content += "[4 2 1 2] 0 d\n";
        break;
    case Qt::DashDotDotLine:
        m_content += "[4 2 1 2 1 2] 0 d\n";
        break;
    default:
        m_content += "[] 0 d\n";
        break;
    }
}

/** Back to the document's scale after a clip was undone: the states set since are gone. */
void Writer::restoreScale()
{
    // A PDF clip can only be narrowed, so it is removed by returning to the saved state. The new q
    // keeps exactly one level open, which the Q at the end of the page closes.
    m_content += "Q\nq\n";
    scaleToDocument();
}

void Writer::scaleToDocument()
{
    appendReal(m_content, kDocumentScale);
    m_content += " 0 0 ";
    appendReal(m_content, kDocumentScale);
    m_content += " 0 0 cm\n";
    // After Q the reader is back at the state writePage set up before its q: opaque, solid, no
    // font chosen. These values mirror that, and the invalid colours make the next setColor write
    // its operator. The size needs no reset, since font -1 already forces a new Tf.
    m_fill = QColor();
    m_stroke = QColor();
    m_dash = Qt::SolidLine;
    m_tfFont = -1;
    m_alpha = 255;
}

int Writer::fontFor(const QRawFont &raw, const QFont &requested)
{
    for (const auto &[font, index] : m_rawFonts) {
        if (font == raw)
            return index;
    }
    // The pixel size is left out of the face, so one embedded font serves all sizes; the size is
    // carried by each Run and written with Tf.
    const QString face = raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
                         QString::number(raw.weight()) + QLatin1Char('|') +
                         QString::number(int(raw.style()));
    int index = -1;
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i].face == face)
            index = int(i);
    }
    if (index < 0) {
        auto font = std::make_unique<ReportPdfFont>(raw);
        if (!font->valid())
            return -1;
        m_fonts.push_back(Font{std::move(font), face, 0});
        index = int(m_fonts.size()) - 1;
    }
    // A face lighter than asked for is emboldened by the painter, an upright face asked to be
    // italic is slanted by it: both are left to the painter.
    const ReportPdfFont &font = *m_fonts[std::size_t(index)].font;
    // A bold request on a face of weight class 400 is refused, while 700 passes, as does a class
    // of 0, which is not taken as a weight.
    if (requested.bold() && font.weightClass() > 0 && font.weightClass() < 600)
        return -1;
    if (requested.style() != QFont::StyleNormal && !font.italic())
        return -1;
    if (requested.stretch() != 0 && requested.stretch() != 100)
        return -1;
    // Only an accepted font is remembered here; a refused one is tested again the next time it is
    // met.
    m_rawFonts.emplace_back(raw, index);
    return index;
}

void Writer::mapCharacters(const ReportTextLayout::Line &line, const QGlyphRun &run, Font &font)
{
    // Each glyph stands for the character whose own glyph it is; a glyph that stands for
    // several (a ligature) takes the characters up to the next glyph's own character.
    const QList<quint32> shaped = run.glyphIndexes();
    bool known = true;
    // Glyphs that already have their characters need no second mapping, so the string is shaped
    // again only when a run brings something new.
    for (const quint32 glyph : shaped)
        known = known && font.font->hasCharacters(glyph);
    if (known)
        return;
    const QString &text = line.text;
    const QList<quint32> own = run.rawFont().glyphIndexesForString(text);
    // Glyphs and characters can be paired by index only if there is one glyph per UTF-16 unit. A
    // surrogate pair breaks that, and the glyphs are then marked as used without characters.
    const bool aligned = own.size() == text.size();
    qsizetype c = 0;
    for (qsizetype g = 0; g < shaped.size(); ++g) {
        if (!aligned) {
            font.font->useGlyph(shaped[g]);
            continue;
        }
        // Glyph 0 means this face lacks the character, for example because another run of the line
        // draws it in a different face.
        while (c < own.size() && own[c] == 0)
            ++c;
        if (c < own.size() && own[c] == shaped[g]) {
            font.font->useGlyph(shaped[g], text.mid(c, 1));
            ++c;
            continue;
        }
        // For "office" shaped as o, ffi, c, e, the ligature is met at c = 1; the search stops at
        // index 4, where the glyph of "c" stands, so the ligature receives the three characters
        // "ffi".
        qsizetype next = c + 1;
        if (g + 1 < shaped.size()) {
            while (next < own.size() && own[next] != shaped[g + 1])
                ++next;
        } else {
            next = own.size();
        }
        // The next glyph's own character was not found, so one character is taken instead of
        // swallowing the rest of the line.
        if (next >= own.size() && g + 1 < shaped.size())
            next = c + 1;
        font.font->useGlyph(shaped[g], c < text.size() ? text.mid(c, next - c) : QString());
        c = next;
    }
}

// Returns the shaped form of a text, from the cache where possible, or null when the painter is
// needed; a refusal is not cached. The pointer leads into m_entries and holds only until the next
// call, which may insert or change generations.
const Writer::Entry *Writer::entryFor(const ReportDrawOp &op)
{
    int fontIndex = -1;
    for (std::size_t i = 0; i < m_requestedFonts.size(); ++i) {
        if (m_requestedFonts[i] == op.font) {
            fontIndex = int(i);
            break;
        }
    }
    if (fontIndex < 0) {
        m_requestedFonts.push_back(op.font);
        fontIndex = int(m_requestedFonts.size()) - 1;
    }
    // The key holds the cell's size but not its place, so the same text in another row reuses the
    // entry. The font's index stands for the font, which works because m_requestedFonts only
    // grows.
    const Key key{fontIndex, op.flags, op.rect.width(), op.rect.height(), op.text};
    const auto found = m_entries.constFind(key);
    if (found != m_entries.constEnd())
        return &*found;
    if (const auto earlier = m_previousEntries.find(key); earlier != m_previousEntries.end()) {
        // The entry is moved out and erased before keepEntry runs, since that call may replace
        // m_previousEntries and destroy what the iterator points to.
        Entry entry = std::move(*earlier);
        m_previousEntries.erase(earlier);
        return &*keepEntry(key, std::move(entry));
    }

    // An underline changes no glyph: the text is laid out without it and the line drawn as the
    // painter draws it, below the baseline by the face's underline position rounded up to a
    // whole unit and half the line (kept within the descent), from and to whole units.
    QFont font = op.font;
    font.setUnderline(false);
    const ReportTextLayout layout =
        LayoutReportText(font, ReportMetricsDevice(), op.rect.size(), op.flags, op.text);
    if (layout.fallback)
        return nullptr;
    Entry entry;
    entry.clip = layout.clip;
    if (op.font.underline()) {
        const QFontMetricsF metrics(op.font, ReportMetricsDevice());
        const double position = metrics.underlinePos();
        entry.underline = true;
        // With a position of 1.2 and a descent of 5 the offset is 2 + 0.5 = 2.5; with a descent of
        // 2 it is held to 1.5.
        entry.underlineOffset = std::ceil(position) + 0.5;
        if (position <= metrics.descent())
            entry.underlineOffset = std::min(entry.underlineOffset, metrics.descent() - 0.5);
        entry.underlineWidth = metrics.lineWidth();
    }
    for (const ReportTextLayout::Line &line : layout.lines) {
        Line out{line.offset, {}, line.advance};
        if (entry.underline && line.runs.size() > 1)
            return nullptr; // one line in several faces: the painter underlines each apart
        for (const QGlyphRun &glyphRun : line.runs) {
            if (glyphRun.glyphIndexes().isEmpty())
                continue;
            const int font = fontFor(glyphRun.rawFont(), op.font);
            if (font < 0)
                return nullptr;
            mapCharacters(line, glyphRun, m_fonts[std::size_t(font)]);
            Run run;
            run.font = font;
            run.size = glyphRun.rawFont().pixelSize();
            const QList<quint32> glyphs = glyphRun.glyphIndexes();
            const QList<QPointF> positions = glyphRun.positions();
            run.first = positions.front();
            run.firstGlyph = glyphs.front();
            // The steps from glyph to glyph are those of the layout wherever it is placed:
            // their Td and Tj are written once here.
            run.tail.reserve(std::size_t(glyphs.size()) * 20);
            for (qsizetype i = 1; i < glyphs.size(); ++i) {
                // Places are cut to 1/64 first and subtracted afterwards, so rounding does not add
                // up along the line. Glyphs at 0, 10.01 and 20.02 give 0, 640 and 1281, hence
                // steps of 640 and 641. The y difference is reversed because drawRun's text matrix
                // points y upwards.
                const qint64 dx = fixed(positions[i].x()) - fixed(positions[i - 1].x());
                const qint64 dy = fixed(positions[i - 1].y()) - fixed(positions[i].y());
                appendGlyphStep(run.tail, dx, dy, glyphs[i]);
            }
            out.runs.push_back(std::move(run));
        }
        entry.lines.push_back(std::move(out));
    }
    return &*keepEntry(key, std::move(entry));
}

QHash<Writer::Key, Writer::Entry>::iterator Writer::keepEntry(const Key &key, Entry &&entry)
{
    // At most two generations of 16384 entries exist. Moving the full one over drops whatever was
    // left unused in the previous one.
    if (m_entries.size() >= kEntriesPerGeneration) {
        m_previousEntries = std::move(m_entries);
        m_entries = QHash<Key, Entry>();
    }
    return m_entries.insert(key, std::move(entry));
}

// Writes one run at the line's origin; a text object must be open. The Td steps are relative, so
// the tail is valid only directly after the first glyph's placement.
void Writer::drawRun(const Run &run, const QPointF &origin)
{
    if (run.font != m_tfFont || run.size != m_tfSize) {
        m_tfFont = run.font;
        m_tfSize = run.size;
        m_content += "/F";
        m_content += std::to_string(run.font);
        m_content += ' ';
        appendReal(m_content, run.size);
        m_content += " Tf\n";
    }
    // The page's y axis points down, which would turn glyphs upside down, so the text matrix flips
    // it back. The y written below is negated to match: a place 12.5 down is fixed to 800 and
    // written as -12.5.
    m_content.append("1 0 0 -1 0 0 Tm\n", 16);
    const QPointF first = origin + run.first;
    appendPlace(fixed(first.x()));
    m_content += ' ';
    appendPlace(-fixed(first.y()));
    m_content.append(" Td", 3);
    appendHexGlyph(m_content, run.firstGlyph);
    m_content.append("Tj\n", 3);

    // The glyphs after the first follow at the layout's own steps, as drawText places a line:
    // its start cut to 1/64, then the glyphs' advances.
    m_content += run.tail;
}

bool Writer::drawText(const ReportDrawOp &op)
{
    const Entry *entry = entryFor(op);
    if (!entry)
        return false;
    bool any = false;
    for (const Line &line : entry->lines)
        any = any || !line.runs.empty();
    // A text without glyphs counts as drawn and leaves the page untouched.
    if (!any)
        return true;
    if (entry->clip) {
        // The clip in the painter's device space, as the painter sets it: the cell's corners
        // scaled from document units.
        endText();
        // Q drops the document scale, so the corners are written in device units: a left edge at
        // 10 becomes 31.25. The q comes before the clip so that restoreScale can undo it, and
        // scaleToDocument follows the path so that the scale is not applied to it twice.
        m_content += "Q\nq\n";
        const QRectF &r = op.rect;
        const double left = r.left() * kDocumentScale;
        const double top = r.top() * kDocumentScale;
        const double right = r.right() * kDocumentScale;
        const double bottom = r.bottom() * kDocumentScale;
        const auto point = [&](double x, double y, const char *op) {
            appendReal(m_content, x);
            m_content += ' ';
            appendReal(m_content, y);
            m_content += op;
        };
        point(left, top, " m\n");
        point(right, top, " l\n");
        point(right, bottom, " l\n");
        point(left, bottom, " l\n");
        point(left, top, " l\nh\nW* n\n");
        scaleToDocument();
    }
    beginText();
    setFill(op.color);
    for (const Line &line : entry->lines) {
        const QPointF origin = op.rect.topLeft() + line.offset;
        // An underline on the line before has closed the text object, so it is reopened here;
        // otherwise this does nothing.
        if (!line.runs.empty())
            beginText();
        for (const Run &run : line.runs)
            drawRun(run, origin);
        if (entry->underline && !line.runs.empty()) {
            const QPointF start = origin + line.runs.front().first;
            // The start is cut to 1/64 like the glyphs, then both ends are floored. A start of
            // 10.7 with an advance of 50.6 is cut to 10.6875 and gives a line from 10 to 61.
            const double x = double(fixed(start.x())) / 64.0;
            const double y = double(fixed(start.y())) / 64.0 + entry->underlineOffset;
            endText();
            setStroke(op.color);
            setDash(Qt::SolidLine);
            appendReal(m_content, entry->underlineWidth);
            // Flat caps keep the line from reaching past its ends. The closing "1 w 2 J" brings
            // back the page's pen, which the rectangles and lines that follow rely on without
            // setting it.
            m_content += " w 0 J\n";
            appendReal(m_content, std::floor(x));
            m_content += ' ';
            appendReal(m_content, y);
            m_content += " m\n";
            appendReal(m_content, std::floor(x + line.advance));
            m_content += ' ';
            appendReal(m_content, y);
            m_content += " l\nS\n1 w 2 J\n";
        }
    }
    if (entry->clip) {
        endText();
        restoreScale();
    }
    return true;
}

bool Writer::writePage(const ReportPage &page)
{
    // A4 in whole points, as the page layouts give it; landscape when wider than high.
    const bool landscape = page.size.width() > page.size.height();
    const int width = landscape ? 842 : 595;
    const int height = landscape ? 595 : 842;

    // Every content stream starts from the reader's default state, so nothing remembered from the
    // last page may survive, including a page abandoned halfway.
    m_content.clear();
    m_inText = false;
    m_fill = QColor();
    m_stroke = QColor();
    m_alpha = 255;
    m_dash = Qt::SolidLine;
    m_tfFont = -1;
    // 72 / 300 = 0.24 turns device dots into points, with y flipped and shifted by the height so
    // that the origin is at the top left. Together with the scale of 3.125, one document unit is
    // 0.75 points, and 96 units make an inch.
    appendReal(m_content, 72.0 / kDeviceDpi);
    m_content += " 0 0 ";
    appendReal(m_content, -(72.0 / kDeviceDpi));
    m_content += " 0 ";
    m_content += std::to_string(height);
    m_content += " cm\n/G0 gs\n1 w 2 J 2 j\nq\n";
    appendReal(m_content, kDocumentScale);
    m_content += " 0 0 ";
    appendReal(m_content, kDocumentScale);
    m_content += " 0 0 cm\n";

    for (const ReportDrawOp &op : page.ops) {
        const QRectF &r = op.rect;
        switch (op.kind) {
        // Texts leave the text object open, so neighbouring ones share it; the other kinds close
        // it before drawing.
        case ReportDrawOp::Text:
            if (!drawText(op))
                return false;
            break;
        case ReportDrawOp::FillRect:
            endText();
            setFill(op.color);
            appendRectangle(m_content, r);
            m_content += "f\n";
            break;
        case ReportDrawOp::Rect:
            endText();
            setStroke(op.color);
            setDash(Qt::SolidLine);
            appendRectangle(m_content, r);
            m_content += "S\n";
            break;
        case ReportDrawOp::Line:
            endText();
            setStroke(op.color);
            setDash(op.flags);
            appendCoordinate(r.left());
            m_content += ' ';
            appendCoordinate(r.top());
            m_content += " m\n";
            appendCoordinate(r.right());
            m_content += ' ';
            appendCoordinate(r.bottom());
            m_content += " l\nS\n";
            break;
        case ReportDrawOp::Image: {
            // An empty rectangle would give a matrix that cannot be inverted, so it is skipped
            // along with null images.
            if (op.image.isNull() || r.isEmpty())
                break;
            endText();
            const int image = imageFor(op.image);
            m_content += "q\n";
            // PDF draws an image into a unit square with its top at 1. With y = 5 and a height of
            // 20, the negative height sends 1 to 5 and 0 to 25, which keeps the image upright. The
            // surrounding q and Q confine this matrix to the image.
            appendReal(m_content, r.width());
            m_content += " 0 0 ";
            appendReal(m_content, -r.height());
            m_content += ' ';
            appendReal(m_content, r.x());
            m_content += ' ';
            appendReal(m_content, r.y() + r.height());
            m_content += " cm\n/Im";
            m_content += std::to_string(image);
            m_content += " Do\nQ\n";
            break;
        }
        }
    }
    endText();
    m_content += "Q\n";

    // The content stream is a complete object before the page object begins. All pages name the
    // same resources object, so font, image and alpha names have to be unique across the document.
    const int contents = allocate();
    writeStream(contents, QByteArray(), m_content.data(), m_content.size(), kContentCompression);
    const int id = allocate();
    beginObject(id);
    QByteArray &b = m_out.buffer();
    b += "<< /Type /Page /Parent ";
    b += QByteArray::number(m_pages);
    b += " 0 R /MediaBox [0 0 ";
    b += QByteArray::number(width);
    b += ' ';
    b += QByteArray::number(height);
    b += "] /Resources ";
    b += QByteArray::number(m_resources);
    b += " 0 R /Contents ";
    b += QByteArray::number(contents);
    b += " 0 R >>\n";
    endObject();
    m_pageIds.push_back(id);
    return true;
}

} // namespace reportpdf

ReportPdfStream::ReportPdfStream(const QString &fileName, const QString &title)
    : m_writer(std::make_unique<reportpdf::Writer>(fileName, title))
{
}

// Defined here because the public header only declares Writer, and the unique_ptr needs the
// complete type to delete it.
ReportPdfStream::~ReportPdfStream() = default;

ReportPdfResult ReportPdfStream::open(QString *error)
{
    return m_writer->open(error);
}

ReportPdfResult ReportPdfStream::addPage(const ReportPage &page)
{
    return m_writer->addPage(page);
}

ReportPdfResult ReportPdfStream::finish(QString *error)
{
    return m_writer->finish(error);
}

ReportPdfResult WriteReportPdf(const ReportDocument &document, const QString &fileName,
                               QString *error)
{
    // An empty document is turned away before a stream exists, so no file is opened for it.
    if (document.pages.empty())
        return ReportPdfResult::Unsupported;
    ReportPdfStream stream(fileName, document.title);
    ReportPdfResult result = stream.open(error);
    // The first result other than Written ends the loop and is returned as it is; finish, which
    // completes the file, is then not called.
    for (std::size_t i = 0; i < document.pages.size() && result == ReportPdfResult::Written; ++i)
        result = stream.addPage(document.pages[i]);
    return result == ReportPdfResult::Written ? stream.finish(error) : result;
}
