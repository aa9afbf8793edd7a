// The takeover window offscreen: manual runs over a tenant's fleets and the automatic run of one
// fleet row, against the scripted service and a SQLite archive.

#include "fo_FleetboardDatenuebernahme.h"
#include "ArchivFixture.h"
#include "FleetboardTestServer.h"
#include "window_test_kit.h"

#include "tu_Passwortschutz.h"

#include <QFile>

using namespace FleetboardTest;

void SerienimportMitSignaturpruefung(TDTGDaten &halter);

namespace {

class Datenuebernahme : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        Passwortschutz::SetSchluessel(QByteArray(32, '\x33'));
        for (const char *name : {"Nord", "Sued"}) {
            tuMandantFleetboard t(&m_connection);
            t.InitSatz();
            t.Rec.Mandant = 1;
            t.Rec.Flottenname = QLatin1String(name);
            t.Rec.Aktiv = 1;
            t.Rec.WebURL = QStringLiteral("127.0.0.1");
            t.Rec.WebPort = m_server.Port();
            t.Rec.WebProtokoll = 1;
            t.Rec.WebUser = QStringLiteral("dispo");
            t.Rec.WebPasswort = QStringLiteral("geheim");
            t.Rec.UmfangZeitBisDatum = 1;
            t.InsertSatz();
            ASSERT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
            m_ids << t.ID;
        }
        m_server.Files["C:"] = {{"DTCODriverCard",
                                 "FINDRIVER00000061",
                                 "WDB9634031L123456",
                                 "2026-12-16 09:00:00",
                                 CardSampleFiles::SampleCardFile(false, "DRIVER00000061"),
                                 {}}};
        m_server.Files["V:"] = {{"DTCOMassMemory",
                                 "",
                                 "WDB9634031L123456",
                                 "2026-12-17 09:30:00",
                                 ArchivTestdaten::Datei(QStringLiteral("vu-gen1-a.ddd")),
                                 {}}};
        m_log = m_dir.filePath(QStringLiteral("Fleetboard.log"));
    }
    void TearDown() override
    {
        Passwortschutz::SetSchluessel({});
        TArchivTest::TearDown();
    }
    std::unique_ptr<TfoFleetboardDatenuebernahme> Window()
    {
        FleetboardKontext k;
        k.Connection = &m_connection;
        k.Benutzer = m_benutzerObj.get();
        k.Mandant = m_mandantObj.get();
        k.AutoImportVerzeichnis = m_autoImport;
        k.Namespaces.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
        k.TimeoutMs = 3000;
        k.OnHolderCreated = [](TDTGDaten &h) { SerienimportMitSignaturpruefung(h); };
        auto w = std::make_unique<TfoFleetboardDatenuebernahme>(k, nullptr, m_log);
        w->Mandant = m_mandantObj.get();
        w->RecBenutzer.Benutzer = QStringLiteral("TESTER");
        return w;
    }
    QStringList Logins() const
    {
        QStringList l;
        for (const Request &r : m_server.OfOperation("login"))
            l << r.Element(QStringLiteral("Fleetname"));
        return l;
    }

    Server m_server;
    QList<int> m_ids;
    QString m_log;
};

INSTANTIATE_TEST_SUITE_P(SQLite, Datenuebernahme, ::testing::Values(TestEngines::TEngine::SQLite),
                         TestEngines::PrintEngine);

} // namespace

TEST_P(Datenuebernahme, ManualRunArchivesEveryFleetAndWritesTheProtocolFile)
{
    auto w = Window();
    TestKit::MessageAnswers answers(mrYes);
    {
        TestKit::ModalAnswer<TfoFleetboardDatenuebernahme> run(
            [](TfoFleetboardDatenuebernahme *window) {
                window->bbDownloadStartenClick();
                window->reject();
            });
        w->Execute();
        EXPECT_TRUE(run.came());
    }
    EXPECT_EQ(Logins(), QStringList({"Nord", "Nord", "Sued", "Sued"}));
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2)
        << w->Protokoll().join(QLatin1Char('\n')).toStdString();
    QFile log(m_log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Verarbeitung durchgeführt"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("geheim")));
}

TEST_P(Datenuebernahme, CancelInTheFirstFleetLeavesTheSecondUntouched)
{
    auto w = Window();
    TestKit::MessageAnswers answers(mrYes);
    TfoFleetboardDatenuebernahme *window = w.get();
    m_server.Script = [window](const Request &r, int) -> Reply {
        // The cancel arrives while the vehicle files of the first fleet are being fetched.
        if (r.Operation == "getDownloadData" &&
            r.Element(QStringLiteral("DownloadType")) == u"DTCOMassMemory" &&
            r.Element(QStringLiteral("limit")) == u"100")
            window->bbAbbruchClick();
        return {0, {}};
    };
    {
        TestKit::ModalAnswer<TfoFleetboardDatenuebernahme> run(
            [](TfoFleetboardDatenuebernahme *win) {
                win->bbDownloadStartenClick();
                win->reject();
            });
        w->Execute();
    }
    EXPECT_EQ(Logins(), QStringList({"Nord", "Nord"}));
    const QStringList p = w->Protokoll();
    ASSERT_FALSE(p.isEmpty());
    EXPECT_TRUE(p.last().endsWith(QLatin1String("Verarbeitung vom Anwender abgebrochen")))
        << p.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(m_log)) << "a cancelled manual run keeps its protocol";
    // The second fleet's row keeps its span; so does the first fleet's for the cancelled kind.
    tuMandantFleetboard t(&m_connection);
    t.ID = m_ids[1];
    t.ReadSatz();
    EXPECT_EQ(t.Rec.LtzDownload, 0.0);
    EXPECT_EQ(t.Rec.LtzDownloadBis, 0.0);
    t.ID = m_ids[0];
    t.ReadSatz();
    EXPECT_EQ(t.Rec.LtzDownloadBis, EncodeDateTime(2026, 12, 16, 9, 0)) << "drivers were complete";
}

TEST_P(Datenuebernahme, AutomaticRunOfOneRowWritesNoProtocolFile)
{
    auto w = Window();
    ASSERT_TRUE(w->ExecuteAutomatic(m_ids[1]));
    EXPECT_EQ(Logins(), QStringList({"Sued", "Sued"}));
    EXPECT_EQ(w->count(), 1); // the vehicle file of the last kind
    EXPECT_FALSE(QFile::exists(m_log));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2);
}
