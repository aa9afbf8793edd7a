// Feeds arbitrary bytes to the scan library's picture reader and, when they are a picture,
// finds the discs on it and adjusts the first one. Seeds: BMP and JPEG files of disc scans.
#include "disccalibration.h"
#include "discfinding.h"
#include "discimage.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QString error;
    const QImage picture = DiscImage::DecodeGreyImage(bytes, &error);
    if (picture.isNull())
        return 0;
    // Large pictures are valid but slow: the search's own limits are tested elsewhere.
    if (static_cast<qint64>(picture.width()) * picture.height() > 4 * 1024 * 1024)
        return 0;
    DiscFinding::Finding finding = DiscFinding::FindDiscs(picture);
    if (!finding.Discs.empty())
        DiscCalibration::AdjustDisc(finding.Discs.front().Image);
    return 0;
}
