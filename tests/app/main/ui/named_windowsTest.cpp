// Windows that have no menu entry of their own and that other areas' windows open by the name
// their area registered them under, through the main window.
#include "MainWindowFixture.h"

#include "archive_view_windows.h"
#include "fo_AuswertungNMEA.h"
#include "fo_ShowSonstigeZeiten.h"
#include "window_test_kit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QToolButton>

TEST_F(MainWindowTest, NamedWindowsAreFoundButHaveNoMenuEntry)
{
    for (const char *name :
         {"foShowSonstigeZeiten", "foAuswertungNMEA", "foMandantFleetboard", "foSerienimport",
          "foBausteinUebersicht", "sbTelematik", "fleetboardAutoDownload",
          "foSerienimportAutomatisch", "foArchivierungInfo"}) {
        SCOPED_TRACE(name);
        const QString n = QString::fromLatin1(name);
        EXPECT_NE(Windows.Find(n), nullptr);
        EXPECT_FALSE(Windows.Actions().contains(n));
    }
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    EXPECT_EQ(w.Aktion(QStringLiteral("foShowSonstigeZeiten")), nullptr);
    EXPECT_EQ(w.RunWindow(QStringLiteral("foNichtRegistriert"), {}), std::nullopt);
}

// The archive views open a card day's other times and a day's GPS evaluation of the other
// areas by name: the windows come with the preset, the result of the other times comes back.
TEST_F(MainWindowTest, ArchiveViewsOpenTheOtherTimesAndTheGPSEvaluationByName)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    const ArchiveViewInputs inputs = ArchiveViewInputsOf(w);
    ASSERT_TRUE(inputs.OnSonstigeZeiten != nullptr);
    ASSERT_TRUE(inputs.OnGPSRoutendaten != nullptr);
    TRecVorgabenListenauswahl tag;
    tag.ID = 1;
    tag.DatumVon = tag.DatumBis = 45418; // 6 May 2024

    for (const int antwort : {0, 1}) {
        SCOPED_TRACE(antwort);
        QString titel;
        TestKit::ModalAnswer<TfoShowSonstigeZeiten> fenster([&](TfoShowSonstigeZeiten *f) {
            titel = f->windowTitle();
            f->done(antwort);
        });
        EXPECT_EQ(inputs.OnSonstigeZeiten(tag, {}), antwort);
        EXPECT_TRUE(fenster.came());
        EXPECT_EQ(titel, QStringLiteral("DRO|VANA Sonstige Zeiten [04023]"));
        EXPECT_EQ(w.ModalCounter(), 0);
    }

    for (const bool fahrzeug : {false, true}) {
        SCOPED_TRACE(fahrzeug);
        QString titel, art;
        TestKit::ModalAnswer<TfoAuswertungNMEA> fenster([&](TfoAuswertungNMEA *f) {
            titel = f->windowTitle();
            art = TestKit::control<QLabel>(f, QStringLiteral("laStammArt"))->text();
            f->done(0);
        });
        inputs.OnGPSRoutendaten(tag, 4, -1, fahrzeug);
        EXPECT_TRUE(fenster.came());
        EXPECT_EQ(titel, QStringLiteral("DRO|VANA Auswertung von GPS-Daten [07200]"));
        EXPECT_EQ(art, fahrzeug ? QStringLiteral("Fahrzeug") : QStringLiteral("Fahrer"));
        EXPECT_EQ(w.ModalCounter(), 0);
    }
}

// The start page's "DRO|VANA Telematik" starts the tracking monitor, which its area registered;
// without the program beside the main program the main window names it in its error list.
TEST_F(MainWindowTest, TheTelematicsButtonNamesAMissingTrackingMonitor)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    const QString datei =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("drovana_tm"));
    ASSERT_FALSE(QFileInfo::exists(datei));
    TestKit::control<QToolButton>(&w, QStringLiteral("sbTelematik"))->click();
    EXPECT_EQ(w.Fehlertexte(),
              QStringList{QStringLiteral("(256) Programm '%1' kann nicht gestartet werden! Grund: "
                                         "Programm nicht vorhanden !")
                              .arg(datei)});
    EXPECT_EQ(w.findChild<QWidget *>(QStringLiteral("trackingMonitorHolder")), nullptr)
        << "nothing started, nothing kept";
}
