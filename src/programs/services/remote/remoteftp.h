#pragma once

#include "tu_rpcbasis.h"

#include <memory>

class THFtp;
struct THFtpInfo;

/**
 * Service object of the FTP service: offers the settings and operations of its FTP client
 * (THFtp) as named procedures and reports the client's progress to the caller as INFO calls.
 */
class TRemoteFTP final : public TRemoteProcedureCall
{
    Q_OBJECT

public:
    explicit TRemoteFTP(QObject *parent = nullptr);
    ~TRemoteFTP() override;

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;

private:
    bool Dispatch(const QString &procName, TRemoteProcedureCall_Session &session);
    /** Calls the caller's INFO with one progress record; runs while the caller's call is open. */
    void SendeInfo(const THFtpInfo &info);

    std::unique_ptr<THFtp> m_engine;
};
