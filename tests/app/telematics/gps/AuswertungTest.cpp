// The merge of tachograph activities with GPS events and the rows of the activity grids.
#include "tu_hlib.h"
#include "upAuswertungNMEA_logic.h"

#include <gtest/gtest.h>

namespace {

double Uhr(int h, int m, double s = 0)
{
    return EncodeDateTime(2026, 3, 15) + (h * 3600 + m * 60 + s) / 86400.0;
}

TZeitEreignis E(int art, double von, double bis, double km = 0)
{
    TZeitEreignis e;
    e.Art = art;
    e.Beginn = von;
    e.Ende = bis;
    e.Strecke = km;
    e.HatPositionen = km > 0 || art == 0;
    e.LatBeginn = 50.0;
    e.LatEnde = 50.3;
    e.LonBeginn = 8.0;
    e.LonEnde = 8.3;
    return e;
}

struct Erwartet
{
    int art;
    double von, bis, km;
};

} // namespace

TEST(GPSAuswertung, MergeCases)
{
    struct Fall
    {
        const char *name;
        std::vector<TZeitEreignis> tco, gps;
        std::vector<Erwartet> merged;
    } faelle[] = {
        {"driving with GPS at both ends and a gap in between",
         {E(3, Uhr(10, 0), Uhr(11, 0))},
         {E(3, Uhr(9, 50), Uhr(10, 20), 30), E(3, Uhr(10, 40), Uhr(11, 10), 60)},
         {{3, Uhr(10, 0), Uhr(10, 20), 20}, {3, Uhr(10, 40), Uhr(11, 0), 40}}},
        {"no GPS: the tachograph event itself",
         {E(2, Uhr(8, 0), Uhr(9, 0))},
         {E(3, Uhr(10, 0), Uhr(11, 0), 10)},
         {{2, Uhr(8, 0), Uhr(9, 0), 0}}},
        {"leading and trailing gap from the tachograph event",
         {E(3, Uhr(10, 0), Uhr(11, 0))},
         {E(3, Uhr(10, 15), Uhr(10, 45), 30)},
         {{3, Uhr(10, 0), Uhr(10, 15), 0},
          {3, Uhr(10, 15), Uhr(10, 45), 30},
          {3, Uhr(10, 45), Uhr(11, 0), 0}}},
        {"a rest loses the distance of the GPS event it covers",
         {E(0, Uhr(12, 0), Uhr(12, 30))},
         {E(3, Uhr(12, 0), Uhr(12, 30), 5)},
         {{0, Uhr(12, 0), Uhr(12, 30), 0}}},
        {"a GPS event that only touches the tachograph event adds nothing",
         {E(0, Uhr(6, 30), Uhr(7, 15))},
         {E(3, Uhr(6, 0), Uhr(6, 30), 30), E(0, Uhr(6, 30), Uhr(7, 15, 10), 0.3)},
         {{0, Uhr(6, 30), Uhr(7, 15), 0}}},
        {"kinds from 4 on are left out",
         {E(4, Uhr(12, 0), Uhr(12, 30)), E(1, Uhr(13, 0), Uhr(13, 10))},
         {},
         {{1, Uhr(13, 0), Uhr(13, 10), 0}}},
    };
    for (const Fall &f : faelle) {
        const auto m = MergeTCOUndGPS(f.tco, f.gps);
        ASSERT_EQ(m.size(), f.merged.size()) << f.name;
        for (size_t i = 0; i < m.size(); ++i) {
            EXPECT_EQ(m[i].Art, f.merged[i].art) << f.name << " " << i;
            EXPECT_NEAR(m[i].Beginn, f.merged[i].von, 1e-9) << f.name << " " << i;
            EXPECT_NEAR(m[i].Ende, f.merged[i].bis, 1e-9) << f.name << " " << i;
            EXPECT_NEAR(m[i].Strecke, f.merged[i].km, 1e-6) << f.name << " " << i;
        }
    }
    // The clipped start lies a third of the way along the first GPS event.
    const auto m =
        MergeTCOUndGPS({E(3, Uhr(10, 0), Uhr(11, 0))}, {E(3, Uhr(9, 50), Uhr(10, 20), 30)});
    EXPECT_NEAR(m[0].LatBeginn, 50.1, 1e-9);
}

TEST(GPSAuswertung, RowsSplitAtOneSecondGaps)
{
    const auto zwei =
        buildRows({E(3, Uhr(10, 0), Uhr(10, 10), 10), E(3, Uhr(10, 10, 1), Uhr(10, 20), 10)}, true);
    EXPECT_EQ(zwei.size(), 2u) << "a gap of exactly one second";
    const auto eine = buildRows(
        {E(3, Uhr(10, 0), Uhr(10, 10), 10), E(3, Uhr(10, 10, 0.9), Uhr(10, 20), 10)}, true);
    ASSERT_EQ(eine.size(), 1u) << "a gap of 0.9 seconds";
    EXPECT_NEAR(eine[0].Strecke, 20, 1e-9);
    EXPECT_NEAR(eine[0].Geschwindigkeit, 60, 0.1);
    EXPECT_EQ(eine[0].Genauigkeit, -2) << "driving rows never get an address";

    const auto halt =
        buildRows({E(0, Uhr(11, 0), Uhr(11, 30)), E(3, Uhr(11, 30), Uhr(11, 40), 8)}, true);
    ASSERT_EQ(halt.size(), 2u);
    EXPECT_EQ(halt[0].Art, 8) << "a GPS rest is a stop";
    EXPECT_EQ(halt[0].Genauigkeit, -1);
    EXPECT_NEAR(halt[0].Lat, 50.15, 1e-9);
    EXPECT_EQ(AktivitaetsText(halt[0].Art), QStringLiteral("SZ"));
    const auto gleich =
        buildRows({E(0, Uhr(6, 30), Uhr(7, 15)), E(0, Uhr(6, 30), Uhr(6, 30))}, false);
    ASSERT_EQ(gleich.size(), 1u);
    EXPECT_NEAR(gleich[0].Ende, Uhr(7, 15), 1e-9) << "an instant at the begin keeps the end";
    const auto tco = buildRows({E(0, Uhr(11, 0), Uhr(11, 0))}, false);
    EXPECT_EQ(tco[0].Art, 0);
    EXPECT_EQ(tco[0].Geschwindigkeit, -1) << "no duration";
}
