// The reduced reader's vehicle-unit download window against the emulated vehicle unit on a pty
// pair: the sample download stored as container in the local archive, the block check, a silent
// unit, a cancel and the copy into the server folder.
#include "fo_ImportFESK.h"

#include "ReaderVuLineFixture.h"
#include "TestSupport.h"
#include "VuSimulator.h"
#include "fo_AbsBasis_rules.h"
#include "message_answers.h"
#include "settings_file.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "uprddtco.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using TestKit::MessageAnswers;

namespace {

// A download takes two calls of the same handler: the first reads the overview and the second the
// chosen blocks, and the button's caption shows which stage comes next. The tests go through these
// stages against the simulated unit, with a fixed clock for the file names and prepared answers
// for the message boxes. Rules for the simulator are added before it starts. What was read is
// checked in the archive folder, in m_daten and in the window's counters.
const TDateTime Jetzt = EncodeDateTime(2024, 3, 5, 14, 7, 9);

class VuDownloadWindow : public ReaderVuLineFixture<TfoImportFESK>
{
protected:
    void SetUp() override
    {
        SetUpLine();
        // SetUpLine reports its failures with ASSERT, which returns only from that method; without
        // this check the window would be built on a missing line.
        if (HasFatalFailure())
            return;
        m_daten.DTCO->SetSignaturPruefung(false);
        m_w = std::make_unique<TfoImportFESK>(
            &m_daten, [this](TEinstellungen &, const TRecBenutzer &) { ++m_einstellungen; },
            [] { return Jetzt; },
            [] {
                // The reader is configured inside a function called on the spot, so the window
                // receives it with the timeout already set.
                auto r = std::make_unique<TDTCOReader>();
                r->ResponseTimeout = 50; // the emulated unit answers at once
                return r;
            }());
        m_w->SetKopierenServerVisible(true);
    }
    // Counts the calls of the settings callback, which changes no setting here.
    int m_einstellungen = 0;
};

} // namespace

TEST_F(VuDownloadWindow, TheSampleBecomesAContainerNamedByPlateAndVinAndIsCopied)
{
    ASSERT_TRUE(m_vu->Start());
    Oeffne();
    EXPECT_EQ(m_w->windowTitle(),
              QStringLiteral("DRO|VANA_VPN Daten Auslesen Fahrzeugeinheit [02050]"));
    // Set up before the first read, so that a message box raised at any later step gets an answer
    // and its text is recorded.
    MessageAnswers antworten(mrYes);
    // The first call reads only the overview: the identification number is filled in and the
    // caption moves on to the data stage.
    m_w->bbEinlesenClick();
    ASSERT_TRUE(m_w->Fehlertexte().isEmpty()) << m_w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(c<QLineEdit>("edFahrzeugIdentNo")->text(), QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(c<QPushButton>("bbEinlesen")->text(), QStringLiteral("Daten &auslesen"));
    EXPECT_EQ(c<QPushButton>("bbAbbrechen")->text(), QStringLiteral("Zurück"));

    // No block chosen: (171), nothing read.
    m_w->bbEinlesenClick();
    EXPECT_EQ(m_w->Fehlertexte(),
              QStringList(QStringLiteral("(171) Mindestens einer der Blöcke 2 bis 5 muß "
                                         "ausgewählt sein")));
    // The overview alone leaves no file in the archive either.
    EXPECT_TRUE(Archiv().isEmpty());

    // click() toggles a box. Message (171) has just shown that none of the four is chosen, so one
    // click on each selects them all.
    for (const char *b : {"cbBlock2", "cbBlock3", "cbBlock4", "cbBlock5"})
        c<QCheckBox>(b)->click();
    // The two radio buttons exclude each other, so choosing the number of days has to clear the
    // choice of the last download.
    c<QRadioButton>("cbAnzahlTage")->click();
    EXPECT_FALSE(c<QRadioButton>("cbLtzDownloadFe")->isChecked());
    c<QSpinBox>("edAnzTage")->setValue(60);
    m_w->bbEinlesenClick();
    EXPECT_TRUE(m_w->Fehlertexte().isEmpty()) << m_w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(c<QLabel>("paStatus")->text(),
              QStringLiteral("Auslesen der Fahrzeugeinheit erfolgreich beendet"));
    // The name is put together from user 0001, the time to the minute, the plate 5104JNL and the
    // identification number read from the unit.
    const QString name = QStringLiteral("0001_M_20240305_1407_5104JNL_LZYTCTE60F1047099.hvc");
    EXPECT_EQ(Archiv(), QStringList(name)) << "the raw download is gone";
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 1);
    EXPECT_TRUE(m_daten.HatDaten());
    EXPECT_EQ(m_daten.DTCO->GetVIN().trimmed(), QStringLiteral("LZYTCTE60F1047099"));
    // The caption is back at the first stage, so the next click would start with a new overview.
    EXPECT_EQ(c<QPushButton>("bbEinlesen")->text(), QStringLiteral("Überblick &auslesen"));
    ASSERT_TRUE(c<QPushButton>("bbArchivierung")->isEnabled());
    // A picture is saved only when the environment variable names a folder; the result of the test
    // does not depend on it.
    if (const QByteArray z = qgetenv("READER_SCREENSHOTS"); !z.isEmpty())
        m_w->grab().save(QString::fromLocal8Bit(z) + QStringLiteral("/vu-download.png"));

    // Closing with data not copied asks (008).
    antworten.setAnswer(mrNo);
    // The answer No makes the window refuse to close, so the test can go on with the same window
    // and its data.
    EXPECT_FALSE(m_w->close());
    EXPECT_TRUE(antworten.texts().last().startsWith(QStringLiteral("(008)")));

    // The answer must change back to Yes before the copy, because the No from the refused close
    // would still apply.
    antworten.setAnswer(mrYes);
    m_w->bbArchivierungClick();
    EXPECT_EQ(antworten.texts().last(), QStringLiteral("Datei ins Server-Verzeichnis kopiert !"));
    EXPECT_EQ(QDir(m_e.ServerVerzeichnis).entryList(QDir::Files), QStringList(name))
        << "no .part left";
    // Only the extension of the local file changes after the copy; the rest of the name stays.
    EXPECT_EQ(Archiv(),
              QStringList(QStringLiteral("0001_M_20240305_1407_5104JNL_LZYTCTE60F1047099.AAA")));
    EXPECT_EQ(m_w->Einstellungen().AnzahlKopiert, 1);
    EXPECT_TRUE(m_daten.IsArchiviert());
    // The recorded texts are emptied first, so that the check after the close sees only messages
    // raised by that close.
    antworten.clear();
    EXPECT_TRUE(m_w->close());
    EXPECT_TRUE(antworten.texts().isEmpty()) << "copied data close without a question";
}

// Esc is the cancel button: nothing before a read; after the overview ("Zurück") it leads back
// to the start, and the window stays open.
TEST_F(VuDownloadWindow, EscLeadsBackFromTheOverview)
{
    ASSERT_TRUE(m_vu->Start());
    Oeffne();
    TestKit::pressKey(m_w.get());
    EXPECT_TRUE(m_w->isVisible());
    MessageAnswers antworten(mrYes);
    m_w->bbEinlesenClick();
    ASSERT_EQ(c<QPushButton>("bbAbbrechen")->text(), QStringLiteral("Zurück"));
    TestKit::pressKey(m_w.get());
    // Going back resets the caption to the first stage and leaves nothing to cancel.
    EXPECT_EQ(c<QPushButton>("bbEinlesen")->text(), QStringLiteral("Überblick &auslesen"));
    EXPECT_FALSE(c<QPushButton>("bbAbbrechen")->isEnabled());
    EXPECT_TRUE(m_w->isVisible());
}

// The reader has no database: the blocks and the period of the download are kept in its own
// settings file and come back in the next window.
TEST_F(VuDownloadWindow, TheBlocksAndThePeriodAreKeptInTheReadersOwnSettingsFile)
{
    // The path only determines where the settings file goes; inside the temporary folder it stays
    // apart from any real settings.
    const QString programm = QDir(m_ordner.path()).filePath(QStringLiteral("DROVANA_VPN"));
    // The helper gets a function that makes a fresh window on each call and returns the names of
    // the controls whose values did not come back.
    const QStringList nichtBehalten = TestKit::controlsNotKept(
        [this, programm]() -> std::unique_ptr<QWidget> {
            auto w = std::make_unique<TfoImportFESK>(
                &m_daten, [](TEinstellungen &, const TRecBenutzer &) {}, [] { return Jetzt; },
                std::make_unique<TDTCOReader>());
            // The path is set before Vorbereiten, so the window already knows its settings file
            // while it is being prepared.
            w->ExecutablePath = programm;
            w->Vorbereiten(m_e, m_benutzer);
            w->show();
            return w;
        },
        {QStringLiteral("cbBlock2"), QStringLiteral("cbBlock3"), QStringLiteral("cbBlock4"),
         QStringLiteral("cbBlock5"), QStringLiteral("cbLtzDownloadFe"),
         QStringLiteral("cbAnzahlTage"), QStringLiteral("edAnzTage"),
         QStringLiteral("edEndDatum")});
    EXPECT_TRUE(nichtBehalten.isEmpty()) << nichtBehalten.join('\n').toStdString();
    // The file's existence shows that the values were stored under the given path and not
    // somewhere else.
    EXPECT_TRUE(QFileInfo::exists(FormPlacementDatei(programm)));
}

TEST_F(VuDownloadWindow, ASilentUnitEndsInMessage037WithItsReason)
{
    m_vu->AddRule({VuSimulator::Rule::Silence, 0x81, -1, -1, 0, -1});
    ASSERT_TRUE(m_vu->Start());
    Oeffne();
    MessageAnswers antworten(mrOk);
    m_w->bbEinlesenClick();
    // Exactly one message appears, and its three lines give the error code, the step that failed
    // and the reason.
    ASSERT_EQ(antworten.texts().size(), 1);
    EXPECT_EQ(antworten.texts().first(),
              QStringLiteral("(037) Fehler 1 beim Auslesen der Fahrzeugeinheit\nAuslesen "
                             "Fahrzeugeinheit - Übersicht\nFahrzeugeinheit antwortet nicht"));
    // The caption stays at the first stage because no overview was read, so the next click tries
    // the overview again.
    EXPECT_EQ(c<QPushButton>("bbEinlesen")->text(), QStringLiteral("Überblick &auslesen"));
    EXPECT_TRUE(c<QPushButton>("bbClose")->isEnabled());
    EXPECT_TRUE(Archiv().isEmpty());
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 0);
}

TEST_F(VuDownloadWindow, ACancelDuringTheDownloadEndsIn067AndStoresNothing)
{
    // Each transfer waits a tenth of a second first, so that the download still runs when the
    // cancel comes, however fast the machine.
    m_vu->AddRule({VuSimulator::Rule::Pending, 0x36, -1, -1, 0, -1, 1, 100});
    ASSERT_TRUE(m_vu->Start());
    Oeffne();
    MessageAnswers antworten(mrYes);
    // The overview has to succeed first, since only the second call runs the download that is to
    // be cancelled.
    m_w->bbEinlesenClick();
    ASSERT_TRUE(m_w->Fehlertexte().isEmpty());
    c<QCheckBox>("cbBlock4")->click();
    // The progress reports run pending events: the cancel is confirmed in one of them.
    QTimer::singleShot(300, m_w.get(), [this] { m_w->bbAbbrechenClick(); });
    // This call returns only when the download has ended, so the timer is started before it. At
    // 300 ms, with a wait of 100 ms before each transfer, the cancel arrives during the run.
    m_w->bbEinlesenClick();
    EXPECT_EQ(m_w->Fehlertexte(),
              QStringList(QStringLiteral("(067) Vorgang durch Benutzer abgebrochen!")));
    // The cancel takes effect only because the question is answered with Yes.
    EXPECT_TRUE(antworten.texts().contains(QStringLiteral("(007) Auslesen wirklich abbrechen?")));
    EXPECT_TRUE(Archiv().isEmpty()) << "the reader leaves no partial file";
    EXPECT_EQ(m_w->Einstellungen().AnzahlGelesen, 0);
    EXPECT_FALSE(c<QPushButton>("bbArchivierung")->isEnabled());
}

TEST_F(VuDownloadWindow, WithoutAPortTheReadButtonWaitsForTheSettings)
{
    // Replaces the port 1 from SetUpLine before the window gets the settings.
    m_e.FEPort = 0;
    Oeffne();
    EXPECT_FALSE(c<QPushButton>("bbEinlesen")->isEnabled());
    m_w->bbFEPruefenClick();
    // The callback only counts and enters no port, so the call itself is checked and not whether
    // the button becomes enabled.
    EXPECT_EQ(m_einstellungen, 1);
}
