#include "servicemain.h"

#include "tu_rpcbasis.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int RunService(TRemoteProcedureCall &service)
{
    service.SetRole(RpcRoleChild);
    if (!service.Connect()) {
        // Started by hand (a terminal or a file as standard input), or by a program that does
        // not speak the link: nothing to serve.
        const QByteArray name =
            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
        std::fprintf(stderr,
                     "%s: no link to the transfer program: a service program runs only as a "
                     "child of drovana_ta, which talks to it over its standard input and output; "
                     "it is not started by hand.\n",
                     name.isEmpty() ? "service" : name.constData());
        return ServiceExit::NoLink;
    }
    // ENDSERVER and a parent that went away both close the link; only the first is orderly.
    QObject::connect(&service, &TRemoteProcedureCall::LinkClosed, QCoreApplication::instance(),
                     [&service] {
                         QCoreApplication::exit(service.IsEnded() ? ServiceExit::Ended
                                                                  : ServiceExit::InputClosed);
                     });
    return QCoreApplication::exec();
}
