// Device jobs: the service record of a row and back, the checks, and the exchange with a
// telematics service on loopback (numbering, fields, import and compare, time-out, lock).
#include "TelematikTestDienst.h"
#include "fo_GeraeteJobUebersicht.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "upGeraeteJobs.h"
#include "window_test_kit.h"

#include <QElapsedTimer>

using namespace TestEngines;

namespace {

// A valid job that the tests vary: every third day, at 06:30 and 00:00, with data from 1 to 31
// March 2026. Each case changes only what it is about.
TRecGeraeteJobs Download(int jobId)
{
    TRecGeraeteJobs s;
    s.JOBID = jobId;
    s.AKTIV = 1;
    s.ZEITRAUM = QStringLiteral("jeden 3. Tag");
    s.JOBSTATUS = QStringLiteral("ADD");
    s.ZEITPUNKT1_CHECK = 1;
    // Times are fractions of a day: 06:30 is 23400 s, and 23400 / 86400 is about 0.2708.
    s.ZEITPUNKT1 = (6 * 3600 + 30 * 60) / 86400.0;
    s.ZEITPUNKT3_CHECK = 1;
    s.ZEITPUNKT3 = 0; // 00:00 travels as 0: not in use
    s.DIENST = 1;
    s.UEBERSICHT = 1;
    s.AKTIVITAETEN = 1;
    s.A_VONDATUM = EncodeDateTime(2026, 3, 1);
    s.A_BISDATUM = EncodeDateTime(2026, 3, 31);
    s.STATUS_GESCHW = 1;
    s.STATUS_AUTORISIEREN = 1;
    return s;
}

} // namespace

// The number of a mode is also its place in the list: 0 is once, 1 daily, and n every n days up to
// 31. Texts outside the list give -1, numbers outside it an empty text.
TEST(GeraeteJobs, ModesStatesAndClientTypes)
{
    EXPECT_EQ(JobModeText(0), QStringLiteral("einmalig/sofort"));
    EXPECT_EQ(JobModeText(1), QStringLiteral("täglich"));
    EXPECT_EQ(JobModeText(2), QStringLiteral("jeden 2. Tag"));
    EXPECT_EQ(JobModeText(31), QStringLiteral("jeden 31. Tag"));
    EXPECT_EQ(JobModeText(32), QString());
    EXPECT_EQ(JobModeIndex(QStringLiteral("jeden 17. Tag")), 17);
    EXPECT_EQ(JobModeIndex(QString()), -1);
    // Blanks and case are ignored; an unknown word gives no state instead of an error.
    EXPECT_EQ(JobStateFromText(QStringLiteral(" hold ")), JobStateHold);
    EXPECT_EQ(JobStateFromText(QStringLiteral("PAUSE")), JobStateNone);
    EXPECT_EQ(ClientTypeName(Geraetetypen[GetGeraetetypIndex(410)].Art), QStringLiteral("OWASYS"));
    EXPECT_EQ(ClientTypeName(Geraetetypen[GetGeraetetypIndex(401)].Art), QStringLiteral("ZIRIRE"));
}

// Turns a row into a service record, back into a row and into a record again. The two records are
// compared, not the rows, because a row may lose something on the way, such as a checked time of
// 00:00.
TEST(GeraeteJobs, RecordOfARowAndBackCompareEqual)
{
    struct Fall
    {
        const char *name;
        std::function<void(TRecGeraeteJobs &)> aendern;
    } faelle[] = {
        {"end date", [](TRecGeraeteJobs &) {}},
        {"last days",
         [](TRecGeraeteJobs &s) {
             s.AKTLTZTAGE = 1;
             s.A_TAGE = 14;
             s.A_BISDATUM = 0;
         }},
        {"no download", [](TRecGeraeteJobs &s) { s.DIENST = 0; }},
        {"once", [](TRecGeraeteJobs &s) { s.ZEITRAUM = QStringLiteral("einmalig/sofort"); }},
    };
    for (const Fall &f : faelle) {
        TRecGeraeteJobs s = Download(5);
        f.aendern(s);
        THSvcRemoteJobInfoClass a;
        ASSERT_TRUE(AuftragAusSatz(s, a)) << f.name;
        // 6 * 3600 + 1800 = 23400, so the fraction of a day comes back as whole seconds without
        // rounding loss.
        EXPECT_EQ(a.JobExecTime[0], 6 * 3600 + 1800) << f.name;
        // The second time was never set and gives the same 0 as the checked midnight in the third.
        EXPECT_EQ(a.JobExecTime[1], 0) << f.name;
        EXPECT_EQ(a.JobExecTime[2], 0) << f.name << ": 00:00 is sent as 0";
        const TRecGeraeteJobs zurueck = SatzAusAuftrag(a, 12, 410);
        EXPECT_EQ(zurueck.ZEITPUNKT3_CHECK, 0) << f.name << ": reads back as not in use";
        EXPECT_EQ(zurueck.BEZEICHNUNG, QStringLiteral("activ"));
        EXPECT_EQ(zurueck.AKTIV, 1);
        THSvcRemoteJobInfoClass b;
        ASSERT_TRUE(AuftragAusSatz(zurueck, b)) << f.name;
        EXPECT_TRUE(AuftragGleich(&a, &b)) << f.name;
        // Flipping a single field has to make the records differ; otherwise a comparison that is
        // always true would pass.
        b.Download.SystemData = !b.Download.SystemData;
        EXPECT_FALSE(AuftragGleich(&a, &b)) << f.name;
    }
    TRecGeraeteJobs ohneModus = Download(1);
    // An empty mode text has no number (JobModeIndex gives -1), so no record can be made.
    ohneModus.ZEITRAUM.clear();
    THSvcRemoteJobInfoClass a;
    EXPECT_FALSE(AuftragAusSatz(ohneModus, a));
    EXPECT_FALSE(AuftragGleich(&a, nullptr));
}

// Each case names the complete list of message numbers it expects, so an additional message fails
// as well as a missing one.
TEST(GeraeteJobs, ChecksOfTheJobDialog)
{
    struct Fall
    {
        const char *name;
        std::function<void(TRecGeraeteJobs &)> aendern;
        QList<int> nummern;
    } faelle[] = {
        {"valid", [](TRecGeraeteJobs &) {}, {}},
        {"daily without time",
         [](TRecGeraeteJobs &s) { s.ZEITPUNKT1_CHECK = s.ZEITPUNKT3_CHECK = 0; },
         {458}},
        {"once without time",
         [](TRecGeraeteJobs &s) {
             s.ZEITRAUM = QStringLiteral("einmalig/sofort");
             s.ZEITPUNKT1_CHECK = s.ZEITPUNKT3_CHECK = 0;
         },
         {}},
        {"from without start",
         [](TRecGeraeteJobs &s) {
             s.AKTVONDATUM = s.AKTBISDATUM = 1;
             s.A_VONDATUM = 0;
         },
         {174}},
        {"end before start",
         [](TRecGeraeteJobs &s) {
             s.AKTVONDATUM = s.AKTBISDATUM = 1;
             s.A_BISDATUM = EncodeDateTime(2026, 2, 1);
         },
         {172}},
        {"no end",
         [](TRecGeraeteJobs &s) {
             s.AKTVONDATUM = s.AKTBISDATUM = 1;
             s.A_BISDATUM = 0;
         },
         {175}},
    };
    for (const Fall &f : faelle) {
        TRecGeraeteJobs s = Download(1);
        f.aendern(s);
        QList<int> nummern;
        for (const GeraeteFehler &e : checkJob(s))
            nummern << e.Nummer;
        EXPECT_EQ(nummern, f.nummern) << f.name;
    }
}

namespace {

// Fixture for the exchange with the service: two devices of different types and settings that
// point to the loopback service.
class JobDienst : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("GERAETE"), QStringLiteral("GERAETE_JOBS"),
                 QStringLiteral("EINSTELLUNGEN")});
        if (Stopped())
            return;
        SetUnattendedMode(false);
        Exec(QStringLiteral("insert into GERAETE (ID, Mandant, Typ, Identifikation, Bezeichnung, "
                            "Kuerzel) values (1, 0, 410, 'BOX-1', 'Box eins', 'B1')"));
        Exec(QStringLiteral("insert into GERAETE (ID, Mandant, Typ, Identifikation, Bezeichnung, "
                            "Kuerzel) values (2, 0, 411, 'BOX-2', 'Box zwei', 'B2')"));
        TRecEinstellungenTM tm;
        tm.Host = QStringLiteral("127.0.0.1");
        // The service is a member and already listens when SetUp runs, so its port is known here.
        tm.Port = m_dienst.Port();
        tuEinstellungen(&m_connection).SetTMServer(0, tm);
    }

    // Gives the job logic for one of the two devices; identification and type have to match the
    // rows inserted in SetUp.
    std::unique_ptr<TGeraeteJobLogik> Logik(int geraet)
    {
        auto l = std::make_unique<TGeraeteJobLogik>(&m_connection);
        l->Benutzer = QStringLiteral("DISPO");
        // Short, so that a call without an answer ends soon.
        l->Dienst.TimeoutMs = 400;
        l->SetGeraet(geraet, geraet == 1 ? QStringLiteral("BOX-1") : QStringLiteral("BOX-2"),
                     GetGeraetetypIndex(geraet == 1 ? 410 : 411));
        return l;
    }

    // Inserts the row as the dialog would: InitSatz comes first, because the given record has to
    // be what InsertSatz finds. The tests pass job number 0 and expect InsertSatz to assign the
    // number.
    bool Neu(TGeraeteJobLogik &l, TRecGeraeteJobs satz, QStringList &fehler)
    {
        l.Tabelle().InitSatz();
        l.Tabelle().Rec = satz;
        return l.InsertSatz(fehler);
    }

    TelematikTestDienst m_dienst;
};

} // namespace

// Follows three inserts on two devices to the service, checks the fields of the first call, then
// removes both jobs of device 1 in two ways.
TEST_P(JobDienst, NumbersPerDeviceAndSendsTheRecordedFields)
{
    if (Stopped())
        return;
    auto eins = Logik(1);
    auto zwei = Logik(2);
    QStringList fehler;
    ASSERT_TRUE(Neu(*eins, Download(0), fehler));
    EXPECT_EQ(eins->Tabelle().Rec.JOBID, 1) << "a device without jobs starts at 1";
    ASSERT_TRUE(Neu(*eins, Download(0), fehler));
    EXPECT_EQ(eins->Tabelle().Rec.JOBID, 2);
    ASSERT_TRUE(Neu(*zwei, Download(0), fehler));
    EXPECT_EQ(zwei->Tabelle().Rec.JOBID, 1) << "numbers count per device";
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('|')).toStdString();

    // A copy of the log; f below refers into it, so it has to stay alive as long as f is used.
    const auto aufrufe = m_dienst.Aufrufe();
    ASSERT_EQ(aufrufe.size(), 3u);
    const auto &f = aufrufe[0].Felder;
    EXPECT_EQ(aufrufe[0].Methode, QStringLiteral("AddJob"));
    EXPECT_EQ(f.at(QStringLiteral("ID")), QStringLiteral("BOX-1"));
    EXPECT_EQ(f.at(QStringLiteral("Type")), QStringLiteral("OWASYS"));
    EXPECT_EQ(f.at(QStringLiteral("JobID")), QStringLiteral("1"));
    // "jeden 3. Tag" travels as its mode number, and the next line has 06:30 in seconds.
    EXPECT_EQ(f.at(QStringLiteral("JobMode")), QStringLiteral("3"));
    EXPECT_EQ(f.at(QStringLiteral("JobExecTime1")), QStringLiteral("23400"));
    EXPECT_EQ(f.at(QStringLiteral("JobExecTime3")), QStringLiteral("0"));
    EXPECT_EQ(f.at(QStringLiteral("JobType")), QStringLiteral("1"));
    // 1 March 2026 00:00 UTC as seconds since 1970.
    EXPECT_EQ(f.at(QStringLiteral("DL_ActivitiesFrom")), QStringLiteral("1772323200"));
    EXPECT_EQ(f.at(QStringLiteral("DL_DetailedSpeed")), QStringLiteral("1"));
    EXPECT_EQ(f.at(QStringLiteral("DL_TechnicalData")), QStringLiteral("0"));
    EXPECT_EQ(f.at(QStringLiteral("State")), QStringLiteral("ADD"));
    EXPECT_EQ(m_dienst.Jobs(QStringLiteral("BOX-1")).size(), 2u);

    // An inactive job the service lists is deleted there; a delete removes it there as well.
    ASSERT_TRUE(eins->Dienst.LadeAuftragsliste());
    // Row 1 is the first insert, job 1 of device 1. Row 2, deleted further down, is its job 2.
    eins->Tabelle().ID = 1;
    eins->Tabelle().ReadSatz();
    eins->Tabelle().Rec.AKTIV = 0;
    ASSERT_TRUE(eins->UpdateSatz(fehler));
    EXPECT_EQ(m_dienst.Aufrufe().back().Methode, QStringLiteral("DeleteJob"));
    ASSERT_TRUE(eins->DeleteSatz(2, fehler));
    EXPECT_TRUE(m_dienst.Jobs(QStringLiteral("BOX-1")).empty());
}

// Saving and sending are separate: the insert returns true even though the service refuses, and
// the refusal arrives in the error list.
TEST_P(JobDienst, ARejectionIsReportedAndTheRowStaysUnconfirmed)
{
    if (Stopped())
        return;
    m_dienst.SetModus(TelematikTestDienst::Modus::Ablehnen);
    auto eins = Logik(1);
    QStringList fehler;
    ASSERT_TRUE(Neu(*eins, Download(0), fehler)) << "the row is saved all the same";
    ASSERT_EQ(fehler.size(), 1);
    // The 7 at the end is the "Result" that the service gave, passed on in the text.
    EXPECT_EQ(fehler[0], QStringLiteral("(448) Fehler beim Einfügen/Ändern des Dienstes "
                                        "aufgetreten: 7"));
    // The status stays "ADD", because the service has not confirmed the job.
    EXPECT_EQ(
        Wert(QStringLiteral("select JOBSTATUS from GERAETE_JOBS where ID_GERAETE = 1")).trimmed(),
        QStringLiteral("ADD"));
}

// Gives the service one unchanged job, one changed, one new and one incomplete, and checks what
// the import does with each.
TEST_P(JobDienst, ImportTakesOverAndModifiesWithTheirCounts)
{
    if (Stopped())
        return;
    auto eins = Logik(1);
    QStringList fehler;
    ASSERT_TRUE(Neu(*eins, Download(0), fehler)); // job 1, known to the service as sent
    ASSERT_TRUE(Neu(*eins, Download(0), fehler)); // job 2, changed at the service below
    THSvcRemoteJobInfoClass geaendert;
    // Equal to the stored job 2 except for the mode, so only that makes the difference.
    AuftragAusSatz(Download(2), geaendert);
    geaendert.JobMode = 1;
    m_dienst.Lege(QStringLiteral("BOX-1"), geaendert);
    THSvcRemoteJobInfoClass neu;
    AuftragAusSatz(Download(9), neu);
    neu.State = JobStateHold;
    m_dienst.Lege(QStringLiteral("BOX-1"), neu);
    THSvcRemoteJobInfoClass kaputt;
    AuftragAusSatz(Download(11), kaputt);
    m_dienst.LegeUnvollstaendig(QStringLiteral("BOX-1"), kaputt, QStringLiteral("DL_CardData"));

    // A second logic object starts without the list and state of the one that made the inserts.
    auto import = Logik(1);
    ASSERT_TRUE(import->Dienst.LadeAuftragsliste());
    // Jobs 1, 2 and 9 remain; 11 lacks a field.
    EXPECT_EQ(import->Dienst.DienstAnzahl, 3) << "the incomplete job group is left out";
    const TAbgleichErgebnis e = import->Abgleich();
    // Only job 9 is new and only job 2 differs. Job 1 counts in neither number: its checked 00:00
    // was sent as 0 and compares equal.
    EXPECT_EQ(e.Uebernommen, 1);
    EXPECT_EQ(e.Modifiziert, 1);
    EXPECT_EQ(AbgleichMeldung(e.Uebernommen, e.Modifiziert),
              QStringLiteral("1 Auftrag wurde in die Datenbank übernommen\n1 Auftrag wurde in der "
                             "Datenbank modifiziert"));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE_JOBS where JOBID = 9 and "
                                    "BEZEICHNUNG = 'activ' and AKTIV = 1")),
              1);
    EXPECT_EQ(Wert(QStringLiteral("select ZEITRAUM from GERAETE_JOBS where JOBID = 2")),
              QStringLiteral("täglich"));
    EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from GERAETE_JOBS where JOBID = 11")), 0);
    // Without modified jobs the second line is left out, while the first is shown even for 0.
    EXPECT_EQ(AbgleichMeldung(0, 0),
              QStringLiteral("0 Aufträge wurden in die Datenbank übernommen"));
}

// Goes through the lock of the import: a time-out sets it to 9, nine further imports count it down
// without a call, and the tenth asks the service again.
TEST_P(JobDienst, ASilentServiceEndsAfterTheTimeOutAndLocksTheImport)
{
    if (Stopped())
        return;
    m_dienst.SetModus(TelematikTestDienst::Modus::Schweigen);
    WindowSession session;
    session.RecBenutzer.Stufe = 9000;
    TfoGeraeteJobUebersicht w(session, nullptr, &m_connection);
    w.DienstTimeoutMs = 400;
    w.SetGeraet(1, QStringLiteral("BOX-1"), QStringLiteral("Box eins"), QStringLiteral("B1"),
                GetGeraetetypIndex(410));
    // Collects the number and text of each message and answers it, so no dialog waits for a user.
    TestKit::MessageAnswers antworten(mrOk);
    QElapsedTimer uhr;
    uhr.start();
    w.acJobImportExecute();
    // Far above the 400 ms of the time-out, so a slow machine does not fail the test.
    EXPECT_LT(uhr.elapsed(), 5000) << "no wait without limit";
    EXPECT_EQ(antworten.numbers(), QList<int>{456});
    EXPECT_EQ(w.Importsperre, 9);
    m_dienst.SetModus(TelematikTestDienst::Modus::Antworten);
    // The silent call was logged too; without clearing it, the empty log below would prove
    // nothing.
    m_dienst.VergissAufrufe();
    for (int i = 0; i < 9; ++i)
        w.acJobImportExecute();
    EXPECT_EQ(antworten.numbers(), QList<int>{456}) << "the next nine only refresh the list";
    EXPECT_TRUE(m_dienst.Aufrufe().empty());
    w.acJobImportExecute();
    EXPECT_EQ(m_dienst.Aufrufe().size(), 1u) << "the tenth contacts the service again";
    // The service holds no jobs for BOX-1 in this test, so the successful import reports 0.
    EXPECT_EQ(antworten.texts().back(),
              QStringLiteral("0 Aufträge wurden in die Datenbank übernommen"));
    EXPECT_EQ(w.Importsperre, -1);

    // Nobody listening: (455).
    TRecEinstellungenTM tm;
    tm.Host = QStringLiteral("127.0.0.1");
    tm.Port = 1;
    // The window is already open, so this also shows that the import reads the settings anew.
    tuEinstellungen(&m_connection).SetTMServer(0, tm);
    antworten.clear();
    w.acJobImportExecute();
    EXPECT_EQ(antworten.numbers(), QList<int>{455});
}

// These tests run on SQLite only, as one engine is enough to follow the exchange with the service.
INSTANTIATE_TEST_SUITE_P(SQLite, JobDienst, ::testing::Values(TEngine::SQLite), PrintEngine);
