/*
 * Checks the holiday rules without a window, directly on the database tables. The fixture stores
 * the standard regions and holiday names, and the tests then let HolidayManager determine a year,
 * read it back as lines or as a tree, and save or delete. Names must exist before a year is
 * determined, because the holiday rows refer to them by id. Fixed holidays are stored once under
 * year 0 and show in every year, while movable ones carry their own year; most expectations rest
 * on this difference.
 */
#include "un_Feiertage.h"

#include "table_fixture.h"
#include "tu_Region.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

class Feiertage : public TTabellenTest
{
protected:
    void SetUp() override
    {
        Anlegen({QStringLiteral("REGION"), QStringLiteral("REGIONFEIERTAGEBEZ"),
                 QStringLiteral("REGIONFEIERTAGE"), QStringLiteral("EINSTELLUNGEN")});
        tuRegion regionen(&m_connection);
        ASSERT_TRUE(regionen.LegeAlleStandardRegionenAn(0));
        tuRegionFeiertageBez(&m_connection).LegeNamenAn(0);
        m_standard = regionen.GetIDByName(0, QStringLiteral("STANDARD"));
        ASSERT_GT(m_standard, 0);
    }

    // Gives a pointer into the vector passed in, or nullptr if the name is missing. The vector
    // must outlive the pointer, so callers keep the list in a variable and do not pass a
    // temporary.
    static const HolidayManager::Zeile *finde(const std::vector<HolidayManager::Zeile> &zeilen,
                                              const QString &bez)
    {
        for (const auto &z : zeilen)
            if (z.Bezeichnung == bez)
                return &z;
        return nullptr;
    }

    int m_standard = 0;
};

} // namespace

TEST_P(Feiertage, DetermineListsEasterMondayAndKeepsEditedDays)
{
    HolidayManager manager(&m_connection);
    // An edited holiday on Easter Monday's day stays as it is.
    tuRegionFeiertage eigen(&m_connection);
    eigen.InitSatz();
    eigen.Rec.ID_Region = m_standard;
    eigen.Rec.Jahr = 2026;
    eigen.Rec.Monat = 4;
    eigen.Rec.Tag = 6;
    // The number counts days from 30 December 1899: 1 January 2026 is 46023, plus 31 + 28 + 31 + 5
    // gives 46118.
    eigen.Rec.Datum = 46118; // 06.04.2026
    eigen.Rec.Typ = 1;
    // Inactive is the mark that shows whether the row survives: it must still read "Nein" after
    // the year is determined.
    eigen.Rec.Aktiv = 0;
    eigen.Rec.ID_FeiertagBez =
        tuRegionFeiertageBez(&m_connection).GetIDByBez(0, QStringLiteral("Ostermontag"));
    eigen.InsertSatz();
    ASSERT_EQ(eigen.GetFehlercode(), 0) << eigen.GetFehlertext().toStdString();

    // Runs after the insert, so it meets a day that is already taken.
    ASSERT_TRUE(manager.determine(0, 0, 2026, m_standard));
    const auto alle = manager.Feiertage(m_standard, 2026, 0, 0);
    // Easter Sunday 2026 is 5 April (Gauss); Buss- und Bettag the Wednesday before 23 November.
    const auto *ostermontag = finde(alle, QStringLiteral("Ostermontag"));
    ASSERT_NE(ostermontag, nullptr);
    EXPECT_EQ(ostermontag->Datum, QStringLiteral("06.04."));
    EXPECT_EQ(ostermontag->Wochentag, QStringLiteral("Mo"));
    EXPECT_EQ(ostermontag->Aktiv, QStringLiteral("Nein")) << "the edited day is kept";
    const auto *bettag = finde(alle, QStringLiteral("Buss- und Bettag"));
    ASSERT_NE(bettag, nullptr);
    // 23 November 2026 is a Monday, so the Wednesday before it is the 18th.
    EXPECT_EQ(bettag->Datum, QStringLiteral("18.11."));
    const auto *neujahr = finde(alle, QStringLiteral("Neujahr"));
    ASSERT_NE(neujahr, nullptr);
    EXPECT_EQ(neujahr->Typ, QStringLiteral("F"));
    EXPECT_EQ(neujahr->Wochentag, QStringLiteral("Do")) << "1 January 2026 is a Thursday";
    // Month * 100 + day orders the lines within a year: 6 April is 406, 18 November 1118. Equal
    // values are allowed, since two holidays can share a day.
    for (std::size_t i = 1; i < alle.size(); ++i)
        EXPECT_LE(alle[i - 1].Monat * 100 + alle[i - 1].Tag, alle[i].Monat * 100 + alle[i].Tag);

    // The third argument filters: 0 gives everything, 1 the fixed holidays, 2 the movable ones.
    const auto fest = manager.Feiertage(m_standard, 2026, 1, 0);
    const auto beweglich = manager.Feiertage(m_standard, 2026, 2, 0);
    // The two filters split the full list: a holiday lost or counted twice would change the sum.
    EXPECT_EQ(fest.size() + beweglich.size(), alle.size());
    EXPECT_TRUE(std::all_of(fest.begin(), fest.end(), [](const auto &z) { return z.Jahr == 0; }));
    EXPECT_TRUE(std::all_of(beweglich.begin(), beweglich.end(),
                            [](const auto &z) { return z.Jahr == 2026; }));

    const auto baum = manager.Baum(0);
    const auto it =
        std::find_if(baum.begin(), baum.end(), [&](const auto &r) { return r.ID == m_standard; });
    ASSERT_NE(it, baum.end());
    // Year 0 of the fixed holidays must not appear as a year of the tree.
    EXPECT_EQ(it->Jahre, std::vector<int>{2026});

    // Deleting the year removes its movable holidays; the fixed ones stay for every year.
    ASSERT_TRUE(manager.LoescheJahr(m_standard, 2026));
    EXPECT_TRUE(manager.Feiertage(m_standard, 2026, 2, 0).empty());
    // 2027 was never determined, so its full list consists of the fixed holidays alone.
    EXPECT_EQ(manager.Feiertage(m_standard, 2027, 0, 0).size(), fest.size());
    EXPECT_FALSE(manager.LoescheJahr(m_standard, 0)) << "year 0 holds the fixed holidays";
    // The refused call must not have deleted anything either.
    EXPECT_EQ(manager.Feiertage(m_standard, 2027, 1, 0).size(), fest.size());
}

TEST_P(Feiertage, ChecksRefuseEmptyAndDuplicateNames)
{
    HolidayManager manager(&m_connection);
    const struct
    {
        // True checks a holiday name, false a region.
        bool namesTab;
        // Mode 1 is a new entry, where an empty or existing region is refused. In mode 0 STANDARD
        // may keep its own name, but a blank one still counts as empty. Mode 3, deletion, accepts
        // an empty text. An empty holiday name is refused in mode 1 and accepted in mode 0.
        int modus;
        const char *text;
        const char *fehler;
    } faelle[] = {
        {false, 1, "", "(370) Region leer"},
        {false, 0, " ", "(370) Region leer"},
        {false, 1, "standard", "(371) Region bereits vorhanden"},
        {false, 0, "STANDARD", ""},
        {false, 3, "", ""},
        {false, 1, "NEU", ""},
        {true, 1, "", "(373) Feiertagsbezeichnung leer"},
        {true, 0, "", ""},
        {true, 1, "Tag der Firma", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        const QStringList fehler = manager.check(f.namesTab, f.modus, QString::fromUtf8(f.text), 0);
        // An accepted text gives an empty list, which joins to the empty string in the table.
        EXPECT_EQ(fehler.join(QLatin1Char('|')), QString::fromUtf8(f.fehler));
    }
}

TEST_P(Feiertage, SavedRegionIsListedAndAFailedSaveGivesTheTableError)
{
    HolidayManager manager(&m_connection);
    // Starts at 0 and receives the new region's id from saveRegion.
    int id = 0;
    QString fehler;
    ASSERT_TRUE(manager.saveRegion(id, 1, 0, QStringLiteral("nord"),
                                   QStringLiteral("Feiertage im Norden"), true,
                                   QStringLiteral("admin"), &fehler))
        << fehler.toStdString();
    EXPECT_GT(id, 0);
    const auto baum = manager.Baum(0);
    EXPECT_TRUE(std::any_of(baum.begin(), baum.end(), [&](const auto &r) {
        return r.ID == id && r.Kuerzel == QStringLiteral("NORD") && r.Jahre.empty();
    })) << "a region without movable holidays has no year nodes";
    EXPECT_TRUE(manager.Baum(0, 0, 0).empty() ||
                std::none_of(manager.Baum(0, 0, 0).begin(), manager.Baum(0, 0, 0).end(),
                             [&](const auto &r) { return r.ID == id; }));

    // A second region of the same short name breaks the unique index: the table's text comes back.
    int zweite = 0;
    // saveRegion does not rely on check having been called before; a duplicate gets as far as the
    // table and comes back as false with a text.
    EXPECT_FALSE(manager.saveRegion(zweite, 1, 0, QStringLiteral("NORD"), QString(), true,
                                    QStringLiteral("admin"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());

    ASSERT_TRUE(manager.determine(0, 0, 2026, id));
    EXPECT_FALSE(manager.Feiertage(id, 2026, 0, 0).empty()) << "other regions use STANDARD";
    // The region had holidays a moment ago, so the empty list afterwards shows that they went with
    // it.
    ASSERT_TRUE(manager.deleteRegion(id));
    EXPECT_TRUE(manager.Feiertage(id, 2026, 0, 0).empty());
}

// A plain test without the fixture: the rule is a static function of the level and needs no
// database.
TEST(HolidayManager, OnlyLevelNineThousandEdits)
{
    EXPECT_FALSE(HolidayManager::DarfBearbeiten(8999));
    EXPECT_TRUE(HolidayManager::DarfBearbeiten(9000));
}

// Runs the fixture's tests once for each engine in AllEngines, so the expectations must not depend
// on one database.
INSTANTIATE_TEST_SUITE_P(Engines, Feiertage, AllEngines, PrintEngine);
