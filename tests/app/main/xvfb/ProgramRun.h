#pragma once
// The real main program on a real X server, driven by the user library loaded into it
// (driver/): what the end-to-end suites share.

#include "FileModeProbe.h"
#include "ImportTestSupport.h"
#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMultiMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

namespace E2eRun {

inline QByteArray Hash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
               : QByteArray();
}

inline bool Write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

/** The text of a PDF file as pdftotext lays it out. */
inline QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

/** Whether a picture taken from the X server shows a window (more than a few colours). */
inline bool ShowsAWindow(const QString &png)
{
    const QImage picture(png);
    if (picture.isNull())
        return false;
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    return colours.size() > 8;
}

/** What the user library reported, line by line: "FACT key value", "MESSAGE text", ... */
struct Report
{
    explicit Report(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        for (const QByteArray &raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            Lines << line;
            if (line.startsWith(QLatin1String("FACT "))) {
                const qsizetype blank = line.indexOf(QLatin1Char(' '), 5);
                const QString key = line.mid(5, blank < 0 ? -1 : blank - 5);
                Facts.insert(key, blank < 0 ? QString() : line.mid(blank + 1));
            }
        }
    }
    QString Fact(const QString &key) const { return Facts.value(key); }
    QStringList With(const QString &prefix) const
    {
        QStringList r;
        for (const QString &l : Lines)
            if (l.startsWith(prefix))
                r << l.mid(prefix.size());
        return r;
    }
    QString All() const { return Lines.join(QLatin1Char('\n')); }
    QStringList Lines;
    QMultiMap<QString, QString> Facts;
};

/**
 * A fresh folder laid out as the run script lays it out: only the settings file, which names
 * the database in the folder and trusts the root of the sample card's test chain.
 */
struct FreshFolder
{
    FreshFolder()
    {
        Ini = Dir.filePath(QStringLiteral("drovana.ini"));
        Write(Ini, QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                       .arg(Dir.path())
                       .toUtf8());
        QFile(Ini).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ImportTestdaten::VertraueTestkette(Ini);
    }
    QString File(const QString &name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
    QString Ini;
};

/**
 * The user's downloads, in a folder elsewhere: the signed sample card file and the real
 * vehicle-unit file, under the names the download programs give them.
 */
struct Downloads
{
    Downloads()
    {
        Card = Dir.filePath(QStringLiteral("C_20250912_1130_DRIVER.DDD"));
        Vu = Dir.filePath(QStringLiteral("M_20220907_1009_5104JNL.DDD"));
        Made = Write(Card, ImportTestdaten::SignierteKartendatei()) &&
               QFile::copy(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")), Vu);
        CardHash = Hash(Card);
        VuHash = Hash(Vu);
    }
    QTemporaryDir Dir;
    QString Card, Vu;
    QByteArray CardHash, VuHash;
    bool Made = false;
};

/** The output folder of a suite in the build folder, emptied: pictures, PDF files, report. */
inline QDir OutputFolder(const QString &name)
{
    QDir out(TestSupport::BinaryPath(name));
    out.removeRecursively();
    out.mkpath(QStringLiteral("."));
    return out;
}

/**
 * A home, temporary and run-time folder of the run's own: the program writes there what it
 * writes for the user outside the run folder, where a probe of modes (FileModeProbe) sees it.
 */
struct UserFolders
{
    QStringList Paths() const { return {Home.path(), Tmp.path(), Runtime.path()}; }
    void Apply(QProcessEnvironment &env) const
    {
        env.insert(QStringLiteral("HOME"), Home.path());
        env.insert(QStringLiteral("TMPDIR"), Tmp.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        for (const char *xdg : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            env.remove(QLatin1String(xdg));
    }
    QTemporaryDir Home, Tmp, Runtime;
};

/**
 * What the probe found the run made, listed with modes in the output folder's files.txt, and
 * the lines of the files another local user could read although they hold one of the sample
 * downloads, a database, rows (the texts given) or a secret (the passwords given).
 */
inline QStringList ExposedFiles(const FileModeProbe::Probe &probe, const QStringList &rows,
                                const QStringList &secrets, const QDir &out)
{
    FileModeProbe::Markers markers;
    markers.Downloads << ImportTestdaten::SignierteKartendatei()
                      << TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    for (const QString &r : rows)
        markers.Rows << r.toUtf8();
    for (const QString &s : secrets)
        if (!s.isEmpty())
            markers.Secrets << s.toUtf8();
    const QList<FileModeProbe::Entry> made = probe.Created(markers);
    Write(out.filePath(QStringLiteral("files.txt")), FileModeProbe::Probe::Listing(made).toUtf8());
    QStringList lines = FileModeProbe::Probe::Exposed(made);
    if (made.isEmpty())
        lines << QStringLiteral("the probe saw no file the program made");
    return lines;
}

/** One run of the real program with the user library, its trace kept in the output folder. */
class Program
{
public:
    /**
     * Starts the program with the settings file; the plan file tells the library its road. The
     * environment's "NAME=value" entries are set for the program.
     */
    Program(const QString &display, const QDir &out, const QString &ini, const QString &plan,
            const QString &program, const QString &driver, const UserFolders *own = nullptr,
            const QStringList &environment = {})
        : m_out(out)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (own)
            own->Apply(env);
        for (const QString &entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("LD_PRELOAD"), driver);
        env.insert(QStringLiteral("DROVANA_E2E_PLAN"), plan);
        // The machine's own locale, as on a fresh installation.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LANGUAGE"));
        // The program's own setting of the web view, not the test environment's.
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        m_process.setProcessEnvironment(env);
        m_process.setStandardErrorFile(out.filePath(QStringLiteral("stderr.txt")));
        m_process.setStandardOutputFile(out.filePath(QStringLiteral("stdout.txt")));
        m_process.start(program, {QStringLiteral("/INI=") + ini});
        Started = m_process.waitForStarted(10000);
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    /** Waits for the program's end; false when it did not end in time (it is then killed). */
    bool WaitForEnd(int ms)
    {
        Ended = m_process.waitForFinished(ms);
        if (!Ended) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        return Ended;
    }
    Report Read() const { return Report(m_out.filePath(QStringLiteral("report.txt"))); }
    QByteArray Trace() const
    {
        QFile f(m_out.filePath(QStringLiteral("stderr.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QProcess::ExitStatus ExitStatus() const { return m_process.exitStatus(); }
    int ExitCode() const { return m_process.exitCode(); }
    bool Started = false, Ended = false;

private:
    QDir m_out;
    QProcess m_process;
};

} // namespace E2eRun
