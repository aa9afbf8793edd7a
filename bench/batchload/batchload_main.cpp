// Many downloads loaded, verified and listed in one process, as a batch run handles a folder:
// the program to time as a whole process.
//
//   batchload vu MODULE_FOLDER FOLDER     every *.ddd of FOLDER as a vehicle-unit download,
//                                         every signature checked, its lists built
//   batchload cards MODULE_FOLDER FOLDER  every *.ddd of FOLDER as a driver card download,
//                                         every signature checked under the root key in
//                                         FOLDER/root.key, its activities completed
//
// The card files come from make_card_files (a program of its own, so that this one links no
// signing code). Exit status 0 when every file loaded and verified, 1 otherwise, 2 for wrong
// arguments.
#include "un_CTCard.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_Signaturpruefung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

QStringList Files(const QString &folder)
{
    // The suffix compared as a name filter does (in any case), without the pattern that the
    // folder listing would compile for it.
    QStringList files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.endsWith(QLatin1String(".ddd"), Qt::CaseInsensitive))
            files << dir.filePath(name);
    }
    return files;
}

int Vus(const QString &module, const QString &folder)
{
    int failed = 0;
    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::FromSettings(), module));
    dtco.SetSignaturPruefung(true);
    const QStringList files = Files(folder);
    for (const QString &file : files) {
        dtco.Clear();
        if (!dtco.LoadFromFile(file) || dtco.GetSignaturPruefergebnisAnzahl() != 0) {
            ++failed;
            continue;
        }
        dtco.BuildLists(1);
    }
    return files.isEmpty() || failed ? 1 : 0;
}

int Cards(const QString &module, const QString &folder)
{
    QFile key(QDir(folder).filePath(QStringLiteral("root.key")));
    if (!key.open(QIODevice::ReadOnly))
        return 1;
    TSignatureKeys keys;
    keys.RootKey = key.readAll();
    int failed = 0;
    TObjDTGKarte card;
    card.SetSignaturPruefung(true);
    const QStringList files = Files(folder);
    for (const QString &file : files) {
        card.Clear(); // a new card, its signatures checked under the folder's root key
        card.GetCard().Signaturen() = TCardSignatures(keys, module);
        if (!card.LoadFromFile(file, false) || card.GetCard().GetSignaturfehlerAnzahl() != 0 ||
            card.Signaturfehler()) {
            ++failed;
            continue;
        }
        card.VervollstaendigeTaetigkeiten(false);
    }
    return files.isEmpty() || failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc == 4 && what == QLatin1String("vu"))
        return Vus(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && what == QLatin1String("cards"))
        return Cards(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    std::fprintf(stderr, "usage: batchload vu|cards MODULE_FOLDER FOLDER\n");
    return 2;
}
