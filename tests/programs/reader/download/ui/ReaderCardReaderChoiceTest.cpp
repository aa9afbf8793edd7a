// The reduced reader's card-reader window before a card is read: which reader it takes and why
// the read button stays disabled, on a given list of attached readers.
#include "fo_ImportFKVonKartenleserSK.h"

#include "message_answers.h"
#include "un_DTGDaten.h"
#include "window_test_kit.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(TfoImportFKVonKartenleserSK, AnAbsentOrMissingReaderKeepsTheReadButtonDisabled)
{
    TDTGDaten daten;
    QStringList angeschlossen = {QStringLiteral("Leser A 00 00"), QStringLiteral("Leser B 01 00")};
    TfoImportFKVonKartenleserSK w(
        &daten, [](TEinstellungen &e, const TRecBenutzer &) { e.KartenleserTyp = "Leser B 01 00"; },
        {}, [&] { return angeschlossen; });
    TEinstellungen e;
    TRecBenutzer benutzer;
    benutzer.Benutzer = QStringLiteral("0001");
    auto *lesen = TestKit::control<QPushButton>(&w, QStringLiteral("bbKarteAuslesen"));
    // The reader's settings button stands on its panel in the tool bar.
    EXPECT_EQ(TestKit::control<QPushButton>(&w, QStringLiteral("bbLeserpruefen"))
                  ->parentWidget()
                  ->objectName(),
              QStringLiteral("paKartenleser"));

    e.KartenleserTyp = QStringLiteral("Weg 00 00");
    ASSERT_TRUE(w.Vorbereiten(e, benutzer));
    EXPECT_EQ(w.Fehlertexte(), QStringList(QStringLiteral(
                                   "(167) Eingestellter Kartenleser ist nicht angeschlossen")));
    EXPECT_FALSE(lesen->isEnabled());
    // The settings window names an attached reader.
    w.bbLeserpruefenClick();
    EXPECT_TRUE(w.Fehlertexte().isEmpty());
    EXPECT_EQ(w.Kartenleser(), QStringLiteral("Leser B 01 00"));
    EXPECT_TRUE(lesen->isEnabled());

    e.KartenleserTyp.clear();
    ASSERT_TRUE(w.Vorbereiten(e, benutzer));
    EXPECT_EQ(w.Kartenleser(), QStringLiteral("Leser A 00 00")) << "the first of two";
    EXPECT_TRUE(lesen->isEnabled());

    angeschlossen.clear();
    ASSERT_TRUE(w.Vorbereiten(e, benutzer));
    EXPECT_EQ(w.Fehlertexte(),
              QStringList(QStringLiteral("(168) Bitte Kartenleser über \"Kartenleser einstellen\" "
                                         "auswählen")));
    EXPECT_FALSE(lesen->isEnabled());
}
