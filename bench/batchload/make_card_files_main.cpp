// Writes the driver card files that `batchload cards` loads:
//
//   make_card_files FOLDER COUNT   COUNT signed card files (each its own driver number) and the
//                                  root key they verify under (FOLDER/root.key)
//
// Exit status 0 when every file was written, 1 otherwise, 2 for wrong arguments.
#include "signed_card_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_card_files FOLDER COUNT\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int count = std::atoi(argv[2]);
    QDir().mkpath(folder);
    QFile key(QDir(folder).filePath(QStringLiteral("root.key")));
    if (!key.open(QIODevice::WriteOnly) || key.write(SignedCardFiles::Keys().RootKey) < 0)
        return 1;
    for (int i = 0; i < count; ++i) {
        const QByteArray number =
            QStringLiteral("BATCH%1").arg(i, 9, 10, QLatin1Char('0')).toLatin1();
        const QByteArray content = SignedCardFiles::SignedCardFile(number);
        QFile f(
            QDir(folder).filePath(QStringLiteral("card%1.ddd").arg(i, 4, 10, QLatin1Char('0'))));
        if (content.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(content) < 0)
            return 1;
    }
    return 0;
}
