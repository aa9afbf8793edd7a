// libFuzzer target of the raw display and the daily printout of a vehicle-unit download: any
// bytes the loader accepts are turned into the card insertion and activity lines and into the
// printout rows of its first and last day. Nothing may crash, hang or over-read.
#include "fo_AnzeigeFEFahrertaetigkeiten_logic.h"
#include "fo_ShowRohanzeige_logic.h"
#include "un_DTCO.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TObjDTCO *dtco = [] {
        auto *m = new TObjDTCO(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                                 QStringLiteral("/nonexistent")));
        m->SetSignaturPruefung(false);
        return m;
    }();
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (dtco->LoadFromBytes(bytes)) {
        dtco->BuildLists(1);
        RawTimelineLines(*dtco);
        const auto tage = FEPrintoutDays(*dtco);
        if (!tage.empty()) {
            FEPrintoutRows(*dtco, tage.front());
            FEPrintoutRows(*dtco, tage.back());
        }
    }
    return 0;
}
