#include "servicemain.h"

#include "tu_rpcbasis.h"

#include <QCoreApplication>

int RunService(TRemoteProcedureCall &service)
{
    service.SetRole(RpcRoleChild);
    if (!service.Connect())
        return ServiceExit::NoLink;
    // ENDSERVER and a parent that went away both close the link; only the first is orderly.
    QObject::connect(&service, &TRemoteProcedureCall::LinkClosed, QCoreApplication::instance(),
                     [&service] {
                         QCoreApplication::exit(service.IsEnded() ? ServiceExit::Ended
                                                                  : ServiceExit::InputClosed);
                     });
    return QCoreApplication::exec();
}
