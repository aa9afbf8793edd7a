/*
 * Exercises the login from the command line switches and the password rules to the record of who
 * is logged in where. The first tests work on plain values; the LoginEngine tests create users and
 * tenants in real tables for each engine and drive TLoginLogik through callbacks that stand in for
 * its windows. The state that decides most outcomes is the BENUTZER row: Aktiv and IPAdresse tell
 * whether and at which workstation a user is logged in, so tests set or reset these columns before
 * an attempt. Where another workstation has to answer, TStatusServer plays it with a real socket.
 */
#include "fo_Login_logic.h"
#include "HvbDBSvc.h"
#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Mandant.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QBuffer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <thread>

#include <unistd.h>

using namespace TestEngines;

namespace {

/**
 * A database supervisor of another workstation, in a thread of its own: it answers the status
 * request with the user logged in there, or accepts the connection and never answers.
 */
class TStatusServer
{
public:
    // Returns only once the thread has published its port, so Adresse can be recorded in the
    // database as soon as the object exists.
    TStatusServer(bool antwortet, QString benutzer)
        : m_antwortet(antwortet), m_benutzer(std::move(benutzer))
    {
        // -1 means not decided yet, 0 that listen() failed, and a larger value is the port. The
        // variable lives on the constructor's stack; the thread may hold a reference to it because
        // it writes it exactly once, and the constructor waits for that write.
        std::atomic<int> port{-1};
        // Started in the body, not in the initialiser list, so every member is initialised before
        // the thread reads it.
        m_thread = std::thread([this, &port] {
            // A Qt socket object belongs to the thread that creates it, so the server is built in
            // here and not as a member. The thread has no event loop and uses the blocking waitFor
            // calls instead.
            QTcpServer server;
            // Port 0 lets the system pick a free one, so several servers can run side by side.
            if (!server.listen(QHostAddress::LocalHost, 0)) {
                port = 0;
                return;
            }
            port = server.serverPort();
            // Destroying a socket closes its connection, which the asking side would notice at
            // once instead of running into its time limit. Declared after server, the list is
            // destroyed first; each socket is also a child of the server, which would otherwise
            // delete it before its unique_ptr does.
            std::vector<std::unique_ptr<QTcpSocket>> offen;
            while (!m_stop) {
                // The short wait brings the loop back to m_stop, so the destructor waits about 50
                // ms at most while nobody connects.
                if (!server.waitForNewConnection(50))
                    continue;
                std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
                QByteArray request;
                // TCP may deliver the record in pieces, so reading goes on until Size bytes are
                // there or 2000 ms pass without new data.
                while (request.size() < TRecSupervisor::Size && socket->waitForReadyRead(2000))
                    request += socket->readAll();
                // Counted before the reply is written, so a test that has received its answer
                // already sees the new count. Silent servers count their requests too.
                ++Anfragen;
                if (m_antwortet && request.size() >= TRecSupervisor::Size) {
                    // The reply starts as a copy of the request; only the command and the status
                    // text are replaced.
                    TRecSupervisor reply = TRecSupervisor::FromByteArray(request);
                    reply.SetCommand(HvbDBSvc::CmdReply);
                    reply.SetText(TRecSupervisor::OffStatus, m_benutzer);
                    socket->write(reply.ToByteArray());
                    // Without an event loop nothing else would push the written bytes out.
                    socket->waitForBytesWritten(2000);
                }
                offen.push_back(std::move(socket)); // a silent one keeps its line open
            }
        });
        while (port.load() < 0)
            std::this_thread::yield();
        Adresse = QStringLiteral("127.0.0.1:%1").arg(port.load());
    }
    ~TStatusServer()
    {
        // The flag has to be set before join(), or the loop would never end. The join itself is
        // needed because destroying a std::thread that is still joinable terminates the program.
        m_stop = true;
        m_thread.join();
    }
    QString Adresse;
    // Atomic, like m_stop, because the server thread and the test use it at the same time.
    std::atomic<int> Anfragen{0};

private:
    bool m_antwortet;
    QString m_benutzer;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The workstation address the tests log in from unless they set another. A user recorded as active
// under this address counts as logged in at this same workstation, which leads to a question and
// not to a status request.
const QString Hier = QStringLiteral("127.0.0.1:9090");

// Each test starts with three tenants and three users. Tenants 1 and 2 share an existing archive
// directory, while tenant 3 names one that is never created. ADMIN has level 9000, FAHRER level 0,
// and SYS001 carries the mark of a new user, who has no password of his own yet.
class LoginEngine : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("BENUTZER"), QStringLiteral("BENUTZERMANDREF"),
                 QStringLiteral("MANDANT"), QStringLiteral("KFZSTATUSREF"),
                 QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")});
        // The inserts below need the tables, so nothing more is tried once creating them has
        // failed or the engine is skipped.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The mode is kept outside the fixture, so it is set for each test and does not depend on
        // what ran before.
        SetUnattendedMode(false);
        ASSERT_TRUE(m_archiv.isValid());
        m_mandant1 = NeuerMandant(1, m_archiv.path());
        NeuerMandant(2, m_archiv.path());
        NeuerMandant(3, m_archiv.filePath(QStringLiteral("fehlt")));
        m_admin = NeuerBenutzer(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"), 9000);
        m_fahrer = NeuerBenutzer(QStringLiteral("FAHRER"), QStringLiteral("FAHRT22"), 0);
        m_neu = NeuerBenutzer(QStringLiteral("SYS001"), tuBenutzer::NeuerBenutzerKennung(), 0);
    }

    void TearDown() override
    {
        // The handler is not part of the fixture either; one left in place would still be called
        // in the next test.
        SetUserMessageHandler(nullptr);
        TTabellenTest::TearDown();
    }

    // Returns the ID the record object holds after the insert. The check is an EXPECT because
    // ASSERT macros return without a value and cannot stand in a function that returns int.
    int NeuerBenutzer(const QString &name, const QString &passwort, int stufe)
    {
        tuBenutzer b;
        b.InitSatz();
        b.Rec.Benutzer = name;
        b.Rec.Passwort = passwort;
        b.Rec.Stufe = stufe;
        b.InsertSatz();
        EXPECT_EQ(b.GetFehlercode(), 0) << b.GetFehlertext().toStdString();
        return b.ID;
    }

    int NeuerMandant(int nummer, const QString &archiv)
    {
        tuMandant m;
        m.InitSatz();
        m.Rec.Mandant = nummer;
        m.Rec.Name = QStringLiteral("M%1").arg(nummer);
        m.Rec.ArchivVerzeichnis = archiv;
        m.InsertSatz();
        EXPECT_EQ(m.GetFehlercode(), 0) << m.GetFehlertext().toStdString();
        return m.ID;
    }

    /** Records the user as logged in at a workstation, as another program would have. */
    void AlsAktivEintragen(int id, const QString &adresse)
    {
        // Written with plain SQL, so none of the login's own checks or records come into play.
        // Both columns belong together: Aktiv says that a login exists, IPAdresse which
        // workstation is asked about it.
        ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 1, IPAdresse = '%1' where "
                                        "ID = %2")
                             .arg(adresse)
                             .arg(id)));
    }

    /** A login of the window's logic with the fields filled. */
    std::unique_ptr<TLoginLogik> Login(const QString &benutzer, const QString &passwort,
                                       int mandant = 1)
    {
        // The object keeps pointers to fixture members, and its callback captures this, so it must
        // not outlive the test. All logins of one test share m_benutzer and m_mandantObj, which
        // means that a later attempt replaces what an earlier one loaded.
        auto l = std::make_unique<TLoginLogik>();
        l->Benutzer = &m_benutzer;
        l->Mandant = &m_mandantObj;
        l->Arbeitsplatzadresse = Hier;
        l->FeldBenutzer = benutzer;
        l->FeldPasswort = passwort;
        l->FeldMandant = mandant;
        // Plays the window for a new password. An empty m_neuesPasswort stands for Cancel;
        // otherwise the new password is saved and handed back through neu, and the result is true
        // only if the update worked. m_dialoge and m_altImDialog let a test check how often it
        // opened and which old password it was given.
        l->OnKennwortDialog = [this](const QString &alt, QString &neu) {
            ++m_dialoge;
            m_altImDialog = alt;
            if (m_neuesPasswort.isEmpty())
                return false;
            m_benutzer.Rec.Passwort = m_neuesPasswort;
            m_benutzer.UpdateSatz();
            neu = m_neuesPasswort;
            return m_benutzer.GetFehlercode() == 0;
        };
        return l;
    }

    // A column name cannot be a bound parameter, so it is put into the text, while the id is
    // bound.
    int Spalte(const QString &spalte, int id)
    {
        return Anzahl(QStringLiteral("Select %1 from BENUTZER where ID = :I").arg(spalte), {id});
    }

    QTemporaryDir m_archiv;
    tuBenutzer m_benutzer;
    tuMandant m_mandantObj;
    int m_mandant1 = 0;
    int m_admin = 0;
    int m_fahrer = 0;
    int m_neu = 0;
    int m_dialoge = 0;
    QString m_altImDialog;
    QString m_neuesPasswort;
};

} // namespace

TEST(LoginSchalter, SwitchesAsTheCommandLineGivesThem)
{
    // Switch names match in any case and blanks around the user name are dropped. Without
    // /Mandant, or with a value such as abc that is no number, tenant 1 is used.
    const struct
    {
        QStringList args;
        bool benutzer;
        const char *name;
        bool passwort;
        int mandant;
        bool passthrough;
    } faelle[] = {
        {{"prog", "/Benutzer= admin ", "/Passwort=X1", "/Mandant=7"},
         true,
         "admin",
         true,
         7,
         false},
        {{"prog", "/BENUTZER=a", "/mandant=abc"}, true, "a", false, 1, false},
        {{"prog", "/Benutzer=a", "/Passthrough=True"}, true, "a", false, 1, true},
        {{"prog", "/Passthrough=false"}, false, "", false, 1, false},
        {{"prog", "/Passthrough=1"}, false, "", false, 1, true},
        {{"prog", "/Passthrough=-3"}, false, "", false, 1, true},
        {{"prog", "/Passthrough=0"}, false, "", false, 1, false},
        {{"prog", "/Passthrough=ja"}, false, "", false, 1, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.args.join(QLatin1Char(' ')).toStdString());
        const TLoginSchalter s = readLoginSwitches(f.args, nullptr);
        EXPECT_EQ(s.BenutzerGegeben, f.benutzer);
        EXPECT_EQ(s.Benutzer, QString::fromLatin1(f.name));
        EXPECT_EQ(s.PasswortGegeben, f.passwort);
        EXPECT_EQ(s.Mandant, f.mandant);
        // True and every number tried other than 0, even -3, switch it on; false, 0 and a word
        // such as ja leave it off.
        EXPECT_EQ(s.Passthrough, f.passthrough);
    }
}

TEST(LoginSchalter, PasswordComesThroughStandardInputNeverTheCommandLine)
{
    // A real pipe as the child's standard input.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const QByteArray geheim = "ZUGANG77\n";
    // The line is far smaller than a pipe's buffer, so write() finishes although nobody reads yet.
    ASSERT_EQ(write(fds[1], geheim.constData(), size_t(geheim.size())), geheim.size());
    // With the writing end closed the reader meets an end of file after the line and cannot block
    // waiting for more.
    close(fds[1]);
    QFile eingabe;
    // AutoCloseHandle passes the descriptor to the QFile, which is why only the writing end is
    // closed by hand.
    ASSERT_TRUE(eingabe.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
    // The switches made for a child program go straight back into the parser, so the writing and
    // the reading side are checked against each other.
    const QStringList args = QStringList{QStringLiteral("prog")} +
                             LoginSchalterFuerKindprogramm(QStringLiteral("ADMIN"), 4, true);
    for (const QString &a : args)
        EXPECT_FALSE(a.contains(QStringLiteral("ZUGANG77")));
    const TLoginSchalter s = readLoginSwitches(args, &eingabe);
    EXPECT_TRUE(s.PasswortAusEingabe);
    EXPECT_TRUE(s.PasswortGegeben);
    // The line break that ends the input is not part of the password.
    EXPECT_EQ(s.Passwort, QStringLiteral("ZUGANG77"));
    EXPECT_EQ(s.Benutzer, QStringLiteral("ADMIN"));
    EXPECT_EQ(s.Mandant, 4);
    EXPECT_TRUE(s.Passthrough);

    // Nothing on the input: no password, so no automatic login.
    QBuffer leer;
    const TLoginSchalter ohne = readLoginSwitches(args, &leer);
    EXPECT_FALSE(ohne.PasswortGegeben);
}

TEST(Sprachliste, LinesOfTheLanguageList)
{
    // A code is padded to three digits, so 40 becomes 040, while four digits, a letter in it or a
    // missing name refuse the line. The formats are checked one by one: 6 and 3 are kept in the
    // second row, but 7, 4, 2, 2 and 3 in the third each fall back to 1, as do a letter and
    // missing values in the fourth.
    const struct
    {
        const char *zeile;
        bool gelesen;
        const char *code;
        int datum, trennerDatum, trennerZeit, trennerDatumZeit, dezimal;
    } faelle[] = {
        {"826;English;GB;2;2;1;1;2", true, "826", 2, 2, 1, 1, 2},
        {"40;Deutsch (AT);AT;6;3;1;1;1", true, "040", 6, 3, 1, 1, 1},
        {"1;X;Y;7;4;2;2;3", true, "001", 1, 1, 1, 1, 1},
        {"250;Français;FR;a;;", true, "250", 1, 1, 1, 1, 1},
        {"  # 826;English", false, "", 1, 1, 1, 1, 1},
        {"   ", false, "", 1, 1, 1, 1, 1},
        {"1234;Lang", false, "", 1, 1, 1, 1, 1},
        {"82a;Kaputt", false, "", 1, 1, 1, 1, 1},
        {"826", false, "", 1, 1, 1, 1, 1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile);
        TObjSprachauswahl s;
        ASSERT_EQ(ParseSprachauswahl(QString::fromUtf8(f.zeile), s), f.gelesen);
        // For a refused line the remaining columns of the table are only fillers and are not
        // compared.
        if (!f.gelesen)
            continue;
        EXPECT_EQ(s.Code, QString::fromLatin1(f.code));
        EXPECT_EQ(s.DatumFormat, f.datum);
        EXPECT_EQ(s.TrennerDatum, f.trennerDatum);
        EXPECT_EQ(s.TrennerZeit, f.trennerZeit);
        EXPECT_EQ(s.TrennerDatumZeit, f.trennerDatumZeit);
        EXPECT_EQ(s.TrennerDezimal, f.dezimal);
    }
}

TEST(KennwortAenderung, ChecksInTheOrderTheDialogShowsThem)
{
    // Passwords are compared without regard to case, both with the old one (16) and with the
    // repetition (18). Three characters or none give 17, four are enough. The last row breaks two
    // rules, being too long and wrongly repeated, and must report the length.
    const struct
    {
        const char *alt, *neu, *wiederholung;
        int fehler;
    } faelle[] = {
        {"ALT1", "alt1", "ALT1", 16},
        {"ALT1", "ABC", "ABC", 17},
        {"ALT1", "", "", 17},
        {"ALT1", "NEU12", "NEU13", 18},
        {"ALT1", "NEU12", "neu12", 0},
        {"", "ABCD", "ABCD", 0},
        // At most 12 characters, refused before the repetition is compared.
        {"ALT1", "ELF-ZEICHEN", "ELF-ZEICHEN", 0},
        {"ALT1", "ZWOELF-ZEICH", "ZWOELF-ZEICH", 0},
        {"ALT1", "DREIZEHN-ZEIC", "DREIZEHN-ZEIC", KennwortZuLang},
        {"ALT1", "VIERZIG-ZEICHEN-VIERZIG-ZEICHEN-VIERZIG", "X", KennwortZuLang},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.neu);
        EXPECT_EQ(KennwortAenderungFehler(QString::fromLatin1(f.alt), QString::fromLatin1(f.neu),
                                          QString::fromLatin1(f.wiederholung)),
                  f.fehler);
    }
}

// A password longer than the 12 characters a password may hold is refused with its reason,
// typed into the login or handed over standard input alike; 11 and 12 characters log in.
TEST_P(LoginEngine, APasswordLongerThanTwelveIsRefusedTypedOrOnStandardInputAlike)
{
    // L13 has exactly these twelve characters stored. If the thirteenth were cut off silently, the
    // longer input would match and log in; the test demands a refusal instead.
    const QString zu13 = QStringLiteral("DREIZEHN-ZEI"); // what a field that cut kept of 13
    NeuerBenutzer(QStringLiteral("L11"), QStringLiteral("ELF-ZEICHEN"), 9000);
    NeuerBenutzer(QStringLiteral("L12"), QStringLiteral("ZWOELF-ZEICH"), 9000);
    NeuerBenutzer(QStringLiteral("L13"), zu13, 9000);
    // The stored password is the very one tried below, so the refusal comes from its length and
    // not from a mismatch.
    NeuerBenutzer(QStringLiteral("L40"), QString(40, QLatin1Char('V')), 9000);
    const struct
    {
        const char *benutzer;
        QString passwort;
        bool ok;
    } faelle[] = {
        {"L11", QStringLiteral("ELF-ZEICHEN"), true},
        {"L12", QStringLiteral("ZWOELF-ZEICH"), true},
        {"L13", zu13 + QLatin1Char('C'), false},
        {"L13", zu13, true},
        {"L40", QString(40, QLatin1Char('V')), false},
    };
    const QString zuLang = QStringLiteral("Kennwort zu lang (höchstens 12 Zeichen)");
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.benutzer) + " " + std::to_string(f.passwort.size()));
        // A successful login leaves the user recorded as active, which would get in the way of the
        // next attempt. The reset is therefore done before each of the two ways.
        ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 0")));
        // Typed into the field.
        auto getippt = Login(QString::fromLatin1(f.benutzer), f.passwort);
        EXPECT_EQ(getippt->AnmeldungMandantOk(), f.ok)
            << getippt->Fehlertexte().join(QLatin1Char('|')).toStdString();
        if (!f.ok) {
            // ASSERT, because first() on an empty list is not allowed.
            ASSERT_EQ(getippt->Fehler.size(), 1);
            EXPECT_EQ(getippt->Fehler.first().Text, FehlerlistenText(zuLang));
            EXPECT_EQ(getippt->Fehler.first().Feld, TLoginFeld::Passwort);
        }
        ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 0")));
        // Handed over standard input by a scheduler.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const QByteArray zeile = f.passwort.toUtf8() + '\n';
        ASSERT_EQ(write(fds[1], zeile.constData(), size_t(zeile.size())), zeile.size());
        close(fds[1]);
        QFile eingabe;
        ASSERT_TRUE(eingabe.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
        // The fields stay empty here; user, password and tenant come from the switches alone.
        auto geplant = Login(QString(), QString());
        geplant->Schalter = readLoginSwitches(
            {QStringLiteral("prog"), QStringLiteral("/Benutzer=") + QString::fromLatin1(f.benutzer),
             QStringLiteral("/Passwort=-"), QStringLiteral("/Mandant=1")},
            &eingabe);
        EXPECT_EQ(geplant->SetAutoLogin(QString(), QString()), f.ok)
            << geplant->Fehlertexte().join(QLatin1Char('|')).toStdString();
        // Both ways must report the same texts, and after a success both lists are the same as
        // well.
        EXPECT_EQ(geplant->Fehlertexte(), getippt->Fehlertexte());
    }
}

TEST_P(LoginEngine, PasswordTenantAndRecording)
{
    // A reference to tenant 2 restricts the driver to it.
    ASSERT_TRUE(Exec(QStringLiteral("Insert into BENUTZERMANDREF ( ID_Benutzer, ID_Mandant ) "
                                    "Select %1, ID from MANDANT where Mandant = 2")
                         .arg(m_fahrer)));
    // An unknown user and a wrong password share message 2, so the answer does not tell which of
    // them was wrong. Tenant 9 does not exist (3), and tenant 1 is closed to the driver (181).
    // ADMIN has no reference at all and may still enter tenant 2.
    const struct
    {
        const char *benutzer, *passwort;
        int mandant;
        int meldung; // 0: logged in
    } faelle[] = {
        {"NIEMAND", "GEHEIM1", 1, 2},  {"ADMIN", "FALSCH", 1, 2},  {"ADMIN", "GEHEIM1", 9, 3},
        {"FAHRER", "FAHRT22", 1, 181}, {"ADMIN", "GEHEIM1", 2, 0}, {"FAHRER", "FAHRT22", 2, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.benutzer) + " " + f.passwort);
        // Cleared so that the values found after the login can only come from this attempt.
        ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 0, IPAdresse = ''")));
        auto l = Login(QString::fromLatin1(f.benutzer), QString::fromLatin1(f.passwort), f.mandant);
        const bool ok = l->AnmeldungMandantOk();
        if (f.meldung == 0) {
            EXPECT_TRUE(ok) << l->Fehlertexte().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(l->LoginErgebnis, 0);
            // After a successful login the shared m_benutzer holds the user who logged in.
            const int id = m_benutzer.ID;
            EXPECT_EQ(Spalte(QStringLiteral("Aktiv"), id), 1);
            EXPECT_EQ(Spalte(QStringLiteral("Mandant"), id), f.mandant);
            EXPECT_EQ(Wert(QStringLiteral("Select IPAdresse from BENUTZER where ID = :I"), {id}),
                      Hier);
        } else {
            EXPECT_FALSE(ok);
            EXPECT_EQ(l->LoginErgebnis, -1);
            ASSERT_FALSE(l->Fehler.isEmpty());
            // The number is filled up to three digits: message 2 is expected as (002) at the start
            // of the text.
            EXPECT_TRUE(l->Fehler.first().Text.startsWith(
                QStringLiteral("(%1)").arg(f.meldung, 3, 10, QLatin1Char('0'))))
                << l->Fehler.first().Text.toStdString();
        }
    }
    // Lower case typed into the field is upper case: the same login as "GEHEIM1".
    ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 0, IPAdresse = ''")));
    EXPECT_TRUE(Login(QStringLiteral("admin"), QStringLiteral("geheim1"))->AnmeldungMandantOk());

    // Skip recording: a successful login leaves the login columns as they were.
    ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 0, IPAdresse = 'x'")));
    // The x set above is no workstation address, so a login that recorded itself in spite of
    // OhneVermerk would show.
    auto ohne = Login(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    ohne->OhneVermerk = true;
    EXPECT_TRUE(ohne->AnmeldungMandantOk());
    EXPECT_EQ(Spalte(QStringLiteral("Aktiv"), m_admin), 0);
    EXPECT_EQ(Wert(QStringLiteral("Select IPAdresse from BENUTZER where ID = :I"), {m_admin}),
              QStringLiteral("x"));
}

TEST_P(LoginEngine, UserWithoutPasswordGetsInOnlyWithTheAdministratorsOneTimePassword)
{
    // With a password set, the window would succeed if it were opened. That m_dialoge stays 0
    // therefore shows that the logic never offered it.
    m_neuesPasswort = QStringLiteral("MEINS55");
    // Anyone may know the name of a user without a password; none of these lets him choose one.
    for (const char *versuch : {"", "IRGENDWAS", "DROVANA", "WOLKENBRUCH7"}) {
        SCOPED_TRACE(versuch);
        auto l = Login(QStringLiteral("SYS001"), QString::fromLatin1(versuch));
        EXPECT_FALSE(l->AnmeldungMandantOk());
        // Asking for the password change directly is no way round the check: it ends with -1 as
        // well.
        EXPECT_EQ(l->KennwortAendern(), -1);
        EXPECT_TRUE(l->Fehlertexte().contains(MessageText(22)));
    }
    EXPECT_EQ(m_dialoge, 0);

    // Only an administrator hands out a one-time password.
    tuBenutzer fahrer;
    fahrer.ID = m_fahrer;
    fahrer.ReadSatz();
    // The driver's level is 0, so he gets an empty text and no password is set.
    EXPECT_TRUE(VergibEinmalPasswort(fahrer, m_neu).isEmpty());
    tuBenutzer admin;
    admin.ID = m_admin;
    admin.ReadSatz();
    const QString einmal = VergibEinmalPasswort(admin, m_neu);
    ASSERT_EQ(einmal.size(), 10);
    // The one-time password must not be found in the column as readable text.
    EXPECT_FALSE(Wert(QStringLiteral("Select Passwort from BENUTZER where ID = :I"), {m_neu})
                     .contains(einmal));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where Bereich = 'LOGIN' and "
                                    "Meldung = :M"),
                     {QStringLiteral("Einmal-Kennwort für \"SYS001\" vergeben")}),
              1);

    // A wrong one-time password is a wrong password.
    auto falsch = Login(QStringLiteral("SYS001"), QStringLiteral("ABCDEFGHJK"));
    EXPECT_FALSE(falsch->AnmeldungMandantOk());
    EXPECT_TRUE(falsch->Fehlertexte().contains(MessageText(2)));
    EXPECT_EQ(m_dialoge, 0);

    // The right one opens the password change; OK uses one attempt and shows (187).
    auto l = Login(QStringLiteral("SYS001"), einmal.toLower());
    // False means that the window stays open, even though the password was changed. The attempt is
    // still spent, which leaves 3 of 4.
    EXPECT_FALSE(l->OkGedrueckt());
    EXPECT_EQ(m_dialoge, 1);
    // It was typed in lower case above, yet the window receives it in its original upper case
    // form.
    EXPECT_EQ(m_altImDialog, einmal);
    EXPECT_EQ(l->VersucheUebrig, 3);
    EXPECT_EQ(l->Fehlertexte(), QStringList{MessageText(187)});
    // The new password is already in the field, so the next OK works without typing it again.
    EXPECT_EQ(l->FeldPasswort, QStringLiteral("MEINS55"));
    // The next OK logs in with the new password; the one-time password is spent.
    EXPECT_TRUE(l->OkGedrueckt());
    EXPECT_EQ(l->LoginErgebnis, 0);
    ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 0")));
    EXPECT_FALSE(Login(QStringLiteral("SYS001"), einmal)->AnmeldungMandantOk());
}

TEST_P(LoginEngine, FirstOneTimePasswordOnlyWhileNoAdministratorHasAPassword)
{
    // This database's administrator has a password: nothing is handed out.
    EXPECT_TRUE(ErstesEinmalPasswort().isEmpty());
    // The administrator is replaced by one with the mark of a new user. That is the state in which
    // ErstesEinmalPasswort() hands something out.
    ASSERT_TRUE(Exec(QStringLiteral("Delete from BENUTZER where ID = %1").arg(m_admin)));
    NeuerBenutzer(QStringLiteral("ADMIN"), tuBenutzer::NeuerBenutzerKennung(), 9000);
    const QString einmal = ErstesEinmalPasswort();
    ASSERT_FALSE(einmal.isEmpty());
    m_neuesPasswort = QStringLiteral("CHEF1234");
    auto l = Login(QStringLiteral("ADMIN"), einmal);
    // The first OK changes the password and the second one logs in, as for any user with a
    // one-time password.
    EXPECT_FALSE(l->OkGedrueckt());
    EXPECT_TRUE(l->OkGedrueckt());
    EXPECT_EQ(l->LoginErgebnis, 0);
    // An administrator has a password again, so the way in is closed.
    EXPECT_TRUE(ErstesEinmalPasswort().isEmpty());
}

TEST_P(LoginEngine, UserStillActive)
{
    struct TFrage
    {
        int antwort;
        QStringList gestellt;
    } frage{mrYes, {}};
    // frage is captured by reference, so the answer can be changed between attempts and the
    // questions of all attempts collect in one list.
    const auto logik = [&](const QString &benutzer, const QString &passwort) {
        auto l = Login(benutzer, passwort);
        l->OnFrage = [&frage](const QString &text) {
            frage.gestellt << text;
            return frage.antwort;
        };
        return l;
    };
    // A user below administrator level who is still recorded is refused.
    AlsAktivEintragen(m_fahrer, Hier);
    auto fahrer = logik(QStringLiteral("FAHRER"), QStringLiteral("FAHRT22"));
    EXPECT_FALSE(fahrer->AnmeldungMandantOk());
    EXPECT_EQ(fahrer->Fehlertexte(), QStringList{FehlerlistenText(MessageText(94))});

    // An administrator recorded at this very workstation is asked (095); No refuses.
    AlsAktivEintragen(m_admin, Hier);
    frage.antwort = mrNo;
    EXPECT_FALSE(logik(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"))->AnmeldungMandantOk());
    // Exactly one question in total also proves that the driver's attempt above asked none.
    ASSERT_EQ(frage.gestellt.size(), 1);
    EXPECT_EQ(frage.gestellt.first(), MessageText(95));
    // Answering No must leave no trace: the logbook row belongs to a login that was really
    // replaced.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH")), 0);

    // Yes replaces the login and writes the logbook row.
    frage.antwort = mrYes;
    EXPECT_TRUE(logik(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"))->AnmeldungMandantOk());
    // Mandant is 0 in a row the login writes. ADMIN stands both in Benutzer and in Meldung,
    // because he replaces a login of his own.
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where Bereich = 'LOGIN' and "
                                    "Stufe = 10 and Mandant = 0 and Benutzer = 'ADMIN' and "
                                    "Meldung = :M"),
                     {QStringLiteral("Anmeldung für \"ADMIN\" gelöscht")}),
              1);
}

TEST_P(LoginEngine, AdministratorActiveAtAnotherWorkstation)
{
    QStringList fragen;
    int antwort = mrYes;
    // The parameter decides whether there is somebody to ask; OnFrage is set either way, so a
    // question asked in unattended mode would be noticed.
    const auto logik = [&](bool unbeaufsichtigt) {
        auto l = Login(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
        l->System.Unbeaufsichtigt = unbeaufsichtigt;
        l->OnFrage = [&](const QString &text) {
            fragen << text;
            return antwort;
        };
        return l;
    };
    {
        // The other workstation answers that the administrator works there: refused.
        TStatusServer dort(true, QStringLiteral("ADMIN"));
        AlsAktivEintragen(m_admin, dort.Adresse);
        auto l = logik(false);
        EXPECT_FALSE(l->AnmeldungMandantOk());
        EXPECT_EQ(l->Fehlertexte(), QStringList{FehlerlistenText(MessageText(94))});
        EXPECT_TRUE(fragen.isEmpty());
        // The decision comes from a single status request to the recorded address.
        EXPECT_EQ(dort.Anfragen.load(), 1);
    }
    {
        // Another user works there now: the old login counts as gone; the question (095).
        TStatusServer dort(true, QStringLiteral("FAHRER"));
        AlsAktivEintragen(m_admin, dort.Adresse);
        EXPECT_TRUE(logik(false)->AnmeldungMandantOk());
        EXPECT_EQ(fragen, QStringList{MessageText(95)});
        // Emptied so that the next block counts only its own questions.
        fragen.clear();
    }
    {
        // A workstation that stays silent for 1000 ms counts as active: refused unattended ...
        TStatusServer dort(false, QString());
        AlsAktivEintragen(m_admin, dort.Adresse);
        auto l = logik(true);
        EXPECT_FALSE(l->AnmeldungMandantOk());
        EXPECT_EQ(l->Fehlertexte(), QStringList{FehlerlistenText(MessageText(94))});
        // The refusal must leave the other login recorded.
        EXPECT_EQ(Spalte(QStringLiteral("Aktiv"), m_admin), 1);
        // ... and when the administrator keeps it.
        antwort = mrNo;
        EXPECT_FALSE(logik(false)->AnmeldungMandantOk());
        // One question from this attempt; the unattended one before it has added none.
        ASSERT_EQ(fragen.size(), 1);
        // Unlike message 95, this question names the workstation, so the administrator knows whose
        // login he would clear.
        EXPECT_TRUE(fragen.first().contains(dort.Adresse));
        // The administrator may clear the login held by the silent workstation.
        antwort = mrYes;
        EXPECT_TRUE(logik(false)->AnmeldungMandantOk());
        // The row now carries this workstation, so the silent one no longer holds the login.
        EXPECT_EQ(Wert(QStringLiteral("Select IPAdresse from BENUTZER where ID = :I"), {m_admin}),
                  Hier);
        // One row for the login replaced above, one for the login cleared now.
        EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from LOGBUCH where Bereich = 'LOGIN' "
                                        "and Stufe = 10 and Mandant = 0")),
                  2);
    }
}

TEST_P(LoginEngine, TheRecordedStationAnswersWithTheUserLoggedInThere)
{
    // This program's own supervisor on loopback, where a program of the suite records its
    // station; a login held there is alive for every other workstation's check.
    ASSERT_TRUE(StartSupervisor());
    const QString station = QStringLiteral("127.0.0.1:%1").arg(THvbQuery::SupervisorPort());
    auto hier = Login(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    // Replaces the usual address with one that really answers, since the status request below goes
    // to whatever the login has recorded.
    hier->Arbeitsplatzadresse = station;
    ASSERT_TRUE(hier->AnmeldungMandantOk());
    EXPECT_EQ(Wert(QStringLiteral("Select IPAdresse from BENUTZER where ID = :I"), {m_admin}),
              station);
    TRecSupervisor status;
    // Nothing was passed to the supervisor in between, so the login itself must have made the
    // user's name known to it.
    ASSERT_TRUE(SupervisorRequest(HvbDBSvc::CmdGetStatus, station, status, 3000));
    EXPECT_EQ(status.Text(TRecSupervisor::OffStatus), QStringLiteral("ADMIN"));

    // The same administrator at another workstation: refused at once, no question whether the
    // station is dead.
    QStringList fragen;
    auto dort = Login(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    // It only has to differ from station; the request goes to the recorded address and not to this
    // one.
    dort->Arbeitsplatzadresse = QStringLiteral("127.0.0.1:1");
    dort->OnFrage = [&fragen](const QString &text) {
        fragen << text;
        return mrYes;
    };
    EXPECT_FALSE(dort->AnmeldungMandantOk());
    EXPECT_EQ(dort->Fehlertexte(), QStringList{FehlerlistenText(MessageText(94))});
    // The callback would have answered Yes, so the empty list shows that the refusal did not
    // depend on an answer.
    EXPECT_EQ(fragen, QStringList());
    EXPECT_EQ(Wert(QStringLiteral("Select IPAdresse from BENUTZER where ID = :I"), {m_admin}),
              station);
    // The supervisor was started by this test and not by the fixture, so it is stopped here.
    StopSupervisor();
}

TEST_P(LoginEngine, RightsAskedOfEveryUserActiveOrNot)
{
    // struktur and admin say which right the calling program demands. Level 9000 alone does not
    // include structure administration (307), and the driver is no administrator (309). The second
    // row repeats the first with a login still recorded: the missing right has to be reported
    // there too.
    const struct
    {
        const char *benutzer, *passwort;
        bool struktur, admin, aktiv;
        int meldung;
    } faelle[] = {
        {"ADMIN", "GEHEIM1", true, false, false, 307},
        {"ADMIN", "GEHEIM1", true, false, true, 307},
        {"FAHRER", "FAHRT22", false, true, false, 309},
        {"ADMIN", "GEHEIM1", false, true, false, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.benutzer) + (f.aktiv ? " active" : ""));
        ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set Aktiv = 0, IPAdresse = ''")));
        // Only the row of ADMIN uses this flag, which is why his id can be fixed here.
        if (f.aktiv)
            AlsAktivEintragen(m_admin, Hier);
        auto l = Login(QString::fromLatin1(f.benutzer), QString::fromLatin1(f.passwort));
        l->StrukturverwaltungNoetig = f.struktur;
        l->AdministratorNoetig = f.admin;
        // Always Yes, so a login still recorded cannot be the reason for a refusal.
        l->OnFrage = [](const QString &) { return int(mrYes); };
        EXPECT_EQ(l->CheckPlausibilitaet(), f.meldung == 0);
        if (f.meldung) {
            // Only contained, not equal, so further messages beside this one are accepted.
            EXPECT_TRUE(l->Fehlertexte().contains(FehlerlistenText(MessageText(f.meldung))))
                << l->Fehlertexte().join(QLatin1Char('|')).toStdString();
        }
    }
    // Level 9000 with the structure flag has full access.
    ASSERT_TRUE(Exec(QStringLiteral("Update BENUTZER set StrukturAdmin = 1, Aktiv = 0")));
    auto l = Login(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    l->StrukturverwaltungNoetig = true;
    EXPECT_TRUE(l->CheckPlausibilitaet());
}

TEST_P(LoginEngine, PassthroughSkipsOnlyTheActiveLoginCheckAndTheRecording)
{
    ASSERT_TRUE(Exec(QStringLiteral("Insert into BENUTZERMANDREF ( ID_Benutzer, ID_Mandant ) "
                                    "Select %1, ID from MANDANT where Mandant = 2")
                         .arg(m_fahrer)));
    // The driver stays recorded at another workstation throughout the test. An ordinary login
    // would be refused for that, and passthrough must neither mind it nor change it.
    AlsAktivEintragen(m_fahrer, QStringLiteral("10.0.0.9:9090"));
    const auto schalter = [](const char *passwort, int mandant) {
        return readLoginSwitches({QStringLiteral("prog"), QStringLiteral("/Benutzer=fahrer"),
                                  QStringLiteral("/Passwort=") + QString::fromLatin1(passwort),
                                  QStringLiteral("/Mandant=%1").arg(mandant),
                                  QStringLiteral("/Passthrough=1")},
                                 nullptr);
    };
    // Everything but the active login is still checked: a wrong password, tenant 1 that the driver
    // may not enter and tenant 9 that does not exist all fail. Only the last row gets in.
    const struct
    {
        const char *passwort;
        int mandant;
        bool ok;
    } faelle[] = {
        {"FALSCH", 2, false}, {"FAHRT22", 1, false}, {"FAHRT22", 9, false}, {"FAHRT22", 2, true}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.passwort) + " " + std::to_string(f.mandant));
        auto l = Login(QString(), QString());
        l->Schalter = schalter(f.passwort, f.mandant);
        EXPECT_EQ(l->SetAutoLogin(QString(), QString()), f.ok)
            << l->Fehlertexte().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(l->LoginErgebnis, f.ok ? 0 : -1);
        // Still recorded where the other program logged in.
        EXPECT_EQ(Wert(QStringLiteral("Select IPAdresse from BENUTZER where ID = :I"), {m_fahrer}),
                  QStringLiteral("10.0.0.9:9090"));
    }
    // Without passthrough the same switches meet the active login.
    auto l = Login(QString(), QString());
    l->Schalter = schalter("FAHRT22", 2);
    // The one difference from the successful case above, so the refusal with message 94 can be put
    // down to it.
    l->Schalter.Passthrough = false;
    EXPECT_FALSE(l->SetAutoLogin(QString(), QString()));
    EXPECT_TRUE(l->Fehlertexte().contains(FehlerlistenText(MessageText(94))));
    // A user name without a password logs nothing in.
    auto ohne = Login(QString(), QString());
    ohne->Schalter = readLoginSwitches({QStringLiteral("/Benutzer=ADMIN")}, nullptr);
    EXPECT_FALSE(ohne->SetAutoLogin(QString(), QString()));
    // The name is still filled in, which leaves only the password to be typed.
    EXPECT_EQ(ohne->FeldBenutzer, QStringLiteral("ADMIN"));
}

TEST_P(LoginEngine, FourFailuresEndTheLogin)
{
    // One object has to be used for all attempts, because it counts them. Three failures return
    // false and keep the window open; the fourth returns true with LoginErgebnis -2. True
    // therefore means that the window closes, and only LoginErgebnis tells whether somebody is
    // logged in.
    auto l = Login(QStringLiteral("ADMIN"), QStringLiteral("FALSCH"));
    EXPECT_FALSE(l->OkGedrueckt());
    EXPECT_FALSE(l->OkGedrueckt());
    EXPECT_FALSE(l->OkGedrueckt());
    EXPECT_TRUE(l->OkGedrueckt());
    EXPECT_EQ(l->LoginErgebnis, -2);
}

TEST_P(LoginEngine, MissingArchiveDirectoryMattersOnlyWhenFilesAreArchived)
{
    tuEinstellungen einstellungen;
    // Tenant 3 has no archive directory on disk. With target 1 that does not matter, with 0 and 2
    // the tenant is refused with message 44.
    for (const int ziel : {0, 1, 2}) {
        SCOPED_TRACE(ziel);
        TRecEinstellungenAllgemein rec;
        rec.Mandant = 3;
        rec.Archivierungsziel = ziel;
        // Saved before MandantOK() is asked, as the target has to be in the settings by then.
        einstellungen.SetEinstellungenAllgemein(rec);
        auto l = Login(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"), 3);
        EXPECT_EQ(l->MandantOK(), ziel == 1);
        if (ziel != 1) {
            EXPECT_EQ(l->Fehlertexte(), QStringList{MessageText(44)});
        }
    }
}

TEST_P(LoginEngine, LogoutFromAnotherConnectionIsSeen)
{
    auto l = Login(QStringLiteral("ADMIN"), QStringLiteral("GEHEIM1"));
    ASSERT_TRUE(l->AnmeldungMandantOk());
    EXPECT_TRUE(IstNochAngemeldet(QStringLiteral("ADMIN"), Hier, &m_connection));
    // The user is logged in, but under another address, so for that workstation the answer is no.
    EXPECT_FALSE(
        IstNochAngemeldet(QStringLiteral("ADMIN"), QStringLiteral("10.1.1.1:9090"), &m_connection));
    // An administrator logs the user out through a connection of his own.
    THvbConnection andere;
    m_db->Configure(andere);
    andere.SetDatabaseName(QStringLiteral("andere"));
    ASSERT_TRUE(andere.Connect()) << andere.LastErrorText().toStdString();
    tuBenutzer fremd(&andere);
    // The ID is enough for Abmelden(); the row is not read first.
    fremd.ID = m_admin;
    fremd.Abmelden();
    ASSERT_EQ(fremd.GetFehlercode(), 0);
    // Nothing was done on m_connection in between, so the check has to see the change in the
    // database and not a state kept from the login.
    EXPECT_FALSE(IstNochAngemeldet(QStringLiteral("ADMIN"), Hier, &m_connection));
}

TEST_P(LoginEngine, StaleLoginsOfAFileDatabaseEnd)
{
    // Three kinds of recorded login come together: ADMIN at this workstation itself, the driver at
    // one that answers with his name and SYS001 at one that accepts the connection but stays
    // silent.
    TStatusServer dort(true, QStringLiteral("FAHRER"));
    TStatusServer stumm(false, QString());
    AlsAktivEintragen(m_admin, Hier);
    AlsAktivEintragen(m_fahrer, dort.Adresse);
    AlsAktivEintragen(m_neu, stumm.Adresse);
    auto l = Login(QString(), QString());
    l->System.DBParam.DB = m_db->Kind();
    // Without a way to open the database exclusively nothing changes.
    EXPECT_FALSE(l->LoescheAlleAnmeldungen(true));
    EXPECT_EQ(Anzahl(QStringLiteral("Select count(*) from BENUTZER where Aktiv = 1")), 3);
    QList<bool> modi;
    // The mode is changed by closing the connection and opening it again, in that order. Each call
    // is noted in modi so that the test can check the sequence.
    l->OnSetExklusiv = [&](bool exklusiv) {
        modi << exklusiv;
        m_connection.Disconnect();
        m_connection.SetExclusive(exklusiv);
        return m_connection.Connect();
    };
    // A server database only when forced.
    EXPECT_EQ(l->LoescheAlleAnmeldungen(false), false);
    if (GetParam() != TEngine::SQLite)
        EXPECT_TRUE(modi.isEmpty());
    // Forgets the calls of the unforced attempt, so the list below belongs to the forced one.
    modi.clear();
    // The workstation that answers with its user keeps the login; the others end.
    EXPECT_FALSE(l->LoescheAlleAnmeldungen(true));
    // Exclusive on and then off again, even though a login was left over; otherwise the connection
    // would stay exclusive.
    EXPECT_EQ(modi, (QList<bool>{true, false}));
    EXPECT_EQ(Spalte(QStringLiteral("Aktiv"), m_fahrer), 1);
    EXPECT_EQ(Spalte(QStringLiteral("Aktiv"), m_admin), 0);
    EXPECT_EQ(Spalte(QStringLiteral("Aktiv"), m_neu), 0);
    // Without an address there is no workstation to vouch for the driver. His login now ends as
    // well, and true reports that none is left.
    ASSERT_TRUE(
        Exec(QStringLiteral("Update BENUTZER set IPAdresse = '' where ID = %1").arg(m_fahrer)));
    EXPECT_TRUE(l->LoescheAlleAnmeldungen(true));
}

TEST_P(LoginEngine, LanguageChoice)
{
    // No user or tenant object is attached; the choice of language works without them.
    TLoginLogik l;
    l.LadeSprachen();
    ASSERT_EQ(l.Sprachen.size(), 1);
    // The empty code stands for the built-in German, which is in the list without any line being
    // read.
    EXPECT_TRUE(l.Sprachen.first().Code.isEmpty());
    EXPECT_EQ(l.Sprachen.first().Name, QStringLiteral("Deutsch"));
    // Lines of languages that are not installed, comments and empty lines add nothing.
    l.AddSprache(QStringLiteral("# Kommentar"));
    l.AddSprache(QStringLiteral(""));
    // The same line is accepted by ParseSprachauswahl() in the test above, so a failed parse is
    // not what keeps it out of the list.
    l.AddSprache(QStringLiteral("826;English;GB;2;2;1;1;2"));
    EXPECT_EQ(l.Sprachen.size(), 1);

    // Both entries are given values first, because only then can it be seen that saving the
    // built-in language removes them.
    WriteIniString(QStringLiteral("System"), QStringLiteral("Language"), QStringLiteral("826"));
    WriteIniString(QStringLiteral("System"), QStringLiteral("DatumFormat"), QStringLiteral("3"));
    ASSERT_TRUE(TLoginLogik::SpeichereSprache(l.Sprachen.first()));
    EXPECT_TRUE(
        ReadIniString(QStringLiteral("System"), QStringLiteral("Language"), QString()).isEmpty());
    // The default of -1 was never stored, so getting it back shows that the entry is gone.
    EXPECT_EQ(ReadIniInteger(QStringLiteral("System"), QStringLiteral("DatumFormat"), -1), -1);
    EXPECT_TRUE(ReadIniBool(QStringLiteral("System"), QStringLiteral("LanguageUpdate"), false));
    TRegistryIni registry;
    ASSERT_TRUE(registry.OpenKey(RegistryKeyDrovana(), false));
    QString sprache;
    ASSERT_TRUE(registry.ReadString(QStringLiteral("Language"), sprache));
    // The ini file has no language code for German, but the registry receives an explicit one.
    // Both places have to be kept in step when the saving is changed.
    EXPECT_EQ(sprache, QStringLiteral("276"));
}

// Every LoginEngine test runs once per engine, each time with its own SetUp, so no login carries
// over from one test object to the next.
INSTANTIATE_TEST_SUITE_P(AllEngines, LoginEngine, AllEngines, PrintEngine);
