/*
 * Checks two pure steps of a download run with tables of cases: building the file name from a
 * download's data, and choosing the search period of an automatic run. The current time is passed
 * in, so the results don't depend on the day the tests run.
 */
#include "fleetboard_run.h"

#include <gtest/gtest.h>

// The type picks the prefix C or M, and an M name carries no card id. Seconds are dropped, so
// 18:30:59 becomes 1830. Blanks, slashes, backslashes and colons each become one underscore while
// dots stay: two blanks after the D give D__. An unknown type gives an empty name.
TEST(FleetboardDateiname, NamesEveryFileInsideTheFolder)
{
    const struct
    {
        const char *why;
        const char *type;
        const char *card;
        const char *vin;
        const char *stamp;
        const char *name;
    } cases[] = {
        {"driver card", "DTCODriverCard", "D  1000000123456", "WDB9634031L123456",
         "2026-12-15 18:30:59", "C_20261215_1830_D__1000000123456_WDB9634031L123456.DDD"},
        {"vehicle unit", "DTCOMassMemory", "", "WDB9634031L123456", "2026-01-02 03:04:05",
         "M_20260102_0304_WDB9634031L123456.DDD"},
        {"delimiters and a drive colon", "DTCODriverCard", "..\\..\\C:x/y", "A/B",
         "2026-12-15 18:30:00", "C_20261215_1830_.._.._C_x_y_A_B.DDD"},
        {"unknown kind", "DTCOOther", "X", "Y", "2026-12-15 18:30:00", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        DownloadData d;
        d.DownloadType = QLatin1String(c.type);
        d.DriverCardID = QLatin1String(c.card);
        d.VIN = QLatin1String(c.vin);
        d.ServerTimestamp = QLatin1String(c.stamp);
        const QString name = FleetboardDateiname(d);
        EXPECT_EQ(name, QLatin1String(c.name));
        EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')));
    }
}

// The start is one second after the last download's end, 18:30:00 giving 18:30:01. Without an
// earlier download it is the scope's start. If the fixed end, 10 December, lies before the last
// download's end, 15 December, the start goes back to that download's own start, 1 December.
TEST(FleetboardPeriode, AutomaticRunsContinueAfterTheLastCompleteDownload)
{
    const TDateTime jetzt = EncodeDateTime(2026, 12, 18, 9, 0);
    const struct
    {
        const char *why;
        TDateTime ltzVon, ltzBis, umfangVon, umfangBis;
        int bisDatum;
        TDateTime von, bis;
    } cases[] = {
        {"after the last download", EncodeDateTime(2026, 12, 1),
         EncodeDateTime(2026, 12, 15, 18, 30), EncodeDateTime(2026, 11, 1), 0, 1,
         EncodeDateTime(2026, 12, 15, 18, 30, 1), jetzt},
        {"first run from the scope's start", 0, 0, EncodeDateTime(2026, 11, 1), 0, 1,
         EncodeDateTime(2026, 11, 1), jetzt},
        {"fixed end before the last download", EncodeDateTime(2026, 12, 1),
         EncodeDateTime(2026, 12, 15), EncodeDateTime(2026, 11, 1), EncodeDateTime(2026, 12, 10), 0,
         EncodeDateTime(2026, 12, 1), EncodeDateTime(2026, 12, 10)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TRecMandantFleetboard r;
        r.LtzDownloadVon = c.ltzVon;
        r.LtzDownloadBis = c.ltzBis;
        r.UmfangZeitVon = c.umfangVon;
        r.UmfangZeitBis = c.umfangBis;
        r.UmfangZeitBisDatum = c.bisDatum;
        const FleetboardPeriod p = SetzeSuchparameterAuto(r, jetzt);
        // The values count days, so 1e-8 is just under a millisecond: enough for rounding, yet a
        // missing second, about 1.2e-5, still fails.
        EXPECT_NEAR(p.Von, c.von, 1e-8);
        EXPECT_NEAR(p.Bis, c.bis, 1e-8);
    }
}
