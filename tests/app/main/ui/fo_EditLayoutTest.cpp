#include "fo_EditLayout.h"

#include "tu_hcomplib_text.h"
#include "window_test_kit.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

using TestKit::control;

TEST(TfoEditLayout, PreviewAloneTakesTheLookAndSavingFillsTheUserRecord)
{
    SetUnattendedMode(true);
    const QPalette vorher = QApplication::palette();
    TRecBenutzer benutzer;
    benutzer.Benutzer = QStringLiteral("ADMIN");
    benutzer.Nachname = QStringLiteral("Muster");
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
    EXPECT_FALSE(control<QPushButton>(&w, QStringLiteral("bbSpeichern"))->isEnabled());

    lbLayout->setCurrentRow(0);
    EXPECT_FALSE(tbSaturation->isEnabled()) << "Standard has no tint";
    lbLayout->setCurrentRow(5);
    EXPECT_TRUE(tbSaturation->isEnabled());
    tbSaturation->setValue(-30);
    EXPECT_EQ(laSaturation->text(), QStringLiteral("Farbsättigung (-30)"));
    EXPECT_NE(control<QWidget>(&w, QStringLiteral("paVorschau"))->palette().color(QPalette::Window),
              vorher.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette(), vorher) << "the program keeps its look";

    w.bbSpeichernClick();
    EXPECT_TRUE(w.Gespeichert());
    EXPECT_EQ(w.RecBenutzer.Layout, 5);
    EXPECT_EQ(w.RecBenutzer.Saturation, -30);
    EXPECT_EQ(w.RecBenutzer.HueOffset, 20);

    // A layout number outside the list shows Standard.
    session.RecBenutzer.Layout = 42;
    TfoEditLayout ausserhalb(session);
    ausserhalb.loadData();
    EXPECT_EQ(control<QListWidget>(&ausserhalb, QStringLiteral("lbLayout"))->currentRow(), 0);
}
