// The download run of a fleet: files from the scripted service into containers in the
// automatic-import folder, archived by the real batch import into a SQLite archive.

#include "ArchivFixture.h"
#include "FleetboardTestServer.h"
#include "fleetboard_run.h"

#include "HvbMain.h"
#include "tu_Karten.h"
#include "tu_Passwortschutz.h"
#include "un_NationTexte.h"

#include <QDir>

using namespace FleetboardTest;

void SerienimportMitSignaturpruefung(TDTGDaten &halter);

namespace {

class DownloadFlotte : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        Passwortschutz::SetSchluessel(QByteArray(32, '\x11'));
        m_table = std::make_unique<tuMandantFleetboard>(&m_connection);
        m_server = std::make_unique<Server>();
        TRecMandantFleetboard &r = m_table->Rec;
        m_table->InitSatz();
        r.Mandant = 1;
        r.Flottenname = QStringLiteral("Flotte Nord");
        r.Aktiv = 1;
        r.WebURL = QStringLiteral("127.0.0.1");
        r.WebPort = m_server->Port();
        r.WebProtokoll = 1; // http
        r.WebUser = QStringLiteral("dispo");
        r.WebPasswort = QStringLiteral("geheim");
        r.Verbindung = 3;
        r.VerbindungZeit = 5;
        r.UmfangZeitBisDatum = 1;
        r.LtzDownloadBis = 0;
        r.UmfangZeitVon = EncodeDateTime(2026, 12, 1);
        m_table->InsertSatz();
        ASSERT_EQ(m_table->GetFehlercode(), 0) << m_table->GetFehlertext().toStdString();
        m_rowId = m_table->ID;
    }
    void TearDown() override
    {
        m_table.reset();
        Passwortschutz::SetSchluessel({});
        TArchivTest::TearDown();
    }

    TRecMandantFleetboard Row()
    {
        m_table->ID = m_rowId;
        m_table->ReadSatz();
        return m_table->Rec;
    }

    FleetboardUebernahme Run()
    {
        FleetboardKontext k;
        k.Connection = &m_connection;
        k.Benutzer = m_benutzerObj.get();
        k.Mandant = m_mandantObj.get();
        k.AutoImportVerzeichnis = m_autoImport;
        k.Namespaces.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
        k.TimeoutMs = 3000;
        k.MandantNr = 1;
        k.MandantName = QStringLiteral("Mandant 1");
        k.OnHolderCreated = [](TDTGDaten &h) { SerienimportMitSignaturpruefung(h); };
        FleetboardHooks h;
        h.protokoll = [this](const QString &t) { m_protokoll << t; };
        h.jetzt = [this] { return m_jetzt; };
        h.wiederholung = [this](const FleetboardRetryFrage &f) {
            m_fragen << f;
            return m_antwort;
        };
        return FleetboardUebernahme(k, h);
    }

    static File Card(const QByteArray &number, const QByteArray &stamp)
    {
        return {"DTCODriverCard",
                "FIN" + number,
                "WDB9634031L123456",
                stamp,
                CardSampleFiles::SampleCardFile(false, number),
                {}};
    }

    int Protokollzeilen(const QString &text) const { return m_protokoll.count(text); }

    std::unique_ptr<tuMandantFleetboard> m_table;
    std::unique_ptr<Server> m_server;
    int m_rowId = 0;
    TDateTime m_jetzt = EncodeDateTime(2026, 12, 18, 9, 0);
    QStringList m_protokoll;
    QList<FleetboardRetryFrage> m_fragen;
    FleetboardRetryAntwort m_antwort{1, 3};
};

INSTANTIATE_TEST_SUITE_P(SQLite, DownloadFlotte, ::testing::Values(TestEngines::TEngine::SQLite),
                         TestEngines::PrintEngine);

} // namespace

TEST_P(DownloadFlotte, ManualRunArchivesEveryServedFileAndMovesTheSpan)
{
    m_server->Files["C:"] = {Card("DRIVER00000011", "2026-12-16 07:15:00"),
                             Card("DRIVER00000012", "2026-12-17 16:45:59"),
                             Card("DRIVER00000013", "2026-12-17 08:00:00")};
    m_server->Files["V:"] = {{"DTCOMassMemory",
                              "",
                              "WDB9634031L123456",
                              "2026-12-17 09:30:00",
                              ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd")),
                              {}}};
    FleetboardUebernahme run = Run();
    run.DownloadFlotte(1, false, m_rowId, Row());
    EXPECT_EQ(run.count(), 3) << m_protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(run.NichtArchiviert(), 0);
    EXPECT_TRUE(run.Vollstaendig());
    EXPECT_EQ(Protokollzeilen(QStringLiteral("- Datei archiviert")), 3);
    // Each file went through a container of its name in the automatic-import folder.
    EXPECT_EQ(Protokollzeilen(QDir(m_autoImport)
                                  .filePath(QStringLiteral(
                                      "C_20261217_1645_FINDRIVER00000012_WDB9634031L123456.hvc"))),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 3);
    // The span ends at the newest file, not the last one handed out.
    TRecMandantFleetboard r = Row();
    EXPECT_EQ(r.LtzDownloadBis, EncodeDateTime(2026, 12, 17, 16, 45, 59));
    EXPECT_EQ(r.LtzDownload, m_jetzt);

    run.DownloadFlotte(2, false, m_rowId, Row());
    EXPECT_EQ(run.count(), 1) << m_protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        Protokollzeilen(
            QDir(m_autoImport).filePath(QStringLiteral("M_20261217_0930_WDB9634031L123456.hvc"))),
        1);
    // The password went to the service, and nowhere into the protocol.
    EXPECT_EQ(m_server->OfOperation("login").value(0).Element(QStringLiteral("Password")),
              QStringLiteral("geheim"));
    EXPECT_FALSE(m_protokoll.join(QLatin1Char(' ')).contains(QLatin1String("geheim")));
}

TEST_P(DownloadFlotte, AutomaticRunAsksOnlyForWhatFollowedTheLastCompleteDownload)
{
    m_table->ID = m_rowId;
    m_table->ReadSatz();
    m_table->Rec.LtzDownloadVon = EncodeDateTime(2026, 12, 10);
    m_table->Rec.LtzDownloadBis = EncodeDateTime(2026, 12, 15, 18, 30);
    m_table->UpdateSatz();
    m_server->Files["C:"] = {Card("DRIVER00000021", "2026-12-16 07:15:00")};
    FleetboardUebernahme run = Run();
    run.DownloadFlotte(1, true, m_rowId, Row());
    const QList<Request> r = m_server->OfOperation("getDownloadData");
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r[0].Element(QStringLiteral("Begin")), QStringLiteral("2026-12-15 18:30:01"));
    EXPECT_EQ(r[0].Element(QStringLiteral("End")), QStringLiteral("2026-12-18 09:00:00"));
    EXPECT_EQ(run.count(), 1);
    EXPECT_EQ(Row().LtzDownloadBis, EncodeDateTime(2026, 12, 16, 7, 15));
    EXPECT_EQ(Row().LtzDownloadVon, EncodeDateTime(2026, 12, 15, 18, 30, 1));
}

TEST_P(DownloadFlotte, AFileThatCannotBeArchivedKeepsTheSpan)
{
    File broken = Card("DRIVER00000031", "2026-12-16 10:00:00");
    broken.Payload = QByteArray(2000, '\x5a'); // no tachograph file
    File badBase64 = Card("DRIVER00000032", "2026-12-16 11:00:00");
    badBase64.RawBase64 = "not*base64";
    m_server->Files["C:"] = {Card("DRIVER00000030", "2026-12-16 09:00:00"), broken, badBase64,
                             Card("DRIVER00000033", "2026-12-16 12:00:00")};
    FleetboardUebernahme run = Run();
    run.DownloadFlotte(1, false, m_rowId, Row());
    EXPECT_EQ(run.count(), 2);
    EXPECT_EQ(run.NichtArchiviert(), 1);
    EXPECT_FALSE(run.Vollstaendig());
    EXPECT_EQ(Protokollzeilen(QStringLiteral("- Datei nicht archiviert")), 1);
    EXPECT_EQ(Row().LtzDownloadBis, 0.0);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'FLEETBOARD' "
                                    "and Stufe = 30")),
              3);
}

TEST_P(DownloadFlotte, MasterDataCodeOnADriverGivesItsHintAndTheOthersArrive)
{
    const QString nation = GetNationText(ArchivTestdaten::Finnland);
    const struct
    {
        const char *nummer;
        const char *nachname;
    } fahrer[] = {
        {"DRIVER00000041", "Aalto"}, {"DRIVER00000042", "Berg"}, {"DRIVER00000043", "Carlsson"}};
    QStringList ids;
    for (const auto &f : fahrer) {
        tuKarten k(&m_connection);
        k.InitSatz();
        k.Rec.Mandant = 1;
        k.Rec.Kartentyp = 1;
        k.Rec.Mitgliedsstaat = ArchivTestdaten::Finnland;
        k.Rec.Kartennummer = QLatin1String(f.nummer);
        k.Rec.Nachname = QLatin1String(f.nachname);
        k.Rec.Vorname = QStringLiteral("Eino");
        k.Rec.NachVorname = GetNamensSchluessel(k.Rec.Nachname, k.Rec.Vorname);
        k.InsertSatz();
        ASSERT_EQ(k.GetFehlercode(), 0) << k.GetFehlertext().toStdString();
        const QByteArray id = nation.leftJustified(3, QLatin1Char(' ')).toLatin1() + f.nummer;
        ids << QString::fromLatin1(id);
        m_server->Files["C:" + id] = {{"DTCODriverCard",
                                       id,
                                       "WDB9634031L123456",
                                       "2026-12-16 10:00:00",
                                       CardSampleFiles::SampleCardFile(false, QByteArray(f.nummer)),
                                       {}}};
    }
    m_server->FaultCodes["C:" + ids[1].toLatin1()] = "7000052";
    FleetboardManuelleAuswahl m;
    m.Umfang = 1;
    m.FahrerVon = GetNamensSchluessel(QStringLiteral("Aalto"), QStringLiteral("Eino"));
    m.FahrerBis = GetNamensSchluessel(QStringLiteral("Carlsson"), QStringLiteral("Eino"));
    FleetboardUebernahme run = Run();
    run.DownloadFlotte(1, false, m_rowId, Row(), m);
    EXPECT_EQ(run.count(), 2) << m_protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        Protokollzeilen(QStringLiteral(
            "- Stammdatensatz Fahrerkarte nicht in FleetBoard angelegt/verfügbar: Berg, Eino")),
        1)
        << m_protokoll.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_fragen.isEmpty());
    // Only what was expected counted: the fleet is complete without the driver FleetBoard lacks.
    EXPECT_TRUE(run.Vollstaendig());
}

TEST_P(DownloadFlotte, RetryDecisionRepeatsThePageOrCancels)
{
    m_server->Files["C:"] = {Card("DRIVER00000051", "2026-12-16 09:00:00"),
                             Card("DRIVER00000052", "2026-12-16 10:00:00")};
    int failures = 0;
    m_server->Script = [&](const Request &r, int) -> Reply {
        if (r.Operation == "getDownloadData" && r.Element(QStringLiteral("limit")) == u"100" &&
            failures-- > 0)
            return {500, "<html/>"};
        return {0, {}};
    };
    const struct
    {
        const char *why;
        int failures;
        int verbindung;
        FleetboardRetryAntwort antwort;
        int fragen;
        int archiviert;
        bool abgebrochen;
    } cases[] = {
        {"continue repeats the page", 1, 3, {1, 3}, 1, 2, false},
        {"cancel ends the run", 1, 3, {2, 3}, 1, 0, true},
        {"no attempts allowed: no dialog", 1, 0, {1, 3}, 0, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        failures = c.failures;
        m_fragen.clear();
        m_antwort = c.antwort;
        TRecMandantFleetboard row = Row();
        row.Verbindung = c.verbindung;
        for (const QString &f : QDir(m_autoImport).entryList(QDir::Files))
            QFile::remove(QDir(m_autoImport).filePath(f));
        Exec(QStringLiteral("DELETE FROM ARCHIVDATEIEN"));
        Exec(QStringLiteral("DELETE FROM TAGEDATEIENREF"));
        Exec(QStringLiteral("DELETE FROM TAGE"));
        Exec(QStringLiteral("DELETE FROM KARTEN"));
        FleetboardUebernahme run = Run();
        run.DownloadFlotte(1, false, m_rowId, row);
        EXPECT_EQ(m_fragen.size(), c.fragen);
        if (!m_fragen.isEmpty()) {
            // The first page fails inside the start of the download: a new login follows.
            EXPECT_EQ(m_fragen[0].Bereich, QStringLiteral("Verbindung Web-Server"));
            EXPECT_EQ(m_fragen[0].Code, 500);
            EXPECT_EQ(m_fragen[0].Countdown, 5);
        }
        EXPECT_EQ(run.count(), c.archiviert) << m_protokoll.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(run.Abgebrochen(), c.abgebrochen);
    }
}
