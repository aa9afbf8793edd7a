#include "reportpdffont.h"

#include <QtEndian>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>

// The header tables' fields read here are those of the published OpenType layouts ("head",
// "hhea", "OS/2", "post"); every offset is checked against the table's size. The glyphs, their
// advances, the names and the font program are HarfBuzz's.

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

void appendHex4(QByteArray &out, quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    const char hex[4] = {digits[(value >> 12) & 15], digits[(value >> 8) & 15],
                         digits[(value >> 4) & 15], digits[value & 15]};
    out.append(hex, 4);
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

/** A blob that owns its bytes. */
hb_blob_t *blobOf(QByteArray data)
{
    auto *owned = new QByteArray(std::move(data));
    return hb_blob_create(owned->constData(), static_cast<unsigned int>(owned->size()),
                          HB_MEMORY_MODE_READONLY, owned,
                          [](void *bytes) { delete static_cast<QByteArray *>(bytes); });
}

hb_tag_t tagOf(const char *tag)
{
    return HB_TAG(tag[0], tag[1], tag[2], tag[3]);
}

/** The tables of a TrueType face that its program and its metrics need. */
constexpr const char *kFaceTables[] = {"OS/2", "cvt ", "fpgm", "glyf", "head", "hhea",
                                       "hmtx", "loca", "maxp", "name", "post", "prep"};

/** Tables the embedded program leaves out: a CID font needs no names, glyph names nor maps. */
constexpr const char *kDroppedTables[] = {"name", "post", "cmap"};

} // namespace

ReportPdfFont::ReportPdfFont(const QRawFont &font) : m_font(font)
{
    const QByteArray head = table("head");
    const QByteArray hhea = table("hhea");
    if (head.size() < 54 || hhea.size() < 36 || table("maxp").size() < 6 ||
        table("loca").isEmpty() || table("glyf").isEmpty() || table("hmtx").isEmpty())
        return;
    // The face as a font file of its tables, for HarfBuzz.
    hb_face_t *builder = hb_face_builder_create();
    for (const char *tag : kFaceTables) {
        QByteArray data = table(tag);
        if (data.isEmpty())
            continue;
        hb_blob_t *blob = blobOf(std::move(data));
        hb_face_builder_add_table(builder, tagOf(tag), blob);
        hb_blob_destroy(blob);
    }
    hb_blob_t *file = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    m_face = hb_face_create(file, 0);
    hb_blob_destroy(file);

    m_unitsPerEm = int(hb_face_get_upem(m_face));
    m_numGlyphs = int(hb_face_get_glyph_count(m_face));
    if (m_unitsPerEm < 16 || m_numGlyphs == 0)
        return;
    m_xMin = readS16(head, 36);
    m_yMin = readS16(head, 38);
    m_xMax = readS16(head, 40);
    m_yMax = readS16(head, 42);
    // The line metrics as the font engine reads them: the horizontal header, else the typo
    // values of the OS/2 table, else its Windows values.
    const QByteArray os2 = table("OS/2");
    m_ascender = readS16(hhea, 4);
    m_descender = readS16(hhea, 6);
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
    m_italic = (readU16(head, 44) & 0x2) || (fsSelection & 0x201) || readU32(post, 4) != 0;

    char name[128];
    unsigned int length = sizeof name;
    hb_ot_name_get_utf8(m_face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name);
    m_postScriptName = pdfNameOf(QByteArray(name, int(std::min<unsigned int>(length, 127))));
    if (m_postScriptName == "Font")
        m_postScriptName = pdfNameOf(font.familyName().toLatin1());
    m_used.assign(std::size_t(m_numGlyphs), 0);
    m_mapped.assign(std::size_t(m_numGlyphs), 0);
    m_used[0] = 1; // the glyph shown for missing characters is always there
    m_valid = true;
}

ReportPdfFont::~ReportPdfFont()
{
    hb_face_destroy(m_face);
}

QByteArray ReportPdfFont::table(const char *tag) const
{
    return m_font.fontTable(tag);
}

void ReportPdfFont::useGlyph(quint32 glyph)
{
    if (!m_valid || glyph >= quint32(m_numGlyphs))
        return;
    m_used[glyph] = 1;
    m_subsetMade = false;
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

void ReportPdfFont::makeSubset() const
{
    if (m_subsetMade)
        return;
    m_subsetMade = true;
    m_program.clear();
    m_kept.assign(std::size_t(m_numGlyphs), 0);
    m_advances.assign(std::size_t(m_numGlyphs), 0);
    if (!m_valid)
        return;
    // Glyph ids stay as they are, the outline of the glyph for missing characters too, and the
    // hinting stays with the glyphs; HarfBuzz adds the glyphs a composite glyph is made of.
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    if (!input)
        return;
    hb_set_t *glyphs = hb_subset_input_glyph_set(input);
    for (int g = 0; g < m_numGlyphs; ++g) {
        if (m_used[std::size_t(g)])
            hb_set_add(glyphs, hb_codepoint_t(g));
    }
    hb_set_t *dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char *tag : kDroppedTables)
        hb_set_add(dropped, tagOf(tag));
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    hb_subset_plan_t *plan = hb_subset_plan_create_or_fail(m_face, input);
    hb_subset_input_destroy(input);
    if (!plan)
        return;
    const hb_map_t *kept = hb_subset_plan_old_to_new_glyph_mapping(plan);
    hb_font_t *font = hb_font_create(m_face); // scaled to the face's units
    for (int g = 0; g < m_numGlyphs; ++g) {
        if (hb_map_has(kept, hb_codepoint_t(g))) {
            m_kept[std::size_t(g)] = 1;
            m_advances[std::size_t(g)] = int(hb_font_get_glyph_h_advance(font, hb_codepoint_t(g)));
        }
    }
    hb_font_destroy(font);
    if (hb_face_t *subset = hb_subset_plan_execute_or_fail(plan)) {
        hb_blob_t *blob = hb_face_reference_blob(subset);
        unsigned int size = 0;
        const char *data = hb_blob_get_data(blob, &size);
        m_program = QByteArray(data, qsizetype(size));
        hb_blob_destroy(blob);
        hb_face_destroy(subset);
    }
    hb_subset_plan_destroy(plan);
}

QByteArray ReportPdfFont::subsetProgram() const
{
    makeSubset();
    return m_program;
}

QByteArray ReportPdfFont::widths() const
{
    // Advance widths in thousandths of an em, rounded as the font engine gives unscaled ones;
    // runs of consecutive glyph ids share one list.
    makeSubset();
    QByteArray out("[");
    int g = 0;
    while (g < m_numGlyphs) {
        if (!m_kept[std::size_t(g)]) {
            ++g;
            continue;
        }
        out += QByteArray::number(g);
        out += " [";
        bool first = true;
        while (g < m_numGlyphs && m_kept[std::size_t(g)]) {
            if (!first)
                out += ' ';
            out += QByteArray::number(qRound(m_advances[std::size_t(g)] * scale()));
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
