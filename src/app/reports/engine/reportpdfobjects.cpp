/*
 * Turns report pages and the fonts and images they use into the numbered objects of a PDF, ending
 * with the cross-reference table that locates them. A run is open, then addPage for each page,
 * then finish; m_open guards that order and is cleared by the first page refused. Object numbers
 * are handed out before their objects are written, so objects can refer to ones further on in the
 * file. Images are written as soon as they are first asked for, while fonts, shared resources and
 * the page tree wait for finish, when everything used is known.
 */
#include "reportpdfwriter_p.h"

#include <QDateTime>

namespace reportpdf {

// Notes where the object starts before adding any byte of it, because finish copies these offsets
// into the cross-reference table. The id must already have its slot in m_offsets.
void Writer::beginObject(int id)
{
    m_offsets[std::size_t(id)] = m_out.position();
    QByteArray &b = m_out.buffer();
    b += QByteArray::number(id);
    b += " 0 obj\n";
}

// Writes a complete object of its own, so it must not be called between another object's
// beginObject and endObject. Compression comes first because /Length, the compressed size, stands
// ahead of the data; the line break before endstream is not counted in it.
void Writer::writeStream(int id, const QByteArray &dictionary, const char *data, std::size_t size,
                         Compression compression)
{
    m_deflater.deflate(data, size, compression, &m_deflated);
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

// Gives the image's index in m_images, not its object number; finish names the resource by that
// index, so index 2 becomes /Im2. An image is looked up by cache key first, which costs no pixel
// access, then by content, so equal pictures loaded separately share one object.
int Writer::imageFor(const QImage &image)
{
    const auto byKey = m_imageByKey.constFind(image.cacheKey());
    if (byKey != m_imageByKey.constEnd())
        return *byKey;
    // Both formats take 32 bits a pixel, so rows have no padding bytes and the hash below covers
    // pixels alone. ARGB32 is not premultiplied: the colours can go out as they are beside a
    // separate mask.
    const QImage argb = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                      : QImage::Format_RGB32);
    const size_t hash =
        qHashMulti(0, argb.width(), argb.height(),
                   qHash(QByteArrayView(reinterpret_cast<const char *>(argb.constBits()),
                                        argb.sizeInBytes())));
    // Different images may share a hash, so every entry under it is compared pixel by pixel. A
    // match also stores the new cache key, which makes the next lookup the quick one.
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
    // Each flag can only fall from true to false, so the scan stops once both have fallen.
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
    // One byte a pixel for grey, three for colour: a 10 by 4 picture takes 40 or 120 bytes.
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
    // 0 means no mask; object number 0 heads the free list and is not a usable object.
    int mask = 0;
    if (!opaque) {
        mask = allocate();
        writeStream(mask, "/Type /XObject /Subtype /Image /ColorSpace /DeviceGray " + size, alpha,
                    kResourceCompression);
    }
    const int id = allocate();
    QByteArray dictionary = "/Type /XObject /Subtype /Image /ColorSpace ";
    dictionary += gray ? "/DeviceGray " : "/DeviceRGB ";
    dictionary += size;
    if (mask)
        dictionary += " /SMask " + QByteArray::number(mask) + " 0 R";
    writeStream(id, dictionary, samples, kResourceCompression);

    const int index = int(m_images.size());
    // The converted copy is kept because later images with the same hash are compared with it.
    m_images.push_back(Image{argb, id});
    m_imageByKey.insert(image.cacheKey(), index);
    m_imageByContent.insert(hash, index);
    return index;
}

// Needs the slot ids that finish assigns, and must run after the last page, since the subset,
// widths and character map depend on all glyphs shown.
void Writer::writeFonts()
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        Font &slot = m_fonts[i];
        const ReportPdfFont &font = *slot.font;
        // A subset's name starts with six capitals of its own (ISO 32000-1, 9.6.4).
        QByteArray name = "DRV";
        // The font's index as three base-26 letters, lowest digit first: 0 gives AAA, 1 gives BAA,
        // 27 gives BBA.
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

        // Identity here and in the encoding above makes the character codes glyph ids, which works
        // because the subset keeps the face's ids.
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

        // /Length1 is the size of the program before compression, unlike the /Length that
        // writeStream adds.
        const QByteArray subset = font.subsetProgram();
        writeStream(program, "/Length1 " + QByteArray::number(subset.size()), subset,
                    kResourceCompression);
        writeStream(unicode, QByteArray(), font.toUnicode(), kResourceCompression);
    }
}

ReportPdfResult Writer::open(QString *error)
{
    if (!m_out.open()) {
        if (error)
            *error = m_out.errorString();
        return ReportPdfResult::Failed;
    }
    m_open = true;
    // These four numbers are reserved now, but their objects are written in finish.
    m_info = allocate();
    m_catalog = allocate();
    m_pages = allocate();
    m_resources = allocate();
    // The bytes above 127 in the second line mark the file as binary for programs that transfer
    // it.
    m_out.buffer() += "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    return ReportPdfResult::Written;
}

// All texts are checked before writePage, so a text that cannot be reproduced stops the page
// before any of it is written. After Unsupported, further calls to addPage or finish return
// Failed.
ReportPdfResult Writer::addPage(const ReportPage &page)
{
    if (!m_open)
        return ReportPdfResult::Failed;
    for (const ReportDrawOp &op : page.ops) {
        if (op.kind == ReportDrawOp::Text && !Reproducible(op)) {
            m_open = false;
            return ReportPdfResult::Unsupported;
        }
    }
    if (!writePage(page)) {
        m_open = false;
        return ReportPdfResult::Unsupported;
    }
    return ReportPdfResult::Written;
}

// Clears m_open at once, so a second call returns Failed. A document without pages is Unsupported
// and is not committed.
ReportPdfResult Writer::finish(QString *error)
{
    if (!m_open)
        return ReportPdfResult::Failed;
    m_open = false;
    if (m_pageIds.empty())
        return ReportPdfResult::Unsupported;
    for (Font &font : m_fonts)
        font.id = allocate();
    writeFonts();

    QByteArray &b = m_out.buffer();
    beginObject(m_resources);
    b += "<< /ProcSet [/PDF /Text /ImageB /ImageC] /ExtGState << /G0 << /Type /ExtGState /SA true "
         "/SM 0.02 /ca 1 /CA 1 /AIS false /SMask /None >>";
    // One graphics state per alpha value used, named after it: 128 becomes /GA128 with an opacity
    // of 128/255, about 0.502.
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
        // Long page lists are passed on in pieces, so the buffer stays small within this one
        // object too.
        if (b.size() > (1 << 19))
            m_out.drain();
    }
    m_out.buffer() += "] >>\n";
    endObject();

    beginObject(m_info);
    m_out.buffer() +=
        "<< /Title " + pdfTextString(m_title) + " /Creator " +
        pdfTextString(QStringLiteral("Drovana")) + " /Producer " +
        pdfTextString(QStringLiteral("Drovana")) + " /CreationDate (D:" +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() +
        "Z) >>\n";
    endObject();

    beginObject(m_catalog);
    m_out.buffer() += "<< /Type /Catalog /Pages " + QByteArray::number(m_pages) + " 0 R >>\n";
    endObject();

    // Taken before the table is added, as startxref must point at the word xref. Every object has
    // to be written by now for its offset to be known.
    const qint64 xref = m_out.position();
    m_out.buffer() +=
        "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
    // Starts at 1 because the heading above already holds entry 0. Each entry must be exactly 20
    // bytes, including the space before the line break, since readers find entries by multiplying;
    // offset 1234 is written as 0000001234.
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                      static_cast<long long>(m_offsets[i]));
        m_out.buffer().append(entry, 20);
        if (m_out.buffer().size() > (1 << 20))
            m_out.drain();
    }
    // /Size counts slot 0 as well, so it is the highest object number plus one.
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

} // namespace reportpdf
