// The windows of the database tools offscreen: the reorganisation run from its start button,
// the reset's start button following both boxes and the script, the record size of a table,
// and the e-mail window sending packed attachments to aiosmtpd in a zip that opens with the
// recipient's password.

#include "fo_AuswahlArchivdateien.h"
#include "fo_DBReset.h"
#include "fo_DBReset_logic.h"
#include "fo_Datenbankreorganisation.h"
#include "fo_Datenbankreorganisation_logic.h"
#include "fo_EMailVersand.h"
#include "fo_GetTableSize.h"

#include "HvbDBTy.h"
#include "HvbMain.h"
#include "MailTestSupport.h"
#include "TestSql.h"
#include "db_params.h"
#include "fo_AbsDMBasis.h"
#include "fo_DM_tables.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_hlib.h"
#include "upnet.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <zip.h>

using TestKit::control;

namespace {

// Operates the windows of the database tools through their named controls, on an embedded database
// with just the tables listed in SetUp. Execute blocks until its window closes, so the tests that
// use it queue a zero timer beforehand; the timer clicks, copies the results into local variables
// and closes the window. The other tests call the window's methods directly. What lies outside the
// database, such as the name of the settings file or the mail program, is put back by the test
// that changes it, because later tests in the same process would see it.
class DatabaseToolWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TRecSystemEinstellungen s;
        s.DBPfad = m_dir.path();
        s.DBParam.DB = HvbDBTy::DBKindEmbedded;
        s.DBParam.Datenbank = m_dir.filePath(QStringLiteral("drovana.sqlite"));
        m_dm.SetSystemEinstellungen(s);
        m_dm.ConfigDatabase();
        ASSERT_TRUE(m_dm.Connection()->CreateDatabase());
        ASSERT_TRUE(m_dm.OpenDatabase());
        // A window that reads a further table needs its name in this list; nothing else creates
        // the program's tables here.
        for (const char *t : {"MANDANT", "ARCHIVDATEIEN", "LOGBUCH", "EINSTELLUNGEN", "ADRESSEN",
                              "PROPERTIES", "SATZZAEHLER"})
            ASSERT_TRUE(Exec(findTable(QString::fromLatin1(t))->CreateSQL)) << t;
    }
    // Runs after each test, so the next one starts unattended whatever the last one did with its
    // answers.
    void TearDown() override { SetUnattendedMode(true); }
    bool Exec(const QString &sql) { return TestSql::Exec(m_dm.Connection(), sql); }
    // Saves a picture of the window in the folder named by the environment variable
    // DROVANA_PICTURES. Without the variable it goes into the temporary folder and disappears with
    // it. No test reads the pictures.
    void Picture(QWidget &w, const char *name)
    {
        // Takes the size the layout asks for, but in neither direction less than the window's
        // minimum.
        w.resize(w.sizeHint().expandedTo(w.minimumSize()));
        w.grab().save(QDir(QString::fromLocal8Bit(qgetenv("DROVANA_PICTURES")).isEmpty()
                               ? m_dir.path()
                               : QString::fromLocal8Bit(qgetenv("DROVANA_PICTURES")))
                          .filePath(QString::fromLatin1(name)));
    }

    // The folder is declared before m_dm so that it is destroyed after it; the database file lies
    // inside.
    QTemporaryDir m_dir;
    TfoAbsDMBasis m_dm;
};

TEST_F(DatabaseToolWindowTest, ReorganisationRunsFromItsStartButton)
{
    TestKit::MessageAnswers answers(mrOk);
    TfoDatenbankreorganisation window(WindowSession{}, m_dm, nullptr);
    bool enabled = false;
    QStringList protocol;
    // The timer is set before Execute and fires as soon as the window's event loop runs. Set after
    // Execute, it would come only when the window had already been closed.
    QTimer::singleShot(0, &window, [&] {
        auto *start = control<QPushButton>(&window, QStringLiteral("bbStart"));
        // Read before the click, because the button is disabled once the run is over.
        enabled = start->isEnabled();
        // click() calls the connected slot directly, so the protocol can be read in the next
        // statement without waiting.
        start->click();
        protocol = control<QPlainTextEdit>(&window, QStringLiteral("edProtokoll"))
                       ->toPlainText()
                       .split(QLatin1Char('\n'));
        Picture(window, "reorganisation.png");
        window.close();
    });
    window.Execute();
    EXPECT_TRUE(enabled);
    // Either ending is accepted: the last line about the user being logged on again, or the
    // closing line anywhere in the protocol. Splitting even an empty text gives one entry, so
    // last() has something to return once the timer has run.
    EXPECT_TRUE(protocol.last().endsWith(QStringLiteral("Benutzer wieder angemeldet")) ||
                protocol.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Datenbankreorganisation beendet")));
    EXPECT_FALSE(window.Run().Failed());
    // The window is closed but still exists as a local object, so its controls can be asked after
    // Execute.
    EXPECT_FALSE(control<QPushButton>(&window, QStringLiteral("bbStart"))->isEnabled());
    EXPECT_TRUE(m_dm.Connection()->Connected());
}

TEST_F(DatabaseToolWindowTest, ResetStartNeedsBothBoxesAndTheScript)
{
    TestKit::MessageAnswers answers(mrOk);
    TfoDBReset window(WindowSession{}, m_dm);
    // Has to be set before Init, which looks for the script in this folder. The folder has none
    // yet, hence the message (096).
    window.Run().ProgramDirectory = m_dir.path();
    window.Init();
    auto *reset = control<QCheckBox>(&window, QStringLiteral("cbDBReset"));
    auto *archiv = control<QCheckBox>(&window, QStringLiteral("cbArchivLoeschen"));
    auto *start = control<QPushButton>(&window, QStringLiteral("bbStart"));
    // ASSERT and not EXPECT, because front() must not be called on an empty list.
    ASSERT_FALSE(window.Fehlertexte().isEmpty());
    EXPECT_TRUE(window.Fehlertexte().front().startsWith(QStringLiteral("(096)")));
    reset->click();
    archiv->click();
    EXPECT_FALSE(start->isEnabled()); // no script
    QFile script(m_dir.filePath(QStringLiteral("Reset_drovana.sql")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("DELETE FROM ARCHIVDATEIEN;");
    // Closed by hand so that the content is on disk before the window looks for the script and the
    // reset reads it.
    script.close();
    // Init looks for the script again and leaves the boxes as they are: both are still ticked, so
    // the button is enabled without another click.
    window.Init();
    EXPECT_TRUE(start->isEnabled());
    reset->click();
    EXPECT_FALSE(start->isEnabled());
    reset->click();
    Picture(window, "reset.png");

    // Refusing the question starts nothing; a reset runs once per opening.
    answers.setAnswer(mrNo);
    start->click();
    EXPECT_TRUE(start->isEnabled());
    answers.setAnswer(mrYes);
    start->click();
    // One question 97 for each of the two clicks, the refused and the accepted one, and no other
    // message in between.
    EXPECT_EQ(answers.numbers(), (QList<int>{97, 97}));
    EXPECT_TRUE(
        window.Run().Protocol().contains(QStringLiteral("Rücksetzen der Datenbank beendet")))
        << window.Run().Protocol().join('\n').toStdString();
    EXPECT_FALSE(start->isEnabled());
    // Two clicks untick the box and tick it again, which before the run was enough to enable the
    // button.
    reset->click();
    reset->click();
    EXPECT_FALSE(start->isEnabled()) << "the boxes do not offer a second run";
}

TEST_F(DatabaseToolWindowTest, RecordSizeOfATable)
{
    // The expected 52 is made up of 4 bytes for the INTEGER, 40 for the VARCHAR(40) and 8 for the
    // TIMESTAMP.
    ASSERT_TRUE(Exec(QStringLiteral("CREATE TABLE T_GROESSE (ID INTEGER, NAME VARCHAR(40), "
                                    "DATUM TIMESTAMP)")));
    TfoGetTableSize window(WindowSession{}, m_dm.Connection());
    // The name is typed in small letters although the table was created in capitals; the window
    // has to find it all the same.
    control<QLineEdit>(&window, QStringLiteral("edTable"))->setText(QStringLiteral("t_groesse"));
    window.Button1Click();
    EXPECT_EQ(control<QLabel>(&window, QStringLiteral("laRecordsize"))->text(),
              QStringLiteral("52"));
    // Text after the name makes the input no table name. The window must answer "not available"
    // and run none of it, so LOGBUCH has to be there afterwards.
    control<QLineEdit>(&window, QStringLiteral("edTable"))
        ->setText(QStringLiteral("T_GROESSE; DROP TABLE LOGBUCH"));
    window.Button1Click();
    EXPECT_EQ(control<QLabel>(&window, QStringLiteral("laRecordsize"))->text(),
              QStringLiteral("not available"));
    EXPECT_TRUE(m_dm.Connection()->GetTableNames().contains(QStringLiteral("LOGBUCH"),
                                                            Qt::CaseInsensitive));
}

TEST_F(DatabaseToolWindowTest, PackedAttachmentsReachTheServerWithThePassword)
{
    MailTest::SmtpSink sink;
    // An empty port means that the mail server did not start; Error() then gives the reason.
    ASSERT_FALSE(sink.Port().isEmpty()) << sink.Error().toStdString();
    TRecEinstellungenEMail mail;
    // Type 1 sends by SMTP to the server entered here, type 0 hands the mail to the desktop's mail
    // program. Server and port are one text, separated by a colon.
    mail.Typ = 1;
    mail.Server = QStringLiteral("127.0.0.1:") + sink.Port();
    tuEinstellungen(m_dm.Connection()).SetEMailServer(mail);
    tuAdressen adressen(m_dm.Connection());
    // InitSatz prepares the record and therefore comes before the fields are filled. InsertSatz
    // stores it, and its ID is what the window is given later.
    adressen.InitSatz();
    adressen.Rec.Mandant = 1;
    adressen.Rec.Name = QStringLiteral("Behörde");
    adressen.Rec.EMail = QStringLiteral("amt@behoerde.example");
    adressen.Rec.CCEMail = QStringLiteral("kopie@behoerde.example");
    adressen.Rec.EMail_Betreff = QStringLiteral("Archivdaten");
    adressen.Rec.Anhaenge_Gepackt = 1;
    adressen.Rec.Anhaenge_Verschluesselt = 1;
    adressen.Rec.Anhaenge_Passwort = QStringLiteral("Amt-2026!");
    adressen.InsertSatz();
    ASSERT_EQ(adressen.GetFehlercode(), 0);
    const QString file = m_dir.filePath(QStringLiteral("C_20261201.DDD"));
    {
        // The inner block closes the file before the window packs it, so all 2000 bytes are on
        // disk by then.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2000, 'k'));
    }
    TestKit::MessageAnswers answers(mrOk);
    tuMandant mandant(m_dm.Connection());
    // The tenant exists in memory only; no MANDANT row is written for this test.
    mandant.Rec.Email = QStringLiteral("dispo@spedition.example");
    WindowSession windowSession;
    // The session holds only a pointer, so mandant has to outlive the window. It is declared
    // earlier and thus destroyed later.
    windowSession.Mandant = &mandant;
    TfoEMailVersand window(windowSession, m_dm.Connection());
    window.SetAnhaenge(file);
    window.SetText(QStringLiteral("Anbei die Dateien."));
    QString status;
    QTimer::singleShot(0, &window, [&] {
        // Takes the stored address over into the window by its ID. The subject "Archivdaten"
        // checked below comes from that record; the test does not enter it anywhere else.
        window.UebernehmeAdresse(adressen.ID,
                                 control<QLineEdit>(&window, QStringLiteral("edEMailEmpfaenger")));
        Picture(window, "email.png");
        window.bbSendenClick();
        status = control<QLabel>(&window, QStringLiteral("paStatus"))->text();
        window.close();
    });
    window.Execute();
    EXPECT_EQ(status, QStringLiteral("Nachricht erfolgreich versandt"));
    // The mail server stores the first message under the number 1: part0 is the text, part1 the
    // attached zip.
    const QJsonObject parts = sink.Json(QStringLiteral("1.parts.json"));
    EXPECT_EQ(parts[QStringLiteral("subject")].toString(), QStringLiteral("Archivdaten"));
    const QByteArray zipBytes = sink.Read(QStringLiteral("1.part1"));
    ASSERT_FALSE(zipBytes.isEmpty());
    // The text of the mail has to mention the packed file, whose name begins with drovana_.
    EXPECT_TRUE(sink.Read(QStringLiteral("1.part0")).contains("<drovana_"));
    // The received zip opens with the recipient's password only.
    const QString received = m_dir.filePath(QStringLiteral("received.zip"));
    {
        QFile f(received);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zipBytes);
    }
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(received).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(zip_get_num_entries(archive, 0), 1);
    // Without a password libzip gives a null pointer for an encrypted member. This shows that the
    // attachment is really encrypted and not just packed.
    EXPECT_EQ(zip_fopen_index(archive, 0, 0), nullptr);
    zip_file_t *member = zip_fopen_index_encrypted(archive, 0, 0, "Amt-2026!");
    ASSERT_NE(member, nullptr);
    // Filled with zero bytes beforehand, so a read that stops early cannot pass for the expected
    // 2000 letters.
    QByteArray content(2000, '\0');
    EXPECT_EQ(zip_fread(member, content.data(), 2000), 2000);
    zip_fclose(member);
    // Closes the archive without writing anything back; the member has to be closed before.
    zip_discard(archive);
    EXPECT_EQ(content, QByteArray(2000, 'k'));
    // The packed file is deleted after the dispatch.
    EXPECT_TRUE(QDir(GetProgramDir()).entryList({QStringLiteral("drovana_*.zip")}).isEmpty());
}

// Without a mail program set up the desktop's hand-over tool ends with 3 ("a required tool could
// not be found", xdg-utils): the window names the failure and says what the user can do.
TEST_F(DatabaseToolWindowTest, NoMailProgramSaysHowToSend)
{
    TRecEinstellungenEMail mail;
    mail.Typ = 0;
    tuEinstellungen(m_dm.Connection()).SetEMailServer(mail);
    // Kept so that the program's own setting can be put back after the window has closed.
    const QString vorher = SendMailProgram();
    const QString werkzeug = m_dir.filePath(QStringLiteral("xdg-email"));
    {
        QFile f(werkzeug);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This script takes the place of the desktop tool and does nothing but end with 3, the
        // code that appears in the status text below.
        f.write("#!/bin/sh\nexit 3\n");
    }
    // The script needs the right to be executed, and it is closed before it is started, since
    // Linux refuses to run a file that is still open for writing.
    QFile::setPermissions(werkzeug, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SetSendMailProgram(werkzeug);
    TestKit::MessageAnswers answers(mrOk);
    TfoEMailVersand window(WindowSession{}, m_dm.Connection());
    window.SetText(QStringLiteral("Anbei die Dateien."));
    QString status;
    QStringList fehler;
    QTimer::singleShot(0, &window, [&] {
        control<QLineEdit>(&window, QStringLiteral("edEMailEmpfaenger"))
            ->setText(QStringLiteral("amt@behoerde.example"));
        window.bbSendenClick();
        status = control<QLabel>(&window, QStringLiteral("paStatus"))->text();
        fehler = window.Fehlertexte();
        window.close();
    });
    window.Execute();
    // Put back before the checks: a failing ASSERT leaves the test at once and would otherwise
    // hand the script's path on to later tests.
    SetSendMailProgram(vorher);
    EXPECT_EQ(status, QStringLiteral("Fehler beim Versenden der Nachricht ( 3)"));
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler.last().contains(QStringLiteral("kein E-Mail-Programm eingerichtet")))
        << fehler.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fehler.last().contains(QStringLiteral("SMTP")));
}

TEST_F(DatabaseToolWindowTest, SmtpWithoutServerDisablesSending)
{
    TRecEinstellungenEMail mail;
    // Type 1 with the server left empty. Init has to report (070) and keep the send button
    // disabled, so no attempt to send can be started.
    mail.Typ = 1;
    tuEinstellungen(m_dm.Connection()).SetEMailServer(mail);
    TfoEMailVersand window(WindowSession{}, m_dm.Connection());
    window.Init();
    EXPECT_FALSE(control<QPushButton>(&window, QStringLiteral("bbSenden"))->isEnabled());
    ASSERT_FALSE(window.Fehlertexte().isEmpty());
    EXPECT_TRUE(window.Fehlertexte().front().startsWith(QStringLiteral("(070)")));
}

// "für Datenarchivierung" proposes its folder beside the program's working folders (the folder
// of the settings file), not among the program files.
TEST_F(DatabaseToolWindowTest, TheDataArchiveFolderLiesBesideTheWorkingFolders)
{
    const QString vorher = GetIniFileName();
    SetIniFileName(m_dir.filePath(QStringLiteral("drovana.ini")));
    // The last argument chooses the use of the window: 1 for the data archive, 0 for the selection
    // for a mail as in the next test.
    TfoAuswahlArchivdateien window(WindowSession{}, m_dm.Connection(), 1);
    window.Init();
    const QString vorschlag = control<QLineEdit>(&window, QStringLiteral("edDatenarchiv"))->text();
    // The old name is restored before the comparison. The proposal was already read, so the change
    // no longer affects it.
    SetIniFileName(vorher);
    EXPECT_EQ(vorschlag, m_dir.filePath(QStringLiteral("Datenarchiv/")));
}

TEST_F(DatabaseToolWindowTest, SelectionHandsTheMarkedFilesToTheMailWindow)
{
    const QString archive = m_dir.filePath(QStringLiteral("archiv"));
    QDir().mkpath(archive);
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO MANDANT (Mandant, Name, ArchivVerzeichnis) "
                                    "VALUES (1, 'Spedition', '%1')")
                         .arg(archive)));
    // 10 November lies inside the period of 1 to 30 November chosen below, so the date excludes
    // none of the three files.
    const double day = QDateTimeToDateTime(QDateTime(QDate(2026, 11, 10), QTime(0, 0)));
    for (int id : {1, 2, 3}) {
        THvbQuery q;
        q.SetConnection(m_dm.Connection());
        q.SetSQL(QStringLiteral("INSERT INTO ARCHIVDATEIEN (ID, Mandant, Herkunft, Dateiname, "
                                "DateiPfad, ID_Karte, ID_Fahrzeug, AktivitaetVon, "
                                "AktivitaetBis, ArchivDatum) VALUES (:I, 1, :H, :N, :P, 1, -1, "
                                ":D, :D, :D)"));
        q.ParamByName(QStringLiteral("I")).SetAsInteger(id);
        // Files 1 and 2 get the origin 3 and file 3 the origin 7. Apart from number and name this
        // is their only difference, so with scope 2 the list has to show two entries and not
        // three.
        q.ParamByName(QStringLiteral("H")).SetAsInteger(id == 3 ? 7 : 3);
        q.ParamByName(QStringLiteral("N")).SetAsString(QStringLiteral("C_%1.DDD").arg(id));
        q.ParamByName(QStringLiteral("P")).SetAsString(archive);
        // The statement uses :D three times; setting it once by name fills the start, the end and
        // the archive date.
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(day);
        ASSERT_TRUE(q.ExecSQL());
        QFile f(QDir(archive).filePath(QStringLiteral("C_%1.DDD").arg(id)));
        // Opening for writing creates the file. It stays empty, because only its path matters
        // here.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    tuMandant mandant(m_dm.Connection());
    mandant.LeseMandant(1);
    WindowSession windowSession;
    windowSession.Mandant = &mandant;
    TfoAuswahlArchivdateien window(windowSession, m_dm.Connection(), 0);
    window.Init();
    window.SetUmfang(2);
    window.SetZeitraum(QDate(2026, 11, 1), QDate(2026, 11, 30));
    QStringList attachments;
    // Called with the mail window that the selection has filled. Its attachment field holds one
    // path per line, hence the split.
    window.OnEMailVersand = [&](TfoEMailVersand &mail) {
        attachments = control<QPlainTextEdit>(&mail, QStringLiteral("edEmailAnhang"))
                          ->toPlainText()
                          .split(QLatin1Char('\n'));
    };
    window.bbDateienAuswaehlenClick();
    auto *list = control<QTreeWidget>(&window, QStringLiteral("lvDateien"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("CR"));
    // With the second entry unticked only C_1.DDD may reach the mail window.
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(window.MarkierteAnzahl(), 1);
    Picture(window, "selection.png");
    window.bbSendenAnEmailEmpfaengerClick();
    EXPECT_EQ(attachments, QStringList{QDir(archive).filePath(QStringLiteral("C_1.DDD"))});
    // With nothing marked there is nothing to send, so the button has to be disabled.
    window.AlleMarkieren(false);
    EXPECT_FALSE(
        control<QPushButton>(&window, QStringLiteral("bbSendenAnEmailEmpfaenger"))->isEnabled());
}

} // namespace
