// The keyed lists of the vehicle-unit model, checked against std::map over std::u16string (the
// order of UTF-16 code units) as the independent model of a sorted list.
#include "un_DTCO_list.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct TWert
{
    int Nr = 0;
};

QString Text(const std::u16string &s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

/** Keys sharing long prefixes, of different lengths, with non-ASCII units and a surrogate. */
std::vector<std::u16string> Schluessel(std::mt19937 &zufall, int anzahl)
{
    static const char16_t zeichen[] = {u'0',      u'1',      u'2',      u'9',      u'A',     u'a',
                                       u'\u00E4', u'\u0100', u'\u20AC', u'\xD83D', u'\xFFFF'};
    std::vector<std::u16string> keys;
    std::uniform_int_distribution<int> wahl(0, int(std::size(zeichen)) - 1);
    std::uniform_int_distribution<int> laenge(0, 22);
    for (int i = 0; i < anzahl; ++i) {
        std::u16string k = u"2022080";
        k.resize(std::size_t(laenge(zufall)), u'0');
        for (char16_t &c : k) {
            if (wahl(zufall) < 3)
                c = zeichen[wahl(zufall)];
        }
        keys.push_back(k);
    }
    return keys;
}

} // namespace

TEST(TDTCOListe, SortedListKeepsCodeUnitOrderOverClears)
{
    // Rounds of ascending, descending and shuffled keys (with repeats) on one list, cleared in
    // between, so that later rounds run on the entries kept from earlier ones.
    std::mt19937 zufall(20260318);
    TDTCOListe<TWert, std::unique_ptr<TWert>> liste(true);
    TDTCOListe<TWert> verweise(true);
    std::vector<std::unique_ptr<TWert>> besitz;
    const struct
    {
        const char *why;
        int anzahl;
        int ordnung; // 1 ascending, -1 descending, 0 shuffled
    } runden[] = {
        {"shuffled", 400, 0},   {"ascending", 300, 1}, {"descending", 500, -1},
        {"few shuffled", 5, 0}, {"empty", 0, 0},       {"shuffled again", 600, 0},
    };
    int nr = 0;
    for (const auto &r : runden) {
        SCOPED_TRACE(r.why);
        std::vector<std::u16string> keys = Schluessel(zufall, r.anzahl);
        if (r.ordnung != 0) {
            std::sort(keys.begin(), keys.end());
            if (r.ordnung < 0)
                std::reverse(keys.begin(), keys.end());
        }
        liste.Clear();
        verweise.Clear();
        std::map<std::u16string, int> erwartet;      // first object of each key
        std::map<std::u16string, int> erwartetLetzt; // last object (AddOrReplace)
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const QString key = Text(keys[i]);
            const bool neu = erwartet.emplace(keys[i], ++nr).second;
            erwartetLetzt[keys[i]] = nr;
            TWert *w = i % 2 == 0
                           ? liste.Add(key, std::make_unique<TWert>(TWert{nr}))
                           : liste.AddReused(QStringView(key), [](TWert &alt) { alt = TWert{}; });
            if (w && i % 2 != 0)
                w->Nr = nr;
            EXPECT_EQ(w != nullptr, neu) << i;
            besitz.push_back(std::make_unique<TWert>(TWert{nr}));
            verweise.AddOrReplace(QStringView(key), besitz.back().get());
        }
        ASSERT_EQ(liste.Count(), int(erwartet.size()));
        ASSERT_EQ(verweise.Count(), int(erwartet.size()));
        int i = 0;
        for (const auto &[key, wert] : erwartet) {
            EXPECT_EQ(liste.Key(i), Text(key)) << i;
            EXPECT_EQ(liste.Object(i)->Nr, wert) << i;
            EXPECT_EQ(liste.Find(Text(key))->Nr, wert) << i;
            EXPECT_EQ(liste.Find(QStringView(Text(key)))->Nr, wert) << i;
            EXPECT_EQ(liste.IndexOf(Text(key)), i);
            EXPECT_EQ(verweise.Key(i), Text(key)) << i;
            EXPECT_EQ(verweise.Object(i)->Nr, erwartetLetzt.at(key)) << i;
            ++i;
        }
        EXPECT_EQ(liste.Find(QStringLiteral("\uFFFF\uFFFF\uFFFF\uFFFF\uFFFF")), nullptr);
        // A walk from a key not in the list starts at the next one in order.
        if (!erwartet.empty()) {
            const std::u16string von = erwartet.begin()->first + u'\x01';
            auto it = erwartet.lower_bound(von);
            liste.Ab(Text(von), [&](const QString &key, TWert *w) {
                EXPECT_TRUE(it != erwartet.end());
                if (it == erwartet.end())
                    return false;
                EXPECT_EQ(key, Text(it->first));
                EXPECT_EQ(w->Nr, it->second);
                ++it;
                return true;
            });
            EXPECT_TRUE(it == erwartet.end());
        }
    }
}

namespace {

/** An object that counts the living and the made instances. */
struct TZaehler
{
    static inline int Leben = 0;
    static inline int Gemacht = 0;
    TZaehler()
    {
        ++Leben;
        ++Gemacht;
    }
    TZaehler(const TZaehler &) = delete;
    ~TZaehler() { --Leben; }
};

} // namespace

TEST(TDTCOListe, KeptEntriesStayWithinOneFilling)
{
    for (const bool sortiert : {true, false}) {
        SCOPED_TRACE(sortiert ? "sorted" : "unsorted");
        {
            TDTCOListe<TZaehler, std::unique_ptr<TZaehler>> liste(sortiert);
            // Filled with new objects again and again: at most one filling is kept besides
            // the entries.
            for (int runde = 0; runde < 50; ++runde) {
                liste.Clear();
                for (int i = 0; i < 10; ++i)
                    liste.Add(QString::number(i), std::make_unique<TZaehler>());
            }
            EXPECT_EQ(liste.Count(), 10);
            EXPECT_LE(TZaehler::Leben, 20);
            // Filled with reused objects, also after two clears in a row: none is made.
            liste.Clear();
            liste.Clear();
            const int gemacht = TZaehler::Gemacht;
            for (int i = 0; i < 10; ++i)
                ASSERT_NE(liste.AddReused(QString::number(i), [](TZaehler &) {}), nullptr);
            EXPECT_EQ(TZaehler::Gemacht, gemacht);
        }
        EXPECT_EQ(TZaehler::Leben, 0);
    }
}

TEST(TDTCOListe, KeyCopiesSurviveTheReuseOfTheirEntry)
{
    TDTCOListe<TWert, std::unique_ptr<TWert>> liste(true);
    liste.Add(QStringLiteral("20220731"), std::make_unique<TWert>(TWert{1}));
    const QString kopie = liste.Key(0);
    liste.Clear();
    EXPECT_TRUE(liste.IsEmpty());
    EXPECT_EQ(liste.Find(QStringLiteral("20220731")), nullptr);
    TWert *w = liste.AddReused(QStringView(u"20220801"), [](TWert &alt) { alt = TWert{}; });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Nr, 0); // reset, not the object of the cleared entry
    EXPECT_EQ(kopie, QStringLiteral("20220731"));
    EXPECT_EQ(liste.Key(0), QStringLiteral("20220801"));
    // The same in an unsorted list, which keeps the order of adding; objects of the cleared
    // entries are taken first, then new ones made.
    TDTCOListe<TWert, std::unique_ptr<TWert>> unsortiert(false);
    for (const int nr : {1, 2})
        unsortiert.Add(QString::number(nr), std::make_unique<TWert>(TWert{nr}));
    unsortiert.Clear();
    EXPECT_EQ(unsortiert.Find(QStringLiteral("1")), nullptr);
    const auto reset = [](TWert &alt) { alt = TWert{}; };
    for (const char16_t *key : {u"Z", u"A", u"Y"})
        EXPECT_EQ(unsortiert.AddReused(QStringView(key), reset)->Nr, 0);
    ASSERT_EQ(unsortiert.Count(), 3);
    EXPECT_EQ(unsortiert.Key(0), QStringLiteral("Z"));
    EXPECT_EQ(unsortiert.Key(2), QStringLiteral("Y"));
    EXPECT_EQ(unsortiert.Find(QStringLiteral("A")), unsortiert.Object(1));
    EXPECT_EQ(unsortiert.IndexOf(QStringLiteral("Y")), 2);
}

// An unsorted list keeps every entry of a key in the order added; finding a key gives its first.
TEST(TDTCOListe, UnsortedListFindsTheFirstEntryOfAKey)
{
    TWert a{1}, b{2}, c{3};
    TDTCOListe<TWert> liste(false);
    liste.Add(QStringLiteral("K"), &a);
    liste.Add(QStringLiteral("L"), &b);
    liste.Add(QStringLiteral("K"), &c);
    ASSERT_EQ(liste.Count(), 3);
    EXPECT_EQ(liste.Object(2), &c);
    EXPECT_EQ(liste.Find(QStringLiteral("K")), &a);
    EXPECT_EQ(liste.Find(QStringView(u"K")), &a);
    EXPECT_EQ(liste.IndexOf(QStringLiteral("K")), 0);
    EXPECT_EQ(liste.IndexOf(QStringLiteral("L")), 1);
    liste.Clear();
    liste.Add(QStringLiteral("K"), &c);
    EXPECT_EQ(liste.Find(QStringLiteral("K")), &c);
}
