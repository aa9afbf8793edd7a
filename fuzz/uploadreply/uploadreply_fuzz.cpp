// libFuzzer target: any bytes as the answer of the upload web service to each operation. The
// reader either fails with a reason and hands out nothing, or gives the result's values.

#include "upload_service_reply.h"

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
    for (const char *operation : {"Login", "SessionContext", "UploadFile", "StoreFile",
                                  "IsFileTransfered", "GetServerTime"}) {
        const UploadServiceReply r = ReadUploadServiceReply(body, QString::fromLatin1(operation));
        if (!r.Ok) {
            check(!r.Error.isEmpty());
            check(r.Fields.isEmpty() && r.ProcessErrors.isEmpty() && r.Text.isEmpty());
        }
    }
    return 0;
}
