// The supervisor's request handling takes records from the network: any 1281 bytes from any
// sender must give a reply and change nothing it may not.
#include "HvbDBSvc.h"

#include <QHostAddress>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static ThSupervisor supervisor;
    supervisor.SetSuspendWait(0);
    const QByteArray bytes(reinterpret_cast<const char *>(data),
                           qsizetype(qMin<std::size_t>(size, TRecSupervisor::Size)));
    const TRecSupervisor request = TRecSupervisor::FromByteArray(bytes);
    const QHostAddress peer = size > 0 && (data[0] & 1) ? QHostAddress(QStringLiteral("10.0.0.1"))
                                                        : QHostAddress::LocalHost;
    const TRecSupervisor reply =
        supervisor.HandleRequest(request, peer, QStringLiteral("127.0.0.1:9090"));
    if (reply.Command() != 1)
        __builtin_trap();
    (void)reply.Text(TRecSupervisor::OffStatus);
    // A suspension taken by the request is given back, so the next input starts free.
    TRecSupervisor release = request;
    release.SetCommand(3);
    supervisor.HandleRequest(release, QHostAddress::LocalHost, QString());
    return 0;
}
