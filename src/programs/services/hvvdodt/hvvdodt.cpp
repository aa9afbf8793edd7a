// The VDO download-terminal service: a program without windows, started by the terminal data
// transfer program with its standard input and output as the inter-process call link.
#include "remotevdodt.h"
#include "servicemain.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TRemoteVDODT service;
    return RunService(service);
}
