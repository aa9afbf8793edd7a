// The takeover window offscreen: manual runs over a tenant's fleets and the automatic run of one
// fleet row, against the scripted service and a SQLite archive.

#include "fo_FleetboardDatenuebernahme.h"
#include "ArchivFixture.h"
#include "FleetboardTestServer.h"
#include "window_test_kit.h"

#include "driver_selection_box.h"
#include "vehicle_selection_box.h"

#include "tu_Passwortschutz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimeEdit>
#include <QToolButton>

using namespace FleetboardTest;
using TestKit::control;

// Every test builds the window through a fixture that has stored two fleets, Nord and Sued, both
// pointing at the local scripted server, which offers one driver card file and one vehicle file. A
// manual run happens inside the modal Execute(), where a callback starts the download, may look at
// the window and must close it again. What a run did is then read from three sides: the requests
// the server recorded, the rows in the archive and fleet tables, and the protocol in the window or
// its file. The remaining tests drive the window's fields and reopen it to see which choices were
// saved.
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
        // The key must be set before the fleets are inserted, as their records carry a password.
        // It is set through a static call and so outlasts the fixture unless TearDown clears it.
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
            // The IDs are kept in insertion order, so m_ids[0] is Nord and m_ids[1] is Sued. The
            // tests rely on this to pick a fleet's row.
            m_ids << t.ID;
        }
        // The two time stamps differ on purpose: the card file is from 16.12.2026 09:00 and the
        // vehicle file from 17.12.2026 09:30. The cancel test can therefore tell from a stored
        // download time which kind was completed.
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
        // GoogleTest calls TearDown even when SetUp returned early, so the key is reset on every
        // path and does not reach the next test.
        Passwortschutz::SetSchluessel({});
        TArchivTest::TearDown();
    }
    /** The window; with a serial number its state is saved under it. */
    std::unique_ptr<TfoFleetboardDatenuebernahme> Window(const QString &seriennummer = QString())
    {
        // The context and the session hold plain pointers to members of the fixture, so the window
        // must be gone before the fixture is. The tests ensure this by keeping it in a local
        // variable of the test body.
        FleetboardKontext k;
        k.Connection = &m_connection;
        k.Benutzer = m_benutzerObj.get();
        k.Mandant = m_mandantObj.get();
        k.AutoImportVerzeichnis = m_autoImport;
        k.Namespaces.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
        k.TimeoutMs = 3000;
        // The hook installs the import with signature check on a data holder when the window
        // creates one.
        k.OnHolderCreated = [](TDTGDaten &h) { SerienimportMitSignaturpruefung(h); };
        WindowSession session;
        session.Mandant = m_mandantObj.get();
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.RecSystemEinstellungen.SerialNo = seriennummer;
        auto w = std::make_unique<TfoFleetboardDatenuebernahme>(session, k, nullptr, m_log);
        return w;
    }
    // Gives the fleet name of each recorded login in the order of arrival, with repeats kept. The
    // tests read from it which fleets were contacted, in what order and how often.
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
    // Message boxes raised during the run are answered with Yes. Without an answer a modal
    // question would hold up the test.
    TestKit::MessageAnswers answers(mrYes);
    {
        // Execute() blocks until the dialog closes, so the callback has to be registered
        // beforehand and has to end with reject(). came() then shows that the callback really ran,
        // as otherwise the checks below would look at a run that never started.
        TestKit::ModalAnswer<TfoFleetboardDatenuebernahme> run(
            [](TfoFleetboardDatenuebernahme *window) {
                window->bbDownloadStartenClick();
                window->reject();
            });
        w->Execute();
        EXPECT_TRUE(run.came());
    }
    // A complete fleet logs in twice, and Nord is finished before Sued begins.
    EXPECT_EQ(Logins(), QStringList({"Nord", "Nord", "Sued", "Sued"}));
    // The server offers the same two files to both fleets, yet the archive ends with two rows and
    // not four: fetching a file again for the second fleet adds no row.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2)
        << w->Protokoll().join(QLatin1Char('\n')).toStdString();
    QFile log(m_log);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Verarbeitung durchgeführt"))) << text.toStdString();
    // "geheim" is the password stored for both fleets, and it must not turn up in the protocol
    // file.
    EXPECT_FALSE(text.contains(QLatin1String("geheim")));
}

TEST_P(Datenuebernahme, CancelInTheFirstFleetLeavesTheSecondUntouched)
{
    auto w = Window();
    TestKit::MessageAnswers answers(mrYes);
    TfoFleetboardDatenuebernahme *window = w.get();
    // The script runs while a request is being handled, so the cancel falls in the middle of
    // bbDownloadStartenClick. The limit is part of the condition so that a request for the same
    // file type with another limit does not set it off. The driver files still arrive, as the last
    // check of this test shows, so the reply returned here leaves the normal answers to the
    // server.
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
    // Both logins of Nord have taken place by the time of the cancel; a login for Sued would mean
    // that the run went on to the next fleet.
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
    // The value is the time stamp of the driver card file from SetUp. Had the cancelled vehicle
    // part been counted as well, 17.12.2026 09:30 would be the later candidate.
    EXPECT_EQ(t.Rec.LtzDownloadBis, EncodeDateTime(2026, 12, 16, 9, 0)) << "drivers were complete";
}

TEST_P(Datenuebernahme, AutomaticRunOfOneRowWritesNoProtocolFile)
{
    auto w = Window();
    // The automatic run takes the ID of a fleet row and needs neither a modal callback nor
    // prepared message answers, since it works without showing the window.
    ASSERT_TRUE(w->ExecuteAutomatic(m_ids[1]));
    EXPECT_EQ(Logins(), QStringList({"Sued", "Sued"}));
    EXPECT_EQ(w->count(), 1); // the vehicle file of the last kind
    EXPECT_FALSE(QFile::exists(m_log));
    EXPECT_FALSE(w->isVisible());
    // One driver card and one vehicle file were archived, although the window's list counts just
    // the file of the last kind.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN")), 2);
}

// A period edge without a date (stored 0, the day 30.12.1899) shows no date and no time, not
// "30.12.1899 00:00"; a date shows with its time.
TEST_P(Datenuebernahme, AnEmptyDateOfThePeriodShowsEmpty)
{
    auto w = Window();
    auto *datum = control<QDateEdit>(w.get(), QStringLiteral("edUmfangDatumVon"));
    auto *zeit = control<QTimeEdit>(w.get(), QStringLiteral("edUmfangZeitVon"));
    datum->setDateTime(DateTimeToQDateTime(0));
    zeit->setTime(DateTimeToQDateTime(0).time());
    EXPECT_EQ(datum->text().trimmed(), QString());
    EXPECT_EQ(zeit->text().trimmed(), QString());
    // The fields look empty but still hold the value: date and time put together again give
    // exactly 0, so showing and reading back an unset edge does not change it.
    EXPECT_EQ(QDateTimeToDateTime(QDateTime(datum->date(), zeit->time())), 0.0);
    datum->setDate(QDate(2026, 12, 17));
    // Midnight is the same time of day as in the empty case above. It has to be visible now,
    // because it is the date that decides whether the time is shown.
    zeit->setTime(QTime(0, 0));
    EXPECT_EQ(datum->text(), QStringLiteral("17.12.2026"));
    EXPECT_EQ(zeit->text(), QStringLiteral("00:00"));
}

TEST_P(Datenuebernahme, OwnDriverCardsPickedAndTheScopeKeptPerUserWhileAFleetIsChosen)
{
    struct Karte
    {
        int id, mandant, typ, oeffentlich;
        const char *nachname, *vorname;
    };
    // Adler and Dorn are the two cards that belong in the list: tenant 1 and card type 1. Berg is
    // of tenant 2 and stays out here even with the public flag set, and Werk is of tenant 1 but
    // has card type 2.
    for (const Karte &k : {Karte{11, 1, 1, 0, "Adler", "Anna"}, Karte{12, 2, 1, 1, "Berg", "Bernd"},
                           Karte{13, 1, 2, 0, "Werk", "Statt"}, Karte{14, 1, 1, 0, "Dorn", "Dora"}})
        ASSERT_TRUE(
            Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                                "PublicKarte) VALUES (%1, %2, %3, 13, 'K%1', 'K%1', '%4', '%5', "
                                "'%4%5', %6)")
                     .arg(k.id)
                     .arg(k.mandant)
                     .arg(k.typ)
                     .arg(QLatin1String(k.nachname), QLatin1String(k.vorname))
                     .arg(k.oeffentlich)));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr) VALUES "
                                    "(921, 1, 'V921', 'HH-A 1'), (922, 1, 'V922', 'HH-B 2')")));
    // The pickers are replaced by functions that return an ID at once, as a real selection window
    // would wait for a user. 14 is Dorn's card and 922 the vehicle HH-B 2.
    DriverSelectionBox::SetDefaultCardPicker([](TfoAbsBasis *, const QString &) { return 14; });
    VehicleSelectionBox::SetDefaultPicker([](TfoAbsBasis *, const QString &) { return 922; });
    // The default pickers are static and would stay in place for later tests. The guard removes
    // them on every way out, including the return from a failed ASSERT.
    const auto ohnePicker = qScopeGuard([] {
        DriverSelectionBox::SetDefaultCardPicker({});
        VehicleSelectionBox::SetDefaultPicker({});
    });
    const auto texte = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    // All three openings use the same serial number and user, so each one finds the state saved by
    // the one before. With an empty serial number there would be nothing to restore.
    const auto fenster = [this] { return Window(QStringLiteral("4711")); };
    {
        auto w = fenster();
        TestKit::ModalAnswer<TfoFleetboardDatenuebernahme> auswahl(
            [&](TfoFleetboardDatenuebernahme *f) {
                auto *nameVon = control<QComboBox>(f, QStringLiteral("cbUmfangNameVon"));
                EXPECT_EQ(texte(nameVon), (QStringList{QStringLiteral("Adler, Anna"),
                                                       QStringLiteral("Dorn, Dora")}))
                    << "the tenant's driver cards only";
                control<QCheckBox>(f, QStringLiteral("cbAuswahlFlotte"))->setChecked(true);
                control<QComboBox>(f, QStringLiteral("cbUmfang"))->setCurrentIndex(3);
                // click() has no effect on a disabled button, so the text checked next also proves
                // that the button is usable once the fleet and the scope are chosen.
                control<QToolButton>(f, QStringLiteral("sbUmfangNameVon"))->click();
                EXPECT_EQ(nameVon->currentText(), QStringLiteral("Dorn, Dora"));
                control<QToolButton>(f, QStringLiteral("sbUmfangNameVonBis"))->click();
                control<QToolButton>(f, QStringLiteral("sbUmfangRegNrBis"))->click();
                control<QCheckBox>(f, QStringLiteral("cbUmfangZeit"))->setChecked(false);
                // Leaving through reject() is enough to save the state; no download has to be
                // started.
                f->reject();
            });
        w->Execute();
        ASSERT_TRUE(auswahl.came());
    }
    {
        // The next opening by the same user brings "Flotte" and the scope back.
        auto w = fenster();
        TestKit::ModalAnswer<TfoFleetboardDatenuebernahme> wieder(
            [&](TfoFleetboardDatenuebernahme *f) {
                EXPECT_TRUE(control<QCheckBox>(f, QStringLiteral("cbAuswahlFlotte"))->isChecked());
                EXPECT_EQ(control<QComboBox>(f, QStringLiteral("cbUmfang"))->currentIndex(), 3);
                EXPECT_EQ(control<QComboBox>(f, QStringLiteral("cbUmfangNameBis"))->currentText(),
                          QStringLiteral("Dorn, Dora"));
                EXPECT_EQ(control<QComboBox>(f, QStringLiteral("cbUmfangRegNrBis"))->currentText(),
                          QStringLiteral("HH-B 2"));
                EXPECT_FALSE(control<QCheckBox>(f, QStringLiteral("cbUmfangZeit"))->isChecked());
                // Without "Flotte" only the scope is kept.
                control<QCheckBox>(f, QStringLiteral("cbAuswahlFlotte"))->setChecked(false);
                // This change comes after "Flotte" was unticked and therefore must not be saved.
                // The third opening still finds the unticked state that was saved by the first
                // one.
                control<QCheckBox>(f, QStringLiteral("cbUmfangZeit"))->setChecked(true);
                f->reject();
            });
        w->Execute();
        ASSERT_TRUE(wieder.came());
    }
    auto w = fenster();
    TestKit::ModalAnswer<TfoFleetboardDatenuebernahme> ohne([&](TfoFleetboardDatenuebernahme *f) {
        EXPECT_FALSE(control<QCheckBox>(f, QStringLiteral("cbAuswahlFlotte"))->isChecked());
        EXPECT_EQ(control<QComboBox>(f, QStringLiteral("cbUmfang"))->currentIndex(), 3);
        EXPECT_FALSE(control<QCheckBox>(f, QStringLiteral("cbUmfangZeit"))->isChecked())
            << "the period was kept while a fleet was chosen, not after";
        f->reject();
    });
    w->Execute();
    ASSERT_TRUE(ohne.came());
}

// The status bar has the six panels of the takeover: after a run panel 2 counts the archived
// files, panel 3 those not archived and panel 4 shows the time since the fleet's start.
TEST_P(Datenuebernahme, TheStatusBarShowsArchivedNotArchivedAndTheElapsedTime)
{
    auto w = Window();
    TestKit::MessageAnswers answers(mrYes);
    QStringList texte;
    QList<int> breiten;
    {
        TestKit::ModalAnswer<TfoFleetboardDatenuebernahme> run(
            [&](TfoFleetboardDatenuebernahme *window) {
                window->bbDownloadStartenClick();
                // The texts and widths are read while the dialog is open, because the labels get
                // their final widths from the layout of the visible window.
                for (int i = 0; i < 6; ++i)
                    texte << window->StatusText(i);
                auto *leiste = control<QStatusBar>(window, QStringLiteral("StatusBar"));
                for (QLabel *panel :
                     leiste->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
                    breiten << panel->width();
                window->reject();
            });
        w->Execute();
        ASSERT_TRUE(run.came());
    }
    // Both ASSERTs protect the index accesses below: a callback that never ran would leave texte
    // and breiten empty.
    ASSERT_EQ(breiten.size(), 6);
    EXPECT_EQ(breiten.mid(1, 3), QList<int>({210, 130, 150}));
    EXPECT_GE(breiten[4], 60) << "a time wider than the panel widens it";
    EXPECT_EQ(breiten[5], 50);
    EXPECT_TRUE(texte[2].startsWith(QStringLiteral("archiviert: "))) << texte[2].toStdString();
    EXPECT_TRUE(texte[3].startsWith(QStringLiteral("nicht archiviert: ")))
        << texte[3].toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(texte[4]).hasMatch())
        << texte[4].toStdString();
}
