#pragma once

#include "tu_rpcbasis.h"

#include <memory>

class THDSCtrl;

/**
 * Service object of the download-station control service: offers the settings and commands of
 * its station client (THDSCtrl) as named procedures to the terminal data transfer program.
 */
class TRemoteDSCtrl final : public TRemoteProcedureCall
{
    Q_OBJECT

public:
    explicit TRemoteDSCtrl(QObject *parent = nullptr);
    ~TRemoteDSCtrl() override;

    THDSCtrl &Engine() { return *m_engine; }

protected:
    bool ExecuteProcedure(const QString &procName, TRemoteProcedureCall_Session *session) override;

private:
    /** The procedure handler; false when the name is not one of the service's. */
    bool Dispatch(const QString &procName, TRemoteProcedureCall_Session &session);

    std::unique_ptr<THDSCtrl> m_engine;
};
