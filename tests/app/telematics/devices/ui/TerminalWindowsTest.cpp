// The terminal overview, the terminal dialog and the serial port choice, offscreen: the
// checks, the rules of the types, the stored passwords, and a save on the server engine.
#include "C1080C.h"
#include "DBoxSimulator.h"
#include "devices_windows.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_AuswahlComport.h"
#include "fo_EditTerminal.h"
#include "fo_TerminalUebersicht.h"
#include "fo_UebernDatenDownloadTerminal.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Mandant.h"
#include "tu_Passwortschutz.h"
#include "tu_Terminal.h"
#include "un_Fehlertexte.h"
#include "un_KienzleTABTable.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace TestEngines;
using TestKit::control;

namespace {

// Gives the tests two tenants, with tenant 1 logged in, the settings for a new terminal's account
// and address, and a yes to message boxes. The dialogs run for real: a ModalAnswer set up
// beforehand acts inside Execute and hands its findings out through captured variables.
class TerminalFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("TERMINAL")});
        // Leaving Anlegen on a failure or skip does not leave SetUp, so it has to be asked here
        // before the tables are used.
        if (HasFatalFailure() || IsSkipped())
            return;
        // Tenant 2 exists so that tests can show that its rows neither collide with those of
        // tenant 1 nor appear among them.
        for (int n : {1, 2}) {
            tuMandant m(&m_connection);
            m.SetzeStandardwerte();
            m.Rec.Mandant = n;
            m.Rec.Name = QStringLiteral("Spedition %1").arg(n);
            m.InsertSatz();
            ASSERT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        }
        m_mandant = std::make_unique<tuMandant>(&m_connection);
        m_mandant->LeseMandant(1);
        // The password a new DataSpeed terminal is expected to start with. The tests look for it
        // in clear text in the record and for its absence in the raw column.
        WriteIniString(QStringLiteral("Terminal"), QStringLiteral("DataSpeedFTPPasswort"),
                       QStringLiteral("ds-geheim"));
        // The address a new terminal opens with; its third part is the 10 that the first test
        // finds in edIPAdresse3.
        WriteIniString(QStringLiteral("Terminal"), QStringLiteral("StandardIPAdresse"),
                       QStringLiteral("192.168.10.20"));
        // Answers message boxes with yes for as long as the object lives. Without it a question
        // would wait for a user who is not there.
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrYes);
    }

    void TearDown() override
    {
        // The answers end before the base class takes the database down.
        m_answers.reset();
        TTabellenTest::TearDown();
    }

    // The session gets a plain pointer to m_mandant, which stays owned by the fixture. TESTER is
    // the name the tests later expect in ErfBenutzer and UpdBenutzer.
    WindowSession Anmelden()
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("TESTER");
        session.RecBenutzer.Stufe = 9000;
        session.Mandant = m_mandant.get();
        return session;
    }

    // Inserts a row directly through the table class, past the checks of the dialog, so tests can
    // also store what the dialog would change, such as a bias of -90. The arguments override the
    // fields of the same meaning in vorlage; its other fields are kept.
    int Terminal(int mandant, const QString &name, int typ, TRecTerminal vorlage = {})
    {
        tuTerminal t(&m_connection);
        t.InitSatz();
        TRecTerminal rec = vorlage;
        rec.Mandant = mandant;
        rec.Terminal = name;
        rec.TerminalBez = QStringLiteral("Bez ") + name;
        rec.TerminalTyp = typ;
        if (rec.IPAdresse.isEmpty())
            rec.IPAdresse = QStringLiteral("10.0.0.1");
        // Replaces the whole record, so fields set neither by the template nor by an argument have
        // the defaults of TRecTerminal, not those of InitSatz.
        t.Rec = rec;
        t.InsertSatz();
        // EXPECT instead of ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the test therefore goes on with whatever ID is there.
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        return t.ID;
    }

    // Reads through a new table object, so the result shows what is in the database and not what a
    // dialog still holds. Passwords come back in clear text here; for the stored form the tests
    // query the column itself.
    TRecTerminal Lies(int id)
    {
        tuTerminal t(&m_connection);
        t.ID = id;
        t.ReadSatz();
        EXPECT_EQ(t.GetFehlercode(), 0) << t.GetFehlertext().toStdString();
        return t.Rec;
    }

    // Uses the integer query helper to fetch an ID. There is no filter on the tenant, so the name
    // must occur only once in the table.
    int IdDes(const QString &name)
    {
        return Anzahl(QStringLiteral("SELECT ID FROM TERMINAL WHERE Terminal = :n"), {name});
    }

    // Chooses an entry as a user would. setCurrentIndex does not emit activated, which Qt reserves
    // for user actions, so it is emitted by hand, after the index is set so that a slot reading
    // the box sees the new entry.
    static void waehle(QComboBox *c, int index)
    {
        c->setCurrentIndex(index);
        Q_EMIT c->activated(index);
    }

    // The click either saves and closes the dialog or leaves it open with the reasons in
    // Fehlertexte, which is why tests can call it several times in one run.
    static void speichern(QWidget *w)
    {
        control<QPushButton>(w, QStringLiteral("bbAktion"))->click();
    }

    // The sessions from Anmelden point to this object.
    std::unique_ptr<tuMandant> m_mandant;
    std::unique_ptr<TestKit::MessageAnswers> m_answers;
};

// Adds nothing; it exists as a suite name of its own, so that its test can run on Firebird while
// the others run on SQLite.
class TerminalFensterServer : public TerminalFenster
{
};

INSTANTIATE_TEST_SUITE_P(Embedded, TerminalFenster, ::testing::Values(TEngine::SQLite),
                         PrintEngine);
INSTANTIATE_TEST_SUITE_P(Server, TerminalFensterServer, ::testing::Values(TEngine::Firebird),
                         PrintEngine);

/** Saves a new DataSpeed terminal with no change but name, description and number. */
void NeuOhneAenderung(QWidget *w, const QString &name)
{
    // Typed key by key, so that the field's handling of typed input takes effect: the name typed
    // as "t9" is later counted as T9. Keys add to the text already there, so callers clear a used
    // field first.
    QTest::keyClicks(control<QLineEdit>(w, QStringLiteral("edTerminal")), name);
    control<QLineEdit>(w, QStringLiteral("edTerminalBez"))->setText(QStringLiteral("Halle Nord"));
    // Needed because a DataSpeed terminal with the number 0 is refused with (253).
    control<QSpinBox>(w, QStringLiteral("edMachineID"))->setValue(42);
    control<QPushButton>(w, QStringLiteral("bbAktion"))->click();
}

} // namespace

// A new terminal: the checks in their order, the type switch to an FTP server and back, and
// the save as a DataSpeed terminal at the default address with the default FTP account,
// whose password is stored protected.
TEST_P(TerminalFenster, NewTerminalChecksAndDefaults)
{
    // HALLE1 is there to collide with the name typed later. T9 belongs to the other tenant and
    // must not collide.
    Terminal(1, QStringLiteral("HALLE1"), 16);
    Terminal(2, QStringLiteral("T9"), 16);
    TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
    e.SetModus(smNew);
    // Filled inside the modal dialog and checked after Execute has returned.
    QStringList leer, punkt, doppelt;
    QString benutzerFTP, passwortFTP, benutzerZurueck, passwortZurueck;
    TestKit::ModalAnswer<TfoEditTerminal> neu([&](TfoEditTerminal *w) {
        auto *typ = control<QComboBox>(w, QStringLiteral("cbTerminalTyp"));
        // A new terminal starts as type 16, for which the configuration page is open and the
        // indoor page closed.
        EXPECT_EQ(typ->currentData().toInt(), 16);
        EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edIPAdresse3"))->value(), 10);
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("rcKonfiguration"))->isEnabled());
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("tsIndoor"))->isEnabled());
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("tsRAS"))->isEnabled()) << "Lokal";
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edFTPPasswort"))->echoMode(),
                  QLineEdit::Password);
        // Entry 1 is the FTP server. The DataSpeed account must not be carried over to it, so user
        // and password are expected empty here.
        waehle(typ, 1);
        benutzerFTP = control<QLineEdit>(w, QStringLiteral("edFTPBenutzer"))->text();
        passwortFTP = control<QLineEdit>(w, QStringLiteral("edFTPPasswort"))->text();
        EXPECT_TRUE(control<QLineEdit>(w, QStringLiteral("edFTPPfad"))->isEnabled());
        // Back to DataSpeed: the default account has to return and the path field to close again.
        waehle(typ, 0);
        benutzerZurueck = control<QLineEdit>(w, QStringLiteral("edFTPBenutzer"))->text();
        passwortZurueck = control<QLineEdit>(w, QStringLiteral("edFTPPasswort"))->text();
        EXPECT_FALSE(control<QLineEdit>(w, QStringLiteral("edFTPPfad"))->isEnabled());
        // The first of four saves in one dialog. Nothing is filled in, so name, description and
        // number are refused together, in this order: 248, 250, 253.
        speichern(w);
        leer = w->Fehlertexte();
        // A name with a dot is present but not allowed: 333 takes the place of 248, the other two
        // errors stay.
        control<QLineEdit>(w, QStringLiteral("edTerminal"))->setText(QStringLiteral("A.B"));
        speichern(w);
        punkt = w->Fehlertexte();
        control<QLineEdit>(w, QStringLiteral("edTerminal"))->clear();
        // Collides with HALLE1 in spite of the different case. Description and number are filled
        // in now, so 249 is the only error left.
        NeuOhneAenderung(w, QStringLiteral("halle1"));
        doppelt = w->Fehlertexte();
        control<QLineEdit>(w, QStringLiteral("edTerminal"))->clear();
        // Accepted, since T9 is taken only at tenant 2; this save closes the dialog and lets
        // Execute return.
        NeuOhneAenderung(w, QStringLiteral("t9"));
    });
    EXPECT_EQ(e.Execute(0), 1);
    // Needed before the checks for empty strings, which would also pass if the dialog had never
    // come up.
    ASSERT_TRUE(neu.came());
    EXPECT_TRUE(benutzerFTP.isEmpty());
    EXPECT_TRUE(passwortFTP.isEmpty());
    EXPECT_EQ(benutzerZurueck, QStringLiteral("hectronic"));
    EXPECT_EQ(passwortZurueck, QStringLiteral("ds-geheim"));
    EXPECT_EQ(leer, (QStringList{MessageText(248), MessageText(250), MessageText(253)}));
    EXPECT_EQ(punkt, (QStringList{MessageText(333), MessageText(250), MessageText(253)}));
    EXPECT_EQ(doppelt, QStringList{MessageText(249)});
    ASSERT_TRUE(e.Gespeichert);
    // One row is the T9 of tenant 2 inserted at the start, the other the new one.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TERMINAL WHERE Terminal = 'T9'")), 2)
        << "the other tenant's T9 does not count";
    const TRecTerminal r = Lies(e.SatzID);
    EXPECT_EQ(r.Mandant, 1);
    EXPECT_EQ(r.TerminalTyp, 16);
    EXPECT_EQ(r.IPAdresse, QStringLiteral("192.168.10.20"));
    EXPECT_EQ(r.VerbindungsTyp, 0);
    EXPECT_EQ(r.FTPBenutzer, QStringLiteral("hectronic"));
    EXPECT_EQ(r.FTPPasswort, QStringLiteral("ds-geheim"));
    EXPECT_EQ(r.TATerminalID, 42);
    EXPECT_EQ(r.ErfBenutzer, QStringLiteral("TESTER"));
    // Read past the table class, which hands the password out in clear text, to see what the
    // column really contains.
    const QString roh =
        Wert(QStringLiteral("SELECT FTPPasswort FROM TERMINAL WHERE ID = :id"), {e.SatzID});
    EXPECT_TRUE(Passwortschutz::IstGeschuetzt(roh)) << roh.toStdString();
    // The mark of protection alone would not prove that the clear text is gone from the value.
    EXPECT_FALSE(roh.contains(QStringLiteral("ds-geheim")));
}

// A new terminal saved as it opens but for its name and description: the automaton number of
// the DataSpeed page is still 0, the save is refused with (253), and the page with the field
// comes forward with the field focused, so that the user sees what to give (the dialog stayed on
// "Basisdaten", the field out of sight). Given a number, the same save succeeds.
TEST_P(TerminalFenster, ARefusedNumberBringsItsPageForwardAndFocusesTheField)
{
    TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
    e.SetModus(smNew);
    QStringList fehler;
    // Kept as addresses only and compared after the dialog has closed.
    QWidget *seite = nullptr, *fokus = nullptr, *feld = nullptr, *erwartet = nullptr;
    TestKit::ModalAnswer<TfoEditTerminal> neu([&](TfoEditTerminal *w) {
        auto *reiter = control<QTabWidget>(w, QStringLiteral("rcDaten"));
        EXPECT_EQ(reiter->currentIndex(), 0) << "the dialog opens on \"Basisdaten\"";
        QTest::keyClicks(control<QLineEdit>(w, QStringLiteral("edTerminal")),
                         QStringLiteral("T01"));
        control<QLineEdit>(w, QStringLiteral("edTerminalBez"))->setText(QStringLiteral("Hof"));
        speichern(w);
        fehler = w->Fehlertexte();
        // Taken between the two saves, because the second one succeeds and closes the dialog.
        seite = reiter->currentWidget();
        erwartet = control<QWidget>(w, QStringLiteral("rcKonfiguration"));
        feld = control<QSpinBox>(w, QStringLiteral("edMachineID"));
        // focusWidget gives the child of this window that last received the focus, so the check
        // does not depend on the window being active on an offscreen platform.
        fokus = w->focusWidget();
        // The spin box's own line edit holds the focus inside it.
        if (fokus && fokus->parentWidget() == feld)
            fokus = feld;
        control<QSpinBox>(w, QStringLiteral("edMachineID"))->setValue(1);
        speichern(w);
    });
    EXPECT_EQ(e.Execute(0), 1);
    ASSERT_TRUE(neu.came());
    // Name and description were given, so the number is the only thing refused.
    EXPECT_EQ(fehler, QStringList{MessageText(253)});
    EXPECT_EQ(seite, erwartet);
    EXPECT_EQ(fokus, feld);
    EXPECT_TRUE(e.Gespeichert);
}

// An existing terminal: its time zone and account shown, the type switched and back restores
// its FTP account, Austria chooses German and its separators, the welcome preview centres,
// and the save keeps foreign flag bits and resets the export markers.
TEST_P(TerminalFenster, EditKeepsBitsAndResetsExports)
{
    TRecTerminal v;
    v.FTPBenutzer = QStringLiteral("eigen");
    v.FTPPasswort = QStringLiteral("pw1");
    // Lies between two entries of the zone list on purpose: -90 minutes is shown as GMT-1 and
    // comes back from the save as -60.
    v.ZeitzoneBias = -90;
    v.TATerminalID = 7;
    // 65536 is the bit behind cbDSSystemFilesNotUseful, which is cleared below. The bits 1, 4 and
    // 1 << 20 must survive the save: 1114117 goes in, 1048581 comes out.
    v.TAFLAGS = 1 | 4 | 65536 | (1 << 20);
    // Both markers start with a value other than 0, so the zeros read after the save can only come
    // from the reset.
    v.Export3 = 7;
    v.Export15 = 1;
    const int id = Terminal(1, QStringLiteral("ALT"), 16, v);
    TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
    e.SetModus(smEdit);
    QString zone, benutzer, passwort, sprache, code, dezimal, tausender, vorschau;
    bool sDateien = false;
    TestKit::ModalAnswer<TfoEditTerminal> offen([&](TfoEditTerminal *w) {
        zone = control<QComboBox>(w, QStringLiteral("cbZeitzone"))->currentText();
        sDateien = control<QCheckBox>(w, QStringLiteral("cbDSSystemFilesNotUseful"))->isChecked();
        auto *typ = control<QComboBox>(w, QStringLiteral("cbTerminalTyp"));
        // There and back without saving. The account of the row has to return, not the default
        // "hectronic" that a new terminal gets.
        waehle(typ, 1);
        waehle(typ, 0);
        benutzer = control<QLineEdit>(w, QStringLiteral("edFTPBenutzer"))->text();
        passwort = control<QLineEdit>(w, QStringLiteral("edFTPPasswort"))->text();
        auto *land = control<QComboBox>(w, QStringLiteral("cbCountryTable"));
        // Choosing the country sets the language and both separators, which are read right after
        // it and were not touched by the test.
        waehle(land, land->findText(QStringLiteral("Österreich")));
        sprache = control<QComboBox>(w, QStringLiteral("cbLanguageTable"))->currentText();
        code = control<QLineEdit>(w, QStringLiteral("edShowLanguageID"))->text();
        dezimal = control<QLineEdit>(w, QStringLiteral("edTrennerDezimal"))->text();
        tausender = control<QLineEdit>(w, QStringLiteral("edTrennerTausender"))->text();
        // Thirty characters are shorter than the preview line, so centring puts at least one blank
        // in front. The blank belongs to the preview only; AdressText1 is saved without it.
        control<QLineEdit>(w, QStringLiteral("edWelcomeScreenLine1"))
            ->setText(QString(30, QLatin1Char('x')));
        vorschau =
            control<QPlainTextEdit>(w, QStringLiteral("mmPreviewWelcomeScreen"))->toPlainText();
        // The only flag the test changes, so any other difference in TAFLAGS would be a loss.
        control<QCheckBox>(w, QStringLiteral("cbDSSystemFilesNotUseful"))->setChecked(false);
        speichern(w);
    });
    EXPECT_EQ(e.Execute(id), 1);
    EXPECT_TRUE(e.Fehlertexte().isEmpty()) << e.Fehlertexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(zone, QStringLiteral("GMT-1"));
    EXPECT_TRUE(sDateien);
    EXPECT_EQ(benutzer, QStringLiteral("eigen"));
    EXPECT_EQ(passwort, QStringLiteral("pw1"));
    EXPECT_EQ(sprache, QStringLiteral("Deutsch"));
    EXPECT_EQ(code, QStringLiteral("DE"));
    EXPECT_EQ(dezimal, QStringLiteral(","));
    EXPECT_EQ(tausender, QStringLiteral("."));
    EXPECT_TRUE(vorschau.startsWith(QStringLiteral(" x"))) << vorschau.toStdString();
    const TRecTerminal r = Lies(id);
    EXPECT_EQ(r.TAFLAGS, 1 | 4 | (1 << 20));
    EXPECT_EQ(r.Export3, 0);
    EXPECT_EQ(r.Export15, 0);
    EXPECT_EQ(r.TALandID, 40);
    // The two letters of the language in one number, the first in the high byte: 0x64 is "d", 0x65
    // is "e".
    EXPECT_EQ(r.TASpracheISOID, 0x6465);
    EXPECT_EQ(r.ZeitzoneBias, -60) << "the list holds whole hours";
    EXPECT_EQ(r.FTPPasswort, QStringLiteral("pw1"));
    EXPECT_EQ(r.AdressText1, QString(30, QLatin1Char('x')));
    // A changed row names its user in UpdBenutzer, a new one in ErfBenutzer.
    EXPECT_EQ(r.UpdBenutzer, QStringLiteral("TESTER"));
}

// An FTP server on a port of its own: the FTP page shows the row's port and saves the one typed;
// a row without one shows FTP's own port, to which the recall connects.
TEST_P(TerminalFenster, TheFtpServersPortIsShownAndSaved)
{
    const struct
    {
        const char *name;
        // The port in the row before the dialog opens. 0 means that the row has none, and the
        // dialog then shows 21.
        int gespeichert;
        int gezeigt;
        int neu;
    } faelle[] = {
        {"PORT1", 2121, 2121, 990},
        {"PORT2", 0, 21, 2100},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        TRecTerminal v;
        v.FTPPort = f.gespeichert;
        v.IPAdresse = QStringLiteral("10.0.0.7");
        const int id = Terminal(1, QString::fromLatin1(f.name), 49, v);
        TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
        e.SetModus(smEdit);
        // No port has this value, so it shows up in the check if the dialog never opened.
        int gezeigt = -1;
        TestKit::ModalAnswer<TfoEditTerminal> offen([&](TfoEditTerminal *w) {
            auto *port = control<QSpinBox>(w, QStringLiteral("edFTPPort"));
            gezeigt = port->value();
            // Without the selection the typed digits would be put into the old number instead of
            // replacing it.
            port->selectAll();
            QTest::keyClicks(port, QString::number(f.neu));
            speichern(w);
            // A refused save leaves the dialog open, and Execute would never return. Rejecting it
            // ends the run, and the check below prints the errors.
            if (w->isVisible()) // refused: the errors stay readable
                w->reject();
        });
        EXPECT_EQ(e.Execute(id), 1) << e.Fehlertexte().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(gezeigt, f.gezeigt);
        // Read from the database, so the port was really saved and not only shown.
        EXPECT_EQ(Lies(id).FTPPort, f.neu);
    }
}

// The indoor connection fields the method enables show the fields' white ground, the others
// the button face.
TEST_P(TerminalFenster, IndoorConnectionFieldsAreWhiteWhenEnabled)
{
    TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
    e.SetModus(smNew);
    struct Stand
    {
        // The ground colours of one field per kind, taken under the same connection method.
        QRgb com = 0, gateway = 0, port = 0;
    };
    QList<Stand> staende;
    QRgb knopf = 0;
    TestKit::ModalAnswer<TfoEditTerminal> neu([&](TfoEditTerminal *w) {
        // Entry 2 is the indoor terminal, the type whose page holds these fields.
        waehle(control<QComboBox>(w, QStringLiteral("cbTerminalTyp")), 2);
        // The page is brought forward and the events are processed, so that the fields are laid
        // out before they are grabbed.
        control<QTabWidget>(w, QStringLiteral("rcDaten"))
            ->setCurrentWidget(control<QWidget>(w, QStringLiteral("tsIndoor")));
        QApplication::processEvents();
        // The ground of a field as painted, right of its text and left of its arrows.
        const auto grund = [w](const char *name) {
            // Samples one pixel, 24 from the right edge at half height; in a field 100 wide and 20
            // high that is (76, 10). A longer text or wider arrows could reach that point and
            // spoil the comparison.
            auto *feld = control<QSpinBox>(w, QString::fromLatin1(name));
            const QImage bild = feld->grab().toImage();
            return bild.pixel(bild.width() - 24, bild.height() / 2);
        };
        // TCP/IP first, then serial, so staende[0] and staende[1] below stand for the methods 2
        // and 1.
        for (int methode : {2, 1}) {
            waehle(control<QComboBox>(w, QStringLiteral("cbIndoorAbrufMethode")), methode);
            // Lets the change of method reach the fields before the next grab.
            QApplication::processEvents();
            staende.append({grund("edIndoorComPort"), grund("edIndoorGateway1"),
                            grund("edIndoorTCPDatenport")});
        }
        knopf = QApplication::palette().color(QPalette::Button).rgb();
        // Nothing is to be saved, so the result of Execute is of no interest.
        w->reject();
    });
    e.Execute(0);
    // Fatal, because both entries are indexed below.
    ASSERT_EQ(staende.size(), 2);
    const QRgb weiss = qRgb(255, 255, 255);
    EXPECT_EQ(staende[0].com, knopf) << "TCP/IP: the COM port is off";
    EXPECT_EQ(staende[0].gateway, weiss);
    EXPECT_EQ(staende[0].port, weiss);
    EXPECT_EQ(staende[1].com, weiss) << "serial: the COM port is on";
    EXPECT_EQ(staende[1].gateway, knopf);
    EXPECT_EQ(staende[1].port, knopf);
}

// An indoor terminal: the defaults of a new one, its rules on the connection method, and its
// own columns written and shown again; the GPRS password stored protected.
TEST_P(TerminalFenster, IndoorTerminalRoundTrip)
{
    TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
    e.SetModus(smNew);
    // comAn starts with the opposite of what is expected, so it cannot pass unless the dialog has
    // set it.
    bool comAn = true, tcpAn = false;
    TestKit::ModalAnswer<TfoEditTerminal> neu([&](TfoEditTerminal *w) {
        waehle(control<QComboBox>(w, QStringLiteral("cbTerminalTyp")), 2);
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("tsIndoor"))->isEnabled());
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("rcKonfiguration"))->isEnabled());
        // These values come from the choice of the type; the test has not entered anything on the
        // indoor page yet.
        EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edIndoorMaxTageArchiv"))->value(), 30);
        EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edIndoorMinSpeicherFrei"))->value(), 32);
        EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edIndoorSubnetMaske1"))->value(), 255);
        EXPECT_EQ(control<QSpinBox>(w, QStringLiteral("edIndoorTCPDatenport"))->value(), 8000);
        EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbIndoorSommerzeit"))->isChecked());
        // Read before the method is changed, so it shows the state of a new terminal, which starts
        // with TCP/IP.
        comAn = control<QSpinBox>(w, QStringLiteral("edIndoorComPort"))->isEnabled();
        waehle(control<QComboBox>(w, QStringLiteral("cbIndoorAbrufMethode")), 1);
        tcpAn = control<QSpinBox>(w, QStringLiteral("edIndoorGateway1"))->isEnabled();
        control<QSpinBox>(w, QStringLiteral("edIndoorComPort"))->setValue(3);
        // Lower case and a single digit on purpose: "1b" has to be stored as 1B, "ff" as FF and
        // "1" as 01, which gives 00-1B-0A-FF-10-01.
        const char *mac[] = {"00", "1b", "0A", "ff", "10", "1"};
        for (int i = 0; i < 6; ++i)
            control<QLineEdit>(w, QStringLiteral("edIndoorMacAdresse%1").arg(i + 1))
                ->setText(QString::fromLatin1(mac[i]));
        control<QLineEdit>(w, QStringLiteral("edIndoorGPRSPasswort"))
            ->setText(QStringLiteral("gprs-pw"));
        // Options 1 and 6 are the lowest and the highest of six bits: 1 << 0 and 1 << 5, together
        // 33.
        control<QCheckBox>(w, QStringLiteral("cbIndoorDisplayOption1"))->setChecked(true);
        control<QCheckBox>(w, QStringLiteral("cbIndoorDisplayOption6"))->setChecked(true);
        // Entry 14 is GMT+2, stored as a bias of 120 minutes.
        waehle(control<QComboBox>(w, QStringLiteral("cbIndoorZeitzone")), 14);
        NeuOhneAenderung(w, QStringLiteral("IN1"));
    });
    EXPECT_EQ(e.Execute(0), 1);
    EXPECT_TRUE(e.Fehlertexte().isEmpty()) << e.Fehlertexte().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(comAn) << "TCP/IP first";
    EXPECT_FALSE(tcpAn) << "serial chosen";
    const TRecTerminal r = Lies(e.SatzID);
    EXPECT_EQ(r.TerminalTyp, 17);
    EXPECT_EQ(r.IndoorMacAdresse, QStringLiteral("00-1B-0A-FF-10-01"));
    EXPECT_EQ(r.IndoorAbrufMethode, 1);
    EXPECT_EQ(r.IndoorComPort, 3);
    EXPECT_EQ(r.IndoorSubnetMaske, QStringLiteral("255.255.255.0"));
    // Mask, gateway and data port are written although the serial method has disabled their
    // fields, so a later switch to TCP/IP finds them again.
    EXPECT_EQ(r.IndoorGateway, QStringLiteral("0.0.0.0"));
    // The TCP data port of the indoor page is kept in CtrlPort.
    EXPECT_EQ(r.CtrlPort, 8000);
    EXPECT_EQ(r.IndoorMaxTageArchiv, 30);
    EXPECT_EQ(r.ZeitSchema, 1);
    EXPECT_EQ(r.ZeitzoneBias, 120);
    EXPECT_EQ(r.IndoorDisplayOptions, 1 | 32);
    EXPECT_EQ(r.IndoorGPRSPasswort, QStringLiteral("gprs-pw"));
    EXPECT_TRUE(Passwortschutz::IstGeschuetzt(Wert(
        QStringLiteral("SELECT IndoorGPRSPasswort FROM TERMINAL WHERE ID = :id"), {e.SatzID})));

    // A second dialog on the saved row shows that the columns find their way back into the fields.
    TfoEditTerminal wieder(Anmelden(), nullptr, &m_connection);
    wieder.SetModus(smEdit);
    QString mac2, zone;
    int com = 0;
    TestKit::ModalAnswer<TfoEditTerminal> offen([&](TfoEditTerminal *w) {
        mac2 = control<QLineEdit>(w, QStringLiteral("edIndoorMacAdresse2"))->text();
        com = control<QSpinBox>(w, QStringLiteral("edIndoorComPort"))->value();
        zone = control<QComboBox>(w, QStringLiteral("cbIndoorZeitzone"))->currentText();
        EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbIndoorDisplayOption6"))->isChecked());
        // Closes without saving; only the shown values matter.
        w->close();
    });
    wieder.Execute(e.SatzID);
    EXPECT_EQ(mac2, QStringLiteral("1B"));
    EXPECT_EQ(com, 3);
    EXPECT_EQ(zone, QStringLiteral("GMT+2"));
}

// The overview lists the tenant's terminals of the three types, sorts by a title click and
// deletes through the dialog; the main window's entry is registered.
TEST_P(TerminalFenster, OverviewListsSortsAndDeletes)
{
    // Of these five rows three belong in the list: X has a type the overview does not show and D
    // belongs to tenant 2. B is inserted before A, so A in the first row is the result of sorting
    // and not of the insertion order.
    Terminal(1, QStringLiteral("B"), 16);
    Terminal(1, QStringLiteral("A"), 49);
    Terminal(1, QStringLiteral("C"), 17);
    Terminal(1, QStringLiteral("X"), 5);
    Terminal(2, QStringLiteral("D"), 16);
    TfoTerminalUebersicht o(Anmelden(), nullptr, &m_connection);
    int zeilen = -1, nachher = -1;
    QString erste, ersteAbsteigend;
    TestKit::ModalAnswer<TfoTerminalUebersicht> offen([&](TfoTerminalUebersicht *w) {
        zeilen = w->dsDaten->rowCount();
        // Column 1 holds the name; the text is trimmed so that blanks around it do not count.
        erste = w->dsDaten->data(w->dsDaten->index(0, 1), Qt::DisplayRole).toString().trimmed();
        // The list is already sorted by this column, so the click turns the order round and brings
        // C to the top.
        w->dgDatenTitleClick(0);
        ersteAbsteigend =
            w->dsDaten->data(w->dsDaten->index(0, 1), Qt::DisplayRole).toString().trimmed();
        // Loeschen opens the terminal dialog on top of the overview, so a second answer has to be
        // ready before the call. In this mode bbAktion deletes instead of saving.
        TestKit::ModalAnswer<TfoEditTerminal> loeschen([](TfoEditTerminal *d) {
            control<QPushButton>(d, QStringLiteral("bbAktion"))->click();
        });
        w->Loeschen();
        EXPECT_TRUE(loeschen.came());
        // Counted in the window that is still open, which shows that the list was refreshed after
        // the deletion.
        nachher = w->dsDaten->rowCount();
        w->close();
    });
    o.Execute();
    ASSERT_TRUE(offen.came());
    EXPECT_EQ(zeilen, 3);
    EXPECT_EQ(erste, QStringLiteral("A"));
    EXPECT_EQ(ersteAbsteigend, QStringLiteral("C"));
    EXPECT_EQ(nachher, 2);
    // Makes sure that the right row went: C, which stood first after the sort.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM TERMINAL WHERE Terminal = 'C'")), 0);

    WindowRegistry registry;
    RegisterDevicesWindows(registry);
    EXPECT_NE(registry.Find(QStringLiteral("mmTerminal")), nullptr);
}

// The serial port choice lists a pseudo terminal the settings map to a COM number, refuses
// to confirm without a row, and returns the chosen number.
TEST_P(TerminalFenster, ComPortChoice)
{
    // Has to outlive the dialog, since the setting written next names its program end.
    const PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(
        WriteIniString(QStringLiteral("COMPorts"), QStringLiteral("COM42"), pty.ProgramEnd()));
    TfoAuswahlComport auswahl(WindowSession{});
    QStringList ohneZeile;
    QString name;
    TestKit::ModalAnswer<TfoAuswahlComport> offen([&](TfoAuswahlComport *w) {
        auto *grid = control<QTableWidget>(w, QStringLiteral("sgComPorts"));
        // The first click comes without a selected row. The dialog must stay open and name the
        // error, otherwise the second click would find nothing to confirm.
        control<QPushButton>(w, QStringLiteral("bbUebernehmen"))->click();
        ohneZeile = w->Fehlertexte();
        for (int z = 0; z < grid->rowCount(); ++z)
            if (grid->item(z, 0)->text() == QStringLiteral("42")) {
                // Column 0 holds the bare number, column 1 the name with the prefix: 42 and COM42.
                name = grid->item(z, 1)->text();
                grid->selectRow(z);
            }
        control<QPushButton>(w, QStringLiteral("bbUebernehmen"))->click();
    });
    // Starts with another number, so the 42 below can only come from the choice.
    int port = 1;
    EXPECT_TRUE(auswahl.Execute(port));
    EXPECT_EQ(ohneZeile,
              QStringList{QStringLiteral("(00/002) Keine serielle Schnittstelle ausgewählt.")});
    EXPECT_EQ(name, QStringLiteral("COM42"));
    EXPECT_EQ(port, 42);
}

// On the server engine the protected passwords fit their columns: a new terminal is saved
// and read back with its account.
TEST_P(TerminalFensterServer, NewTerminalSavedWithProtectedPassword)
{
    TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
    e.SetModus(smNew);
    TestKit::ModalAnswer<TfoEditTerminal> neu([&](TfoEditTerminal *w) {
        // Set directly in the field, which works although the page is disabled for a local
        // connection; the password has to be saved all the same.
        control<QLineEdit>(w, QStringLiteral("edRASPasswort"))->setText(QStringLiteral("ras-pw"));
        NeuOhneAenderung(w, QStringLiteral("FB1"));
    });
    EXPECT_EQ(e.Execute(0), 1);
    EXPECT_TRUE(e.Fehlertexte().isEmpty()) << e.Fehlertexte().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(e.Gespeichert);
    const TRecTerminal r = Lies(e.SatzID);
    EXPECT_EQ(r.Terminal, QStringLiteral("FB1"));
    // Never typed in this test: it is the default from the settings, stored protected and read
    // back in clear text.
    EXPECT_EQ(r.FTPPasswort, QStringLiteral("ds-geheim"));
    EXPECT_EQ(r.RASPasswort, QStringLiteral("ras-pw"));
    EXPECT_TRUE(Passwortschutz::IstGeschuetzt(
        Wert(QStringLiteral("SELECT RASPasswort FROM TERMINAL WHERE ID = :id"), {e.SatzID})));
}

// The takeover from the download terminal service's table: offered only while the table is
// there; the chosen terminal's values fill the dialog and are saved with the new terminal.
TEST_P(TerminalFenster, IndoorTakeoverFromTheServiceTable)
{
    // Removed together with its content at the end of the test.
    QTemporaryDir dir;
    const QString service = dir.filePath(QStringLiteral("service"));
    ASSERT_TRUE(QDir().mkpath(service));
    WriteIniString(QStringLiteral("DownloadTerminal"), QStringLiteral("GhostServiceFolder"),
                   service);
    {
        // The block closes the file before the dialog reads it. The version given here is part of
        // the table's file name: 4.1 leads to GhostTerminals4.1.TAB.
        QFile v(service + QStringLiteral("/CurrentVersion.INI"));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("[Version]\r\nCurrent=4.1\r\n");
    }
    // Opens a new dialog, lets act work in it and returns when it has closed, so act must end with
    // a save or a reject. The dialog is gone afterwards, and results leave it only through
    // captured variables.
    const auto oeffneNeu = [this](const std::function<void(TfoEditTerminal *)> &act) {
        TfoEditTerminal e(Anmelden(), nullptr, &m_connection);
        e.SetModus(smNew);
        TestKit::ModalAnswer<TfoEditTerminal> neu([&](TfoEditTerminal *w) { act(w); });
        e.Execute(0);
    };
    // The opposite of the expected value, so a dialog that never came up is noticed.
    bool ohneTabelle = true;
    oeffneNeu([&](TfoEditTerminal *w) {
        ohneTabelle =
            control<QPushButton>(w, QStringLiteral("bbUebernahmeDownloadTerminal"))->isEnabled();
        w->reject();
    });
    EXPECT_FALSE(ohneTabelle);

    {
        // Written between the two dialogs, so that the first finds no table and the second does.
        QFile t(service + QStringLiteral("/GhostTerminals4.1.TAB"));
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        // Halle 1 stops after two columns and still has to be listed. In the row of Halle 2 the
        // doubled quote in the password stands for a single one, and "ja" and "JA" both count as
        // yes. The file is Latin-1, so an umlaut is one byte.
        t.write(QStringLiteral(
                    "\"Geräte-ID\",\"Bezeichnung\",\"Verbindungsart\",\"IP-Adresse\","
                    "\"Subnet-Maske\",\"Default-Gateway\",\"TCP-Datenport\",\"Zeitzone [sek.]\","
                    "\"Sommerzeit [sek.]\",\"Mit Sommerzeit\",\"Passwort\","
                    "\"GPRS Verbindung 'von'\",\"Archivdauer [Tage]\",\"Summe des aktuellen "
                    "Tages\",\r\n"
                    "\"00:0A:3B:11:22:33\",\"Halle 1\",\r\n"
                    "\"00:1B:2C:3D:4E:5F\",\"Halle 2\",\"2\",\"192.168.5.7\",\"255.255.0.0\","
                    "\"192.168.5.1\",\"8010\",\"-7200\",\"-3600\",\"ja\",\"gprs\"\"pw\","
                    "\"01/02/2010 06:30:00\",\"45\",\"JA\",\r\n")
                    .toLatin1());
    }
    ASSERT_TRUE(TABFileExists()) << TABFilePath().toStdString();
    QStringList zeilen;
    int zone = -1, delta = -1;
    oeffneNeu([&](TfoEditTerminal *w) {
        auto *knopf = control<QPushButton>(w, QStringLiteral("bbUebernahmeDownloadTerminal"));
        EXPECT_TRUE(knopf->isEnabled());
        // The indoor type is chosen before the takeover, whose values belong to that type's
        // fields.
        waehle(control<QComboBox>(w, QStringLiteral("cbTerminalTyp")), 2);
        // Answers the choice that opens on top of the terminal dialog; it must be ready before the
        // button is clicked.
        TestKit::ModalAnswer<TfoUebernDatenDownloadTerminal> auswahl(
            [&](TfoUebernDatenDownloadTerminal *a) {
                auto *grid = control<QTableWidget>(a, QStringLiteral("sgDevices"));
                for (int z = 0; z < grid->rowCount(); ++z)
                    zeilen << grid->item(z, 0)->text() + QLatin1Char(' ') +
                                  grid->item(z, 1)->text();
                // The rows stand in the order of the file, so row 1 is Halle 2, the one with all
                // columns filled.
                grid->selectRow(1);
                control<QPushButton>(a, QStringLiteral("bbUebernehmen"))->click();
            });
        knopf->click();
        EXPECT_TRUE(auswahl.came());
        zone = control<QComboBox>(w, QStringLiteral("cbIndoorZeitzone"))->currentIndex();
        delta = control<QComboBox>(w, QStringLiteral("cbIndoorSommerzeitDelta"))->currentIndex();
        EXPECT_EQ(control<QLineEdit>(w, QStringLiteral("edTerminalBez"))->text(),
                  QStringLiteral("Halle 2"));
        // The name is the one thing the test still has to give; the description was taken over.
        QTest::keyClicks(control<QLineEdit>(w, QStringLiteral("edTerminal")),
                         QStringLiteral("IN7"));
        speichern(w);
    });
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("00:0A:3B:11:22:33 Halle 1"),
                                   QStringLiteral("00:1B:2C:3D:4E:5F Halle 2")}));
    EXPECT_EQ(zone, 14); // 7200 seconds east: GMT+2
    // The table gives -3600 seconds of summer time, which becomes entry 1 here and 60 minutes in
    // the saved row.
    EXPECT_EQ(delta, 1);
    // The dialog and its SatzID no longer exist, so the row is found by its name.
    const TRecTerminal r = Lies(IdDes(QStringLiteral("IN7")));
    EXPECT_EQ(r.TerminalTyp, 17);
    EXPECT_EQ(r.TerminalBez, QStringLiteral("Halle 2"));
    EXPECT_EQ(r.IPAdresse, QStringLiteral("192.168.5.7"));
    // The table separates the parts with colons, the column with hyphens.
    EXPECT_EQ(r.IndoorMacAdresse, QStringLiteral("00-1B-2C-3D-4E-5F"));
    EXPECT_EQ(r.IndoorSubnetMaske, QStringLiteral("255.255.0.0"));
    EXPECT_EQ(r.IndoorGateway, QStringLiteral("192.168.5.1"));
    EXPECT_EQ(r.CtrlPort, 8010);
    EXPECT_EQ(r.IndoorAbrufMethode, 2);
    EXPECT_EQ(r.ZeitSchema, 1);
    EXPECT_EQ(r.ZeitzoneSommerzeit, 60);
    EXPECT_EQ(r.IndoorMaxTageArchiv, 45);
    EXPECT_EQ(r.IndoorGPRSPasswort, QStringLiteral("gprs\"pw"));
    // The mask keeps the six option bits. Only the second is set, from the "JA" under the sum of
    // the current day.
    EXPECT_EQ(r.IndoorDisplayOptions & 0x3f, 0x02);
    // This number and the next are not in the table; the takeover leaves the dialog's values in
    // place.
    EXPECT_EQ(r.IndoorDisplayNextDL, 28);
    EXPECT_EQ(r.IndoorDisplayDuration, 5);
    // A time is stored as a fraction of a day without the date: 06:30 is 6.5 of 24 hours, about
    // 0.2708. The tolerance is below a tenth of a second.
    EXPECT_NEAR(r.IndoorGPRSAccessVon, 6.5 / 24, 1e-6);
    // The folder goes away with dir, so the setting is emptied and later tests do not look for a
    // service there.
    WriteIniString(QStringLiteral("DownloadTerminal"), QStringLiteral("GhostServiceFolder"), {});
}
