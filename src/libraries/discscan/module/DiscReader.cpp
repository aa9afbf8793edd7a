// The exports of the chart-disc scan module. Every export runs inside one guard: nothing is
// thrown into the caller, a failed execute returns 0 and keeps its reason for LastErrorText.
#include "DiscReader.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace {

thread_local std::u16string lastError;

class CallError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

template <typename Body> std::int32_t RunGuarded(Body &&body) noexcept
{
    try {
        lastError.clear();
        return body();
    } catch (const std::exception &e) {
        try {
            const std::string text = e.what();
            lastError.assign(text.begin(), text.end()); // the texts are ASCII
        } catch (...) {
            lastError.clear();
        }
    } catch (...) {
        lastError = u"internal error";
    }
    return 0;
}

void Require(bool condition, const char *text)
{
    if (!condition)
        throw CallError(text);
}

} // namespace

extern "C" {

DISCREADER_EXPORT std::int32_t execute(QWidget *window, TRecCalibrateInfo *calibrateInfo,
                                       TRecDiscResults *results, TRecDiscOptions *options)
{
    (void)window;
    return RunGuarded([&]() -> std::int32_t {
        Require(calibrateInfo != nullptr, "CalibrateInfo cannot be empty");
        Require(results != nullptr, "Buffer cannot be empty");
        Require(options != nullptr, "Options cannot be empty");
        Require(calibrateInfo->DiscCount >= 1 && calibrateInfo->DiscCount <= 6,
                "The number of discs must be 1 to 6");
        Require(calibrateInfo->Mode <= 5, "Unknown calibration mode");
        // The evaluation window that works on the discs is not part of this module yet.
        throw CallError("The evaluation window is not available");
    });
}

DISCREADER_EXPORT void Fileversion(std::uint32_t *version)
{
    RunGuarded([&]() -> std::int32_t {
        if (version) {
            version[0] = (std::uint32_t{DiscReaderVersionRelease} << 16) | DiscReaderVersionBuild;
            version[1] = (std::uint32_t{DiscReaderVersionMajor} << 16) | DiscReaderVersionMinor;
        }
        return 1;
    });
}

DISCREADER_EXPORT const char *ShowTwainDialog()
{
    // Without scanner access there is no source to choose: the empty text.
    static const char empty[] = "";
    return empty;
}

DISCREADER_EXPORT const char16_t *LastErrorText()
{
    return lastError.c_str();
}

} // extern "C"
