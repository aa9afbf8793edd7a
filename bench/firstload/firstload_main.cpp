// One load of a vehicle-unit download in a process of its own, as a program loads the first
// file it is given: the signature module is not loaded yet, nothing is warm. Prints the time
// of that load in microseconds on standard output.
//
//   dtco_firstload FILE MODULE_FOLDER MODE
//   MODE 0: no load (the process alone), 1: load without signature checks, 2: load with every
//   signature checked.
#include "un_DTCO.h"
#include "un_Signaturpruefung.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: dtco_firstload FILE MODULE_FOLDER MODE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int mode = std::atoi(argv[3]);
    QElapsedTimer timer;
    timer.start();
    if (mode > 0) {
        TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::FromSettings(), folder));
        dtco.SetSignaturPruefung(mode == 2);
        if (!dtco.LoadFromFile(file))
            return 1;
        if (dtco.GetSignaturPruefergebnisAnzahl() != 0)
            return 3;
        dtco.BuildLists(1);
    }
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
    return 0;
}
