// The reduced reader's settings window offscreen with scripted answers: the close question,
// the enabling rules, the check before saving, the port test against the emulated vehicle unit
// on a pty pair and the card reader of a machine without the card layer.
#include "fo_EditEinstellungenSK.h"

#include "VuSimulator.h"
#include "message_answers.h"
#include "settings_file.h"
#include "un_CTApi.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::MessageAnswers;

namespace {

/** The window filled from a record, shown as Execute shows it (without the modal loop). */
struct Fenster
{
    // Members are initialised in the order they are declared, so the library name is replaced by
    // one that does not exist before the window is built. The former name is kept for the
    // destructor.
    QString alteBibliothek = TCTApi::SetLibraryName(QStringLiteral("libnichtda.so.1"));
    TfoEditEinstellungenSK w;
    // Without an argument the window is filled from a default record.
    explicit Fenster(const TEinstellungen &e = {})
    {
        TRecBenutzer b;
        b.Benutzer = QStringLiteral("0001");
        w.Vorbereiten(e, b);
        w.show();
    }
    // Hiding sends no close event, so the question about dropping entries does not come up while a
    // test is being torn down. The process-wide library name is then restored for later tests.
    ~Fenster()
    {
        w.hide();
        TCTApi::SetLibraryName(alteBibliothek);
    }
    template <typename T> T *c(const char *name)
    {
        return TestKit::control<T>(&w, QString::fromLatin1(name));
    }
};

/** A suite settings file of the test's own, where the COM numbers are mapped to devices. */
struct EigeneIni
{
    QTemporaryDir dir;
    explicit EigeneIni(const QString &inhalt)
    {
        const QString datei = dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt.toUtf8());
        // Closed by hand, because the text must be on disk before the name is made known to the
        // settings code.
        f.close();
        SetIniFileName(datei);
    }
    // The name is reset in the destructor body, before the member dir removes the folder.
    ~EigeneIni() { SetIniFileName(QString()); }
};

} // namespace

TEST(TfoEditEinstellungenSK, ClosingAtOnceAsksWhetherToDropTheEntries)
{
    Fenster f;
    EXPECT_EQ(f.w.windowTitle(), QStringLiteral("DRO|VANA_VPN Verwaltung Einstellungen [05010]"));
    EXPECT_TRUE(f.c<QPushButton>("bbSpeichern")->isEnabled()) << "saving is enabled from the start";
    // Saves a picture only when the environment variable names a folder; otherwise the step is
    // skipped and the test runs the same.
    if (const QByteArray z = qgetenv("READER_SCREENSHOTS"); !z.isEmpty())
        f.w.grab().save(QString::fromLocal8Bit(z) + QStringLiteral("/settings.png"));
    // One object answers both attempts. Its answer is switched in between, and its list ends up
    // holding the same question twice.
    MessageAnswers antworten(mrNo);
    EXPECT_FALSE(f.w.close());
    EXPECT_TRUE(f.w.isVisible());
    antworten.setAnswer(mrYes);
    EXPECT_TRUE(f.w.close());
    EXPECT_EQ(antworten.texts(), QStringList(2, QStringLiteral("(027) Eingaben verwerfen?")));
}

TEST(TfoEditEinstellungenSK, EnablingRulesFollowTheBoxesAndTheMailKind)
{
    TEinstellungen e;
    e.SerienimportFunk = true;
    e.SerienimportKfzNr = true;
    // Mail starts switched on with kind 0, so the sender can be edited while the server cannot.
    // The click on cbEMailVersand further down therefore switches mail off.
    e.EMailVersand = 1;
    e.EMailTyp = 0;
    Fenster f(e);
    EXPECT_FALSE(f.c<QWidget>("edServerVerzeichnis")->isEnabled());
    EXPECT_TRUE(f.c<QWidget>("edEMailAbsender")->isEnabled());
    EXPECT_FALSE(f.c<QWidget>("edEMailServer")->isEnabled()) << "the mail program needs no server";
    f.c<QComboBox>("cbEMailTyp")->setCurrentIndex(1);
    EXPECT_TRUE(f.c<QWidget>("edEMailServer")->isEnabled());
    f.c<QCheckBox>("cbEMailVersand")->click();
    for (const char *name : {"edEMailServer", "edEMailAbsender", "edEMailEmpfaenger",
                             "edEMailKopieAn", "cbEMailUmfang", "cbEMailTyp"})
        EXPECT_FALSE(f.c<QWidget>(name)->isEnabled()) << name;
    f.c<QCheckBox>("cbServerKopieren")->click();
    EXPECT_TRUE(f.c<QWidget>("edServerVerzeichnis")->isEnabled());
    EXPECT_TRUE(f.c<QWidget>("bbFEPruefen2")->isEnabled());
    // Switching the radio download off does more than lock the dependent boxes: the tick at
    // cbSerienimportKfzNr is removed as well.
    f.c<QCheckBox>("cbSerienimportFunk")->click();
    EXPECT_FALSE(f.c<QCheckBox>("cbSerienimportKfzNr")->isChecked());
    for (const char *name : {"cbSerienimportKfzNr", "cbSerienimportAutomatisch",
                             "edSerienimportUSBPort", "bbFEPruefen2"})
        EXPECT_FALSE(f.c<QWidget>(name)->isEnabled()) << name;
    // Closing asks about the entries, so an answer has to be ready before the call.
    MessageAnswers antworten(mrYes);
    f.w.close();
}

TEST(TfoEditEinstellungenSK, TheCheckNamesEachMissingEntryAndSavingTakesTheFields)
{
    QTemporaryDir server;
    // An empty list of errors goes with a null focus name, and these cases must save. The others
    // must be refused, with the messages in the given order.
    const struct
    {
        const char *why;
        int serverKopieren;
        QString verzeichnis;
        int mail;
        int typ;
        QString smtp, absender, empfaenger;
        QStringList fehler;
        const char *fokus;
    } cases[] = {
        {"server copy without a folder",
         1,
         QString(),
         0,
         0,
         {},
         {},
         {},
         {QStringLiteral("(215) Server-Verzeichnis leer")},
         "edServerVerzeichnis"},
        {"a folder that is not there",
         1,
         server.filePath(QStringLiteral("fehlt")),
         0,
         0,
         {},
         {},
         {},
         {QStringLiteral("(216) Server-Verzeichnis nicht vorhanden")},
         "edServerVerzeichnis"},
        {"SMTP without a server, sender and recipient",
         0,
         QString(),
         1,
         1,
         {},
         {},
         {},
         {QStringLiteral("(070) Es ist kein eMail-Server angegeben! Bitte erst über "
                         "Einstellungen angeben!"),
          QStringLiteral("(071) eMail-Adresse des Absenders fehlt (kann eingegeben oder im "
                         "Mandant hinterlegt werden)"),
          QStringLiteral("(072) eMail-Adresse des Empfängers fehlt")},
         "edEMailServer"},
        {"the mail program needs no server",
         0,
         QString(),
         1,
         0,
         {},
         QStringLiteral("a@b.de"),
         QStringLiteral("c@d.de"),
         {},
         nullptr},
        {"all given",
         1,
         server.path(),
         1,
         1,
         QStringLiteral("127.0.0.1"),
         QStringLiteral("a@b.de"),
         QStringLiteral("c@d.de"),
         {},
         nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TEinstellungen e;
        e.MandantNr = 3;
        Fenster f(e);
        // A click toggles the box. It starts unticked because the record leaves server copying at
        // its default of 0, so one click switches it on; the mail box below works the same way.
        if (c.serverKopieren)
            f.c<QCheckBox>("cbServerKopieren")->click();
        f.c<QLineEdit>("edServerVerzeichnis")->setText(c.verzeichnis);
        if (c.mail)
            f.c<QCheckBox>("cbEMailVersand")->click();
        f.c<QComboBox>("cbEMailTyp")->setCurrentIndex(c.typ);
        f.c<QLineEdit>("edEMailServer")->setText(c.smtp);
        f.c<QLineEdit>("edEMailAbsender")->setText(c.absender);
        f.c<QLineEdit>("edEMailEmpfaenger")->setText(c.empfaenger);
        // The record starts with 3, so 42 in the window's settings tells whether the save took
        // over the fields.
        f.c<QSpinBox>("edMandantNr")->setValue(42);
        f.w.bbSpeichernClick();
        EXPECT_EQ(f.w.Fehlertexte(), c.fehler);
        if (c.fokus) {
            EXPECT_TRUE(f.w.isVisible());
            // The first error decides the field. With server, sender and recipient all missing,
            // that is edEMailServer.
            EXPECT_EQ(f.w.FehlerControl(0)->objectName(), QLatin1String(c.fokus));
            EXPECT_EQ(f.w.Einstellungen().MandantNr, 3) << "nothing taken";
            // After a refused save the window is still open with its entries, so closing it brings
            // up the question again.
            MessageAnswers antworten(mrYes);
            f.w.close();
        } else {
            // A successful save closes the window by itself as accepted, without the question.
            EXPECT_FALSE(f.w.isVisible());
            EXPECT_EQ(f.w.result(), int(QDialog::Accepted));
            EXPECT_EQ(f.w.Einstellungen().MandantNr, 42);
            EXPECT_EQ(f.w.Einstellungen().ServerKopieren, c.serverKopieren);
            EXPECT_EQ(f.w.Einstellungen().EMailVersand, c.mail);
            EXPECT_EQ(f.w.Einstellungen().EMailEmpfaenger, c.empfaenger);
        }
    }
}

TEST(TfoEditEinstellungenSK, WithoutTheCardLayerTheReaderListStaysEmpty)
{
    TEinstellungen e;
    e.KartenleserTyp = QStringLiteral("Alter Leser 00 00");
    Fenster f(e);
    EXPECT_EQ(f.c<QComboBox>("cbKartenleser")->count(), 0);
    // The stored name does not appear in the empty list, and saving takes what the box shows, so
    // the reader type becomes empty.
    f.w.bbSpeichernClick();
    EXPECT_EQ(f.w.Einstellungen().KartenleserTyp, QString());
}

TEST(TfoEditEinstellungenSK, ThePortTestFindsTheUnitAndWritesOnlyThePressedField)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    VuSimulator vu(pty.DeviceEnd());
    ASSERT_TRUE(vu.Start());
    // COM1 points to a device that does not exist and COM2 to the emulated unit, so a test of port
    // 1 must fail and a search has exactly one place to succeed.
    const EigeneIni ini(
        QStringLiteral("[COMPorts]\nCOM1=/nonexistent/tty1\nCOM2=%1\n").arg(pty.ProgramEnd()));
    // Tag 1 tests the COM field and tag 2 the USB field. A unit at the entered port gives message
    // 107 straight away; otherwise 108 offers a search, which ends in 035 with the port found or
    // in 036.
    const struct
    {
        const char *why;
        int tag;
        int feld;
        int antwort108;
        bool esc;
        QStringList meldungen;
        int com, usb;
    } cases[] = {
        {"COM field at the unit",
         1,
         2,
         mrYes,
         false,
         {QStringLiteral("(107) Fahrzeugeinheit wurde an COM2 gefunden")},
         2,
         1},
        {"USB field searched and taken",
         2,
         1,
         mrYes,
         false,
         {QStringLiteral("(108)"),
          QStringLiteral("(035) Fahrzeugeinheit wurde an COM-Port 2 gefunden! Übernehmen?")},
         1,
         2},
        {"No to the search",
         2,
         1,
         mrNo,
         false,
         {QStringLiteral("(108)"),
          QStringLiteral("(036) Es wurde keine Fahrzeugeinheit gefunden!")},
         1,
         1},
        {"Esc stops the search",
         1,
         1,
         mrYes,
         true,
         {QStringLiteral("(108)"),
          QStringLiteral("(036) Es wurde keine Fahrzeugeinheit gefunden!")},
         1,
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TEinstellungen e;
        // Both fields start at 1, so a change in the field that was not pressed would be noticed.
        e.FEPort = 1;
        e.SerienimportFunk = true;
        e.SerienimportUSBPort = 1;
        Fenster f(e);
        (c.tag == 1 ? f.c<QSpinBox>("edFEPort") : f.c<QSpinBox>("edSerienimportUSBPort"))
            ->setValue(c.feld);
        // Question 108 gets the answer of the case; any other message, such as the offer to take
        // over the port, gets Yes.
        MessageAnswers antworten([&](const QString &text, int, const TMsgDlgButtons &) {
            return text.startsWith(QStringLiteral("(108)")) ? c.antwort108 : int(mrYes);
        });
        // The key press is queued before the test starts, because the click below does not return
        // until the search is over. It takes effect when the search handles pending events.
        if (c.esc)
            QCoreApplication::postEvent(
                &f.w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        // True is expected only if the unit was found: a No to question 108 and a stop by Esc both
        // give false.
        EXPECT_EQ(f.w.bbFEPruefenClick(c.tag), !c.esc && c.antwort108 == mrYes);
        QStringList gezeigt;
        // Message 108 is cut down to its number, "(108)", so its remaining text is not compared;
        // the others are compared in full.
        for (const QString &t : antworten.texts())
            gezeigt << (t.startsWith(QStringLiteral("(108)")) ? t.left(5) : t);
        EXPECT_EQ(gezeigt, c.meldungen);
        EXPECT_EQ(f.c<QSpinBox>("edFEPort")->value(), c.com);
        EXPECT_EQ(f.c<QSpinBox>("edSerienimportUSBPort")->value(), c.usb);
        // However the test ends, the status line is empty again and the window can be used, also
        // after Esc.
        EXPECT_TRUE(f.c<QLabel>("laPruefStatus")->text().isEmpty());
        EXPECT_TRUE(f.c<QWidget>("paEinstellungen")->isEnabled());
        EXPECT_TRUE(f.c<QWidget>("bbClose")->isEnabled());
        antworten.setAnswer(mrYes);
        f.w.close();
    }
    vu.Stop();
}
