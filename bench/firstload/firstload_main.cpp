// One load of a vehicle-unit download in a process of its own, as a program loads the first
// file it is given: the signature module is not loaded yet, nothing is warm. Prints the time
// of that load in microseconds on standard output. The load needs no application object: the
// module folder is given, and the settings file is found beside the program without one.
//
//   dtco_firstload FILE MODULE_FOLDER MODE [AGAIN]
//   MODE 0: no load (the process alone), 1: load without signature checks, 2: load with every
//   signature checked. Each load is the user's: a new object, the file read, the lists built.
//   With AGAIN > 0 the same load is then made AGAIN times more in the same process, and the
//   median of those (the steady time) is printed after the first.
#include "un_DTCO.h"
#include "un_Signaturpruefung.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The user's load of one file; false when it failed (3 when a signature did not verify).
int LoadOnce(const QString &file, const QString &folder, int mode)
{
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::FromSettings(), folder));
    dtco.SetSignaturPruefung(mode == 2);
    if (!dtco.LoadFromFile(file))
        return 1;
    if (dtco.GetSignaturPruefergebnisAnzahl() != 0)
        return 3;
    dtco.BuildLists(1);
    (void)dtco.GetUniEreignisListe().Count(); // drivers, days and events are made on request
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: dtco_firstload FILE MODULE_FOLDER MODE [AGAIN]\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int mode = std::atoi(argv[3]);
    const int again = argc == 5 ? std::atoi(argv[4]) : 0;
    QElapsedTimer timer;
    timer.start();
    if (mode > 0) {
        if (const int fehler = LoadOnce(file, folder, mode))
            return fehler;
    }
    const long long first = timer.nsecsElapsed() / 1000;
    if (again <= 0 || mode == 0) {
        std::printf("%lld\n", first);
        return 0;
    }
    std::vector<long long> steady;
    for (int i = 0; i < again; ++i) {
        timer.restart();
        if (const int fehler = LoadOnce(file, folder, mode))
            return fehler;
        steady.push_back(timer.nsecsElapsed() / 1000);
    }
    std::nth_element(steady.begin(), steady.begin() + steady.size() / 2, steady.end());
    std::printf("%lld %lld\n", first, steady[steady.size() / 2]);
    return 0;
}
