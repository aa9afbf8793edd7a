// The reduced reader's mail window offscreen: the containers of the archive sent to a local SMTP
// server (aiosmtpd) with the protocol, filed when the window closes; a failed dispatch files
// nothing; the checks before sending; the hand-over to the desktop's mail program, packed or
// not.
#include "fo_EMailVersandSK.h"

#include "MailTestSupport.h"
#include "fo_DROVANA_VPN_Main.h"
#include "message_answers.h"
#include "reader_windows.h"
#include "tu_hlib.h"
#include "upnet.h"
#include "window_test_kit.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <zip.h>

using TestKit::MessageAnswers;

namespace {

// Handed to the windows as their clock, so protocol and archive names contain 20240305_140709.
const TDateTime Jetzt = EncodeDateTime(2024, 3, 5, 14, 7, 9);

// A file that cannot be opened reads as empty. Argumente() relies on this when the mail program
// was not started.
QByteArray Lies(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** A container's bytes: every byte value, so a change of encoding shows. */
QByteArray Inhalt(int n)
{
    QByteArray b;
    // 13 and 256 have no common factor, so all byte values occur. n changes the start and the
    // length, which tells the containers apart.
    for (int i = 0; i < 2000 + n; ++i)
        b.append(char((i * 13 + n) & 0xFF));
    return b;
}

/** A port of the loopback where nobody listens. */
QString FreierPort()
{
    // Listening without a port number lets the system pick a free one. The server is destroyed on
    // return, which closes the port again.
    QTcpServer frei;
    frei.listen(QHostAddress::LocalHost);
    return QString::number(frei.serverPort());
}

// Gives each test its own program folder, settings, user and window. A test changes m_e first and
// then calls Oeffne(), which hands the settings to the window; what the window made of them is
// read back through its Einstellungen().
class MailWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir d(m_ordner.path());
        for (const char *o : {"VPN_ARCHIV", "VPN_EMAIL"})
            d.mkpath(QString::fromLatin1(o));
        m_e.ArchivVerzeichnis = d.filePath(QStringLiteral("VPN_ARCHIV"));
        m_e.EMailVerzeichnis = d.filePath(QStringLiteral("VPN_EMAIL"));
        // Type 1 sends by SMTP, type 0 hands the mail to the desktop's mail program.
        m_e.EMailTyp = 1;
        m_e.EMailAbsender = QStringLiteral("leser@example.test");
        m_e.EMailEmpfaenger = QStringLiteral("buero@example.test");
        // Any value but 0 will do: filing sets the count to 0, and a failed dispatch must leave it
        // at 2.
        m_e.AnzahlGelesen = 2;
        m_benutzer.Benutzer = QStringLiteral("0001");
        m_benutzer.Mandant = 1;
        // Two containers of the tenant, one of another tenant, one already processed.
        Archiv(QStringLiteral("0001_C_20240301_DRIVER.hvc"), Inhalt(1));
        Archiv(QStringLiteral("0001_M_20240302_VIN.hvc"), Inhalt(2));
        Archiv(QStringLiteral("0002_M_20240303_VIN.hvc"), Inhalt(3));
        Archiv(QStringLiteral("0001_M_20240201_VIN.AAA"), Inhalt(4));
        // The window is built here but prepared in Oeffne(), after the test has adjusted the
        // settings.
        m_w = std::make_unique<TfoEMailVersandSK>(m_ordner.path(), nullptr, [] { return Jetzt; });
    }
    void TearDown() override
    {
        // Closing after a dispatch reports the number of filed containers. The answer has to be in
        // place before close(), or the message would wait for a user.
        MessageAnswers ok(mrOk);
        m_w->close();
        // The window goes before the temporary folder it works in.
        m_w.reset();
    }
    QString Archiv(const QString &name, const QByteArray &inhalt = QByteArray()) const
    {
        const QString pfad = QDir(m_e.ArchivVerzeichnis).filePath(name);
        // The default argument is a null array, so a call with the name alone just returns the
        // path. Any other content, even an empty string, creates the file.
        if (!inhalt.isNull()) {
            QFile f(pfad);
            f.open(QIODevice::WriteOnly);
            f.write(inhalt);
        }
        return pfad;
    }
    // Sorted by name, so that whole folder listings can be compared.
    QStringList Dateien(const QString &ordner) const
    {
        return QDir(ordner).entryList(QDir::Files, QDir::Name);
    }
    // Can be called again on the same window: some tests prepare and show it several times with
    // changed settings.
    void Oeffne()
    {
        m_w->Vorbereiten(m_e, m_benutzer);
        m_w->show();
    }
    // Finds a control of the window by its object name.
    template <typename T> T *c(const char *name)
    {
        return TestKit::control<T>(m_w.get(), QString::fromLatin1(name));
    }

    QTemporaryDir m_ordner;
    TEinstellungen m_e;
    TRecBenutzer m_benutzer;
    std::unique_ptr<TfoEMailVersandSK> m_w;
};

/** The mail program replaced by a script that records its arguments and exits with `code`. */
class Mailprogramm
{
public:
    // The initialiser list saves the program set so far before the body replaces it; the
    // destructor depends on that value.
    explicit Mailprogramm(const QTemporaryDir &ordner, int code)
        : m_protokoll(ordner.filePath(QStringLiteral("args.txt"))), m_vorher(SendMailProgram())
    {
        const QString skript = ordner.filePath(QStringLiteral("mailer.sh"));
        QFile f(skript);
        f.open(QIODevice::WriteOnly);
        // Writes one argument to a line. The file is overwritten on each start, so it shows the
        // latest call.
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                QFile::encodeName(m_protokoll) + "\"\n");
        // The archive handed over must still be there for the mail program.
        f.write("for a in \"$@\"; do case \"$a\" in *.zip) cp \"$a\" \"$a.seen\";; esac; done\n");
        // Comes last, so the arguments are recorded even when the script reports a failure.
        f.write("exit " + QByteArray::number(code) + "\n");
        // Closing writes out the buffered text and gives up the write access; a script still open
        // for writing cannot be started.
        f.close();
        // A new file is not executable by itself.
        QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetSendMailProgram(skript);
    }
    // Puts the earlier program back, so the replacement ends with the scope.
    ~Mailprogramm() { SetSendMailProgram(m_vorher); }
    // Splits at line breaks and skips empty parts: an empty argument is missing from the result,
    // and one with several lines gives several entries.
    QStringList Argumente() const
    {
        return QString::fromUtf8(Lies(m_protokoll)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_protokoll;
    QString m_vorher;
};

} // namespace

TEST_F(MailWindow, TheContainersReachTheServerWithTheProtocolAndAreFiledOnClose)
{
    MailTest::SmtpSink sink;
    ASSERT_FALSE(sink.Port().isEmpty())
        << sink.Error().toStdString() << " (python3-aiosmtpd must be installed)";
    m_e.EMailServer = QStringLiteral("127.0.0.1:") + sink.Port();
    Oeffne();
    // The expected title passes through the same edition replacement as the window's, so the test
    // does not depend on the name of the edition.
    EXPECT_EQ(m_w->windowTitle().toStdString(),
              ErsetzeEditionsname(1, QStringLiteral("DRO|VANA-WebClient eMail versenden [01061]"))
                  .toStdString());
    EXPECT_TRUE(c<QWidget>("paEMailAllgemein")->isVisible());
    EXPECT_EQ(c<QLineEdit>("edEMailBetreff")->text(),
              QStringLiteral("DROVANA_VPN: DTCO-Dateien für Mandant 0001"));
    // Every container not yet processed, of all tenants; the list is sorted.
    const QStringList erwartet = {Archiv(QStringLiteral("0001_C_20240301_DRIVER.hvc")),
                                  Archiv(QStringLiteral("0001_M_20240302_VIN.hvc")),
                                  Archiv(QStringLiteral("0002_M_20240303_VIN.hvc"))};
    // The .AAA file is not offered, as it counts as processed; the container of tenant 0002 is,
    // although the user belongs to 0001.
    EXPECT_EQ(m_w->Anhaenge(), erwartet);
    EXPECT_EQ(m_w->StatusText(2), QStringLiteral("3 Dateien angehängt"));

    c<QTextEdit>("edEMailBody")->setPlainText(QStringLiteral("Grüße vom Leser"));
    // Stays in force until the end of the test, so it also records the message shown on closing.
    MessageAnswers antworten(mrOk);
    c<QPushButton>("bbSenden")->click();
    // Success is reported in the status label and not in a message box.
    EXPECT_TRUE(antworten.texts().isEmpty()) << antworten.texts().join('\n').toStdString();
    EXPECT_EQ(c<QLabel>("paStatus")->text(), QStringLiteral("Nachricht erfolgreich versandt"));
    EXPECT_TRUE(c<QTextEdit>("edEMailBody")->toPlainText().isEmpty());

    // Text, the protocol that travels with the mail (sorted into the list) and the three
    // containers byte-equal.
    const QString protokoll = Archiv(QStringLiteral("0001_20240305_140709.LOG"));
    // The protocol comes first because "2" sorts before "C" and "M" after the common "0001_".
    EXPECT_EQ(m_w->Anhaenge(), QStringList(protokoll) << erwartet);
    const QJsonArray teile =
        sink.Json(QStringLiteral("1.parts.json"))[QStringLiteral("parts")].toArray();
    // One text, one protocol and three containers.
    ASSERT_EQ(teile.size(), 5);
    EXPECT_EQ(sink.Read(QStringLiteral("1.part0")).trimmed(),
              QStringLiteral("Grüße vom Leser").toUtf8());
    EXPECT_EQ(teile[1].toObject()[QStringLiteral("filename")].toString().toStdString(),
              "0001_20240305_140709.LOG");
    const QByteArray log = Lies(protokoll);
    EXPECT_EQ(sink.Read(QStringLiteral("1.part1")), log);
    // Text and protocol take parts 0 and 1, so container i is part i + 1: container 1, with
    // Inhalt(1), is part 2.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(teile[i + 1].toObject()[QStringLiteral("filename")].toString().toStdString(),
                  QFileInfo(erwartet[i - 1]).fileName().toStdString());
        EXPECT_EQ(sink.Read(QStringLiteral("1.part%1").arg(i + 1)), Inhalt(i));
    }
    EXPECT_TRUE(log.startsWith("PROTOKOLLDATEI EMAIL-VERSAND NOLVO ARCHIVIERUNGSSERVICE\r\n"));
    // The total covers all tenants, the two counts below it just tenant 0001: its C file gives 1,
    // its M file gives 1, and 0002_M appears in neither. The sum is therefore 2 and not 3.
    EXPECT_TRUE(log.contains("Anzahl Dateien: 3\r\n- davon FK....: 1\r\n- davon FE....: 1\r\n"));
    EXPECT_TRUE(log.endsWith("3. 0002_M_20240303_VIN.HVC\r\n"));
    // The copy of the protocol is in the mail folder before the window closes; the containers
    // follow on closing.
    EXPECT_EQ(Lies(QDir(m_e.EMailVerzeichnis).filePath(QStringLiteral("0001_20240305_140709.LOG"))),
              log);

    // On closing the containers are copied into the mail folder and marked processed.
    m_w->close();
    EXPECT_EQ(antworten.texts(),
              QStringList(QStringLiteral("3 Dateien ins EMail-Verzeichnis (Archiv) kopiert !")));
    // The container processed earlier keeps its name and is not among the three reported; the
    // protocol is not renamed.
    EXPECT_EQ(Dateien(m_e.ArchivVerzeichnis),
              QStringList({QStringLiteral("0001_20240305_140709.LOG"),
                           QStringLiteral("0001_C_20240301_DRIVER.AAA"),
                           QStringLiteral("0001_M_20240201_VIN.AAA"),
                           QStringLiteral("0001_M_20240302_VIN.AAA"),
                           QStringLiteral("0002_M_20240303_VIN.AAA")}));
    EXPECT_EQ(Lies(QDir(m_e.EMailVerzeichnis).filePath(QStringLiteral("0001_M_20240302_VIN.hvc"))),
              Inhalt(2));
    // The window passes the result on in its settings: the sent flag is set and the count goes
    // from 2 to 0.
    EXPECT_TRUE(m_w->Einstellungen().EMailGesendet);
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 0);
}

TEST_F(MailWindow, AFailedDispatchFilesNothing)
{
    m_e.EMailServer = QStringLiteral("127.0.0.1:") + FreierPort();
    // A dispatch of an earlier window of this run does not file what this one lists.
    m_e.EMailGesendet = true;
    Oeffne();
    MessageAnswers antworten(mrOk);
    m_w->bbSendenClick();
    // The message box shows number 74; the address that could not be reached is in the error list.
    EXPECT_EQ(antworten.numbers(), QList<int>{74});
    EXPECT_TRUE(m_w->Fehlertexte().join('\n').contains(QStringLiteral("127.0.0.1")))
        << m_w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(c<QLabel>("paStatus")->text(), QStringLiteral("Fehler beim Versenden der Nachricht"));
    // Drops the message of the failed dispatch, so that what follows covers closing alone.
    antworten.clear();
    m_w->close();
    EXPECT_TRUE(antworten.texts().isEmpty()) << antworten.texts().join('\n').toStdString();
    // All three containers still have their .hvc names, so a later attempt can find them again.
    EXPECT_EQ(Dateien(m_e.ArchivVerzeichnis).filter(QStringLiteral(".hvc")).size(), 3);
    EXPECT_TRUE(Dateien(m_e.EMailVerzeichnis).filter(QStringLiteral(".hvc")).isEmpty());
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 2);
}

TEST_F(MailWindow, TheChecksBeforeSending)
{
    // Nobody listens on this port. If a check let the mail through, the dispatch would add its own
    // error and the expected number would not stand alone.
    const QString server = QStringLiteral("127.0.0.1:") + FreierPort();
    // umfang 0 starts with all unprocessed containers, 2 with an empty list to be filled by hand.
    // antwort is the reply to any message box, anhaenge the number of files picked in the dialog,
    // and fehler the exact list of error numbers.
    const struct
    {
        const char *why;
        int typ;
        QString server, sender, empfaenger;
        int umfang;
        int antwort;
        int anhaenge;
        bool gepackt;
        QList<int> fehler;
    } cases[] = {
        {"no sender", 1, server, QString(), QStringLiteral("a@b.test"), 0, mrOk, 0, false, {71}},
        {"no recipient",
         1,
         server,
         QStringLiteral("a@b.test"),
         QStringLiteral(" "),
         0,
         mrOk,
         0,
         false,
         {72}},
        {"no attachment, not sent without",
         1,
         server,
         QStringLiteral("a@b.test"),
         QStringLiteral("c@d.test"),
         2,
         mrNo,
         0,
         false,
         {218}},
        {"too many attachments for the mail program",
         0,
         QString(),
         QString(),
         QStringLiteral("c@d.test"),
         2,
         mrOk,
         256,
         false,
         {115}},
        {"too many recipients for the mail program",
         0,
         QString(),
         QString(),
         QStringLiteral("c@d.test;").repeated(200),
         2,
         mrOk,
         0,
         false,
         {116}},
    };
    // All cases share one window and one archive folder, so files created in one case are still
    // there in the next.
    for (const auto &f : cases) {
        SCOPED_TRACE(f.why);
        m_e.EMailTyp = f.typ;
        m_e.EMailServer = f.server;
        m_e.EMailAbsender = f.sender;
        m_e.EMailEmpfaenger = f.empfaenger;
        // Recipients and copies together make 200 + 56 = 256 addresses. Just the case that expects
        // 116 gets the copies.
        m_e.EMailKopieAn = f.typ == 0 && f.fehler == QList<int>{116}
                               ? QStringLiteral("e@f.test;").repeated(56)
                               : QString();
        m_e.EMailUmfang = f.umfang;
        Oeffne();
        // The panel with the general mail fields belongs to SMTP and is hidden for the mail
        // program.
        EXPECT_EQ(c<QWidget>("paEMailAllgemein")->isVisible(), f.typ != 0);
        c<QCheckBox>("cbAnhaengeGepackt")->setChecked(f.gepackt);
        if (f.anhaenge > 0) {
            // Added through the open dialog: files chosen in the archive folder.
            QStringList namen;
            // The files must really exist, as the dialog does not accept unknown names. The
            // content "x" makes Archiv() create them.
            for (int i = 0; i < f.anhaenge; ++i)
                namen << QFileInfo(Archiv(QStringLiteral("0001_C_%1.hvc").arg(i), "x")).fileName();
            // Set up before the click, because the open dialog blocks the call until it is
            // answered. "fileNameEdit" is the input line of Qt's own dialog; several names are
            // entered there in quotes, separated by blanks.
            TestKit::ModalAnswer<QFileDialog> waehle([&](QFileDialog *d) {
                TestKit::control<QLineEdit>(d, QStringLiteral("fileNameEdit"))
                    ->setText(QLatin1Char('"') + namen.join(QStringLiteral("\" \"")) +
                              QLatin1Char('"'));
                // accept() is protected in QFileDialog but public in QDialog, hence the cast.
                static_cast<QDialog *>(d)->accept();
            });
            m_w->sbAnhangAuswaehlenClick();
            ASSERT_TRUE(waehle.came());
            // The list started empty, so it holds exactly the chosen files.
            EXPECT_EQ(m_w->Anhaenge().size(), f.anhaenge);
        }
        MessageAnswers antworten(f.antwort);
        m_w->bbSendenClick();
        QList<int> nummern;
        // Each text starts with its number in brackets: characters 1 to 3 of "(070) ..." are
        // "070", which gives 70.
        for (const QString &t : m_w->Fehlertexte())
            nummern << t.mid(1, 3).toInt();
        EXPECT_EQ(nummern, f.fehler) << m_w->Fehlertexte().join('\n').toStdString();
        EXPECT_TRUE(Dateien(m_e.ArchivVerzeichnis).filter(QStringLiteral(".LOG")).isEmpty())
            << "nothing sent, no protocol";
        // Hidden and not closed, so the next case starts without the steps that run on closing.
        m_w->hide();
    }
    // Without a server "S&enden" is disabled from the start, with (070) in the error list.
    m_e.EMailTyp = 1;
    // Blanks count as no server.
    m_e.EMailServer = QStringLiteral("  ");
    Oeffne();
    EXPECT_FALSE(c<QPushButton>("bbSenden")->isEnabled());
    EXPECT_EQ(m_w->Fehlertexte(), QStringList(QStringLiteral("(070) Es ist kein eMail-Server "
                                                             "angegeben! Bitte erst über "
                                                             "Einstellungen angeben!")));
}

TEST_F(MailWindow, AMailWithoutAttachmentCarriesTheTextAloneAndWritesNoProtocol)
{
    MailTest::SmtpSink sink;
    ASSERT_FALSE(sink.Port().isEmpty()) << sink.Error().toStdString();
    m_e.EMailServer = QStringLiteral("127.0.0.1:") + sink.Port();
    m_e.EMailUmfang = 2; // chosen by hand: the list starts empty
    Oeffne();
    EXPECT_TRUE(m_w->Anhaenge().isEmpty());
    c<QTextEdit>("edEMailBody")->setPlainText(QStringLiteral("Nur Text"));
    // Yes sends the mail without attachments; the case with error 218 above shows that No stops
    // it.
    MessageAnswers ja(mrYes);
    m_w->bbSendenClick();
    EXPECT_EQ(ja.texts().size(), 1) << "the warning about the missing attachments";
    const QJsonArray teile =
        sink.Json(QStringLiteral("1.parts.json"))[QStringLiteral("parts")].toArray();
    // The text is the only part, since an empty list brings no protocol with it.
    ASSERT_EQ(teile.size(), 1);
    EXPECT_EQ(sink.Read(QStringLiteral("1.part0")).trimmed(), QByteArray("Nur Text"));
    EXPECT_TRUE(Dateien(m_e.ArchivVerzeichnis).filter(QStringLiteral(".LOG")).isEmpty());
}

// Both blocks use the same window and archive. The second relies on the first having failed, as
// its containers must still be there unprocessed.
TEST_F(MailWindow, TheMailProgramGetsTheContainersOrOneArchive)
{
    m_e.EMailTyp = 0;
    m_e.EMailKopieAn = QStringLiteral("chef@example.test");
    {
        // Not packed, and the mail program reports a failure: the error number, nothing filed.
        Mailprogramm programm(m_ordner, 3);
        Oeffne();
        EXPECT_FALSE(c<QWidget>("paEMailAllgemein")->isVisible());
        MessageAnswers antworten(mrOk);
        m_w->bbSendenClick();
        // The exit code of the program is shown, padded to two places.
        EXPECT_EQ(c<QLabel>("paStatus")->text(),
                  QStringLiteral("Fehler beim Versenden der Nachricht ( 3)"));
        const QStringList a = programm.Argumente();
        EXPECT_EQ(a.mid(0, 3), QStringList({QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                            QStringLiteral("DROVANA_VPN: DTCO-Dateien für "
                                                           "Mandant 0001")}));
        // Each file has its own --attach, in contrast to the packed case below.
        EXPECT_EQ(a.count(QStringLiteral("--attach")), 4) << "three containers and the protocol";
        EXPECT_TRUE(a.contains(Archiv(QStringLiteral("0001_C_20240301_DRIVER.hvc"))));
        // The recipient comes last and without an option; the copy is introduced by --cc.
        EXPECT_EQ(a.mid(a.size() - 3),
                  QStringList({QStringLiteral("--cc"), QStringLiteral("chef@example.test"),
                               QStringLiteral("buero@example.test")}));
        m_w->close();
        EXPECT_TRUE(antworten.texts().isEmpty());
        EXPECT_EQ(Dateien(m_e.ArchivVerzeichnis).filter(QStringLiteral(".hvc")).size(), 3);
    }
    {
        // Packed: one archive of the program folder with the bare names, there as long as the
        // window is open; on closing the containers are filed.
        Mailprogramm programm(m_ordner, 0);
        Oeffne();
        c<QCheckBox>("cbAnhaengeGepackt")->setChecked(true);
        MessageAnswers antworten(mrOk);
        m_w->bbSendenClick();
        const QStringList a = programm.Argumente();
        // The single archive takes the place of the four attachments.
        ASSERT_EQ(a.count(QStringLiteral("--attach")), 1) << a.join(' ').toStdString();
        const QString zip = a.at(a.indexOf(QStringLiteral("--attach")) + 1);
        EXPECT_EQ(zip, m_ordner.filePath(QStringLiteral("drovana_20240305_140709.zip")));
        // The text names the attached archive at its end, in angle brackets.
        EXPECT_TRUE(a.at(a.indexOf(QStringLiteral("--body")) + 1)
                        .endsWith(QStringLiteral("<drovana_20240305_140709.zip>")));
        int code = 0;
        // Opens the copy the script made while it ran. The copy exists only if the archive was
        // there at that moment.
        zip_t *z = zip_open(QFile::encodeName(zip + ".seen").constData(), ZIP_RDONLY, &code);
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(zip_get_num_entries(z, 0), 4) << "three containers and the protocol";
        // Finds the entry by its bare name; the result would be -1 if the entry had been stored
        // with its folder.
        EXPECT_GE(zip_name_locate(z, "0001_M_20240302_VIN.hvc", 0), 0);
        zip_close(z);
        EXPECT_TRUE(QFile::exists(zip));
        m_w->close();
        // The archive must outlast the hand-over, as a mail program may read it later, so it is
        // removed on closing and not right after sending.
        EXPECT_FALSE(QFile::exists(zip));
        EXPECT_EQ(antworten.texts().last(),
                  QStringLiteral("3 Dateien ins EMail-Verzeichnis (Archiv) kopiert !"));
    }
}

// Follows the whole path from the menu action: the main window reads its settings file, opens the
// mail window with them, and takes over the changed settings when that closes.
TEST(TfoDROVANA_VPN_Main, TheMailActionSendsOnTheMainWindowsSettingsAndTakesThemBack)
{
    QTemporaryDir ordner, laufzeit;
    const QByteArray vorher = qgetenv("XDG_RUNTIME_DIR");
    // Set before the main window is built, so that its run uses a folder of this test.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(laufzeit.path()));
    {
        // The inner block closes the file, so the settings are on disk before the main window
        // reads them. Tenant 7 matches the "0007" in the container name, and type 0 selects the
        // mail program.
        QFile ini(EinstellungenDatei(ordner.path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Mandant]\nNr=7\n[Kartenleser]\nTyp=\n[EMail]\nTyp=0\n"
                  "Empfaenger=buero@example.test\n");
    }
    QDir(ordner.path()).mkpath(QStringLiteral("VPN_ARCHIV"));
    QFile container(ordner.filePath(QStringLiteral("VPN_ARCHIV/0007_C_a.hvc")));
    ASSERT_TRUE(container.open(QIODevice::WriteOnly));
    container.write(Inhalt(1));
    // Writes the content out before the windows look at the folder.
    container.close();
    {
        Mailprogramm programm(ordner, 0);
        MessageAnswers antworten(mrOk);
        TfoDROVANA_VPN_Main::Optionen o;
        o.ProgrammOrdner = ordner.path();
        o.Argumente = {QStringLiteral("x")};
        o.Uhr = [] { return Jetzt; };
        o.Programmaktualisierung = false;
        TfoDROVANA_VPN_Main haupt(o);
        // Makes the mail window known to the main window and therefore has to come before the
        // action.
        RegistriereFensterSK(haupt);
        // A value other than 0, so that the reset by the mail window shows.
        haupt.Einstellungen().AnzahlGelesen = 1;
        haupt.show();
        QStringList liste;
        // Has to be prepared before the trigger, which does not return while the mail window is
        // open. The list is copied out because the window is not available afterwards; close()
        // files the container and ends the wait.
        TestKit::ModalAnswer<TfoEMailVersandSK> senden([&](TfoEMailVersandSK *w) {
            liste = w->Anhaenge();
            w->bbSendenClick();
            w->close();
        });
        TestKit::control<QAction>(&haupt, QStringLiteral("acSendenAnEMailEmpfaenger"))->trigger();
        ASSERT_TRUE(senden.came());
        // The main window's archive folder reached the mail window, which found the container
        // there.
        EXPECT_EQ(liste, QStringList(container.fileName()));
        EXPECT_TRUE(programm.Argumente().contains(container.fileName()));
        EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("VPN_ARCHIV/0007_C_a.AAA"))));
        EXPECT_TRUE(QFile::exists(ordner.filePath(QStringLiteral("VPN_EMAIL/0007_C_a.hvc"))));
        // These are the main window's own settings, so the mail window's changes have come back to
        // it.
        EXPECT_TRUE(haupt.Einstellungen().EMailGesendet);
        EXPECT_EQ(haupt.Einstellungen().AnzahlGelesen, 0);
        // The renamed container is still in the folder but no longer counts, and the display has
        // been refreshed.
        EXPECT_EQ(haupt.StatusText(1), QStringLiteral("Lokales Archiv: 0 Dateien"));
        haupt.close();
    }
    // Restored after the inner block, when the main window no longer exists.
    qputenv("XDG_RUNTIME_DIR", vorher);
}
