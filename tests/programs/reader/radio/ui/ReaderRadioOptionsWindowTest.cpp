// The options window of the reduced reader's radio series download: what it shows from the
// settings file, its enabling rules and what it saves.
#include "fo_SerienimportFEEinstellungenSK.h"

#include "message_answers.h"
#include "window_test_kit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// One window is driven through a chain of states, so each step builds on the switches the step
// before left behind. The folder starts out empty, which is why the first checks see the defaults.
TEST(TfoSerienimportFEEinstellungenSK, BlocksAndPeriodFollowTheirSwitchesAndAreSaved)
{
    QTemporaryDir ordner;
    TfoSerienimportFEEinstellungenSK w(ordner.path());
    TEinstellungen e;
    w.Vorbereiten(e);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DRO|VANA_VPN Einstellungen Serienabruf FE [02091]"));
    const auto c = [&w](const char *name) {
        return TestKit::control<QWidget>(&w, QString::fromLatin1(name));
    };
    auto *speichern = TestKit::control<QPushButton>(&w, QStringLiteral("bbSpeichern"));
    EXPECT_FALSE(speichern->isEnabled()) << "nothing changed yet";
    // The defaults: the vehicle unit with block 2 since the vehicle list's day.
    EXPECT_TRUE(TestKit::control<QRadioButton>(&w, QStringLiteral("rbZeitraum2"))->isChecked());
    EXPECT_TRUE(c("cbBlock3")->isEnabled());
    EXPECT_FALSE(c("edAnzTage")->isEnabled());

    // Picking the third period releases the day count. It is also the first change to the window,
    // and so the moment saving becomes possible.
    TestKit::control<QRadioButton>(&w, QStringLiteral("rbZeitraum3"))->setChecked(true);
    EXPECT_TRUE(c("edAnzTage")->isEnabled());
    EXPECT_TRUE(speichern->isEnabled());
    TestKit::control<QSpinBox>(&w, QStringLiteral("edAnzTage"))->setValue(21);
    // Switching block 2 off locks the period buttons and the day count. The choice of rbZeitraum3
    // has to survive this: nothing selects it again, yet mode 3 is expected in the saved settings.
    TestKit::control<QCheckBox>(&w, QStringLiteral("cbBlock2"))->setChecked(false);
    EXPECT_FALSE(c("rbZeitraum0")->isEnabled());
    EXPECT_FALSE(c("edAnzTage")->isEnabled());
    TestKit::control<QCheckBox>(&w, QStringLiteral("cbBlock2"))->setChecked(true);
    TestKit::control<QCheckBox>(&w, QStringLiteral("cbFEAbruf"))->setChecked(false);
    EXPECT_FALSE(c("cbBlock4")->isEnabled());
    EXPECT_FALSE(c("rbZeitraum3")->isEnabled());
    TestKit::control<QCheckBox>(&w, QStringLiteral("cbFEAbruf"))->setChecked(true);
    TestKit::control<QCheckBox>(&w, QStringLiteral("cbFKAbruf"))->setChecked(true);

    {
        // Closing with changes asks first; No keeps the window.
        TestKit::MessageAnswers nein(mrNo);
        // The refused close must leave the entries alone, because the save below still writes
        // them.
        EXPECT_FALSE(w.close());
        EXPECT_EQ(nein.texts(), QStringList(QStringLiteral("(027) Eingaben verwerfen?")));
    }
    w.bbSpeichernClick();
    // Reading back from the folder rather than from the window proves that the values reached the
    // file: 3 for rbZeitraum3, 21 from edAnzTage.
    const TSerienimportVorgaben v = LeseVorgaben(ordner.path());
    EXPECT_EQ(v.FEAbrufBlock2Modus, 3);
    EXPECT_EQ(v.FEAbrufAnzTage, 21);
    EXPECT_TRUE(v.FKAbruf);
    EXPECT_TRUE(v.FEAbruf);
    EXPECT_FALSE(speichern->isEnabled());
}
