/*
 * Operates the batch download window and its settings window through their real controls, with a
 * scripted radio module, a simulated vehicle unit and a SQLite database. The window gets its
 * surroundings through an Inputs structure, whose callbacks stand in for the radio module and for
 * the windows it would open. Vorbereiten reads the saved port and settings and has to run before
 * anything is clicked. The download loop runs inside the click on "Start", so the scripted module
 * has to end it by pressing "Anhalten" during one of its own status polls.
 */
#include "fo_SerienimportFE.h"
#include "fo_SerienimportFEEinstellungen.h"

#include "ArchivFixture.h"
#include "Serial.h"
#include "VuSimulator.h"
#include "download_helpers.h"
#include "fo_SerienimportFE_run.h"
#include "modemline.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace TestEngines;
using TestKit::control;
using namespace ArchivTestdaten;

namespace {

/** A radio module that reports one vehicle unit, then presses "Anhalten" in the window. */
class OneVehicleModule final : public ModemLine
{
public:
    explicit OneVehicleModule(TfoSerienImportFE &w) : m_w(w) {}
    bool Open() override { return true; }
    void Close() override {}
    bool SetDtr(bool) override { return true; }
    bool Write(const QByteArray &bytes) override
    {
        // Only notes the release; the next status poll drops the lines and marks the vehicle as
        // served.
        if (bytes == "4")
            m_abbau = true;
        return true;
    }
    bool ModemStatus(std::uint32_t &status) override
    {
        // While the loop runs the window cannot be closed and only "Anhalten" is enabled.
        WaehrendDesLaufs = !control<QPushButton>(&m_w, QStringLiteral("bbClose"))->isEnabled() &&
                           !control<QPushButton>(&m_w, QStringLiteral("bbStart"))->isEnabled() &&
                           control<QPushButton>(&m_w, QStringLiteral("bbAnhalten"))->isEnabled();
        status = 0;
        // Goes through three states: lines on until the release, one poll with the lines off, then
        // a click on "Anhalten" at each further poll until the loop stops asking.
        if (m_abbau) {
            m_abbau = false;
            m_bedient = true;
        } else if (m_bedient) {
            QTest::mouseClick(control<QPushButton>(&m_w, QStringLiteral("bbAnhalten")),
                              Qt::LeftButton);
        } else {
            status = ModemRlsdOn | ModemDsrOn;
        }
        return true;
    }
    bool WaehrendDesLaufs = false;

private:
    // Only a reference, so the window has to outlive the module.
    TfoSerienImportFE &m_w;
    bool m_abbau = false;
    bool m_bedient = false;
};

class TfoSerienImportFEPty : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        // Without this the simulator would be started even though the base class had failed or
        // skipped the test.
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(m_pty.Ok()) << "socat must be installed";
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(Datei(QStringLiteral("vu-gen1-a.ddd")));
        ASSERT_TRUE(m_vu->Start());
    }
    void TearDown() override
    {
        if (m_vu)
            m_vu->Stop();
        TArchivTest::TearDown();
    }

    QTemporaryDir m_arbeit;
    PtyPair m_pty;
    std::unique_ptr<VuSimulator> m_vu;
};

INSTANTIATE_TEST_SUITE_P(SQLite, TfoSerienImportFEPty, ::testing::Values(TEngine::SQLite),
                         PrintEngine);

} // namespace

TEST_P(TfoSerienImportFEPty, StartNeedsAPort)
{
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    TfoSerienImportFE w(session, {&m_connection});
    w.Vorbereiten();
    // Nothing is saved yet, so there is no port to start with. Saving one changes the window only
    // when Vorbereiten reads the settings again.
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbStart"))->isEnabled());
    tuEinstellungen e(&m_connection);
    TRecVUPort port;
    port.Port = 2;
    e.SetVUPort(port);
    w.Vorbereiten();
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbStart"))->isEnabled());
    EXPECT_EQ(w.Port(), 2);
}

// "Fahrzeugeinheit einstellen" opens the general settings on the vehicle-unit page; the port
// chosen there is read again and enables "Start".
TEST_P(TfoSerienImportFEPty, VehicleUnitSettingsChooseThePortForStart)
{
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    QStringList seiten;
    TfoSerienImportFE::Inputs eingaben{&m_connection};
    // Takes the place of the settings window: records which page was asked for and saves a port as
    // a user would.
    eingaben.openSettings = [&](const QString &seite) {
        seiten << seite;
        tuEinstellungen e(&m_connection);
        TRecVUPort port;
        port.Port = 3;
        e.SetVUPort(port); // what the user saves on that page
    };
    TfoSerienImportFE w(session, eingaben);
    w.Vorbereiten();
    auto *start = control<QPushButton>(&w, QStringLiteral("bbStart"));
    auto *einstellen = control<QPushButton>(&w, QStringLiteral("bbFEEinstellungen"));
    EXPECT_FALSE(start->isEnabled());
    ASSERT_TRUE(einstellen->isEnabled());
    // The callback runs within this click and the window reads the port again before it returns,
    // so no second Vorbereiten is needed.
    einstellen->click();
    EXPECT_EQ(seiten, QStringList{QStringLiteral("rsFahrzeugeinheit")});
    EXPECT_EQ(w.Port(), 3);
    EXPECT_TRUE(start->isEnabled());
}

TEST_P(TfoSerienImportFEPty, RunsTheLoopUntilAnhalten)
{
    tuEinstellungen e(&m_connection);
    TRecVUPort port;
    port.Port = 1;
    e.SetVUPort(port);
    TRecEinstellungenSerienimportFE vorgaben;
    vorgaben.Block2 = false; // overview and blocks 3 to 5 only
    e.SetSerienimportFE(1, vorgaben);

    // The factory below needs the window, which does not exist yet. It captures this pointer by
    // reference, so the pointer has to be set after the window is built and before the module is
    // made.
    TfoSerienImportFE *fenster = nullptr;
    OneVehicleModule *modul = nullptr;
    TfoSerienImportFE::Inputs eingaben{&m_connection};
    eingaben.moduleFactory = [&](int) {
        auto m = std::make_unique<OneVehicleModule>(*fenster);
        // Keeps a plain pointer for the checks, as ownership goes to the caller. It is valid only
        // while the window keeps the module.
        modul = m.get();
        return m;
    };
    eingaben.devicePath = m_pty.ProgramEnd();
    eingaben.workFolder = m_arbeit.path();
    eingaben.importFolder = m_import;
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    TfoSerienImportFE w(session, eingaben);
    fenster = &w;
    w.Vorbereiten();
    // Vorbereiten has to have made the module by now; otherwise the loop would have nothing that
    // ends it.
    ASSERT_NE(modul, nullptr);
    EXPECT_FALSE(w.Lauf()->Einstellungen.Block2) << "the tenant's settings were read";
    TDTGDaten &h = *w.Halter();
    // User, import folder and signature check are set on the holder after Vorbereiten and before
    // "Start", because the run archives through this same holder.
    h.Benutzer = m_benutzerObj.get();
    h.AutoImportVerzeichnis = m_autoImport;
    VuWithSignatureCheck(h);

    // Returns only when the loop has ended, so everything below can be checked without waiting.
    QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("bbStart")), Qt::LeftButton);

    EXPECT_TRUE(modul->WaehrendDesLaufs);
    EXPECT_EQ(Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE HERKUNFT = 7")), 1);
    const QString protokoll =
        control<QPlainTextEdit>(&w, QStringLiteral("meProtokoll"))->toPlainText();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Serienabruf über Funkmodul gestartet")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Archivierung erfolgreich abgeschlossen")));
    // The line break before the marker makes sure that the W stands at the start of a protocol
    // line and is not just a letter in some text.
    EXPECT_TRUE(protokoll.contains(QStringLiteral("\nW")) &&
                protokoll.contains(QStringLiteral("Keine Fahrerkarte in FE gesteckt")));
    EXPECT_TRUE(protokoll.trimmed().endsWith(QStringLiteral("Serienabruf beendet")));
    // Block 2 was switched off in the saved settings, so not a single day may be requested.
    EXPECT_EQ(m_vu->CountRequests(0x36, 2), 0);
    // After the run the window is back in its idle state: no radio status, "Start" and "Schließen"
    // available again, "Anhalten" not.
    EXPECT_EQ(w.Funkstatus(), 0);
    EXPECT_TRUE(control<QLabel>(&w, QStringLiteral("paFunkmodulStatus"))->text().isEmpty());
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbStart"))->isEnabled());
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbClose"))->isEnabled());
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbAnhalten"))->isEnabled());
}

TEST_P(TfoSerienImportFEPty, SettingsWindowSavesWhatToDownload)
{
    // Lets questions be answered without a user; otherwise the one raised by reject() would block
    // the test.
    SetUnattendedMode(true);
    bool gezeigt = false;
    TfoSerienImportFE::Inputs eingaben{&m_connection};
    // Replaces the modal display of the settings window. The checks run in here, and the return
    // value tells the caller whether the settings were saved.
    eingaben.runSettings = [&](TfoSerienimportFEEinstellungen &e) {
        // Called directly, since the window is not displayed here, to fill the controls before
        // they are examined.
        e.FormShow();
        gezeigt = true;
        auto *abruf = control<QCheckBox>(&e, QStringLiteral("cbFEAbruf"));
        auto *anzTage = control<QRadioButton>(&e, QStringLiteral("cbFEAbrufAnzTage"));
        auto *tage = control<QSpinBox>(&e, QStringLiteral("edFEAbrufAnzTage"));
        auto *speichern = control<QPushButton>(&e, QStringLiteral("bbSpeichern"));
        // Defaults without a row: everything on, period 2, 90 days; nothing changed yet.
        EXPECT_TRUE(abruf->isChecked());
        EXPECT_TRUE(control<QRadioButton>(&e, QStringLiteral("cbFEAbrufLtStamm"))->isChecked());
        EXPECT_EQ(tage->value(), 90);
        EXPECT_FALSE(speichern->isEnabled());
        EXPECT_FALSE(control<QSpinBox>(&e, QStringLiteral("edAnzahlKanaele"))->isEnabled());
        EXPECT_FALSE(tage->isEnabled()) << "only with the last choice";
        anzTage->setChecked(true);
        EXPECT_TRUE(tage->isEnabled());
        // The number of days is entered before block 2 and the vehicle unit are switched off,
        // because those steps disable the period controls.
        tage->setValue(14);
        control<QCheckBox>(&e, QStringLiteral("cbFEBlock2"))->setChecked(false);
        EXPECT_FALSE(anzTage->isEnabled()) << "the period follows block 2";
        abruf->setChecked(false);
        EXPECT_FALSE(control<QCheckBox>(&e, QStringLiteral("cbFEBlock3"))->isEnabled())
            << "the blocks follow the vehicle unit";
        control<QComboBox>(&e, QStringLiteral("cbVASignaturfehler"))->setCurrentIndex(1);
        EXPECT_TRUE(speichern->isEnabled());
        // Unsaved changes: the (027) question answers "no" when unattended; the window stays.
        e.reject();
        EXPECT_TRUE(speichern->isEnabled()) << "the changes are still there to save";
        e.bbSpeichernClick();
        EXPECT_FALSE(speichern->isEnabled());
        return e.result() == QDialog::Accepted;
    };
    WindowSession session;
    session.Mandant = m_mandantObj.get();
    TfoSerienImportFE w(session, eingaben);
    w.Vorbereiten();
    // Sets a remembered vehicle so that the check after saving can show that it is cleared.
    w.Lauf()->LetzteVIN = QStringLiteral("LZYTCTE60F1047099");
    QTest::mouseClick(control<QPushButton>(&w, QStringLiteral("bbEinstellungen")), Qt::LeftButton);
    // The mode outlives this test, so it is switched back before the ASSERT below, which could
    // leave the function early.
    SetUnattendedMode(false);
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(w.Lauf()->LetzteVIN.isEmpty()) << "saving forgets the last vehicle unit";
    const TRecEinstellungenSerienimportFE &r = w.Lauf()->Einstellungen;
    EXPECT_FALSE(r.AbrufFahrzeugeinheit);
    EXPECT_FALSE(r.Block2);
    // The last of the period choices is stored as 3. It and the 14 days are saved even though
    // block 2 and the vehicle unit are off, so disabled controls keep their values.
    EXPECT_EQ(r.Zeitraum, 3);
    EXPECT_EQ(r.Tage, 14);
    EXPECT_EQ(r.BeiSignaturfehler, 1);
    // The channel count could not be edited and keeps its default.
    EXPECT_EQ(r.Kanaele, 1);
}
