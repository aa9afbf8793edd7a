#include "fo_EditLayout.h"

#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>

#include <gtest/gtest.h>

TEST(TfoEditLayout, PreviewAloneTakesTheLookAndSavingFillsTheUserRecord)
{
    SetUnattendedMode(true);
    const QPalette vorher = QApplication::palette();
    TfoEditLayout w;
    w.RecBenutzer.Benutzer = QStringLiteral("ADMIN");
    w.RecBenutzer.Nachname = QStringLiteral("Muster");
    w.RecBenutzer.Layout = 2;
    w.RecBenutzer.Saturation = 10;
    w.RecBenutzer.HueOffset = 20;
    w.loadData();
    EXPECT_EQ(w.laBenutzerName->text(), QStringLiteral("ADMIN Muster"));
    EXPECT_EQ(w.lbLayout->count(), 8);
    EXPECT_EQ(w.lbLayout->currentItem()->text(), QStringLiteral("Office 2007 Blau"));
    EXPECT_EQ(w.tbSaturation->value(), 10);
    EXPECT_EQ(w.laSaturation->text(), QStringLiteral("Farbsättigung (10)"));
    EXPECT_FALSE(w.bbSpeichern->isEnabled());

    w.lbLayout->setCurrentRow(0);
    EXPECT_FALSE(w.tbSaturation->isEnabled()) << "Standard has no tint";
    w.lbLayout->setCurrentRow(5);
    EXPECT_TRUE(w.tbSaturation->isEnabled());
    w.tbSaturation->setValue(-30);
    EXPECT_EQ(w.laSaturation->text(), QStringLiteral("Farbsättigung (-30)"));
    EXPECT_NE(w.paVorschau->palette().color(QPalette::Window), vorher.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette(), vorher) << "the program keeps its look";

    w.bbSpeichernClick();
    EXPECT_TRUE(w.Gespeichert());
    EXPECT_EQ(w.RecBenutzer.Layout, 5);
    EXPECT_EQ(w.RecBenutzer.Saturation, -30);
    EXPECT_EQ(w.RecBenutzer.HueOffset, 20);

    // A layout number outside the list shows Standard.
    w.RecBenutzer.Layout = 42;
    w.loadData();
    EXPECT_EQ(w.lbLayout->currentRow(), 0);
}
