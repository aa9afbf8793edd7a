#pragma once

// The parts of the report PDF writer shared by its two units: the numbers, the file and the
// zlib stream, and the writer itself (page contents in reportpdfwriter.cpp, the file's
// objects, fonts and images in reportpdfobjects.cpp).

#include "reportdocument.h"
#include "reportpdffont.h"
#include "reportpdfwriter.h"
#include "reporttext.h"

#include <QHash>
#include <QSaveFile>

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <string>

// The page description follows ISO 32000-1: the page's user space is turned to the painter's
// (300 dots per inch, y downwards) and scaled to the document's 96 dpi units, as QPainter's
// PDF output does, so that every number written is the one it would write: texts are placed
// glyph by glyph with Td from the glyph places QPainter would compute (1/64 of a unit, cut
// towards zero), and the numbers have the same nine digits. PDF readers then compute the same
// places for every glyph, line and clip edge.

namespace reportpdf {

constexpr double kDeviceDpi = 300.0;
constexpr double kDocumentScale = kDeviceDpi / kReportDpi; // 3.125
/** A zlib level and the memory of its match finder. */
struct Compression
{
    int level = Z_DEFAULT_COMPRESSION;
    int memLevel = 8;
    bool operator==(const Compression &other) const
    {
        return level == other.level && memLevel == other.memLevel;
    }
};
/** Page contents: a fast level with a match finder of a size that page contents fill; a page's
    glyph steps repeat within a few lines, which it finds as well as a larger one. */
constexpr Compression kContentCompression{3, 6};
constexpr Compression kResourceCompression{}; // fonts and images: once each

/** The digits of a number of whole and fraction (billionths) parts: nine digits in all, the
    rest cut off, no trailing zeros. */
template <typename Out> void appendDigits(Out &out, bool negative, unsigned int whole, int fraction)
{
    char buffer[32];
    char *p = buffer;
    if (negative)
        *p++ = '-';
    char digits[12];
    int count = 0;
    for (unsigned int v = whole; v; v /= 10)
        digits[count++] = char('0' + v % 10);
    int places = 9; // the fraction's digits that are written
    if (count == 0) {
        *p++ = '0';
    } else {
        while (count) {
            *p++ = digits[--count];
            --places;
            fraction /= 10;
        }
    }
    if (fraction) {
        char tail[9];
        for (int i = places - 1; i >= 0; --i) {
            tail[i] = char('0' + fraction % 10);
            fraction /= 10;
        }
        while (places > 0 && tail[places - 1] == '0')
            --places;
        *p++ = '.';
        for (int i = 0; i < places; ++i)
            *p++ = tail[i];
    }
    out.append(buffer, p - buffer);
}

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
    const bool negative = value < 0;
    if (negative)
        value = -value;
    unsigned int whole = static_cast<unsigned int>(value);
    int fraction = static_cast<int>((value - double(whole)) * 1000000000);
    if (fraction == 1000000000) {
        ++whole;
        fraction = 0;
    }
    appendDigits(out, negative, whole, fraction);
}

/** appendReal of sixtyFourths / 64 (a glyph place or step), without the floating point: a 64th
    is 15,625,000 billionths exactly. */
template <typename Out> void appendSixtyFourths(Out &out, qint64 sixtyFourths)
{
    const bool negative = sixtyFourths < 0;
    const quint64 magnitude = negative ? 0 - quint64(sixtyFourths) : quint64(sixtyFourths);
    if ((magnitude >> 6) >= 4294967295u) {
        appendReal(out, double(sixtyFourths) / 64.0);
        return;
    }
    appendDigits(out, negative, static_cast<unsigned int>(magnitude >> 6),
                 static_cast<int>(magnitude & 63) * 15625000);
}

/** "x y w h re" of a rectangle, with a line break after the operator. */
template <typename Out, typename Rect> void appendRectangle(Out &out, const Rect &r)
{
    appendReal(out, r.x());
    out += ' ';
    appendReal(out, r.y());
    out += ' ';
    appendReal(out, r.width());
    out += ' ';
    appendReal(out, r.height());
    out += " re\n";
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

/** Text written into a fixed buffer that is known to be large enough. */
struct FixedText
{
    char *end;
    void append(const char *text, std::size_t size)
    {
        std::memcpy(end, text, size);
        end += size;
    }
    FixedText &operator+=(char c)
    {
        *end++ = c;
        return *this;
    }
};

/** The glyph place QPainter uses: the position in 1/64 units, cut towards zero. */
inline qint64 fixed(double value)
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
    bool deflate(const char *data, std::size_t size, Compression compression, QByteArray *out)
    {
        z_stream *stream = nullptr;
        for (auto &[c, s] : m_streams) {
            if (c == compression)
                stream = &s;
        }
        if (!stream) {
            m_streams.emplace_back(compression, z_stream{});
            stream = &m_streams.back().second;
            if (deflateInit2(stream, compression.level, Z_DEFLATED, MAX_WBITS, compression.memLevel,
                             Z_DEFAULT_STRATEGY) != Z_OK) {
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
    std::list<std::pair<Compression, z_stream>> m_streams; // z_streams must not move
};

inline QByteArray pdfTextString(const QString &text)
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

/** Whether the writer draws this text itself (underlined texts too); else the painter must. */
bool Reproducible(const ReportDrawOp &op);

/**
 * Writes the file page by page: open, one addPage per page (each written and forgotten), then
 * finish for the fonts, the images' and fonts' resources, the page tree and the cross-reference
 * table. What it keeps across pages is bounded: the fonts' used glyphs, each distinct image and
 * the most recently drawn texts' glyph steps.
 */
class Writer
{
public:
    Writer(const QString &fileName, const QString &title) : m_title(title), m_out(fileName)
    {
        m_content.reserve(1 << 18);
    }
    ReportPdfResult open(QString *error);
    ReportPdfResult addPage(const ReportPage &page);
    ReportPdfResult finish(QString *error);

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
        qreal advance = 0;
    };
    struct Entry
    {
        bool clip = false;
        bool underline = false;
        double underlineOffset = 0; ///< from the baseline down
        double underlineWidth = 0;  ///< the line's thickness
        std::vector<Line> lines;
    };
    using Key = ReportTextKey;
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
                     Compression compression);
    void writeStream(int id, const QByteArray &dictionary, const QByteArray &data,
                     Compression compression)
    {
        writeStream(id, dictionary, data.constData(), std::size_t(data.size()), compression);
    }

    bool writePage(const ReportPage &page);
    bool drawText(const ReportDrawOp &op);
    void drawRun(const Run &run, const QPointF &origin);
    const Entry *entryFor(const ReportDrawOp &op);
    QHash<Key, Entry>::iterator keepEntry(const Key &key, Entry &&entry);
    int fontFor(const QRawFont &raw, const QFont &requested);
    void mapCharacters(const ReportTextLayout::Line &line, const QGlyphRun &run, Font &font);
    int imageFor(const QImage &image);
    void writeFonts();

    /** "dx dy Td<glyph>Tj" of a glyph after a run's first, its step in 1/64 units; a run's
        glyphs repeat the steps of the characters before them, and the last written of each
        step and glyph are kept written. */
    void appendGlyphStep(std::string &out, qint64 dx, qint64 dy, quint32 glyph);
    struct GlyphStep
    {
        quint64 key = 0;
        std::uint8_t size = 0; ///< 0: none kept
        char text[47];
    };
    std::vector<GlyphStep> m_glyphSteps = std::vector<GlyphStep>(4096);
    /** A glyph place in 1/64 units as written; a page's runs start on few columns and rows,
        the last written ones kept. */
    void appendPlace(qint64 sixtyFourths);
    struct Place
    {
        bool used = false;
        qint64 value = 0;
        std::uint8_t size = 0;
        char text[23];
    };
    std::vector<Place> m_places = std::vector<Place>(512);
    /** A line's end as written; the grid's lines share their columns' and rows' places, the
        last written ones kept by their bits. */
    void appendCoordinate(double value);
    struct Coordinate
    {
        bool used = false;
        quint64 bits = 0;
        std::string text;
    };
    std::vector<Coordinate> m_coordinates = std::vector<Coordinate>(256);

    void beginText();
    void endText();
    void setFill(const QColor &color);
    void setStroke(const QColor &color);
    void setAlpha(int alpha);
    void setDash(int style);
    void restoreScale();
    /** Scales to the document and forgets the states set in the page's scale. */
    void scaleToDocument();
    void appendColor(const QColor &color);
    /** Sets the fill or stroke colour `current` to `color` by `operation` where it changes. */
    void setColor(QColor &current, const QColor &color, const char *operation);

    QString m_title;
    Output m_out;
    bool m_open = false;
    std::vector<qint64> m_offsets{0};
    std::vector<int> m_pageIds;
    int m_info = 0, m_catalog = 0, m_pages = 0, m_resources = 0;

    std::vector<QFont> m_requestedFonts;
    /** The texts drawn lately: when this generation is full it becomes the previous one, and a
        text found there moves back; the rest are dropped, so that a long report's mostly
        distinct texts keep memory bounded while its repeated ones stay. */
    QHash<Key, Entry> m_entries;
    QHash<Key, Entry> m_previousEntries;
    static constexpr qsizetype kEntriesPerGeneration = 16384;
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

} // namespace reportpdf
