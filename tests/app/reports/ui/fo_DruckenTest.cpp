/*
 * Drives the print window offscreen through its first activation, page generation, paging, zoom
 * and closing. The window builds its report when it is first activated, so the tests set print
 * type, grid and filters before show() and then pump events until ErsteAktivierung is false.
 * Generation goes on in steps from the event loop, which is why waitFor has to keep that loop
 * running. The Fenster helper packs these steps for the logbook tests.
 */
#include "fo_Drucken.h"

#include "qr_AZPruefungFahrer.h"
#include "qr_AZPruefungFahrerInfo.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Tests the condition once more after the loop, so a result that arrives with the last events
// still counts. The condition is called repeatedly and should have no side effects.
bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents();
    return condition();
}

// Row 0 is the header, hence rows + 1. Only columns 0 (time) and 5 (message) are filled.
std::unique_ptr<THStringGrid> logbuch(int rows)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(6);
    grid->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid->SetCells(0, r, QStringLiteral("17.12.2026 10:00"));
        grid->SetCells(5, r, QStringLiteral("Meldung %1").arg(r));
    }
    return grid;
}

/** A print window of the logbook with its grid, shown and (optionally) fully generated. */
struct Fenster
{
    // The form holds a plain pointer to this grid, so the grid must outlive it. The destructor
    // therefore drops the form first.
    std::unique_ptr<THStringGrid> grid;
    std::unique_ptr<TfoDrucken> form;

    Fenster(int rows, bool bisZumEnde, int seitenJeSchritt = 20)
    {
        grid = logbuch(rows);
        form = std::make_unique<TfoDrucken>();
        form->RecBenutzer.Benutzer = QStringLiteral("disponent");
        form->DruckTyp = DruckTyp(24);
        form->Grid = grid.get();
        form->SeitenJeSchritt = seitenJeSchritt;
        form->show();
        // EXPECT, since ASSERT cannot be used in a constructor; a test goes on after a failure
        // here.
        EXPECT_TRUE(waitFor([this] { return !form->ErsteAktivierung; }));
        if (bisZumEnde) {
            EXPECT_TRUE(waitFor([this] { return form->Generiert(); }));
        }
    }
    ~Fenster() { form.reset(); }
};

} // namespace

TEST(TfoDrucken, TypeZeroShowsTheErrorAndStaysEmpty)
{
    // Has to exist before show(), because the message comes up during activation.
    TestKit::MessageAnswers shown(mrOk);
    TfoDrucken form;
    form.show();
    ASSERT_TRUE(waitFor([&] { return !form.ErsteAktivierung; }));
    EXPECT_EQ(shown.texts(),
              QStringList{QStringLiteral("Error #99/001: No print form specified !!")});
    EXPECT_EQ(form.Report(), nullptr);
    EXPECT_TRUE(form.ButtonBar->isEnabled());
    // A later activation builds nothing again.
    form.Aktivieren();
    EXPECT_EQ(shown.texts().size(), 1);
}

TEST(TfoDrucken, HandsFilterLanguageAndLetterSettingsToTheReport)
{
    // Declared before both windows, which keep its address, so it is destroyed after them.
    THStringGrid leer; // header row only: the report builds no letter
    leer.SetRowCount(1);
    TfoDrucken info;
    info.DruckTyp = DruckTyp(23);
    info.Grid = &leer;
    info.FilterID = 2;
    info.Sprachcode = 208;
    info.SpracheAbweichend = true;
    info.EinstellungenAllgemein.RandOben = 25;
    info.EinstellungenAllgemein.RandUnten = 5;
    info.show();
    ASSERT_TRUE(waitFor([&] { return !info.ErsteAktivierung; }));
    // The cast shows which report class the print type led to, and gives access to the fields
    // handed over.
    const auto *brief = dynamic_cast<TqrAZPruefungFahrerInfo *>(info.Report());
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->FilterID, 2);
    EXPECT_EQ(brief->Sprachcode, 208);
    EXPECT_TRUE(brief->SpracheAbweichend);
    // 25 mm and 5 mm in document units of 1/96 inch.
    EXPECT_NEAR(info.Report()->Engine().MarginTop, 94.488, 0.01);
    // Margins are converted by mm / 25.4 * 96: 5 mm gives 18.898, just as 25 mm gives 94.488.
    EXPECT_NEAR(info.Report()->Engine().MarginBottom, 18.898, 0.01);

    TfoDrucken liste;
    liste.DruckTyp = DruckTyp(6);
    liste.Grid = &leer;
    liste.FilterID = 4;
    liste.show();
    ASSERT_TRUE(waitFor([&] { return !liste.ErsteAktivierung; }));
    const auto *verstoesse = dynamic_cast<TqrAZPruefungFahrer *>(liste.Report());
    ASSERT_NE(verstoesse, nullptr);
    EXPECT_EQ(verstoesse->FilterID, 4);
}

TEST(TfoDrucken, LastOfThreePagesInGermanAndOtherwise)
{
    for (const bool deutsch : {true, false}) {
        SCOPED_TRACE(deutsch);
        Fenster fenster(130, true);
        TfoDrucken &form = *fenster.form;
        // Set after generation on purpose: the language changes the page text, while the title
        // stays the same in both rounds.
        form.Deutsch = deutsch;
        ASSERT_EQ(form.SeitenAnzahl(), 3);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("DRO|VANA Logbuch [01080]"));
        EXPECT_FALSE(form.sbErsteSeite->isEnabled());
        EXPECT_TRUE(form.sbLetzteSeite->isEnabled());
        form.sbLetzteSeite->click();
        EXPECT_EQ(form.AktuelleSeite(), 3);
        EXPECT_EQ(form.Seitentext(),
                  deutsch ? QStringLiteral("Seite 3 von 3") : QStringLiteral("3 / 3"));
        EXPECT_FALSE(form.sbNaechsteSeite->isEnabled());
        EXPECT_TRUE(form.sbVorherigeSeite->isEnabled());
    }
}

TEST(TfoDrucken, ZoomStopsAt250And2)
{
    Fenster fenster(10, true);
    TfoDrucken &form = *fenster.form;
    int clicks = 0;
    // The click limit keeps the loop from running forever if the button never becomes disabled.
    while (form.sbZoomIn->isEnabled() && clicks < 500) {
        form.sbZoomIn->click();
        ++clicks;
    }
    EXPECT_EQ(form.ZoomWert(), 250);
    EXPECT_EQ(clicks, 76); // 75 steps of 2 from 100, then the click that disables
    clicks = 0;
    while (form.sbZoomOut->isEnabled() && clicks < 500) {
        form.sbZoomOut->click();
        ++clicks;
    }
    EXPECT_EQ(form.ZoomWert(), 2);
    // From 250 down to 2 are 124 steps of 2, and again one more click that disables the button.
    EXPECT_EQ(clicks, 125);
    EXPECT_TRUE(form.sbZoomIn->isEnabled());
}

TEST(TfoDrucken, ClosingMidGenerationCancelsAndFreesTheReport)
{
    // One page per step and 60,000 rows keep generation busy long enough to be closed in the
    // middle.
    Fenster fenster(60'000, false, 1);
    TfoDrucken &form = *fenster.form;
    ASSERT_NE(form.Report(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(form.Generiert());
    EXPECT_FALSE(form.ButtonBar->isEnabled());
    form.close();
    // Closing frees the report but not the form, which fenster owns, so it can still be asked.
    EXPECT_EQ(form.Report(), nullptr);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(); // no tick runs on a freed report
}

TEST(TfoDrucken, SupervisorIsStoppedWhileTheWindowLives)
{
    ASSERT_TRUE(StartSupervisor());
    EXPECT_NE(THvbQuery::SupervisorPort(), 0);
    {
        TfoDrucken form;
        EXPECT_EQ(THvbQuery::SupervisorPort(), 0);
        EXPECT_FALSE(THvbQuery::SupervisorEnabled());
    }
    EXPECT_TRUE(THvbQuery::SupervisorEnabled());
    EXPECT_NE(THvbQuery::SupervisorPort(), 0);
    // The supervisor belongs to the whole process and would otherwise run on into later tests.
    StopSupervisor();
}
