#pragma once

#include "tu_rpcbasis.h"

#include <memory>

class TVDODownloadTerminalBase;
struct TDTProgress;

/**
 * Service object of the VDO download-terminal service: creates the terminal object for the
 * chosen line (serial or TCP/IP), offers its settings and operations as named procedures and
 * reports transfer progress to the caller as INFO calls.
 */
class TRemoteVDODT final : public TRemoteProcedureCall
{
    Q_OBJECT

public:
    explicit TRemoteVDODT(QObject *parent = nullptr);
    ~TRemoteVDODT() override;

    /** The 270-byte directory record of an entry; zero-filled without a terminal object. */
    QByteArray GetDirectoryAnswer(int index, bool *found) const;

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;

private:
    void Dispatch(const QString &procName, TRemoteProcedureCall_Session &session);
    /** Calls the caller's INFO with one progress record; runs while the caller's call is open. */
    void SendeInfo(const TDTProgress &progress);

    std::unique_ptr<TVDODownloadTerminalBase> m_terminal;
};
