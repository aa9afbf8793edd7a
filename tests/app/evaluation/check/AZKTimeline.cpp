/*
 * Supplies limit tables and a one-call run of the check engine for the tests. A base table is
 * turned into parameter rows, and two further rule sets start from those rows and overwrite single
 * values. A run hands the rows to an engine, loads one driver after another from a flat event
 * list, checks block by block, and flattens the results into plain records in minutes, which can
 * then be filtered by code.
 */
#include "AZKTimeline.h"

#include <cmath>

namespace azktest {

namespace {
// The parameter values of the rule set "EG Standard 561/2006": Regulation (EC) 561/2006
// Articles 6 to 8 and the German working-time law (ArbZG sections 3 and 4).
struct Def
{
    int nr;
    // Durations are in hours, so 4.5 is 4 h 30 min and 144 is six days.
    double soll;
    double tol;
    int aktiv;
};
const Def EU[] = {
    {1000, 9, 0, 1},   {1010, 10, 0, 1},   {1020, 2, 0, 1},    {1100, 8, 0, 1},
    {1110, 10, 0, 1},  {2000, 4.5, 0, 1},  {2010, 0.25, 0, 1}, {2020, 0.75, 0, 1},
    {2022, 0.5, 0, 1}, {2030, 3, 0, 1},    {2040, 6, 0, 1},    {2042, 0.5, 0, 1},
    {2044, 9, 0, 1},   {2046, 0.75, 0, 1}, {2048, 6, 0, 1},    {2050, 0.25, 0, 1},
    {3000, 11, 0, 1},  {3010, 9, 0, 1},    {3020, 12, 0, 1},   {3030, 9, 0, 1},
    {3040, 3, 0, 1},   {3050, 9, 0, 1},    {3060, 24, 0, 1},   {3070, 30, 0, 1},
    {4000, 45, 0, 1},  {4010, 24, 0, 1},   {4030, 144, 0, 1},  {4032, 288, 0, 1},
    {5000, 56, 0, 1},  {5010, 90, 0, 1},   {5100, 48, 0, 1},   {5110, 60, 0, 1},
    {6000, 1, 0, 1},   {6010, 1, 0, 1},    {9000, 1, 0, 1},
};
} // namespace

std::vector<TObjUW> RuleSet(const QString &uaNr, int uaTyp, int kzAZG, int pers)
{
    std::vector<TObjUW> rows;
    for (const Def &d : EU) {
        TObjUW r;
        r.UANr = uaNr;
        r.ParameterNr = d.nr;
        r.Sollwert = d.soll;
        r.Toleranz = d.tol;
        r.KZAktiv = d.aktiv;
        r.UATyp = uaTyp;
        r.KZAZG = kzAZG;
        r.KZPersBefoerd = pers;
        rows.push_back(r);
    }
    return rows;
}

// Changes every row with this number; a number that no row has leaves the set as it was. Since
// aktiv and tol default to 1 and 0, a call giving only a value also switches the row on and clears
// its tolerance.
void SetParam(std::vector<TObjUW> &rows, int nr, double soll, int aktiv, double tol)
{
    for (TObjUW &r : rows) {
        if (r.ParameterNr == nr) {
            r.Sollwert = soll;
            r.KZAktiv = aktiv;
            r.Toleranz = tol;
        }
    }
}

std::vector<TObjUW> AETRSet(const QString &uaNr)
{
    // AETR Articles 6 to 8: split break 15 + 30 min, split daily rest 3 h + 9 h counted from 1 h,
    // weekly rest 45 h reducible to 36 h at base, no weekly driving limit besides the fortnight.
    auto rows = RuleSet(uaNr, 1, 0);
    SetParam(rows, 2030, 1);
    SetParam(rows, 3010, 8);
    SetParam(rows, 3050, 8);
    SetParam(rows, 4010, 36);
    // The value stays at 56; it is the 0 that switches the row off.
    SetParam(rows, 5000, 56, 0);
    SetParam(rows, 9000, 12);
    return rows;
}

std::vector<TObjUW> AustrianSet(const QString &uaNr)
{
    auto rows = RuleSet(uaNr, 2, 2);
    // 10 / 60 h is 10 min, in place of the 15 min (0.25 h) of the base table.
    SetParam(rows, 2050, 10.0 / 60.0);
    return rows;
}

std::vector<Found> Check(const TEreignisListe &events, const std::vector<TObjUW> &rows,
                         const QString &tag, const QString &woche, bool ohneToleranz,
                         TErgebnisListe *keep)
{
    TErgebnisListe own;
    // The engine gets this list's address, so the fallback is declared before the engine and
    // outlives it.
    TErgebnisListe &list = keep ? *keep : own;
    TAZKDaten engine;
    engine.SetUANrTag(tag);
    engine.SetUANrWoche(woche);
    engine.SetOhneToleranz(ohneToleranz);
    engine.SetParameterListe(&rows);
    engine.SetErgebnisListe(&list);
    engine.SetOptions(QStringLiteral("0101101000"));
    engine.SetMinBlocklaenge(1);
    int index = 0;
    while (index < int(events.size())) {
        // LoadDriver moves index to the last event it took for the driver. The increment below
        // then reaches the next driver, and also gets past a position where loading fails, so the
        // loop ends.
        if (engine.LoadDriver(events, index)) {
            TEreignis e;
            engine.FirstEvent(e);
            while (!engine.Ende()) {
                engine.CheckEvent(e);
                engine.NextEvent(e, true);
            }
        }
        ++index;
    }
    std::vector<Found> found;
    for (int i = 0; i < list.Count(); ++i) {
        const TObjUniEreignis &r = list.At(i);
        const TAZKErgebnisWerte w = GetAZKErgebnisWerte(r);
        const bool count = false;
        Found f;
        f.code = w.Code;
        f.art = w.Art;
        // Days become whole minutes, which tests can compare exactly: 4.5 h is 0.1875 days and
        // gives 270.
        f.limit = count ? w.Grenzwert : std::round(w.Grenzwert * 1440.0);
        f.value = count ? w.Istwert : std::round(w.Istwert * 1440.0);
        f.qualifier = w.Qualifier;
        f.beginn = r.Beginn;
        f.ende = r.Ende;
        f.team = r.Team;
        found.push_back(f);
    }
    return found;
}

std::vector<Found> WithCode(const std::vector<Found> &found, int code)
{
    std::vector<Found> out;
    for (const Found &f : found)
        if (f.code == code)
            out.push_back(f);
    return out;
}

} // namespace azktest
