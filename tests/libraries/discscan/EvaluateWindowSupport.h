#pragma once

// The calling records of an evaluation window over a working folder of the test's own, and the
// generator's discs with an activity trace of known bands, written as part pictures.

#include "DiscReader.h"
#include "discimage.h"
#include "discpictures.h"

#include <QDir>
#include <QTemporaryDir>

#include <array>
#include <memory>
#include <string>

namespace WindowSupport {

/** Degrees clockwise from the nose of a time of day in minutes (four minutes a degree). */
inline double Degrees(int minutes)
{
    return (minutes - 720) / 4.0;
}

/** One stretch of the drawn day: result code, from and to in minutes of the day. */
struct DrawnRow
{
    int code, from, to;
};

/** The rows the drawn day of TracedDisc reads as (1 LZ, 2 BZ, 3 SO, 4 PA). */
inline constexpr DrawnRow DrawnDay[] = {{4, 0, 360},    {1, 360, 510},   {4, 510, 555},
                                        {3, 555, 600},  {2, 600, 645},   {1, 645, 780},
                                        {4, 780, 1040}, {1, 1040, 1070}, {4, 1070, 1440}};

/** A disc of a drawn day (LZ 06:00-08:30, SO 09:15-10:00, BZ 10:00-10:45, LZ 10:45-13:00,
 *  LZ 17:20-17:50, rest between) upright at the middle of a 1452 x 1452 picture; with
 *  `plainScale` without the printed field of the scale's gap, at the given centre and turn;
 *  with `gapScale` a disc of the gap type, its day beside the gap and its bands lower. */
inline QImage TracedDisc(unsigned seed, bool darkLid = true, bool plainScale = false,
                         QPointF centre = QPointF(726.0, 726.0), double turnDegrees = 0.0,
                         bool gapScale = false)
{
    DiscPictures::Disc disc;
    disc.Centre = centre;
    disc.TurnDegrees = turnDegrees;
    disc.ScaleGap = !plainScale;
    disc.GapScale = gapScale;
    disc.Traces = false;
    const struct
    {
        int from, to;
        double height;
    } day[] = {
        {360, 510, 25.0}, {555, 600, 16.0}, {600, 645, 8.0}, {645, 780, 25.0}, {1040, 1070, 25.0}};
    for (const auto &d : day)
        disc.Activity.push_back({Degrees(d.from), Degrees(d.to), d.height});
    DiscPictures::Scene scene;
    scene.DarkLid = darkLid;
    scene.Seed = seed;
    scene.Discs.push_back(disc);
    return DiscPictures::Draw(scene);
}

/** The records of one call, with six result buffers and the folders as wide texts. */
struct Call
{
    explicit Call(int discs, std::uint8_t mode)
    {
        info = std::make_unique<TRecCalibrateInfo>();
        results = std::make_unique<TRecDiscResults>();
        options = std::make_unique<TRecDiscOptions>();
        work = QDir(folder.path()).filePath(QStringLiteral("work"));
        library = QDir(folder.path()).filePath(QStringLiteral("library"));
        QDir().mkpath(work);
        QDir().mkpath(library);
        Set(info->WorkDir, workText, work);
        Set(info->LibraryDir, libraryText, library);
        info->DiscCount = static_cast<std::uint8_t>(discs);
        info->Mode = mode;
        info->ColourLZ = 0x000000FF; // red
        info->ColourBZ = 0x0000FF00; // green
        info->ColourSO = 0x00FF0000; // blue
        info->ColourPA = 0x0000FFFF; // yellow
        for (int i = 0; i < 6; ++i) {
            TRecCalibrateDisc &entry = info->Discs[i];
            entry.InUse = i < discs ? 1 : 0;
            entry.CentreX = 726.0F;
            entry.CentreY = 726.0F;
            entry.Date = 46000.0 + i;
            entry.LimitBegin = 0.0;
            entry.LimitEnd = 0.99999999;
            entry.PlotAreaRow = 105;
            buffers[static_cast<std::size_t>(i)] = std::make_unique<TRecDiscResultBuffer>();
            results->Buffers[i] = buffers[static_cast<std::size_t>(i)].get();
        }
        results->DiscCount = static_cast<std::uint16_t>(discs);
    }

    static void Set(TRecWideBuffer &buffer, std::u16string &text, const QString &value)
    {
        text = value.toStdU16String();
        buffer.Text = text.data();
        buffer.Capacity = static_cast<std::int32_t>(text.size());
    }

    /** Writes the traced disc as "part<n>.bmp" for n = 1 .. count. */
    void WritePartFiles(int count) const
    {
        for (int n = 1; n <= count; ++n)
            DiscImage::SaveGreyBmp(TracedDisc(static_cast<unsigned>(20 + n)),
                                   QDir(work).filePath(QStringLiteral("part%1.bmp").arg(n)));
    }

    QTemporaryDir folder;
    QString work;
    QString library;
    std::u16string workText;
    std::u16string libraryText;
    std::u16string captionText;
    std::unique_ptr<TRecCalibrateInfo> info;
    std::unique_ptr<TRecDiscResults> results;
    std::unique_ptr<TRecDiscOptions> options;
    std::array<std::unique_ptr<TRecDiscResultBuffer>, 6> buffers;
};

} // namespace WindowSupport
