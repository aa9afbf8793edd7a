// The reduced reader's radio series download window on a scripted radio module and the emulated
// vehicle unit on a pty pair: the loop reads the vehicle, refuses to close while it runs and
// ends on "Anhalten".
#include "fo_SerienimportFESK.h"

#include "Serial.h"
#include "TestSupport.h"
#include "VuSimulator.h"
#include "fo_SerienimportFESK_run.h"
#include "modemline.h"
#include "settings_file.h"
#include "tu_hlib.h"
#include "uprddtco.h"
#include "window_test_kit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/** One vehicle links up once; then the user tries to close the window and presses "Anhalten". */
class BedienterFunk final : public ModemLine
{
public:
    bool Open() override { return true; }
    void Close() override {}
    bool SetDtr(bool) override { return true; }
    // Only the exact text "4" moves the script on; other writes are accepted and dropped. Success
    // is reported either way, so the caller sees no write error.
    bool Write(const QByteArray &bytes) override
    {
        if (bytes == "4")
            m_abbau = true;
        return true;
    }
    // The polls drive the script. Until "4" is written the line reports RLSD and DSR on, so a
    // vehicle seems linked. The first poll after it reports 0 and turns m_abbau into m_bedient.
    // The next poll still reports 0 and operates the window, from within the running loop.
    bool ModemStatus(std::uint32_t &status) override
    {
        status = 0;
        if (m_abbau) {
            m_abbau = false;
            m_bedient = true;
        } else if (m_bedient && Fenster) {
            // The close attempt must come before "Anhalten", since the test is about closing while
            // the loop has not yet been told to stop.
            SchliessenWaehrendDesLaufs = Fenster->close();
            Fenster->bbAnhaltenClick();
        } else if (!m_bedient) {
            status = ModemRlsdOn | ModemDsrOn;
        }
        return true;
    }

    // Set by the test once the window exists, because the module is handed to the window's
    // constructor. While it is null, the script leaves the window alone.
    TfoSerienImportFESK *Fenster = nullptr;
    // Starts as true so that the test also fails when the close attempt never takes place.
    bool SchliessenWaehrendDesLaufs = true;

private:
    bool m_abbau = false;
    // Never goes back to false, so the vehicle links up only once and one download is expected.
    bool m_bedient = false;
};

} // namespace

TEST(TfoSerienImportFESK, TheLoopReadsTheVehicleRefusesToCloseAndStopsOnAnhalten)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok()) << "socat must be installed";
    QTemporaryDir ordner;
    const QString ini = ordner.filePath(QStringLiteral("drovana.ini"));
    {
        // The inner block closes the file, and so flushes it, before its name is set. COM4 leads
        // to the program's end of the pty pair and matches SerienimportUSBPort = 4 below.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[COMPorts]\nCOM4=%1\n").arg(pty.ProgramEnd()).toUtf8());
    }
    SetIniFileName(ini);
    VuSimulator vu(pty.DeviceEnd());
    vu.SetDownload(TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd")));
    ASSERT_TRUE(vu.Start());
    QDir d(ordner.path());
    d.mkpath(QStringLiteral("VPN_ARCHIV"));
    d.mkpath(QStringLiteral("VPN_FUNK"));

    auto modul = std::make_unique<BedienterFunk>();
    // The plain pointer is taken before the move gives the module to the window. It is used only
    // while w is alive.
    BedienterFunk *funk = modul.get();
    auto reader = std::make_unique<TDTCOReader>();
    reader->ResponseTimeout = 50;
    TfoSerienImportFESK w(ordner.path(), nullptr, nullptr, std::move(modul), std::move(reader));
    funk->Fenster = &w;
    TEinstellungen e;
    e.SerienimportFunk = true;
    e.SerienimportUSBPort = 4;
    e.ArchivVerzeichnis = d.filePath(QStringLiteral("VPN_ARCHIV"));
    e.FunkVerzeichnis = d.filePath(QStringLiteral("VPN_FUNK"));
    TRecBenutzer b;
    b.Benutzer = QStringLiteral("0001");
    w.Vorbereiten(e, b);
    // An empty wait function lets the loop run without pauses. It has to be in place before the
    // start.
    w.Ablauf().Lauf().Wait = [](int) {};
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DRO|VANA_VPN Serienabruf Fahrzeugeinheit [02090]"));
    auto *start = TestKit::control<QPushButton>(&w, QStringLiteral("bbStart"));
    ASSERT_TRUE(start->isEnabled());
    // The call returns only when the loop has ended, which the script brings about itself; the
    // checks below therefore see the final state.
    w.bbStartClick();

    EXPECT_FALSE(funk->SchliessenWaehrendDesLaufs) << "closing is refused while the loop runs";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Einstellungen().AnzahlGelesen, 1);
    EXPECT_EQ(QDir(e.ArchivVerzeichnis).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(TestKit::control<QPushButton>(&w, QStringLiteral("bbAnhalten"))->isEnabled());
    const QString protokoll =
        TestKit::control<QPlainTextEdit>(&w, QStringLiteral("meProtokoll"))->toPlainText();
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Serienabruf über Funkmodul gestartet")));
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Abruf FE: FE-Kennung \"LZYTCTE60F1047099\"")))
        << protokoll.toStdString();
    EXPECT_TRUE(protokoll.trimmed().endsWith(QStringLiteral("Serienabruf beendet")));
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paAktStamm1"))->text(),
              QStringLiteral("LZYTCTE60F1047099"));
    // Block 2 by default, from the earliest downloadable day (the vehicle is not listed yet) to
    // the latest of the sample's overview.
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paAktUmfang"))->text().toStdString(),
              "Block: 1, 2");
    EXPECT_EQ(TestKit::control<QLabel>(&w, QStringLiteral("paAktZeitraum"))->text().toStdString(),
              "04.08.2021 - 07.09.2022");
    EXPECT_TRUE(
        TestKit::control<QLabel>(&w, QStringLiteral("paFunkmodulStatus"))->text().isEmpty());
    EXPECT_TRUE(w.close()) << "closing works again after the loop";
    vu.Stop();
    // Drops the path into the temporary folder, so later tests in the same process do not use a
    // file that is gone.
    SetIniFileName(QString());
}
