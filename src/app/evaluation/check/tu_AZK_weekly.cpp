// Weekly rules of the check engine: weekly rests, reduced weekly rests and their compensation,
// the postponement of the weekly rest, the compensation of reduced daily rests under the older
// rule-set types, the week change, and the weekly and fortnightly totals.
#include "tu_AZK.h"

#include "activitycode.h"
#include "tu_AZK_p.h"
#include "tu_hlib.h"

#include <algorithm>

using namespace azk;

namespace {
TDateTime WeekMonday(TDateTime t)
{
    return MondayOnOrBefore(DateOnly(t));
}
} // namespace

// Keeps the span that CheckWeeklyRest measures: ersteAktivitaet is set once per span, while
// letzteAktivitaetEnde moves with each event. The end of the first rest seen stands in for the end
// of a weekly rest until a real one has been found.
void TAZKDaten::Impl::TrackActivity(const TEreignis &b)
{
    if (b.Typ != ActivityCode::Rest) {
        if (!aktivitaetSeitWRZ) {
            aktivitaetSeitWRZ = true;
            ersteAktivitaet = b.Beginn;
        }
        letzteAktivitaetEnde = b.Ende;
    } else {
        // A rest stretches the span to its own start, so a gap between the last activity and the
        // rest counts towards it.
        if (aktivitaetSeitWRZ)
            letzteAktivitaetEnde = b.Beginn;
        if (!ersteRuheGesehen) {
            ersteRuheGesehen = true;
            endeLetzteWRZ = b.Ende;
        }
    }
}

void TAZKDaten::Impl::OpenWeek(TDateTime zeit, const TEreignis &b)
{
    wt.open = true;
    wt.beginn = WeekMonday(zeit);
    wt.ende = wt.beginn + 7;
    // An event other than driving that spans more than one Monday leaves a whole week between the
    // two driving weeks. Dropping the earlier sum keeps CloseWeek from adding two weeks that are
    // not consecutive.
    if (b.Typ != ActivityCode::Driving && CountMondaysAfter(b.Beginn, b.Ende) > 1)
        wt.lenkVorwoche = 0;
    if (!wt.ersteGesetzt) {
        wt.ersteGesetzt = true;
        wt.ersteWoche = wt.beginn;
    }
    wt.letzteWoche = wt.ende;
}

// Shares each event out among calendar weeks. CloseWeek has to come before OpenWeek, because
// OpenWeek overwrites the dates that CloseWeek reports.
void TAZKDaten::Impl::WeeklyTotals(const TEreignis &b)
{
    const auto count = [&](TDateTime dauer) {
        if (b.Typ == ActivityCode::Driving) {
            wt.lenk += dauer;
            wt.arbeit += dauer;
        } else if (b.Typ == ActivityCode::Work) {
            wt.arbeit += dauer;
        }
    };
    if (!wt.open) {
        OpenWeek(b.Beginn, b);
        return;
    }
    if (Ge(b.Beginn, wt.ende)) {
        CloseWeek(false);
        OpenWeek(b.Beginn, b);
        count(b.Dauer);
    } else if (Ge(b.Ende, wt.ende)) {
        // The event is split at midnight after its starting day. Driving from Sunday 22:00 to
        // Monday 03:00 gives 2 h to the old week and 3 h to the new one; an end at exactly Monday
        // 00:00 adds nothing to the new week.
        count(DateOnly(b.Beginn) + 1 - b.Beginn);
        CloseWeek(false);
        OpenWeek(b.Ende, b);
        count(b.Ende - DateOnly(b.Ende));
    } else {
        count(b.Dauer);
    }
}

// Checks and reports the sums of the open week. The comparisons use eff, the reported limit uses
// soll. With final set the sums are not carried over and the average is formed instead.
void TAZKDaten::Impl::CloseWeek(bool final)
{
    const TDateTime lenk = Cut(wt.lenk);
    // 561/2006 Art. 6(2): at most 56 h of driving per week.
    if (Gt(lenk, set1.eff(P5000))) {
        Res r;
        r.Art = 1;
        r.Code = 2102;
        r.Beginn = wt.beginn;
        r.Ende = wt.ende;
        r.Istwert = lenk;
        r.Grenzwert = set1.soll(P5000);
        AddResult(r);
    }
    // 561/2006 Art. 6(3), AETR Art. 6(2): at most 90 h in two consecutive weeks.
    if (wt.lenkVorwoche > Eps) {
        const TDateTime summe = Cut(wt.lenkVorwoche + wt.lenk);
        if (Gt(summe, set1.eff(P5010))) {
            Res r;
            r.Art = 1;
            r.Code = 2104;
            r.Beginn = wt.beginn - 7;
            r.Ende = wt.ende;
            r.Istwert = summe;
            r.Grenzwert = set1.soll(P5010);
            AddResult(r);
        }
    }
    // The driving sum moves on only after the two-week check above has used both values.
    if (!final) {
        wt.lenkVorwoche = wt.lenk;
        wt.lenk = 0;
    }
    Res a;
    a.Beginn = wt.beginn;
    a.Ende = wt.ende;
    if (WorkingTimeOverLimit(a, Cut(wt.arbeit), set1, P5110, 2120, P5100, 8))
        AddResult(a);
    if (!final) {
        wt.gesamtArbeit += wt.arbeit;
        ++wt.wochen;
        wt.arbeit = 0;
        return;
    }
    // The average weekly working time under a working-time law.
    if (set0.KZAZG == 1 || set0.KZAZG == 2) {
        // A last week without work is left out of the average, whereas weeks closed earlier count
        // even when empty. Sums of 50 h and 40 h give 90 / 2 = 45 h.
        if (wt.arbeit > Eps) {
            wt.gesamtArbeit += wt.arbeit;
            ++wt.wochen;
        }
        if (wt.gesamtArbeit > Eps && wt.wochen > 0) {
            Res r;
            r.Code = 9;
            r.Beginn = wt.ersteWoche;
            r.Ende = wt.letzteWoche;
            r.Istwert = Cut(wt.gesamtArbeit / wt.wochen);
            r.Grenzwert = set1.soll(P5100);
            r.mitFahrzeug = false;
            AddResult(r);
        }
    }
}

// Makes this rest the weekly rest from which the next span is measured. wrzGesehen later allows
// WeekChange to clear the activity flag.
void TAZKDaten::Impl::ResetWeeklyTracking(const TEreignis &b)
{
    aktivitaetSeitWRZ = false;
    ersteAktivitaet = 0;
    letzteAktivitaetEnde = 0;
    endeLetzteWRZ = b.Ende;
    laengsteRuheWoche = 0;
    wrzGesehen = true;
}

void TAZKDaten::Impl::CheckWeeklyRest(const TEreignis &b)
{
    // Interruptions do not count as rest, so the net length decides. Rests below P3000 are
    // ignored, and those below P4010 only update the longest rest of the week.
    const TDateTime n = Cut(b.Dauer) - b.Unterbrechungszeit;
    if (Gt(set0.eff(P3000), n))
        return;
    if (Gt(n, laengsteRuheWoche))
        laengsteRuheWoche = n;
    if (Gt(set1.eff(P4010), n))
        return;

    const TDateTime regulaer = set1.soll(P4000);
    const TDateTime spanne = letzteAktivitaetEnde - endeLetzteWRZ;
    const auto report = [&](int code, TDateTime wert, Param limit, int qualifier) {
        Res r;
        r.Art = 1;
        r.Code = code;
        r.Beginn = endeLetzteWRZ;
        r.Ende = letzteAktivitaetEnde;
        r.Istwert = wert;
        r.Grenzwert = set1.soll(limit);
        r.Qualifier = qualifier;
        AddResult(r);
    };

    // nurUeberschuss marks a rest that is not taken as the weekly rest because a later one still
    // comes in time. gemeldet2107 keeps a reduced rest already reported from also being entered
    // for compensation.
    bool nurUeberschuss = false;
    bool gemeldet2107 = false;
    TDateTime betrag = 0;
    if (aktivitaetSeitWRZ && set1.typ23 && set1.pers && letzteWRZRegulaer) {
        // 561/2006 Art. 8(6a): one weekly rest may follow 12 periods of 24 h in occasional
        // international passenger transport, followed by 45 + 24 h.
        if (Ge(n, set1.eff(P4000) + set1.eff(P4010))) {
            if (Gt(spanne, set1.eff(P4032))) {
                report(2111, Cut(spanne), P4032, 0);
                ResetWeeklyTracking(b);
                if (Gt(2 * regulaer, n)) {
                    RegisterWeeklyReduction(set1.soll(P4010) -
                                                (n - regulaer - b.Unterbrechungszeit),
                                            n - regulaer, b.Ende, b.Beginn + regulaer);
                    letzteWRZRegulaer = false;
                } else {
                    OfferSurplus(n - b.Unterbrechungszeit - 2 * regulaer);
                    letzteWRZRegulaer = true;
                }
                reduzierteSeitWRZ = 0;
            }
            return;
        }
        if (WeeklyRestAhead(b.Ende - endeLetzteWRZ)) {
            nurUeberschuss = true;
        } else if (Gt(spanne, set1.eff(P4030))) {
            report(2108, Cut(spanne), P4030, 0);
        }
    } else {
        if (set1.typ23) {
            if (Ge(n, set1.eff(P4000))) {
                letzteWRZRegulaer = true;
            } else if (WeeklyRestAhead(b.Ende - endeLetzteWRZ)) {
                nurUeberschuss = true;
            } else if (letzteWRZRegulaer) {
                // 561/2006 Art. 8(6): a reduced weekly rest of at least 24 h, compensated
                // within three weeks; two consecutive reduced weekly rests are not allowed.
                betrag = regulaer - n;
                letzteWRZRegulaer = false;
            } else {
                report(2107, n, P4000, 1);
                gemeldet2107 = true;
                letzteWRZRegulaer = false;
            }
        } else if (Gt(set1.eff(P4000), n)) {
            betrag = regulaer - n;
        }
        // 561/2006 Art. 8(6), AETR Art. 8(6): the weekly rest begins at the latest at the end of
        // six 24-hour periods from the end of the previous weekly rest.
        if (!nurUeberschuss && aktivitaetSeitWRZ && Gt(spanne, set1.eff(P4030)))
            report(2108, Cut(spanne), P4030, 0);
    }
    // The tracking is not reset here, so the span goes on from the earlier weekly rest and this
    // rest merely pays off open reductions.
    if (nurUeberschuss) {
        OfferSurplus(n);
        return;
    }
    ResetWeeklyTracking(b);
    if (Ge(n, set1.eff(P4010)) && Gt(set1.eff(P4000), n) && !gemeldet2107)
        RegisterWeeklyReduction(betrag, n, b.Ende, b.Beginn);
    // With a regular rest of 45 h, a rest of 50 h offers 5 h to older reductions, while one of 30
    // h took the branch above and owes 15 h.
    if (Gt(n, set1.eff(P4000)))
        OfferSurplus(n - regulaer);
    reduzierteSeitWRZ = 0;
}

// Looks ahead for a long enough rest before the limit, starting with the time s already elapsed.
// It reads with a copy of pos, so the main pass keeps its place.
bool TAZKDaten::Impl::WeeklyRestAhead(TDateTime s) const
{
    const bool passagier = set1.pers && set1.typ23 && letzteWRZRegulaer;
    const TDateTime noetig = passagier ? set1.eff(P4000) + set1.eff(P4010) : set1.eff(P4010);
    const TDateTime grenze = (passagier ? set1.eff(P4032) : set1.eff(P4030)) + set1.eff(P4010);
    std::size_t p = pos;
    TEreignis e;
    while (ReadMerged(p, e)) {
        const TDateTime dauer = e.Ende - e.Beginn;
        // The rest is tested before its duration is added, so a rest that begins in time counts
        // even if it ends beyond the limit.
        if (e.Typ == ActivityCode::Rest && Ge(dauer, noetig))
            return true;
        s += dauer;
        if (Gt(s, grenze))
            return false;
    }
    // The data ended before the limit was passed, so a rest in time cannot be ruled out and the
    // answer is yes.
    return true;
}

void TAZKDaten::Impl::RegisterWeeklyReduction(TDateTime betrag, TDateTime ruhe, TDateTime ende,
                                              TDateTime bezug)
{
    WRZVerkuerzung v;
    v.Bezugszeit = bezug;
    v.Ende = ende;
    v.Ruhezeit = ruhe;
    v.Betrag = betrag;
    // TDateTime counts in days, so the compensation falls due three weeks after the end of the
    // rest. Inserting by deadline lets OfferSurplus serve the most urgent debt first; equal
    // deadlines keep their order of entry.
    v.Frist = ende + 21;
    const auto it =
        std::upper_bound(verkuerzungen.begin(), verkuerzungen.end(), v.Frist,
                         [](TDateTime frist, const WRZVerkuerzung &x) { return frist < x.Frist; });
    verkuerzungen.insert(it, v);
    Res r;
    r.Code = 14;
    r.Beginn = bezug;
    r.Ende = ende;
    r.Istwert = ruhe;
    r.Grenzwert = set1.soll(P4000);
    AddResult(r);
}

// Spends x hours of surplus rest on open debts: under the older types first on reduced daily rests
// of the previous week, then of the current one, and afterwards on reduced weekly rests.
void TAZKDaten::Impl::OfferSurplus(TDateTime x)
{
    if (!set1.typ23) {
        for (TDateTime *offen : {&ausgleichVorwoche, &ausgleichAktuell}) {
            if (!Ge(x, set0.eff(P2030)))
                break;
            if (*offen > Eps) {
                const TDateTime rest = *offen - x;
                x = std::max<TDateTime>(0, x - *offen);
                *offen = rest;
                if (!Gt(*offen, set1.eff(P6000)))
                    *offen = 0;
            }
        }
    }
    const TDateTime toleranz = ohneToleranz ? 0 : set1.eff(P6010);
    for (WRZVerkuerzung &v : verkuerzungen) {
        if (!(x > Eps))
            break;
        if (v.Status != 0)
            continue;
        // A weekly reduction is settled whole or not at all. With 8 h left, a debt of 15 h is
        // passed over and a later one of 6 h is settled, leaving 2 h.
        if (Gt(v.Betrag - toleranz, x))
            continue;
        v.Status = 1;
        x = Cut(x - v.Betrag);
    }
}

void TAZKDaten::Impl::CheckReductionDeadlines(TDateTime t)
{
    for (WRZVerkuerzung &v : verkuerzungen) {
        if (v.Status != 0 || !(v.Frist < t))
            continue;
        // Status goes from 0, open, to 1, compensated, or 2, overdue. Setting 2 here keeps the
        // same debt from being reported again.
        v.Status = 2;
        Res r;
        r.Art = 1;
        r.Code = 2109;
        r.Beginn = v.Frist;
        r.Ende = v.Bezugszeit;
        r.Grenzwert = v.Betrag;
        AddResult(r);
    }
}

// Moves the daily-rest debts on by one week. The previous week's debt must be reported before it
// is overwritten, since this was its last chance of compensation.
void TAZKDaten::Impl::WeekChange()
{
    if (!aktivitaetSeitWRZ)
        return;
    if (Gt(ausgleichVorwoche, set1.eff(P6000))) {
        Res r;
        r.Art = 1;
        r.Code = 2110;
        r.Beginn = ersteAktivitaet;
        r.Ende = letzteAktivitaetEnde;
        r.Grenzwert = ausgleichVorwoche;
        AddResult(r);
    }
    ausgleichVorwoche = ausgleichAktuell;
    ausgleichAktuell = 0;
    verlaengerungenWoche = 0;
    reduzierteWoche = 0;
    wochenwechsel = false;
    if (wrzGesehen)
        aktivitaetSeitWRZ = false;
}
