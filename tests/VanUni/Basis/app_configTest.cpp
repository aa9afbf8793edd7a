/*
 * Tests the program's configuration helpers: version comparison, path roots and program folders,
 * database settings, the search for a newer program, and sounds from the res folder. Settings such
 * as the ini file name and the sound module folder are shared by the process, so tests that change
 * them set them back at the end. The two sound tests also share a real folder on disk and take
 * turns through a lock file.
 */
#include "app_config.h"

#include "db_params.h"
#include "res_sound.h"
#include "tu_hlib.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

TEST(AppConfig, VersionsCompareByPartsOfThreeDigits)
{
    const struct
    {
        const char *candidate;
        const char *current;
        bool newer;
    } cases[] = {
        {"2.1.10", "2.1.9", true},
        {"2.1.9", "2.1.10", false},
        {"2.1.9 beta", "2.1.9", false}, // " beta" compares like the text without it
        {"2.1.9", "2.1.9 beta", false},
        {"3.0.0.1", "3.0.0.0", true},
        {"10.0", "9.9", true},
        {"2.1.1234", "2.1.123", false}, // parts are cut to three characters
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.candidate) + " vs " + c.current);
        EXPECT_EQ(IsNewerVersion(QLatin1String(c.candidate), QLatin1String(c.current)), c.newer);
    }
    // Each part is filled with zeros to three digits, which lets plain text comparison order
    // versions: 002001010 sorts after 002001009, although "2.1.9" sorts after "2.1.10" as written.
    EXPECT_EQ(ComparableVersion(QStringLiteral("2.1.10")), QStringLiteral("002001010"));
    // The length 7 is given because the text holds a NUL after "1.2" that would otherwise end it.
    // What follows the NUL is dropped from the result.
    EXPECT_EQ(ComparableVersion(QString::fromUtf16(u"1.2\u00003.4", 7)), QStringLiteral("001002"));
}

TEST(AppConfig, PathRootsAndProgramFolders)
{
    // For a network path the root ends after the server name and leaves out the share. A relative
    // path has no root, and then no separator is added either.
    const struct
    {
        const char *path;
        bool separator;
        const char *root;
    } cases[] = {
        {"\\\\server\\share\\db", false, "\\\\server"},
        {"\\\\server\\share\\db", true, "\\\\server\\"},
        {"D:\\Daten", false, "D:"},
        {"D:\\Daten", true, "D:\\"},
        {"Daten\\x", true, ""},
        {"", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GetPathRoot(QLatin1String(c.path), c.separator), QLatin1String(c.root));
    }
    const QString program = GetProgramDir();
    // The parts are joined without a slash, so GetProgramDir has to end with one.
    EXPECT_EQ(ExpandProgramPath(QStringLiteral("res/a.wav")),
              program + QStringLiteral("res/a.wav"));
    // Three forms count as absolute and come back unchanged: a leading slash, a network path and a
    // drive letter.
    EXPECT_EQ(ExpandProgramPath(QStringLiteral("/srv/a")), QStringLiteral("/srv/a"));
    EXPECT_EQ(ExpandProgramPath(QStringLiteral("\\\\srv\\a")), QStringLiteral("\\\\srv\\a"));
    EXPECT_EQ(ExpandProgramPath(QStringLiteral("C:\\a")), QStringLiteral("C:\\a"));
    EXPECT_EQ(GetBackupDir(), program + QStringLiteral("backup/"));
    EXPECT_EQ(GetLngDir(), program + QStringLiteral("lng/"));
    EXPECT_EQ(GetMandantText(1, QStringLiteral("Zentrale")), QStringLiteral("(0001) Zentrale"));
}

TEST(AppConfig, DatabaseParametersArePlausibleOnlyWhereTheyCanWork)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString withDb = dir.filePath(QStringLiteral("mit"));
    ASSERT_TRUE(QDir().mkpath(withDb));
    // An empty file will do, as the check for the embedded database is met by the file being
    // there.
    QFile db(QDir(withDb).filePath(EmbeddedDatabaseFileName()));
    ASSERT_TRUE(db.open(QIODevice::WriteOnly));
    db.close();
    const QString fdb = dir.filePath(QStringLiteral("a.fdb"));
    QFile f(fdb);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file is looked for just where this machine can see it: a local embedded folder, or a
    // Firebird server named localhost in any case. A network path or another host passes without
    // it. Kinds 3 to 5 pass with nothing filled in, while 0 and 6 fail whatever else is set.
    const struct
    {
        const char *why;
        int kind;
        QString pfad;
        QString server;
        QString name;
        bool ok;
    } cases[] = {
        {"embedded with its file", 1, withDb, {}, {}, true},
        {"embedded without", 1, dir.path(), {}, {}, false},
        {"embedded on a network path", 1, QStringLiteral("//nas/db"), {}, {}, true},
        {"Firebird on another machine", 2, {}, QStringLiteral("db.example"), {}, true},
        {"Firebird here with the file", 2, {}, QStringLiteral("localhost"), fdb, true},
        {"Firebird here without",
         2,
         {},
         QStringLiteral("LocalHost"),
         fdb + QStringLiteral("x"),
         false},
        {"Firebird without server", 2, {}, QString(), fdb, false},
        {"SQL Server", 3, {}, {}, {}, true},
        {"Oracle", 4, {}, {}, {}, true},
        {"MySQL", 5, {}, {}, {}, true},
        {"not configured", 0, withDb, {}, {}, false},
        {"DB2", 6, {}, QStringLiteral("x"), {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRecSystemEinstellungen s;
        s.DBParam.DB = std::uint8_t(c.kind);
        s.DBParam.Pfad = c.pfad;
        s.DBParam.Server = c.server;
        s.DBParam.Datenbank = c.name;
        EXPECT_EQ(CheckDBParam(s), c.ok);
    }
}

TEST(AppConfig, NoProgramUpdateUnlessTheDatabaseFolderHoldsOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Must come before the first WriteIniString, so that the entries go to a file in the temporary
    // folder.
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    WriteIniString(QStringLiteral("System"), QStringLiteral("DBPfad"), dir.path());
    EXPECT_EQ(NewerProgramInDBDir(QStringLiteral("1.0.0.0"), true), QString()); // no file
    EXPECT_EQ(NewerProgramInDBDir(QStringLiteral("1.0.0.0"), false), QString());
    WriteIniString(QStringLiteral("System"), QStringLiteral("DBPfad"), GetProgramDir());
    EXPECT_EQ(NewerProgramInDBDir(QStringLiteral("0.0.0.0"), true), QString()); // same folder
    SetIniFileName(QString());
}

namespace {

/** A RIFF wave file of PCM samples (16 bit, mono, 8000 Hz), laid out as the RIFF format says. */
QByteArray WaveFile(int samples)
{
    // Appends the lowest byte first, as RIFF wants its numbers: 16000 in four bytes becomes 80 3E
    // 00 00.
    const auto le = [](QByteArray &out, quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((value >> (8 * i)) & 0xFF));
    };
    QByteArray w("RIFF");
    // The size counts what follows this field: 36 bytes of remaining headers plus two bytes per
    // sample, so 1636 for 800 samples.
    le(w, 36 + 2 * samples, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);     // PCM
    le(w, 1, 2);     // mono
    le(w, 8000, 4);  // samples per second
    le(w, 16000, 4); // bytes per second
    le(w, 2, 2);     // block alignment
    le(w, 16, 2);    // bits per sample
    w += "data";
    le(w, 2 * samples, 4);
    // A square wave that repeats after 20 samples, which is 400 Hz at this rate; 800 samples last
    // a tenth of a second.
    for (int i = 0; i < samples; ++i)
        le(w, quint32(qint16((i % 20 < 10) ? 8000 : -8000)) & 0xFFFF, 2);
    return w;
}

/** The sound tests share the res folder beside the test program and remove it when they made
 *  it: they run side by side in processes of their own, so they take their turn. */
std::unique_ptr<QLockFile> ResFolderTurn()
{
    auto turn =
        std::make_unique<QLockFile>(AddBackslash(GetProgramDir()) + QStringLiteral("res.lock"));
    // With 0 a lock does not go stale by age, so a slow test keeps its turn. The other one waits
    // up to two minutes.
    turn->setStaleLockTime(0);
    EXPECT_TRUE(turn->tryLock(120000));
    // The lock lasts as long as the returned object, so the caller has to keep it until its
    // clean-up is done.
    return turn;
}

} // namespace

// Before the test that loads the module (ctest runs each test in a process of its own).
TEST(AppConfig, WithoutTheSoundModuleTheFileIsNamedAndNothingPlays)
{
    QTemporaryDir ohneModul;
    ASSERT_TRUE(ohneModul.isValid());
    // An empty folder stands where the module is looked for, so loading it must fail.
    SetSoundModuleFolder(ohneModul.path());
    const auto turn = ResFolderTurn();
    const QString res = GetResDir();
    // Has to be asked before mkpath and while holding the lock; afterwards the folder exists in
    // either case, and a folder that was there before must not be removed.
    const bool made = !QDir(res).exists();
    ASSERT_TRUE(QDir().mkpath(res));
    const QString name = QStringLiteral("ohne-%1.wav").arg(QCoreApplication::applicationPid());
    const QString path = QDir(res).filePath(name);
    {
        // The inner block closes the file, so its content is on disk before PlayResSound gets the
        // name.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WaveFile(800));
    }
    EXPECT_EQ(PlayResSound(name), path);
    EXPECT_EQ(QCoreApplication::instance()->findChild<QSoundEffect *>(), nullptr);
    QFile::remove(path);
    if (made)
        QDir(res).removeRecursively();
    SetSoundModuleFolder(QString());
}

TEST(AppConfig, ResSoundsPlayFromTheResFolderOrByTheirBareName)
{
    SetSoundModuleFolder(QStringLiteral(DROVANA_SOUND_MODULE_DIR));
    const auto turn = ResFolderTurn();
    const QString res = GetResDir();
    const bool made = !QDir(res).exists();
    ASSERT_TRUE(QDir().mkpath(res));
    const QString name = QStringLiteral("test-%1.wav").arg(QCoreApplication::applicationPid());
    const QString path = QDir(res).filePath(name);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WaveFile(800));
    }
    EXPECT_EQ(PlayResSound(name), path);
    // The player took the file: it loads it while the program goes on.
    QSoundEffect *player = QCoreApplication::instance()->findChild<QSoundEffect *>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->source(), QUrl::fromLocalFile(path));
    QElapsedTimer waited;
    waited.start();
    // Loading needs the event loop, so events are processed here until the player is ready,
    // reports an error or five seconds have passed. The check after the loop tells these endings
    // apart.
    while (player->status() != QSoundEffect::Ready && player->status() != QSoundEffect::Error &&
           waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(player->status(), QSoundEffect::Ready);
    player->stop();
    QFile::remove(path);
    if (made)
        QDir(res).removeRecursively();

    // A sound that is not in the folder comes back as its name without ".wav", and the player
    // keeps its earlier source.
    EXPECT_EQ(PlayResSound(QStringLiteral("stempel-fehlt.wav")), QStringLiteral("stempel-fehlt"));
    EXPECT_EQ(player->source(), QUrl::fromLocalFile(path)) << "nothing else was loaded";
    SetSoundModuleFolder(QString());
}
