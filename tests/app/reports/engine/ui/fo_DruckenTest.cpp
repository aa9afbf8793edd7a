/*
 * Google Test cases that drive the print preview window TfoDrucken through a real Qt event loop.
 * Opening the window starts work that continues on later events, so the tests show it and then
 * pump events until its state flags change. A helper fixture builds a logbook grid and a window
 * over it, and another points the program at temporary settings files for as long as it lives. The
 * checks then go through the window's accessors and its buttons, which are looked up by object
 * name.
 */
#include "fo_Drucken.h"

#include "qr_AZPruefungFahrer.h"
#include "qr_AZPruefungFahrerInfo.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "settings_file.h"
#include "tu_Registry.h"
#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Pumps the event loop instead of sleeping, because the window can only progress while its events
// are processed. The condition is evaluated once more after the loop, so one that turns true in
// the last pass still counts despite the timeout.
bool waitFor(const std::function<bool()> &condition, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents();
    return condition();
}

std::unique_ptr<THStringGrid> logbuch(int rows)
{
    auto grid = std::make_unique<THStringGrid>();
    grid->SetColCount(6);
    // Row 0 is the header, so 3 entries need 4 rows and the data runs from row 1 to row 3.
    grid->SetRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        grid->SetCells(0, r, QStringLiteral("17.12.2026 10:00"));
        grid->SetCells(5, r, QStringLiteral("Meldung %1").arg(r));
    }
    return grid;
}

/** The program's language as the settings name it, while it lives (276 is German). */
class Spracheinstellung
{
public:
    // Must be constructed before the window whose language it is to set. The file is closed before
    // its path is published, so a reader finds the complete content.
    explicit Spracheinstellung(const QString &code)
    {
        EXPECT_TRUE(m_dir.isValid());
        const QString ini = m_dir.filePath(QStringLiteral("drovana.ini"));
        QFile f(ini);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[System]\nLanguage=" + code.toLatin1() + "\n");
        f.close();
        SetIniFileName(ini);
        TRegistryIni::SetFileName(m_dir.filePath(QStringLiteral("registry.ini")));
    }
    ~Spracheinstellung()
    {
        // Both paths are reset while the directory still exists; m_dir is removed only after this
        // body has run.
        SetIniFileName(QString());
        TRegistryIni::SetFileName(QString());
    }

private:
    QTemporaryDir m_dir;
};

/** A print window of the logbook with its grid, shown and (optionally) fully generated. */
struct Fenster
{
    std::unique_ptr<THStringGrid> grid;
    std::unique_ptr<TfoDrucken> form;

    Fenster(int rows, bool bisZumEnde, int seitenJeSchritt = 20)
    {
        grid = logbuch(rows);
        TDruckAuftrag order;
        order.DruckTyp = DruckTyp(24);
        // The order carries a plain pointer; the grid stays owned by this struct and has to
        // outlive the form.
        order.Grid = grid.get();
        WindowSession formSession;
        formSession.RecBenutzer.Benutzer = QStringLiteral("disponent");
        form = std::make_unique<TfoDrucken>(formSession, order);
        // Set before the window is shown, since generation gets going once events run. A small
        // value keeps a long report unfinished for longer.
        form->SetPagesPerStep(seitenJeSchritt);
        form->show();
        EXPECT_TRUE(waitFor([this] { return !form->ErsteAktivierung(); }));
        if (bisZumEnde) {
            EXPECT_TRUE(waitFor([this] { return form->Generiert(); }));
        }
    }
    // Destroys the form first, while the grid it was given is still alive.
    ~Fenster() { form.reset(); }
};

} // namespace

TEST(TfoDrucken, TypeZeroShowsTheErrorAndStaysEmpty)
{
    // Has to exist before the window is shown, so that the error message is answered with OK and
    // recorded rather than waiting for a user.
    TestKit::MessageAnswers shown(mrOk);
    TfoDrucken form{WindowSession{}, TDruckAuftrag{}};
    form.show();
    ASSERT_TRUE(waitFor([&] { return !form.ErsteAktivierung(); }));
    EXPECT_EQ(shown.texts(),
              QStringList{QStringLiteral("Error #99/001: No print form specified !!")});
    EXPECT_EQ(form.Report(), nullptr);
    EXPECT_TRUE(TestKit::control<QWidget>(&form, QStringLiteral("ButtonBar"))->isEnabled());
    // A later activation builds nothing again.
    form.Aktivieren();
    EXPECT_EQ(shown.texts().size(), 1);
}

TEST(TfoDrucken, HandsFilterLanguageAndLetterSettingsToTheReport)
{
    THStringGrid leer; // header row only: the report builds no letter
    leer.SetRowCount(1);
    TDruckAuftrag letterOrder;
    letterOrder.DruckTyp = DruckTyp(23);
    letterOrder.Grid = &leer;
    letterOrder.FilterID = 2;
    letterOrder.Sprachcode = 208;
    letterOrder.SpracheAbweichend = true;
    letterOrder.EinstellungenAllgemein.RandOben = 25;
    letterOrder.EinstellungenAllgemein.RandUnten = 5;
    TfoDrucken info(WindowSession{}, letterOrder);
    info.show();
    ASSERT_TRUE(waitFor([&] { return !info.ErsteAktivierung(); }));
    const auto *brief = dynamic_cast<TqrAZPruefungFahrerInfo *>(info.Report());
    ASSERT_NE(brief, nullptr);
    EXPECT_EQ(brief->FilterID, 2);
    EXPECT_EQ(brief->Sprachcode, 208);
    EXPECT_TRUE(brief->SpracheAbweichend);
    // 25 mm and 5 mm in document units of 1/96 inch.
    EXPECT_NEAR(info.Report()->Engine().MarginTop, 94.488, 0.01);
    // Worked out: 5 / 25.4 * 96 = 18.898, and likewise 25 / 25.4 * 96 = 94.488 for the top.
    EXPECT_NEAR(info.Report()->Engine().MarginBottom, 18.898, 0.01);

    TDruckAuftrag listOrder;
    listOrder.DruckTyp = DruckTyp(6);
    listOrder.Grid = &leer;
    listOrder.FilterID = 4;
    TfoDrucken liste(WindowSession{}, listOrder);
    liste.show();
    ASSERT_TRUE(waitFor([&] { return !liste.ErsteAktivierung(); }));
    const auto *verstoesse = dynamic_cast<TqrAZPruefungFahrer *>(liste.Report());
    ASSERT_NE(verstoesse, nullptr);
    // A value other than the letter's 2 shows that each report gets the filter of its own order.
    EXPECT_EQ(verstoesse->FilterID, 4);
}

TEST(TfoDrucken, LastOfThreePagesInGermanAndOtherwise)
{
    const struct
    {
        const char *language;
        const char *seitentext;
    } cases[] = {{"276", "Seite 3 von 3"}, {"826", "3 / 3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // Declared ahead of the window, so the language is in place during construction and is
        // reset only after the window is gone.
        const Spracheinstellung sprache(QString::fromLatin1(c.language));
        // 130 entries fill exactly three pages; a change to the row height or margins can shift
        // that count and the expected texts with it.
        Fenster fenster(130, true);
        TfoDrucken &form = *fenster.form;
        const auto knopf = [&form](const char *name) {
            return TestKit::control<QToolButton>(&form, QString::fromLatin1(name));
        };
        ASSERT_EQ(form.SeitenAnzahl(), 3);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("DRO|VANA Logbuch [01080]"));
        EXPECT_FALSE(knopf("sbErsteSeite")->isEnabled());
        EXPECT_TRUE(knopf("sbLetzteSeite")->isEnabled());
        knopf("sbLetzteSeite")->click();
        EXPECT_EQ(form.AktuelleSeite(), 3);
        EXPECT_EQ(form.Seitentext(), QString::fromUtf8(c.seitentext));
        EXPECT_FALSE(knopf("sbNaechsteSeite")->isEnabled());
        EXPECT_TRUE(knopf("sbVorherigeSeite")->isEnabled());
    }
}

TEST(TfoDrucken, ZoomStopsAt250And2)
{
    Fenster fenster(10, true);
    TfoDrucken &form = *fenster.form;
    int clicks = 0;
    QToolButton *const zoomIn = TestKit::control<QToolButton>(&form, QStringLiteral("sbZoomIn"));
    QToolButton *const zoomOut = TestKit::control<QToolButton>(&form, QStringLiteral("sbZoomOut"));
    // The button is disabled only by a click made at the limit, not by the one that reaches it.
    // The cap of 500 ends the loop if it never gets disabled.
    while (zoomIn->isEnabled() && clicks < 500) {
        zoomIn->click();
        ++clicks;
    }
    EXPECT_EQ(form.ZoomWert(), 250);
    EXPECT_EQ(clicks, 76); // 75 steps of 2 from 100, then the click that disables
    clicks = 0;
    while (zoomOut->isEnabled() && clicks < 500) {
        zoomOut->click();
        ++clicks;
    }
    EXPECT_EQ(form.ZoomWert(), 2);
    // From 250 down to 2 takes 248 / 2 = 124 steps, plus the click that disables.
    EXPECT_EQ(clicks, 125);
    EXPECT_TRUE(zoomIn->isEnabled());
}

TEST(TfoDrucken, ClosingMidGenerationCancelsAndFreesTheReport)
{
    // With one page per step, 60,000 entries need hundreds of steps, so generation is still
    // running when the window is closed.
    Fenster fenster(60'000, false, 1);
    TfoDrucken &form = *fenster.form;
    ASSERT_NE(form.Report(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(form.Generiert());
    EXPECT_FALSE(TestKit::control<QWidget>(&form, QStringLiteral("ButtonBar"))->isEnabled());
    form.close();
    EXPECT_EQ(form.Report(), nullptr);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(); // no tick runs on a freed report
}

// The preview shows one "Schließen", its own bar's, and it closes the window.
TEST(TfoDrucken, OneCloseButtonThatClosesTheWindow)
{
    Fenster fenster(3, true);
    TfoDrucken &form = *fenster.form;
    QList<QAbstractButton *> closers;
    // Searches all descendants, so a second close button added by a nested widget would be counted
    // too. The ampersand marking the shortcut key is removed from a copy of the text before
    // comparing.
    for (QAbstractButton *b : form.findChildren<QAbstractButton *>())
        if (b->isVisibleTo(&form) &&
            b->text().remove(QLatin1Char('&')) == QStringLiteral("Schließen"))
            closers << b;
    ASSERT_EQ(closers.size(), 1);
    EXPECT_EQ(closers[0]->objectName(), QStringLiteral("sbClose"));
    EXPECT_TRUE(closers[0]->isEnabled());
    closers[0]->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(TfoDrucken, SupervisorIsStoppedWhileTheWindowLives)
{
    // The supervisor must be running first, otherwise the zero port inside the block would prove
    // nothing.
    ASSERT_TRUE(StartSupervisor());
    EXPECT_NE(THvbQuery::SupervisorPort(), 0);
    {
        // The window is never shown here: construction alone stops the supervisor, and leaving the
        // block destroys the window and brings it back.
        TfoDrucken form{WindowSession{}, TDruckAuftrag{}};
        EXPECT_EQ(THvbQuery::SupervisorPort(), 0);
        EXPECT_FALSE(THvbQuery::SupervisorEnabled());
    }
    EXPECT_TRUE(THvbQuery::SupervisorEnabled());
    EXPECT_NE(THvbQuery::SupervisorPort(), 0);
    // Ends the supervisor that the window's destruction restarted, so it does not run on into
    // later tests.
    StopSupervisor();
}
