/*
 * Drives the layout editor window without a user: a WindowSession with a prepared user record goes
 * in, loadData() fills the controls, the tests move list and sliders, and the outcome is read from
 * the controls and from the window's own RecBenutzer. The tests need loadData() to run before any
 * control is examined. They keep two effects apart: a choice recolours the preview panel at once,
 * while the application palette stays as it was and the record is examined after saving.
 */
#include "fo_EditLayout.h"

#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>

#include <gtest/gtest.h>

using TestKit::control;

TEST(TfoEditLayout, PreviewAloneTakesTheLookAndSavingFillsTheUserRecord)
{
    SetUnattendedMode(true);
    // Taken before the window exists, so that the later comparisons have the untouched program
    // palette to measure against.
    const QPalette vorher = QApplication::palette();
    TRecBenutzer benutzer;
    benutzer.Benutzer = QStringLiteral("ADMIN");
    benutzer.Nachname = QStringLiteral("Muster");
    // The layout number is the row in lbLayout: 2 selects "Office 2007 Blau" below, and choosing
    // row 5 is saved as Layout 5.
    benutzer.Layout = 2;
    benutzer.Saturation = 10;
    benutzer.HueOffset = 20;
    WindowSession session;
    session.RecBenutzer = benutzer;
    TfoEditLayout w(session);
    w.loadData();
    auto *lbLayout = control<QListWidget>(&w, QStringLiteral("lbLayout"));
    auto *tbSaturation = control<QSlider>(&w, QStringLiteral("tbSaturation"));
    auto *laSaturation = control<QLabel>(&w, QStringLiteral("laSaturation"));
    EXPECT_EQ(control<QLabel>(&w, QStringLiteral("laBenutzerName"))->text(),
              QStringLiteral("ADMIN Muster"));
    EXPECT_EQ(lbLayout->count(), 8);
    EXPECT_EQ(lbLayout->currentItem()->text(), QStringLiteral("Office 2007 Blau"));
    EXPECT_EQ(tbSaturation->value(), 10);
    EXPECT_EQ(laSaturation->text(), QStringLiteral("Farbsättigung (10)"));
    // Filling the controls from the record must not count as a change, so saving is still locked
    // after loadData().
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbSpeichern"))->isEnabled());

    // Row 0 comes first so that the slider is really disabled once; the step to row 5 then proves
    // that it is enabled again.
    lbLayout->setCurrentRow(0);
    EXPECT_FALSE(tbSaturation->isEnabled()) << "Standard has no tint";
    lbLayout->setCurrentRow(5);
    EXPECT_TRUE(tbSaturation->isEnabled());
    // A negative value also checks the slider's range: QSlider clamps what lies outside it, so
    // with a minimum of 0 the label would show (0) instead of (-30).
    tbSaturation->setValue(-30);
    EXPECT_EQ(laSaturation->text(), QStringLiteral("Farbsättigung (-30)"));
    EXPECT_NE(control<QWidget>(&w, QStringLiteral("paVorschau"))->palette().color(QPalette::Window),
              vorher.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette(), vorher) << "the program keeps its look";

    w.bbSpeichernClick();
    EXPECT_TRUE(w.Gespeichert());
    EXPECT_EQ(w.RecBenutzer.Layout, 5);
    EXPECT_EQ(w.RecBenutzer.Saturation, -30);
    // The hue slider was never moved, so the loaded 20 has to come through saving unchanged.
    EXPECT_EQ(w.RecBenutzer.HueOffset, 20);

    // The sample controls: named as a user reads them, in the states of a window.
    auto *vorschau = control<QWidget>(&w, QStringLiteral("paVorschau"));
    // In Qt isEnabled() is also false when a parent is disabled. The enabled paVorschau1 therefore
    // cannot sit inside the disabled gbVorschau.
    EXPECT_FALSE(control<QGroupBox>(&w, QStringLiteral("gbVorschau"))->isEnabled());
    EXPECT_TRUE(control<QWidget>(&w, QStringLiteral("paVorschau1"))->isEnabled());
    EXPECT_FALSE(control<QWidget>(&w, QStringLiteral("paVorschau2"))->isEnabled());
    EXPECT_EQ(vorschau->findChildren<QRadioButton *>().size(), 9);
    const QList<QCheckBox *> kaestchen = vorschau->findChildren<QCheckBox *>();
    // The checks by index below rely on this count and on the order in which findChildren()
    // returns the boxes; adding or reordering sample boxes means adapting both.
    ASSERT_EQ(kaestchen.size(), 3);
    EXPECT_TRUE(kaestchen[0]->isChecked());
    EXPECT_TRUE(kaestchen[1]->isChecked());
    EXPECT_FALSE(kaestchen[1]->isEnabled());
    EXPECT_FALSE(kaestchen[2]->isChecked());
    const QList<QPushButton *> knoepfe = vorschau->findChildren<QPushButton *>();
    ASSERT_EQ(knoepfe.size(), 4);
    for (const QPushButton *b : knoepfe)
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(
        control<QStatusBar>(&w, QStringLiteral("sbVorschau"))->findChildren<QLabel *>().size(), 3);
    // QAbstractButton covers push buttons, radio buttons and check boxes in one pass, so no sample
    // control may keep a caption made from its class name.
    for (const QAbstractButton *b : vorschau->findChildren<QAbstractButton *>())
        EXPECT_FALSE(b->text().contains(QStringLiteral("Button")) ||
                     b->text().contains(QStringLiteral("CheckBox")))
            << b->text().toStdString();

    // A layout number outside the list shows Standard.
    session.RecBenutzer.Layout = 42;
    // A second window is needed because the changed layout number has to pass through loadData().
    // The list has 8 rows, 0 to 7, so 42 has no row and the selection falls back to 0.
    TfoEditLayout ausserhalb(session);
    ausserhalb.loadData();
    EXPECT_EQ(control<QListWidget>(&ausserhalb, QStringLiteral("lbLayout"))->currentRow(), 0);
}

// Each track bar's popup sets it back to 0; the user's panel, the preview frame and the save
// button's hint are there.
TEST(TfoEditLayout, TrackBarPopupsResetAndTheFramesAreThere)
{
    SetUnattendedMode(true);
    WindowSession session;
    session.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
    // Layout 5 is a tinted one, and both slider values differ from 0, since a reset from 0 would
    // prove nothing.
    session.RecBenutzer.Layout = 5;
    session.RecBenutzer.Saturation = 40;
    session.RecBenutzer.HueOffset = 120;
    TfoEditLayout w(session);
    w.loadData();
    // Each row names a slider, its reset action, its label with the text expected after the reset,
    // and the tick interval (teilung).
    const struct
    {
        const char *regler, *eintrag, *label, *text;
        int teilung;
    } faelle[] = {{"tbSaturation", "pmResetSaturation", "laSaturation", "Farbsättigung (0)", 10},
                  {"tbHUEOffset", "pmResetHUEOffset", "laHUEOffset", "Farbtiefe (0)", 60}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.regler);
        auto *regler = control<QSlider>(&w, QString::fromLatin1(f.regler));
        EXPECT_NE(regler->value(), 0);
        EXPECT_EQ(regler->tickInterval(), f.teilung);
        EXPECT_EQ(regler->contextMenuPolicy(), Qt::ActionsContextMenu);
        // Under ActionsContextMenu Qt builds the popup from the widget's own actions, so this one
        // action is the whole menu and can be triggered without opening it. The assertion also
        // protects front() from an empty list.
        ASSERT_EQ(regler->actions().size(), 1);
        QAction *zurueck = regler->actions().front();
        EXPECT_EQ(zurueck->objectName(), QLatin1String(f.eintrag));
        EXPECT_EQ(zurueck->text(), QStringLiteral("Zurücksetzen"));
        zurueck->trigger();
        EXPECT_EQ(regler->value(), 0);
        // The label has to follow a reset just as it follows a move of the slider; for saturation
        // it goes from 40 to "Farbsättigung (0)".
        EXPECT_EQ(control<QLabel>(&w, QString::fromLatin1(f.label))->text(),
                  QString::fromUtf8(f.text));
    }
    // Going back to 0 is a change against the loaded 40 and 120, so it unlocks saving.
    EXPECT_TRUE(control<QPushButton>(&w, QStringLiteral("bbSpeichern"))->isEnabled());
    EXPECT_EQ(control<QPushButton>(&w, QStringLiteral("bbSpeichern"))->toolTip(),
              QStringLiteral("für Benutzer speichern"));
    auto *benutzer = control<QWidget>(&w, QStringLiteral("paBenutzer"));
    // The search starts at the panel instead of the window, so this checks the nesting and not
    // just that the label exists. The next check does the same with paVorschau inside paVorschauR.
    EXPECT_NO_THROW(control<QLabel>(benutzer, QStringLiteral("laBenutzerName")));
    EXPECT_NO_THROW(control<QWidget>(control<QWidget>(&w, QStringLiteral("paVorschauR")),
                                     QStringLiteral("paVorschau")));
}
