#pragma once

/**
 * C interface of the chart-disc scan module (file discreader/libDiscReader.so below the program
 * folder), shared by the module and the program that loads it.
 *
 * Byte layout on Linux: every record is packed (no alignment gaps) and little-endian; fields
 * keep the order and widths of the calling records, and every pointer is 8 bytes wide. So a
 * wide buffer is 12 bytes (text pointer at 0, capacity at 8), a disc entry 51, the calibration
 * info 454, the results record 54 (six buffer pointers, the disc count at 48); the result
 * buffer (39955 bytes) and the options (301) have no pointers and keep their sizes. Date-times
 * are IEEE doubles of days since 30 December 1899; colours are 32-bit 0x00BBGGRR values. The
 * caller allocates, fills and frees every record and text; the module writes into them only
 * while `execute` runs. Each offset and size below is fixed by a static_assert.
 */

#include <bit>
#include <cstddef>
#include <cstdint>

class QWidget;

static_assert(std::endian::native == std::endian::little, "the records are little-endian");
static_assert(sizeof(void *) == 8, "the records carry 8-byte pointers");

#if defined(__GNUC__)
#define DISCREADER_EXPORT __attribute__((visibility("default")))
#else
#define DISCREADER_EXPORT
#endif

/** The module's own version. */
inline constexpr std::uint16_t DiscReaderVersionMajor = 3;
inline constexpr std::uint16_t DiscReaderVersionMinor = 2;
inline constexpr std::uint16_t DiscReaderVersionRelease = 0;
inline constexpr std::uint16_t DiscReaderVersionBuild = 249;

#pragma pack(push, 1)

/** A caller-owned zero-terminated UTF-16 text with room for Capacity + 1 characters. */
struct TRecWideBuffer
{
    char16_t *Text = nullptr;
    std::int32_t Capacity = 0;
};

/** One disc entry of the calibration info. */
struct TRecCalibrateDisc
{
    float CentreX = 0.0F; ///< disc centre in its part picture, pixels
    float CentreY = 0.0F;
    float Angle = 0.0F;      ///< turn of the disc, radians
    double Date = 0.0;       ///< whole day
    std::uint8_t InUse = 0;  ///< nonzero: evaluate this disc
    double LimitBegin = 0.0; ///< evaluation limit
    double LimitEnd = 0.0;
    std::uint16_t PlotAreaRow = 0; ///< r0; 105 lets the module search it
    TRecWideBuffer Text;           ///< per-disc text (capacity 1024), not used
};

/** Second argument of execute: six disc entries and the common part. */
struct TRecCalibrateInfo
{
    TRecCalibrateDisc Discs[6];
    std::uint8_t DiscCount = 0;
    std::uint8_t Mode = 0;
    std::uint16_t Reserved300 = 0;
    std::uint8_t ReadFromFile = 0;
    std::uint8_t MaxSpeedAvailable = 0;
    TRecWideBuffer LibraryDir;
    TRecWideBuffer WorkDir;
    std::int32_t Reserved0 = 0;
    std::uint32_t ColourLZ = 0;
    std::uint32_t ColourBZ = 0;
    std::uint32_t ColourSO = 0;
    std::uint32_t ColourPA = 0;
    std::int32_t Unused = 0;
    std::uint32_t ColourFurther = 0;
    TRecWideBuffer Language;
    TRecWideBuffer LanguageDir;
    TRecWideBuffer Label;
    std::uint8_t Skin = 0;
    std::uint8_t SkinSaturation = 0;
    std::uint8_t SkinHue = 0;
    std::uint8_t OffsetPanelVisible = 0;
    std::uint8_t OffsetActive = 0;
    double OffsetTime = 0.0;
    double OffsetFrom = 0.0;
    double OffsetTo = 0.0;
    std::uint8_t AskOffset = 0;
    TRecWideBuffer Caller;
    TRecWideBuffer CaptionSuffix;
};

/** One activity of a result buffer; Code 1 "LZ", 2 "BZ", 3 "SO", 4 "PA", 0 other. */
struct TRecDiscActivity
{
    std::uint8_t Code = 0;
    double Begin = 0.0; ///< disc date + time of day
    double End = 0.0;
    std::int16_t Km = 0;
    float Reserved = 0.0F;
};

/** One speed peak of a result buffer. */
struct TRecDiscMaxSpeed
{
    float Speed = 0.0F; ///< km/h
    double Time = 0.0;
    float Distance = 0.0F; ///< from the disc centre, pixels
};

/** The results of one disc, allocated and zero-filled by the caller. */
struct TRecDiscResultBuffer
{
    std::uint8_t Evaluated = 0;
    double HandBack = 0.0;
    std::uint8_t Unused9[2] = {};
    TRecDiscActivity Activities[1024];
    std::uint16_t ActivityCount = 0;
    TRecDiscMaxSpeed MaxSpeeds[1024];
    std::uint16_t MaxSpeedCount = 0;
    std::uint8_t Unused39951[4] = {};
};

/** Third argument of execute. */
struct TRecDiscResults
{
    TRecDiscResultBuffer *Buffers[6] = {};
    std::uint16_t DiscCount = 0;
    std::uint8_t Unused50[4] = {};
};

/** Fourth argument of execute: the options the module reads and hands back changed. */
struct TRecDiscOptions
{
    std::uint32_t PeakColour = 0x00008000;
    std::int32_t SpeedLimit = 100;
    std::uint8_t Unused8[7] = {};
    std::uint8_t LastFolder[256] = {}; ///< length byte + 255 characters
    std::uint8_t TimeDisplay = 1;      ///< 0 "hh:nn", 1 "hh:nn:ss"
    std::int32_t Brightness = 0;
    std::int32_t Contrast = 0;
    std::uint8_t ShowProgress = 1;
    std::uint8_t Scan24Bit = 0;
    std::uint8_t Unused282 = 0;
    std::uint8_t MinRecognitionDifference = 12;
    std::uint8_t AnimateSearches = 0;
    std::uint8_t AutoContrast = 0;
    std::uint8_t NoiseFilter = 0;
    std::uint8_t MoreContrast = 0;
    std::uint8_t Sharpen = 0;
    std::uint8_t ShowPlotArea = 1;
    std::uint8_t HighQuality = 1;
    std::int32_t MinActionDuration = 1;
    std::uint8_t Resampler = 1;
    std::uint8_t Precise = 0;
    std::uint8_t UseSSE = 0;
    std::uint8_t UseSSE2 = 0;
    std::uint8_t Use3DNow = 0;
    std::uint8_t Use3DNowExt = 0;
};

#pragma pack(pop)

static_assert(sizeof(TRecWideBuffer) == 12 && offsetof(TRecWideBuffer, Capacity) == 8);
static_assert(sizeof(TRecCalibrateDisc) == 51);
static_assert(offsetof(TRecCalibrateDisc, CentreY) == 4 && offsetof(TRecCalibrateDisc, Angle) == 8);
static_assert(offsetof(TRecCalibrateDisc, Date) == 12 && offsetof(TRecCalibrateDisc, InUse) == 20);
static_assert(offsetof(TRecCalibrateDisc, LimitBegin) == 21 &&
              offsetof(TRecCalibrateDisc, LimitEnd) == 29);
static_assert(offsetof(TRecCalibrateDisc, PlotAreaRow) == 37 &&
              offsetof(TRecCalibrateDisc, Text) == 39);
static_assert(sizeof(TRecCalibrateInfo) == 454);
static_assert(offsetof(TRecCalibrateInfo, DiscCount) == 306 &&
              offsetof(TRecCalibrateInfo, Mode) == 307);
static_assert(offsetof(TRecCalibrateInfo, Reserved300) == 308 &&
              offsetof(TRecCalibrateInfo, ReadFromFile) == 310 &&
              offsetof(TRecCalibrateInfo, MaxSpeedAvailable) == 311);
static_assert(offsetof(TRecCalibrateInfo, LibraryDir) == 312 &&
              offsetof(TRecCalibrateInfo, WorkDir) == 324 &&
              offsetof(TRecCalibrateInfo, Reserved0) == 336);
static_assert(offsetof(TRecCalibrateInfo, ColourLZ) == 340 &&
              offsetof(TRecCalibrateInfo, ColourBZ) == 344 &&
              offsetof(TRecCalibrateInfo, ColourSO) == 348 &&
              offsetof(TRecCalibrateInfo, ColourPA) == 352 &&
              offsetof(TRecCalibrateInfo, Unused) == 356 &&
              offsetof(TRecCalibrateInfo, ColourFurther) == 360);
static_assert(offsetof(TRecCalibrateInfo, Language) == 364 &&
              offsetof(TRecCalibrateInfo, LanguageDir) == 376 &&
              offsetof(TRecCalibrateInfo, Label) == 388);
static_assert(offsetof(TRecCalibrateInfo, Skin) == 400 &&
              offsetof(TRecCalibrateInfo, SkinSaturation) == 401 &&
              offsetof(TRecCalibrateInfo, SkinHue) == 402);
static_assert(offsetof(TRecCalibrateInfo, OffsetPanelVisible) == 403 &&
              offsetof(TRecCalibrateInfo, OffsetActive) == 404 &&
              offsetof(TRecCalibrateInfo, OffsetTime) == 405 &&
              offsetof(TRecCalibrateInfo, OffsetFrom) == 413 &&
              offsetof(TRecCalibrateInfo, OffsetTo) == 421 &&
              offsetof(TRecCalibrateInfo, AskOffset) == 429);
static_assert(offsetof(TRecCalibrateInfo, Caller) == 430 &&
              offsetof(TRecCalibrateInfo, CaptionSuffix) == 442);
static_assert(sizeof(TRecDiscActivity) == 23 && offsetof(TRecDiscActivity, Begin) == 1 &&
              offsetof(TRecDiscActivity, End) == 9 && offsetof(TRecDiscActivity, Km) == 17 &&
              offsetof(TRecDiscActivity, Reserved) == 19);
static_assert(sizeof(TRecDiscMaxSpeed) == 16 && offsetof(TRecDiscMaxSpeed, Time) == 4 &&
              offsetof(TRecDiscMaxSpeed, Distance) == 12);
static_assert(sizeof(TRecDiscResultBuffer) == 39955);
static_assert(offsetof(TRecDiscResultBuffer, HandBack) == 1 &&
              offsetof(TRecDiscResultBuffer, Activities) == 11 &&
              offsetof(TRecDiscResultBuffer, ActivityCount) == 23563 &&
              offsetof(TRecDiscResultBuffer, MaxSpeeds) == 23565 &&
              offsetof(TRecDiscResultBuffer, MaxSpeedCount) == 39949);
static_assert(sizeof(TRecDiscResults) == 54 && offsetof(TRecDiscResults, DiscCount) == 48);
static_assert(sizeof(TRecDiscOptions) == 301);
static_assert(
    offsetof(TRecDiscOptions, SpeedLimit) == 4 && offsetof(TRecDiscOptions, LastFolder) == 15 &&
    offsetof(TRecDiscOptions, TimeDisplay) == 271 && offsetof(TRecDiscOptions, Brightness) == 272 &&
    offsetof(TRecDiscOptions, Contrast) == 276 && offsetof(TRecDiscOptions, ShowProgress) == 280 &&
    offsetof(TRecDiscOptions, MinRecognitionDifference) == 283 &&
    offsetof(TRecDiscOptions, AutoContrast) == 285 && offsetof(TRecDiscOptions, Sharpen) == 288 &&
    offsetof(TRecDiscOptions, HighQuality) == 290 &&
    offsetof(TRecDiscOptions, MinActionDuration) == 291 &&
    offsetof(TRecDiscOptions, Resampler) == 295 && offsetof(TRecDiscOptions, Precise) == 296 &&
    offsetof(TRecDiscOptions, Use3DNowExt) == 300);

extern "C" {

/**
 * Runs the evaluation of the discs in a modal window belonging to `window` (may be null).
 * Returns 1 when the user finished with "Fertig" (results filled), 2 when cancelled, and 0
 * when the call failed before any window: then LastErrorText says why ("CalibrateInfo cannot
 * be empty", "Buffer cannot be empty", ...). Nothing is thrown to the caller.
 */
DISCREADER_EXPORT std::int32_t execute(QWidget *window, TRecCalibrateInfo *calibrateInfo,
                                       TRecDiscResults *results, TRecDiscOptions *options);

/**
 * Writes the module's version: version[0] = release * 65536 + build, version[1] = major * 65536
 * + minor. A null pointer writes nothing.
 */
DISCREADER_EXPORT void Fileversion(std::uint32_t *version);

/**
 * Lets the user choose the scanner; returns its product name, or an empty text when no scanner
 * access is available or the user cancels. Valid until the next call.
 */
DISCREADER_EXPORT const char *ShowTwainDialog();

/** The text of the last failed execute call of this thread (empty after a good one). */
DISCREADER_EXPORT const char16_t *LastErrorText();

} // extern "C"
