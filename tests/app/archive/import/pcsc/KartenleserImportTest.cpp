// The card-reader import window through pcscd: the emulated sample driver card, signed by the
// test chain whose root the settings file trusts, is read into the user's card file and
// archived at once as origin 3.
#include "ArchivFixture.h"
#include "ControlCardFile.h"
#include "ImportTestSupport.h"

#include "PcscTestSupport.h"
#include "TCardEmulator.h"
#include "TTestCard.h"
#include "TVirtualReader.h"
#include "cardreaderimport.h"
#include "control_card_reading.h"
#include "fo_DatenArchivierung.h"
#include "fo_ImportFKVonKartenleser.h"
#include "import_windows.h"
#include "settings_file.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "window_registry.h"
#include "window_test_kit.h"

#include <QPushButton>
#include <QUuid>

using namespace TestEngines;

using TestKit::control;

namespace {

// Fixture for the tests below: the settings file trusts the test chain's root, the user name is
// fresh for each test, and the messages are answered without a person.
class KartenleserImport : public TArchivTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides the user object used below. When it
        // stops, m_answers stays empty, and TearDown has to cope with that.
        TArchivTest::SetUp();
        if (Stopped())
            return;
        ImportTestdaten::VertraueTestkette(GetIniFileName());
        // The temporary directory is found by user name and TearDown deletes it whole. Twelve hex
        // digits of a new UUID keep one run from reading or deleting another run's card file.
        m_benutzerObj->Rec.Benutzer =
            QStringLiteral("leser-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        // The notes that open a window (the print of the import) close that window.
        m_answers = std::make_unique<TestKit::MessageAnswers>([](const QString &text, int,
                                                                 const TMsgDlgButtons &) {
            // The closing is arranged before the answer goes back, because the window opens only
            // after the note and would then wait for a user.
            if (text.startsWith(QLatin1String("(126)")) || text.startsWith(QLatin1String("(127)")))
                TestKit::closeNextModalDialog();
            // Each message gets yes, whatever buttons it offers.
            return int(mrYes);
        });
    }
    void TearDown() override
    {
        // After a stopped set-up the pointer is empty and reset() does nothing.
        m_answers.reset();
        SetUnattendedMode(true);
        // The path needs the user name, so the directory goes before the base class tears down;
        // the check covers a set-up that ended without a user object.
        if (m_benutzerObj)
            QDir(GetTempVerzeichnis(m_benutzerObj->Rec.Benutzer)).removeRecursively();
        TArchivTest::TearDown();
    }
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

INSTANTIATE_TEST_SUITE_P(SQLite, KartenleserImport, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

// One click has to do the whole job, so the checks cover each result of it: the message, the
// holder's status, the database rows, the two files and the window's buttons.
TEST_P(KartenleserImport, ReadAndArchiveWritesTheCardFileAndArchivesItAtOnce)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    TCardEmulator emulator;
    ASSERT_TRUE(TTestCard::Load(emulator));
    // The card signs with the test chain's equipment key and carries its certificates.
    const VeritorTest::TChain &kette = VeritorTest::Chain();
    emulator.AddTachographFile(0xC100, kette.EquipmentCertificate);
    emulator.AddTachographFile(0xC108, kette.MsCertificate);
    // This has to be the private key belonging to the certificate in C100; with another key the
    // signatures the card makes would not verify.
    emulator.SetSigningKey(kette.Equipment.Privat);
    // Insert() returns an error text, empty on success, which the assertion prints.
    const QString eingesteckt = reader.Insert(emulator);
    ASSERT_TRUE(eingesteckt.isEmpty()) << eingesteckt.toStdString();
    {
        // The reader's name must be stored before Vorbereiten(), which checks the configured
        // reader; a name that is not connected gives (167), as the next test shows.
        tuEinstellungen e(&m_connection);
        e.SetLeserEinstellungen({reader.ReaderName()});
    }

    // Window and dialog share this holder: the window puts the card it read there and the dialog
    // archives it from there. It is declared before both so that it outlives them.
    auto halter = Halter();
    halter->OnStatus = nullptr;
    WindowSession dialogSession;
    dialogSession.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
    TfoDatenArchivierung dialog(dialogSession, *halter, &m_connection);
    WindowSession session;
    session.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
    session.Mandant = m_mandantObj.get();
    TfoImportFKVonKartenleser w(session, {*halter, &dialog, &m_connection});
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("DRO|VANA Auslesen Kontrollgerätekarte über Kartenleser [02010]"));
    ASSERT_TRUE(w.Vorbereiten());
    EXPECT_TRUE(w.Fehlertexte().isEmpty()) << w.Fehlertexte().join(u'\n').toStdString();
    ASSERT_TRUE(
        control<QPushButton>(&w, QStringLiteral("bbKarteAuslesenArchivieren"))->isEnabled());
    w.show();

    // click() returns only after the connected slot has run, so reading, archiving and the
    // answered messages are over when the next line takes the card out.
    control<QPushButton>(&w, QStringLiteral("bbKarteAuslesenArchivieren"))->click();
    reader.Remove();
    EXPECT_TRUE(m_answers->texts().contains(QStringLiteral("(126) Archivierung abgeschlossen")))
        << m_answers->texts().join(u'\n').toStdString()
        << w.Fehlertexte().join(u'\n').toStdString();
    EXPECT_TRUE(halter->StatusFK.Archiviert);
    // Exactly one row: none would mean the card was not archived under origin 3, two that the
    // click archived it twice.
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE Herkunft = 3 AND "
                                    "Importdateiname = :N"),
                     {QStringLiteral("CR_Download.DDD")}),
              1);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM KARTEN")), 1);
    const QString temp = GetTempVerzeichnis(m_benutzerObj->Rec.Benutzer);
    // The card file stays where it was written (only imported files get ".AAA"); the archive
    // holds the same bytes.
    QFile kartendatei(temp + QStringLiteral("CR_Download.DDD"));
    ASSERT_TRUE(kartendatei.open(QIODevice::ReadOnly));
    const QStringList archiv = Dateien(Archiv(1));
    // Ends the test on an empty directory, where first() below would have no element to return.
    ASSERT_EQ(archiv.size(), 1);
    QFile archivdatei(QDir(Archiv(1)).filePath(archiv.first()));
    ASSERT_TRUE(archivdatei.open(QIODevice::ReadOnly));
    EXPECT_EQ(archivdatei.readAll(), kartendatei.readAll());
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled());
    // Only the beginning is compared, since the time taken differs from run to run.
    EXPECT_TRUE(w.StatusText(2).startsWith(QStringLiteral("Dauer: ")));
    w.done(0);
}

// No card is inserted in this test: a connected reader alone is enough to enable the reading
// buttons.
TEST_P(KartenleserImport, TheSettingsButtonLeadsToTheReaderPageAndChecksAgain)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    auto halter = Halter();
    {
        // Without a way to the settings the button stays disabled.
        WindowSession ohneSession;
        ohneSession.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
        ohneSession.Mandant = m_mandantObj.get();
        // openSettings is left unset here, and that is what keeps the button disabled.
        TfoImportFKVonKartenleser ohne(ohneSession, {*halter, nullptr, &m_connection});
        ASSERT_TRUE(ohne.Vorbereiten());
        EXPECT_FALSE(control<QPushButton>(&ohne, QStringLiteral("bbLeserpruefen"))->isEnabled());
    }

    // A configured reader that is not connected: (167), reading disabled; the settings choose
    // the virtual reader.
    {
        tuEinstellungen e(&m_connection);
        e.SetLeserEinstellungen({QStringLiteral("Nicht angeschlossen 00 00")});
    }
    QStringList seiten;
    DownloadWindowInputs eingaben{*halter, nullptr, &m_connection};
    // Plays the user in the settings window: notes the page asked for and stores the connected
    // reader. It captures by reference, so seiten and reader have to outlive the window.
    eingaben.openSettings = [&](const QString &seite) {
        seiten << seite;
        tuEinstellungen e(&m_connection);
        e.SetLeserEinstellungen({reader.ReaderName()});
    };
    WindowSession session;
    session.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
    session.Mandant = m_mandantObj.get();
    TfoImportFKVonKartenleser w(session, eingaben);
    // A reader that is not connected does not make Vorbereiten() fail; it shows only in the error
    // texts and the disabled buttons.
    ASSERT_TRUE(w.Vorbereiten());
    EXPECT_TRUE(w.Fehlertexte().join(u'\n').contains(QStringLiteral("(167)")))
        << w.Fehlertexte().join(u'\n').toStdString();
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbKarteAuslesen"))->isEnabled());
    ASSERT_TRUE(control<QPushButton>(&w, QStringLiteral("bbLeserpruefen"))->isEnabled());
    // The same click opens the settings and then checks the reader again, so the test does not
    // call Vorbereiten() a second time.
    control<QPushButton>(&w, QStringLiteral("bbLeserpruefen"))->click();
    EXPECT_EQ(seiten, QStringList{QStringLiteral("rsKartenleser")});
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbKarteAuslesen"))->isEnabled());
    EXPECT_TRUE(
        control<QPushButton>(&w, QStringLiteral("bbKarteAuslesenArchivieren"))->isEnabled());
    EXPECT_TRUE(w.Fehlertexte().isEmpty()) << w.Fehlertexte().join(u'\n').toStdString();
}

// A control card read through the reading the import offers the control-card windows: its
// controls are stored for the card row given, or for the row the chooser gives after the read;
// the window says so and closes.
TEST_P(KartenleserImport, AControlCardsControlsAreStoredForItsCardRow)
{
    TVirtualReader reader;
    REQUIRE_VIRTUAL_READER(reader);
    Exec(findTable(QStringLiteral("KONTROLLKARTENDETAILS"))->CreateSQL);
    const std::uint32_t zeit = ControlCardFile::TimeReal(2022, 9, 7, 10, 9, 25);
    // The control type 0x40 is 64 in decimal, the KontrollTyp the query at the end looks for.
    const QByteArray satz = ControlCardFile::Record(
        0x40, zeit, ControlCardFile::FullCardNumber(1, 13, "DF00001234560001"),
        ControlCardFile::Vehicle(13, "B-XY 123"), ControlCardFile::TimeReal(2022, 7, 31, 0, 0),
        zeit);
    TCardEmulator emulator;
    ASSERT_TRUE(TTestCard::Load(emulator));
    const VeritorTest::TChain &kette = VeritorTest::Chain();
    emulator.AddTachographFile(0xC100, kette.EquipmentCertificate);
    emulator.AddTachographFile(0xC108, kette.MsCertificate);
    emulator.SetSigningKey(kette.Equipment.Privat);
    // Added after Load() so that the control card's contents take the place of the driver card's
    // files with the same identifiers.
    emulator.AddTachographFile(0x0501, ControlCardFile::ApplicationIdentification(3, 2));
    emulator.AddTachographFile(0x0520, QByteArray(211, ' '));
    emulator.AddTachographFile(0x050C, ControlCardFile::ActivityEF({satz}, 2));
    const QString eingesteckt = reader.Insert(emulator);
    ASSERT_TRUE(eingesteckt.isEmpty()) << eingesteckt.toStdString();
    {
        tuEinstellungen e(&m_connection);
        e.SetLeserEinstellungen({reader.ReaderName()});
    }
    WindowRegistry registry;
    // Registering the windows has to come before GetReader(), which hands out the reading they
    // offer; the assertion keeps an empty function from being called.
    RegisterImportWindows(registry);
    const ControlCardReading::Reader lesen = ControlCardReading::GetReader();
    ASSERT_TRUE(bool(lesen));

    WindowSession openerSession;
    openerSession.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
    openerSession.Mandant = m_mandantObj.get();
    TfoAbsBasis opener(openerSession);
    struct Fall
    {
        const char *Warum;
        // Gegeben 0 means no row is given. In the first case the chooser would return 99, so an id
        // of 41 proves the given row won; in the second, 0 leads to one call of the chooser and
        // its 42.
        int Gegeben, Gewaehlt, Erwartet, Waehlen;
    } const faelle[] = {{"the row given", 41, 99, 41, 0}, {"the row chosen", 0, 42, 42, 1}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Warum);
        // Without this the success message of the first case would satisfy the check in the
        // second.
        m_answers->clear();
        int gefragt = 0, art = 0;
        bool maximiert = false;
        QStringList fehler;
        // Must be set up before lesen() is called, which does not return until the modal window
        // closes. The error texts are copied out here because the window is out of reach
        // afterwards.
        TestKit::ModalAnswer<TfoImportFKVonKartenleser> fenster([&](TfoImportFKVonKartenleser *w) {
            maximiert = w->isMaximized();
            control<QPushButton>(w, QStringLiteral("bbKarteAuslesenArchivieren"))->click();
            fehler = w->Fehlertexte();
            // After a successful read the window has closed itself; if it is still open, reject()
            // lets lesen() return and the checks report the failure.
            if (w->isVisible())
                w->reject();
        });
        const int id = lesen(opener, &m_connection, f.Gegeben, [&](TfoAbsBasis &, int typ) {
            ++gefragt;
            art = typ;
            return f.Gewaehlt;
        });
        EXPECT_TRUE(fenster.came());
        EXPECT_TRUE(maximiert);
        EXPECT_EQ(id, f.Erwartet) << fehler.join(u'\n').toStdString();
        EXPECT_EQ(gefragt, f.Waehlen);
        // art is set only when the chooser runs, so with a given row it stays 0.
        if (f.Waehlen)
            EXPECT_EQ(art, 3);
        EXPECT_TRUE(m_answers->texts().contains(
            QStringLiteral("Daten erfolgreich gespeichert/aktualisiert !")))
            << m_answers->texts().join(u'\n').toStdString();
        // Each case stores under its own card row, 41 or 42, so the record of the first does not
        // count in the second.
        EXPECT_EQ(Anzahl(QStringLiteral("select count(*) from KONTROLLKARTENDETAILS where "
                                        "Mandant = 1 and ID_Karte = :K and KontrollTyp = 64"),
                         {f.Erwartet}),
                  1);
        EXPECT_EQ(Wert(QStringLiteral("select KontrollDaten from KONTROLLKARTENDETAILS where "
                                      "ID_Karte = :K"),
                       {f.Erwartet}),
                  QStringLiteral("FE bei dieser Kontrollaktivität heruntergeladen"));
    }
    // Taken out only after the loop, as both cases read the same inserted card.
    reader.Remove();
}
