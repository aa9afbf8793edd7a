/*
 * Turns the bytes of BMP and JPEG files into 8-bit grey images, writes such images back as BMP,
 * and samples or turns them. LoadGreyImage hands the file's bytes to DecodeGreyImage, which checks
 * the container first, then lets Qt decode it and passes the result through ToGrey8. Failures come
 * back as a null image or false, with the reason in the optional error string. RotateAbout fetches
 * its pixels through SampleBilinear.
 */
#include "discimage.h"

#include "upByteReader.h"

#include "prgImageProcessing.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace DiscImage {

namespace {

void SetError(QString *errorText, const QString &text)
{
    if (errorText)
        *errorText = text;
}

// Checks the headers of a Windows bitmap (file header, info header) against the file's length:
// an uncompressed picture must hold all its rows.
QString CheckBmp(const QByteArray &bytes)
{
    // The 14-byte file header and the 12-byte core header are the least a bitmap can have; with
    // them present the reads of bytes 10 to 17 stay inside the data.
    if (bytes.size() < 26)
        return QStringLiteral("bitmap file cut inside its headers");
    TByteReader reader(bytes);
    reader.Seek(10);
    const std::uint32_t offset = reader.ReadU32LE();
    const std::uint32_t infoSize = reader.ReadU32LE();
    if (infoSize < 40) // the old 12-byte core header: left to the reader
        return {};
    if (bytes.size() < 14 + 40)
        return QStringLiteral("bitmap file cut inside its headers");
    // The reader now stands at byte 18. Both fields are signed: a negative height marks rows
    // stored top down.
    const auto width = static_cast<std::int32_t>(reader.ReadU32LE());
    const auto height = static_cast<std::int32_t>(reader.ReadU32LE());
    reader.Seek(28);
    const std::uint16_t bits = reader.ReadU16LE();
    const std::uint32_t compression = reader.ReadU32LE();
    // Widened before abs, because the lowest 32-bit height has no positive counterpart in 32 bits.
    const std::int64_t rows = std::abs(static_cast<std::int64_t>(height));
    if (width <= 0 || rows == 0 || width > MaxSide || rows > MaxSide)
        return QStringLiteral("bitmap of %1 x %2 pixels is empty or larger than %3 x %3")
            .arg(width)
            .arg(height)
            .arg(MaxSide);
    // Only uncompressed rows have a length that follows from the size. They are padded to 4 bytes:
    // 10 pixels of 24 bits take (240 + 31) / 32 * 4 = 32 bytes, not 30.
    if (compression == 0 && bits > 0 && bits <= 32) {
        const std::int64_t stride = (static_cast<std::int64_t>(width) * bits + 31) / 32 * 4;
        if (static_cast<std::int64_t>(offset) + stride * rows > bytes.size())
            return QStringLiteral("bitmap file truncated: %1 bytes of %2")
                .arg(bytes.size())
                .arg(offset + stride * rows);
    }
    return {};
}

// A JPEG stream begins with the start-of-image marker and ends with the end-of-image marker.
QString CheckJpeg(const QByteArray &bytes)
{
    int end = static_cast<int>(bytes.size());
    while (end > 2 && bytes[end - 1] == '\0')
        --end; // padding some writers leave behind the stream
    if (end < 4 || static_cast<std::uint8_t>(bytes[end - 2]) != 0xFF ||
        static_cast<std::uint8_t>(bytes[end - 1]) != 0xD9)
        return QStringLiteral("JPEG file truncated: no end-of-image marker");
    return {};
}

} // namespace

// Copies one byte per pixel, so the picture must be 8 bits deep; row by row, because scan lines
// may carry padding.
QImage IndexAsGrey(const QImage &image)
{
    QImage grey(image.width(), image.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), image.width(), grey.scanLine(y));
    return grey;
}

QImage ToGrey8(const QImage &image)
{
    if (image.isNull())
        return {};
    if (image.format() == QImage::Format_Grayscale8)
        return image;
    QImage grey(image.width(), image.height(), QImage::Format_Grayscale8);
    if (image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = image.colorTable();
        std::uint8_t map[256];
        // Filled for all 256 byte values, so a pixel beyond a short palette keeps its index as
        // grey. A palette entry (10, 20, 40) becomes 70 / 3 = 23.
        for (int i = 0; i < 256; ++i) {
            map[i] = i < table.size()
                         ? static_cast<std::uint8_t>(
                               (qRed(table[i]) + qGreen(table[i]) + qBlue(table[i])) / 3)
                         : static_cast<std::uint8_t>(i);
        }
        for (int y = 0; y < image.height(); ++y) {
            const std::uint8_t *src = image.constScanLine(y);
            std::uint8_t *dst = grey.scanLine(y);
            for (int x = 0; x < image.width(); ++x)
                dst[x] = map[src[x]];
        }
        return grey;
    }
    // Other formats are brought to one QRgb per pixel. The mean is unweighted, unlike qGray: pure
    // red gives 255 / 3 = 85.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        std::uint8_t *dst = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = static_cast<std::uint8_t>((qRed(src[x]) + qGreen(src[x]) + qBlue(src[x])) / 3);
    }
    return grey;
}

QImage DecodeGreyImage(const QByteArray &bytes, QString *errorText)
{
    QString problem;
    // The leading bytes decide the format, not a file name.
    if (bytes.startsWith("BM"))
        problem = CheckBmp(bytes);
    else if (bytes.startsWith("\xFF\xD8"))
        problem = CheckJpeg(bytes);
    else
        problem = QStringLiteral("neither a bitmap nor a JPEG picture");
    if (!problem.isEmpty()) {
        SetError(errorText, problem);
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Taken before the pixels are decoded, so an oversized picture is refused early. For a JPEG
    // this is the first look at its dimensions.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxSide || size.height() > MaxSide) {
        SetError(errorText, QStringLiteral("picture of %1 x %2 pixels is unreadable or larger than "
                                           "%3 x %3")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(MaxSide));
        return {};
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        SetError(errorText, QStringLiteral("damaged picture: %1").arg(reader.errorString()));
        return {};
    }
    return ToGrey8(image);
}

QImage LoadGreyImage(const QString &path, QString *errorText)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(errorText, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return {};
    }
    // Checked before readAll takes the whole file into memory. A 7168 x 7168 picture at 32 bits
    // needs about 206 million bytes and fits well below.
    if (file.size() > 512LL * 1024 * 1024) {
        SetError(errorText, QStringLiteral("%1: file too large").arg(path));
        return {};
    }
    QString problem;
    QImage image = DecodeGreyImage(file.readAll(), &problem);
    if (image.isNull())
        SetError(errorText, QStringLiteral("%1: %2").arg(path, problem));
    return image;
}

bool SaveGreyBmp(const QImage &grey, const QString &path, QString *errorText)
{
    QImage indexed(grey.width(), grey.height(), QImage::Format_Indexed8);
    indexed.setColorTable(CreateGrayPalette());
    const QImage source = ToGrey8(grey);
    for (int y = 0; y < source.height(); ++y)
        std::copy_n(source.constScanLine(y), source.width(), indexed.scanLine(y));
    // QSaveFile replaces the target only in commit, so a failed write leaves an existing picture
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !indexed.save(&file, "BMP") || !file.commit()) {
        SetError(errorText, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

double SampleBilinear(const QImage &grey, double x, double y, double outside)
{
    const int w = grey.width();
    const int h = grey.height();
    // Negated so that NaN coordinates also read as outside; an empty picture ends here too.
    if (!(x >= 0.0 && y >= 0.0 && x <= w - 1 && y <= h - 1))
        return outside;
    // Stops at w - 2 so that the last column still has a right neighbour: with w = 100, x = 99
    // gives ix = 98 and fx = 1, which is pixel 99 itself. A picture one pixel wide uses column 0
    // for both sides.
    const int ix = std::min(static_cast<int>(x), w - 2 < 0 ? 0 : w - 2);
    const int iy = std::min(static_cast<int>(y), h - 2 < 0 ? 0 : h - 2);
    const double fx = x - ix;
    const double fy = y - iy;
    const std::uint8_t *r0 = grey.constScanLine(iy);
    const std::uint8_t *r1 = grey.constScanLine(std::min(iy + 1, h - 1));
    const int x1 = std::min(ix + 1, w - 1);
    const double top = r0[ix] + (r0[x1] - r0[ix]) * fx;
    const double bottom = r1[ix] + (r1[x1] - r1[ix]) * fx;
    return top + (bottom - top) * fy;
}

// Walks the target and looks up the source point of each pixel, so the turn leaves no gaps. At 90
// degrees a target pixel 10 right of the centre reads the source 10 below it.
QImage RotateAbout(const QImage &grey, QPointF centre, double degrees, int fill)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    QImage out(grey.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < out.height(); ++y) {
        std::uint8_t *o = out.scanLine(y);
        const double dy = y - centre.y();
        for (int x = 0; x < out.width(); ++x) {
            const double dx = x - centre.x();
            const double v = SampleBilinear(grey, centre.x() + dx * c - dy * s,
                                            centre.y() + dx * s + dy * c, fill);
            // Interpolated values stay within 0..255; fill must do so too, or the cast changes it.
            o[x] = static_cast<std::uint8_t>(std::lrint(v));
        }
    }
    return out;
}

} // namespace DiscImage
