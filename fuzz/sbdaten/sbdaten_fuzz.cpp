// libFuzzer target: a result buffer of the scan module as the input's bytes, with the offset
// values of the calibration info from the input's first bytes. A buffer the check refuses is
// never taken; one it accepts becomes a disc whose activities all have a length, whose
// kilometres are the buffer's sum and which is evaluated exactly when the buffer says so.

#include "DiscReader.h"
#include "fo_Schaublattauswertung_logic.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TRecCalibrateInfo info{};
    std::size_t used = 0;
    if (size >= 25) {
        info.OffsetActive = data[0] & 1;
        std::memcpy(&info.OffsetTime, data + 1, 8);
        std::memcpy(&info.OffsetFrom, data + 9, 8);
        std::memcpy(&info.OffsetTo, data + 17, 8);
        used = 25;
    }
    auto buffer = std::make_unique<TRecDiscResultBuffer>();
    std::memset(static_cast<void *>(buffer.get()), 0, sizeof(TRecDiscResultBuffer));
    std::memcpy(static_cast<void *>(buffer.get()), data + used,
                std::min(size - used, sizeof(TRecDiscResultBuffer)));
    TRecDiscResults results{};
    results.Buffers[0] = buffer.get();
    results.DiscCount = 1;
    if (!SBAuswertung::checkResultBuffer(*buffer).isEmpty())
        return 0;
    TObjSchaublatt disc(1);
    const SBAuswertung::THandBack h =
        SBAuswertung::AddSBDaten(1, results, info, 45355.0, QStringLiteral("fuzz"), disc);
    check((h == SBAuswertung::THandBack::Ausgewertet) == (buffer->Evaluated != 0));
    check(disc.Status == (buffer->Evaluated ? 1 : 0));
    if (!buffer->Evaluated)
        return 0;
    int km = 0;
    for (int i = 0; i < buffer->ActivityCount; ++i)
        km += buffer->Activities[i].Km;
    check(disc.Header.AusgewKM == km);
    check(disc.GetTaetigkeiten().size() <= buffer->ActivityCount);
    for (const auto &[key, t] : disc.GetTaetigkeiten()) {
        check(t->Rec.Dauer > 0);
        check(t->Rec.Typ >= 0 && t->Rec.Typ <= 3);
    }
    return 0;
}
