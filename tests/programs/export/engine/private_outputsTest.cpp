// The export program's log names drivers and vehicles: it is its owner's alone, as is the
// export folder it makes for it.
#include "un_ExpProtokoll.h"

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

} // namespace

TEST(ExportOutputs, TheLogAndItsFolderAreTheOwnersAlone)
{
    QTemporaryDir dir;
    const TDateTime jetzt = EncodeDateTime(2025, 1, 15, 8, 5, 9);
    const QString ziel = dir.filePath(QStringLiteral("ziel"));
    ASSERT_TRUE(QDir().mkpath(ziel));
    const QString programm = dir.filePath(QStringLiteral("programm"));
    ASSERT_TRUE(QDir().mkpath(programm));
    const ExportLogResult beiDatei =
        SpeichereProtokoll({QStringLiteral("Fahrer: Müller")},
                           ziel + QStringLiteral("/drovana_exp.csv"), programm, jetzt);
    ASSERT_TRUE(beiDatei.ok);
    EXPECT_EQ(Modus(beiDatei.path), 0600u);
    const ExportLogResult imOrdner =
        SpeichereProtokoll({QStringLiteral("Fahrer: Müller")},
                           dir.filePath(QStringLiteral("fehlt/a.csv")), programm, jetzt);
    ASSERT_TRUE(imOrdner.ok);
    EXPECT_EQ(Modus(imOrdner.path), 0600u);
    EXPECT_EQ(Modus(QDir(programm).filePath(QStringLiteral("Export"))), 0700u);
}
