/*
 * Creates, presets and releases the plain records and text buffers that are exchanged with the
 * disc reader. Memory comes from calloc and goes back through free, so these records must not be
 * mixed with new and delete. The zeroed start matters for errors: pointers not yet filled are
 * null, and the free functions can clear up a half-built record. DiscReaderRecords ties the three
 * records together and owns them.
 */
#include "un_DiscReaderTy.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace {

// No constructor runs, so T must be valid with all bytes zero.
template <typename T> T *allocZeroed()
{
    void *block = std::calloc(1, sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return static_cast<T *>(block);
}

// Entry i belongs to buffer i of commonBuffer, so both lists must keep the same order. Index 2,
// for example, gives Language room for 3 characters plus the terminator.
constexpr int kCommonCapacities[7] = {260, 260, 3, 260, 256, 128, 256};
constexpr int kDiscTextCapacity = 1024;

// i must be 0 to 6; it is not checked.
TRecWideBuffer *commonBuffer(TRecCalibrateInfo &info, int i)
{
    TRecWideBuffer *const buffers[7] = {&info.LibraryDir,   &info.WorkDir, &info.Language,
                                        &info.LanguageDir,  &info.Label,   &info.Caller,
                                        &info.CaptionSuffix};
    return buffers[i];
}

} // namespace

// Both flags keep their defaults on other processor families or when the extended leaf is absent.
TRecCPUFeatures DetectCPUFeatures()
{
    TRecCPUFeatures f;
#if defined(__x86_64__) || defined(__i386__)
    // Every processor of these two families has the identification instruction.
    const unsigned highest = __get_cpuid_max(0x80000000U, nullptr);
    // The feature bits are in leaf 0x80000001, which exists only if the highest extended leaf lies
    // above 0x80000000.
    if (highest > 0x80000000U) {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (__get_cpuid(0x80000001U, &a, &b, &c, &d)) {
            f.Has3DNow = (d >> 31) & 1U;
            f.Has3DNowExt = (d >> 30) & 1U;
        }
    }
#endif
    return f;
}

// Frees the old text first, so the buffer must be zeroed or already allocated, and its content is
// lost. One unit is added for the terminator: a capacity of 260 takes 261 units, and a negative
// one is treated as 0.
void AllocWideBuffer(TRecWideBuffer &buffer, int capacity)
{
    FreeWideBuffer(buffer);
    capacity = std::max(0, capacity);
    void *block = std::calloc(std::size_t(capacity) + 1, sizeof(char16_t));
    if (!block)
        throw std::bad_alloc();
    buffer.Text = static_cast<char16_t *>(block);
    buffer.Capacity = capacity;
}

// Cuts text that is too long and reports it: "ABCD" in a buffer of capacity 3 is stored as "ABC"
// and gives false, as does a buffer without memory.
bool SetWideBufferText(TRecWideBuffer &buffer, const QString &text)
{
    if (!buffer.Text)
        return false;
    const int n = std::min<qsizetype>(text.size(), buffer.Capacity);
    std::memcpy(buffer.Text, text.utf16(), std::size_t(n) * sizeof(char16_t));
    buffer.Text[n] = 0;
    return n == text.size();
}

// Stops at the terminator or at the capacity, so text without a terminator is not read past its
// end.
QString WideBufferText(const TRecWideBuffer &buffer)
{
    if (!buffer.Text || buffer.Capacity < 0)
        return QString();
    int n = 0;
    while (n < buffer.Capacity && buffer.Text[n] != 0)
        ++n;
    return QString::fromUtf16(buffer.Text, n);
}

// Resetting the fields makes a second call harmless and lets AllocWideBuffer start with this one.
void FreeWideBuffer(TRecWideBuffer &buffer)
{
    std::free(buffer.Text);
    buffer.Text = nullptr;
    buffer.Capacity = 0;
}

// If one buffer can't be allocated, the later pointers are still null and the record is released
// before the exception goes on.
TRecDiscResults *NewDiscResults()
{
    auto *r = allocZeroed<TRecDiscResults>();
    try {
        for (TRecDiscResultBuffer *&b : r->Buffers)
            b = allocZeroed<TRecDiscResultBuffer>();
    } catch (...) {
        FreeDiscResults(r);
        throw;
    }
    return r;
}

// Zeroes the contents but keeps the blocks, so their addresses stay valid.
void ClearDiscResults(TRecDiscResults *results)
{
    if (!results)
        throw std::invalid_argument("CalibrateInfo Pointer can't be null!");
    for (TRecDiscResultBuffer *b : results->Buffers)
        if (b)
            std::memset(static_cast<void *>(b), 0, sizeof(TRecDiscResultBuffer));
}

void FreeDiscResults(TRecDiscResults *results)
{
    if (!results)
        return;
    for (TRecDiscResultBuffer *&b : results->Buffers) {
        std::free(b);
        b = nullptr;
    }
    std::free(results);
}

// Allocates only the seven common texts; the texts of the discs follow in InitCalibrateInfo.
TRecCalibrateInfo *NewCalibrateInfo()
{
    auto *info = allocZeroed<TRecCalibrateInfo>();
    try {
        for (int i = 0; i < 7; ++i)
            AllocWideBuffer(*commonBuffer(*info, i), kCommonCapacities[i]);
    } catch (...) {
        FreeCalibrateInfo(info);
        throw;
    }
    return info;
}

// A repeated call replaces the disc texts with empty ones, as AllocWideBuffer frees the old
// blocks.
void InitCalibrateInfo(TRecCalibrateInfo *info)
{
    if (!info)
        throw std::invalid_argument("CalibrateInfo Pointer can't be null!");
    for (TRecCalibrateDisc &d : info->Discs)
        AllocWideBuffer(d.Text, kDiscTextCapacity);
}

void FreeCalibrateInfo(TRecCalibrateInfo *info)
{
    if (!info)
        return;
    for (int i = 0; i < 7; ++i)
        FreeWideBuffer(*commonBuffer(*info, i));
    for (TRecCalibrateDisc &d : info->Discs)
        FreeWideBuffer(d.Text);
    std::free(info);
}

TRecDiscOptions *NewDiscOptions()
{
    return allocZeroed<TRecDiscOptions>();
}

// Clears the whole record first, so options not named here are 0.
void InitDiscOptions(TRecDiscOptions *options)
{
    if (!options)
        throw std::invalid_argument("Options Pointer can't be null!");
    const TRecCPUFeatures cpu = DetectCPUFeatures();
    std::memset(static_cast<void *>(options), 0, sizeof(TRecDiscOptions));
    options->PeakColour = 0x00008000;
    options->SpeedLimit = 100;
    options->TimeDisplay = 1;
    options->ShowProgress = 1;
    options->MinRecognitionDifference = 12;
    options->ShowPlotArea = 1;
    options->HighQuality = 1;
    options->MinActionDuration = 1;
    options->Resampler = 1;
    // SSE and SSE2 stay off whatever the processor offers; only the two 3DNow switches follow the
    // detection.
    options->UseSSE = 0;
    options->UseSSE2 = 0;
    options->Use3DNow = cpu.Has3DNow ? 1 : 0;
    options->Use3DNowExt = cpu.Has3DNowExt ? 1 : 0;
}

void FreeDiscOptions(TRecDiscOptions *options)
{
    std::free(options);
}

// A destructor does not run when its constructor throws, so the records made so far are released
// here. Those not yet made must be null by then, which the free functions accept.
DiscReaderRecords::DiscReaderRecords()
{
    try {
        Results = NewDiscResults();
        Info = NewCalibrateInfo();
        Options = NewDiscOptions();
        InitDiscOptions(Options);
        InitCalibrateInfo(Info);
        ClearDiscResults(Results);
    } catch (...) {
        FreeDiscOptions(Options);
        FreeCalibrateInfo(Info);
        FreeDiscResults(Results);
        throw;
    }
}

DiscReaderRecords::~DiscReaderRecords()
{
    FreeDiscOptions(Options);
    FreeCalibrateInfo(Info);
    FreeDiscResults(Results);
}
