// The export program's log and its settings name drivers and vehicles: they are their owner's
// alone, as is the export folder it makes for it.
#include "un_ExpEinstellungen.h"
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

TEST(ExportOutputs, TheSettingsWithTheSelectionAreTheOwnersAlone)
{
    // The usual mask of a session, under which a plain file is readable by every local user.
    const struct Maske
    {
        mode_t vorher = ::umask(022);
        ~Maske() { ::umask(vorher); }
    } maske;
    QTemporaryDir dir;
    DrovanaExp::TRecEinstellungen e;
    e.NameVon = QStringLiteral("Müller");
    e.KartenNrVon = QStringLiteral("DF00000123456789");
    e.RegNrVon = QStringLiteral("B-XY 123");
    // Written anew, and written over a file of an older version that everybody could read.
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt);
        const QString programm = dir.filePath(alt ? QStringLiteral("alt") : QStringLiteral("neu"));
        ASSERT_TRUE(QDir().mkpath(programm));
        const QString datei = ExpEinstellungenDatei(programm);
        if (alt) {
            QFile f(datei);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Auswahl]\r\nNameVon=Alt\r\n");
            f.close();
            ASSERT_EQ(Modus(datei), 0644u);
        }
        ASSERT_TRUE(SchreibeEinstellungen(e, datei));
        EXPECT_EQ(Modus(datei), 0600u);
    }
}
