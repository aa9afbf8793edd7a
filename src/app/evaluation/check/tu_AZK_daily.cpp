// Daily rules of the check engine: the working period with its daily driving time and length,
// the multi-manning decision, breaks in driving, daily working time and the breaks and work
// sections of the working-time laws, and the daily rest over the reference period.
#include "tu_AZK.h"

#include "activitycode.h"
#include "tu_AZK_p.h"

#include <algorithm>

using namespace azk;

// Takes one time-line block after another and keeps four running records: the working period (wp),
// the break check (bs), the work section (ws) and the reference window for the daily rest (rp).
// AccountPeriod feeds the first three by block kind and closes the period at a long enough rest,
// while CheckWindowRest feeds the window and has JudgeRest decide on it. The look-ahead methods
// read from pos without moving it, so a block can be judged by what follows. Limits come from
// set0, whose values change with the multi-manning decision, so that decision has to come before
// the limits are used.
TDateTime TAZKDaten::Impl::Net(const TEreignis &e)
{
    return Cut(e.Dauer) - e.Unterbrechungszeit;
}

void TAZKDaten::Impl::ExtendWorkSection(const TEreignis &b)
{
    if (!ws.open) {
        ws = Section{};
        ws.open = true;
        ws.beginn = b.Beginn;
    }
    // The end moves with work and driving blocks, not with breaks, so a reported section ends at
    // its last work.
    ws.ende = b.Ende;
    CheckWorkSections(b);
}

TDateTime TAZKDaten::Impl::MinPeriodRest() const
{
    // Starts from the smallest permitted rest; 3010 takes its place when 3020 does not exceed
    // 3010.
    TDateTime r = set0.minTagesruhe.Eff;
    if (!(set0.eff(P3020) - set0.eff(P3010) > Eps))
        r = set0.eff(P3010);
    // Once the reductions are used up, typ23 raises the bar to 3000: with a minimum of 9 h and
    // 3000 at 11 h, a 9 h rest then no longer ends the period. The other types can only get a
    // lower value here.
    if (set0.typ23) {
        if (reduzierteSeitWRZ >= set0.eff(P3040) && set0.eff(P3000) > r)
            r = set0.eff(P3000);
    } else if (reduzierteWoche >= set0.eff(P3040) && set0.eff(P3000) < r) {
        r = set0.eff(P3000);
    }
    return r;
}

// Adds up the rests behind the current block up to bis. A block of another kind sets the sum back
// to zero, so the result is the rest since the last such block read. Rests shorter than 2030 add
// nothing but do not break the run either.
TDateTime TAZKDaten::Impl::RestAhead(TDateTime bis) const
{
    TDateTime summe = 0;
    std::size_t p = pos;
    TDateTime lastEnd = cur.Ende;
    TEreignis e;
    for (;;) {
        if (!ReadMerged(p, e)) {
            // When the blocks run out, the time up to bis counts as rest. lastEnd starts at the
            // end of the current block, so this also works when nothing follows it.
            if (Gt(bis, lastEnd)) {
                const TDateTime rest = bis - lastEnd;
                if (Ge(rest, set0.eff(P2030)))
                    summe += rest;
            }
            break;
        }
        const bool last = Gt(e.Ende, bis);
        // A block running past bis counts up to bis: for bis at 06:00, a rest from 20:00 to 07:00
        // gives 10 h, not 11 h. The floor of zero covers a block that begins after bis.
        const TDateTime dauer =
            last ? std::max<TDateTime>(0, bis - e.Beginn - e.Unterbrechungszeit) : e.Dauer;
        if (e.Typ == ActivityCode::Rest) {
            if (Ge(dauer, set0.eff(P2030)))
                summe += dauer;
        } else {
            summe = 0;
        }
        if (last)
            break;
        lastEnd = e.Ende;
    }
    return Cut(summe);
}

// Decides from f and the blocks after it, up to the first rest longer than the minimum. It needs
// at least one Team block, and no stretch without Team may exceed 9000. With 9000 at 1 h, 30 min
// alone before the first Team block is accepted, but 30 min plus 40 min is not.
bool TAZKDaten::Impl::IsMultiManning(const TEreignis &f) const
{
    const TDateTime schwelle = set0.eff(P9000);
    if (!f.Team && Gt(f.Dauer, schwelle))
        return false;
    bool ergebnis = false;
    bool leadOpen = false, laterOpen = false;
    TDateTime lead = 0, later = 0;
    if (f.Team)
        ergebnis = true;
    else {
        leadOpen = true;
        lead = f.Dauer;
    }
    const TDateTime minRuhe = set0.minTagesruhe.Eff;
    for (std::size_t p = pos; p < blocks.size(); ++p) {
        const Block &b = blocks[p];
        const TDateTime dauer = b.Ende - b.Beginn;
        // This test has to come before the one for time alone, because a long daily rest without
        // Team would otherwise exceed the threshold and turn the answer to false.
        if (MapKind(b.Typ) == 0 && Gt(dauer, minRuhe))
            return ergebnis;
        if (!b.Team && Gt(dauer, schwelle))
            return false;
        if (b.Team) {
            ergebnis = true;
            if (leadOpen) {
                leadOpen = false;
                if (Gt(lead, schwelle))
                    return false;
            }
            // A Team block ends the stretch alone, so the next one is counted from zero.
            laterOpen = false;
            later = 0;
        } else {
            if (leadOpen) {
                lead += dauer;
                if (Gt(lead, schwelle))
                    return false;
            }
            later = laterOpen ? later + dauer : dauer;
            laterOpen = true;
            if (Gt(later, schwelle))
                return false;
        }
    }
    if (ergebnis && laterOpen && Gt(lead, schwelle))
        return false;
    return ergebnis;
}

void TAZKDaten::Impl::OpenPeriod(const TEreignis &b)
{
    wp = Period{};
    wp.open = true;
    wp.beginn = Cut(b.Beginn);
    wp.ende = wp.beginn;
    // The decision scans from pos, which must already point behind b. The substitution follows at
    // once because the period and rest limits are read from set0 from here on.
    wp.mehrfahrer = IsMultiManning(b);
    ApplySubstitution(set0, wp.mehrfahrer);
}

void TAZKDaten::Impl::AccountPeriod(const TEreignis &b)
{
    const TDateTime dauer = Cut(b.Dauer);
    const TDateTime net = dauer - b.Unterbrechungszeit;
    switch (b.Typ) {
    case 1:
        wp.ende = Cut(b.Ende);
        if (set0.KZAZG == 2)
            wp.azgArbeit += net;
        CheckBreaks(b);
        CheckWorkSections(b);
        break;
    case 2:
        wp.ende = Cut(b.Ende);
        wp.azgArbeit += dauer;
        CheckBreaks(b);
        ExtendWorkSection(b);
        break;
    case 3:
        wp.ende = Cut(b.Ende);
        wp.lenkzeit += dauer;
        wp.azgArbeit += dauer;
        if (wp.ersteLenkBeginn == 0)
            wp.ersteLenkBeginn = b.Beginn;
        wp.letzteLenkEnde = b.Ende;
        if (!bs.open) {
            // ResetBreaks also clears the open flag, so it has to run before the flag and the
            // start of driving are set.
            ResetBreaks();
            bs.open = true;
            bs.lenkBeginn = b.Beginn;
        }
        if (bs.ersteLenkPeriode == 0)
            bs.ersteLenkPeriode = b.Beginn;
        bs.letzteLenkEnde = b.Ende;
        CheckBreaks(b);
        ExtendWorkSection(b);
        break;
    case 0: {
        // A short rest stays inside the period. Take a start at 06:00, a minimum of 9 h, 3000 at
        // 11 h and 3060 at 24 h: a rest from 07:00 to 16:00 would be long enough to close, but if
        // work until 18:00 is followed by rest past 06:00, 12 h lie ahead and the period goes on.
        bool kurz = Gt(MinPeriodRest(), net);
        if (!kurz && Gt(set0.eff(P3000), net) &&
            Ge(RestAhead(wp.beginn + set0.eff(P3060)), set0.eff(P3000)))
            kurz = true; // a sufficient rest follows within the reference period
        if (kurz) {
            // Under either working-time law an interruption shorter than 2050 is no break and
            // counts as working time.
            if ((set0.KZAZG == 1 || set0.KZAZG == 2) && Gt(set0.eff(P2050), net))
                wp.azgArbeit += net;
            CheckBreaks(b);
            CheckWorkSections(b);
        } else {
            wp.ende = Cut(b.Beginn);
            wp.laenge = Cut(wp.ende - wp.beginn);
            // Both checks run before ClosePeriod because their results take the Team flag from wp,
            // which ClosePeriod clears.
            CheckBreaks(b);
            CheckWorkSections(b);
            ClosePeriod();
        }
        break;
    }
    default:
        break; // kinds 4 and 5 open a period but count nowhere
    }
}

// Reports the finished period in a fixed order: work begin, daily driving, working time, law
// breaks, work end, length. The records are cleared last because these steps read them.
void TAZKDaten::Impl::ClosePeriod()
{
    Res work;
    work.Beginn = wp.beginn;
    work.Code = 1;
    work.Team = wp.mehrfahrer;
    if (!wp.workBeginReported) {
        wp.workBeginReported = true;
        AddResult(work);
    }

    // Daily driving (561/2006 Art. 6(1), AETR Art. 6(1)).
    const TDateTime lenk = Cut(wp.lenkzeit);
    Res r;
    r.Beginn = wp.beginn;
    r.Ende = wp.ende;
    r.Istwert = lenk;
    r.IntervallBeginn = wp.ersteLenkBeginn;
    r.IntervallEnde = wp.letzteLenkEnde;
    r.Team = wp.mehrfahrer;
    if (!Gt(lenk, set0.eff(P1000))) {
        r.Code = 3;
        r.Grenzwert = set0.soll(P1000);
        Report(r);
    } else {
        bool verlaengert = false;
        TDateTime grenze = set0.eff(P1000);
        r.Grenzwert = set0.soll(P1000);
        // Driving beyond 1000 uses up an extension while one is left, even if it exceeds 1010 too.
        // With 9 h, 10 h and two extensions, 9.5 h passes against 10 h twice; the third time it is
        // a breach against 9 h with qualifier 0.
        if (verlaengerungenWoche < set0.eff(P1020)) {
            ++verlaengerungenWoche;
            verlaengert = true;
            grenze = set0.eff(P1010);
            r.Grenzwert = set0.soll(P1010);
        }
        if (!Gt(lenk, grenze)) {
            r.Code = 3;
        } else {
            r.Code = 1003;
            r.Art = 1;
            r.Qualifier = verlaengert ? 1 : 0;
        }
        Report(r);
    }

    // Daily working time of the working-time law.
    Res a = r;
    // The copy may carry the breach kind and qualifier of the driving result, so both are set anew
    // for the working-time result.
    a.Art = 0;
    a.Qualifier = 1;
    if (WorkingTimeOverLimit(a, Cut(wp.azgArbeit), set0, P1110, 1120, P1100, 7))
        Report(a);

    CheckLawBreaks();

    Res ende;
    ende.Beginn = wp.beginn;
    ende.Ende = wp.ende;
    ende.Code = 2;
    ende.Team = wp.mehrfahrer;
    Report(ende);
    wp.laenge = Cut(wp.ende - wp.beginn);
    Res l;
    l.Beginn = wp.beginn;
    l.Ende = wp.ende;
    l.Istwert = wp.laenge;
    l.Team = wp.mehrfahrer;
    // The longest permitted period is what the reference time leaves after a reduced rest, for
    // example 24 h less 9 h, so 15 h.
    if (set0.KZAZG == 2 && Gt(wp.laenge, set0.eff(P3060) - set0.eff(P3030))) {
        l.Code = 1004;
        l.Art = 1;
        l.Grenzwert = set0.soll(P3060) - set0.soll(P3030);
    } else {
        l.Code = 4;
    }
    Report(l);
    wp = Period{};
    // ResetBreaks preserves this field, so the end of the period has to clear it.
    bs.ersteLenkPeriode = 0;
}

// Gives the part of the previous block that may be joined to the current one as a break.
// Availability counts as nothing when typ3 treats it as work, and for the working-time laws it
// counts only with KZAZG 1.
TDateTime TAZKDaten::Impl::Countable(bool fuerAZG) const
{
    if (prev.Typ == ActivityCode::Rest)
        return Cut(prev.Dauer);
    if (prev.Typ == ActivityCode::Availability) {
        if (fuerAZG && set0.KZAZG == 2)
            return 0;
        if (fuerAZG && set0.KZAZG != 1)
            return 0;
        return set0.typ3 ? 0 : Cut(prev.Dauer);
    }
    return 0;
}

void TAZKDaten::Impl::ResetBreaks()
{
    // The first driving of the period has to outlive a single break check because the result for
    // judgement 2 begins there.
    const TDateTime erste = bs.ersteLenkPeriode;
    bs = Breaks{};
    bs.ersteLenkPeriode = erste;
}

void TAZKDaten::Impl::CheckBreaks(const TEreignis &b)
{
    if (!bs.open)
        return;
    const TDateTime c = Countable(false);
    const TDateTime net = b.Typ == EndBlockKind ? 0 : Net(b);
    const TDateTime p = c + net;
    if (b.Typ == ActivityCode::Rest || (b.Typ == ActivityCode::Availability && !set0.typ3)) {
        if (Ge(p, set0.eff(P2010))) {
            bs.summe1 += net;
            bs.summe2 += net;
            // A previous span of 2010 or more was already added when it was evaluated itself. With
            // 2010 at 15 min, 10 min followed by 10 min adds 20 min here, while 20 min followed by
            // 10 min adds just the new 10 min.
            if (Gt(set0.eff(P2010), c)) {
                bs.summe1 += c;
                bs.summe2 += c;
            }
            EvaluateBreak(b, c, net, p);
            // EvaluateBreak may have reset the record, in which case this break is no part of a
            // new split. Counting it after the evaluation also means that teile covers the earlier
            // parts alone while a judgement is reported.
            if (bs.open && Gt(set0.eff(P2020), p)) {
                bs.groessterTeil = std::max(bs.groessterTeil, p);
                bs.letzterTeil = p;
                ++bs.teile;
                if (bs.teile >= 2 && Gt(set0.eff(P2022), p))
                    bs.groessterSpaeterTeil = std::max(bs.groessterSpaeterTeil, p);
            }
        }
    } else if (b.Typ == ActivityCode::Work || (b.Typ == ActivityCode::Availability && set0.typ3)) {
        if (Ge(net, set0.eff(P2010)))
            bs.arbeit += net;
    } else if (b.Typ == ActivityCode::Driving) {
        // Driving is only summed here; the judgement waits for the next break long enough to
        // count, or for the end block.
        bs.lenkA += net;
        bs.lenkB += net;
    } else if (b.Typ == EndBlockKind) {
        EvaluateBreak(b, c, net, p);
    }
}

void TAZKDaten::Impl::EvaluateBreak(const TEreignis &, TDateTime c, TDateTime net, TDateTime p)
{
    TDateTime x1 = c + bs.summe2 - net;
    const TDateTime lenkA = Cut(bs.lenkA);
    const TDateTime lenkB = Cut(bs.lenkB);
    const TDateTime max = set0.eff(P2000);
    // 561/2006 Art. 7, AETR Art. 7: after 4.5 h of driving a break of 45 min (or 15 + 30 min).
    if (!set0.typ23 && Gt(lenkA, max)) {
        bs.urteil = bs.arbeit > Eps ? 1 : 2;
        ReportJudgement(bs.urteil, x1);
        // With enough break the matter is settled. Otherwise control goes on to the lenkB test,
        // which reports and resets.
        if (Ge(bs.summe1, set0.eff(P2020))) {
            ResetBreaks();
            return;
        }
    }
    if (Gt(lenkB, max)) {
        if (set0.typ23) {
            // Excess driving keeps adding up until a break completes the split. With 45 min and 30
            // min as limits, 5 h driving, 15 min break, 30 min driving and 30 min break are
            // reported as 5.5 h.
            if (Ge(p, set0.eff(P2022)) && Ge(bs.summe1, set0.eff(P2020))) {
                // For a single full break no part was recorded. Without this value ReportJudgement
                // would compare zero with 2020 and add a result for a missing break.
                if (bs.teile == 0)
                    bs.letzterTeil = bs.summe1;
                bs.urteil = 6;
                ReportJudgement(6, x1);
                ResetBreaks();
            }
        } else {
            bs.urteil = x1 > Eps ? 0 : 1;
            ReportJudgement(bs.urteil, x1);
            ResetBreaks();
        }
    } else if (Ge(bs.summe1, set0.eff(P2020))) {
        // For typ23 the order of the parts matters: 15 min and then 30 min resets the driving
        // time, 30 min and then 15 min does not, as the last part is below 2022.
        if (!set0.typ23 || Ge(p, set0.eff(P2022)))
            ResetBreaks();
    } else if (std::abs(lenkB - max) < Eps && (!set0.typ23 || Ge(net, set0.eff(P2022)))) {
        // Driving exactly at the limit with too little break is reported by the break total, for
        // example 30 min against 45 min.
        x1 = bs.summe1;
        bs.urteil = 0;
        ReportJudgement(0, x1);
        ResetBreaks();
    }
}

void TAZKDaten::Impl::ReportJudgement(int urteil, TDateTime x1)
{
    Res r;
    r.Art = 1;
    r.Beginn = bs.lenkBeginn;
    r.Ende = bs.letzteLenkEnde;
    r.Team = wp.mehrfahrer;
    r.Grenzwert = set0.soll(P2000);
    bool split = false;
    switch (urteil) {
    case 0:
        r.Code = 1102;
        r.Istwert = Cut(x1);
        r.Grenzwert = set0.soll(P2020);
        break;
    case 1:
        r.Code = 1111;
        r.Istwert = Cut(bs.lenkB);
        break;
    case 2:
        r.Code = 1112;
        r.Beginn = bs.ersteLenkPeriode;
        r.Istwert = Cut(bs.lenkA);
        split = true;
        break;
    default:
        r.Code = 1112;
        r.Istwert = Cut(bs.lenkB);
        split = true;
        break;
    }
    Report(r);
    // For typ23 a second result names the break part that fell short.
    if (!split || !set0.typ23)
        return;
    Res s;
    s.Art = 1;
    s.Beginn = bs.lenkBeginn;
    s.Ende = bs.letzteLenkEnde;
    s.Team = wp.mehrfahrer;
    if (bs.teile >= 2) {
        if (bs.groessterSpaeterTeil > Eps && Gt(set0.eff(P2022), bs.groessterSpaeterTeil)) {
            s.Code = 1103;
            s.Istwert = bs.groessterSpaeterTeil;
            s.Grenzwert = set0.soll(P2022);
            Report(s);
        }
    } else if (bs.teile == 1) {
        if (Gt(set0.eff(P2020), bs.groessterTeil)) {
            s.Code = 1102;
            s.Istwert = bs.groessterTeil;
            s.Grenzwert = set0.soll(P2020);
            Report(s);
        }
    } else if (Gt(set0.eff(P2020), bs.letzterTeil)) {
        s.Code = 1102;
        s.Istwert = bs.letzterTeil;
        s.Grenzwert = set0.soll(P2020);
        Report(s);
    }
}

void TAZKDaten::Impl::CheckWorkSections(const TEreignis &b)
{
    if (!ws.open)
        return;
    const bool law = set0.KZAZG == 1 || set0.KZAZG == 2;
    const TDateTime c1 = Countable(true);
    const TDateTime net = b.Typ == EndBlockKind ? 0 : Net(b);
    const auto pause = [&] {
        const TDateTime c = Countable(false);
        // A rest below 2050 was first added as work. Now that it forms a break with the current
        // block, it is taken out again: 10 min and 10 min reach a limit of 15 min, so the first 10
        // min are subtracted.
        if (Gt(set0.eff(P2050), c))
            ws.zeit -= c;
        EvaluateSection();
    };
    switch (b.Typ) {
    case 0:
        // Without one of the two laws a rest neither counts nor ends the section, which then runs
        // on to the end block.
        if (law) {
            if (Ge(c1 + net, set0.eff(P2050)))
                pause();
            else
                ws.zeit += net;
        }
        break;
    case 1:
        if (set0.KZAZG == 1) {
            if (Ge(c1 + net, set0.eff(P2050))) {
                if (set0.typ3)
                    ws.zeit += net;
                else
                    pause();
            }
        } else if (set0.KZAZG == 2) {
            ws.zeit += net;
        }
        break;
    case 2:
    case 3:
        ws.zeit += net;
        break;
    case 6:
        EvaluateSection();
        break;
    default:
        break;
    }
}

void TAZKDaten::Impl::EvaluateSection()
{
    const TDateTime zeit = Cut(ws.zeit);
    if (Gt(zeit, set0.eff(P2048))) {
        Res r;
        r.Art = 1;
        r.Code = 1202;
        r.Beginn = ws.beginn;
        r.Ende = ws.ende;
        r.Istwert = zeit;
        r.Grenzwert = set0.soll(P2048);
        r.Team = wp.mehrfahrer;
        Report(r);
    }
    // The section ends whether or not it was reported; the next work block opens a new one.
    ws = Section{};
}

void TAZKDaten::Impl::CheckLawBreaks()
{
    if (!rp.open)
        return;
    Param pause;
    // The higher tier is tested first because its working time would normally meet the lower one
    // too.
    if (Ge(rp.azgArbeit, set0.eff(P2044)))
        pause = P2046;
    else if (Ge(rp.azgArbeit, set0.eff(P2040)))
        pause = P2042;
    else
        return;
    if (Gt(set0.eff(pause), rp.azgPause)) {
        Res r;
        r.Art = 1;
        r.Code = 1200;
        r.Beginn = rp.beginn;
        r.Ende = rp.ende;
        r.Istwert = Cut(rp.azgPause);
        r.Grenzwert = set0.soll(pause);
        r.IntervallBeginn = rp.beginn;
        r.Team = wp.mehrfahrer;
        Report(r);
    }
}

void TAZKDaten::Impl::ResetWindow()
{
    rp = Window{};
    // The multi-manning values go with the window, so the limits in set0 are the ordinary ones
    // until the next decision.
    wp.mehrfahrer = false;
    ApplySubstitution(set0, false);
}

void TAZKDaten::Impl::NoteRest(TDateTime dauer, TDateTime beginn, TDateTime ende)
{
    rp.ruheSumme += dauer;
    if (Gt(dauer, rp.laengsteRuhe)) {
        rp.laengsteRuhe = dauer;
        rp.laengsteRuheBeginn = beginn;
        rp.laengsteRuheEnde = ende;
    }
}

// Works in two steps. If the window has reached its reference length, b is cut at the window's end
// and the rest is judged; what remains of b may open the next window. Then the block, or that
// remainder, is added to the open window.
void TAZKDaten::Impl::CheckWindowRest(const TEreignis &b)
{
    const TDateTime bezug = set0.eff(P3060);
    bool handled = false;
    TEreignis part = b;
    TDateTime partNet = Net(b);
    const bool germanLaw = set0.KZAZG == 1;
    const bool austrianLaw = set0.KZAZG == 2;

    if (Ge(rp.ende - rp.beginn, bezug)) {
        handled = true;
        // Saved because ResetWindow clears rp before the next window's start is worked out.
        const TDateTime alterBeginn = rp.beginn;
        rp.ende = rp.beginn + set0.soll(P3060);
        const TDateTime cutNet = std::max<TDateTime>(0, rp.ende - b.Beginn - b.Unterbrechungszeit);
        bool judged = false, ahead = false, sufficient = false;
        TDateTime kandidat = 0;
        TDateTime kBeginn = rp.laengsteRuheBeginn, kEnde = rp.laengsteRuheEnde;
        switch (b.Typ) {
        case 1:
            if (germanLaw) {
                if (set0.typ3 || Gt(set0.eff(P2050), cutNet))
                    rp.azgArbeit += cutNet;
                else
                    rp.azgPause += cutNet;
            } else if (austrianLaw) {
                rp.azgArbeit += cutNet;
            }
            kandidat = rp.laengsteRuhe;
            judged = true;
            break;
        case 2:
        case 3:
            rp.azgArbeit += Net(b);
            kandidat = rp.laengsteRuhe;
            judged = true;
            break;
        case 0:
            if (Ge(cutNet, set0.eff(P2030))) {
                kandidat = cutNet;
                kBeginn = b.Beginn;
                kEnde = b.Ende;
                NoteRest(cutNet, b.Beginn, b.Ende);
                if (Gt(set0.minTagesruhe.Eff, cutNet))
                    rp.laengsteKurzeRuhe = std::max(rp.laengsteKurzeRuhe, cutNet);
                rp.azgPause += cutNet;
            } else {
                kandidat = rp.laengsteRuhe;
                if (Ge(cutNet, set0.eff(P2050)))
                    rp.azgPause += cutNet;
                else
                    rp.azgArbeit += cutNet;
            }
            judged = true;
            // The whole block decides here, not the cut part. With a window ending at 06:00 and a
            // 9 h minimum, a rest from 22:00 to 08:00 has 8 h inside but 10 h in all, so no new
            // window opens within it.
            sufficient = Ge(Net(b), set0.minTagesruhe.Eff);
            break;
        default:
            break;
        }
        if (judged)
            ahead = JudgeRest(kandidat, kBeginn, kEnde);
        if (!ahead) {
            ResetWindow();
            if (!sufficient) {
                rp.open = true;
                rp.beginn = alterBeginn + set0.soll(P3060);
                rp.ende = Cut(b.Ende);
                part.Beginn = rp.beginn;
                part.Dauer = b.Ende - rp.beginn;
                part.Unterbrechungszeit = 0;
                partNet = Cut(part.Dauer);
                // ResetWindow has dropped the old decision, so multi-manning is decided anew from
                // the remainder and the blocks behind it.
                wp.mehrfahrer = IsMultiManning(part);
                ApplySubstitution(set0, wp.mehrfahrer);
            }
        }
    }
    if (!rp.open)
        return;
    switch (b.Typ) {
    case 1:
        if (germanLaw) {
            if (Ge(partNet, set0.eff(P2010)))
                rp.azgPause += partNet;
            else
                rp.azgArbeit += partNet;
        } else if (austrianLaw) {
            rp.azgArbeit += partNet;
        }
        break;
    case 2:
    case 3:
        rp.azgArbeit += partNet;
        break;
    case 0:
        if (Gt(MinPeriodRest(), partNet)) {
            if (Ge(partNet, set0.eff(P2030))) {
                NoteRest(partNet, part.Beginn, part.Ende);
                if (Gt(set0.minTagesruhe.Eff, partNet))
                    rp.laengsteKurzeRuhe = std::max(rp.laengsteKurzeRuhe, partNet);
            }
            if (Ge(partNet, set0.eff(P2050)))
                rp.azgPause += partNet;
            else
                rp.azgArbeit += partNet;
        } else {
            // Noted before judging, because JudgeRest reads the rest sum and the longest rest of
            // the window.
            NoteRest(partNet, part.Beginn, part.Ende);
            if (JudgeRest(partNet, part.Beginn, part.Ende)) {
                rp.azgPause += partNet;
                // Recorded after the judgement, so that a rest is not paired with itself: 9 h plus
                // 9 h would otherwise pass for a split rest of 12 h.
                rp.laengsteKurzeRuhe = std::max(rp.laengsteKurzeRuhe, partNet);
            } else {
                if (!handled)
                    ResetWindow();
            }
        }
        break;
    default:
        break;
    }
}

// False means that the judgement is finished, whether the rest sufficed or a result was reported.
// True postpones it and leaves the counters untouched.
bool TAZKDaten::Impl::JudgeRest(TDateTime x, TDateTime blockBeginn, TDateTime blockEnde)
{
    x = Cut(x);
    const TDateTime bezug = set0.eff(P3060);
    // 561/2006 Art. 8(2), 4(g): a regular daily rest of at least 11 h.
    if (Ge(x, set0.eff(P3000))) {
        // Rest beyond 3000 is offered as compensation unless it is long enough to reach the weekly
        // 4000: 13 h against 11 h offers 2 h.
        if (!set0.typ23 && Gt(set1.soll(P4000), x))
            OfferSurplus(x - set0.eff(P3000));
        return false;
    }
    // 561/2006 Art. 4(g): a split rest of 3 h + 9 h.
    if (set0.typ23 && Ge(x, set0.eff(P3010)) && Ge(x + rp.laengsteKurzeRuhe, set0.eff(P3020)))
        return false;
    // A reference, so that using a reduction raises the counter that belongs to the type.
    int &n = set0.typ23 ? reduzierteSeitWRZ : reduzierteWoche;
    const TDateTime ahead = RestAhead(rp.beginn + bezug);
    if (Ge(ahead, std::min(set0.eff(P3000), set0.eff(P3010))))
        return true;

    const bool mm = set0.mehrfahrer;
    Res r;
    r.Beginn = rp.beginn;
    r.IntervallBeginn = bezug;
    r.Team = mm;
    const auto report1106 = [&](Param limit, int qualifier, TDateTime value) {
        r.Art = 1;
        r.Code = mm ? 1108 : 1106;
        r.Ende = rp.beginn + set0.soll(P3060);
        r.Grenzwert = set0.soll(limit);
        r.Qualifier = qualifier;
        r.Istwert = value;
        Report(r);
    };
    const bool allowed = n < set0.eff(P3040);
    if (Ge(x, set0.eff(P3030))) {
        // Outside typ23 a split rest passes by the sum of the window's rests, without using a
        // reduction.
        if (!set0.typ23 && Ge(rp.ruheSumme, set0.eff(P3020)))
            return false;
        if (allowed) {
            ++n;
            if (set0.typ23) {
                // 561/2006 Art. 8(4): at most three reduced daily rests between weekly rests.
                Res t;
                t.Code = 13;
                t.Beginn = blockBeginn;
                t.Ende = blockEnde;
                t.Istwert = blockEnde - blockBeginn;
                t.Grenzwert = set0.eff(P3000);
                t.Qualifier = 1;
                t.IntervallBeginn = bezug;
                t.Team = mm;
                Report(t);
            } else {
                // The shortfall is added to the compensation owed: 9.5 h against 11 h adds 1.5 h.
                ausgleichAktuell += set0.eff(P3000) - x;
                Res t;
                t.Code = 6;
                t.Beginn = rp.beginn;
                t.Ende = rp.ende;
                t.Istwert = x;
                t.Grenzwert = set0.soll(P3000);
                t.IntervallBeginn = bezug;
                t.Team = mm;
                Report(t);
            }
        } else {
            // The rest would do as a reduced one, but no reduction is left, so it is measured
            // against the full 3000.
            report1106(P3000, 0, x);
        }
        return false;
    }
    const TDateTime value = std::max(x, rp.laengsteRuhe);
    if (mm) {
        report1106(P3000, 0, value);
    } else if (set0.typ23) {
        // Even a rest too short for a reduction uses one up while available and is then measured
        // against 3030; after that 3000 applies.
        if (allowed) {
            ++n;
            report1106(P3030, 1, value);
        } else {
            report1106(P3000, 0, value);
        }
    } else {
        bool ausgleich = false;
        if (Ge(rp.ruheSumme, set0.eff(P3020))) {
            if (Ge(rp.laengsteRuhe, set0.eff(P3010)))
                return false;
        } else {
            rp.ende = rp.beginn + bezug;
            // Rest still ahead up to the window's end may complete the split sum, so it is added
            // before a breach is reported.
            const TDateTime s = rp.ruheSumme + RestAhead(rp.ende);
            if (Ge(s, set0.eff(P3020)))
                return false;
            ausgleich = true;
        }
        if (!allowed) {
            report1106(P3000, 0, rp.laengsteRuhe);
        } else {
            ++n;
            // Compensation is owed only where the longest rest lies above the reduced limit.
            if (ausgleich && Gt(rp.laengsteRuhe, set0.eff(P3030)))
                ausgleichAktuell += set0.eff(P3000) - rp.laengsteRuhe;
            report1106(P3030, 1, rp.laengsteRuhe);
        }
    }
    return false;
}
