#include "fo_WochenprotokollFahrer.h"

#include "C1050C.h"
#include "HvbMain.h"
#include "ProgramDatabaseFixture.h"
#include "c1030c.h"
#include "fo_DM_tables.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_Benutzer.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestKit::control;

namespace {

/** A SQLite database as the program's connection with one driver's chart discs of two days. */
class WochenFenster : public ProgramDatabaseTest
{
protected:
    void SetUp() override
    {
        openDatabase({"KARTEN", "TAGE", "ARCHIVDATEIEN", "EINSTELLUNGEN", "SONSTIGEZEITEN",
                      "SBKOPF", "SBEREIGNISSE", "FAHRZEUGE", "PROPERTIES"});
        ASSERT_FALSE(HasFatalFailure());
        insertDriverAndVehicle();
        // Driving 21:30-23:00 on 2 and 3 March 2026.
        for (int d : {2, 3})
            scheibe(d, d);
        SetUnattendedMode(false);
        SetUserMessageHandler([this](const QString &text, int, const TMsgDlgButtons &) {
            m_meldungen << text;
            return int(mrYes);
        });
    }
    void TearDown() override
    {
        SetUserMessageHandler(nullptr);
        ProgramDatabaseTest::TearDown();
    }

    void scheibe(int id, int tag)
    {
        const TDateTime t = EncodeDateTime(2026, 3, std::uint16_t(tag));
        exec(QStringLiteral("insert into SBKOPF (ID, Mandant, ID_Karte, ID_Fahrzeug, Datum, "
                            "Beginn, Ende, Satzart) values (%1, 1, 1, 5, :D, :B, :E, 1000)")
                 .arg(id),
             {t, t + 21.0 / 24, t + 23.0 / 24});
        exec(QStringLiteral("insert into SBEREIGNISSE (ID, ID_SBKopf, Beginn, Ende, Typ) values "
                            "(%1, %1, :B, :E, 3)")
                 .arg(id),
             {t + 21.5 / 24, t + 23.0 / 24});
    }

    /** Shows the window as Execute would, without its modal loop, on the chart discs. */
    static WindowSession disponent()
    {
        WindowSession session;
        session.RecBenutzer.Benutzer = QStringLiteral("disponent");
        return session;
    }

    std::unique_ptr<TfoWochenprotokollFahrer> zeige(const WindowSession &session = disponent())
    {
        auto w = std::make_unique<TfoWochenprotokollFahrer>(session);
        w->show();
        QApplication::processEvents();
        control<QComboBox>(w, QStringLiteral("cbHerkunft"))->addItems({"a", "b", "c", "d", "e"});
        control<QComboBox>(w, QStringLiteral("cbHerkunft"))->setCurrentIndex(3); // chart discs
        return w;
    }

    QStringList m_meldungen;
};

} // namespace

// "Auswahl" a second time without a change reads nothing; a change reads again.
TEST_F(WochenFenster, SecondSelectionWithoutAChangeReadsOnce)
{
    auto w = zeige();
    EXPECT_EQ(control<TZeitDauerEdit>(w, QStringLiteral("edWochenstundenMin"))->Value(), 2760);
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    ASSERT_EQ(w->Wochenprotokoll().Zeilen(), 2);
    EXPECT_EQ(control<QTabWidget>(w, QStringLiteral("rcDaten"))->currentIndex(), 1);
    EXPECT_TRUE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    EXPECT_EQ(w->Grid()->ColCount(), 25);
    EXPECT_EQ(w->Grid()->Cells(8, 1).trimmed(), QStringLiteral("1:30"));
    scheibe(4, 4);
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w->Wochenprotokoll().Zeilen(), 2);
    control<QCheckBox>(w, QStringLiteral("cbUnbekannteZeiten"))->setChecked(false);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w->Wochenprotokoll().Zeilen(), 3);
}

// The activity columns show their kind's picture beside the short name; the driving for another
// company and the work totals with the other times have pictures of their own.
TEST_F(WochenFenster, ActivityColumnsShowTheirPictures)
{
    auto w = zeige();
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    THStringGrid *grid = w->Grid();
    const auto bild = [grid](int spalte) { return grid->GetCell(spalte, 0)->Graphic; };
    // The kinds' pictures: driving, work, entered by hand, rest, availability.
    const std::pair<int, int> geteilt[] = {{8, 3},  {10, 2}, {11, 5}, {13, 0},
                                           {14, 1}, {16, 2}, {17, 0}};
    for (const auto &[spalte, art] : geteilt) {
        SCOPED_TRACE(spalte);
        ASSERT_NE(bild(spalte), nullptr);
        EXPECT_EQ(*bild(spalte), Fahrerprotokoll::TaetigkeitsBild(art));
    }
    for (const int spalte : {0, 7, 12, 15, 18, 19, 21, 22, 24}) {
        SCOPED_TRACE(spalte);
        EXPECT_EQ(bild(spalte), nullptr);
    }
    const QImage *andereFirma = bild(9), *arbeitPlus = bild(20);
    ASSERT_NE(andereFirma, nullptr);
    ASSERT_NE(arbeitPlus, nullptr);
    ASSERT_NE(bild(23), nullptr);
    EXPECT_EQ(*bild(23), *arbeitPlus);
    EXPECT_EQ(*andereFirma, Fahrerprotokoll::LenkzeitAndereFirmaBild());
    EXPECT_EQ(*arbeitPlus, Fahrerprotokoll::ArbeitszeitPlusBild());
    EXPECT_NE(*andereFirma, Fahrerprotokoll::TaetigkeitsBild(3));
    EXPECT_NE(*arbeitPlus, Fahrerprotokoll::TaetigkeitsBild(2));
    EXPECT_EQ(grid->Cells(9, 0), QStringLiteral("LZ"));
    EXPECT_EQ(grid->Cells(20, 0), QStringLiteral("Sum"));
}

// On screen every column is as wide as its caption and its widest value (a date such as
// "02.03.2026" whole), and the window is no smaller than its controls need.
TEST_F(WochenFenster, ColumnsShowWholeCaptionsAndValues)
{
    auto w = zeige();
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    ASSERT_EQ(w->Wochenprotokoll().Zeilen(), 2);
    QApplication::processEvents();
    EXPECT_EQ(w->Grid()->Cells(3, 1), QStringLiteral("02.03.2026"));
    THStringGrid *grid = w->Grid();
    for (int r = 0; r <= w->Wochenprotokoll().Zeilen(); ++r) {
        for (int c = 0; c < grid->ColCount(); ++c) {
            const THColumnInfo *cell = grid->FindCell(c, r);
            if (!cell || cell->Text.isEmpty())
                continue;
            QFont font = grid->Font();
            font.setBold(cell->FontStyle & fsBold);
            font.setItalic(cell->FontStyle & fsItalic);
            // The cell paints its text 2 pixels from the left edge and clips 1 before the right.
            const int need = QFontMetrics(font).horizontalAdvance(cell->Text) + 3;
            EXPECT_GE(control<THStringGridView>(w, QStringLiteral("sgDaten"))->columnWidth(c), need)
                << "column " << c << " row " << r << ": " << cell->Text.toStdString();
        }
    }
    const QSize need =
        w->layout()->totalMinimumSize().boundedTo(w->screen()->availableGeometry().size());
    EXPECT_GE(w->width(), need.width());
    EXPECT_GE(w->height(), need.height());
    EXPECT_GE(w->minimumWidth(), need.width());
    EXPECT_GE(w->minimumHeight(), need.height());
}

// After "Abbrechen" the rows written so far stay; printing waits for a complete run.
TEST_F(WochenFenster, AfterAnAbortTheRowsStayAndPrintingWaits)
{
    auto w = zeige();
    // "Abbrechen" at the second event (the second day); the confirmation is answered Yes.
    w->Protokoll().Progress = [&](int position, int) {
        if (position == 2)
            w->bbAbbruchClick();
    };
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    ASSERT_FALSE(m_meldungen.isEmpty());
    EXPECT_TRUE(m_meldungen.back().startsWith(QStringLiteral("(137)")));
    EXPECT_TRUE(w->Fehlertexte().back().startsWith(QStringLiteral("(067)")));
    EXPECT_EQ(w->Wochenprotokoll().Zeilen(), 1);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
    w->Protokoll().Progress = nullptr;
    control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(0);
    control<QTabWidget>(w, QStringLiteral("rcDaten"))->setCurrentIndex(1);
    control<QPushButton>(w, QStringLiteral("bbAuswahl"))->click();
    EXPECT_EQ(w->Wochenprotokoll().Zeilen(), 1);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("bbDruck"))->isEnabled());
}

// Without an active organisation structure the export needs a user level of 5000; below it
// the grid has no export and "Daten exportieren" opens nothing.
TEST_F(WochenFenster, ExportNeedsTheLevelWithoutAStructure)
{
    TObjACL ohneStruktur; // not loaded: the structure administration is off
    for (const int stufe : {4999, 5000}) {
        SCOPED_TRACE(stufe);
        WindowSession session = disponent();
        session.ACL = &ohneStruktur;
        session.RecBenutzer.Stufe = stufe;
        auto w = zeige(session);
        EXPECT_EQ(w->ExportErlaubt(), stufe >= 5000);
    }
    WindowSession session = disponent();
    session.ACL = &ohneStruktur;
    session.RecBenutzer.Stufe = 0;
    auto w = zeige(session);
    TestKit::ModalCloser schliesser(w.get());
    w->pmDatenexportClick();
    schliesser.stop();
    EXPECT_TRUE(schliesser.titles().isEmpty());
}
