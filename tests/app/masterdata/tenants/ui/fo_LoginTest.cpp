/*
 * Drives the login form and the password change form through their controls and checks what they
 * report and what they leave in the database. Before each test the fixture makes the tables,
 * tenant 1 and two users; it also lends the login its own user and tenant records, which are read
 * again after a login. Where a form is shown, the test first installs a handler that runs while
 * the form is open, then calls Execute, which returns once the handler has brought the form to
 * close. Values caught in the handler are compared afterwards. Tests that install languages hold a
 * lock on a shared folder until TearDown.
 */
#include "fo_Login.h"
#include "C1080C.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_AenderungPasswort.h"
#include "fo_MandantUebersicht.h"
#include "list_pictures.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLockFile>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>

using namespace TestEngines;

namespace {

// Common ground of the login tests: one tenant, an administrator with a password at level 9000,
// and a user SYS001 at level 0 who has no password yet. The second user exists for the one-time
// password test.
class LoginFenster : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH"),
                 QStringLiteral("PROPERTIES")});
        // A fatal assertion inside a called function only leaves that function, so the failure has
        // to be asked for here. Going on without the tables would bury the real cause under
        // follow-up errors.
        if (HasFatalFailure())
            return;
        // The tests answer dialogs that really open, so the global unattended mode is off. A test
        // that wants no dialog says so in its session instead.
        SetUnattendedMode(false);
        ASSERT_TRUE(m_archiv.isValid());
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = 1;
        m.Rec.ArchivVerzeichnis = m_archiv.path();
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0);
        // The string literals decay to const char pointers, so both tuples have the same type, as
        // a braced list in a range-for needs.
        for (const auto &[name, passwort, stufe] :
             {std::tuple{"ADMIN", "GEHEIM1", 9000}, std::tuple{"SYS001", "", 0}}) {
            tuBenutzer b;
            b.InitSatz();
            b.Rec.Benutzer = QString::fromLatin1(name);
            // Looks at the first character: an empty literal starts with the terminating zero, so
            // SYS001 keeps the password field as InitSatz left it.
            if (*passwort)
                b.Rec.Passwort = QString::fromLatin1(passwort);
            b.Rec.Stufe = stufe;
            b.InsertSatz();
            ASSERT_EQ(b.GetFehlercode(), 0);
        }
    }

    /** The options of a test run: a command line with these switches, this workstation. */
    static TLoginOptionen Optionen(const QStringList &schalter = {}, QIODevice *eingabe = nullptr)
    {
        TLoginOptionen o;
        // The first element stands for the program name, as in argv, so the switches begin at
        // index 1.
        o.Argumente = QStringList{QStringLiteral("prog")} + schalter;
        o.Arbeitsplatzadresse = QStringLiteral("127.0.0.1:9090");
        // Only a borrowed pointer, null by default. A test that passes a device keeps it alive for
        // as long as the login may read from it.
        o.StandardEingabe = eingabe;
        return o;
    }

    /** A session without anyone at the screen: the login shows no dialog. */
    static WindowSession Unbeaufsichtigt()
    {
        WindowSession session;
        session.RecSystemEinstellungen.Unbeaufsichtigt = true;
        return session;
    }

    /**
     * Installs languages beside the program: each its two files and its line of the list
     * (`zeilen`, as the list file has them); the folder goes with the test.
     */
    void Installiere(const QStringList &codes, const QByteArray &zeilen)
    {
        // The languages lie beside the test program, where every test of it looks: the tests
        // that install some take their turn (they run side by side in processes of their own).
        m_lngSperre =
            std::make_unique<QLockFile>(AddBackslash(GetProgramDir()) + QStringLiteral("lng.lock"));
        // A stale time of 0 means that age alone never makes the lock stale. A test that holds it
        // for long does not lose it to a waiting process.
        m_lngSperre->setStaleLockTime(0);
        // Waits up to two minutes for another process to finish with the folder. On failure the
        // function returns here with m_lng still empty.
        ASSERT_TRUE(m_lngSperre->tryLock(120000));
        // Set only once the lock is held, because TearDown deletes the folder whenever this is not
        // empty. Set earlier, a test that never got the lock would delete the languages of the one
        // that did.
        m_lng = AddBackslash(GetProgramDir()) + QStringLiteral("lng");
        for (const QString &code : codes) {
            ASSERT_TRUE(QDir().mkpath(m_lng + QLatin1Char('/') + code));
            // Two empty files for each code: for 826 these are 826/Form826.lng and
            // 826/Text826.lng. Their presence is what marks a language as installed here, as they
            // have no content.
            for (const QString &art : {QStringLiteral("Form"), QStringLiteral("Text")}) {
                QFile f(m_lng + QLatin1Char('/') + code + QLatin1Char('/') + art + code +
                        QStringLiteral(".lng"));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        }
        QFile f(m_lng + QStringLiteral("/sprache.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The list starts with a heading line and goes on with the caller's lines, which bring
        // their own line ends. The file is flushed and closed when f goes out of scope at the end
        // of the function.
        f.write("# Sprachen\r\n" + zeilen);
    }
    // The order matters: the folder is removed while the lock is still held, then the lock is
    // released. The other way round, the next process could install its languages and have them
    // deleted by this one.
    void TearDown() override
    {
        if (!m_lng.isEmpty())
            QDir(m_lng).removeRecursively();
        m_lngSperre.reset();
        TTabellenTest::TearDown();
    }

    // Held from Installiere to TearDown; null in a test that installs no language, where reset
    // does nothing.
    std::unique_ptr<QLockFile> m_lngSperre;

    // Gives the login pointers to the fixture's records. They are members, so they outlive a login
    // that is local to a test, and the test can read from m_benutzer who has logged in.
    void Vorbereiten(TfoLogin &login)
    {
        login.SetBenutzer(&m_benutzer);
        login.SetMandant(&m_mandant);
    }

    // Archive directory of the tenants made here; the folder is deleted with the fixture object,
    // so each test has its own.
    QTemporaryDir m_archiv;
    QString m_lng; ///< the language folder a test installed
    tuBenutzer m_benutzer;
    tuMandant m_mandant;
};

} // namespace

// A wrong password leaves the dialog open with a message, and the right one in the same dialog
// then logs in. The user name is typed once and is still there for the second attempt.
TEST_P(LoginFenster, LogsInThroughTheDialog)
{
    TfoLogin login(WindowSession{}, nullptr, &m_connection, Optionen());
    Vorbereiten(login);
    EXPECT_EQ(login.windowTitle(), QStringLiteral("DRO|VANA Anmeldung [01010]"));
    QStringList fehler;
    // Installed before Execute, which does not return while the dialog is open. The handler
    // therefore makes both attempts from inside that call.
    TestKit::ModalAnswer<QWidget> sobald([&](QWidget *) {
        TestKit::control<QLineEdit>(&login, QStringLiteral("edBenutzer"))
            ->setText(QStringLiteral("ADMIN"));
        TestKit::control<QLineEdit>(&login, QStringLiteral("edPasswort"))
            ->setText(QStringLiteral("FALSCH"));
        TestKit::control<QPushButton>(&login, QStringLiteral("btOK"))->click();
        // Copied between the two attempts, because the second press of OK starts a new check and
        // the first message would no longer be there to compare.
        fehler = login.Fehlertexte();
        TestKit::control<QLineEdit>(&login, QStringLiteral("edPasswort"))
            ->setText(QStringLiteral("GEHEIM1"));
        TestKit::control<QPushButton>(&login, QStringLiteral("btOK"))->click();
    });
    EXPECT_EQ(login.Execute(), 0);
    // Without this check a handler that never ran would only show up indirectly, through the
    // values it did not set.
    EXPECT_TRUE(sobald.came());
    EXPECT_EQ(fehler, QStringList{MessageText(2)});
    EXPECT_EQ(m_benutzer.Rec.Benutzer, QStringLiteral("ADMIN"));
    // The login marks the user as active in the record. The tests of refused logins count such
    // rows in the table and expect none.
    EXPECT_EQ(m_benutzer.Rec.Aktiv, 1);
    // No tenant was entered, so this is the one the form offers by itself, the only tenant in the
    // table.
    EXPECT_EQ(login.GewaehlterMandant(), 1);
    EXPECT_FALSE(login.isVisible());
}

// "..." beside the tenant offers a user with assigned tenants only those, and puts the chosen
// one into the tenant field.
TEST_P(LoginFenster, TheTenantButtonListsOnlyTheUsersTenants)
{
    QList<int> ids;
    for (int n : {2, 3}) {
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = n;
        m.Rec.Name = QStringLiteral("M%1").arg(n);
        m.Rec.ArchivVerzeichnis = m_archiv.path();
        m.InsertSatz();
        ASSERT_EQ(m.GetFehlercode(), 0);
        // The record IDs are collected in the order of the loop: ids[0] belongs to tenant 2,
        // ids[1] to tenant 3.
        ids << m.ID;
    }
    tuBenutzer b;
    b.InitSatz();
    b.Rec.Benutzer = QStringLiteral("FAHRER");
    b.Rec.Passwort = QStringLiteral("GEHEIM2");
    b.Rec.Stufe = 100;
    // One entry pairs the tenant number with the ID of its record. The user gets tenant 3 alone,
    // so tenants 1 and 2 must be missing from the list.
    b.Mandantenliste = QStringLiteral(";3|%1;").arg(ids[1]);
    b.InsertSatz();
    ASSERT_EQ(b.GetFehlercode(), 0);

    TfoLogin login(WindowSession{}, nullptr, &m_connection, Optionen());
    Vorbereiten(login);
    QStringList gelistet;
    // Starts with the opposite of the expected value, so the test fails if the list never opens.
    bool neuErlaubt = true;
    int feld = 0;
    TestKit::ModalAnswer<TfoLogin> sobald([&](TfoLogin *) {
        TestKit::control<QLineEdit>(&login, QStringLiteral("edBenutzer"))
            ->setText(QStringLiteral("FAHRER"));
        TestKit::control<QLineEdit>(&login, QStringLiteral("edPasswort"))
            ->setText(QStringLiteral("GEHEIM2"));
        {
            // The list opens over the login, so its handler is nested and has to exist before the
            // button is clicked: the click returns only when the list has closed. The braces end
            // the handler before the login is used again.
            TestKit::ModalAnswer<TfoMandantUebersicht> liste([&](TfoMandantUebersicht *f) {
                auto *grid = TestKit::control<THDBGrid>(f, QStringLiteral("dgDaten"));
                for (int c = 0; c < f->dsDaten->columnCount(); ++c)
                    if (grid->FieldName(c).compare(QStringLiteral("Mandant"),
                                                   Qt::CaseInsensitive) == 0)
                        for (int r = 0; r < f->dsDaten->rowCount(); ++r)
                            gelistet << f->dsDaten->data(f->dsDaten->index(r, c), Qt::DisplayRole)
                                            .toString();
                neuErlaubt = f->NeuAktiv;
                // Takes over the current row without selecting one first; with a single row listed
                // that is tenant 3.
                TestKit::control<QPushButton>(f, QStringLiteral("bbUebernahme"))->click();
            });
            TestKit::control<QToolButton>(&login, QStringLiteral("btMandant"))->click();
            EXPECT_TRUE(liste.came());
        }
        // Read before the cancel button closes the form. The login itself is not the subject here,
        // so its result is not looked at.
        feld = TestKit::control<QSpinBox>(&login, QStringLiteral("edMandant"))->value();
        TestKit::control<QPushButton>(&login, QStringLiteral("btCan"))->click();
    });
    login.Execute();
    EXPECT_EQ(gelistet, QStringList{QStringLiteral("3")});
    EXPECT_FALSE(neuErlaubt);
    EXPECT_EQ(feld, 3);
}

// Both ways of not logging in give -1: the cancel button in the dialog, and a wrong password from
// the command line in a session without a dialog.
TEST_P(LoginFenster, CancelAndUnattendedFailureDoNotLogIn)
{
    {
        TfoLogin login(WindowSession{}, nullptr, &m_connection, Optionen());
        Vorbereiten(login);
        TestKit::ModalAnswer<TfoLogin> abbrechen([&](TfoLogin *) {
            TestKit::control<QPushButton>(&login, QStringLiteral("btCan"))->click();
        });
        EXPECT_EQ(login.Execute(), -1);
        EXPECT_TRUE(abbrechen.came());
    }
    {
        // Unattended: a failing automatic login shows nothing.
        TfoLogin login(
            Unbeaufsichtigt(), nullptr, &m_connection,
            Optionen({QStringLiteral("/Benutzer=ADMIN"), QStringLiteral("/Passwort=NEIN")}));
        Vorbereiten(login);
        EXPECT_EQ(login.Execute(), -1);
        // The refused login must not have marked a user as active in the table either.
        EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from BENUTZER where Aktiv = 1")), 0);
    }
}

// A password switch of "-" makes the login read the password from the given device. User name and
// password are written in lower case here and still match the upper-case ones of SetUp; the line
// end after the password is not taken as part of it.
TEST_P(LoginFenster, SwitchesWithThePasswordOnStandardInputLogInWithoutTheDialog)
{
    // Stands for standard input. It is declared before the login and so is destroyed after it.
    QBuffer eingabe;
    eingabe.setData("geheim1\n");
    TfoLogin login(Unbeaufsichtigt(), nullptr, &m_connection,
                   Optionen({QStringLiteral("/Benutzer=admin"), QStringLiteral("/Passwort=-"),
                             QStringLiteral("/Mandant=1")},
                            &eingabe));
    Vorbereiten(login);
    EXPECT_EQ(login.Execute(), 0);
    EXPECT_EQ(m_benutzer.Rec.Benutzer, QStringLiteral("ADMIN"));
}

// Three refused entries and one accepted one, all in the same open dialog, followed by a check
// that the new password works and the old one does not.
TEST_P(LoginFenster, PasswordChangeDialog)
{
    tuBenutzer b;
    // Fills b with the user by way of a real login check; the dialog then works on this record
    // through the pointer. b is declared first and therefore outlives the dialog.
    ASSERT_GT(b.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1")), 0);
    TfoAenderungPasswort dialog(WindowSession{});
    dialog.SetBenutzer(&b);
    dialog.SetAltesPasswort(QStringLiteral("GEHEIM1"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DRO|VANA Passwort ändern [01011]"));
    const struct
    {
        const char *neu, *wiederholung;
        int meldung;
    } faelle[] = {{"geheim1", "geheim1", 16}, {"ABC", "ABC", 17}, {"NEU123", "NEU124", 18}};
    QStringList gesehen;
    TestKit::ModalAnswer<QWidget> sobald([&](QWidget *) {
        for (const auto &f : faelle) {
            TestKit::control<QLineEdit>(&dialog, QStringLiteral("edPasswortNeu"))
                ->setText(QString::fromLatin1(f.neu));
            TestKit::control<QLineEdit>(&dialog, QStringLiteral("edWiederholung"))
                ->setText(QString::fromLatin1(f.wiederholung));
            TestKit::control<QPushButton>(&dialog, QStringLiteral("btOK"))->click();
            // Joining gives exactly one entry for each case, even when the dialog reports nothing
            // or several things, so the index in gesehen stays the index in faelle.
            gesehen << dialog.Fehlertexte().join(QLatin1Char('|'));
        }
        TestKit::control<QLineEdit>(&dialog, QStringLiteral("edPasswortNeu"))
            ->setText(QStringLiteral("NEU123"));
        TestKit::control<QLineEdit>(&dialog, QStringLiteral("edWiederholung"))
            ->setText(QStringLiteral("NEU123"));
        TestKit::control<QPushButton>(&dialog, QStringLiteral("btOK"))->click();
    });
    EXPECT_EQ(dialog.Execute(), int(mrOk));
    EXPECT_TRUE(sobald.came());
    // Fatal, because the loop below reads by index.
    ASSERT_EQ(gesehen.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(gesehen.at(i), MessageText(faelle[i].meldung));
    // A fresh record, so the answer comes from the database and not from what the dialog left in
    // b.
    tuBenutzer pruefen;
    EXPECT_GT(pruefen.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("NEU123")), 0);
    // The old password is refused with the code -3, while a successful check gives a value above
    // 0.
    EXPECT_EQ(pruefen.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1")), -3);
}

// The login and the password change cut nothing that is typed: a password longer than the 12
// characters a password may hold is refused with its reason where it is chosen and where it is
// given; one of 12 characters is taken.
TEST_P(LoginFenster, APasswordTooLongIsRefusedWithItsReasonNotCut)
{
    // Exactly one character over the limit and, below, exactly at it: 13 and 12 characters.
    const QString dreizehn = QStringLiteral("DREIZEHN-ZEIC");
    const QString zwoelf = QStringLiteral("ZWOELF-ZEICH");
    TfoLogin login(WindowSession{}, nullptr, &m_connection, Optionen());
    Vorbereiten(login);
    QString getippt;
    QStringList fehler;
    TestKit::ModalAnswer<QWidget> sobald([&](QWidget *) {
        TestKit::control<QLineEdit>(&login, QStringLiteral("edBenutzer"))
            ->setText(QStringLiteral("ADMIN"));
        auto *feld = TestKit::control<QLineEdit>(&login, QStringLiteral("edPasswort"));
        // Typed key by key and then read back: if the field had a maximum length, the 13th
        // character would be missing from the text.
        QTest::keyClicks(feld, dreizehn);
        getippt = feld->text();
        TestKit::control<QPushButton>(&login, QStringLiteral("btOK"))->click();
        fehler = login.Fehlertexte();
        TestKit::control<QPushButton>(&login, QStringLiteral("btCan"))->click();
    });
    login.Execute();
    EXPECT_TRUE(sobald.came());
    EXPECT_EQ(getippt, dreizehn);
    EXPECT_EQ(fehler, QStringList{QStringLiteral("Kennwort zu lang (höchstens 12 Zeichen)")});

    tuBenutzer b;
    ASSERT_GT(b.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1")), 0);
    TfoAenderungPasswort dialog(WindowSession{});
    dialog.SetBenutzer(&b);
    dialog.SetAltesPasswort(QStringLiteral("GEHEIM1"));
    QStringList gesehen;
    TestKit::ModalAnswer<QWidget> aendern([&](QWidget *) {
        for (const QString &neu : {dreizehn, QString(40, QLatin1Char('V')), zwoelf}) {
            for (const char *name : {"edPasswortNeu", "edWiederholung"}) {
                auto *feld = TestKit::control<QLineEdit>(&dialog, QString::fromLatin1(name));
                // Typed characters are added to what the field holds, so the text of the previous
                // round has to go first.
                feld->clear();
                QTest::keyClicks(feld, neu);
                gesehen << QString::number(feld->text().size());
            }
            TestKit::control<QPushButton>(&dialog, QStringLiteral("btOK"))->click();
            // Each round adds three entries: the length of both fields and the message. The dialog
            // stays open after 13 and 40 characters; the third round with 12 characters closes it
            // and leaves an empty message.
            gesehen << dialog.Fehlertexte().join(QLatin1Char('|'));
        }
    });
    EXPECT_EQ(dialog.Execute(), int(mrOk));
    EXPECT_TRUE(aendern.came());
    const QString zuLang = QStringLiteral("Neues Passwort ist zu lang (höchstens 12 Zeichen)");
    EXPECT_EQ(gesehen, QStringList({QStringLiteral("13"), QStringLiteral("13"), zuLang,
                                    QStringLiteral("40"), QStringLiteral("40"), zuLang,
                                    QStringLiteral("12"), QStringLiteral("12"), QString()}));
    tuBenutzer pruefen;
    EXPECT_GT(pruefen.PruefeAnmeldung(QStringLiteral("ADMIN"), zwoelf), 0);
}

// A user without a password logs in with a one-time password, is made to choose an own one, and
// gets in with the next press of OK.
TEST_P(LoginFenster, NewUserChoosesAPasswordWithTheOneTimePassword)
{
    // The one-time password is given out in the name of a logged-in administrator, so that login
    // comes first. SYS001 is looked up only for the ID of its record.
    tuBenutzer admin;
    ASSERT_GT(admin.PruefeAnmeldung(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1")), 0);
    tuBenutzer neu;
    neu.FindSatz({QStringLiteral("Benutzer")}, {QStringLiteral("SYS001")});
    const QString einmal = VergibEinmalPasswort(admin, neu.ID);
    // Without a one-time password nothing below can work, so the test ends here.
    ASSERT_FALSE(einmal.isEmpty());

    TfoLogin login(WindowSession{}, nullptr, &m_connection, Optionen());
    Vorbereiten(login);
    QStringList nachAenderung;
    TestKit::ModalAnswer<QWidget> sobald([&](QWidget *) {
        TestKit::control<QLineEdit>(&login, QStringLiteral("edBenutzer"))
            ->setText(QStringLiteral("SYS001"));
        // Put in first; the handler after it must exist before OK is clicked, because that click
        // opens the password change and waits for it.
        TestKit::control<QLineEdit>(&login, QStringLiteral("edPasswort"))->setText(einmal);
        // The password change opens over the login.
        TestKit::ModalAnswer<TfoAenderungPasswort> fuellen([&](TfoAenderungPasswort *d) {
            EXPECT_EQ(TestKit::control<QLineEdit>(d, QStringLiteral("edPasswortAlt"))->text(),
                      einmal);
            TestKit::control<QLineEdit>(d, QStringLiteral("edPasswortNeu"))
                ->setText(QStringLiteral("MEINS55"));
            TestKit::control<QLineEdit>(d, QStringLiteral("edWiederholung"))
                ->setText(QStringLiteral("MEINS55"));
            TestKit::control<QPushButton>(d, QStringLiteral("btOK"))->click();
        });
        TestKit::control<QPushButton>(&login, QStringLiteral("btOK"))->click();
        EXPECT_TRUE(fuellen.came());
        // After the change the login is still open and shows message 187. Nothing is typed again
        // before the second OK, so the form has to go on with what it holds by then.
        nachAenderung = login.Fehlertexte();
        TestKit::control<QPushButton>(&login, QStringLiteral("btOK"))->click();
    });
    EXPECT_EQ(login.Execute(), 0);
    EXPECT_TRUE(sobald.came());
    EXPECT_EQ(nachAenderung, QStringList{MessageText(187)});
    EXPECT_EQ(m_benutzer.Rec.Benutzer, QStringLiteral("SYS001"));
}

// The same language is chosen twice, with the question first cancelled and then confirmed.
// Cancelling restores the old choice; confirming stores the language and ends the login without a
// user.
TEST_P(LoginFenster, ChoosingALanguageAsksAndEndsTheLogin)
{
    // An installed language beside the program, and a line of one that is not installed.
    Installiere({QStringLiteral("826")}, "826;English;GB;2;2;1;1;2\r\n999;Fehlt;XX;1;1;1;1;1\r\n");
    ASSERT_FALSE(HasFatalFailure());
    // The answer is captured by reference, so the handler below can change it between the two
    // choices.
    int antwort = mrCancel;
    TestKit::MessageAnswers fragen(
        [&](const QString &, int, const TMsgDlgButtons &) { return antwort; });
    TfoLogin login(WindowSession{}, nullptr, &m_connection, Optionen());
    Vorbereiten(login);
    int nachAbbruch = -1;
    int eintraege = 0;
    TestKit::ModalAnswer<QWidget> sobald([&](QWidget *) {
        eintraege = TestKit::control<QComboBox>(&login, QStringLiteral("cbSprache"))->count();
        TestKit::control<QComboBox>(&login, QStringLiteral("cbSprache"))->setCurrentIndex(1);
        // Cancelling has put the box back to index 0. That is also what makes the second choice
        // work, since a combo box reports a change only when the index really differs.
        nachAbbruch =
            TestKit::control<QComboBox>(&login, QStringLiteral("cbSprache"))->currentIndex();
        antwort = mrYes;
        TestKit::control<QComboBox>(&login, QStringLiteral("cbSprache"))->setCurrentIndex(1);
    });
    // The login ends with -1 although the question was answered with Yes: a change of language is
    // not a login.
    EXPECT_EQ(login.Execute(), -1);
    EXPECT_TRUE(sobald.came());
    EXPECT_EQ(eintraege, 2); // German and the installed language only
    EXPECT_EQ(nachAbbruch, 0);
    // One question for each of the two choices; putting the box back after the cancel does not ask
    // again.
    ASSERT_EQ(fragen.texts().size(), 2);
    EXPECT_EQ(fragen.texts().first(), MessageText(230));
    // The choice goes to the settings file and, below, to the registry. The defaults passed in
    // differ from the expected values, so a missing entry fails as well.
    EXPECT_EQ(ReadIniString(QStringLiteral("System"), QStringLiteral("Language"), QString()),
              QStringLiteral("826"));
    EXPECT_EQ(ReadIniInteger(QStringLiteral("System"), QStringLiteral("DatumFormat"), 0), 2);
    EXPECT_EQ(ReadIniInteger(QStringLiteral("System"), QStringLiteral("TrennerDezimal"), 0), 2);
    TRegistryIni registry;
    ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), false));
    QString sprache;
    ASSERT_TRUE(registry.ReadString(QStringLiteral("Language"), sprache));
    EXPECT_EQ(sprache, QStringLiteral("826"));
    tuEinstellungen einstellungen(&m_connection);
    // The stored language has changed, so the texts in the database are reported as due for an
    // update.
    EXPECT_TRUE(einstellungen.IstTexteSprachenUpdateNoetig());
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from BENUTZER where Aktiv = 1")), 0);
}

// The language list shows the flag of each known country before its name (German with the
// German flag); a language of another country shows none.
TEST_P(LoginFenster, TheLanguageListShowsTheFlags)
{
    Installiere({QStringLiteral("616"), QStringLiteral("300")},
                "616;Polski;PL;1;1;1;1;1\r\n300;Ellinika;GR;1;1;1;1;1\r\n");
    // An assertion that failed inside Installiere does not stop this test by itself.
    ASSERT_FALSE(HasFatalFailure());
    TfoLogin login(WindowSession{}, nullptr, &m_connection, Optionen());
    Vorbereiten(login);
    struct Eintrag
    {
        QString name;
        bool bild = false;
        QRgb links = 0, rechts = 0; // painted at the left and right of the flag's place
    };
    QList<Eintrag> eintraege;
    TestKit::ModalAnswer<QWidget> sobald([&](QWidget *) {
        auto *box = TestKit::control<QComboBox>(&login, QStringLiteral("cbSprache"));
        for (int i = 0; i < box->count(); ++i) {
            // Each entry is painted into a white picture 20 pixels high by the box's own delegate,
            // so the test sees what the list would show and not just that an icon is set.
            QImage bild(160, 20, QImage::Format_RGB32);
            bild.fill(Qt::white);
            {
                QPainter p(&bild);
                QStyleOptionViewItem option;
                option.rect = bild.rect();
                // White like the picture, so that a place without a flag reads as pure white.
                option.palette.setColor(QPalette::Base, Qt::white);
                box->itemDelegate()->paint(&p, option, box->model()->index(i, 0));
            }
            // The painter has gone out of scope by now, so painting has ended. The two points lie
            // at the middle height, near the left and right ends of the flag.
            eintraege.append({box->itemText(i), !box->itemIcon(i).isNull(), bild.pixel(4, 10),
                              bild.pixel(18, 10)});
        }
        login.reject();
    });
    login.Execute();
    ASSERT_TRUE(sobald.came());
    // Fatal, because the loop below reads three entries by index.
    ASSERT_EQ(eintraege.size(), 3);
    const struct
    {
        const char *name;
        const char *code; // nullptr: no flag
    } erwartet[] = {{"Deutsch", ""}, {"Polski", "616"}, {"Ellinika", nullptr}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(erwartet[i].name);
        EXPECT_EQ(eintraege[i].name, QString::fromUtf8(erwartet[i].name));
        EXPECT_EQ(eintraege[i].bild, erwartet[i].code != nullptr);
        if (erwartet[i].code) {
            const QImage flagge = CountryFlag(QString::fromLatin1(erwartet[i].code));
            const int y = 10 - (20 - flagge.height()) / 2;
            EXPECT_EQ(eintraege[i].links, flagge.pixel(2, y));
            EXPECT_EQ(eintraege[i].rechts, flagge.pixel(16, y));
        } else {
            EXPECT_EQ(eintraege[i].links, qRgb(255, 255, 255));
            EXPECT_EQ(eintraege[i].rechts, qRgb(255, 255, 255));
        }
    }
}

// Runs each test above once, on SQLite; PrintEngine gives the instance its name in the output.
INSTANTIATE_TEST_SUITE_P(SQLite, LoginFenster, ::testing::Values(TEngine::SQLite), PrintEngine);
