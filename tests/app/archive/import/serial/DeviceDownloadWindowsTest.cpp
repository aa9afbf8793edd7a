// The vehicle-unit and card download windows through a pty: the overview, the blocks chosen,
// the download archived through the archiving dialog as origin 7; the card in the vehicle unit
// read and archived at once as origin 5.
#include "ArchivFixture.h"
#include "ImportTestSupport.h"

#include "VuSimulator.h"
#include "fo_DatenArchivierung.h"
#include "fo_ImportFE.h"
#include "fo_ImportFE_logic.h"
#include "fo_ImportFKVonFE.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "un_ArchivHilfen.h"
#include "uprddtco.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace TestEngines;
using namespace ArchivTestdaten;

using TestKit::control;

namespace {

class GeraeteDownload : public TArchivTest
{
protected:
    void SetUp() override
    {
        TArchivTest::SetUp();
        if (Stopped())
            return;
        ASSERT_TRUE(m_pty.Ok()) << "socat must be installed";
        ImportTestdaten::VertraueTestkette(GetIniFileName());
        // The notes that open a window (the print of the import) close that window.
        m_answers = std::make_unique<TestKit::MessageAnswers>([](const QString &text, int,
                                                                 const TMsgDlgButtons &) {
            if (text.startsWith(QLatin1String("(126)")) || text.startsWith(QLatin1String("(127)")))
                TestKit::closeNextModalDialog();
            return int(mrYes);
        });
        m_halter = Halter();
        m_halter->OnStatus = nullptr;
        WindowSession dialogSession;
        dialogSession.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
        m_dialog = std::make_unique<TfoDatenArchivierung>(dialogSession, *m_halter, &m_connection);
        m_vu = std::make_unique<VuSimulator>(m_pty.DeviceEnd());
        m_vu->SetDownload(Datei(QStringLiteral("vu-gen1-a.ddd")));
        m_vu->SetCardData(ImportTestdaten::SignierteKartendatei());
        ASSERT_TRUE(m_vu->Start());
    }
    void TearDown() override
    {
        if (m_vu)
            m_vu->Stop();
        m_answers.reset();
        SetUnattendedMode(true);
        m_dialog.reset();
        m_halter.reset();
        TArchivTest::TearDown();
    }

    /** The inputs of a window reading through the pty into a working file of its own. */
    template <class W> DownloadWindowInputs Eingaben()
    {
        DownloadWindowInputs eingaben{*m_halter, m_dialog.get(), &m_connection};
        eingaben.devicePath = m_pty.ProgramEnd();
        eingaben.workFile = m_arbeit.filePath(QString::fromLatin1(
            std::is_same_v<W, TfoImportFE> ? "M_Download.DDD" : "C_Download.DDD"));
        return eingaben;
    }

    /** The session of the logged-in user in the test tenant. */
    WindowSession Sitzung() const
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = m_benutzerObj->Rec.Benutzer;
        session.Mandant = m_mandantObj.get();
        return session;
    }

    template <class W> void Richte(W &w) { w.GetReader().ResponseTimeout = 50; }

    int Herkunft(int h)
    {
        return Anzahl(QStringLiteral("SELECT COUNT(*) FROM ARCHIVDATEIEN WHERE HERKUNFT = :H"),
                      {h});
    }

    QTemporaryDir m_arbeit;
    PtyPair m_pty;
    std::unique_ptr<VuSimulator> m_vu;
    std::unique_ptr<TDTGDaten> m_halter;
    std::unique_ptr<TfoDatenArchivierung> m_dialog;
    std::unique_ptr<TestKit::MessageAnswers> m_answers; ///< the messages shown, answered
};

INSTANTIATE_TEST_SUITE_P(SQLite, GeraeteDownload, ::testing::Values(TEngine::SQLite), PrintEngine);

} // namespace

TEST_P(GeraeteDownload, VehicleUnitOverviewThenBlocksArchivedAsOrigin7)
{
    TfoImportFE w(Sitzung(), Eingaben<TfoImportFE>());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DRO|VANA Auslesen Fahrzeugeinheit [02050]"));
    Richte(w);
    ASSERT_TRUE(w.Vorbereiten());
    w.show();
    EXPECT_EQ(control<QPushButton>(&w, QStringLiteral("bbEinlesen"))->text(),
              QStringLiteral("Überblick &auslesen"));
    ASSERT_TRUE(control<QPushButton>(&w, QStringLiteral("bbEinlesen"))->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(&w, QStringLiteral("cbBlock3"))->isEnabled());

    w.bbEinlesenClick();
    ASSERT_EQ(w.Stufe(), VuDownloadFlow::ChooseBlocks) << w.Fehlertexte().join(u'\n').toStdString();
    EXPECT_EQ(control<QLineEdit>(&w, QStringLiteral("edFahrzeugIdentNo"))->text(),
              QStringLiteral("LZYTCTE60F1047099"));
    EXPECT_EQ(control<QPushButton>(&w, QStringLiteral("bbEinlesen"))->text(),
              QStringLiteral("Daten &auslesen"));
    EXPECT_EQ(control<QPushButton>(&w, QStringLiteral("bbAbbrechen"))->text(),
              QStringLiteral("Zurück"));
    EXPECT_TRUE(control<QCheckBox>(&w, QStringLiteral("cbBlock3"))->isEnabled());

    // Block 2 without a period option and no other block: (171).
    control<QCheckBox>(&w, QStringLiteral("cbBlock2"))->setChecked(true);
    w.bbEinlesenClick();
    EXPECT_EQ(w.Fehlertexte(),
              QStringList{
                  QStringLiteral("(171) Mindestens einer der Blöcke 2 bis 5 muß ausgewählt sein")});
    EXPECT_FALSE(control<QRadioButton>(&w, QStringLiteral("cbAnzahlTage"))->isChecked());
    EXPECT_TRUE(control<QRadioButton>(&w, QStringLiteral("cbAnzahlTage"))->isEnabled())
        << "block 2 ticked offers the period options";

    control<QCheckBox>(&w, QStringLiteral("cbBlock2"))->setChecked(false);
    control<QCheckBox>(&w, QStringLiteral("cbBlock3"))->setChecked(true);
    w.bbEinlesenClick();
    ASSERT_TRUE(m_halter->StatusFE.Geladen) << w.Fehlertexte().join(u'\n').toStdString();
    EXPECT_EQ(m_halter->StatusFE.Herkunft, 7);
    EXPECT_EQ(w.Stufe(), VuDownloadFlow::ReadyForOverview);
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("paStatus"))->text(),
              QStringLiteral("Auslesen der Fahrzeugeinheit erfolgreich beendet"));
    ASSERT_TRUE(control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled())
        << w.Fehlertexte().join(u'\n').toStdString();
    control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->click();
    EXPECT_TRUE(m_answers->texts().contains(QStringLiteral("(126) Archivierung abgeschlossen")))
        << m_answers->texts().join(u'\n').toStdString();
    EXPECT_EQ(Herkunft(7), 1);
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled());
    w.done(0);
}

// In a window lower than its content needs (a screen of 800 lines, the window manager keeping
// the window on it) the period fields keep their height: the date fields and the day count
// are shown whole, not squashed to a few pixels; the file view below gives up the space.
TEST_P(GeraeteDownload, PeriodFieldsKeepTheirHeightInALowWindow)
{
    TfoImportFE w(Sitzung(), Eingaben<TfoImportFE>());
    Richte(w);
    w.show();
    // What the window manager does to a window taller than the screen.
    w.setMinimumSize(0, 0);
    w.resize(900, 520);
    QApplication::processEvents();
    for (const char *name : {"edVonDatumStamm", "edBisDatumStamm", "edVonDatumFE", "edBisDatumFE",
                             "edAnzTage", "edEndDatum"}) {
        auto *feld = TestKit::control<QWidget>(&w, QString::fromLatin1(name));
        EXPECT_GE(feld->height(), feld->minimumSizeHint().height()) << name;
        EXPECT_GE(feld->height(), 20) << name;
    }
    w.close();
}

TEST_P(GeraeteDownload, CardInTheVehicleUnitReadAndArchivedAtOnceAsOrigin5)
{
    TfoImportFKVonFE w(Sitzung(), Eingaben<TfoImportFKVonFE>());
    EXPECT_EQ(w.windowTitle(),
              QStringLiteral("DRO|VANA Auslesen Kontrollgerätekarte über Fahrzeugeinheit [02030]"));
    Richte(w);
    ASSERT_TRUE(w.Vorbereiten());
    w.show();
    ASSERT_TRUE(control<QPushButton>(&w, QStringLiteral("bbKarteAuslesen"))->isEnabled());

    // Read only: held, archivable, nothing archived yet.
    control<QPushButton>(&w, QStringLiteral("bbKarteAuslesen"))->click();
    ASSERT_TRUE(m_halter->StatusFK.Geladen) << w.Fehlertexte().join(u'\n').toStdString();
    EXPECT_EQ(m_halter->StatusFK.Herkunft, 5);
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled());
    EXPECT_EQ(Herkunft(5), 0);

    // Read and archive: the held card is asked about (008) first, then archived at once.
    control<QPushButton>(&w, QStringLiteral("bbKarteAuslesenArchivieren"))->click();
    EXPECT_TRUE(m_answers->texts().value(0).startsWith(QLatin1String("(008)")));
    EXPECT_TRUE(m_answers->texts().contains(QStringLiteral("(126) Archivierung abgeschlossen")))
        << m_answers->texts().join(u'\n').toStdString();
    EXPECT_EQ(Herkunft(5), 1);
    EXPECT_TRUE(m_halter->StatusFK.Archiviert);
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled());
    w.done(0);
}

// "Abbrechen" while the data download runs: asked with (007), then only (067) in the error
// list and back to the first stage; nothing is held.
TEST_P(GeraeteDownload, CancelDuringTheDownloadEndsWith067)
{
    TfoImportFE w(Sitzung(), Eingaben<TfoImportFE>());
    Richte(w);
    ASSERT_TRUE(w.Vorbereiten());
    w.show();
    w.bbEinlesenClick();
    ASSERT_EQ(w.Stufe(), VuDownloadFlow::ChooseBlocks);
    // The vehicle unit keeps the block-3 answer pending for a while; the user cancels meanwhile.
    m_vu->AddRule({VuSimulator::Rule::Pending, 0x36, 3, -1, 0, 20, 0x78, 100});
    control<QCheckBox>(&w, QStringLiteral("cbBlock3"))->setChecked(true);
    QTimer::singleShot(150, &w, [&w] { w.bbAbbrechenClick(); });
    w.bbEinlesenClick();
    EXPECT_TRUE(m_answers->texts().contains(QStringLiteral("(007) Auslesen wirklich abbrechen?")))
        << m_answers->texts().join(u'\n').toStdString();
    EXPECT_EQ(w.Fehlertexte(),
              QStringList{QStringLiteral("(067) Vorgang durch Benutzer abgebrochen!")});
    EXPECT_EQ(w.Stufe(), VuDownloadFlow::ReadyForOverview);
    EXPECT_FALSE(m_halter->HatDaten());
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbArchivierung"))->isEnabled());
}
