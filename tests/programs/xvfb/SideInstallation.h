#pragma once
// An installation of the suite in a fresh folder, laid out as the main program's first start
// makes it: the main program and the side programs side by side, the suite's settings file
// (owner only) naming the embedded database beside them, the database made and filled with its
// default data by the data module every program of the suite uses, and the working folders the
// main program makes beside its settings file. The side programs run from there as a user or a
// scheduler starts them: on a real X server of the test's own with the person of the probe
// library at the screen, or unattended with the password on standard input.

#include "FirstStartDatabase.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "XServer.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

/** Skips a test where Xvfb is not installed, and fails it so in CI. */
#define REQUIRE_XVFB()                                                                             \
    do {                                                                                           \
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {                    \
            if (TestSupport::InCi())                                                               \
                FAIL() << "Xvfb is not installed";                                                 \
            GTEST_SKIP() << "Xvfb is not installed";                                               \
        }                                                                                          \
    } while (false)

namespace SideE2E {

inline bool Write(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

inline QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** How a run of a side program ended and what it left. */
struct Lauf
{
    bool ended = false;
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray trace;   ///< standard error
    QStringList report; ///< the probe's lines
    QStringList With(const QString &prefix) const
    {
        QStringList r;
        for (const QString &l : report)
            if (l.startsWith(prefix))
                r << l.mid(prefix.size());
        return r;
    }
    QString All() const { return report.join(QLatin1Char('\n')); }
};

class Installation
{
public:
    /** The folder of the pictures, reports and traces of one road under build/e2e-side/. */
    static QDir OutFolder(const QString &road)
    {
        QDir out(TestSupport::BinaryPath(QStringLiteral("e2e-side/") + road));
        out.removeRecursively();
        out.mkpath(QStringLiteral("."));
        return out;
    }

    explicit Installation(const QStringList &programs,
                          const QString &dbFile = QStringLiteral("drovana.sqlite"))
    {
        m_ok = m_root.isValid();
        m_dir = m_root.filePath(QStringLiteral("drovana"));
        QDir().mkpath(m_dir);
        QFile::setPermissions(m_root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        const QString build = TestSupport::BinaryPath(QStringLiteral("src/app/main/"));
        for (const QString &p : QStringList{QStringLiteral("drovana")} + programs)
            m_ok = m_ok && QFile::copy(build + p, Path(p));
        m_ini = Path(QStringLiteral("drovana.ini"));
        m_ok = m_ok && Write(m_ini, QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/%2\n")
                                        .arg(m_dir, dbFile)
                                        .toUtf8());
        QFile::setPermissions(m_ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The working folders of the main program's first start, beside its settings file.
        for (const char *folder :
             {"Import", "AutoImport", "backup", "temp", "Export", "ImportSB", "Updates/Downloads"})
            m_ok = m_ok && QDir().mkpath(Path(QString::fromLatin1(folder)));
        QDir().mkpath(m_root.filePath(QStringLiteral("home/.config")));
        QDir().mkpath(m_root.filePath(QStringLiteral("run")));
        QFile::setPermissions(m_root.filePath(QStringLiteral("run")), QFileDevice::ReadOwner |
                                                                          QFileDevice::WriteOwner |
                                                                          QFileDevice::ExeOwner);
    }

    ~Installation()
    {
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }

    bool Ok() const { return m_ok; }
    QString Dir() const { return m_dir; }
    QString Path(const QString &name) const { return QDir(m_dir).filePath(name); }
    QString Ini() const { return m_ini; }

    /**
     * Opens the installation's database in this process through the suite's data module,
     * making it on the first call as the main program's first start does, and sets the
     * administrator's password.
     */
    std::unique_ptr<TfoDM> OpenDatabase(const QString &adminPassword = QString())
    {
        SetUnattendedMode(true);
        SetIniFileName(m_ini);
        TRegistryIni::SetFileName(m_root.filePath(QStringLiteral("registry.ini")));
        auto dm = std::make_unique<TfoDM>();
        const bool ok = CreateFirstStartDatabase(*dm, m_dir);
        SetDatabaseWindows({});
        EXPECT_TRUE(ok);
        if (!ok)
            return nullptr;
        if (!adminPassword.isEmpty()) {
            tuBenutzer admin(dm->Connection());
            admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
            EXPECT_EQ(admin.GetFehlercode(), 0);
            admin.Rec.Passwort = adminPassword;
            admin.SaveSatz();
            EXPECT_EQ(admin.GetFehlercode(), 0);
        }
        return dm;
    }

    /**
     * Runs a program of the installation until it ends (or the time is up, when it is killed):
     * with a plan, on the X server with the probe at the screen; without one unattended on the
     * offscreen platform. Its standard input gets `input` and is then closed.
     */
    Lauf Start(const QString &program, const QStringList &args, const QByteArray &input,
               const QDir &out, const QStringList &plan = {}, int ms = 120000,
               const QString &display = QString())
    {
        Lauf r;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   m_root.filePath(QStringLiteral("home/.config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LANGUAGE"));
        if (!plan.isEmpty()) {
            const QString planFile = out.filePath(QStringLiteral("plan.txt"));
            Write(planFile, (QStringLiteral("out ") + out.path() + QLatin1Char('\n') +
                             plan.join(QLatin1Char('\n')) + QLatin1Char('\n'))
                                .toUtf8());
            QFile::remove(out.filePath(QStringLiteral("report.txt")));
            env.insert(QStringLiteral("DISPLAY"), display);
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("LD_PRELOAD"),
                       TestSupport::BinaryPath(
                           QStringLiteral("tests/programs/xvfb/probe/libside_xvfb_probe.so")));
            env.insert(QStringLiteral("SIDE_PROBE_PLAN"), planFile);
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(m_root.path());
        p.start(Path(program), args);
        if (!p.waitForStarted(10000))
            return r;
        p.write(input);
        p.waitForBytesWritten(5000);
        p.closeWriteChannel();
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && !p.waitForFinished(200)) {
            r.trace += p.readAllStandardError();
            p.readAllStandardOutput();
        }
        r.ended = p.state() == QProcess::NotRunning;
        if (!r.ended) {
            p.kill();
            p.waitForFinished(5000);
        }
        r.trace += p.readAllStandardError();
        r.exitCode = p.exitCode();
        r.status = p.exitStatus();
        if (!plan.isEmpty())
            for (const QByteArray &l : Read(out.filePath(QStringLiteral("report.txt"))).split('\n'))
                if (!l.isEmpty())
                    r.report << QString::fromUtf8(l);
        Write(out.filePath(program + QStringLiteral("-stderr.txt")), r.trace);
        return r;
    }

    /** Every file below the folder with the moment it was last written. */
    static QMap<QString, qint64> Files(const QString &folder)
    {
        QMap<QString, qint64> out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo f(it.next());
            out.insert(f.absoluteFilePath(), f.lastModified().toMSecsSinceEpoch());
        }
        return out;
    }

    /** The files below the folder that are new or written again since the snapshot. */
    static QStringList FilesWrittenSince(const QString &folder, const QMap<QString, qint64> &before)
    {
        QStringList out;
        const QMap<QString, qint64> now = Files(folder);
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!before.contains(it.key()) || before.value(it.key()) != it.value())
                out << it.key();
        return out;
    }

    /** Whether other local users may read the file: a bit for group or others. */
    static bool OthersMayRead(const QString &file)
    {
        const QFileDevice::Permissions p = QFileInfo(file).permissions();
        return p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                    QFileDevice::WriteOther);
    }

private:
    QTemporaryDir m_root;
    QString m_dir;
    QString m_ini;
    bool m_ok = false;
};

/** The driver whose surname holds a letter beyond Latin-1 (and beyond Windows-1252). */
inline QString FremderNachname()
{
    return QStringLiteral("Müller-Łukasz");
}

/**
 * A tenant's archive as the main program leaves it after a few downloads, written row by row:
 * two drivers (one of them "Müller-Łukasz", Łukasz an outside letter) and a vehicle; two chart
 * discs with their events; an other time with its day; the vehicle unit's download (the public
 * sample file) in the tenant's archive folder with its row and day; a period entered by hand.
 * False with the failed statement in `fehler`.
 */
inline bool FillTenant(THvbConnection *c, const QString &installation, QString &fehler)
{
    THvbQuery q;
    q.SetConnection(c);
    // Date-times (the doubles) are bound as the suite binds them; other values as they stand.
    const auto sql = [&](const QString &text, const QList<std::pair<QString, QVariant>> &p = {}) {
        q.SetSQL(text);
        for (const auto &[name, wert] : p) {
            if (wert.userType() == QMetaType::Double)
                q.ParamByName(name).SetAsDateTime(wert.toDouble());
            else
                q.ParamByName(name).SetValue(wert);
        }
        if (q.ExecSQL())
            return true;
        fehler = text + QStringLiteral(": ") + q.LastErrorText();
        return false;
    };
    const TDateTime tag = EncodeDateTime(2022, 8, 1);
    const auto zeit = [](TDateTime t) { return QVariant(t); };
    const QString archiv = QDir(installation).filePath(QStringLiteral("archiv/m0001"));
    QDir().mkpath(archiv);
    const QString download = QStringLiteral("M_20220907_1009_5104JNL.DDD");
    if (!QFile::copy(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")),
                     QDir(archiv).filePath(download))) {
        fehler = QStringLiteral("no sample file");
        return false;
    }
    return sql(QStringLiteral("Insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                              "Kartennummer, Identnummer, Nachname, Vorname) values (11, 1, 1, "
                              "13, 'DF00000000001100', 'DF000000000011', :N, 'Anna')"),
               {{QStringLiteral("N"), FremderNachname()}}) &&
           sql(QStringLiteral("Insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                              "Kartennummer, Identnummer, Nachname, Vorname) values (12, 1, 1, "
                              "13, 'DF00000000001200', 'DF000000000012', 'Jäger', 'Jörg')")) &&
           sql(QStringLiteral("Insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values "
                              "(31, 1, 'WDB0000000000031', 13, 'K-AB 31')")) &&
           sql(QStringLiteral("Insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                              "Beginn, Ende) values (41, 1, 11, 31, :D, :B, :E)"),
               {{QStringLiteral("D"), zeit(tag)},
                {QStringLiteral("B"), zeit(tag + 0.25)},
                {QStringLiteral("E"), zeit(tag + 0.5)}}) &&
           sql(QStringLiteral("Insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                              "Beginn, Ende) values (42, 1, 12, 31, :D, :B, :E)"),
               {{QStringLiteral("D"), zeit(tag + 1)},
                {QStringLiteral("B"), zeit(tag + 1.25)},
                {QStringLiteral("E"), zeit(tag + 1.5)}}) &&
           sql(QStringLiteral("Insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Dauer, "
                              "Typ) values (51, 41, :B, :E, :D, 3)"),
               {{QStringLiteral("B"), zeit(tag + 0.25)},
                {QStringLiteral("E"), zeit(tag + 0.5)},
                {QStringLiteral("D"), zeit(0.25)}}) &&
           sql(QStringLiteral("Insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Dauer, "
                              "Typ) values (52, 42, :B, :E, :D, 1)"),
               {{QStringLiteral("B"), zeit(tag + 1.25)},
                {QStringLiteral("E"), zeit(tag + 1.5)},
                {QStringLiteral("D"), zeit(0.25)}}) &&
           sql(QStringLiteral("Insert into SONSTIGEZEITEN (ID, Mandant, ID_Karte, Datum, Beginn, "
                              "Ende, Zeitgruppe, Bemerkung1) values (61, 1, 11, :D, :B, :E, 0, "
                              "'Urlaub Łódź')"),
               {{QStringLiteral("D"), zeit(tag + 3)},
                {QStringLiteral("B"), zeit(tag + 3)},
                {QStringLiteral("E"), zeit(tag + 4)}}) &&
           sql(QStringLiteral("Insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                              "Datum, Beginn, Ende) values (71, 1, 400, 11, 0, :D, :B, :E)"),
               {{QStringLiteral("D"), zeit(tag + 3)},
                {QStringLiteral("B"), zeit(tag + 3)},
                {QStringLiteral("E"), zeit(tag + 4)}}) &&
           sql(QStringLiteral("Insert into ARCHIVDATEIEN (ID, Mandant, Dateiname, Dateipfad, "
                              "Herkunft, ImportDateiname, ImportDateiGroesse, ArchivDatum, "
                              "ArchivBenutzer, ID_Karte, ID_Fahrzeug, AktivitaetVon, "
                              "AktivitaetBis) values (81, 1, :N, 'archiv/m0001', 8, :N2, "
                              ":G, :A, 'ADMIN', 0, 31, :V, :B)"),
               {{QStringLiteral("N"), download},
                {QStringLiteral("N2"), download},
                {QStringLiteral("G"), QFileInfo(QDir(archiv).filePath(download)).size()},
                {QStringLiteral("A"), zeit(tag + 40)},
                {QStringLiteral("V"), zeit(tag - 1)},
                {QStringLiteral("B"), zeit(tag + 28)}}) &&
           sql(QStringLiteral("Insert into TAGE (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, "
                              "Datum, Beginn, Ende, Anz_ArchivDateien, ID_ArchivDatei) values "
                              "(72, 1, 100, 0, 31, :D, :B, :E, 1, 81)"),
               {{QStringLiteral("D"), zeit(tag)},
                {QStringLiteral("B"), zeit(tag)},
                {QStringLiteral("E"), zeit(tag + 1)}}) &&
           sql(QStringLiteral("Insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, "
                              "ID_Fahrzeug, Datum, Beginn, Ende, Typ, Herkunft, Bemerkung) values "
                              "(91, 1, 100, 12, 31, :D, :B, :E, 2, 9, 'nachgetragen')"),
               {{QStringLiteral("D"), zeit(tag + 2)},
                {QStringLiteral("B"), zeit(tag + 2.3)},
                {QStringLiteral("E"), zeit(tag + 2.4)}});
}

/** The row count of every table of the database. */
inline QMap<QString, int> RowCounts(THvbConnection *c)
{
    QMap<QString, int> n;
    for (const QString &t : c->GetTableNames()) {
        THvbQuery q;
        q.SetConnection(c);
        q.SetSQL(QStringLiteral("Select count(*) N from %1").arg(t));
        n.insert(t.toUpper(), q.Open() ? q.FieldByName(QStringLiteral("N")).AsInteger() : -1);
    }
    return n;
}

/** Whether the picture holds a window: more than a handful of colours. */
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

} // namespace SideE2E
