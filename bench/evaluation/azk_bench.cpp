// The check engine over one driver-year of activities with the rule set "0050".
#include "tu_AZK.h"
#include "tu_hlib.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The events vector owns the activities, and list holds plain pointers to the same objects. They
// live on the heap, so growing the vector or moving the Year out of MakeYear leaves the pointers
// valid.
struct Year
{
    std::vector<std::unique_ptr<TObjUniEreignis>> events;
    TEreignisListe list;
    std::vector<TObjUW> rows;
};

// A working year: six days a week of driving, breaks, loading work and availability, with
// daily rests and a weekly rest; about 2,000 activity blocks.
Year MakeYear()
{
    Year y;
    TDateTime t = EncodeDateTime(2024, 1, 1, 6, 0);
    const auto add = [&](int typ, int minutes) {
        auto e = std::make_unique<TObjUniEreignis>();
        e->Kartennummer = QStringLiteral("D1000000000001");
        e->Nachname = QStringLiteral("Muster");
        e->Vorname = QStringLiteral("Max");
        e->RegNr = QStringLiteral("D HH-AB 123");
        e->Beginn = t;
        // A TDateTime counts days, so 30 minutes are 30 / 1440 of one.
        e->Ende = t + minutes / 1440.0;
        e->Typ = typ;
        t = e->Ende;
        // The pointer has to be taken before the move, which leaves e empty.
        y.list.push_back(e.get());
        y.events.push_back(std::move(e));
    };
    const TDateTime start = t;
    for (int week = 0; week < 52; ++week) {
        for (int day = 0; day < 6; ++day) {
            // Going back to 06:00 here leaves the rests as gaps between events: a day's six blocks
            // take 570 to 585 minutes and end by 15:45, and the seventh day of a week has no
            // blocks.
            t = start + week * 7 + day;
            add(2, 30);
            add(3, 250 + (day * 7) % 20);
            add(0, 45);
            add(3, 180);
            add(2, 40);
            add(1, 25);
        }
    }
    const struct
    {
        int nr;
        double soll;
    } params[] = {{1000, 9},    {1010, 10},   {1020, 2},   {1100, 8},    {1110, 10}, {2000, 4.5},
                  {2010, 0.25}, {2020, 0.75}, {2022, 0.5}, {2030, 3},    {2040, 6},  {2042, 0.5},
                  {2044, 9},    {2046, 0.75}, {2048, 6},   {2050, 0.25}, {3000, 11}, {3010, 9},
                  {3020, 12},   {3030, 9},    {3040, 3},   {3050, 9},    {3060, 24}, {3070, 30},
                  {4000, 45},   {4010, 24},   {4030, 144}, {4032, 288},  {5000, 56}, {5010, 90},
                  {5100, 48},   {5110, 60},   {6000, 1},   {6010, 1},    {9000, 1}};
    for (const auto &p : params) {
        TObjUW r;
        r.UANr = QStringLiteral("0050");
        r.ParameterNr = p.nr;
        r.Sollwert = p.soll;
        r.UATyp = 2;
        r.KZAZG = 1;
        y.rows.push_back(r);
    }
    return y;
}

void BM_CheckDriverYear(benchmark::State &state)
{
    const Year year = MakeYear();
    std::int64_t blocks = 0;
    for (auto _ : state) {
        // Declared before the engine and so destroyed after it, since the engine is handed the
        // address of this list.
        TErgebnisListe results;
        TAZKDaten engine;
        engine.SetUANrTag(QStringLiteral("0050"));
        engine.SetUANrWoche(QStringLiteral("0050"));
        engine.SetParameterListe(&year.rows);
        engine.SetErgebnisListe(&results);
        engine.SetOptions(QStringLiteral("0101101000"));
        engine.SetMinBlocklaenge(1);
        int index = 0;
        engine.LoadDriver(year.list, index);
        TEreignis e;
        engine.FirstEvent(e);
        // FirstEvent loads e, then CheckEvent and NextEvent alternate until Ende reports the end
        // of the list.
        while (!engine.Ende()) {
            engine.CheckEvent(e);
            engine.NextEvent(e, true);
            ++blocks;
        }
        benchmark::DoNotOptimize(results.Count());
    }
    state.counters["blocks"] = double(year.list.size());
    // blocks adds up over the rounds, and kIsRate divides the sum by the measured time.
    state.counters["blocks/s"] = benchmark::Counter(double(blocks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckDriverYear)->Unit(benchmark::kMillisecond);

} // namespace
