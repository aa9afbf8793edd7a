// Windows that have no menu entry of their own and that other areas' windows open by the name
// their area registered them under, through the main window.
#include "MainWindowFixture.h"

#include "HvbMain.h"
#include "TestSupport.h"
#include "archive_view_windows.h"
#include "fo_ArchivUebersicht.h"
#include "fo_AuswertungNMEA.h"
#include "fo_EditDigitaleDaten.h"
#include "fo_Serienimport.h"
#include "fo_ShowArchiv.h"
#include "fo_ShowSonstigeZeiten.h"
#include "tu_hlib.h"
#include "un_ArchivAnzeige.h"
#include "un_UniEreignis.h"
#include "window_test_kit.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TEST_F(MainWindowTest, NamedWindowsAreFoundButHaveNoMenuEntry)
{
    for (const char *name :
         {"foShowSonstigeZeiten", "foAuswertungNMEA", "foMandantFleetboard", "foSerienimport",
          "foBausteinUebersicht", "sbTelematik", "fleetboardAutoDownload",
          "foSerienimportAutomatisch", "foArchivierungInfo", "foLadeArchivdatei", "foShowArchiv",
          "foArchivUebersicht", "foEditDigitaleDaten", "logbookAutoReorganisation"}) {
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

// A device window hands the files it took over to the archive's batch import by name: the
// batch import runs over the device window on exactly the files named and archives them.
TEST_F(MainWindowTest, TheBatchImportOfNamedFilesRunsOverItsOpener)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    const QString ordner = Pfad(QStringLiteral("Uebernahme"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QByteArray vu = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    ASSERT_FALSE(vu.isEmpty());
    for (const char *name : {"M_20220907_1009.DDD", "M_20220907_1009_NICHT.DDD"}) {
        QFile f(QDir(ordner).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(vu);
    }
    TfoAbsCustomSub geraet(w.session(), &w);
    geraet.setObjectName(QStringLiteral("foGeraet"));
    WindowPreset preset;
    preset.Opener = &geraet;
    preset.Selection.Text = ordner;
    preset.Files = QStringLiteral("M_20220907_1009.DDD;");
    TestKit::MessageAnswers nein(mrNo); // no protocol print
    QString eltern, verzeichnis;
    TestKit::ModalAnswer<TfoSerienimport> fenster([&](TfoSerienimport *f) {
        eltern = f->parentWidget() ? f->parentWidget()->objectName() : QString();
        verzeichnis = TestKit::control<QLineEdit>(f, QStringLiteral("edImportVerzeichnis"))->text();
        f->done(0);
    });
    EXPECT_EQ(w.RunWindow(QStringLiteral("foSerienimport"), preset), 0);
    ASSERT_TRUE(fenster.came());
    EXPECT_EQ(eltern, QStringLiteral("foGeraet"));
    EXPECT_EQ(verzeichnis, ordner);
    // The named file was archived (its source renamed ".AAA"), the other one left alone.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("M_20220907_1009.AAA"),
                           QStringLiteral("M_20220907_1009_NICHT.DDD")}));
    THvbQuery q;
    q.SetConnection(DM->Connection());
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(q.GetFieldNames().value(0)).AsInteger(), 1);
    EXPECT_EQ(w.ModalCounter(), 0);
}

// The master data open the archived days of a card by name, the record riding as the preset's
// value; the activity protocols open the correction window of the master data likewise, with
// their event, which the window shows; each runs over the window that asked for it.
TEST_F(MainWindowTest, RecordsTravelAsThePresetsValueToTheWindowsOpenedByName)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    TfoAbsCustomSub opener(w.session(), &w);
    opener.setObjectName(QStringLiteral("foOeffner"));

    TRecAnzeigedaten karte;
    karte.VonSatzart = 200;
    karte.ID = 7;
    karte.Art = 1;
    karte.Schluessel = QStringLiteral("DF00000000000007");
    karte.Bezeichnung = QStringLiteral("Abel, Ute");
    WindowPreset tage;
    tage.Opener = &opener;
    tage.Value = karte;
    TRecAnzeigedaten gezeigt;
    QString eltern;
    TestKit::ModalAnswer<TfoShowArchiv> kalender([&](TfoShowArchiv *f) {
        gezeigt = f->Anzeigedaten();
        eltern = f->parentWidget() ? f->parentWidget()->objectName() : QString();
        f->reject();
    });
    EXPECT_EQ(w.RunWindow(QStringLiteral("foShowArchiv"), tage), 0);
    ASSERT_TRUE(kalender.came());
    EXPECT_EQ(eltern, QStringLiteral("foOeffner"));
    EXPECT_EQ(gezeigt.ID, 7);
    EXPECT_EQ(gezeigt.Art, 1);
    EXPECT_EQ(gezeigt.VonSatzart, 200);
    EXPECT_EQ(gezeigt.Schluessel, QStringLiteral("DF00000000000007"));
    EXPECT_EQ(gezeigt.Bezeichnung, QStringLiteral("Abel, Ute"));
    EXPECT_EQ(w.ModalCounter(), 0);

    TRecUniEreignis ereignis;
    ereignis.Name = QStringLiteral("Abel, Ute");
    ereignis.Datum = 45418;             // 6 May 2024
    ereignis.Beginn = 45418 + 8.0 / 24; // 08:00
    ereignis.Ende = 45418 + 9.5 / 24;   // 09:30
    ereignis.Typ = 2;
    WindowPreset korrektur;
    korrektur.Opener = &opener;
    korrektur.Value = &ereignis;
    korrektur.Mode = 1;
    TRecUniEreignis imFenster;
    eltern.clear();
    TestKit::ModalAnswer<TfoEditDigitaleDaten> fenster([&](TfoEditDigitaleDaten *f) {
        imFenster = f->Ereignis();
        eltern = f->parentWidget() ? f->parentWidget()->objectName() : QString();
        f->reject();
    });
    EXPECT_EQ(w.RunWindow(QStringLiteral("foEditDigitaleDaten"), korrektur), 0) << "nothing stored";
    ASSERT_TRUE(fenster.came());
    EXPECT_EQ(eltern, QStringLiteral("foOeffner"));
    EXPECT_EQ(imFenster.Name, QStringLiteral("Abel, Ute"));
    EXPECT_DOUBLE_EQ(imFenster.Beginn, 45418 + 8.0 / 24);
    EXPECT_DOUBLE_EQ(imFenster.Ende, 45418 + 9.5 / 24);
    EXPECT_EQ(imFenster.Typ, 2);
    EXPECT_EQ(w.ModalCounter(), 0);
}

// A due cell of the appointment calendar opens the archive overview by name: the area of the
// preset's mode on the month of its date.
TEST_F(MainWindowTest, TheArchiveOverviewOpensByNameOnTheAreaAndMonthOfThePreset)
{
    TfoDROVANAMain &w = Neu();
    ASSERT_EQ(w.FormCreate(), -1);
    WindowPreset faellig;
    faellig.Mode = 1;
    faellig.Selection.DatumVon = QDateTimeToDateTime(QDateTime(QDate(2025, 9, 12), QTime(0, 0)));
    int bereich = -1;
    QString monat;
    TestKit::ModalAnswer<TfoArchivUebersicht> fenster([&](TfoArchivUebersicht *f) {
        bereich = f->Bereich();
        monat = TestKit::control<QLineEdit>(f, QStringLiteral("edMonatJahr"))->text();
        f->reject();
    });
    EXPECT_EQ(w.RunWindow(QStringLiteral("foArchivUebersicht"), faellig), 0);
    ASSERT_TRUE(fenster.came());
    EXPECT_EQ(bereich, 1) << "the driver cards";
    EXPECT_EQ(monat, QStringLiteral("09.2025"));
    EXPECT_EQ(w.ModalCounter(), 0);
}
