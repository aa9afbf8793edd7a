// What the import program writes or takes over holds drivers, vehicles and their days: every
// such file is its owner's alone, whatever the rights of the file it came from.
#include "exchange_file.h"
#include "import_protocol.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

unsigned Modus(const QString &pfad)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

QString Offen(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.close();
    ::chmod(QFile::encodeName(pfad).constData(), 0644);
    return pfad;
}

} // namespace

TEST(ImportOutputs, TheImportedFileTheLogAndAnExchangeFileAreTheOwnersAlone)
{
    QTemporaryDir dir;
    const TDateTime jetzt = EncodeDateTime(2024, 3, 9, 10, 11, 12);
    // A delivered exchange file, readable by everybody, renamed once imported.
    const QString geliefert = Offen(dir.filePath(QStringLiteral("b.txt")), "000;DROVANA;\r\n");
    const QString importiert = BenenneImportierteDateiUm(geliefert, 0, jetzt);
    ASSERT_EQ(importiert, dir.filePath(QStringLiteral("b.AAA")));
    EXPECT_EQ(Modus(importiert), 0600u);

    // The log of the run.
    TRecImpEinstellungen e;
    e.Typ = 1;
    e.Variante = 1;
    e.DateiVariante[1] = dir.filePath(QStringLiteral("export.txt"));
    const QString log =
        SpeichereProtokoll({QStringLiteral("Fahrer: Müller")}, e, dir.path(), jetzt);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(Modus(log), 0600u);

    // An exchange file written anew, and one written over a file that others could read.
    for (const bool vorher : {false, true}) {
        SCOPED_TRACE(vorher);
        const QString pfad =
            dir.filePath(vorher ? QStringLiteral("alt.txt") : QStringLiteral("neu.txt"));
        if (vorher)
            Offen(pfad, "alt");
        ExchangeFileWriter w;
        ASSERT_TRUE(w.Open(pfad, false));
        ASSERT_TRUE(w.WriteHeader());
        ASSERT_TRUE(w.Close());
        EXPECT_EQ(Modus(pfad), 0600u);
    }
}
