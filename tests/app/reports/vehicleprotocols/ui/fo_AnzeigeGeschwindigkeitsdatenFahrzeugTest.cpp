// The vehicle speed data window offscreen on a SQLite database: one vehicle whose day names an
// archived download built along Annex IB Appendix 7 (TREP 01, 02 and 04; see the logic test).
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug.h"

#include "../../tacho/DTCOFixture.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"
#include "fo_DM_tables.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "vehicle_download_fixture.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

/** 10 March 2023 from 10:00: 20 s at 80, 20 s at 95, 20 s at 120 km/h. */
QByteArray download()
{
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 11), Utc(2023, 3, 11)));
    b.Bytes(Tagesblock(QDate(2023, 3, 10), {}, {Wechsel(0, 3, 0)}));
    b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 10, 10);
    b.Fuellung(20, char(80)).Fuellung(20, char(95)).Fuellung(20, char(120)).Signatur();
    return b;
}

class SpeedWindow : public VehicleDownloadWindowTest
{
protected:
    void SetUp() override
    {
        PrepareDownload(download());
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Fahrzeug, ID_Archivdatei, "
                            "Datum) values (1, 1, 100, 5, 7, '2023-03-10')"));
    }

    /** Prepares and shows the window as Execute would, without its modal loop. */
    std::unique_ptr<TfoAnzeigeGeschwindigkeitsdatenFahrzeug> zeige(int stufe = 5000)
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecBenutzer.Stufe = stufe;
        auto w = std::make_unique<TfoAnzeigeGeschwindigkeitsdatenFahrzeug>(session, &m_db);
        w->Prepare();
        w->show();
        QApplication::processEvents();
        return w;
    }
};

} // namespace

// "Auswahl" lists the runs at or above 90 km/h with the vehicle; a second click without a
// change reads nothing, a new threshold reads again.
TEST_F(SpeedWindow, ListsRunsAboveTheThresholdAndReadsOnlyAfterAChange)
{
    auto w = zeige();
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_EQ(w->Laeufe().Laeufe().size(), 2u) << w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbExport"))->isEnabled());
    EXPECT_EQ(w->Grid().Cells(1, 1), QStringLiteral("B-DV 100"));
    EXPECT_EQ(w->Grid().Cells(5, 1), QStringLiteral("10:00:20"));
    EXPECT_EQ(w->Grid().Cells(8, 1), QStringLiteral("95"));
    EXPECT_EQ(w->Grid().Cells(9, 2), QStringLiteral("666")); // 120 km/h for 20 s
    EXPECT_FALSE(w->NeedsReading());

    QFile::remove(m_dir.filePath(QStringLiteral("download.ddd")));
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_EQ(w->Laeufe().Laeufe().size(), 2u) << "read once";
    control<QSpinBox>(w, QStringLiteral("edKMHAb"))->setValue(100);
    EXPECT_TRUE(w->NeedsReading());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbExport"))->isEnabled());
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_TRUE(w->Laeufe().Laeufe().empty());
    const QStringList fehler = w->Fehlertexte();
    ASSERT_EQ(fehler.size(), 2) << fehler.join('\n').toStdString();
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(133)")));
    EXPECT_TRUE(fehler[1].startsWith(QStringLiteral("(111)")));
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbExport"))->isEnabled());
}

// Each column of the runs is as wide as the text of its width in letters "M" in the grid font.
TEST_F(SpeedWindow, ColumnsAreMeasuredInLetters)
{
    const int breiten[] = {4, 12, 19, 8, 3, 6, 6, 7, 4, 7, 30};
    auto w = zeige();
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_EQ(w->Laeufe().Laeufe().size(), 2u);
    const THStringGrid &grid = w->Grid();
    ASSERT_EQ(grid.ColCount(), int(std::size(breiten)));
    const QFontMetrics fm(grid.Font());
    for (int c = 0; c < grid.ColCount(); ++c)
        EXPECT_EQ(grid.ColWidths(c), fm.horizontalAdvance(QString(breiten[c], QLatin1Char('M'))))
            << "column " << c;
}

// A period whose end lies before its begin refuses the data sheet with (172).
TEST_F(SpeedWindow, ReversedPeriodRefusesTheDataSheet)
{
    auto w = zeige();
    control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(true);
    control<QDateEdit>(w, QStringLiteral("edDatumVon"))->setDate(QDate(2023, 3, 11));
    control<QDateEdit>(w, QStringLiteral("edDatumBis"))->setDate(QDate(2023, 3, 10));
    control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 0);
    ASSERT_FALSE(w->Fehlertexte().isEmpty());
    EXPECT_TRUE(w->Fehlertexte().front().startsWith(QStringLiteral("(172)")));
}

// Without the export right (no structure: a level below 5000) the export button is hidden.
TEST_F(SpeedWindow, ExportNeedsItsRight)
{
    auto w = zeige(4999);
    EXPECT_FALSE(w->ExportErlaubt());
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbExport"))->isHidden());
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("DRO|VANA Anzeige Geschwindigkeitsdaten Fahrzeug [04080]"));
}
