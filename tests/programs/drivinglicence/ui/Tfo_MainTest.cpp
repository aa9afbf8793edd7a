// The inspection window offscreen: start-up and login, a tag of a known driver accepted, the
// countdown with and without seconds, the remark restarting it, and the settings saved at the
// end of the program.

#include "FSFensterFixture.h"
#include "Main.h"
#include "c1030c.h"
#include "c1030c_view.h"
#include "message_answers.h"
#include "un_FSLeserWacht.h"
#include "window_test_kit.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using TestKit::control;

namespace {

class Tfo_MainFenster : public FSFensterTest
{
protected:
    // No reader name is passed, as these tests hand the tag to the window themselves. The login
    // runs through the fixture's replacement; a failed FormCreate is recorded, but the window is
    // returned all the same.
    std::unique_ptr<Tfo_Main> Start()
    {
        WindowSession session;
        session.RecSystemEinstellungen.Unbeaufsichtigt = true;
        auto w = std::make_unique<Tfo_Main>(session, DM.get(), QString());
        EXPECT_TRUE(w->FormCreate());
        return w;
    }

    // Column first, then row: column 0 holds the captions and column 1 the values.
    static QString Zelle(Tfo_Main &w, int spalte, int zeile)
    {
        return control<THStringGridView>(&w, QStringLiteral("sgData"))
            ->Grid()
            ->Cells(spalte, zeile);
    }

    // Lasts at least the given time by the clock, with the event loop running so that the
    // countdown can tick; the last step may overrun by some 20 ms or more.
    static void Warte(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QTest::qWait(20);
    }
};

TEST_F(Tfo_MainFenster, AKnownDriverIsShownAcceptedAndTheSettingsAreSavedAtTheEnd)
{
    std::unique_ptr<Tfo_Main> w = Start();
    ASSERT_TRUE(w->Initialisiert());
    EXPECT_TRUE(w->isVisible()); // no notification area offscreen: the window shows itself
    EXPECT_TRUE(w->windowTitle().startsWith(
        QStringLiteral("DRO|VANA Führerschein Sicht-Kontrolle - Station: ")));
    EXPECT_EQ(w->StatusText(2), QStringLiteral("Mandant: 1"));
    // No FS_VORLAGE row exists yet, so this is the value the window uses without stored settings.
    EXPECT_EQ(w->Einstellungen().Sekunden, 60);

    // Calls the slot directly with reader, ATR and UID, so the test needs neither a reader nor
    // pcscd. The UID is that of card 9001 in the fixture.
    w->TagGelesen(QStringLiteral("Leser"), QByteArray::fromHex("3B8F8001"),
                  QStringLiteral("04A1B2C3"));
    EXPECT_EQ(Zelle(*w, 0, 0), QStringLiteral("Nachname"));
    EXPECT_EQ(Zelle(*w, 1, 0), QStringLiteral("Muster"));
    EXPECT_EQ(Zelle(*w, 1, 4), QStringLiteral("04A1B2C3"));
    EXPECT_EQ(Zelle(*w, 0, 11), QStringLiteral("ID Fahrer"));
    EXPECT_EQ(Zelle(*w, 1, 11), QStringLiteral("9001"));
    auto *akzeptieren = control<QPushButton>(w, QStringLiteral("bbAkzeptieren"));
    EXPECT_TRUE(akzeptieren->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbAblehnen"))->isEnabled());
    // The full time is shown as soon as the tag is read, before the first tick.
    EXPECT_EQ(w->StatusText(0), QStringLiteral("Restzeit: 60 Sekunden"));
    EXPECT_FALSE(w->grab().isNull());

    QTest::mouseClick(akzeptieren, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Wert(QStringLiteral("SELECT Vorgang || '/' || KZ_Akzeptiert || '/' || ID_Karte || "
                                  "'/' || Bemerkung FROM EDITFSSICHTKONTROLLE")),
              QStringLiteral("0/1/9001/akzeptiert|"));
    // The user stamped on the card is the one the fixture's login put into the session.
    EXPECT_EQ(Wert(QStringLiteral("SELECT FSSKLtzBenutzer FROM KARTEN WHERE ID = 9001")),
              QStringLiteral("ADMIN"));

    // The end asks first; No keeps the program.
    TestKit::MessageAnswers nein(mrNo);
    w->acProgCloseExecute();
    // Settings are saved when the program ends, so a count of 0 shows that No stopped the closing
    // before that step.
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE Schluessel = "
                                  "'FS_VORLAGE'")),
              QStringLiteral("0"));
    EXPECT_EQ(nein.texts(), QStringList{QStringLiteral("Wollen Sie das Programm wirklich "
                                                       "schliessen?")});
    // The login as the login window records it; the end logs the user out.
    Exec(QStringLiteral("UPDATE BENUTZER SET Aktiv = 1, IPAdresse = '127.0.0.1:9090' WHERE "
                        "Benutzer = 'ADMIN'"));
    // The same answer object now says Yes, and the second call goes through to the end.
    nein.setAnswer(mrYes);
    // Attached before the call, because a spy counts only signals sent after its creation.
    QSignalSpy ende(w.get(), &Tfo_Main::ProgrammEnde);
    w->acProgCloseExecute();
    EXPECT_EQ(ende.count(), 1);
    // COALESCE is needed because joining with NULL would make the whole result NULL. "0/"
    // therefore means logged out, with the address either NULL or empty.
    EXPECT_EQ(Wert(QStringLiteral("SELECT Aktiv || '/' || COALESCE(IPAdresse, '') FROM BENUTZER "
                                  "WHERE Benutzer = 'ADMIN'")),
              QStringLiteral("0/"));
    const QString text =
        Wert(QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Schluessel = 'FS_VORLAGE'"));
    // Start, end and number of separators are checked, which leaves the fields in between open.
    // The text has nine fields, each closed by a semicolon: 60 seconds comes first, the user ADMIN
    // fourth and mode 0 last.
    EXPECT_TRUE(text.startsWith(QStringLiteral("60;0;0;ADMIN;0;"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(";0;0;"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char(';')), 9);
}

TEST_F(Tfo_MainFenster, NoSecondsNeverHidesTheWindowAndARemarkRestartsTheCountdown)
{
    // The leading 0 switches the countdown off; the 1 after it goes with the panel of additional
    // tag data, which is expected to be visible below.
    Exec(QStringLiteral("INSERT INTO EINSTELLUNGEN (ID, Mandant, Schluessel, Wert_Char) VALUES "
                        "(9100, 1, 'FS_VORLAGE', '0;1;0;;0;;;0;0;')"));
    {
        // The block destroys this window before the settings change, so the second window is built
        // from the new row.
        std::unique_ptr<Tfo_Main> w = Start();
        EXPECT_EQ(w->Einstellungen().Sekunden, 0);
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("paZusatzdaten"))->isVisible());
        w->TagGelesen(QStringLiteral("Leser"), QByteArray::fromHex("3b8f80"),
                      QStringLiteral("04A1B2C3"),
                      TTagAttribute{QStringLiteral("1"), QStringLiteral("HID Global"),
                                    QStringLiteral("2117015551")});
        // The bytes 3b8f80 appear as upper-case pairs with spaces between them; the other three
        // labels show the attributes exactly as passed in.
        const std::pair<const char *, QString> zusatz[] = {
            {"laKartentyp", QStringLiteral("1")},
            {"laName", QStringLiteral("HID Global")},
            {"laSeriennr", QStringLiteral("2117015551")},
            {"laATR", QStringLiteral("3B 8F 80")}};
        for (const auto &[name, text] : zusatz)
            EXPECT_EQ(control<QLabel>(w, QString::fromLatin1(name))->text(), text) << name;
        // Longer than a one-second tick: with 0 seconds the window must neither count this as
        // expired nor write a row.
        Warte(1300);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE")),
                  QStringLiteral("0"));
        EXPECT_EQ(control<QLabel>(w, QStringLiteral("laUID"))->text(), QStringLiteral("04A1B2C3"));
        TestKit::MessageAnswers ja(mrYes);
        w->acProgCloseExecute();
    }
    // Comes after the first window has closed, since closing saves the settings and would
    // overwrite the 2 seconds set here.
    Exec(QStringLiteral("UPDATE EINSTELLUNGEN SET Wert_Char = '2;0;0;;0;;;0;0;' WHERE "
                        "Schluessel = 'FS_VORLAGE'"));
    std::unique_ptr<Tfo_Main> w = Start();
    // An empty ATR and no attributes are passed: the driver is found by the UID alone.
    w->TagGelesen(QStringLiteral("Leser"), QByteArray(), QStringLiteral("04A1B2C3"));
    // Of the 2 seconds one tick has passed after 1.2 s, hence the 1 in the status text.
    Warte(1200);
    EXPECT_EQ(w->StatusText(0), QStringLiteral("Restzeit: 1 Sekunden"));
    // One typed character is enough to put the countdown back to its full 2 seconds, and the
    // status text shows it at once.
    QTest::keyClicks(control<QPlainTextEdit>(w, QStringLiteral("meBemerkung")),
                     QStringLiteral("x"));
    EXPECT_EQ(w->StatusText(0), QStringLiteral("Restzeit: 2 Sekunden"));
    // Now 2.4 s have passed since the tag but 1.2 s since the remark. Without the restart the
    // countdown would have ended, with the window hidden and a row written.
    Warte(1200);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Wert(QStringLiteral("SELECT COUNT(*) FROM EDITFSSICHTKONTROLLE")),
              QStringLiteral("0"));
    // Mode 0 without a decision: rejected when the countdown ends, and the window goes; the
    // remark typed stays after the code's text.
    Warte(1300);
    EXPECT_FALSE(w->isVisible());
    // The automatic text and the typed remark are each closed by a bar, in that order: "Autom.
    // (nach TimeOut) abgelehnt|" and then "x|".
    EXPECT_EQ(Wert(QStringLiteral("SELECT Vorgang || '/' || Bemerkung FROM EDITFSSICHTKONTROLLE")),
              QStringLiteral("3/Autom. (nach TimeOut) abgelehnt|x|"));
    TestKit::MessageAnswers ja(mrYes);
    w->acProgCloseExecute();
}

} // namespace

TEST_F(Tfo_MainFenster, TheReaderBoxNamesTheReaderItWaitsForWhenOnlyOthersAreAttached)
{
    // FormCreate is not called here; the reader lists are handed to the window directly, with
    // StandardFSLeser as the reader it waits for.
    Tfo_Main w(WindowSession(), DM.get(), StandardFSLeser);
    auto *box = control<QComboBox>(&w, QStringLiteral("cbLeser"));
    const QString virtuell = QStringLiteral("Virtual PCD 00 00");
    // The second argument is the position of the watched reader in the list, and -1 says it is not
    // there. The attached reader is still listed, but nothing is selected, which lets the
    // placeholder show.
    w.LeserListe({virtuell}, -1);
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), virtuell);
    EXPECT_EQ(box->currentIndex(), -1) << "no other reader is watched";
    EXPECT_EQ(box->placeholderText(),
              QStringLiteral("Kartenleser \"OMNIKEY CardMan 5x21-CL 0\" nicht angeschlossen"));
    // Position 1 is the second entry, the watched reader. It becomes the selection, and the
    // placeholder has to be empty again so that the notice does not linger.
    w.LeserListe({virtuell, StandardFSLeser}, 1);
    EXPECT_EQ(box->currentText(), StandardFSLeser);
    EXPECT_EQ(box->placeholderText(), QString());
}
