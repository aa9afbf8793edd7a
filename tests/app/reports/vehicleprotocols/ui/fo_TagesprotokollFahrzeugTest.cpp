// The vehicle day protocol window offscreen on a SQLite database: one vehicle whose day names
// an archived download built along Annex IB Appendix 7 (TREP 01 and 02; see the logic test).
#include "fo_TagesprotokollFahrzeug.h"

#include "../../tacho/DTCOFixture.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_Drucken.h"
#include "fo_TagesprotokollFahrzeug_logic.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "vehicle_download_fixture.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

/** 10 March 2023: rest to 06:00, driving to 10:00 with the card in, rest; odometer 5000. */
QByteArray download()
{
    TIWRecord karte;
    karte.Einstecken = Utc(2023, 3, 10, 0);
    karte.Entnahme = Utc(2023, 3, 11, 0);
    TIWRecord beifahrer = karte;
    beifahrer.Slot = 1;
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 11), Utc(2023, 3, 11)));
    b.Bytes(Tagesblock(QDate(2023, 3, 10), {karte, beifahrer},
                       {Wechsel(0, 0, 0), Wechsel(1, 0, 0), Wechsel(0, 3, 360), Wechsel(1, 1, 360),
                        Wechsel(0, 0, 600), Wechsel(1, 0, 600)}));
    return b;
}

class VehicleDayWindow : public VehicleDownloadWindowTest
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
    std::unique_ptr<TfoTagesprotokollFahrzeug> zeige()
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecBenutzer.Stufe = 5000;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711"); // the print's saved state
        auto w = std::make_unique<TfoTagesprotokollFahrzeug>(session, &m_db);
        w->Prepare();
        w->show();
        QApplication::processEvents();
        return w;
    }
};

} // namespace

// "Auswahl" gives the vehicle's day; a second click reads nothing; "mit Beifahrer" reads again
// and adds the co-driver's times; "Anzeige/Druck" hands the grid to report type 5.
TEST_F(VehicleDayWindow, ReadsOncePerSelectionAndPrintsTypeFive)
{
    auto w = zeige();
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_EQ(w->Protokoll().Zeilen(), 1) << w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_EQ(w->Grid().Cells(1, 1), QStringLiteral("B-DV 100"));
    EXPECT_EQ(w->Grid().Cells(14, 1).trimmed(), QStringLiteral("4:00"));
    EXPECT_EQ(w->Grid().Cells(16, 1).trimmed(), QStringLiteral("24:00"));
    EXPECT_EQ(w->Grid().Cells(9, 1), QStringLiteral("5000"));
    EXPECT_EQ(control<QComboBox>(w, QStringLiteral("cbAnzeigen"))->count(), 2);

    QFile::remove(m_dir.filePath(QStringLiteral("download.ddd")));
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_EQ(w->Protokoll().Zeilen(), 1) << "read once";
    EXPECT_TRUE(w->Fehlertexte().isEmpty());

    int typ = -1, zeilen = -1;
    {
        TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
            typ = int(d->Order().DruckTyp);
            zeilen = d->Order().Grid ? d->Order().Grid->RowCount() : -1;
            d->reject();
        });
        QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbDruck")), Qt::LeftButton);
        EXPECT_TRUE(druck.came());
    }
    EXPECT_EQ(typ, 5);
    EXPECT_EQ(zeilen, 2);

    control<QCheckBox>(w, QStringLiteral("cbMitBeifahrer"))->setChecked(true);
    EXPECT_TRUE(w->NeedsReading());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_EQ(w->Protokoll().Zeilen(), 0);
    const QStringList fehler = w->Fehlertexte();
    ASSERT_EQ(fehler.size(), 2) << fehler.join('\n').toStdString();
    EXPECT_TRUE(fehler[0].startsWith(QStringLiteral("(133)")));
    EXPECT_TRUE(fehler[1].startsWith(QStringLiteral("(111)")));
}

// With the search field as print option the third column shows it under "Suchfeld"; a VIN
// range whose "von" sorts after its "bis" refuses the data sheet with (092).
TEST_F(VehicleDayWindow, SearchFieldColumnAndVinCheck)
{
    exec(QStringLiteral("update FAHRZEUGE set Matchcode = 'SPEDITION'"));
    auto w = zeige();
    TestKit::control<QWidget>(w, QStringLiteral("rbOptionMatchcode"))->setProperty("checked", true);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_EQ(w->Protokoll().Zeilen(), 1);
    EXPECT_EQ(w->Grid().Cells(2, 0), QStringLiteral("Suchfeld"));
    EXPECT_EQ(w->Grid().Cells(2, 1), QStringLiteral("SPEDITION"));

    exec(QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) values (6, 1, "
                        "'AAA', 13, 'A-1')"));
    w = zeige();
    control<QCheckBox>(w, QStringLiteral("cbVIN"))->setChecked(true);
    auto *von = control<QComboBox>(w, QStringLiteral("cbVINVon"));
    von->setCurrentIndex(von->count() - 1); // WDB... after AAA
    control<QComboBox>(w, QStringLiteral("cbVINBis"))->setCurrentIndex(0);
    control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 0);
    ASSERT_FALSE(w->Fehlertexte().isEmpty());
    EXPECT_TRUE(w->Fehlertexte().front().startsWith(QStringLiteral("(092)")));
}

// Each column is as wide as the text of its width in letters "M" in the grid font (the search
// field 36 instead of the identification's 19), and the activity headers carry their pictures.
TEST_F(VehicleDayWindow, ColumnsAreMeasuredInLettersAndActivityHeadersShowPictures)
{
    std::vector<int> breiten = {4, 12, 19, 8, 3, 5, 5,  5,  7,  7, 2,
                                5, 5,  5,  5, 5, 5, 15, 15, 15, 20};
    const auto pruefe = [&](const THStringGrid &grid) {
        ASSERT_EQ(grid.ColCount(), int(breiten.size()));
        const QFontMetrics fm(grid.Font());
        for (int c = 0; c < grid.ColCount(); ++c)
            EXPECT_EQ(grid.ColWidths(c),
                      fm.horizontalAdvance(QString(breiten[std::size_t(c)], QLatin1Char('M'))))
                << "column " << c;
    };
    auto w = zeige();
    {
        SCOPED_TRACE("identification");
        pruefe(w->Grid());
    }
    for (int c = 11; c <= 15; ++c) {
        const THColumnInfo *kopf = w->Grid().FindCell(c, 0);
        ASSERT_NE(kopf->Graphic, nullptr) << c;
        EXPECT_EQ(*kopf->Graphic, Fahrerprotokoll::TaetigkeitsBild(c - 11)) << c;
    }
    for (int c : {10, 16})
        EXPECT_EQ(w->Grid().FindCell(c, 0)->Graphic, nullptr) << c;
    exec(QStringLiteral("update FAHRZEUGE set Matchcode = 'SPEDITION'"));
    control<QWidget>(w, QStringLiteral("rbOptionMatchcode"))->setProperty("checked", true);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_EQ(w->Protokoll().Zeilen(), 1);
    breiten[2] = 36;
    SCOPED_TRACE("search field");
    pruefe(w->Grid());
}

// "Abbrechen" during the run, answered Yes: (067), printing waits for a complete run, and the
// data sheet shows what was read without reading again until the selection changes.
TEST_F(VehicleDayWindow, AbortKeepsPrintingOff)
{
    auto w = zeige();
    w->Protokoll().Progress = [&](int position, int) {
        if (position == 1)
            w->bbAbbruchClick();
    };
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_FALSE(m_meldungen.isEmpty());
    EXPECT_TRUE(m_meldungen.back().startsWith(QStringLiteral("(137)")));
    ASSERT_FALSE(w->Fehlertexte().isEmpty());
    EXPECT_TRUE(w->Fehlertexte().back().startsWith(QStringLiteral("(067)")));
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_FALSE(w->NeedsReading());
    w->Protokoll().Progress = nullptr;
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(true);
    control<QCheckBox>(w, QStringLiteral("cbDatum"))->setChecked(false);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
}
