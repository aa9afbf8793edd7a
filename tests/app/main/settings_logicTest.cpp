/*
 * Exercises the logic behind the settings window without the window: card reader selection, web
 * address, search for the vehicle unit's port, saving for several tenants, the question after a
 * changed archive place, scanner maintenance and the supervisor line. Tests that read the settings
 * file use EigeneIni, which points the global file name at a temporary file. The saving tests run
 * on database tables and compare both the stored rows and what tuEinstellungen reads back.
 * Messages are answered and recorded by MessageAnswers, so their exact texts and number can be
 * checked.
 */
#include "settings_logic.h"

#include "VuSimulator.h"
#include "message_answers.h"
#include "settings_file.h"
#include "table_fixture.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "uprddtco.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

using namespace TestEngines;

namespace {

/** A settings file of its own for a test. */
class EigeneIni
{
public:
    // The content is written and closed before the name is set, so the first reader already sees
    // the complete file. Without an argument the file exists but is empty, which gives the
    // defaults.
    explicit EigeneIni(const QByteArray &inhalt = {})
    {
        const QString datei = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        f.close();
        SetIniFileName(datei);
    }
    // The name is cleared before the member m_dir removes the folder, so it does not point to a
    // deleted file at any time.
    ~EigeneIni() { SetIniFileName(QString()); }
    QString Pfad() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(Kartenleser, SupportedModelsMatchWithoutCaseAndSlotNumbers)
{
    // The built-in list is passed in explicitly, so no settings file has a say in this test.
    const QStringList standard = StandardKartenleserModelle();
    // The same model is expected to match with one trailing number, with two, and in lower case.
    // The last two rows guard the edges: an empty name, and one made up of slot numbers alone,
    // must not count as a model.
    const struct
    {
        const char *leser;
        bool unterstuetzt;
    } cases[] = {
        // pcsc-lite appends two numbers, other systems one.
        {"OMNIKEY CardMan 3x21 00 00", true},
        {"OMNIKEY CardMan 3x21 0", true},
        {"omnikey cardman 3821 01 00", true},
        {"HID Global OMNIKEY CardMan 5x21 00 00", true},
        {"Cherry GmbH SmartTerminal XX7X 00 00", true},
        {"SCM Microsystems Inc. SCR33x USB Smart Card Reader 00 00", true},
        {"SmartTerminal Twin 01 00", true},
        {"OMNIKEY CardMan 5x21-CL 00 00", true},
        {"Virtual PCD 00 00", false},
        {"OMNIKEY CardMan 6121 00 00", false},
        {"", false},
        {"00 00", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.leser);
        EXPECT_EQ(IstUnterstuetzterKartenleser(QString::fromLatin1(c.leser), standard),
                  c.unterstuetzt);
    }
}

TEST(Kartenleser, ChoiceKeepsTheStoredReaderWhenSupported)
{
    const QStringList modelle = StandardKartenleserModelle();
    // The first entry is unsupported on purpose, so a choice that took the first reader present
    // would be noticed.
    const QStringList leser = {QStringLiteral("Virtual PCD 00 00"),
                               QStringLiteral("OMNIKEY CardMan 3x21 00 00"),
                               QStringLiteral("OMNIKEY CardMan 4321 00 00")};
    // An unsupported stored reader is replaced by the first supported one, leser[1]. A supported
    // reader that is merely unplugged is added to the list and stays selected, so saving the page
    // does not lose it. With nothing supported, both the list and the choice are empty.
    const struct
    {
        const char *why;
        QStringList vorhanden;
        QString gespeichert;
        QStringList liste;
        QString auswahl;
    } cases[] = {
        {"stored reader present",
         leser,
         QStringLiteral("OMNIKEY CardMan 4321 00 00"),
         {leser[1], leser[2]},
         leser[2]},
        {"stored reader unsupported",
         leser,
         QStringLiteral("Virtual PCD 00 00"),
         {leser[1], leser[2]},
         leser[1]},
        {"stored reader unplugged but supported",
         {leser[0]},
         QStringLiteral("OMNIKEY CardMan 3821 0"),
         {QStringLiteral("OMNIKEY CardMan 3821 0")},
         QStringLiteral("OMNIKEY CardMan 3821 0")},
        {"no supported reader", {leser[0]}, QString(), {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const TKartenleserAuswahl a = filterCardReaders(c.vorhanden, c.gespeichert, modelle);
        EXPECT_EQ(a.Liste, c.liste);
        EXPECT_EQ(a.Auswahl, c.auswahl);
        // The choice is active exactly when there is something to choose from.
        EXPECT_EQ(a.Aktiv, !c.liste.isEmpty());
    }
}

TEST(Kartenleser, TheSettingReplacesTheModelList)
{
    {
        // An empty file has no Modelle entry, so the standard list applies.
        const EigeneIni ini;
        EXPECT_EQ(KartenleserModelle(), StandardKartenleserModelle());
    }
    // The semicolon separates the models. The list replaces the standard one instead of extending
    // it, as the exact comparison shows.
    const EigeneIni ini("[Kartenleser]\nModelle=Virtual PCD;OMNIKEY CardMan 3x21\n");
    EXPECT_EQ(KartenleserModelle(),
              QStringList({QStringLiteral("Virtual PCD"), QStringLiteral("OMNIKEY CardMan 3x21")}));
    // Slot numbers are ignored for configured models as well: the entry has none, while the reader
    // ends in \"00 01\".
    EXPECT_TRUE(
        IstUnterstuetzterKartenleser(QStringLiteral("Virtual PCD 00 01"), KartenleserModelle()));
}

TEST(GetInternetAdresse, OnlyWebAddressesFromEmailIni)
{
    // Keeps the settings file of the machine out of the result.
    const EigeneIni ini;
    const struct
    {
        const char *why;
        const char *inhalt; // nullptr: no email.ini
        const char *erwartet;
    } cases[] = {
        {"no file", nullptr, "https://www.drovana.de/"},
        {"https address", "[Vertriebspartner]\nInternet=https://partner.example.com/drovana\n",
         "https://partner.example.com/drovana"},
        {"http address", "[Vertriebspartner]\nInternet=http://partner.example.com/\n",
         "http://partner.example.com/"},
        {"host without scheme", "[Vertriebspartner]\nInternet=www.partner.example.com\n",
         "http://www.partner.example.com"},
        {"a program", "[Vertriebspartner]\nInternet=/usr/bin/xterm\n", "https://www.drovana.de/"},
        {"a file URL", "[Vertriebspartner]\nInternet=file:///etc/passwd\n",
         "https://www.drovana.de/"},
        {"another scheme", "[Vertriebspartner]\nInternet=smb://server/share\n",
         "https://www.drovana.de/"},
        {"empty key", "[Vertriebspartner]\nInternet=\n", "https://www.drovana.de/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new program folder for each row, so the email.ini of one row cannot answer for the
        // next.
        QTemporaryDir programm;
        if (c.inhalt) {
            QFile f(programm.filePath(QStringLiteral("email.ini")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.inhalt);
        }
        EXPECT_EQ(GetInternetAdresse(programm.path()), QString::fromLatin1(c.erwartet));
    }
}

TEST(FEPort, TheSimulatedUnitIsFoundAtItsComNumber)
{
    // The two ends of the pseudo terminal act as a cable: the simulator sits on one, and the
    // program opens the other like a serial port.
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    VuSimulator vu(pty.DeviceEnd());
    ASSERT_TRUE(vu.Start());
    // Maps COM7 to the program's end of the pair. The path is known only at run time, so it is put
    // into the text here.
    const EigeneIni ini(QStringLiteral("[COMPorts]\nCOM7=%1\n").arg(pty.ProgramEnd()).toUtf8());
    EXPECT_EQ(ComPortGeraet(7), pty.ProgramEnd());

    TestKit::MessageAnswers meldungen(mrOk);
    TDTCOReader reader;
    // Short timeouts keep attempts without an answer from slowing the test down.
    reader.ResponseTimeout = 200;
    reader.FrameTimeout = 200;
    EXPECT_TRUE(TesteFEPortMitMeldung(reader, 7));
    EXPECT_EQ(meldungen.texts(),
              QStringList({QStringLiteral("(107) Fahrzeugeinheit wurde an COM7 gefunden")}));
    // A number that names no device is no unit, and nothing is said.
    meldungen.clear();
    EXPECT_FALSE(TesteFEPortMitMeldung(reader, 250));
    EXPECT_TRUE(meldungen.texts().isEmpty());
    // Leaves unattended mode switched on for the tests that follow.
    SetUnattendedMode(true);
    vu.Stop();
}

TEST(FEPort, TheSearchFindsTheUnitAndStopsWhenAsked)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    VuSimulator vu(pty.DeviceEnd());
    ASSERT_TRUE(vu.Start());
    // The first two numbers name devices that do not exist and the third the simulator, so the
    // search has to get past two failures before it succeeds.
    const EigeneIni ini(QStringLiteral("[COMPorts]\nCOM1=/nonexistent/tty1\nCOM2=/nonexistent/"
                                       "tty2\nCOM3=%1\n")
                            .arg(pty.ProgramEnd())
                            .toUtf8());
    TDTCOReader reader;
    reader.ResponseTimeout = 200;
    reader.FrameTimeout = 200;
    QList<int> geprueft;
    // The callback is asked before each port and can end the search by returning false. Here it
    // always agrees, so the result is 3 and the ports 1, 2 and 3 were announced.
    EXPECT_EQ(findVuPort(reader,
                         [&](int port) {
                             geprueft << port;
                             return true;
                         }),
              3);
    EXPECT_EQ(geprueft, QList<int>({1, 2, 3}));
    // The callback adds to the same list, so it has to be empty before the second search.
    geprueft.clear();
    // The refusal at port 2 ends the search with 0, meaning no unit found. Port 2 is in the list
    // because the callback noted it before refusing; port 3, where the unit is, is not reached.
    EXPECT_EQ(findVuPort(reader,
                         [&](int port) {
                             geprueft << port;
                             return port < 2; // Esc while port 2 is next
                         }),
              0);
    EXPECT_EQ(geprueft, QList<int>({1, 2}));
    vu.Stop();
}

TEST(Einstellungen, OnlyAdministratorsEdit)
{
    // The limit is inclusive: 9000 may edit and 8999 may not.
    EXPECT_FALSE(EinstellungenBearbeitbar(8999));
    EXPECT_TRUE(EinstellungenBearbeitbar(9000));
    EXPECT_TRUE(EinstellungenBearbeitbar(10000));
}

// ---------------------------------------------------------------------------------------------

class EinstellungenSpeichern : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("EINSTELLUNGEN"), QStringLiteral("LOGBUCH")});
        // If creating the tables stopped the test, m_answers stays empty. TearDown can still reset
        // it, since resetting an empty unique_ptr does nothing.
        if (Stopped())
            return;
        m_answers = std::make_unique<TestKit::MessageAnswers>(mrOk);
    }
    void TearDown() override
    {
        // The recorder goes before the base class takes down the database, and unattended mode is
        // switched on again.
        m_answers.reset();
        SetUnattendedMode(true);
        TTabellenTest::TearDown();
    }

    // One filled set of pages for all saving tests. The values differ from the defaults where a
    // test relies on it: the interval is 240 here, while a tenant that was not saved reports 180.
    static TEinstellungsSeiten Seiten()
    {
        TEinstellungsSeiten s;
        s.Allgemein.PruefintervallSekunden = 240;
        s.Allgemein.MandantArchivierung = 2;
        s.Allgemein.Benutzer = QStringLiteral("ADMIN");
        s.Allgemein.AutoimportVerzeichnis = QStringLiteral("/srv/autoimport/");
        s.Terminliste.TageVoraus = 45;
        s.Terminal.Uebertragungsversuche = 7;
        s.Terminal.WartezeitVersuch = 120;
        s.Terminal.FTPServer = true; // what the hidden check box would say
        s.Logbuch.Benutzer = QStringLiteral("ADMIN");
        s.Logbuch.TageBehalten = 60;
        return s;
    }

    int Intervall(int mandant)
    {
        tuEinstellungen e(&m_connection);
        return e.GetEinstellungenAllgemein(mandant, QStringLiteral("ADMIN")).Gefunden
                   ? e.GetEinstellungenAllgemein(mandant, QString()).PruefintervallSekunden
                   : -1;
    }

    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

// Runs each test of this fixture once per database engine, with the engine in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, EinstellungenSpeichern, AllEngines, PrintEngine);

TEST_P(EinstellungenSpeichern, OneSaveWritesEveryTenant)
{
    tuEinstellungen vorher(&m_connection);
    // Stores the flag as false beforehand, while Seiten() carries true. Only then can the check at
    // the end tell a kept value from an overwritten one.
    TRecEinstellungenTerminal t;
    t.FTPServer = false;
    vorher.SetTerminalEinstellungen(t);

    // The tenant numbers have a gap on purpose: 3 is left out and serves as the unchanged tenant
    // below.
    ASSERT_TRUE(saveTenantSettings(&m_connection, {1, 2, 5}, Seiten(), QStringLiteral("ADMIN")));
    EXPECT_TRUE(m_answers->texts().isEmpty());
    tuEinstellungen e(&m_connection);
    // Each tenant is read back separately, because a save that stopped after the first one would
    // otherwise pass.
    for (const int mandant : {1, 2, 5}) {
        SCOPED_TRACE(mandant);
        EXPECT_EQ(e.GetEinstellungenAllgemein(mandant, QString()).PruefintervallSekunden, 240);
        EXPECT_EQ(e.GetEinstellungenAllgemein(mandant, QString()).MandantArchivierung, 2);
        TRecEinstellungenTerminliste tl;
        e.GetTerminlisteAutostart(mandant, tl);
        EXPECT_EQ(tl.TageVoraus, 45);
    }
    // Read from tenant 0, although 0 is not in the list that was saved.
    EXPECT_EQ(e.GetLogbuchEinstellungen(0, true, QStringLiteral("ADMIN")).TageBehalten, 60)
        << "the user's logbook settings live in tenant 0";
    EXPECT_EQ(e.GetEinstellungenAllgemein(3, QString()).PruefintervallSekunden, 180)
        << "a tenant not in the list keeps its defaults";
    TRecEinstellungenTerminal gelesen;
    // The terminal settings are read from tenant 0 as well; they are one set and not repeated for
    // each tenant.
    e.GetTerminalEinstellungen(0, gelesen);
    EXPECT_EQ(gelesen.Uebertragungsversuche, 7);
    EXPECT_EQ(gelesen.WartezeitVersuch, 120);
    EXPECT_FALSE(gelesen.FTPServer) << "the hidden FTP-Server flag keeps its stored value";
    // Three tenants were saved, but the log holds one entry: the save is logged as a whole.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH WHERE Bereich = 'ALLGEMEIN' "
                                    "AND Stufe = 10 AND Meldung = 'Einstellungen geändert von "
                                    "Benutzer ADMIN'")),
              1);
}

// An empty subclass gives these tests a suite name of their own, so they can be instantiated with
// a different set of engines.
class EinstellungenSpeichernFehler : public EinstellungenSpeichern
{
};

// SQLite alone, because the trigger below uses SQLite's RAISE(ABORT, ...).
INSTANTIATE_TEST_SUITE_P(SQLite, EinstellungenSpeichernFehler, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

TEST_P(EinstellungenSpeichernFehler, AFailureLeavesEveryTenantUnchanged)
{
    // The database refuses the appointment-list row of tenant 5, the third of the list.
    // Straight to SQLite: the statement conversion would cut the trigger body at its ";".
    QSqlQuery trigger(m_connection.SqlDatabase());
    // Tenants 1 and 2 come first in the list and are written before the trigger refuses tenant 5.
    // The empty table afterwards therefore shows that rows already written were rolled back.
    ASSERT_TRUE(trigger.exec(QStringLiteral(
        "CREATE TRIGGER verweigert BEFORE INSERT ON EINSTELLUNGEN WHEN NEW.Mandant = 5 AND "
        "NEW.Schluessel = 'TERMINLISTE_AUTOSTART' BEGIN SELECT RAISE(ABORT, 'verweigert'); "
        "END")));
    {
        // The automatic import values are not kept in the table, so a database rollback does not
        // bring them back; the save has to restore them itself. Tenant 2 gets values that differ
        // from those being saved.
        tuEinstellungen e(&m_connection);
        e.SetAutoimportAktiv(2, true);
        e.SetAutoimportDir(2, QStringLiteral("/alt/"));
    }
    TEinstellungsSeiten seiten = Seiten();
    // Asks for false while tenant 2 has true stored, so a value that was not restored would be
    // visible.
    seiten.Allgemein.AutoimportAktiv = false;
    QString fehler;
    EXPECT_FALSE(
        saveTenantSettings(&m_connection, {1, 2, 5}, seiten, QStringLiteral("ADMIN"), &fehler));
    // The text raised by the trigger has to reach the caller, which shows that the expected
    // failure occurred and not some other one.
    EXPECT_TRUE(fehler.contains(QStringLiteral("verweigert"))) << fehler.toStdString();
    ASSERT_EQ(m_answers->texts().size(), 1);
    EXPECT_TRUE(m_answers->texts()[0].startsWith(
        QStringLiteral("Einstellungen wurden nicht gespeichert: ")));
    // The count covers the whole table, since nothing else in this test writes a row to it.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN")), 0)
        << "no tenant and no terminal row was written";
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM LOGBUCH")), 0)
        << "a failed save is not logged as a change";
    tuEinstellungen e(&m_connection);
    EXPECT_TRUE(e.GetAutoimportAktiv(2)) << "the registry values are put back";
    EXPECT_EQ(e.GetAutoimportDir(2), QStringLiteral("/alt/"));
    // Tenant 1 had no value before, so restoring must not switch its import on.
    EXPECT_FALSE(e.GetAutoimportAktiv(1));
}

TEST_P(EinstellungenSpeichern, TheFurtherPagesReachEveryTenantInTheirStoredForm)
{
    TEinstellungsSeiten seiten = Seiten();
    // The language number becomes part of the key: 0 is padded to three places, giving
    // 'SONSTIGEZEIT_  0_00' for group 0 and '..._09' for group 9.
    seiten.Sprache = 0;
    seiten.ZeitGruppen.ManuellUTC = true;
    // First and last group used here differ in their stored form. Group 0 becomes name, code, UTC
    // flag and symbol, \"Urlaub\\tU\\t1\\t2\"; group 9 has no flag, so its symbol 4 follows the
    // code directly.
    seiten.ZeitGruppen.Gruppen[0] = {QStringLiteral("Urlaub"), QStringLiteral("U"), 2, 0};
    // The semicolon in the name would split the value if the fields were separated by it; the
    // stored form uses tabs.
    seiten.ZeitGruppen.Gruppen[9] = {QStringLiteral("Schulung; intern"), QStringLiteral("SCH"), 4,
                                     0};
    seiten.TMServer.Host = QStringLiteral("telematik.example.org");
    seiten.TMServer.Port = 7010;
    // 7.5 / 24 is 0.3125, a fraction that gets lost if the value is stored as a whole number.
    seiten.Marvenna.Amplitude = 7.5 / 24;
    seiten.Marvenna.KuerzungenProWoche = 2;
    // Contains the separator of the stored list, so it has to be protected when written and
    // restored when read.
    seiten.Marvenna.KuerzelKrank = QStringLiteral("K;R");
    seiten.Marvenna.Bonus2 = 80.25;
    seiten.EMail.Typ = 1;
    seiten.EMail.Server = QStringLiteral("smtp.example.org");
    seiten.Scannertyp = 11;
    ASSERT_TRUE(saveTenantSettings(&m_connection, {1, 2}, seiten, QStringLiteral("ADMIN")));

    // The stored forms: tab-separated group fields with the UTC flag in group 0 only (the
    // engines may drop the closing tab), the language field right-aligned in three places,
    // e-mail in tenant 0, host and port per tenant.
    for (const int mandant : {1, 2}) {
        SCOPED_TRACE(mandant);
        // Compares the leading fields alone, because a closing tab may or may not be there,
        // depending on the engine.
        EXPECT_EQ(Wert(QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = :m AND "
                                      "Schluessel = 'SONSTIGEZEIT_  0_00'"),
                       {mandant})
                      .section(QLatin1Char('\t'), 0, 3),
                  QStringLiteral("Urlaub\tU\t1\t2"));
        EXPECT_EQ(Wert(QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = :m AND "
                                      "Schluessel = 'SONSTIGEZEIT_  0_09'"),
                       {mandant})
                      .section(QLatin1Char('\t'), 0, 2),
                  QStringLiteral("Schulung; intern\tSCH\t4"));
        EXPECT_EQ(Wert(QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = :m AND "
                                      "Schluessel = 'TM_SERVER'"),
                       {mandant}),
                  QStringLiteral("telematik.example.org"));
        // Anzahl returns the first number of the result, so here it reads the port itself and not
        // a count of rows.
        EXPECT_EQ(Anzahl(QStringLiteral("SELECT Wert_Int FROM EINSTELLUNGEN WHERE Mandant = :m AND "
                                        "Schluessel = 'TM_SERVER'"),
                         {mandant}),
                  7010);
    }
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM EINSTELLUNGEN WHERE Mandant = 3")), 0);
    // Again a value and not a count: the 1 is EMail.Typ, stored in the number column of the same
    // row that holds the server name.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT Wert_Int FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                    "Schluessel = 'EMAIL.SERVER'")),
              1);
    EXPECT_EQ(Wert(QStringLiteral("SELECT Wert_Char FROM EINSTELLUNGEN WHERE Mandant = 0 AND "
                                  "Schluessel = 'EMAIL.SERVER'")),
              QStringLiteral("smtp.example.org"));

    tuEinstellungen e(&m_connection);
    TRecZeitGruppen gruppen;
    // Reads the groups back for tenant 2, the second of the list, in language 0. Together with the
    // raw rows above, this covers both directions of the conversion.
    e.GetZeitGruppen(2, 0, gruppen);
    EXPECT_TRUE(gruppen.ManuellUTC);
    EXPECT_EQ(gruppen.Gruppen[9].Name, QStringLiteral("Schulung; intern"));
    EXPECT_EQ(gruppen.Gruppen[9].Symbol, 4);
    TRecEinstellungenMarvenna mv;
    // Read through tenant 0, although tenants 1 and 2 were saved: these values are shared.
    e.GetEinstellungenMarvenna(0, mv);
    EXPECT_DOUBLE_EQ(mv.Amplitude, 7.5 / 24);
    EXPECT_EQ(mv.KuerzungenProWoche, 2);
    EXPECT_EQ(mv.KuerzelKrank, QStringLiteral("K;R")) << "a \";\" in a code survives the list";
    EXPECT_DOUBLE_EQ(mv.Bonus2, 80.25);
    EXPECT_DOUBLE_EQ(mv.Streckenkosten, 3.25) << "an unchanged value keeps its default";
    EXPECT_EQ(e.GetScannertyp(), 11);
}

// ---------------------------------------------------------------------------------------------

TEST(FrageArchivierungsortNachSpeichern, AsksForTheMoveTheNewPlaceNeeds)
{
    // The expected texts are spelled out in full, because the wording depends on both the new
    // place and the direction of the move.
    const QString hinweis = QStringLiteral(
        "Hinweis: Sie können die \"Reorganisation Archiv\" auch über das Menü Daten -> "
        "Reorganisation -> Archivverwaltung aufrufen !");
    const QString exportNurArchiv = QStringLiteral(
        "Sie haben für die Archivierung \"nur Archiv\" gewählt, die Digitalen Dateien sind jedoch "
        "noch nicht ausgespielt worden. Soll der Export in ein Verzeichnis jetzt durchgeführt "
        "werden ?");
    const QString uebernahmeNurDB = QStringLiteral(
        "Sie haben für die Archivierung \"nur Datenbank\" gewählt, die Digitalen Dateien sind "
        "jedoch noch nicht übernommen worden. Soll die Übernahme jetzt durchgeführt werden ?");
    const QString uebernahmeBeide = QStringLiteral(
        "Sie haben für die Archivierung \"Archiv und Datenbank\" gewählt, die Digitalen Dateien "
        "sind jedoch noch nicht übernommen worden. Soll die Übernahme jetzt durchgeführt werden ?");
    const QString exportBeide = QStringLiteral(
        "Sie haben für die Archivierung \"Archiv und Datenbank\" gewählt, die Digitalen Dateien "
        "sind jedoch noch nicht ausgespielt worden. Soll der Export in ein Verzeichnis jetzt "
        "durchgeführt werden ?");
    // In geladen and neu, 0 is archive only, 1 database only and 2 both. The result is 0 for
    // nothing to do, 1 for taking over into the database, 2 for the export and 3 for taking over
    // when both are kept. Declining usually adds the hint about the menu; the change from both to
    // archive only does not. From both to database only, there is no question at all, just the
    // hint.
    const struct
    {
        const char *why;
        int geladen;
        int neu;
        int antwort;
        int art;
        QStringList meldungen;
    } cases[] = {
        {"unchanged", 1, 1, mrYes, 0, {}},
        {"database to archive, yes: export", 1, 0, mrYes, 2, {exportNurArchiv}},
        {"both to archive, no: nothing more", 2, 0, mrNo, 0, {exportNurArchiv}},
        {"archive to database, yes: take over", 0, 1, mrYes, 1, {uebernahmeNurDB}},
        {"archive to database, no: the hint", 0, 1, mrNo, 0, {uebernahmeNurDB, hinweis}},
        {"both to database: only the hint", 2, 1, mrYes, 0, {hinweis}},
        {"archive to both, yes: take over", 0, 2, mrYes, 3, {uebernahmeBeide}},
        {"database to both, no: the hint", 1, 2, mrNo, 0, {exportBeide, hinweis}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Gives the row's answer to every message, so the hint, which is no question, gets it too
        // without affecting the result.
        TestKit::MessageAnswers meldungen(c.antwort);
        EXPECT_EQ(FrageArchivierungsortNachSpeichern(c.geladen, c.neu), c.art);
        // Compares the whole list, so an extra message or a changed order fails as well.
        EXPECT_EQ(meldungen.texts(), c.meldungen);
    }
    SetUnattendedMode(true);
}

TEST(startScannerMaintenance, RunsTheMakersProgramOrNamesWhatIsMissing)
{
    QTemporaryDir dir;
    // Redirects the registry to a file in the temporary folder, which is empty at first. The first
    // call below relies on that.
    TRegistryIni::SetFileName(dir.filePath(QStringLiteral("registry.ini")));
    const QString protokoll = dir.filePath(QStringLiteral("aufruf.txt"));
    const QString programm = dir.filePath(QStringLiteral("kalibrieren.sh"));
    {
        QFile f(programm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script appends its arguments to a log, so two calls leave two lines in the order
        // they were made.
        f.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(protokoll).toUtf8());
        f.close();
        // Without the execute bit the system would refuse to start the script.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Opens the key with true so that it is created if missing, then stores the path of the
    // program to start.
    const auto setzeProgramm = [](const QString &pfad) {
        TRegistryIni r;
        ASSERT_TRUE(r.OpenKey(QStringLiteral("SOFTWARE\\Scanner Information\\usb"), true));
        r.WriteString(QStringLiteral("CALIBRATING PROGRAM"), pfad);
        r.CloseKey();
    };
    QString fehler;
    // No key exists yet, so this is the case of the unreadable registry.
    EXPECT_FALSE(startScannerMaintenance(false, &fehler));
    EXPECT_EQ(fehler, QStringLiteral("(197) Registrierungsdatenbank konnte nicht gelesen werden. "
                                     "Keine Kalibrierung/Reinigung des Scanners möglich"));
    // The key now exists but names a file that does not, which has to give a different message
    // from the missing key.
    setzeProgramm(dir.filePath(QStringLiteral("fehlt.sh")));
    EXPECT_FALSE(startScannerMaintenance(false, &fehler));
    EXPECT_EQ(fehler,
              QStringLiteral("(196) Kalibrierungsprogramm für OpticSlim M12 nicht vorhanden !"));
    setzeProgramm(programm);
    // The flag picks the argument handed to the program: false gives \"Calibration\" and true
    // gives \"Clean\".
    EXPECT_TRUE(startScannerMaintenance(false, &fehler)) << fehler.toStdString();
    EXPECT_TRUE(startScannerMaintenance(true, &fehler)) << fehler.toStdString();
    QFile f(protokoll);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is read right after the calls, so the script has to have finished by the time they
    // return.
    EXPECT_EQ(f.readAll(), QByteArray("Calibration\nClean\n"));
    TRegistryIni::SetFileName(QString());
}

// The settings window's line about the supervisor: the port, and another program on the port
// the suite's programs look at.
TEST(SupervisorZustand, SaysWhenTheWantedPortIsTakenByAnotherProgram)
{
    // Port 0 means that the supervisor is not running. With a fixed port (fest) that is explained
    // by naming the port as taken; without one, no reason is given. If the port is not fixed, the
    // supervisor may run on another one, as with 9091 instead of 9090, and that is a warning too.
    const struct
    {
        int port, gewuenscht;
        bool fest;
        const char *text;
        bool warnung;
    } cases[] = {
        {9090, 9090, false, "Datenbank-Supervisor: Port 9090", false},
        {9091, 9090, false,
         "Datenbank-Supervisor: Port 9091 (Port 9090 ist von einem anderen Programm belegt)", true},
        {9200, 9200, true, "Datenbank-Supervisor: Port 9200", false},
        {0, 9200, true,
         "Datenbank-Supervisor: nicht gestartet (Port 9200 ist von einem anderen Programm belegt)",
         true},
        {0, 9090, false, "Datenbank-Supervisor: nicht gestartet", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected value, so a call that never sets the flag fails
        // in every row.
        bool warnung = !c.warnung;
        EXPECT_EQ(SupervisorZustand(c.port, c.gewuenscht, c.fest, &warnung),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(warnung, c.warnung);
    }
}
