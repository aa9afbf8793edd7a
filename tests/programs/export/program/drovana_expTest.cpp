// The real "drovana_exp" in an installation folder of its own, with a person at the screen
// (the probe library): its start, its single instance and its installation check.
#include "FirstStartDatabase.h"
#include "HvbMain.h"
#include "TestSupport.h"
#include "databasewindows.h"
#include "db_params.h"
#include "exchange_file.h"
#include "fo_DM.h"
#include "import_run.h"
#include "settings_file.h"
#include "tu_Benutzer.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Replaces the file's content. A failed open and a short write both give false, and the file is
// closed on return, so another process can read it at once.
bool Schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// A missing or unreadable file gives an empty array, which lets callers poll a report before the
// program has created it.
QByteArray Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** An installation: the export program, a main program file, the settings file, a database. */
class ExportProgram : public ::testing::Test
{
protected:
    // Builds the installation from the outside in: folders, program files and settings first, then
    // the database that the settings point to.
    void SetUp() override
    {
        SetUnattendedMode(true);
        ASSERT_TRUE(m_dir.isValid());
        m_programm = m_dir.filePath(QStringLiteral("prog"));
        QDir().mkpath(m_programm);
        ASSERT_TRUE(QFile::copy(TestSupport::BinaryPath(QStringLiteral("src/app/main/drovana_exp")),
                                Exe()));
        QDir().mkpath(m_dir.filePath(QStringLiteral("run")));
        // The XDG rules want the runtime folder to be accessible to its owner alone.
        QFile::setPermissions(m_dir.filePath(QStringLiteral("run")), QFileDevice::ReadOwner |
                                                                         QFileDevice::WriteOwner |
                                                                         QFileDevice::ExeOwner);
        // A one-line script is enough as the main program. The installation test removes it to
        // provoke the refusal.
        ASSERT_TRUE(Schreibe(Datei(QStringLiteral("drovana")), "#!/bin/sh\n"));
        const QString ini = Datei(QStringLiteral("drovana.ini"));
        // arg() replaces every %1, so the path lands in both DBPfad and DBName.
        ASSERT_TRUE(Schreibe(ini, QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/"
                                                 "drovana.sqlite\nShowIntro=0\n")
                                      .arg(m_programm)
                                      .toUtf8()));
        SetIniFileName(ini);
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        {
            // The inner block closes this process's database connection before the program under
            // test opens the same SQLite file.
            TfoDM dm;
            ASSERT_TRUE(CreateFirstStartDatabase(dm, m_programm));
            tuBenutzer admin(dm.Connection());
            admin.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("ADMIN")});
            ASSERT_EQ(admin.GetFehlercode(), 0);
            // Must stay the same word that Starte writes to the program's standard input.
            admin.Rec.Passwort = QStringLiteral("GEHEIM1");
            admin.SaveSatz();
            ASSERT_EQ(admin.GetFehlercode(), 0);
            dm.CloseDatabase();
        }
        SetDatabaseWindows({});
    }

    // Some tests end with the program still running. It is stopped here, before m_dir deletes the
    // folder it runs from.
    void TearDown() override
    {
        for (QProcess *p : {&m_erster, &m_zweiter})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        // Both names apply to the whole test process, so they must not go on pointing into a
        // folder that is about to vanish.
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }

    QString Exe() const { return QDir(m_programm).filePath(QStringLiteral("drovana_exp")); }
    QString Datei(const QString &name) const { return QDir(m_programm).filePath(name); }
    // The number keeps the reports of two processes apart, for example bericht1.txt and
    // bericht2.txt.
    QString Bericht(int n) const { return m_dir.filePath(QStringLiteral("bericht%1.txt").arg(n)); }

    /** Starts the program with the login switches, the password on its standard input. */
    void Starte(QProcess &p, int bericht, bool abbrechen = false)
    {
        // Starts from the inherited environment and overrides only what the test needs. Two
        // programs started in one test get the same folders inside m_dir instead of the user's
        // own.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.filePath(QStringLiteral("run")));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        // The preloaded library registers a Qt startup function, so the probe begins inside the
        // program as soon as its application object is created.
        env.insert(QStringLiteral("LD_PRELOAD"),
                   TestSupport::BinaryPath(
                       QStringLiteral("tests/programs/export/program/probe/libexp_probe.so")));
        env.insert(QStringLiteral("EXP_PROBE_REPORT"), Bericht(bericht));
        // Without this variable the probe leaves an open settings dialog alone, and the program
        // would wait in it.
        if (abbrechen)
            env.insert(QStringLiteral("EXP_PROBE_CANCEL"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        // Error output shows up in the test's own log, while standard output is discarded.
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        // The dash makes the program read the password from standard input, so it does not appear
        // in the argument list.
        p.start(Exe(), {QStringLiteral("/Benutzer=ADMIN"), QStringLiteral("/Passwort=-"),
                        QStringLiteral("/Mandant=1")});
        // A failed assertion leaves only this helper. The calling test goes on and fails at its
        // own next wait.
        ASSERT_TRUE(p.waitForStarted(10000));
        p.write("GEHEIM1\n");
        // No event loop runs here, so the write has to be pushed out explicitly. Closing the
        // channel then gives the program its end of input.
        p.waitForBytesWritten(5000);
        p.closeWriteChannel();
    }

    /** Waits until the report holds the line (as a prefix) or the time is up. */
    bool Warte(int bericht, const QString &zeile, int ms = 60000)
    {
        // The report is written by another process, so it is read afresh every 50 ms. A program
        // that has already died is not noticed, and the wait then lasts the full time.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const QString text = QString::fromUtf8(Lies(Bericht(bericht)));
            for (const QString &z : text.split(QLatin1Char('\n')))
                if (z.startsWith(zeile))
                    return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Returns whole lines without the empty one after the last line break. Checks with contains()
    // therefore need the complete line, unlike the prefix search in Warte.
    QStringList Zeilen(int bericht) const
    {
        return QString::fromUtf8(Lies(Bericht(bericht)))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Declared first and so destroyed last, after both processes.
    QTemporaryDir m_dir;
    QString m_programm;
    QProcess m_erster, m_zweiter;
};

} // namespace

// Leaves the first program running while a second one starts in the same installation, then checks
// that the second gives up and the first is undisturbed.
TEST_F(ExportProgram, ASecondStartIsRefusedAndLeavesTheFirstAndItsSettings)
{
    const QString expIni = Datei(QStringLiteral("DROVANA_EXP.INI"));
    // With an export file named for the chosen variant, the start needs no settings dialog.
    ASSERT_TRUE(Schreibe(expIni, "[Allgemein]\nVariante=0\n[Export]\nDatei_0=" +
                                     Datei(QStringLiteral("export.csv")).toUtf8() + "\n"));
    Starte(m_erster, 1);
    ASSERT_TRUE(Warte(1, QStringLiteral("MAIN")))
        << Zeilen(1).join(QLatin1Char('\n')).toStdString();
    // Logged in from the switches with the piped password: no login dialog, no settings dialog.
    QThread::msleep(1500);
    // MAIN is reported as soon as the main window is visible. The pause above gives a late dialog
    // time to show up before its absence is checked.
    EXPECT_FALSE(Zeilen(1).contains(QStringLiteral("WINDOW foLogin")));
    EXPECT_FALSE(Zeilen(1).join(QLatin1Char('\n')).contains(QStringLiteral("Einstellungen")));
    // Read only now, so that anything the first program writes during its own start is already
    // part of the comparison.
    const QByteArray vorher = Lies(expIni);

    Starte(m_zweiter, 2);
    // The refusal is a message box. The probe clicks it away, otherwise the program would stay
    // open until this wait runs out.
    ASSERT_TRUE(m_zweiter.waitForFinished(60000));
    // This refusal has an exit code of its own. A broken installation ends with 6.
    EXPECT_EQ(m_zweiter.exitCode(), 4);
    EXPECT_TRUE(Zeilen(2).contains(
        QStringLiteral("MESSAGE Programm DROVANA/Export kann nur einmal gestartet werden !")))
        << Zeilen(2).join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Zeilen(2).contains(QStringLiteral("MAIN")));
    EXPECT_EQ(m_erster.state(), QProcess::Running);
    EXPECT_EQ(Lies(expIni), vorher);
}

TEST_F(ExportProgram, WithoutTheMainProgramBesideItNothingStarts)
{
    // Removes one file at a time, so each is shown to be required by itself.
    for (const char *fehlt : {"drovana", "drovana.ini"}) {
        SCOPED_TRACE(fehlt);
        const QString datei = Datei(QString::fromLatin1(fehlt));
        const QByteArray inhalt = Lies(datei);
        ASSERT_TRUE(QFile::remove(datei));
        // The probe appends to its report, so lines from the first round would otherwise satisfy
        // the second.
        QFile::remove(Bericht(3));
        Starte(m_zweiter, 3);
        ASSERT_TRUE(m_zweiter.waitForFinished(60000));
        EXPECT_EQ(m_zweiter.exitCode(), 6);
        EXPECT_TRUE(Zeilen(3).contains(
            QStringLiteral("MESSAGE Keine gültige Installation ! Programmstart nicht möglich !!")))
            << Zeilen(3).join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Zeilen(3).contains(QStringLiteral("MAIN")));
        // The check comes before any settings are stored: a refused start leaves no new file
        // behind.
        EXPECT_FALSE(QFile::exists(Datei(QStringLiteral("DROVANA_EXP.INI"))));
        // Put back so that the next round misses only its own file.
        ASSERT_TRUE(Schreibe(datei, inhalt));
    }
}

TEST_F(ExportProgram, WithoutAnExportFileTheSettingsDialogComesBeforeTheFirstTick)
{
    // There is no DROVANA_EXP.INI yet, and the extra argument makes the probe cancel the dialog
    // that results.
    Starte(m_erster, 1, true);
    ASSERT_TRUE(Warte(1, QStringLiteral("WINDOW foDROVANA_EXP_Einstellungen")))
        << Zeilen(1).join(QLatin1Char('\n')).toStdString();
    // Warte matched only the beginning of the line. The full line also says that tiAutoStart was
    // not active when the dialog was first seen.
    EXPECT_TRUE(
        Zeilen(1).contains(QStringLiteral("WINDOW foDROVANA_EXP_Einstellungen timer=waiting")));
    // The cancelled dialog still stores the settings: the file now exists.
    QElapsedTimer t;
    // The probe cancels the dialog after writing its line, and the program stores the settings
    // later still, so the file needs a wait of its own.
    t.start();
    while (!QFile::exists(Datei(QStringLiteral("DROVANA_EXP.INI"))) && t.elapsed() < 20000)
        QThread::msleep(50);
    EXPECT_TRUE(QFile::exists(Datei(QStringLiteral("DROVANA_EXP.INI"))));
}

// Follows the data all the way round: rows inserted into one database, an unattended export to a
// file, and an import of that file into a second, empty database, where the same values must come
// out.
TEST_F(ExportProgram, AnAutomaticRunExportsOnceEndsAndItsFileImportsElsewhere)
{
    {
        // Two chart discs of a driver and a vehicle of tenant 1.
        TfoDM dm;
        TRecSystemEinstellungen s;
        s.DBPfad = m_programm;
        GetDBParam(s.DBParam);
        dm.SetSystemEinstellungen(s);
        ASSERT_TRUE(dm.CheckDatenbank(true, true));
        THvbQuery q;
        q.SetConnection(dm.Connection());
        const TDateTime tag = EncodeDateTime(2024, 3, 4);
        // The surname contains a backslash and a semicolon on purpose, the escape character and
        // the field separator of the export file.
        for (const QString &sql :
             {QStringLiteral("Insert into KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                             "Kartennummer, Identnummer, Nachname) values (11, 1, 1, 13, "
                             "'DF00000000001100', 'DF000000000011', 'M\\ller;Sohn')"),
              QStringLiteral("Insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values "
                             "(31, 1, 'WDB0000000000031', 13, 'K-AB 31')")}) {
            q.SetSQL(sql);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        // Creates heads 41 and 42 for 4 and 5 March 2024, each with one event, 51 and 52, from
        // 06:00 (0.25) to 12:00 (0.5).
        for (int s = 0; s < 2; ++s) {
            q.SetSQL(QStringLiteral("Insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, "
                                    "Datum, Beginn, Ende) values (:ID, 1, 11, 31, :D, :B, :E)"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(41 + s);
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(tag + s);
            q.ParamByName(QStringLiteral("B")).SetAsDateTime(tag + s + 0.25);
            q.ParamByName(QStringLiteral("E")).SetAsDateTime(tag + s + 0.5);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
            q.SetSQL(QStringLiteral("Insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, "
                                    "Dauer, Typ) values (:ID, :K, :B, :E, :D, 3)"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(51 + s);
            // Ties the event to the head inserted just before it.
            q.ParamByName(QStringLiteral("K")).SetAsInteger(41 + s);
            q.ParamByName(QStringLiteral("B")).SetAsDateTime(tag + s + 0.25);
            q.ParamByName(QStringLiteral("E")).SetAsDateTime(tag + s + 0.5);
            // The duration is a fraction of a day too: 0.25 is six hours.
            q.ParamByName(QStringLiteral("D")).SetAsDateTime(0.25);
            ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
        }
        dm.CloseDatabase();
    }
    const QString ziel = Datei(QStringLiteral("schaublatt.txt"));
    // Datei_1 is the file for Variante=1. With these Modus values the program counts down, exports
    // and closes by itself.
    ASSERT_TRUE(Schreibe(Datei(QStringLiteral("DROVANA_EXP.INI")),
                         "[Allgemein]\nVariante=1\nUmfang=0\nModus=1\nModusClose=1\n"
                         "ModusCountdown=1\n[Export]\nDatei_1=" +
                             ziel.toUtf8() + "\n[Auswahl]\nMandant=1\n"));
    Starte(m_erster, 1);
    // The probe leaves the countdown dialog alone, so the program reaches its end only if the
    // countdown runs out.
    ASSERT_TRUE(m_erster.waitForFinished(90000)) << Zeilen(1).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_erster.exitCode(), 0);
    EXPECT_TRUE(Zeilen(1).contains(QStringLiteral("WINDOW foDROVANA_EXP_AutoStartDialog")))
        << Zeilen(1).join(QLatin1Char('\n')).toStdString();
    const QByteArray datei = Lies(ziel);
    ASSERT_TRUE(datei.startsWith("000;DROVANA;\r\n")) << datei.toStdString();
    // The line break in front restricts the match to line starts. Two discs give two lines, and a
    // second export added to the file would raise the count.
    EXPECT_EQ(datei.count("\r\n110;"), 2);
    // In the file the backslash is doubled and the semicolon becomes a backslash and a tilde, so
    // the name cannot be split into two fields.
    EXPECT_TRUE(datei.contains("M\\\\ller\\~Sohn"));
    // The log file lies beside the export file.
    EXPECT_FALSE(
        QDir(m_programm).entryList({QStringLiteral("DROVANA_EXP_*.LOG")}, QDir::Files).isEmpty());

    // The import program takes the file into a database that is new.
    QTemporaryDir anderer;
    const QString andereIni = anderer.filePath(QStringLiteral("drovana.ini"));
    ASSERT_TRUE(Schreibe(andereIni, QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/"
                                                   "neu.sqlite\n")
                                        .arg(anderer.path())
                                        .toUtf8()));
    // From here on this process works with the second installation. The exported file stays in the
    // first folder.
    SetIniFileName(andereIni);
    DatabaseWindows windows;
    // Answers the database selection with yes, as nobody is there to do it. The callback is
    // removed again after the check.
    windows.selectDatabase = [](const TRecSystemEinstellungen &, const QString &) { return true; };
    SetDatabaseWindows(std::move(windows));
    // Declared after the temporary folder, so it is destroyed before the folder that holds its
    // database.
    TfoDM dm;
    TRecSystemEinstellungen s;
    s.DBPfad = anderer.path();
    GetDBParam(s.DBParam);
    dm.SetSystemEinstellungen(s);
    ASSERT_TRUE(dm.CheckDatenbank(true, true));
    SetDatabaseWindows({});
    THvbQuery q;
    q.SetConnection(dm.Connection());
    q.SetSQL(QStringLiteral("Select count(*) N from KARTEN"));
    ASSERT_TRUE(q.Open());
    // Only an empty table proves that the rows found later come from the import.
    ASSERT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 0) << "a new database";
    TRecImpEinstellungen ie;
    ie.Mandant = 1;
    ImportRun import(dm.Connection(), ie, 1);
    ASSERT_EQ(import.Importiere({ziel}), 0) << import.Protokoll().join(u'\n').toStdString();
    q.SetSQL(QStringLiteral("Select Nachname from KARTEN where Kartennummer = 'DF00000000001100'"));
    ASSERT_TRUE(q.Open());
    // The import must undo both replacements and give back the name exactly as it was inserted.
    EXPECT_EQ(q.FieldByName(QStringLiteral("Nachname")).AsString(), QStringLiteral("M\\ller;Sohn"));
    q.SetSQL(QStringLiteral("Select count(*) N from SBEREIGNISSE"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 2);
    dm.CloseDatabase();
}
