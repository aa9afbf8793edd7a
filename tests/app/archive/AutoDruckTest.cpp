// The terminal of a download file name and the days the automatic print covers.

#include "tu_hlib.h"
#include "un_AutoDruck.h"

#include <gtest/gtest.h>

namespace {

TEST(AutoDruck, TerminalIsTheSecondExtension)
{
    // The terminal is the extension before the last one and keeps its dot: "ABC.T01.DDD" gives
    // ".T01". The folder "ordner.x" and both kinds of slash are there because a dot in the path
    // must not be counted.
    const struct
    {
        const char *datei;
        const char *terminal;
    } faelle[] = {
        {"ABC.T01.DDD", ".T01"},
        {"/import/ordner.x/ABC.T01.DDD", ".T01"},
        {"C:\\Import\\ABC.T7.ddd", ".T7"},
        {"ABC.DDD", ""}, // no terminal
        {"ABC", ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.datei);
        EXPECT_EQ(GetTerminalEndung(QString::fromLatin1(f.datei)), QString::fromLatin1(f.terminal));
    }
}

TEST(AutoDruck, DaysSinceTheLastPrint)
{
    // A TDateTime counts days, so adding 15.5 / 24 sets the time to 15:30. The expected days below
    // are still whole dates.
    const TDateTime jetzt = EncodeDateTime(2026, 3, 12) + 15.5 / 24;
    const struct
    {
        const char *fall;
        TDateTime letzter;
        int hoechstens;
        std::vector<TDateTime> tage;
    } faelle[] = {
        {"three days ago",
         EncodeDateTime(2026, 3, 9) + 8.0 / 24,
         62,
         {EncodeDateTime(2026, 3, 9), EncodeDateTime(2026, 3, 10), EncodeDateTime(2026, 3, 11),
          EncodeDateTime(2026, 3, 12)}},
        {"earlier today: today again",
         EncodeDateTime(2026, 3, 12) + 9.0 / 24,
         62,
         {EncodeDateTime(2026, 3, 12)}},
        {"in the future: nothing", EncodeDateTime(2026, 3, 13), 62, {}},
        {"never printed: today only", 0, 62, {EncodeDateTime(2026, 3, 12)}},
        {"long ago: the cap's most recent days",
         EncodeDateTime(2025, 1, 1),
         2,
         {EncodeDateTime(2026, 3, 11), EncodeDateTime(2026, 3, 12)}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        const auto tage = AutoDruckTage(f.letzter, jetzt, f.hoechstens);
        // The loop indexes f.tage by the size of the result, so a differing count has to end the
        // test here.
        ASSERT_EQ(tage.size(), f.tage.size());
        for (std::size_t i = 0; i < tage.size(); ++i) {
            EXPECT_EQ(tage[i].Von, f.tage[i]);
            // Bis must lie less than 1e-6 day (about 0.09 s) before the next midnight without
            // reaching it, so that neighbouring days do not overlap.
            EXPECT_NEAR(tage[i].Bis, f.tage[i] + 1, 1e-6);
            EXPECT_LT(tage[i].Bis, f.tage[i] + 1);
        }
    }
}

} // namespace
