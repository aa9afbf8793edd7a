#pragma once

#include "tu_rpcbasis.h"

#include <functional>

/** The service programs, beside the transfer program. */
namespace ServiceProgram {
inline constexpr char Ftp[] = "hvftp";
inline constexpr char DSCtrl[] = "hvdsctrl";
inline constexpr char VdoDt[] = "hvvdodt";
} // namespace ServiceProgram

/** The command line of a service program in the folder of the running program. */
QString ServiceCommandLine(const char *program);

using TRpcArgs = std::function<void(TRemoteProcedureCall_Session &)>;

/**
 * Base of the clients of the service programs: the parent role and the call helpers. A call
 * whose service went away comes back with its initial results (false, 0, empty).
 */
class TServiceClient : public TRemoteProcedureCall
{
    Q_OBJECT

public:
    explicit TServiceClient(QObject *parent = nullptr);

protected:
    void Call(const char *proc, const TRpcArgs &args = {});
    bool BoolCall(const char *proc, const TRpcArgs &args = {});
    qint32 IntCall(const char *proc, const TRpcArgs &args = {});
    QString StrCall(const char *proc, const TRpcArgs &args = {});
    void SetString(const char *proc, const char *param, const QString &value);
    void SetBool(const char *proc, const char *param, bool value);
};
