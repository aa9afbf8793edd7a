#include "single_instance.h"
#include "TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Programm()
{
    return TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana"));
}

/** An installation folder with a settings file whose database does not exist yet. */
class Installation
{
public:
    Installation()
    {
        Ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(Ini);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\nShowIntro=0\n")
                    .arg(m_dir.path())
                    .toUtf8());
    }
    QString Ini;

private:
    QTemporaryDir m_dir;
};

/** Starts the program on the offscreen platform with the installation's settings file. */
void startImport(QProcess &p, const Installation &inst, const QStringList &mehr = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Programm(), QStringList{QStringLiteral("/INI=") + inst.Ini} + mehr);
    ASSERT_TRUE(p.waitForStarted(10000));
}

/** Waits until the output holds the text (the first instance has reached that step). */
bool WarteAuf(QProcess &p, const QByteArray &text, int ms)
{
    QByteArray alles;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        p.waitForReadyRead(100);
        alles += p.readAll();
        if (alles.contains(text))
            return true;
    }
    return false;
}

/**
 * Runs the test with XDG_RUNTIME_DIR unset (as under su, cron or ssh) and the user's cache folder
 * in a fresh temporary folder; restores both afterwards.
 */
class OhneLaufzeitordner
{
public:
    OhneLaufzeitordner()
        : m_runtime(qgetenv("XDG_RUNTIME_DIR")),
          m_hadRuntime(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")),
          m_cache(qgetenv("XDG_CACHE_HOME")),
          m_hadCache(qEnvironmentVariableIsSet("XDG_CACHE_HOME"))
    {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.path()));
    }
    ~OhneLaufzeitordner()
    {
        if (m_hadRuntime)
            qputenv("XDG_RUNTIME_DIR", m_runtime);
        if (m_hadCache)
            qputenv("XDG_CACHE_HOME", m_cache);
        else
            qunsetenv("XDG_CACHE_HOME");
    }
    QString Cache() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_runtime;
    bool m_hadRuntime;
    QByteArray m_cache;
    bool m_hadCache;
};

mode_t Modus(const QString &pfad)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(pfad).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

} // namespace

// The same settings file, however it is reached, is one installation; another file is another.
TEST(TSingleInstance, KeyedOnTheSettingsFileNotOnItsSpelling)
{
    const OhneLaufzeitordner ohne;
    QTemporaryDir dir;
    const QString echt = dir.filePath(QStringLiteral("inst"));
    ASSERT_TRUE(QDir().mkpath(echt));
    const QString ini = QDir(echt).filePath(QStringLiteral("drovana.ini"));
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[System]\n");
    }
    ASSERT_TRUE(QFile::link(echt, dir.filePath(QStringLiteral("verweis"))));
    ASSERT_EQ(::link(QFile::encodeName(ini).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("hart.ini"))).constData()),
              0);
    {
        QFile f(dir.filePath(QStringLiteral("andere.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[System]\n");
    }
    const struct
    {
        const char *why;
        QString pfad;
        bool zweite; // a second instance may start
    } cases[] = {
        {"same path", ini, false},
        {"through a symlinked folder", dir.filePath(QStringLiteral("verweis/drovana.ini")), false},
        {"through a hard link", dir.filePath(QStringLiteral("hart.ini")), false},
        {"with dot segments", QDir(echt).filePath(QStringLiteral("../inst/./drovana.ini")), false},
        {"another settings file", dir.filePath(QStringLiteral("andere.ini")), true},
        {"a settings file not written yet", dir.filePath(QStringLiteral("neu.ini")), true},
    };
    TSingleInstance erste(QStringLiteral("DRO|VANA"), ini);
    ASSERT_TRUE(erste.Erwerben()) << erste.ErrorText().toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TSingleInstance zweite(QStringLiteral("DRO|VANA"), c.pfad);
        EXPECT_EQ(zweite.Erwerben(), c.zweite);
        EXPECT_TRUE(zweite.ErrorText().isEmpty());
    }

    // A save replaces the file (a new inode): the running instance still holds it.
    const QString neu = ini + QStringLiteral(".neu");
    {
        QFile f(neu);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[System]\nDB=1\n");
    }
    ASSERT_EQ(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ini).constData()), 0);
    TSingleInstance nachSpeichern(QStringLiteral("DRO|VANA"), ini);
    EXPECT_FALSE(nachSpeichern.Erwerben());

    // A file that did not exist when the first instance started is still its file.
    const QString spaet = dir.filePath(QStringLiteral("spaet.ini"));
    TSingleInstance vorher(QStringLiteral("DRO|VANA"), spaet);
    ASSERT_TRUE(vorher.Erwerben());
    {
        QFile f(spaet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TSingleInstance nachher(QStringLiteral("DRO|VANA"), spaet);
    EXPECT_FALSE(nachher.Erwerben());

    erste.Freigeben();
    TSingleInstance danach(QStringLiteral("DRO|VANA"), dir.filePath(QStringLiteral("hart.ini")));
    EXPECT_TRUE(danach.Erwerben());
}

// A save replaces the running instance's settings file; a hard link made to the new file
// afterwards, in another folder, still names the running instance's file.
TEST(TSingleInstance, AHardLinkMadeAfterASaveIsStillTheRunningInstancesFile)
{
    const OhneLaufzeitordner ohne;
    QTemporaryDir dir;
    const auto schreibe = [](const QString &pfad, const QByteArray &inhalt) {
        QFile f(pfad);
        return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
    };
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("eins"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("zwei"))));
    const QString ini = dir.filePath(QStringLiteral("eins/drovana.ini"));
    ASSERT_TRUE(schreibe(ini, "[System]\n"));
    TSingleInstance erste(QStringLiteral("DRO|VANA"), ini);
    ASSERT_TRUE(erste.Erwerben()) << erste.ErrorText().toStdString();
    // The save: written beside and renamed over the file.
    const QString neu = ini + QStringLiteral(".neu");
    ASSERT_TRUE(schreibe(neu, "[System]\nDB=1\n"));
    ASSERT_EQ(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ini).constData()), 0);
    const QString hart = dir.filePath(QStringLiteral("zwei/drovana.ini"));
    ASSERT_EQ(::link(QFile::encodeName(ini).constData(), QFile::encodeName(hart).constData()), 0);
    {
        TSingleInstance zweite(QStringLiteral("DRO|VANA"), hart);
        EXPECT_FALSE(zweite.Erwerben());
        EXPECT_TRUE(zweite.ErrorText().isEmpty());
    }
    // Once the first has ended, the linked file starts an instance of its own.
    erste.Freigeben();
    TSingleInstance danach(QStringLiteral("DRO|VANA"), hart);
    EXPECT_TRUE(danach.Erwerben());
}

// A save replaces the settings file; the number the file system gave the old one is not handed
// to the next new file while the program runs, so another program's new settings file is never
// taken for this one's.
TEST(TSingleInstance, AnotherNewSettingsFileAfterASaveIsNotTakenForTheSavedOne)
{
    const OhneLaufzeitordner ohne;
    QTemporaryDir dir;
    const auto schreibe = [](const QString &pfad) {
        QFile f(pfad);
        return f.open(QIODevice::WriteOnly) && f.write("[System]\n") > 0;
    };
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("eins"))));
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("zwei"))));
    const QString ini = dir.filePath(QStringLiteral("eins/drovana.ini"));
    ASSERT_TRUE(schreibe(ini));
    TSingleInstance erste(QStringLiteral("DRO|VANA"), ini);
    ASSERT_TRUE(erste.Erwerben()) << erste.ErrorText().toStdString();
    const QString neu = ini + QStringLiteral(".neu");
    ASSERT_TRUE(schreibe(neu));
    ASSERT_EQ(::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ini).constData()), 0);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        const QString andere = dir.filePath(QStringLiteral("zwei/drovana%1.ini").arg(i));
        ASSERT_TRUE(schreibe(andere));
        TSingleInstance zweite(QStringLiteral("DRO|VANA"), andere);
        EXPECT_TRUE(zweite.Erwerben());
        zweite.Freigeben();
        ASSERT_TRUE(QFile::remove(andere));
    }
}

// Without XDG_RUNTIME_DIR the lock lies in the user's own cache folder, never in the shared
// temporary folder; a folder that another user owns or may write into is refused.
TEST(TSingleInstance, LockLiesInAFolderOnlyTheUserCanWrite)
{
    const OhneLaufzeitordner ohne;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    const QString ordner = QDir(ohne.Cache()).filePath(QStringLiteral("drovana-instance"));
    {
        TSingleInstance a(QStringLiteral("DRO|VANA"), ini);
        ASSERT_TRUE(a.Erwerben()) << a.ErrorText().toStdString();
        ASSERT_FALSE(a.LockDateien().isEmpty());
        for (const QString &lock : a.LockDateien()) {
            EXPECT_EQ(QFileInfo(lock).absolutePath(), ordner);
            EXPECT_NE(QFileInfo(lock).absolutePath(), QDir::tempPath()) << "no shared name";
        }
        EXPECT_EQ(Modus(ordner), mode_t(0700));
    }

    const passwd *niemand = ::getpwnam("nobody");
    const struct
    {
        const char *why;
        mode_t modus;
        bool fremd;
    } cases[] = {
        {"writable by everyone", 0777, false},
        {"writable by the group", 0770, false},
        {"owned by another user", 0700, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        if (c.fremd && (::geteuid() != 0 || !niemand))
            continue; // only the superuser can hand a folder to another user
        ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), c.modus), 0);
        ASSERT_EQ(::chown(QFile::encodeName(ordner).constData(),
                          c.fremd ? niemand->pw_uid : ::geteuid(), gid_t(-1)),
                  0);
        TSingleInstance b(QStringLiteral("DRO|VANA"), ini);
        EXPECT_FALSE(b.Erwerben());
        EXPECT_FALSE(b.ErrorText().isEmpty());
        EXPECT_TRUE(b.ErrorText().contains(ordner)) << b.ErrorText().toStdString();
        ASSERT_EQ(::chown(QFile::encodeName(ordner).constData(), ::geteuid(), gid_t(-1)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(ordner).constData(), 0700), 0);
    }
    TSingleInstance wieder(QStringLiteral("DRO|VANA"), ini);
    EXPECT_TRUE(wieder.Erwerben());
}

TEST(TSingleInstance, OneHolderPerKey)
{
    QTemporaryDir dir;
    TSingleInstance a(QStringLiteral("DRO|VANA"), dir.filePath(QStringLiteral("a.ini")));
    TSingleInstance b(QStringLiteral("DRO|VANA"), dir.filePath(QStringLiteral("a.ini")));
    TSingleInstance c(QStringLiteral("DRO|VANA"), dir.filePath(QStringLiteral("c.ini")));
    EXPECT_TRUE(a.Erwerben());
    EXPECT_FALSE(b.Erwerben());
    EXPECT_TRUE(c.Erwerben());
    a.Freigeben();
    EXPECT_TRUE(b.Erwerben());
}

// A start without a folder of the user's own (a service account whose home folder does not
// exist, no XDG_RUNTIME_DIR) ends with a code of its own and says why on standard error.
TEST(TSingleInstance, AStartWithoutAHomeFolderEndsWithCodeSeven)
{
    const Installation inst;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.remove(QStringLiteral("XDG_CACHE_HOME"));
    p.setProcessEnvironment(env);
    p.start(Programm(), {QStringLiteral("/INI=") + inst.Ini});
    ASSERT_TRUE(p.waitForStarted(10000));
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 7);
    const QByteArray fehler = p.readAllStandardError();
    EXPECT_TRUE(fehler.contains("drovana: The program marker cannot be created")) << fehler.data();
    EXPECT_TRUE(fehler.contains("/nonexistent")) << fehler.data();
}

TEST(TSingleInstance, ASecondProgramEndsWithCodeFour)
{
    const Installation inst;
    QProcess erste;
    startImport(erste, inst);
    // The first instance waits in the database selection of its new database.
    ASSERT_TRUE(WarteAuf(erste, "DatenbankPfadOK = -2", 20000));

    QProcess zweite;
    startImport(zweite, inst);
    ASSERT_TRUE(zweite.waitForFinished(20000));
    EXPECT_EQ(zweite.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(zweite.exitCode(), 4);
    EXPECT_TRUE(zweite.readAll().contains("The program is already running"));
    EXPECT_EQ(erste.state(), QProcess::Running);

    // "/CloseAll": the dialog of the first instance is closed, so it ends (its database check
    // fails: code 3), and the second ends after it with 4.
    QProcess dritte;
    startImport(dritte, inst, {QStringLiteral("/closeall")});
    ASSERT_TRUE(erste.waitForFinished(30000));
    EXPECT_EQ(erste.exitCode(), 3);
    ASSERT_TRUE(dritte.waitForFinished(30000));
    EXPECT_EQ(dritte.exitCode(), 4);
}

// Started without XDG_RUNTIME_DIR, a second program that reaches the same settings file through
// a symlinked folder ends with 4 while the first runs.
TEST(TSingleInstance, ASecondProgramThroughASymlinkedFolderEndsWithCodeFour)
{
    const OhneLaufzeitordner ohne;
    const Installation inst;
    const QString verweis = QFileInfo(inst.Ini).absolutePath() + QStringLiteral("-verweis");
    ASSERT_TRUE(QFile::link(QFileInfo(inst.Ini).absolutePath(), verweis));
    QProcess erste;
    startImport(erste, inst);
    ASSERT_TRUE(WarteAuf(erste, "DatenbankPfadOK = -2", 20000));

    QProcess zweite;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    zweite.setProcessEnvironment(env);
    zweite.setProcessChannelMode(QProcess::MergedChannels);
    zweite.start(Programm(), {QStringLiteral("/INI=") + verweis + QStringLiteral("/drovana.ini")});
    ASSERT_TRUE(zweite.waitForStarted(10000));
    ASSERT_TRUE(zweite.waitForFinished(20000));
    QFile::remove(verweis);
    EXPECT_EQ(zweite.exitCode(), 4);
    EXPECT_TRUE(zweite.readAll().contains("The program is already running"));
    EXPECT_EQ(erste.state(), QProcess::Running);
    erste.kill();
    erste.waitForFinished(10000);
}
