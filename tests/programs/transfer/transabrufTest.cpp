// The recall driver on a database of its own: listed terminals, scope and selection, the
// modes with their retries and timed recalls, the maintenance marker and the colours.
#include "transabruf.h"
#include "transmain.h"

#include "FirstStartDatabase.h"
#include "databasewindows.h"
#include "db_params.h"
#include "fo_DM.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Logbuch.h"
#include "tu_Registry.h"
#include "tu_Terminal.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/** What the stand-in jobs do: per terminal the results of its recalls, in order. */
struct JobScript
{
    QMap<QString, QList<bool>> Results; // true = the recall fails
    QStringList Runs;
    QStringList MarkerDuringRun;
    QString Marker;
    bool Archiv = true;
};

/** A job that runs the base steps and fails as the script says. */
class ScriptedJob final : public TTransMain
{
public:
    ScriptedJob(const TRecTerminal &row, ITransUmgebung *env, JobScript &script)
        : TTransMain(row, env), m_script(script)
    {
    }
    // The base steps run first and their result is not used; the script alone decides. Note the
    // opposite senses: true in the script stands for a failure, true returned from here for
    // success.
    bool Execute() override
    {
        TTransMain::Execute();
        m_script.Runs << m_terminal.Terminal;
        // The marker has to be read while the job runs, because the driver removes it after the
        // recall.
        m_script.MarkerDuringRun << readDbMaintenanceLog(m_script.Marker);
        // The operator creates an empty list for a terminal the script does not name, which then
        // counts as success.
        QList<bool> &results = m_script.Results[m_terminal.Terminal];
        const bool fails = !results.isEmpty() && results.takeFirst();
        if (fails)
            return Fail(Transferschritt::T06, &m_statusArchiv, TransferFehler::Dateiliste);
        return true;
    }

private:
    JobScript &m_script;
};

class RecallDriver : public ::testing::Test
{
protected:
    // Gives each test its own folder with settings, registry file and database. The ini file is
    // closed before its name is announced, so its content is on disk when it is read.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[System]\nDB=1\nDBPfad=%1\nDBName=%1/drovana.sqlite\n")
                    .arg(m_dir.path())
                    .toUtf8());
        f.close();
        SetIniFileName(ini);
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
        ASSERT_TRUE(CreateFirstStartDatabase(DM, m_dir.path()));
        SetDatabaseWindows({});
        // Lies in the folder that Driver() passes on, which is where the driver writes its marker.
        Script.Marker = QDir(m_dir.path()).filePath(QStringLiteral("drovana.abs"));
    }
    // The folder is the last member and therefore destroyed first, so the database must be closed
    // here, before its file disappears. The two file names are global and are reset so that a
    // later test does not read from a deleted folder.
    void TearDown() override
    {
        DM.CloseDatabase();
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }

    // Adds one terminal row; it becomes visible to the driver through Commit(). The defaults of 0
    // mean no interval and no recall times set.
    void Terminal(int mandant, const char *nummer, int typ, TDateTime zeit1 = 0,
                  TDateTime zeit2 = 0, int intervall = 0)
    {
        tuTerminal t(DM.Connection());
        t.InitSatz();
        t.Rec.Mandant = mandant;
        t.Rec.Terminal = QString::fromLatin1(nummer);
        t.Rec.TerminalBez = QStringLiteral("Halle ") + t.Rec.Terminal;
        t.Rec.TerminalTyp = typ;
        t.Rec.AbrufZeit1 = zeit1;
        t.Rec.AbrufZeit2 = zeit2;
        t.Rec.AbrufIntervall = intervall;
        t.InsertSatz();
        // A failed ASSERT leaves only this helper, and the calling test goes on with the failure
        // recorded.
        ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
    }
    void Setting(int mandant, const QString &key, const QString &value)
    {
        tuEinstellungen e(DM.Connection());
        ASSERT_TRUE(e.writeCharValue(mandant, key, value));
    }
    /** Commits what the test wrote and closes: the driver opens by itself. */
    void Commit()
    {
        DM.CommitIfActive();
        DM.CloseDatabase();
    }

    // Builds a driver whose jobs, protocol and clock are those of the fixture. The functions keep
    // a pointer to the fixture, so a driver must not outlive the test. Protocol lines are stored
    // as terminal, blank, text.
    std::unique_ptr<TTransAbruf> Driver(int mandant = 1)
    {
        auto d = std::make_unique<TTransAbruf>(&DM, mandant, QStringLiteral("dispo"), m_dir.path());
        d->SetJobFabrik([this](const TRecTerminal &row, ITransUmgebung *env) {
            return std::make_unique<ScriptedJob>(row, env, Script);
        });
        d->SetOnProtokoll([this](const QString &terminal, const QStringList &lines) {
            for (const QString &line : lines)
                Protocol << terminal + u' ' + line;
        });
        d->SetUhr([this] { return Now_; });
        return d;
    }

    /** Plays the scheduler window: each round a minute passes and due entries are recalled. */
    void Abarbeiten(TTransAbruf &driver, THSchedule &plan, int maxRounds = 100)
    {
        // Times of day and periodic entries never use themselves up, so a plan that has them does
        // not become empty; the number of rounds ends the loop then.
        plan.Start();
        for (int round = 0; round < maxRounds && plan.Count() > 0; ++round) {
            // 61 seconds, not 60: an entry due in exactly one minute would equal the current time
            // and wait for another round.
            Now_ += 61.0 / 86400.0;
            // The number of due entries is fixed before the recalls, as AbrufFaellig may arm new
            // entries in the same plan.
            const int n = plan.CheckDue();
            for (int i = 0; i < n; ++i) {
                int kind = 0;
                QString terminal;
                if (plan.GetNextDue(kind, terminal))
                    driver.AbrufFaellig(plan, terminal, kind);
            }
        }
    }

    TfoDM DM;
    JobScript Script;
    QStringList Protocol;
    // A Monday noon. The time stands still unless Abarbeiten moves it, so stamps can be compared
    // exactly.
    TDateTime Now_ = EncodeDateTime(2026, 12, 14, 12, 0);
    QTemporaryDir m_dir;
};

TEST_F(RecallDriver, ListsTheTenantsRecallableTerminalsWithSavedScopeAndSelection)
{
    Terminal(1, "T3", 49);
    Terminal(1, "T1", 16);
    // Type 5 is not listed, in contrast to 16, 17 and 49, and T0 belongs to another tenant. Three
    // terminals remain, sorted by name although they were inserted out of order.
    Terminal(1, "X9", 5);
    Terminal(1, "T2", 17);
    Terminal(2, "T0", 17);
    // The first digit stands for the archive files, the second for the whitelist: 10 means archive
    // only.
    Setting(1, QStringLiteral("DROVANA_TA.UMFANG"), QStringLiteral("10"));
    Setting(1, QStringLiteral("DROVANA_TA.TERMAUSWAHL.T2"), QStringLiteral("T2"));
    // A saved selection may name a terminal that no longer exists; loading must pass over it.
    Setting(1, QStringLiteral("DROVANA_TA.TERMAUSWAHL.GONE"), QStringLiteral("GONE"));
    // Stored under tenant 0 and still used by the driver of tenant 1. The fourth value is the
    // number of attempts, the fifth the time between them.
    Setting(0, QStringLiteral("TERMINAL01"), QStringLiteral("30;60;1800;5;120"));
    Commit();

    auto d = Driver();
    QString fehler;
    ASSERT_TRUE(d->Lade(&fehler)) << fehler.toStdString();
    ASSERT_EQ(d->Terminals().size(), 3u);
    EXPECT_EQ(d->Terminals()[0].Terminal, QStringLiteral("T1"));
    // Row numbers start at 1, so index 2 has row 3.
    EXPECT_EQ(d->Terminals()[2].Zeile, 3);
    EXPECT_TRUE(d->VdoTerminalGelistet());
    EXPECT_TRUE(d->Archiv());
    EXPECT_FALSE(d->Whitelist());
    EXPECT_EQ(d->Info(QStringLiteral("T2"))->Auswahl, 1);
    EXPECT_EQ(d->Info(QStringLiteral("T1"))->Auswahl, 0);
    EXPECT_EQ(d->TerminalEinstellungen().Versuche, 5);
    EXPECT_EQ(d->TerminalEinstellungen().Wiederholintervall, 120);

    // Saved again, another driver reads the same.
    d->SetTransferumfang(QStringLiteral("01"));
    // T2 was selected in the database, so saving must also take back an old selection and not just
    // add the new one for T3.
    d->MarkiereAlle(false);
    d->Info(QStringLiteral("T3"))->Auswahl = 1;
    ASSERT_TRUE(d->saveTransferScope());
    ASSERT_TRUE(d->SpeichereTerminalauswahl());
    auto again = Driver();
    ASSERT_TRUE(again->Lade());
    EXPECT_EQ(again->GetTransferumfang(), QStringLiteral("01"));
    EXPECT_EQ(again->Info(QStringLiteral("T2"))->Auswahl, 0);
    EXPECT_EQ(again->Info(QStringLiteral("T3"))->Auswahl, 1);
}

TEST_F(RecallDriver, AnImmediateRecallHoldsTheMarkerAndColoursTheCell)
{
    Terminal(1, "T1", 49);
    Terminal(1, "T2", 17);
    Commit();
    auto d = Driver();
    ASSERT_TRUE(d->Lade());
    d->SetArchiv(true);
    d->Info(QStringLiteral("T2"))->Auswahl = 1;
    // A single false: the one recall of T2 succeeds.
    Script.Results[QStringLiteral("T2")] = {false};
    d->StarteAbruf(TAbrufModus::EinzelSofort);

    EXPECT_EQ(Script.Runs, QStringList{QStringLiteral("T2")}) << "marked ones only";
    EXPECT_EQ(Script.MarkerDuringRun, QStringList{QStringLiteral("TerminalRecall")});
    EXPECT_TRUE(readDbMaintenanceLog(Script.Marker).isEmpty()) << "the marker is gone after";
    // Colour 1 is a success, 2 a failure; 0 stays on a terminal that was not recalled.
    EXPECT_EQ(d->Info(QStringLiteral("T2"))->Farbe, 1);
    EXPECT_EQ(d->Info(QStringLiteral("T1"))->Farbe, 0);
    EXPECT_DOUBLE_EQ(d->Info(QStringLiteral("T2"))->LetzterAbruf, Now_);
    // The job's lines went to the logbook, its recall stamp to the terminal row.
    ASSERT_TRUE(DM.OpenDatabase());
    tuTerminal t(DM.Connection());
    ASSERT_GT(t.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Terminal")},
                         {1, QStringLiteral("T2")}),
              0);
    EXPECT_EQ(t.Rec.Status1, 1);
}

TEST_F(RecallDriver, AFailedRecallIsRetriedUntilTheAttemptsAreUsedUp)
{
    Terminal(1, "T1", 17);
    Terminal(1, "T2", 49);
    // Three attempts, 60 seconds apart. The immediate recall counts as the first, which leaves two
    // for the schedule.
    Setting(0, QStringLiteral("TERMINAL01"), QStringLiteral("30;60;1800;3;60"));
    Commit();
    auto d = Driver();
    ASSERT_TRUE(d->Lade());
    d->SetArchiv(true);
    // One failure more than the attempts allowed, so T1 would go on failing if the driver did not
    // stop by itself.
    Script.Results[QStringLiteral("T1")] = {true, true, true, true};
    Script.Results[QStringLiteral("T2")] = {true, false};
    int shown = 0;
    // Called once after the immediate round, with the failed terminals already armed. The driver
    // waits in this call, and the retries happen inside it, through Abarbeiten.
    d->SetZeitplanAnzeige([&](THSchedule &plan) {
        ++shown;
        EXPECT_TRUE(plan.FindInterval(QStringLiteral("T1")));
        Abarbeiten(*d, plan);
        EXPECT_EQ(plan.Count(), 0) << "the window closes itself";
    });
    d->StarteAbruf(TAbrufModus::AlleSofort);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Script.Runs.count(QStringLiteral("T1")), 3) << "three attempts in all";
    EXPECT_EQ(Script.Runs.count(QStringLiteral("T2")), 2) << "a success ends the retries";
    // T1 ends on 2 after its last failure; T2 turns to 1 because the later success replaces the
    // colour of its first attempt.
    EXPECT_EQ(d->Info(QStringLiteral("T1"))->Farbe, 2);
    EXPECT_EQ(d->Info(QStringLiteral("T2"))->Farbe, 1);
    EXPECT_TRUE(Protocol.contains(
        QStringLiteral("T1 (T06/0202) Archivdatentransfer: Kann Dateiliste nicht holen")))
        << Protocol.join(u'\n').toStdString();
    EXPECT_TRUE(readDbMaintenanceLog(Script.Marker).isEmpty()) << "also after a failure";
}

TEST_F(RecallDriver, OneAttemptOrNothingToTransferPlansNoRetry)
{
    Terminal(1, "T1", 17);
    // The fourth value allows one attempt, and the immediate recall uses it up, so the failure
    // does not open the schedule.
    Setting(0, QStringLiteral("TERMINAL01"), QStringLiteral("30;60;1800;1;60"));
    Commit();
    auto d = Driver();
    ASSERT_TRUE(d->Lade());
    int shown = 0;
    d->SetZeitplanAnzeige([&](THSchedule &) { ++shown; });
    d->SetArchiv(true);
    Script.Results[QStringLiteral("T1")] = {true};
    d->StarteAbruf(TAbrufModus::AlleSofort);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(d->Info(QStringLiteral("T1"))->Farbe, 2);

    // Neither archive files nor whitelist: only the line, green, no job run.
    d->SetArchiv(false);
    Script.Runs.clear();
    Protocol.clear();
    d->StarteAbruf(TAbrufModus::AlleSofort);
    EXPECT_TRUE(Script.Runs.isEmpty());
    EXPECT_EQ(Protocol, QStringList{QStringLiteral(
                            "T1 (00/001) Es ist z.Z. nicht notwendig, das Terminal abzurufen")});
    // Was 2 after the failed recall above: having nothing to do counts as a success.
    EXPECT_EQ(d->Info(QStringLiteral("T1"))->Farbe, 1);
}

TEST_F(RecallDriver, TimedRecallsScheduleTimesOfDayAndIntervalsWithoutRecallingAtOnce)
{
    // The date of the first time is ignored, 06:00 is all that counts. The second time is 0 and is
    // taken as midnight here, not as missing. The interval of 30 is in minutes.
    Terminal(1, "T1", 17, EncodeDateTime(2026, 1, 5, 6, 0), 0, 30);
    Terminal(1, "T2", 49, EncodeDateTime(1899, 12, 30, 7, 15), EncodeDateTime(1899, 12, 30, 7, 15));
    Commit();
    auto d = Driver();
    ASSERT_TRUE(d->Lade());
    d->SetArchiv(true);
    bool checked = false;
    d->SetZeitplanAnzeige([&](THSchedule &plan) {
        checked = true;
        EXPECT_TRUE(Script.Runs.isEmpty()) << "nothing is recalled at once";
        ASSERT_NE(plan.GetTimeItem(QStringLiteral("T1"), 1), nullptr) << "06:00 and 00:00";
        EXPECT_NEAR(plan.GetTimeItem(QStringLiteral("T1"), 0)->Time, 0.25, 1e-9);
        EXPECT_NEAR(plan.GetTimeItem(QStringLiteral("T1"), 1)->Time, 0.0, 1e-9);
        // Half past twelve comes before the next time of day, midnight, so the interval is not
        // refused.
        EXPECT_TRUE(plan.HasPeriodicInterval(QStringLiteral("T1")));
        EXPECT_EQ(plan.GetTimeItem(QStringLiteral("T2"), 1), nullptr) << "the same minute once";
        EXPECT_FALSE(plan.FindInterval(QStringLiteral("T2")));
        // The periodic recall falls due after 30 minutes and is armed again.
        Abarbeiten(*d, plan, 31);
        EXPECT_EQ(Script.Runs, QStringList{QStringLiteral("T1")});
        EXPECT_TRUE(plan.HasPeriodicInterval(QStringLiteral("T1")));
    });
    d->StarteAbruf(TAbrufModus::AlleZeit);
    // Without this the test would pass even if the schedule were never shown and none of the
    // checks above had run.
    EXPECT_TRUE(checked);
}

TEST_F(RecallDriver, AMissingRowOrMarkerFailsTheRecallWithAProtocolLine)
{
    Terminal(1, "T1", 17);
    Commit();
    auto d = Driver();
    // The list is loaded before the row is deleted, so the driver still knows T1 and finds out
    // during the recall, when it reads the row again.
    ASSERT_TRUE(d->Lade());
    d->SetArchiv(true);
    // The row is deleted meanwhile.
    ASSERT_TRUE(DM.OpenDatabase());
    tuTerminal t(DM.Connection());
    ASSERT_GT(t.FindSatz({QStringLiteral("Mandant"), QStringLiteral("Terminal")},
                         {1, QStringLiteral("T1")}),
              0);
    t.DeleteSatz();
    Commit();
    d->StarteAbruf(TAbrufModus::AlleSofort);
    EXPECT_TRUE(Script.Runs.isEmpty());
    EXPECT_EQ(d->Info(QStringLiteral("T1"))->Farbe, 2);
    EXPECT_EQ(Protocol, QStringList{QStringLiteral("T1 TERMINAL 'T1' nicht gefunden")});
    // The marker must not stay behind when the recall ends before a job was created.
    EXPECT_TRUE(readDbMaintenanceLog(Script.Marker).isEmpty());

    // A marker that cannot be written: no recall.
    ASSERT_TRUE(DM.OpenDatabase());
    DM.StartTransactionIfNone();
    Terminal(1, "T2", 17);
    Commit();
    // Built by hand because Driver() passes the existing folder. The folder named here was never
    // created, so writing the marker fails; the job must then not run, and T2 is shown as failed.
    auto blocked = std::make_unique<TTransAbruf>(&DM, 1, QStringLiteral("dispo"),
                                                 m_dir.filePath(QStringLiteral("missing")));
    blocked->SetJobFabrik([this](const TRecTerminal &row, ITransUmgebung *env) {
        return std::make_unique<ScriptedJob>(row, env, Script);
    });
    ASSERT_TRUE(blocked->Lade());
    blocked->SetArchiv(true);
    blocked->StarteAbruf(TAbrufModus::AlleSofort);
    EXPECT_TRUE(Script.Runs.isEmpty());
    EXPECT_EQ(blocked->Info(QStringLiteral("T2"))->Farbe, 2);
}

TEST_F(RecallDriver, AnnouncesANewerFirmwareOnce)
{
    // Nothing was written; the call is needed because it closes the database, which the driver
    // opens by itself.
    Commit();
    auto d = Driver();
    // The result is the new version when there is something to announce, otherwise -1. The version
    // seen is remembered, so 305 is reported once after 302 and not again. An input of -1 is not
    // announced either.
    EXPECT_EQ(d->PruefeFirmwareVersion(302), -1) << "the first check only notes it";
    EXPECT_EQ(d->PruefeFirmwareVersion(302), -1);
    EXPECT_EQ(d->PruefeFirmwareVersion(305), 305);
    EXPECT_EQ(d->PruefeFirmwareVersion(305), -1);
    EXPECT_EQ(d->PruefeFirmwareVersion(-1), -1);
}
