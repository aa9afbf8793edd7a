// libFuzzer target: any bytes as the answer of the download service and as a fault. The reader
// either fails with a text or hands out records; decoding a record's payload gives a file or
// false; the file name of a record always stays one name without a folder.

#include "FleetBoardTools.h"
#include "fleetboard_run.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    GetDownloadDataResponse r;
    QString error;
    if (!ReadGetDownloadDataResponse(body, r, error)) {
        check(!error.isEmpty());
    } else {
        check(r.resultSize >= 0 && r.offset >= 0);
        for (const DownloadData &d : r.Downloads) {
            QByteArray file;
            if (DecodeDownload(d, file))
                check(!file.isEmpty());
            const QString name = FleetboardDateiname(d);
            check(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
        }
    }
    QString message, detail;
    if (ReadSoapFault(body, message, detail))
        check(FaultErrorCode(detail) != 0);
    return 0;
}
