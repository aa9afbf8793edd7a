// libFuzzer entry: arbitrary bytes as the activities of up to three drivers (overlapping,
// reversed, far-off and corrected events of any kind), checked by the built-in engine with
// the standard rule set of 561/2006 and as event source.
#include "tu_AZK.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Turns the input into a time line of driver events and runs the rule engine over it twice, first
// as plain check and then as event source. The rule rows are built once and shared by all runs;
// their UANr "0050" is the one the engine is told to use for both day and week. No result is
// compared, so the target looks for crashes and sanitizer reports rather than wrong verdicts.
std::vector<TObjUW> Rows()
{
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
    std::vector<TObjUW> rows;
    for (const auto &p : params) {
        TObjUW r;
        r.UANr = QStringLiteral("0050");
        r.ParameterNr = p.nr;
        r.Sollwert = p.soll;
        r.UATyp = 2;
        r.KZAZG = 1;
        r.KZPersBefoerd = 1;
        rows.push_back(r);
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const std::vector<TObjUW> rows = Rows();
    // Each event takes 8 bytes: driver, kind, flags, condition, start step, length.
    constexpr std::size_t Record = 8;
    // Longer inputs are skipped, which bounds a run at 4000 events, or 32,000 bytes.
    if (size > Record * 4000)
        return 0;
    std::vector<std::unique_ptr<TObjUniEreignis>> events;
    TEreignisListe list;
    double t = 45000; // 2023
    for (std::size_t i = 0; i + Record <= size; i += Record) {
        const std::uint8_t *r = data + i;
        auto e = std::make_unique<TObjUniEreignis>();
        e->Kartennummer = QStringLiteral("D%1").arg(r[0] % 3);
        e->Nachname = QStringLiteral("N");
        e->Typ = r[1] % 16;
        e->Team = r[2] & 1;
        e->Bearbeitet = (r[2] >> 1) & 1;
        // These bits overlap the far-off flag 0x80: a flag byte of 0x80 alone gives 32 % 12 = 8.
        e->TypEdit = (r[2] >> 2) % 12;
        e->Bedingung = r[3] % 5;
        e->BedingungZeit = t;
        const std::int16_t step = qFromLittleEndian<std::int16_t>(r + 4);
        const std::int16_t length = qFromLittleEndian<std::int16_t>(r + 6);
        // Times are in days, so a step counts minutes: 60 moves the start an hour on, -60 an hour
        // back. A negative length puts the end before the start.
        t += step / 1440.0;
        e->Beginn = t;
        e->Ende = t + length / 1440.0;
        if (r[2] & 0x80)
            e->Beginn = e->Ende = 1e300 * (r[3] & 1 ? -1 : 1);
        // The next event is placed from the latest end so far; the far-off values of either sign
        // leave t as it was.
        t = std::max(t, e->Ende > 1e6 ? t : e->Ende);
        // The list holds plain pointers and events owns the objects, so the pointer is taken
        // before e is moved from, and events must outlive both engine passes.
        list.push_back(e.get());
        events.push_back(std::move(e));
    }
    for (const bool quelle : {false, true}) {
        TErgebnisListe results;
        TAZKDaten engine;
        engine.SetUANrTag(QStringLiteral("0050"));
        engine.SetUANrWoche(QStringLiteral("0050"));
        engine.SetParameterListe(&rows);
        engine.SetErgebnisListe(&results);
        engine.SetEreignisquelle(quelle);
        engine.SetOptions(QStringLiteral("0101101000"));
        engine.SetMinBlocklaenge(1);
        int index = 0;
        while (index < int(list.size())) {
            if (engine.LoadDriver(list, index)) {
                TEreignis e;
                engine.FirstEvent(e);
                int guard = 0;
                // The guard ends a walk that does not reach its end within 100,000 steps.
                while (!engine.Ende() && ++guard < 100000) {
                    engine.CheckEvent(e);
                    engine.NextEvent(e, !quelle);
                }
            }
            ++index;
        }
    }
    return 0;
}
