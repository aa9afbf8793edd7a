// The speed list, the speed data and the accident evaluation without their windows. The
// sample's expected runs were decoded from its TREP 04 block (Annex IB Appendix 7): the last
// quarter of an hour, 04:18:00 to 04:33:00 on 2022-09-04, holds 439 runs of equal speed, the
// first from 04:17:59, the last 0 km/h from 04:32:01 to 04:33:00.
#include "fo_AnzeigeFEGeschwindigkeiten_logic.h"
#include "fo_DTCOGeschwindigkeitsListe_logic.h"
#include "fo_DTCOUnfallauswertungGrafik_logic.h"

#include "../../tacho/DTCOFixture.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_UniEreignis.h"

#include <gtest/gtest.h>

namespace {

constexpr TDateTime Sec = 1.0 / 86400;
const TDateTime T0 = EncodeDateTime(2023, 3, 10, 10, 0, 0);

TGeschwLaufListe Laeufe(std::initializer_list<std::tuple<int, int, int>> l)
{
    TGeschwLaufListe r;
    for (const auto &[v, a, b] : l) {
        TGeschwObj o;
        o.Start = T0 + a * Sec;
        o.Ende = T0 + b * Sec;
        o.Dauer = o.Ende - o.Start;
        o.Wert = v;
        r.emplace_back(DateTimeToStampStr(o.Start), o);
    }
    return r;
}

} // namespace

TEST(TfoDTCOGeschwindigkeitsliste, ListsTheRangeAndMarksOverspeeds)
{
    const auto laeufe = Laeufe({{80, 0, 10},
                                {90, 10, 20},
                                {91, 20, 30},
                                {95, 30, 40},
                                {50, 55, 70}}); // the last ends after the range
    SpeedListState s;
    s.Laeufe = &laeufe;
    s.Geschwindigkeitsgrenze = 90;
    s.Von = T0;
    s.Bis = T0 + 60 * Sec;
    THStringGrid grid;
    EXPECT_EQ(s.fill(grid), QStringLiteral(">> 2/4"));
    ASSERT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("Beginn"));
    EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("90"));
    // 90 is no overspeed at a limit of 90, 91 is.
    EXPECT_NE(grid.FindCell(0, 2)->Tag, SpeedListState::UeberschreitungSymbol);
    EXPECT_EQ(grid.FindCell(0, 3)->Tag, SpeedListState::UeberschreitungSymbol);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("00:00:10"));
    // The filter keeps counting every segment in range after the slash.
    s.NurUeberschreitungen = true;
    EXPECT_EQ(s.fill(grid), QStringLiteral(">> 2/4"));
    EXPECT_EQ(grid.RowCount(), 3);
    // An empty range leaves one empty row.
    s.Von = T0 + 500 * Sec;
    s.Bis = T0 + 600 * Sec;
    EXPECT_EQ(s.fill(grid), QStringLiteral(">> 0/0"));
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_TRUE(grid.Cells(1, 1).isEmpty());
}

TEST(TfoDTCOGeschwindigkeitsliste, SearchWrapsAndNavigationFollowsTheRow)
{
    const auto laeufe = Laeufe({{95, 0, 10}, {50, 10, 20}, {96, 20, 30}, {50, 30, 40}});
    SpeedListState s;
    s.Laeufe = &laeufe;
    s.Von = T0 + 5 * Sec;
    s.Bis = T0 + 60 * Sec;
    THStringGrid grid;
    s.fill(grid); // rows: 50, 96, 50 (the first begins before the range)
    EXPECT_EQ(s.ErsteZeile(grid), 1);
    EXPECT_EQ(SpeedListState::NaechsteUeberschreitung(grid, 0), 2);
    // Started on the last overspeed row, the search wraps to the first one.
    EXPECT_EQ(SpeedListState::NaechsteUeberschreitung(grid, 2), 2);
    const struct
    {
        int zeile, zeilen;
        bool anfang, weiter;
    } faelle[] = {
        {1, 4, false, true}, {2, 4, true, true}, {3, 4, true, false}, {1, 2, false, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto b = SpeedListState::Navigation(f.zeile, f.zeilen);
        EXPECT_EQ(b.Anfang, f.anfang);
        EXPECT_EQ(b.Zurueck, f.anfang);
        EXPECT_EQ(b.Weiter, f.weiter);
        EXPECT_EQ(b.Ende, f.weiter);
    }
}

TEST(TfoAnzeigeFEGeschwindigkeiten, SampleDefaultsToTheLastQuarterHour)
{
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd"))));
    SpeedDataState s;
    s.SetDTCO(&dtco);
    EXPECT_NEAR((s.Bis - EncodeDateTime(2022, 9, 4, 4, 33, 0)) / Sec, 0, 1e-3);
    EXPECT_NEAR((s.Von - EncodeDateTime(2022, 9, 4, 4, 18, 0)) / Sec, 0, 1e-3);
    EXPECT_TRUE(s.CheckPlausibilitaet().empty());
    s.SammleLaeufe();
    ASSERT_EQ(s.Laeufe().size(), 439u);
    EXPECT_NEAR((s.Laeufe().front()->Beginn - EncodeDateTime(2022, 9, 4, 4, 17, 59)) / Sec, 0,
                1e-3);
    EXPECT_EQ(s.Laeufe().back()->Geschwindigkeit, 0);
    EXPECT_NEAR((s.Laeufe().back()->Ende - EncodeDateTime(2022, 9, 4, 4, 33, 0)) / Sec, 0, 1e-3);
    EXPECT_EQ(s.Laeufe().front()->VIN, QStringLiteral("LZYTCTE60F1047099"));
    THStringGrid grid;
    s.FuelleGrid(grid);
    EXPECT_EQ(grid.RowCount(), 440);
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("E"));
    EXPECT_EQ(grid.Cells(5, 1), QStringLiteral("04:17:59"));
    EXPECT_EQ(grid.Cells(9, 0), QStringLiteral("Weg (m)"));
}

TEST(TfoAnzeigeFEGeschwindigkeiten, PeriodChecks)
{
    SpeedDataState s;
    s.VerfuegbarVon = T0;
    s.VerfuegbarBis = T0 + 1.0;
    const struct
    {
        const char *why;
        TDateTime von, bis;
        std::vector<int> nummern;
    } faelle[] = {
        {"inside", T0 + 0.1, T0 + 0.2, {}},
        {"from equal to to", T0 + 0.1, T0 + 0.1, {}},
        {"from before the data", T0 - 0.1, T0 + 0.2, {174}},
        {"to after the data", T0 + 0.1, T0 + 1.5, {175}},
        {"from after to", T0 + 0.3, T0 + 0.2, {172}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.why);
        s.Von = f.von;
        s.Bis = f.bis;
        std::vector<int> n;
        for (const auto &e : s.CheckPlausibilitaet())
            n.push_back(e.Nummer);
        EXPECT_EQ(n, f.nummern);
    }
}

TEST(TfoAnzeigeFEGeschwindigkeiten, EqualSpeedsApartGiveSeparateRows)
{
    // One minute block: 20 s at 50, 10 s at 52, 30 s at 50 km/h; no card inserted.
    TDTCOBytes b;
    b.Bytes(Ueberblicksblock(Utc(2023, 3, 11), Utc(2023, 3, 11)));
    b.U8(0x76).U8(0x04).U16(1).Zeit(2023, 3, 10, 10, 0, 0);
    b.Fuellung(20, char(50)).Fuellung(10, char(52)).Fuellung(30, char(50)).Signatur();
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    ASSERT_TRUE(dtco.LoadFromBytes(b));
    SpeedDataState s;
    s.SetDTCO(&dtco);
    s.Von = T0;
    s.Bis = T0 + 60 * Sec;
    s.SammleLaeufe();
    ASSERT_EQ(s.Laeufe().size(), 3u);
    EXPECT_EQ(s.Laeufe()[0]->VIN, QStringLiteral("WDB12345678901234"));
    EXPECT_EQ(s.Laeufe()[1]->Geschwindigkeit, 52);
    EXPECT_EQ(s.Laeufe()[0]->Strecke, 277); // 50 km/h for 20 s
    EXPECT_EQ(s.Laeufe()[2]->Strecke, 416); // 50 km/h for 30 s
    EXPECT_TRUE(s.Laeufe()[0]->Name.isEmpty());
}

TEST(TfoDTCOUnfallauswertungGrafik, LoadsRunsWithTheRampOfTheLastInterval)
{
    CrashViewerCore d;
    AccidentState s;
    // Two objects: one segment, the first's time with a ramp to the second's speed.
    const auto zwei = Laeufe({{36, 0, 10}, {0, 10, 20}});
    s.Laeufe = &zwei;
    ASSERT_TRUE(s.Lade(d));
    ASSERT_EQ(d.Segments().size(), 2u);
    EXPECT_EQ(d.Segments().front().DistStart, 9500); // 90 m held, 5 m ramp
    // Loaded twice: the same distances.
    ASSERT_TRUE(s.Lade(d));
    EXPECT_EQ(d.Segments().front().DistStart, 9500);
    // A quarter-second interval splits a 1-second run into 0.75 s and 0.25 s.
    const auto kurz = Laeufe({{72, 0, 1}, {36, 1, 2}});
    s.Laeufe = &kurz;
    s.Intervall = 0.25 * Sec;
    ASSERT_TRUE(s.Lade(d));
    ASSERT_EQ(d.Segments().size(), 2u);
    EXPECT_NEAR((d.Segments()[0].Ende - d.Segments()[0].Start) / Sec, 0.75, 1e-6);
    // One object alone draws nothing.
    const auto eins = Laeufe({{36, 0, 10}});
    s.Laeufe = &eins;
    EXPECT_FALSE(s.Lade(d));
    // The footer of a print with an empty host title has two lines.
    s.HostTitel.clear();
    EXPECT_EQ(s.Fusszeilen(QStringLiteral("DRO|VANA Unfallauswertung [02051]"), T0).size(), 2);
    s.HostTitel = QStringLiteral("Host");
    EXPECT_EQ(s.Fusszeilen(QStringLiteral("X"), T0).size(), 3);
    AccidentState::Texte t;
    TCrashViewerInfo info;
    info.Kind = 1;
    info.Distance = 1234;
    info.Speed = 36;
    info.Acceleration = -2.46;
    info.Time = T0;
    AccidentState::Info(info, t);
    EXPECT_EQ(t.Meter, QStringLiteral("1.234m"));
    EXPECT_EQ(t.Beschl, QStringLiteral("-2.5"));
    EXPECT_EQ(t.Geschw, QStringLiteral("36"));
}
