// The reduced reader's window that reads the card in the vehicle unit, against the emulated
// vehicle unit on a pty pair: the sample card stored as container and copied, a silent unit, a
// card answering garbage and the read button without a port.
#include "fo_ImportFKVonFESK.h"

#include "CardSampleFiles.h"
#include "ReaderVuLineFixture.h"
#include "TestSupport.h"
#include "VuSimulator.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_hlib.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "uprddtco.h"
#include "window_test_kit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::MessageAnswers;

namespace {

// The window is driven against the simulated vehicle unit with a fixed clock, so file names built
// from the reading time can be compared exactly. SetUp builds the line and then the window; a test
// gives the simulator its card data or a rule, starts it, opens the window and calls the read
// handler. Results are checked in the archive folder, in m_daten, in the window's controls and in
// the simulator's request count.
const TDateTime LesezeitFE = EncodeDateTime(2024, 3, 5, 14, 7, 9);

class CardViaVuWindow : public ReaderVuLineFixture<TfoImportFKVonFESK>
{
protected:
    void SetUp() override
    {
        SetUpLine();
        // A failed ASSERT leaves only SetUpLine itself, so SetUp has to stop here or it would
        // build a window without a line.
        if (HasFatalFailure())
            return;
        m_daten.Karte->SetSignaturPruefung(false);
        // The reader is made separately so that its timeout is set before ownership passes to the
        // window.
        auto reader = std::make_unique<TDTCOReader>();
        reader->ResponseTimeout = 50; // the emulated unit answers at once
        // The first callback stands in for the settings dialog and chooses port 1; the second
        // supplies the fixed time.
        m_w = std::make_unique<TfoImportFKVonFESK>(
            &m_daten, [this](TEinstellungen &e, const TRecBenutzer &) { e.FEPort = 1; },
            [] { return LesezeitFE; }, std::move(reader));
        m_w->SetKopierenServerVisible(true);
    }
};

} // namespace

TEST_F(CardViaVuWindow, TheCardBecomesAContainerNamedByHolderAndIsCopied)
{
    const QByteArray karte = CardSampleFiles::SampleCardFile();
    m_vu->SetCardData(karte);
    ASSERT_TRUE(m_vu->Start());
    Oeffne();
    EXPECT_EQ(m_w->windowTitle(),
              QStringLiteral("DRO|VANA_VPN Auslesen Kontrollgerätekarte über Fahrzeugeinheit "
                             "[02030]"));
    m_w->bbKarteAuslesenClick();
    ASSERT_TRUE(m_w->Fehlertexte().isEmpty()) << m_w->Fehlertexte().join('\n').toStdString();
    // The container name holds the time to the minute, 1407 for 14:07:09, and then the holder's
    // data from the card.
    const QString container =
        QStringLiteral("0001_C_20240305_1407_T_TEST_SURNAME_DRIVER0000000100.hvc");
    EXPECT_EQ(Archiv(), QStringList(container)) << "the raw download is deleted";
    EXPECT_TRUE(m_daten.StatusFK.Geladen);
    EXPECT_EQ(m_daten.Karte->GetNachname().trimmed(), QStringLiteral("TEST_SURNAME"));
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 1);
    EXPECT_FALSE(c<QWidget>("paGesamtStatus")->isVisible());
    EXPECT_EQ(c<QLabel>("paStatus")->text(), QStringLiteral("Daten empfangen"));
    EXPECT_EQ(m_vu->CountRequests(0x36, 6), 1) << "one try";

    auto *kopieren = c<QPushButton>("bbArchivierung");
    ASSERT_TRUE(kopieren->isEnabled());
    MessageAnswers antworten(mrYes);
    m_w->bbArchivierungClick();
    EXPECT_EQ(QDir(m_e.ServerVerzeichnis).entryList(QDir::Files), QStringList(container));
    // The expected local name is the container name with .hvc replaced, since the copy renames the
    // local file.
    EXPECT_EQ(Archiv(), QStringList(QString(container).replace(QStringLiteral(".hvc"),
                                                               QStringLiteral(".AAA"))));
    EXPECT_EQ(m_w->Einstellungen().AnzahlKopiert, 1);
    EXPECT_TRUE(m_daten.IsArchiviert());
}

TEST_F(CardViaVuWindow, ASilentUnitListsTheReadingErrorAndStoresNothing)
{
    m_vu->SetCardData(CardSampleFiles::SampleCardFile());
    // Silence on 0x81 ends the exchange before the card is requested, which the count of 0 below
    // confirms.
    m_vu->AddRule({VuSimulator::Rule::Silence, 0x81, -1, -1, 0, -1});
    ASSERT_TRUE(m_vu->Start());
    Oeffne();
    m_w->bbKarteAuslesenClick();
    EXPECT_EQ(m_w->Fehlertexte(),
              QStringList(QStringLiteral("(037) Fehler 1 beim Auslesen der Fahrzeugeinheit")))
        << "the code of a unit that does not answer";
    EXPECT_EQ(m_vu->CountRequests(0x36, 6), 0);
    EXPECT_TRUE(Archiv().isEmpty());
    EXPECT_FALSE(m_daten.HatDaten());
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 0);
    // After the failure the window can be closed or the read repeated, but there is nothing to
    // copy.
    EXPECT_TRUE(c<QPushButton>("bbClose")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("bbKarteAuslesen")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("bbArchivierung")->isEnabled());
}

TEST_F(CardViaVuWindow, ACardAnsweringGarbageLeavesTheRawFileAndCountsNothing)
{
    // The transfer itself succeeds; only the 700 equal bytes cannot be read as a card.
    m_vu->SetCardData(QByteArray(700, '\x5A'));
    ASSERT_TRUE(m_vu->Start());
    Oeffne();
    m_w->bbKarteAuslesenClick();
    // The raw file's name carries CR and the seconds, 140709, unlike the container's 1407.
    EXPECT_EQ(Archiv(), QStringList(QStringLiteral("0001_CR_20240305_140709.DDD")));
    EXPECT_FALSE(m_daten.HatDaten());
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 0);
    EXPECT_TRUE(c<QWidget>("paGesamtStatus")->isVisible()) << "the progress panel stays shown";
    EXPECT_FALSE(c<QPushButton>("bbArchivierung")->isEnabled());
}

TEST_F(CardViaVuWindow, WithoutAPortTheReadButtonWaitsForTheSettings)
{
    // This overrides the port 1 from SetUpLine and must happen before Oeffne hands the settings to
    // the window.
    m_e.FEPort = 0;
    Oeffne();
    auto *lesen = c<QPushButton>("bbKarteAuslesen");
    EXPECT_FALSE(lesen->isEnabled());
    // The unit's settings button stands on its panel in the tool bar.
    EXPECT_EQ(c<QPushButton>("bbFEPruefen")->parentWidget()->objectName(),
              QStringLiteral("paFahrzeugeinheitPort"));
    // The callback from SetUp enters port 1, which enables the button without opening the window
    // again.
    m_w->bbFEPruefenClick();
    EXPECT_TRUE(lesen->isEnabled());
}
