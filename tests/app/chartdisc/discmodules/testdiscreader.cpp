// A stand-in of the scan module: the version it reports and the exports it has are chosen at
// build time; what execute does is read from DROVANA_TEST_DISCREADER:
//   cancel       return 2 after changing the options and the offset settings
//   two          fill every disc entry in use with four activities and return 1
//   offset       one disc with activities around a night offset period, return 1
//   overlap      one disc whose activities last longer than the disc, return 1
//   unevaluated  hand back the buffers of the discs in use without marking them, return 1
//   count        one buffer with 2000 activities, return 1
//   nan          one activity with a time that is no number, return 1
//   fail         return 0 with a reason in LastErrorText
// Before it acts it writes what it received to "received.txt" in the working directory.
#include "DiscReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

std::u16string lastError;

std::string narrow(const TRecWideBuffer &b)
{
    std::string s;
    for (int i = 0; b.Text && i < b.Capacity && b.Text[i]; ++i)
        s += char(b.Text[i] < 128 ? b.Text[i] : '?');
    return s;
}

void writeReceived(const TRecCalibrateInfo &info, const TRecDiscOptions &o)
{
    const std::string path = narrow(info.WorkDir) + "received.txt";
    FILE *f = std::fopen(path.c_str(), "w");
    if (!f)
        return;
    std::fprintf(f, "count=%d mode=%d r300=%d readfile=%d maxspeed=%d\n", info.DiscCount, info.Mode,
                 info.Reserved300, info.ReadFromFile, info.MaxSpeedAvailable);
    for (int n = 0; n < 3; ++n)
        std::fprintf(f, "disc%d inuse=%d date=%.6f limitend=%.9f row=%d textcap=%d\n", n + 1,
                     info.Discs[n].InUse, info.Discs[n].Date, info.Discs[n].LimitEnd,
                     info.Discs[n].PlotAreaRow, info.Discs[n].Text.Capacity);
    std::fprintf(f, "librarydir=%s\nworkdir=%s\nlabel=%s\ncaller=%s\nsuffix=%s\n",
                 narrow(info.LibraryDir).c_str(), narrow(info.WorkDir).c_str(),
                 narrow(info.Label).c_str(), narrow(info.Caller).c_str(),
                 narrow(info.CaptionSuffix).c_str());
    std::fprintf(f, "colours=%08x %08x %08x %08x %08x\n", info.ColourLZ, info.ColourBZ,
                 info.ColourSO, info.ColourPA, info.ColourFurther);
    std::fprintf(f, "offset visible=%d active=%d ask=%d\n", info.OffsetPanelVisible,
                 info.OffsetActive, info.AskOffset);
    std::fprintf(f,
                 "options contrast=%d brightness=%d mindiff=%d resampler=%d auto=%d noise=%d "
                 "more=%d sharpen=%d high=%d plot=%d progress=%d minduration=%d 24bit=%d sse=%d "
                 "sse2=%d peak=%08x limit=%d\n",
                 o.Contrast, o.Brightness, o.MinRecognitionDifference, o.Resampler, o.AutoContrast,
                 o.NoiseFilter, o.MoreContrast, o.Sharpen, o.HighQuality, o.ShowPlotArea,
                 o.ShowProgress, o.MinActionDuration, o.Scan24Bit, o.UseSSE, o.UseSSE2,
                 o.PeakColour, o.SpeedLimit);
    std::fclose(f);
}

void activity(TRecDiscResultBuffer &b, std::uint8_t code, double from, double to, int km)
{
    TRecDiscActivity &a = b.Activities[b.ActivityCount++];
    a.Code = code;
    a.Begin = from;
    a.End = to;
    a.Km = std::int16_t(km);
}

constexpr double H = 1.0 / 24.0;

} // namespace

extern "C" {

#ifndef TM_NO_EXECUTE
DISCREADER_EXPORT std::int32_t execute(QWidget *, TRecCalibrateInfo *info, TRecDiscResults *results,
                                       TRecDiscOptions *options)
{
    lastError.clear();
    if (!info || !results || !options)
        return 0;
    writeReceived(*info, *options);
    const char *v = std::getenv("DROVANA_TEST_DISCREADER");
    const std::string script = v ? v : "";
    if (script == "fail") {
        lastError = u"The evaluation window is not available";
        return 0;
    }
    if (script == "cancel") {
        options->Contrast = 77;
        options->Brightness = -5;
        options->Sharpen = 1;
        options->Resampler = 9;
        info->OffsetActive = 1;
        info->OffsetTime = H;
        info->OffsetFrom = 22 * H;
        info->OffsetTo = 6 * H;
        return 2;
    }
    int used = 0;
    for (int n = 0; n < 3; ++n) {
        if (!info->Discs[n].InUse)
            continue;
        used = n + 1;
        TRecDiscResultBuffer &b = *results->Buffers[n];
        const double d = std::floor(info->Discs[n].Date);
        b.HandBack = d + 20 * H;
        if (script == "unevaluated")
            continue;
        b.Evaluated = 1;
        if (script == "overlap") {
            activity(b, 1, d + 6 * H, d + 8 * H, 10);
            activity(b, 3, d + 7 * H, d + 9 * H, 0);
            continue;
        }
        if (script == "offset") {
            activity(b, 1, d + 23 * H, d + 23.5 * H, 30); // in the period: moved
            activity(b, 4, d + 12 * H, d + 13 * H, 0);    // outside: unchanged
            activity(b, 2, d + 29 * H, d + 29.5 * H, 0);  // 05:00 next day: moved
            continue;
        }
        activity(b, 1, d + 6 * H, d + 8 * H, 120);
        activity(b, 4, d + 8 * H, d + 8.5 * H, 0);
        activity(b, 3, d + 8.5 * H, d + 10 * H, 0);
        activity(b, 2, d + 10 * H, d + 10 * H, 5); // no length: only its kilometres count
        if (script == "count")
            b.ActivityCount = 2000;
        if (script == "nan")
            b.Activities[1].End = std::numeric_limits<double>::quiet_NaN();
    }
    results->DiscCount = std::uint16_t(used);
    return 1;
}
#endif

#ifndef TM_NO_FILEVERSION
DISCREADER_EXPORT void Fileversion(std::uint32_t *version)
{
    if (version) {
        version[0] = TM_LOW;
        version[1] = TM_HIGH;
    }
}
#endif

DISCREADER_EXPORT const char *ShowTwainDialog()
{
    // The test learns of the call through the file it names.
    if (const char *mark = std::getenv("DROVANA_TEST_TWAIN_MARK"))
        if (FILE *f = std::fopen(mark, "a")) {
            std::fputs("ShowTwainDialog\n", f);
            std::fclose(f);
        }
    return "";
}

DISCREADER_EXPORT const char16_t *LastErrorText()
{
    return lastError.c_str();
}

} // extern "C"
