// Stops and driving of the GPS bar built from a day's fixes after the track cleaning, the way the
// GPS evaluation builds them: fixes every 10 s on a straight road at 50 km/h with halts between.
#include "C2000C_core.h"
#include "NMEAList.h"
#include "tu_hlib.h"
#include "upAuswertungNMEA_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Seconds in a day; it converts between the seconds of the simulated drive and times counted in
// days.
constexpr double Tag = 86400.0;
const double Start = EncodeDateTime(2026, 3, 16) + 8 * 3600 / Tag;

/** Builds fixes every `takt` seconds along a road running east at latitude 50 degrees. */
class Fahrt
{
public:
    // The first fix is written at once, at `Start` and 0 m, so a drive of 600 s adds 60 fixes to
    // it.
    explicit Fahrt(double takt = 10) : m_takt(takt) { fix(); }
    /** Moves on at `kmh` for `sekunden`, one fix per interval. */
    Fahrt &Fahre(double kmh, double sekunden)
    {
        // The small allowance keeps the last interval when adding up `m_takt` overshoots slightly.
        for (double s = m_takt; s <= sekunden + 1e-9; s += m_takt) {
            m_zeit += m_takt;
            // At 50 km/h an interval of 10 s adds 50 / 3.6 * 10 = 138.9 m.
            m_meter += kmh / 3.6 * m_takt;
            fix();
        }
        return *this;
    }
    /** Stands for `sekunden` with the position wandering up to 3 m north and south. */
    Fahrt &Stehe(double sekunden)
    {
        int n = 0;
        for (double s = m_takt; s <= sekunden + 1e-9; s += m_takt) {
            m_zeit += m_takt;
            // The offsets run 0, +3, -3 m and repeat, so neighbouring fixes lie up to 6 m apart
            // although `m_meter` stands still.
            fix(((++n % 3) - 1) * 3.0);
        }
        return *this;
    }
    // The time of the latest fix, which makes it the exact boundary between two phases.
    double Jetzt() const { return Start + m_zeit / Tag; }
    TNMEAList Liste() const { return m_liste; }

private:
    void fix(double nord = 0)
    {
        constexpr double r = 6378000.0, grad = 180.0 / std::numbers::pi;
        TNMEAEntry e;
        e.SentenceType = NmeaSentence::Phvb;
        e.Time = Jetzt();
        // Metres become degrees by way of the earth's radius. A degree of longitude shrinks with
        // the cosine of the latitude, hence the extra divisor; 50.0 / grad is the latitude in
        // radians.
        e.Position = {50.0 + nord / r * grad, 8.0 + m_meter / (r * std::cos(50.0 / grad)) * grad};
        e.Altitude = 120;
        m_liste.Add(e);
    }
    double m_takt;
    double m_zeit = 0;
    double m_meter = 0;
    TNMEAList m_liste;
};

/** The rows of the GPS grid for the fixes, through the cleaning as the map does it. */
std::vector<TAktivitaetsZeile> GpsZeilen(const TNMEAList &fixe)
{
    TNMEAList liste = fixe;
    // The raw fixes must be taken before the cleaning changes the list, because the sections are
    // built from both.
    const std::vector<TGpsFix> roh = GpsFixe(liste);
    TGeoPointArray punkte;
    liste.CleanTrackPoints(punkte);
    // The interval is given in days, here 10 seconds.
    liste.FilterTime(false, 10.0 / Tag);
    TimeBarCore bar;
    bar.BeginUpdate();
    // Each section carries both of its end points, so the bar gets its start and end from the same
    // pair.
    for (const auto &[a, b] : GpsAbschnitte(liste, roh))
        bar.CalcSpeedSegment({a.Zeit, a.Lat, a.Lon, a.Alt}, {b.Zeit, b.Lat, b.Lon, b.Alt}, 1.0);
    bar.EndUpdate();
    std::vector<TZeitEreignis> ereignisse;
    for (int i = 0; i < bar.EventCount(); ++i) {
        const TTBEvent *e = bar.GetEvent(i);
        TZeitEreignis z;
        z.Art = e->Activity;
        z.Beginn = e->StartTime;
        z.Ende = e->EndTime;
        z.Strecke = e->Kilometers;
        z.HatPositionen = true;
        // The bar knows only two neutral coordinates; the first was filled with latitude and the
        // second with longitude above.
        z.LatBeginn = e->Position1.Begin;
        z.LatEnde = e->Position1.End;
        z.LonBeginn = e->Position2.Begin;
        z.LonEnde = e->Position2.End;
        ereignisse.push_back(z);
    }
    // The GPS flag turns the bar's rests into stops, which is why the tests expect kind 8.
    return buildRows(ereignisse, true);
}

struct Zeile
{
    int art;
    double von, bis;
};

constexpr int LZ = 3, SZ = 8;

} // namespace

// A stop must begin at the last driving fix and end at the last standing one, whether it lasts 2
// or 45 minutes, and neighbouring rows share that instant.
TEST(GPSStillstand, StopsBetweenDrivesKeepTheirFixTimes)
{
    for (const int minuten : {2, 5, 10, 20, 45}) {
        SCOPED_TRACE(minuten);
        Fahrt f;
        f.Fahre(50, 600);
        const double halt = f.Jetzt();
        f.Stehe(minuten * 60.0);
        const double weiter = f.Jetzt();
        f.Fahre(50, 600);
        const auto zeilen = GpsZeilen(f.Liste());
        const std::vector<Zeile> erwartet{
            {LZ, Start, halt}, {SZ, halt, weiter}, {LZ, weiter, f.Jetzt()}};
        ASSERT_EQ(zeilen.size(), erwartet.size());
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            EXPECT_EQ(zeilen[i].Art, erwartet[i].art) << i;
            // One millisecond, expressed in days.
            EXPECT_NEAR(zeilen[i].Beginn, erwartet[i].von, 0.001 / Tag) << i;
            EXPECT_NEAR(zeilen[i].Ende, erwartet[i].bis, 0.001 / Tag) << i;
        }
        // The drives keep their speed, the stop its place.
        EXPECT_NEAR(zeilen[0].Geschwindigkeit, 50, 0.5);
        EXPECT_NEAR(zeilen[2].Geschwindigkeit, 50, 0.5);
        // The wandering must not add up to a distance: less than 10 m may remain, even over 45
        // minutes.
        EXPECT_LT(zeilen[1].Strecke, 0.01);
        // 600 s at 50 km/h are 8333.3 m, converted to longitude as in the simulation. The
        // tolerance of 1e-4 degrees is about 7 m at this latitude.
        EXPECT_NEAR(zeilen[1].Lon,
                    8.0 + 8333.3 / (6378000.0 * std::cos(50 * std::numbers::pi / 180)) * 180 /
                              std::numbers::pi,
                    1e-4);
    }
}

// Distance per interval alone does not separate the cases: 2 km/h moves 5.6 m in 10 s and must
// stay driving, while a standing vehicle may jump 6 m and must be a stop.
TEST(GPSStillstand, ShortHaltsAndSlowDriving)
{
    struct Fall
    {
        const char *name;
        double stand; // seconds standing between the drives
        double kmh;   // or moving this slowly for `dauer` seconds
        double dauer;
        bool stop;
    } faelle[] = {
        {"a traffic halt seen by two fixes is a stop of one interval", 10, 0, 0, true},
        {"a traffic halt of half a minute", 30, 0, 0, true},
        {"a halt between two fixes is not seen", 0, 0, 0, false},
        {"walking pace stays driving", 0, 3, 1200, false},
        {"creeping in a queue at 2 km/h stays driving", 0, 2, 300, false},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.name);
        Fahrt f;
        f.Fahre(50, 300);
        const double halt = f.Jetzt();
        // Ten seconds add one fix at the place of the last driving fix, the shortest halt that can
        // be seen. With 0 nothing is added and the drives simply continue.
        if (c.stand > 0)
            f.Stehe(c.stand);
        if (c.dauer > 0)
            f.Fahre(c.kmh, c.dauer);
        const double weiter = f.Jetzt();
        f.Fahre(50, 300);
        const auto zeilen = GpsZeilen(f.Liste());
        if (c.stop) {
            ASSERT_EQ(zeilen.size(), 3u);
            EXPECT_EQ(zeilen[1].Art, SZ);
            EXPECT_NEAR(zeilen[1].Beginn, halt, 0.001 / Tag);
            EXPECT_NEAR(zeilen[1].Ende, weiter, 0.001 / Tag);
        } else {
            // Slow stretches must not split the drive, so a single row spans everything from the
            // first fix to the last.
            ASSERT_EQ(zeilen.size(), 1u);
            EXPECT_EQ(zeilen[0].Art, LZ);
            EXPECT_NEAR(zeilen[0].Beginn, Start, 0.001 / Tag);
            EXPECT_NEAR(zeilen[0].Ende, f.Jetzt(), 0.001 / Tag);
        }
    }
}

// A stop needs no drive on both sides: the day may open and close with one, and its outer ends are
// then the first and the last fix.
TEST(GPSStillstand, StopsBeforeTheFirstAndAfterTheLastDrive)
{
    Fahrt f;
    f.Stehe(15 * 60);
    const double los = f.Jetzt();
    f.Fahre(50, 600);
    const double an = f.Jetzt();
    f.Stehe(30 * 60);
    const auto zeilen = GpsZeilen(f.Liste());
    const std::vector<Zeile> erwartet{{SZ, Start, los}, {LZ, los, an}, {SZ, an, f.Jetzt()}};
    ASSERT_EQ(zeilen.size(), erwartet.size());
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        EXPECT_EQ(zeilen[i].Art, erwartet[i].art) << i;
        EXPECT_NEAR(zeilen[i].Beginn, erwartet[i].von, 0.001 / Tag) << i;
        EXPECT_NEAR(zeilen[i].Ende, erwartet[i].bis, 0.001 / Tag) << i;
    }
}
