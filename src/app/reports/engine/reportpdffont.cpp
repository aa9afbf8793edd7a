#include "reportpdffont.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

// The OpenType font tables read here, in their published layouts ("head", "hhea", "maxp", "hmtx",
// "loca", "glyf", "OS/2", "post", "name"); every offset is checked against the table's size.

namespace {

quint16 readU16(const QByteArray &data, qsizetype offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    return qFromBigEndian<quint16>(data.constData() + offset);
}

qint16 readS16(const QByteArray &data, qsizetype offset)
{
    return qint16(readU16(data, offset));
}

quint32 readU32(const QByteArray &data, qsizetype offset)
{
    if (offset < 0 || offset + 4 > data.size())
        return 0;
    return qFromBigEndian<quint32>(data.constData() + offset);
}

void writeU16(QByteArray &data, qsizetype offset, quint16 value)
{
    if (offset >= 0 && offset + 2 <= data.size())
        qToBigEndian<quint16>(value, data.data() + offset);
}

void writeU32(QByteArray &data, qsizetype offset, quint32 value)
{
    if (offset >= 0 && offset + 4 <= data.size())
        qToBigEndian<quint32>(value, data.data() + offset);
}

void appendU16(QByteArray &data, quint16 value)
{
    char bytes[2];
    qToBigEndian<quint16>(value, bytes);
    data.append(bytes, 2);
}

void appendU32(QByteArray &data, quint32 value)
{
    char bytes[4];
    qToBigEndian<quint32>(value, bytes);
    data.append(bytes, 4);
}

quint32 tableChecksum(const QByteArray &data)
{
    quint32 sum = 0;
    const qsizetype words = (data.size() + 3) / 4;
    for (qsizetype i = 0; i < words; ++i) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b) {
            const qsizetype at = i * 4 + b;
            word = (word << 8) | (at < data.size() ? quint8(data.at(at)) : 0u);
        }
        sum += word;
    }
    return sum;
}

void appendHex4(QByteArray &out, quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(value >> 12) & 15], digits[(value >> 8) & 15],
                         digits[(value >> 4) & 15], digits[value & 15]};
    out.append(hex, 4);
}

/** The PostScript name (name id 6) from the "name" table, Windows Unicode or Macintosh Roman. */
QByteArray postScriptNameOf(const QByteArray &name)
{
    const int count = readU16(name, 2);
    const int storage = readU16(name, 4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + qsizetype(i) * 12;
        const int platform = readU16(name, record);
        const int nameId = readU16(name, record + 6);
        const int length = readU16(name, record + 8);
        const qsizetype offset = qsizetype(storage) + readU16(name, record + 10);
        if (nameId != 6 || offset + length > name.size())
            continue;
        QByteArray result;
        if (platform == 3 || platform == 0) {
            for (int c = 0; c + 1 < length; c += 2)
                result += char(readU16(name, offset + c) & 0x7f);
        } else if (platform == 1) {
            result = name.mid(offset, length);
        }
        if (!result.isEmpty())
            return result;
    }
    return {};
}

QByteArray pdfNameOf(const QByteArray &text)
{
    QByteArray name;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_')
            name += c;
    }
    return name.isEmpty() ? QByteArrayLiteral("Font") : name;
}

} // namespace

ReportPdfFont::ReportPdfFont(const QRawFont &font) : m_font(font)
{
    m_head = table("head");
    m_hhea = table("hhea");
    m_maxp = table("maxp");
    m_hmtx = table("hmtx");
    m_loca = table("loca");
    m_glyf = table("glyf");
    if (m_head.size() < 54 || m_hhea.size() < 36 || m_maxp.size() < 6 || m_loca.isEmpty() ||
        m_glyf.isEmpty() || m_hmtx.isEmpty())
        return;
    m_unitsPerEm = readU16(m_head, 18);
    m_xMin = readS16(m_head, 36);
    m_yMin = readS16(m_head, 38);
    m_xMax = readS16(m_head, 40);
    m_yMax = readS16(m_head, 42);
    m_longLoca = readS16(m_head, 50) == 1;
    m_numGlyphs = readU16(m_maxp, 4);
    m_numHMetrics = readU16(m_hhea, 34);
    if (m_unitsPerEm < 16 || m_numGlyphs == 0 || m_numHMetrics == 0 ||
        m_loca.size() < (m_numGlyphs + 1) * (m_longLoca ? 4 : 2) ||
        m_hmtx.size() < m_numHMetrics * 4)
        return;
    // The line metrics as the font engine reads them: the horizontal header, else the typo
    // values of the OS/2 table, else its Windows values.
    const QByteArray os2 = table("OS/2");
    m_ascender = readS16(m_hhea, 4);
    m_descender = readS16(m_hhea, 6);
    if (m_ascender == 0 && m_descender == 0 && os2.size() >= 78) {
        m_ascender = readS16(os2, 68);
        m_descender = readS16(os2, 70);
        if (m_ascender == 0 && m_descender == 0) {
            m_ascender = readU16(os2, 74);
            m_descender = -int(readU16(os2, 76));
        }
    }
    m_weightClass = os2.size() >= 6 ? readU16(os2, 4) : 0;
    const QByteArray post = table("post");
    m_underlineThickness = readS16(post, 10);
    // Italic in the header's style bits, the OS/2 selection (italic or oblique) or by its angle.
    const int fsSelection = os2.size() >= 64 ? readU16(os2, 62) : 0;
    m_italic = (readU16(m_head, 44) & 0x2) || (fsSelection & 0x201) || readU32(post, 4) != 0;
    m_postScriptName = pdfNameOf(postScriptNameOf(table("name")));
    if (m_postScriptName == "Font")
        m_postScriptName = pdfNameOf(font.familyName().toLatin1());
    m_used.assign(std::size_t(m_numGlyphs), 0);
    m_mapped.assign(std::size_t(m_numGlyphs), 0);
    m_used[0] = 1; // the glyph shown for missing characters is always there
    m_valid = true;
}

QByteArray ReportPdfFont::table(const char *tag) const
{
    return m_font.fontTable(tag);
}

bool ReportPdfFont::glyphRange(quint32 glyph, quint32 *start, quint32 *end) const
{
    if (glyph >= quint32(m_numGlyphs))
        return false;
    if (m_longLoca) {
        *start = readU32(m_loca, qsizetype(glyph) * 4);
        *end = readU32(m_loca, qsizetype(glyph) * 4 + 4);
    } else {
        *start = quint32(readU16(m_loca, qsizetype(glyph) * 2)) * 2;
        *end = quint32(readU16(m_loca, qsizetype(glyph) * 2 + 2)) * 2;
    }
    return *start <= *end && *end <= quint32(m_glyf.size());
}

void ReportPdfFont::markComponents(quint32 glyph, int depth)
{
    // A composite glyph (negative contour count) is drawn from other glyphs: they must stay too.
    quint32 start = 0, end = 0;
    if (depth > 8 || !glyphRange(glyph, &start, &end) || end - start < 10)
        return;
    if (readS16(m_glyf, start) >= 0)
        return;
    qsizetype at = qsizetype(start) + 10;
    while (at + 4 <= qsizetype(end)) {
        const quint16 flags = readU16(m_glyf, at);
        const quint16 component = readU16(m_glyf, at + 2);
        if (component < m_numGlyphs && !m_used[component]) {
            m_used[component] = 1;
            markComponents(component, depth + 1);
        }
        at += 4 + ((flags & 0x0001) ? 4 : 2); // ARG_1_AND_2_ARE_WORDS
        if (flags & 0x0008)                   // WE_HAVE_A_SCALE
            at += 2;
        else if (flags & 0x0040) // WE_HAVE_AN_X_AND_Y_SCALE
            at += 4;
        else if (flags & 0x0080) // WE_HAVE_A_TWO_BY_TWO
            at += 8;
        if (!(flags & 0x0020)) // MORE_COMPONENTS
            break;
    }
}

void ReportPdfFont::useGlyph(quint32 glyph)
{
    if (!m_valid || glyph >= quint32(m_numGlyphs) || m_used[glyph])
        return;
    m_used[glyph] = 1;
    markComponents(glyph, 0);
}

void ReportPdfFont::useGlyph(quint32 glyph, const QString &characters)
{
    useGlyph(glyph);
    if (m_valid && glyph < quint32(m_numGlyphs) && !characters.isEmpty() && !m_mapped[glyph]) {
        m_mapped[glyph] = 1;
        m_characters.insert(glyph, characters);
    }
}

double ReportPdfFont::ascent() const
{
    return m_ascender * scale();
}

double ReportPdfFont::descent() const
{
    return m_descender * scale();
}

QByteArray ReportPdfFont::subsetProgram() const
{
    // Glyph ids stay as they are; the font ends after the highest glyph shown.
    int last = 0;
    for (int g = m_numGlyphs - 1; g > 0; --g) {
        if (m_used[std::size_t(g)]) {
            last = g;
            break;
        }
    }
    const int count = last + 1;

    QByteArray glyf;
    QByteArray loca;
    loca.reserve((count + 1) * 4);
    for (int g = 0; g < count; ++g) {
        appendU32(loca, quint32(glyf.size()));
        quint32 start = 0, end = 0;
        if (m_used[std::size_t(g)] && glyphRange(quint32(g), &start, &end) && end > start) {
            glyf.append(m_glyf.constData() + start, end - start);
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    appendU32(loca, quint32(glyf.size()));

    QByteArray hmtx;
    hmtx.reserve(count * 4);
    for (int g = 0; g < count; ++g) {
        quint16 advance = 0;
        qint16 bearing = 0;
        if (m_used[std::size_t(g)]) {
            const int metric = std::min(g, m_numHMetrics - 1);
            advance = readU16(m_hmtx, qsizetype(metric) * 4);
            bearing = g < m_numHMetrics ? readS16(m_hmtx, qsizetype(g) * 4 + 2)
                                        : readS16(m_hmtx, qsizetype(m_numHMetrics) * 4 +
                                                              (qsizetype(g) - m_numHMetrics) * 2);
        }
        appendU16(hmtx, advance);
        appendU16(hmtx, quint16(bearing));
    }

    QByteArray head = m_head;
    writeU32(head, 8, 0);  // checkSumAdjustment, set below
    writeU16(head, 50, 1); // indexToLocFormat: long offsets
    QByteArray hhea = m_hhea;
    writeU16(hhea, 34, quint16(count));
    QByteArray maxp = m_maxp;
    writeU16(maxp, 4, quint16(count));

    struct Table
    {
        const char *tag;
        QByteArray data;
    };
    // Sorted by tag, as the table directory must be. The hinting programs stay with the glyphs'
    // instructions; names, glyph names and character maps are not needed by a CID font.
    std::vector<Table> tables = {
        {"OS/2", table("OS/2")}, {"cvt ", table("cvt ")}, {"fpgm", table("fpgm")}, {"glyf", glyf},
        {"head", head},          {"hhea", hhea},          {"hmtx", hmtx},          {"loca", loca},
        {"maxp", maxp},          {"prep", table("prep")},
    };
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [](const Table &t) { return t.data.isEmpty(); }),
                 tables.end());

    const int numTables = int(tables.size());
    int power = 1;
    int log2 = 0;
    while (power * 2 <= numTables) {
        power *= 2;
        ++log2;
    }
    QByteArray font;
    appendU32(font, 0x00010000);
    appendU16(font, quint16(numTables));
    appendU16(font, quint16(power * 16));
    appendU16(font, quint16(log2));
    appendU16(font, quint16(numTables * 16 - power * 16));
    quint32 offset = quint32(12 + numTables * 16);
    qsizetype headOffset = -1;
    for (const Table &t : tables) {
        font.append(t.tag, 4);
        appendU32(font, tableChecksum(t.data));
        appendU32(font, offset);
        appendU32(font, quint32(t.data.size()));
        if (std::strcmp(t.tag, "head") == 0)
            headOffset = offset;
        offset += quint32((t.data.size() + 3) / 4 * 4);
    }
    for (const Table &t : tables) {
        font += t.data;
        while (font.size() % 4)
            font.append('\0');
    }
    if (headOffset >= 0)
        writeU32(font, headOffset + 8, 0xB1B0AFBA - tableChecksum(font));
    return font;
}

QByteArray ReportPdfFont::widths() const
{
    // Advance widths in thousandths of an em, rounded as the font engine gives unscaled ones;
    // runs of consecutive glyph ids share one list.
    QByteArray out("[");
    int g = 0;
    while (g < m_numGlyphs) {
        if (!m_used[std::size_t(g)]) {
            ++g;
            continue;
        }
        out += QByteArray::number(g);
        out += " [";
        bool first = true;
        while (g < m_numGlyphs && m_used[std::size_t(g)]) {
            const int metric = std::min(g, m_numHMetrics - 1);
            const int advance = readU16(m_hmtx, qsizetype(metric) * 4);
            if (!first)
                out += ' ';
            out += QByteArray::number(qRound(advance * scale()));
            first = false;
            ++g;
        }
        out += "] ";
    }
    out += ']';
    return out;
}

QByteArray ReportPdfFont::toUnicode() const
{
    QList<quint32> glyphs = m_characters.keys();
    std::sort(glyphs.begin(), glyphs.end());
    QByteArray out("/CIDInit /ProcSet findresource begin\n"
                   "12 dict begin\n"
                   "begincmap\n"
                   "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                   "/CMapName /Adobe-Identity-UCS def\n"
                   "/CMapType 2 def\n"
                   "1 begincodespacerange\n"
                   "<0000> <FFFF>\n"
                   "endcodespacerange\n");
    for (qsizetype from = 0; from < glyphs.size(); from += 100) {
        const qsizetype n = std::min<qsizetype>(100, glyphs.size() - from);
        out += QByteArray::number(n) + " beginbfchar\n";
        for (qsizetype i = from; i < from + n; ++i) {
            out += '<';
            appendHex4(out, glyphs[i]);
            out += "> <";
            for (const QChar c : m_characters.value(glyphs[i]))
                appendHex4(out, c.unicode());
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return out;
}
