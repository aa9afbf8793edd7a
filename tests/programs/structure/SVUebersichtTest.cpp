// The rules of the structure windows without widgets: the tree's popup menu by level and
// rights, the names of new units, the move buttons, the remote-support program and the status
// bar's panel widths.

#include "un_SVUebersicht.h"

#include "tu_Einstellungen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fills all ten level names, E0 to E9, whatever the number of levels in use, so a test sees from
// the text which level's name was taken.
TRecEinstellungenSV Einstellungen(int ebenen)
{
    TRecEinstellungenSV sv;
    sv.Ebenen = ebenen;
    for (int i = 0; i < 10; ++i)
        sv.Bezeichnungen[std::size_t(i)] = QStringLiteral("E%1").arg(i);
    return sv;
}

} // namespace

TEST(SVUebersicht, WithThreeLevelsNewUnitsAreOfferedOnLevelsZeroToTwo)
{
    const TRecEinstellungenSV sv = Einstellungen(3);
    // The defaults grant every right; the cases further down take away one at a time.
    const TSVStrukturRechte alle;
    for (int ebene = 0; ebene <= 3; ++ebene) {
        // The last two arguments tell whether the unit is the root and whether it has children. A
        // new unit is named after the level below the chosen one, so level 2 offers E3 and level
        // 3, the lowest, offers nothing.
        const TSVStrukturMenue m = SVStrukturMenue(sv, alle, ebene, ebene == 0, false);
        EXPECT_EQ(m.NeuSichtbar, ebene < 3) << ebene;
        if (ebene < 3)
            EXPECT_EQ(m.NeuText, QStringLiteral("&Neuer Eintrag: E%1").arg(ebene + 1));
        EXPECT_EQ(m.LoeschenSichtbar, ebene > 0) << ebene;
        EXPECT_TRUE(m.ImportAktiv);
    }
    EXPECT_EQ(SVStrukturMenue(sv, alle, 2, false, false).LoeschenText,
              QStringLiteral("E2 löschen"));
    // A unit with children: the entry shows, disabled.
    const TSVStrukturMenue mitKindern = SVStrukturMenue(sv, alle, 1, false, true);
    EXPECT_TRUE(mitKindern.LoeschenSichtbar);
    EXPECT_FALSE(mitKindern.LoeschenAktiv);
    // Without the insert right no new unit; the import needs insert, change and delete.
    TSVStrukturRechte ohne;
    ohne.Einfuegen = false;
    EXPECT_FALSE(SVStrukturMenue(sv, ohne, 0, true, false).NeuSichtbar);
    EXPECT_FALSE(SVStrukturMenue(sv, ohne, 0, true, false).ImportAktiv);
    ohne = TSVStrukturRechte();
    ohne.Loeschen = false;
    EXPECT_FALSE(SVStrukturMenue(sv, ohne, 1, false, false).LoeschenSichtbar);
    EXPECT_FALSE(SVStrukturMenue(sv, ohne, 1, false, false).ImportAktiv);
}

// One counter runs across all levels: E1 gets 1, then E4 gets 2. Level 10 lies past the ten names,
// so the general name is used and the counter stays at 2.
TEST(SVUebersicht, NewUnitsAreNumberedByTheWindowsCounter)
{
    const TRecEinstellungenSV sv = Einstellungen(10);
    int zaehler = 0;
    EXPECT_EQ(SVNeueEinheitName(sv, 1, zaehler), QStringLiteral("neu: E1 1"));
    EXPECT_EQ(SVNeueEinheitName(sv, 4, zaehler), QStringLiteral("neu: E4 2"));
    EXPECT_EQ(SVNeueEinheitName(sv, 10, zaehler), QStringLiteral("Neue Struktureinheit"));
    EXPECT_EQ(zaehler, 2);
}

TEST(SVUebersicht, MoveButtonsNeedAUnitTheChangeRightAndTheirSource)
{
    // The counts are the free entries, those selected among them, the assigned entries and those
    // selected among them. The single-move buttons need a selection, the move-all buttons only a
    // filled list: with 2 assigned and 0 selected, Entfernen is off and AlleEntfernen on. An empty
    // {} expects all four off.
    const struct
    {
        bool einheit, aendern;
        int frei, freiAus, zug, zugAus;
        TSVKnoepfe erwartet;
    } faelle[] = {
        {true, true, 3, 1, 2, 0, {true, true, false, true}},
        {true, true, 0, 0, 2, 2, {false, false, true, true}},
        {false, true, 3, 1, 2, 1, {}},
        {true, false, 3, 1, 2, 1, {}},
    };
    for (const auto &f : faelle) {
        const TSVKnoepfe k = SVKnoepfe(f.einheit, f.aendern, f.frei, f.freiAus, f.zug, f.zugAus);
        // Compared one by one, so a failure names the button.
        EXPECT_EQ(k.Zufuegen, f.erwartet.Zufuegen);
        EXPECT_EQ(k.AlleZufuegen, f.erwartet.AlleZufuegen);
        EXPECT_EQ(k.Entfernen, f.erwartet.Entfernen);
        EXPECT_EQ(k.AlleEntfernen, f.erwartet.AlleEntfernen);
    }
}

TEST(SVUebersicht, TheRemoteSupportProgramFollowsTheLanguage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(SVFernwartungsProgramm(dir.path(), QString()).isEmpty());
    // Creates an empty file, as only the name matters for the search. A failed ASSERT_TRUE leaves
    // just this lambda, not the test.
    const auto lege = [&dir](const char *name) {
        QFile f(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    lege("NV_o2o_Participant_EN.exe");
    // German takes the English one when its own is missing.
    EXPECT_TRUE(SVFernwartungsProgramm(dir.path(), QString()).endsWith(QLatin1String("_EN.exe")));
    lege("NV_o2o_Teilnehmer_DE.exe");
    EXPECT_TRUE(SVFernwartungsProgramm(dir.path(), QString()).endsWith(QLatin1String("_DE.exe")));
    // Both files exist by now, so this shows that the language decides and not which file is found
    // first.
    EXPECT_TRUE(SVFernwartungsProgramm(dir.path(), QStringLiteral("EN"))
                    .endsWith(QLatin1String("_EN.exe")));
}

TEST(SVUebersicht, StatusBarPanelsShareTheWidthOrKeepThreeHundredForTheFirst)
{
    // While a third of the width is at least 300 the panels share it evenly; the last one is given
    // as -1 and not as a number.
    EXPECT_EQ(SVStatusleistenBreiten(1200, 3), (std::vector<int>{400, 400, -1}));
    EXPECT_EQ(SVStatusleistenBreiten(900, 3), (std::vector<int>{300, 300, -1}));
    // 899 / 3 is 299, so the first panel keeps 300 and the second gets half of the rest, (899 -
    // 300) / 2 = 299. At 715 that is 415 / 2 = 207.
    EXPECT_EQ(SVStatusleistenBreiten(899, 3), (std::vector<int>{300, 299, -1}));
    EXPECT_EQ(SVStatusleistenBreiten(715, 3), (std::vector<int>{300, 207, -1}));
    // Half of the rest would be 150 here, but the second panel does not go below 200.
    EXPECT_EQ(SVStatusleistenBreiten(600, 3), (std::vector<int>{300, 200, -1}));
    // With two panels the last one gets a number of its own, 500 - 300 = 200, instead of -1.
    EXPECT_EQ(SVStatusleistenBreiten(500, 2), (std::vector<int>{300, 200}));
}
