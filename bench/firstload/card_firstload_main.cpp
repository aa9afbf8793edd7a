// One load of a driver card download in a process of its own, as a program loads the first
// card file it is given: the signature module is not loaded yet, nothing is warm. Prints the
// time of that load in microseconds on standard output.
//
//   card_firstload FILE MODULE_FOLDER ROOT_KEY_FILE MODE
//   MODE 0: no load (the process alone), 1: load without signature checks, 2: load with every
//   signature checked under the root key of ROOT_KEY_FILE.
#include "un_CTCard.h"
#include "un_DTGKarte.h"
#include "un_Signaturpruefung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: card_firstload FILE MODULE_FOLDER ROOT_KEY_FILE MODE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QFile keyFile(QString::fromLocal8Bit(argv[3]));
    const int mode = std::atoi(argv[4]);
    if (!keyFile.open(QIODevice::ReadOnly))
        return 2;
    TSignatureKeys keys;
    keys.RootKey = keyFile.readAll();
    QElapsedTimer timer;
    timer.start();
    if (mode > 0) {
        TObjDTGKarte card;
        card.SetSignaturPruefung(mode == 2);
        card.GetCard().Signaturen() = TCardSignatures(keys, folder);
        if (!card.LoadFromFile(file, false))
            return 1;
        if (card.GetCard().GetSignaturfehlerAnzahl() != 0 || card.Signaturfehler())
            return 3;
    }
    std::printf("%lld\n", static_cast<long long>(timer.nsecsElapsed() / 1000));
    return 0;
}
