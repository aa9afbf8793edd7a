#include "reportpdfwriter.h"

#include "reportdocument.h"
#include "reportpdffont.h"
#include "reporttext.h"

#include <QDateTime>
#include <QHash>
#include <QSaveFile>

#include <zlib.h>

#include <cmath>
#include <list>
#include <memory>
#include <string>

// The page description follows ISO 32000-1: the page's user space is turned to the painter's
// (300 dots per inch, y downwards) and scaled to the document's 96 dpi units, as QPainter's
// PDF output does, so that every number written is the one it would write: texts are placed
// glyph by glyph with Td from the glyph places QPainter would compute (1/64 of a unit, cut
// towards zero), and the numbers have the same nine digits. PDF readers then compute the same
// places for every glyph, line and clip edge.

namespace {

constexpr double kDeviceDpi = 300.0;
constexpr double kDocumentScale = kDeviceDpi / kReportDpi; // 3.125
constexpr int kContentLevel = 3; // page contents: a fast level (levels 1 to 3 cost alike)
constexpr int kResourceLevel = Z_DEFAULT_COMPRESSION; // fonts and images: once each

/** A number as QPainter's PDF output writes it: nine digits, the rest cut off. */
template <typename Out> void appendReal(Out &out, double value)
{
    if (!std::isfinite(value)) {
        out.append("0", 1);
        return;
    }
    if (std::fabs(value) >= 4294967295.0) {
        const QByteArray whole = QByteArray::number(std::trunc(value), 'f', 0);
        out.append(whole.constData(), whole.size());
        return;
    }
    char buffer[32];
    char *p = buffer;
    if (value < 0) {
        *p++ = '-';
        value = -value;
    }
    unsigned int whole = static_cast<unsigned int>(value);
    int fraction = static_cast<int>((value - double(whole)) * 1000000000);
    if (fraction == 1000000000) {
        ++whole;
        fraction = 0;
    }
    char digits[12];
    int count = 0;
    for (unsigned int v = whole; v; v /= 10)
        digits[count++] = char('0' + v % 10);
    int factor = 100000000;
    if (count == 0) {
        *p++ = '0';
    } else {
        while (count) {
            *p++ = digits[--count];
            factor /= 10;
            fraction /= 10;
        }
    }
    if (fraction) {
        *p++ = '.';
        while (factor) {
            *p++ = char('0' + (fraction / factor) % 10);
            factor /= 10;
        }
        while (p[-1] == '0')
            --p;
    }
    out.append(buffer, p - buffer);
}

template <typename Out> void appendHexGlyph(Out &out, quint32 glyph)
{
    static const char digits[] = "0123456789ABCDEF";
    const char text[6] = {'<',
                          digits[(glyph >> 12) & 15],
                          digits[(glyph >> 8) & 15],
                          digits[(glyph >> 4) & 15],
                          digits[glyph & 15],
                          '>'};
    out.append(text, 6);
}

/** The glyph place QPainter uses: the position in 1/64 units, cut towards zero. */
qint64 fixed(double value)
{
    return static_cast<qint64>(value * 64.0);
}

/** A zlib stream kept for the whole document: set up once, reset for every stream. */
class Deflater
{
public:
    Deflater() = default;
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;
    ~Deflater()
    {
        for (auto &[level, stream] : m_streams)
            deflateEnd(&stream);
    }
    /** Compresses data into out (zlib format, as FlateDecode reads it). */
    bool deflate(const char *data, std::size_t size, int level, QByteArray *out)
    {
        z_stream *stream = nullptr;
        for (auto &[l, s] : m_streams) {
            if (l == level)
                stream = &s;
        }
        if (!stream) {
            m_streams.emplace_back(level, z_stream{});
            stream = &m_streams.back().second;
            if (deflateInit(stream, level) != Z_OK) {
                m_streams.pop_back();
                return false;
            }
        } else {
            deflateReset(stream);
        }
        out->resize(qsizetype(deflateBound(stream, uLong(size))));
        stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        stream->avail_in = uInt(size);
        stream->next_out = reinterpret_cast<Bytef *>(out->data());
        stream->avail_out = uInt(out->size());
        const int result = ::deflate(stream, Z_FINISH);
        out->resize(qsizetype(stream->total_out));
        return result == Z_STREAM_END;
    }

private:
    std::list<std::pair<int, z_stream>> m_streams; // z_streams must not move
};

QByteArray pdfTextString(const QString &text)
{
    QByteArray out("<FEFF");
    for (const QChar c : text)
        out += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
    out += '>';
    return out;
}

/** The file, written through a large buffer. */
class Output
{
public:
    explicit Output(const QString &fileName) : m_file(fileName) { m_buffer.reserve(kChunk * 2); }
    bool open() { return m_file.open(QIODevice::WriteOnly); }
    qint64 position() const { return m_written + m_buffer.size(); }
    QByteArray &buffer() { return m_buffer; }
    void add(const QByteArray &data)
    {
        if (m_buffer.size() + data.size() > kChunk)
            drain();
        if (data.size() > kChunk)
            write(data);
        else
            m_buffer += data;
    }
    void drain()
    {
        if (!m_buffer.isEmpty()) {
            write(m_buffer);
            m_buffer.clear();
        }
    }
    bool commit()
    {
        drain();
        return !m_failed && m_file.commit();
    }
    QString errorString() const { return m_file.errorString(); }

private:
    static constexpr qsizetype kChunk = 1 << 20;
    void write(const QByteArray &data)
    {
        if (m_failed)
            return;
        if (m_file.write(data) != data.size())
            m_failed = true;
        m_written += data.size();
    }
    QSaveFile m_file;
    QByteArray m_buffer;
    qint64 m_written = 0;
    bool m_failed = false;
};

class Writer
{
public:
    Writer(const ReportDocument &document, const QString &fileName)
        : m_document(document), m_out(fileName)
    {
        m_content.reserve(1 << 18);
    }
    ReportPdfResult write(QString *error);

private:
    struct Run
    {
        int font = 0;
        double size = 0;
        QPointF first; ///< the first glyph's place in the layout
        quint32 firstGlyph = 0;
        std::string tail; ///< the Td/Tj of every glyph after the first
    };
    struct Line
    {
        QPointF offset;
        std::vector<Run> runs;
    };
    struct Entry
    {
        bool clip = false;
        std::vector<Line> lines;
    };
    struct Key
    {
        int font = 0;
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
    struct Font
    {
        std::unique_ptr<ReportPdfFont> font;
        QString face;
        int id = 0;
    };

    int allocate()
    {
        m_offsets.push_back(0);
        return int(m_offsets.size()) - 1;
    }
    void beginObject(int id);
    void endObject() { m_out.buffer() += "endobj\n"; }
    void writeStream(int id, const QByteArray &dictionary, const char *data, std::size_t size,
                     int level);
    void writeStream(int id, const QByteArray &dictionary, const QByteArray &data, int level)
    {
        writeStream(id, dictionary, data.constData(), std::size_t(data.size()), level);
    }

    bool writePage(const ReportPage &page);
    bool drawText(const ReportDrawOp &op);
    void drawRun(const Run &run, const QPointF &origin);
    const Entry *entryFor(const ReportDrawOp &op);
    int fontFor(const QRawFont &raw, const QFont &requested);
    void mapCharacters(const ReportTextLayout::Line &line, const QGlyphRun &run, Font &font);
    int imageFor(const QImage &image);
    void writeFonts();

    void appendStep(std::string &out, qint64 step);
    QHash<qint64, std::string> m_stepTexts; ///< a step in 1/64 units as written

    void beginText();
    void endText();
    void setFill(const QColor &color);
    void setStroke(const QColor &color);
    void setAlpha(int alpha);
    void setDash(int style);
    void restoreScale();
    void appendColor(const QColor &color);

    const ReportDocument &m_document;
    Output m_out;
    std::vector<qint64> m_offsets{0};
    std::vector<int> m_pageIds;
    int m_info = 0, m_catalog = 0, m_pages = 0, m_resources = 0;

    std::vector<QFont> m_requestedFonts;
    QHash<Key, Entry> m_entries;
    std::vector<Font> m_fonts;
    std::vector<std::pair<QRawFont, int>> m_rawFonts;
    bool m_unsupported = false;

    struct Image
    {
        QImage image;
        int id = 0;
    };
    QHash<qint64, int> m_imageByKey;
    QMultiHash<size_t, int> m_imageByContent;
    std::vector<Image> m_images;
    std::vector<int> m_alphas; ///< the fill and stroke alphas that have a graphics state

    std::string m_content; ///< the page being drawn
    Deflater m_deflater;
    QByteArray m_deflated;
    bool m_inText = false;
    QColor m_fill, m_stroke;
    int m_alpha = 255;
    int m_dash = -1;
    int m_tfFont = -1;
    double m_tfSize = 0;
};

void Writer::beginObject(int id)
{
    m_offsets[std::size_t(id)] = m_out.position();
    QByteArray &b = m_out.buffer();
    b += QByteArray::number(id);
    b += " 0 obj\n";
}

void Writer::writeStream(int id, const QByteArray &dictionary, const char *data, std::size_t size,
                         int level)
{
    m_deflater.deflate(data, size, level, &m_deflated);
    beginObject(id);
    QByteArray &b = m_out.buffer();
    b += "<< ";
    b += dictionary;
    b += " /Filter /FlateDecode /Length ";
    b += QByteArray::number(m_deflated.size());
    b += " >>\nstream\n";
    m_out.add(m_deflated);
    m_out.buffer() += "\nendstream\n";
    endObject();
    m_out.drain();
}

void Writer::appendStep(std::string &out, qint64 step)
{
    if (step == 0) {
        out += '0';
        return;
    }
    auto it = m_stepTexts.find(step);
    if (it == m_stepTexts.end()) {
        std::string text;
        appendReal(text, double(step) / 64.0);
        it = m_stepTexts.insert(step, text);
    }
    out += *it;
}

void Writer::beginText()
{
    if (!m_inText) {
        m_content += "BT\n";
        m_inText = true;
    }
}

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
    if (std::find(m_alphas.begin(), m_alphas.end(), alpha) == m_alphas.end())
        m_alphas.push_back(alpha);
    m_content += "/GA";
    m_content += std::to_string(alpha);
    m_content += " gs\n";
}

void Writer::setFill(const QColor &color)
{
    setAlpha(color.alpha());
    if (m_fill.isValid() && m_fill.rgb() == color.rgb())
        return;
    m_fill = color;
    appendColor(color);
    m_content += " rg\n";
}

void Writer::setStroke(const QColor &color)
{
    setAlpha(color.alpha());
    if (m_stroke.isValid() && m_stroke.rgb() == color.rgb())
        return;
    m_stroke = color;
    appendColor(color);
    m_content += " RG\n";
}

void Writer::setDash(int style)
{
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
    m_content += "Q\nq\n";
    appendReal(m_content, kDocumentScale);
    m_content += " 0 0 ";
    appendReal(m_content, kDocumentScale);
    m_content += " 0 0 cm\n";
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
    // A face lighter than asked for is emboldened by the painter, a slanted text is slanted:
    // both are left to it.
    const ReportPdfFont &font = *m_fonts[std::size_t(index)].font;
    if (requested.bold() && font.weightClass() > 0 && font.weightClass() < 600)
        return -1;
    if (requested.style() != QFont::StyleNormal)
        return -1;
    if (requested.stretch() != 0 && requested.stretch() != 100)
        return -1;
    m_rawFonts.emplace_back(raw, index);
    return index;
}

void Writer::mapCharacters(const ReportTextLayout::Line &line, const QGlyphRun &run, Font &font)
{
    // Each glyph stands for the character whose own glyph it is; a glyph that stands for
    // several (a ligature) takes the characters up to the next glyph's own character.
    const QList<quint32> shaped = run.glyphIndexes();
    bool known = true;
    for (const quint32 glyph : shaped)
        known = known && font.font->hasCharacters(glyph);
    if (known)
        return;
    const QString &text = line.text;
    const QList<quint32> own = run.rawFont().glyphIndexesForString(text);
    const bool aligned = own.size() == text.size();
    qsizetype c = 0;
    for (qsizetype g = 0; g < shaped.size(); ++g) {
        if (!aligned) {
            font.font->useGlyph(shaped[g]);
            continue;
        }
        while (c < own.size() && own[c] == 0)
            ++c;
        if (c < own.size() && own[c] == shaped[g]) {
            font.font->useGlyph(shaped[g], text.mid(c, 1));
            ++c;
            continue;
        }
        qsizetype next = c + 1;
        if (g + 1 < shaped.size()) {
            while (next < own.size() && own[next] != shaped[g + 1])
                ++next;
        } else {
            next = own.size();
        }
        if (next >= own.size() && g + 1 < shaped.size())
            next = c + 1;
        font.font->useGlyph(shaped[g], c < text.size() ? text.mid(c, next - c) : QString());
        c = next;
    }
}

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
    const Key key{fontIndex, op.flags, op.rect.width(), op.rect.height(), op.text};
    const auto found = m_entries.constFind(key);
    if (found != m_entries.constEnd())
        return &*found;

    const ReportTextLayout layout =
        LayoutReportText(op.font, ReportMetricsDevice(), op.rect.size(), op.flags, op.text);
    if (layout.fallback)
        return nullptr;
    Entry entry;
    entry.clip = layout.clip;
    for (const ReportTextLayout::Line &line : layout.lines) {
        Line out{line.offset, {}};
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
            run.tail.reserve(glyphs.size() * 20);
            for (qsizetype i = 1; i < glyphs.size(); ++i) {
                const qint64 dx = fixed(positions[i].x()) - fixed(positions[i - 1].x());
                const qint64 dy = fixed(positions[i - 1].y()) - fixed(positions[i].y());
                appendStep(run.tail, dx);
                run.tail += ' ';
                appendStep(run.tail, dy);
                run.tail += " Td";
                appendHexGlyph(run.tail, glyphs[i]);
                run.tail += "Tj\n";
            }
            out.runs.push_back(std::move(run));
        }
        entry.lines.push_back(std::move(out));
    }
    return &*m_entries.insert(key, std::move(entry));
}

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
    m_content += "1 0 0 -1 0 0 Tm\n";
    const QPointF first = origin + run.first;
    appendReal(m_content, double(fixed(first.x())) / 64.0);
    m_content += ' ';
    appendReal(m_content, 0.0 - double(fixed(first.y())) / 64.0);
    m_content += " Td";
    appendHexGlyph(m_content, run.firstGlyph);
    m_content += "Tj\n";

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
    if (!any)
        return true;
    if (entry->clip) {
        // The clip in the painter's device space, as the painter sets it: the cell's corners
        // scaled from document units.
        endText();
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
        appendReal(m_content, kDocumentScale);
        m_content += " 0 0 ";
        appendReal(m_content, kDocumentScale);
        m_content += " 0 0 cm\n";
        m_fill = QColor();
        m_stroke = QColor();
        m_dash = Qt::SolidLine;
        m_tfFont = -1;
        m_alpha = 255;
    }
    beginText();
    setFill(op.color);
    for (const Line &line : entry->lines) {
        const QPointF origin = op.rect.topLeft() + line.offset;
        for (const Run &run : line.runs)
            drawRun(run, origin);
    }
    if (entry->clip) {
        endText();
        restoreScale();
    }
    return true;
}

int Writer::imageFor(const QImage &image)
{
    const auto byKey = m_imageByKey.constFind(image.cacheKey());
    if (byKey != m_imageByKey.constEnd())
        return *byKey;
    const QImage argb = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                      : QImage::Format_RGB32);
    const size_t hash =
        qHashMulti(0, argb.width(), argb.height(),
                   qHash(QByteArrayView(reinterpret_cast<const char *>(argb.constBits()),
                                        argb.sizeInBytes())));
    for (auto it = m_imageByContent.constFind(hash);
         it != m_imageByContent.constEnd() && it.key() == hash; ++it) {
        if (m_images[std::size_t(*it)].image == argb) {
            m_imageByKey.insert(image.cacheKey(), *it);
            return *it;
        }
    }

    // Samples as DeviceRGB, or DeviceGray when every pixel is grey; transparency as a soft
    // mask (ISO 32000-1, 8.9 and 11.6.5.3).
    const int w = argb.width();
    const int h = argb.height();
    bool gray = true;
    bool opaque = true;
    for (int y = 0; y < h && (gray || opaque); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            gray = gray && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            opaque = opaque && qAlpha(p) == 255;
        }
    }
    QByteArray samples;
    QByteArray alpha;
    samples.reserve(qsizetype(w) * h * (gray ? 1 : 3));
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            if (gray) {
                samples += char(qRed(p));
            } else {
                const char rgb[3] = {char(qRed(p)), char(qGreen(p)), char(qBlue(p))};
                samples.append(rgb, 3);
            }
            if (!opaque)
                alpha += char(qAlpha(p));
        }
    }
    const QByteArray size = "/Width " + QByteArray::number(w) + " /Height " +
                            QByteArray::number(h) + " /BitsPerComponent 8";
    int mask = 0;
    if (!opaque) {
        mask = allocate();
        writeStream(mask, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray " + size, alpha,
                    kResourceLevel);
    }
    const int id = allocate();
    QByteArray dictionary = "/Type /XObject /Subtype /Image /ColorSpace ";
    dictionary += gray ? "/DeviceGray " : "/DeviceRGB ";
    dictionary += size;
    if (mask)
        dictionary += " /SMask " + QByteArray::number(mask) + " 0 R";
    writeStream(id, dictionary, samples, kResourceLevel);

    const int index = int(m_images.size());
    m_images.push_back(Image{argb, id});
    m_imageByKey.insert(image.cacheKey(), index);
    m_imageByContent.insert(hash, index);
    return index;
}

bool Writer::writePage(const ReportPage &page)
{
    // A4 in whole points, as the page layouts give it; landscape when wider than high.
    const bool landscape = page.size.width() > page.size.height();
    const int width = landscape ? 842 : 595;
    const int height = landscape ? 595 : 842;

    m_content.clear();
    m_inText = false;
    m_fill = QColor();
    m_stroke = QColor();
    m_alpha = 255;
    m_dash = Qt::SolidLine;
    m_tfFont = -1;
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
        case ReportDrawOp::Text:
            if (!drawText(op))
                return false;
            break;
        case ReportDrawOp::FillRect:
            endText();
            setFill(op.color);
            appendReal(m_content, r.x());
            m_content += ' ';
            appendReal(m_content, r.y());
            m_content += ' ';
            appendReal(m_content, r.width());
            m_content += ' ';
            appendReal(m_content, r.height());
            m_content += " re\nf\n";
            break;
        case ReportDrawOp::Rect:
            endText();
            setStroke(op.color);
            setDash(Qt::SolidLine);
            appendReal(m_content, r.x());
            m_content += ' ';
            appendReal(m_content, r.y());
            m_content += ' ';
            appendReal(m_content, r.width());
            m_content += ' ';
            appendReal(m_content, r.height());
            m_content += " re\nS\n";
            break;
        case ReportDrawOp::Line:
            endText();
            setStroke(op.color);
            setDash(op.flags);
            appendReal(m_content, r.left());
            m_content += ' ';
            appendReal(m_content, r.top());
            m_content += " m\n";
            appendReal(m_content, r.right());
            m_content += ' ';
            appendReal(m_content, r.bottom());
            m_content += " l\nS\n";
            break;
        case ReportDrawOp::Image: {
            if (op.image.isNull() || r.isEmpty())
                break;
            endText();
            const int image = imageFor(op.image);
            m_content += "q\n";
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

    const int contents = allocate();
    writeStream(contents, QByteArray(), m_content.data(), m_content.size(), kContentLevel);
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

void Writer::writeFonts()
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        Font &slot = m_fonts[i];
        const ReportPdfFont &font = *slot.font;
        // A subset's name starts with six capitals of its own (ISO 32000-1, 9.6.4).
        QByteArray name = "DRV";
        int n = int(i);
        for (int k = 0; k < 3; ++k) {
            name += char('A' + n % 26);
            n /= 26;
        }
        name += '+';
        name += font.postScriptName();

        const int cid = allocate();
        const int descriptor = allocate();
        const int program = allocate();
        const int unicode = allocate();

        beginObject(slot.id);
        QByteArray &b = m_out.buffer();
        b += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
             " /Encoding /Identity-H /DescendantFonts [" + QByteArray::number(cid) +
             " 0 R] /ToUnicode " + QByteArray::number(unicode) + " 0 R >>\n";
        endObject();

        beginObject(cid);
        m_out.buffer() += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                          "/Supplement 0 >> /FontDescriptor " +
                          QByteArray::number(descriptor) + " 0 R /CIDToGIDMap /Identity /W " +
                          font.widths() + " >>\n";
        endObject();

        QByteArray d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [";
        appendReal(d, font.bboxLeft());
        d += ' ';
        appendReal(d, font.bboxBottom());
        d += ' ';
        appendReal(d, font.bboxRight());
        d += ' ';
        appendReal(d, font.bboxTop());
        d += "] /ItalicAngle 0 /Ascent ";
        appendReal(d, font.ascent());
        d += " /Descent ";
        appendReal(d, font.descent());
        d += " /CapHeight ";
        appendReal(d, font.ascent());
        d += " /StemV ";
        appendReal(d, font.stemV());
        d += " /FontFile2 " + QByteArray::number(program) + " 0 R >>\n";
        beginObject(descriptor);
        m_out.buffer() += d;
        endObject();

        const QByteArray subset = font.subsetProgram();
        writeStream(program, "/Length1 " + QByteArray::number(subset.size()), subset,
                    kResourceLevel);
        writeStream(unicode, QByteArray(), font.toUnicode(), kResourceLevel);
    }
}

ReportPdfResult Writer::write(QString *error)
{
    if (m_document.pages.empty())
        return ReportPdfResult::Unsupported;
    for (const ReportPage &page : m_document.pages) {
        for (const ReportDrawOp &op : page.ops) {
            if (op.kind == ReportDrawOp::Text &&
                !ReportTextReproducible(op.font, op.flags, op.text))
                return ReportPdfResult::Unsupported;
        }
    }
    if (!m_out.open()) {
        if (error)
            *error = m_out.errorString();
        return ReportPdfResult::Failed;
    }
    m_info = allocate();
    m_catalog = allocate();
    m_pages = allocate();
    m_resources = allocate();
    m_out.buffer() += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";

    for (const ReportPage &page : m_document.pages) {
        if (!writePage(page))
            return ReportPdfResult::Unsupported;
    }
    for (Font &font : m_fonts)
        font.id = allocate();
    writeFonts();

    QByteArray &b = m_out.buffer();
    beginObject(m_resources);
    b += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /ExtGState << /G0 << /Type /ExtGState /SA true "
         "/SM 0.02 /ca 1 /CA 1 /AIS false /SMask /None >>";
    for (const int alpha : m_alphas) {
        b += " /GA" + QByteArray::number(alpha) + " << /Type /ExtGState /SA true /SM 0.02 /ca ";
        appendReal(b, alpha / 255.0);
        b += " /CA ";
        appendReal(b, alpha / 255.0);
        b += " /AIS false /SMask /None >>";
    }
    b += " >> /Font <<";
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        b += " /F" + QByteArray::number(int(i)) + ' ' + QByteArray::number(m_fonts[i].id) + " 0 R";
    b += " >> /XObject <<";
    for (std::size_t i = 0; i < m_images.size(); ++i)
        b +=
            " /Im" + QByteArray::number(int(i)) + ' ' + QByteArray::number(m_images[i].id) + " 0 R";
    b += " >> >>\n";
    endObject();

    beginObject(m_pages);
    b += "<< /Type /Pages /Count " + QByteArray::number(qsizetype(m_pageIds.size())) + " /Kids [";
    for (const int id : m_pageIds) {
        b += QByteArray::number(id);
        b += " 0 R ";
        if (b.size() > (1 << 19))
            m_out.drain();
    }
    m_out.buffer() += "] >>\n";
    endObject();

    beginObject(m_info);
    m_out.buffer() +=
        "<< /Title " + pdfTextString(m_document.title) + " /Creator " +
        pdfTextString(QStringLiteral("Drovana")) + " /Producer " +
        pdfTextString(QStringLiteral("Drovana")) + " /CreationDate (D:" +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() +
        "Z) >>\n";
    endObject();

    beginObject(m_catalog);
    m_out.buffer() += "<< /Type /Catalog /Pages " + QByteArray::number(m_pages) + " 0 R >>\n";
    endObject();

    const qint64 xref = m_out.position();
    m_out.buffer() +=
        "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                      static_cast<long long>(m_offsets[i]));
        m_out.buffer().append(entry, 20);
        if (m_out.buffer().size() > (1 << 20))
            m_out.drain();
    }
    m_out.buffer() += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size())) +
                      " /Root " + QByteArray::number(m_catalog) + " 0 R /Info " +
                      QByteArray::number(m_info) + " 0 R >>\nstartxref\n" +
                      QByteArray::number(xref) + "\n%%EOF\n";
    if (!m_out.commit()) {
        if (error)
            *error = m_out.errorString();
        return ReportPdfResult::Failed;
    }
    return ReportPdfResult::Written;
}

} // namespace

ReportPdfResult WriteReportPdf(const ReportDocument &document, const QString &fileName,
                               QString *error)
{
    Writer writer(document, fileName);
    return writer.write(error);
}
