// The vehicle activity protocol window offscreen on a SQLite database: one vehicle whose day
// names an archived download built along Annex IB Appendix 7 (TREP 01 and 02), and a stored
// correction of that vehicle's driving.
#include "fo_TaetigkeitsprotokollFahrzeug.h"

#include "../../tacho/DTCOFixture.h"
#include "HvbMain.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "fo_Drucken.h"
#include "fo_EditDigitaleDaten.h"
#include "fo_TaetigkeitsprotokollFahrzeug_logic.h"
#include "qr_AbsBasis.h"
#include "reportdocument.h"
#include "reportengine.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "vehicle_download_fixture.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

/** 10 March 2023: rest to 06:00, driving to 10:00 with the card in, rest. */
QByteArray download()
{
    TIWRecord karte;
    karte.Einstecken = Utc(2023, 3, 10, 0);
    karte.Entnahme = Utc(2023, 3, 11, 0);
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 11), Utc(2023, 3, 11)));
    b.Bytes(Tagesblock(QDate(2023, 3, 10), {karte},
                       {Wechsel(0, 0, 0), Wechsel(0, 3, 360), Wechsel(0, 0, 600)}));
    return b;
}

class VehicleActivityWindow : public VehicleDownloadWindowTest
{
protected:
    void SetUp() override
    {
        PrepareDownload(download(),
                        {QStringLiteral("insert into FAHRZEUGE (ID, Mandant, VIN, RegLand, RegNr) "
                                        "values (4, 1, 'AAA00000000000001', 13, 'A-A 1')")});
        if (HasFatalFailure())
            return;
        THvbQuery tag;
        tag.SetConnection(&m_db);
        tag.SetSQL(QStringLiteral("insert into TAGE (ID, Mandant, Satzart, ID_Fahrzeug, "
                                  "ID_Archivdatei, Datum) values (1, 1, 100, 5, 7, :D)"));
        tag.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2023, 3, 10));
        ASSERT_TRUE(tag.ExecSQL()) << tag.LastErrorText().toStdString();
        // The correction window of the master data, as the program sets it.
        TfoTaetigkeitsprotokollFahrzeug::SetKorrekturfenster(KorrigiereTaetigkeit);
    }
    void TearDown() override
    {
        TfoTaetigkeitsprotokollFahrzeug::SetKorrekturfenster({});
        VehicleDownloadWindowTest::TearDown();
    }

    /** The driving of 10 March corrected into work as a whole (UTC). */
    void korrektur()
    {
        THvbQuery q;
        q.SetConnection(&m_db);
        q.SetSQL(QStringLiteral(
            "insert into EDITDIGITALEDATEN (ID, Mandant, Satzart, ID_Karte, ID_Fahrzeug, Datum, "
            "Beginn, Ende, LfdNr, Typ, TypEdit, TypBeginn, TypEnde, Herkunft, Bemerkung) values "
            "(1, 1, 2, -1, 5, :D, :B, :E, 1, 3, 2, :B, :E, 7, 'Beladen')"));
        q.ParamByName(QStringLiteral("D")).SetAsDateTime(EncodeDateTime(2023, 3, 10));
        q.ParamByName(QStringLiteral("B")).SetAsDateTime(EncodeDateTime(2023, 3, 10, 6));
        q.ParamByName(QStringLiteral("E")).SetAsDateTime(EncodeDateTime(2023, 3, 10, 10));
        ASSERT_TRUE(q.ExecSQL()) << q.LastErrorText().toStdString();
    }

    /** Prepares and shows the window as Execute would, without its modal loop. */
    std::unique_ptr<TfoTaetigkeitsprotokollFahrzeug> zeige(bool autoStart, bool edit,
                                                           int stufe = 5000)
    {
        TRecVorgabenListenauswahl v;
        v.ID = 5;
        v.DatumVon = v.DatumBis = EncodeDateTime(2023, 3, 10);
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        session.RecBenutzer.Stufe = stufe;
        session.RecSystemEinstellungen.SerialNo = QStringLiteral("4711");
        auto w = std::make_unique<TfoTaetigkeitsprotokollFahrzeug>(session, &m_db, nullptr, v);
        w->Prepare(autoStart, edit);
        w->show();
        QApplication::processEvents();
        return w;
    }

    /** The type and remark cells of the rows of 10 March that are not rest. */
    QStringList arbeit(TfoTaetigkeitsprotokollFahrzeug &w)
    {
        QStringList z;
        for (int r = 1; r < w.Grid().RowCount(); ++r)
            if (w.Grid().Cells(6, r) != QStringLiteral("RZ") && !w.Grid().Cells(6, r).isEmpty())
                z << w.Grid().Cells(6, r) + QLatin1Char('|') + w.Grid().Cells(8, r) +
                         QLatin1Char('|') + w.Grid().Cells(18, r);
        return z;
    }
};

} // namespace

// From the archive with "Tätigkeitsprotokoll": the VIN and date criteria hold the preset vehicle
// and day, nothing else is checked and nothing is read.
TEST_F(VehicleActivityWindow, ThePresetFillsTheSelectionWithoutReading)
{
    auto w = zeige(true, false);
    QApplication::processEvents();
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbVIN"))->isChecked());
    EXPECT_FALSE(control<QCheckBox>(w, QStringLiteral("cbRegNr"))->isChecked());
    EXPECT_EQ(control<QComboBox>(w, QStringLiteral("cbVINVon"))->currentData().toString(),
              QStringLiteral("WDB12345678901234"));
    EXPECT_EQ(control<QComboBox>(w, QStringLiteral("cbVINBis"))->currentData().toString(),
              QStringLiteral("WDB12345678901234"));
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbDatum"))->isChecked());
    EXPECT_EQ(control<QDateEdit>(w, QStringLiteral("edDatumVon"))->date(), QDate(2023, 3, 10));
    EXPECT_TRUE(w->NeedsReading());
    EXPECT_TRUE(w->Protokoll().Zeilen().empty());
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 0);
    EXPECT_FALSE(w->SavePropertiesAktiv) << "the preset does not replace the saved selection";
    EXPECT_FALSE(w->isMaximized());
    EXPECT_TRUE(m_meldungen.isEmpty());
}

// With "Digitale Daten ändern" the window opens maximised, includes the corrections and reads
// at once: the corrected driving shows as work with its remark.
TEST_F(VehicleActivityWindow, EditingModeReadsAtOnceWithCorrections)
{
    korrektur();
    auto w = zeige(true, true);
    QTest::qWait(400);
    EXPECT_TRUE(w->isMaximized());
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbShowEditDDD"))->isChecked());
    EXPECT_EQ(arbeit(*w), (QStringList{QStringLiteral("AR|06:00|Ursprünglicher Typ LZ: Beladen")}))
        << w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    EXPECT_TRUE(m_meldungen.isEmpty()) << "no question with corrections switched on";
    EXPECT_EQ(w->Grid().ColWidths(18) > 0, true);
}

// Corrections in the period while the box is off: one question; No leaves them out, Yes ticks
// the box and reads them.
TEST_F(VehicleActivityWindow, TheCorrectionsQuestionDecidesWhetherTheyAreRead)
{
    korrektur();
    auto w = zeige(true, false);
    QApplication::processEvents();
    m_antwort = mrNo;
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_TRUE(m_meldungen[0].startsWith(
        QStringLiteral("Es sind geänderte Digitale Daten im gewählten Zeitraum vorhanden.")));
    EXPECT_FALSE(control<QCheckBox>(w, QStringLiteral("cbShowEditDDD"))->isChecked());
    EXPECT_EQ(arbeit(*w), (QStringList{QStringLiteral("LZ|06:00|")}))
        << w->Fehlertexte().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->Grid().ColWidths(18), 0) << "the remark column is hidden";

    m_antwort = mrYes;
    control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(0);
    control<QComboBox>(w, QStringLiteral("cbMitKarten"))->setCurrentIndex(1);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_EQ(m_meldungen.size(), 2);
    EXPECT_TRUE(control<QCheckBox>(w, QStringLiteral("cbShowEditDDD"))->isChecked());
    EXPECT_EQ(arbeit(*w), (QStringList{QStringLiteral("AR|06:00|Ursprünglicher Typ LZ: Beladen")}));

    int typ = -1;
    {
        TestKit::ModalAnswer<TfoDrucken> druck([&](TfoDrucken *d) {
            typ = int(d->Order().DruckTyp);
            d->reject();
        });
        QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbDruck")), Qt::LeftButton);
        EXPECT_TRUE(druck.came());
    }
    EXPECT_EQ(typ, 4);
}

// Below level 5000 the grid has no menu; printing still works.
TEST_F(VehicleActivityWindow, WithoutTheRightTheGridHasNoMenu)
{
    auto w = zeige(false, false, 4000);
    EXPECT_EQ(control<QWidget>(w, QStringLiteral("sgDaten"))->contextMenuPolicy(),
              Qt::NoContextMenu);
    QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbAuswahl")), Qt::LeftButton);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled())
        << w->Fehlertexte().join('\n').toStdString();
    auto w2 = zeige(false, true);
    QTest::qWait(400);
    EXPECT_EQ(control<QWidget>(w2, QStringLiteral("sgDaten"))->contextMenuPolicy(),
              Qt::CustomContextMenu);
    w2->Grid().SetRow(2);
    w2->pmExportPopup();
    EXPECT_TRUE(
        control<QMenu>(w2, QStringLiteral("pmEditDigitaleDaten"))->menuAction()->isVisible());
}

// "Tätigkeit editieren" on the vehicle's driving: the correction window corrects the vehicle
// event (kind 2) and the row shows the work in place, its long remark wrapped two rows high.
// The reading ran the progress animation, which is gone when the rows show; the print of type
// 4 shows the corrected row.
TEST_F(VehicleActivityWindow, ACorrectionFromTheGridShowsInPlaceAndInThePrint)
{
    auto w = zeige(true, true);
    QTest::qWait(400);
    ASSERT_FALSE(w->Protokoll().Zeilen().empty()) << w->Fehlertexte().join('\n').toStdString();
    EXPECT_EQ(w->Animationen(), 1);
    EXPECT_EQ(w->Animation(), nullptr) << "stopped before the grid is filled";
    int row = -1;
    for (int r = 1; r < w->Grid().RowCount(); ++r)
        if (w->Grid().Cells(6, r) == QStringLiteral("LZ"))
            row = r;
    ASSERT_GT(row, 0);
    w->Grid().SetRow(row);
    w->pmExportPopup();
    auto *neu = control<QMenu>(w, QStringLiteral("pmEditDigitaleDaten"))
                    ->findChild<QAction *>(QStringLiteral("pmEditNeu"));
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(neu->isVisible());
    EXPECT_TRUE(neu->isEnabled());
    const QString bemerkung = QStringLiteral("Beladen der Wechselbrücke am Lager Nord");
    int art = -1;
    {
        TestKit::ModalAnswer<TfoEditDigitaleDaten> korrektur([&](TfoEditDigitaleDaten *d) {
            auto *cb = control<QComboBox>(d, QStringLiteral("cbNeuTaetigkeit"));
            cb->setCurrentIndex(cb->findData(2));
            control<QPlainTextEdit>(d, QStringLiteral("edBemerkung"))->setPlainText(bemerkung);
            art = d->Ereignis().Herkunft;
            d->bbSpeichernClick();
        });
        neu->trigger();
        EXPECT_TRUE(korrektur.came());
    }
    EXPECT_EQ(art, 7);
    EXPECT_EQ(w->Grid().Cells(6, row), QStringLiteral("AR"));
    // 62 characters: no blank at 45 or 46, so the line ends at the blank before "Wechsel...".
    EXPECT_EQ(w->Grid().Cells(18, row).toStdString(),
              "Ursprünglicher Typ LZ: Beladen der~Wechselbrücke am Lager Nord");
    EXPECT_EQ(w->Grid().RowHeights(row), 2 * w->Grid().DefaultRowHeight);
    THvbQuery q;
    q.SetConnection(&m_db);
    q.SetSQL(QStringLiteral("Select count(*) as N from EDITDIGITALEDATEN where Satzart = 2 and "
                            "ID_Karte = -1 and ID_Fahrzeug = 5 and LfdNr = 0 and Typ = 3 and "
                            "TypEdit = 2"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1);
    w->pmExportPopup();
    EXPECT_TRUE(control<QMenu>(w, QStringLiteral("pmEditDigitaleDaten"))
                    ->findChild<QAction *>(QStringLiteral("pmEditUpdate"))
                    ->isVisible())
        << "a correction exists now";

    const QString pdf = m_dir.filePath(QStringLiteral("protokoll.pdf"));
    {
        TestKit::ModalAnswer<TfoDrucken> druck(
            [&](TfoDrucken *d) {
                EXPECT_TRUE(RenderReportPdf(d->Report()->Engine().Document(), pdf));
                d->reject();
            },
            [](TfoDrucken *d) { return d->Generiert(); });
        QTest::mouseClick(control<QPushButton>(w, QStringLiteral("bbDruck")), Qt::LeftButton);
        EXPECT_TRUE(druck.came());
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString seite = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(seite.contains(QStringLiteral("Tätigkeitsprotokoll Fahrzeug")))
        << seite.toStdString();
    EXPECT_TRUE(seite.contains(QStringLiteral("B-DV 100")));
    EXPECT_TRUE(seite.contains(QStringLiteral("WDB12345678901234")));
    EXPECT_TRUE(seite.contains(QStringLiteral("Ursprünglicher Typ LZ")));
}
