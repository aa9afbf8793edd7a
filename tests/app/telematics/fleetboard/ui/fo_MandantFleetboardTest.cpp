// The FleetBoard account settings offscreen on a SQLite database, with the scripted service for
// the connection test.

#include "fo_MandantFleetboard.h"
#include "FleetboardTestServer.h"
#include "table_fixture.h"
#include "window_test_kit.h"

#include "access_list.h"
#include "driver_selection_box.h"
#include "fleetboard_pickers.h"
#include "vehicle_selection_box.h"

#include "tu_Passwortschutz.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace FleetboardTest;

namespace {

// The tests operate the settings window through its named child widgets and then compare the
// window's messages and button states, the database rows and the requests that reached the
// scripted server. The database starts with one inactive fleet of tenant 1 whose password is
// stored in plain text, which serves as the name clash, as the fleet saved without a test and as
// the fleet whose parameters are switched off. Window() builds and loads the dialog, C() finds a
// widget by name, and Fill() imitates typing, which is what puts the window into editing. Saving
// goes from the field checks to the connection test and last to the table.
class MandantFleetboard : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANTFLEETBOARD"), QStringLiteral("BENUTZER"),
                 QStringLiteral("KARTEN"), QStringLiteral("FAHRZEUGE")});
        if (Stopped())
            return;
        // A key is needed because saving a fleet writes its password in protected form. As in the
        // takeover tests it is set statically and cleared again in TearDown.
        Passwortschutz::SetSchluessel(QByteArray(32, '\x44'));
        ASSERT_TRUE(Exec(QStringLiteral(
            "INSERT INTO MANDANTFLEETBOARD (ID, Mandant, Flottenname, Aktiv, WebPasswort, "
            "WebProxyPasswort, WebURL, WebPort, WebProtokoll) VALUES (7, 1, 'Alt', 0, 'klartext', "
            "'', '127.0.0.1', 1, 1)")));
    }
    void TearDown() override
    {
        Passwortschutz::SetSchluessel({});
        TTabellenTest::TearDown();
    }
    // Builds the window for tenant 1 with a given user level and an optional fleet name to
    // preselect. SetVerbindung supplies what the connection test needs, while loadFleets fills the
    // list; the last test loads the fleets without a connection.
    std::unique_ptr<TfoMandantFleetboard> Window(int stufe = 9000, const QString &vorgabe = {})
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
        session.RecBenutzer.Stufe = stufe;
        auto w = std::make_unique<TfoMandantFleetboard>(session, &m_connection, 1,
                                                        QStringLiteral("Mandant 1"), vorgabe);
        TSoapNamespaces ns;
        ns.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
        w->SetVerbindung(ns, 2000);
        w->loadFleets();
        return w;
    }
    // Finds a child by object name and type. The callers dereference the result directly, so both
    // must match an existing widget; the expectation prints the name that was not found.
    template <typename W> static W *C(QWidget &w, const char *name)
    {
        W *c = w.findChild<W *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void Fill(QWidget &w, const char *name, const QString &text)
    {
        QLineEdit *e = C<QLineEdit>(w, name);
        e->setText(text);
        // QLineEdit::setText does not emit textEdited, which Qt reserves for input by the user.
        // The signal is sent by hand so that the window reacts as it does to typing.
        Q_EMIT e->textEdited(text);
    }
    Server m_server;
};

INSTANTIATE_TEST_SUITE_P(SQLite, MandantFleetboard, ::testing::Values(TestEngines::TEngine::SQLite),
                         TestEngines::PrintEngine);

} // namespace

TEST_P(MandantFleetboard, ANewActiveFleetIsSavedOnlyAfterASuccessfulTest)
{
    auto w = Window();
    w->bbNeuClick();
    EXPECT_EQ(C<QComboBox>(*w, "cbWebProtokoll")->currentText(), QStringLiteral("https"));
    EXPECT_EQ(C<QSpinBox>(*w, "edWebPort")->value(), 443);
    // "Alt" is the name of the stored fleet of the same tenant, so saving stops with message 360
    // and nothing is written.
    Fill(*w, "edFlottenname", QStringLiteral("Alt"));
    EXPECT_FALSE(w->bbSpeichernClick());
    EXPECT_EQ(w->Fehlertexte(),
              QStringList{QStringLiteral("(360) Flottenname existiert bereits für den aktuellen "
                                         "Mandanten")});

    Fill(*w, "edFlottenname", QStringLiteral("Nord"));
    Fill(*w, "edWebURL", QStringLiteral("127.0.0.1"));
    C<QComboBox>(*w, "cbWebProtokoll")->setCurrentIndex(1);
    // The port is set after the protocol, because choosing a protocol can bring its own default
    // port, and the scripted server listens on a port of its own.
    C<QSpinBox>(*w, "edWebPort")->setValue(m_server.Port());
    // The two entries differ only in the case of the first letter. Message 362 shows that the
    // repetition is compared with regard to case.
    Fill(*w, "edWebPasswort", QStringLiteral("falsch"));
    Fill(*w, "edWebPasswort2", QStringLiteral("Falsch"));
    EXPECT_FALSE(w->bbSpeichernClick());
    EXPECT_EQ(w->Fehlertexte().value(0).left(5), QStringLiteral("(362)"));
    // The repetition now matches, so the save gets as far as the server, which refuses this
    // password. Message 364 passes on the server's reason, and the count below shows that no row
    // was added.
    Fill(*w, "edWebPasswort2", QStringLiteral("falsch"));
    EXPECT_FALSE(w->bbSpeichernClick());
    EXPECT_EQ(w->Fehlertexte(),
              QStringList{QStringLiteral("(364) Fehler bei Verbindungsprüfung Fleetboard-Server: "
                                         "Login failed")});
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM MANDANTFLEETBOARD")), 1);

    Fill(*w, "edWebPasswort", QStringLiteral("geheim"));
    Fill(*w, "edWebPasswort2", QStringLiteral("geheim"));
    EXPECT_TRUE(w->bbSpeichernClick()) << w->Fehlertexte().join(QLatin1Char(' ')).toStdString();
    // The list holds "Alt" and "Nord": the successful save also brought the new fleet into the
    // window.
    EXPECT_EQ(C<QListWidget>(*w, "lbFlotten")->count(), 2);
    EXPECT_TRUE(Passwortschutz::IstGeschuetzt(Wert(
        QStringLiteral("SELECT WebPasswort FROM MANDANTFLEETBOARD WHERE Flottenname = 'Nord'"))));
    EXPECT_FALSE(w->Bearbeitung());
}

// "Verbindungstest" works on the page "Parameter", "Zurücksetzen Ltz. Download..." on the page
// "Allgemein" while no fleet is edited; a new fleet's name field has the tooltip ground while
// it is edited.
TEST_P(MandantFleetboard, PageButtonsAndTheNewFleetsNameColour)
{
    auto w = Window();
    w->show();
    QApplication::processEvents();
    auto *seiten = C<QTabWidget>(*w, "pcSeiten");
    auto *test = C<QPushButton>(*w, "bbVerbindungstest");
    auto *zuruecksetzen = C<QPushButton>(*w, "bbResetLtzDownload");
    // Each case gives the page and the expected state of the two buttons. Page 0 comes twice, so
    // that the way back from page 1 is checked as well as the first display.
    const struct
    {
        int seite;
        bool test, zuruecksetzen;
    } faelle[] = {{0, false, true}, {1, true, false}, {0, false, true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(seiten->tabText(f.seite).toStdString());
        seiten->setCurrentIndex(f.seite);
        EXPECT_EQ(test->isEnabled(), f.test);
        EXPECT_EQ(zuruecksetzen->isEnabled(), f.zuruecksetzen);
    }
    // The comparison uses the application's palette for this kind of widget and not fixed colours,
    // so it holds under any style.
    const QPalette standard = QApplication::palette(C<QLineEdit>(*w, "edFlottenname"));
    const auto grund = [&] {
        return C<QLineEdit>(*w, "edFlottenname")->palette().color(QPalette::Base);
    };
    EXPECT_EQ(grund(), standard.color(QPalette::Base));
    w->bbNeuClick();
    EXPECT_EQ(grund(), standard.color(QPalette::ToolTipBase));
    // Page 0 is still in front from the last case above, where this button was enabled. Editing
    // alone has therefore switched it off.
    EXPECT_FALSE(zuruecksetzen->isEnabled()) << "while editing";
    seiten->setCurrentIndex(1);
    EXPECT_TRUE(test->isEnabled());
    // Cancelling may ask whether the changes are to be dropped, and the prepared Yes lets the
    // click run through to the end of editing.
    TestKit::MessageAnswers ja(mrYes);
    C<QPushButton>(*w, "bbAbbrechen")->click();
    EXPECT_FALSE(w->Bearbeitung());
    EXPECT_EQ(grund(), standard.color(QPalette::Base));
}

TEST_P(MandantFleetboard, AnInactiveFleetIsSavedWithoutTestAndItsPlainPasswordProtected)
{
    auto w = Window();
    // A password stored without protection is shown as it is; the field needs no conversion of the
    // row beforehand.
    EXPECT_EQ(C<QLineEdit>(*w, "edWebPasswort")->text(), QStringLiteral("klartext"));
    Fill(*w, "edFlottennameBez", QStringLiteral("Altbestand"));
    EXPECT_TRUE(w->Bearbeitung());
    EXPECT_TRUE(w->bbSpeichernClick()) << w->Fehlertexte().join(QLatin1Char(' ')).toStdString();
    // Only the description was changed, yet the password is now stored in protected form: saving
    // converts an old plain value along with the rest of the row.
    const QString stored =
        Wert(QStringLiteral("SELECT WebPasswort FROM MANDANTFLEETBOARD WHERE ID = 7"));
    EXPECT_TRUE(Passwortschutz::IstGeschuetzt(stored)) << stored.toStdString();
    EXPECT_TRUE(m_server.Requests.isEmpty());

    // Closing with an unsaved change asks first.
    w->show();
    Fill(*w, "edFlottennameBez", QStringLiteral("noch nicht gespeichert"));
    // With No the window must stay open and keep the entry. The answer is then switched to Yes on
    // the same object, and the second reject() closes it.
    TestKit::MessageAnswers answers(mrNo);
    w->reject();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(answers.texts(),
              QStringList{QStringLiteral("Änderungen verwerfen und Formular schließen ?")});
    answers.setAnswer(mrYes);
    w->reject();
    EXPECT_FALSE(w->isVisible());
}

TEST_P(MandantFleetboard, ProtocolPortAdministratorButtonAndUnknownPreset)
{
    auto w = Window(100);
    auto *protokoll = C<QComboBox>(*w, "cbWebProtokoll");
    // The signal is emitted by hand because setCurrentIndex does not send activated, which stands
    // for a choice by the user. Index 1 gives port 80, and index 0 brings 443 back.
    Q_EMIT protokoll->activated(1);
    EXPECT_EQ(C<QSpinBox>(*w, "edWebPort")->value(), 80);
    Q_EMIT protokoll->activated(0);
    EXPECT_EQ(C<QSpinBox>(*w, "edWebPort")->value(), 443);
    // The window is never shown here, so isVisible() would be false for every button. isVisibleTo
    // asks whether the button would appear if the window were shown. Level 100 does not get the
    // two buttons, while level 9000 gets this one at the end of the test.
    EXPECT_FALSE(C<QPushButton>(*w, "bbResetLtzDownload")->isVisibleTo(w.get()));
    EXPECT_FALSE(C<QPushButton>(*w, "bbAlleAktualisieren")->isVisibleTo(w.get()));
    // The two counts stand between their captions.
    for (const auto &[feld, label, text] :
         {std::tuple{"edVerbindung", "laVerbindung", "erfolglosen Anmeldeversuchen"},
          std::tuple{"edVerbindungZeit", "laVerbindungZeit", "Sekunden"}}) {
        SCOPED_TRACE(feld);
        QWidget *f = C<QSpinBox>(*w, feld);
        auto *l = C<QLabel>(*w, label);
        EXPECT_EQ(l->text(), QString::fromUtf8(text));
        ASSERT_NE(f->parentWidget()->layout(), nullptr);
        // QLayout::indexOf looks only at a layout's own items, not at nested layouts. All layouts
        // of the parent are therefore searched for the one that directly holds the field, so that
        // the label's position can be compared within the same row.
        const auto *zeile = [&]() -> QLayout * {
            for (QLayout *ly : f->parentWidget()->findChildren<QLayout *>())
                if (ly->indexOf(f) >= 0)
                    return ly;
            return nullptr;
        }();
        ASSERT_NE(zeile, nullptr);
        EXPECT_EQ(zeile->indexOf(l), zeile->indexOf(f) + 1);
    }

    // A preset name that is not in the list selects nothing: the current row is -1, and the pages
    // stay disabled since there is no fleet to show.
    auto fremd = Window(9000, QStringLiteral("Gibt es nicht"));
    EXPECT_EQ(C<QListWidget>(*fremd, "lbFlotten")->currentRow(), -1);
    EXPECT_FALSE(C<QTabWidget>(*fremd, "pcSeiten")->isEnabled());
    EXPECT_TRUE(C<QPushButton>(*fremd, "bbResetLtzDownload")->isVisibleTo(fremd.get()));
}

TEST_P(MandantFleetboard, DriversOfTheTenantAndPublicCardsWithinTheAccessListAndTheirPickers)
{
    struct Karte
    {
        int id, mandant, oeffentlich;
        const char *nachname, *vorname;
    };
    // Adler is in the list as a card of tenant 1, and Berg as a public card of tenant 2. Cordes is
    // of tenant 2 and not public, so he stays out. Dorn would qualify through the tenant and is
    // removed only by the access list below.
    for (const Karte &k : {Karte{11, 1, 0, "Adler", "Anna"}, Karte{12, 2, 1, "Berg", "Bernd"},
                           Karte{13, 2, 0, "Cordes", "Carl"}, Karte{14, 1, 0, "Dorn", "Dora"}})
        ASSERT_TRUE(
            Exec(QStringLiteral("INSERT INTO KARTEN (ID, Mandant, Kartentyp, Mitgliedsstaat, "
                                "Kartennummer, Identnummer, Nachname, Vorname, NachVorname, "
                                "PublicKarte) VALUES (%1, %2, 1, 13, 'D%1', 'D%1', '%3', "
                                "'%4', '%3%4', %5)")
                     .arg(k.id)
                     .arg(k.mandant)
                     .arg(QLatin1String(k.nachname), QLatin1String(k.vorname))
                     .arg(k.oeffentlich)));
    ASSERT_TRUE(Exec(QStringLiteral(
        "INSERT INTO FAHRZEUGE (ID, Mandant, VIN, RegNr) VALUES "
        "(21, 1, 'V21', 'HH-A 1'), (22, 1, 'V22', 'HH-B 2'), (23, 2, 'V23', 'M-X 9')")));
    QStringList suchfelder;
    // The pickers note the search field they are called with, so the test can also tell how often
    // one was opened. They refer to the local suchfelder; the guard declared after it is destroyed
    // first and removes them while the list still exists.
    DriverSelectionBox::SetDefaultCardPicker([&](TfoAbsBasis *, const QString &suchfeld) {
        suchfelder << suchfeld;
        return 12;
    });
    VehicleSelectionBox::SetDefaultPicker([&](TfoAbsBasis *, const QString &suchfeld) {
        suchfelder << suchfeld;
        return 22;
    });
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BENUTZER (ID, Benutzer, Passwort, Stufe) VALUES "
                                    "(31, 'ADMIN', 'x', 9000), (32, 'DISPO', 'x', 10)")));
    FleetboardPickers::SetDefaultPickers({}, [](TfoAbsBasis *) { return QStringLiteral("DISPO"); });
    const auto ohnePicker = qScopeGuard([] {
        DriverSelectionBox::SetDefaultCardPicker({});
        VehicleSelectionBox::SetDefaultPicker({});
        FleetboardPickers::SetDefaultPickers({}, {});
    });
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
    session.RecBenutzer.Stufe = 9000;
    // The access list leaves Dora Dorn out: it fills both placeholders of the cards' select.
    session.AccessList =
        AccessListFilter([](const QString &select, const QString &alias, int typ, int, int) {
            // Both placeholders have to disappear, or the select would not be valid SQL. For type
            // 4 and an alias K, {WHEREACL} becomes "and K.ID <> 14 ", with a blank at the end to
            // separate it from what follows; for other types it becomes empty.
            QString s = select;
            s.replace(QLatin1String("{FROMACL}"), QString());
            return s.replace(QLatin1String("{WHEREACL}"),
                             typ == 4 ? QStringLiteral("and %1.ID <> 14 ").arg(alias) : QString());
        });
    // The window is built directly because Window() creates its own session and could not pass on
    // the access list.
    TfoMandantFleetboard w(session, &m_connection, 1, QStringLiteral("Mandant 1"), {});
    w.loadFleets();

    const auto texte = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    QComboBox *nameVon = C<QComboBox>(w, "cbUmfangNameVon");
    QComboBox *nameBis = C<QComboBox>(w, "cbUmfangNameBis");
    QComboBox *regNrBis = C<QComboBox>(w, "cbUmfangRegNrBis");
    EXPECT_EQ(texte(nameVon),
              (QStringList{QStringLiteral("Adler, Anna"), QStringLiteral("Berg, Bernd")}));
    EXPECT_EQ(texte(regNrBis), (QStringList{QStringLiteral("HH-A 1"), QStringLiteral("HH-B 2")}));

    // The stored fleet takes no part: its parameters are off until the download is ticked.
    auto *download = C<QCheckBox>(w, "cbWebDownload");
    ASSERT_FALSE(download->isChecked());
    EXPECT_FALSE(C<QCheckBox>(w, "cbUmfangName")->isEnabled());
    EXPECT_FALSE(C<QLineEdit>(w, "edWebURL")->isEnabled());
    // Ticking the download releases the parameters. It has to happen before the steps below, since
    // a click on a disabled button would be ignored.
    download->setChecked(true);
    EXPECT_TRUE(C<QLineEdit>(w, "edWebURL")->isEnabled());
    C<QToolButton>(w, "sbAuswahlBenutzer")->click();
    EXPECT_EQ(C<QComboBox>(w, "cbAuswahlBenutzer")->currentText(), QStringLiteral("DISPO"));

    // The ranges and their pickers follow their check boxes.
    auto *name = C<QCheckBox>(w, "cbUmfangName");
    auto *kennzeichen = C<QCheckBox>(w, "cbUmfangFahrzeug");
    name->setChecked(false);
    EXPECT_FALSE(nameVon->isEnabled());
    EXPECT_FALSE(C<QToolButton>(w, "sbUmfangNameVon")->isEnabled());
    name->setChecked(true);
    EXPECT_TRUE(nameVon->isEnabled());
    // The vehicle range needs its own tick, or the click on sbUmfangRegNrBis further down would do
    // nothing.
    kennzeichen->setChecked(true);
    ASSERT_TRUE(C<QToolButton>(w, "sbUmfangNameVon")->isEnabled());
    C<QToolButton>(w, "sbUmfangNameVon")->click();
    EXPECT_EQ(nameVon->currentText(), QStringLiteral("Berg, Bernd"));
    // This button copies the start of the range to its end without opening a picker. The list of
    // search fields proves it: three buttons were clicked, but it holds just "Nachname" and
    // "Kennzeichen".
    C<QToolButton>(w, "sbUmfangNameVonBis")->click();
    EXPECT_EQ(nameBis->currentText(), QStringLiteral("Berg, Bernd"));
    C<QToolButton>(w, "sbUmfangRegNrBis")->click();
    EXPECT_EQ(regNrBis->currentText(), QStringLiteral("HH-B 2"));
    EXPECT_EQ(suchfelder, (QStringList{QStringLiteral("Nachname"), QStringLiteral("Kennzeichen")}));
    name->setChecked(false);
    EXPECT_FALSE(C<QToolButton>(w, "sbUmfangNameVon")->isEnabled());
    EXPECT_FALSE(C<QToolButton>(w, "sbUmfangNameVonBis")->isEnabled());
}
