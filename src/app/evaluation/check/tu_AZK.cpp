/*
 * Lays one driver's recorded activities end to end on a time line, hands the blocks out one at a
 * time and checks them against a daily and a weekly parameter set, filing the findings in a result
 * list. The caller makes the settings, calls LoadDriver, then FirstEvent, and passes each block to
 * CheckEvent before asking NextEvent for the following one; the read that meets the end can
 * trigger the closing evaluation. The Impl object holds the shared state: the block list with its
 * read position, the open period, window and week, and the parameter sets, which reading uses as
 * well as checking.
 */
#include "tu_AZK.h"

#include "activitycode.h"
#include "tu_AZK_p.h"
#include "tu_hlib.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace azk;

namespace {

// Max adds the tolerance to the target and Min subtracts it, so a positive tolerance loosens
// either kind of limit: 9 h with 0.25 h becomes 9.25 h as a maximum and 8.75 h as a minimum.
enum class Dir { Max, Min, None };
// Huge and Zero switch a limit off by making it practically impossible to break. Keep leaves the
// figures of an inactive row standing, because ReadMerged compares with the limit of P2030 without
// asking whether that row is active.
enum class Neutral { Huge, Zero, Keep };

struct ParamDef
{
    int nr;
    Param slot;
    Dir dir;
    // Counts are truncated to whole numbers; durations arrive in hours and are stored in days, cut
    // to whole minutes.
    bool count;
    Neutral neutral;
    // A row with this mark is neutralised when KZAZG of its set is 0, even if the row itself is
    // active.
    bool law;
};

// The parameter table: number, slot, direction of the tolerance, count or duration, what an
// inactive row becomes, and whether the row needs a working-time law.
const ParamDef ParamDefs[] = {
    {1000, P1000, Dir::Max, false, Neutral::Huge, false},
    {1010, P1010, Dir::Max, false, Neutral::Huge, false},
    {1020, P1020, Dir::Max, true, Neutral::Huge, false},
    {1100, P1100, Dir::Max, false, Neutral::Huge, true},
    {1110, P1110, Dir::Max, false, Neutral::Huge, true},
    {2000, P2000, Dir::Max, false, Neutral::Huge, false},
    {2010, P2010, Dir::Min, false, Neutral::Zero, false},
    {2020, P2020, Dir::Min, false, Neutral::Zero, false},
    {2022, P2022, Dir::Min, false, Neutral::Zero, false},
    {2030, P2030, Dir::Min, false, Neutral::Keep, false},
    {2040, P2040, Dir::Max, false, Neutral::Huge, true},
    {2042, P2042, Dir::Min, false, Neutral::Zero, true},
    {2044, P2044, Dir::Max, false, Neutral::Huge, true},
    {2046, P2046, Dir::Min, false, Neutral::Zero, true},
    {2048, P2048, Dir::Max, false, Neutral::Huge, true},
    {2050, P2050, Dir::Min, false, Neutral::Zero, true},
    {3000, P3000, Dir::Min, false, Neutral::Zero, false},
    {3010, P3010, Dir::Min, false, Neutral::Zero, false},
    {3020, P3020, Dir::Min, false, Neutral::Zero, false},
    {3030, P3030, Dir::Min, false, Neutral::Zero, false},
    {3040, P3040, Dir::Max, true, Neutral::Huge, false},
    {3050, P3050, Dir::Min, false, Neutral::Zero, false},
    {3060, P3060, Dir::Max, false, Neutral::Huge, false},
    {3070, P3070, Dir::Max, false, Neutral::Huge, false},
    {4000, P4000, Dir::Min, false, Neutral::Zero, false},
    {4010, P4010, Dir::Min, false, Neutral::Zero, false},
    {4030, P4030, Dir::Max, false, Neutral::Huge, false},
    {4032, P4032, Dir::Max, false, Neutral::Huge, false},
    {5000, P5000, Dir::Max, false, Neutral::Huge, false},
    {5010, P5010, Dir::Max, false, Neutral::Huge, false},
    {5100, P5100, Dir::Max, false, Neutral::Huge, true},
    {5110, P5110, Dir::Max, false, Neutral::Huge, true},
    {6000, P6000, Dir::None, false, Neutral::Huge, false},
    {6010, P6010, Dir::None, false, Neutral::Huge, false},
    {9000, P9000, Dir::Max, false, Neutral::Huge, false},
};

// Returns a pointer into the static table, or null for a number it does not hold; LoadParameterSet
// skips such rows.
const ParamDef *FindParam(int nr)
{
    for (const ParamDef &p : ParamDefs)
        if (p.nr == nr)
            return &p;
    return nullptr;
}

constexpr double HugeHours = 99999.99;
// Date-times count in days, so a minute is an inexact binary fraction. That is why comparisons
// further down carry small allowances such as 1e-9.
constexpr TDateTime OneMinute = 1.0 / 1440.0;
// Events outside these days (1 January 1980 to 31 December 2099) are no activities.
constexpr TDateTime FirstValidDay = 29221;
constexpr TDateTime LastValidDay = 73050;

// Only the first 14 characters of the card number count, so cards that differ after that still
// belong to one driver as long as both names agree apart from upper and lower case.
bool SameDriver(const TObjUniEreignis &e, const QString &karte, const QString &nachname,
                const QString &vorname)
{
    return QStringView(e.Kartennummer).left(14) == QStringView(karte).left(14) &&
           QString::compare(e.Nachname, nachname, Qt::CaseInsensitive) == 0 &&
           QString::compare(e.Vorname, vorname, Qt::CaseInsensitive) == 0;
}

// Monday 00:00 of the week of a date-time.
TDateTime WeekMonday(TDateTime t)
{
    return MondayOnOrBefore(DateOnly(t));
}

const int Gruppe1[] = {1, 2, 4, 7, 8, 9, 1120, 1200, 1202, 2120, 2130};
// Each code here is also in Gruppe1, so a result of group 2 belongs to group 1 as well.
const int Gruppe2[] = {1120, 1200, 1202, 2120, 2130};

} // namespace

namespace azk {

TDateTime Minuten(double minuten)
{
    return minuten / 1440.0;
}

TDateTime Cut(TDateTime span)
{
    // Rounded to the millisecond first, then cut toward zero to whole minutes.
    if (!std::isfinite(span))
        return 0;
    // A difference of two date-times meant to be 10 minutes may come out as 599999.98 ms.
    // Truncating that directly would give 9 minutes; rounding to 600000 ms first gives 10, while a
    // real 599400 ms still becomes 9.
    const double ms = std::round(span * 86400000.0);
    return std::trunc(ms / 60000.0) / 1440.0;
}

} // namespace azk

// ---------------------------------------------------------------------------------------------
// Result values, groups and filters
// ---------------------------------------------------------------------------------------------

void SetAZKErgebnisWerte(TRecUniEreignis &rec, const TAZKErgebnisWerte &w)
{
    // The layout is fixed: two doubles at 0 and 8, three 32-bit integers at 16, 20 and 24, so 28
    // bytes are used. GetAZKErgebnisWerte reads the same offsets, and both must change together.
    auto *p = rec.Auswertungswerte.data();
    qToLittleEndian(w.Grenzwert, p);
    qToLittleEndian(w.Istwert, p + 8);
    qToLittleEndian(w.Art, p + 16);
    qToLittleEndian(w.Code, p + 20);
    qToLittleEndian(w.Qualifier, p + 24);
    qToLittleEndian(w.IntervallBeginn, rec.Daten1.data());
    qToLittleEndian(w.IntervallEnde, rec.Daten1.data() + 8);
    rec.Text3 = w.UANr;
}

TAZKErgebnisWerte GetAZKErgebnisWerte(const TRecUniEreignis &rec)
{
    TAZKErgebnisWerte w;
    const auto *p = rec.Auswertungswerte.data();
    w.Grenzwert = qFromLittleEndian<double>(p);
    w.Istwert = qFromLittleEndian<double>(p + 8);
    w.Art = qFromLittleEndian<std::int32_t>(p + 16);
    w.Code = qFromLittleEndian<std::int32_t>(p + 20);
    w.Qualifier = qFromLittleEndian<std::int32_t>(p + 24);
    w.IntervallBeginn = qFromLittleEndian<double>(rec.Daten1.data());
    w.IntervallEnde = qFromLittleEndian<double>(rec.Daten1.data() + 8);
    w.UANr = rec.Text3;
    return w;
}

bool IstVerstossGruppe1(int code)
{
    return std::find(std::begin(Gruppe1), std::end(Gruppe1), code) != std::end(Gruppe1);
}

bool IstVerstossGruppe2(int code)
{
    return std::find(std::begin(Gruppe2), std::end(Gruppe2), code) != std::end(Gruppe2);
}

bool ErgebnisPasstFilter(int filter, int art, int code)
{
    // Filters 3 and 4 look at the code alone, so information results pass them too. An
    // infringement with code 1120 passes 1, 3 and 4, but not 2, which leaves out group 2.
    switch (filter) {
    case 0:
        return true;
    case 1:
        return art == 1;
    case 2:
        return art == 1 && !IstVerstossGruppe2(code);
    case 3:
        return IstVerstossGruppe1(code);
    case 4:
        return IstVerstossGruppe2(code);
    default:
        return false;
    }
}

void TErgebnisListe::Add(const QString &text, std::unique_ptr<TObjUniEreignis> result)
{
    m_texts.push_back(text);
    m_results.push_back(std::move(result));
}

void TErgebnisListe::Clear()
{
    m_texts.clear();
    m_results.clear();
}

// ---------------------------------------------------------------------------------------------
// Parameter sets
// ---------------------------------------------------------------------------------------------

void TAZKDaten::Impl::LoadParameterSet(ParamSet &set, const QString &uaNr) const
{
    // Without rows the set stays as the caller passed it in, which is why LoadSets empties its
    // caches before calling.
    if (!parameter || parameter->empty())
        return;
    set = ParamSet{};
    bool first = true;
    for (const TObjUW &row : *parameter) {
        if (row.UANr != uaNr)
            continue;
        // The type and the law flag come from the first matching row and hold for the whole set;
        // the flag must be known before the first slot is neutralised.
        if (first) {
            first = false;
            set.UATyp = row.UATyp;
            set.typ23 = row.UATyp == 2 || row.UATyp == 3;
            set.typ3 = row.UATyp == 3;
            set.KZAZG = row.KZAZG;
        }
        // Set before the row can be dropped, so the last matching row decides, even one with an
        // unknown parameter number.
        set.pers = row.KZPersBefoerd == 1;
        const ParamDef *def = FindParam(row.ParameterNr);
        if (!def || !std::isfinite(row.Sollwert) || !std::isfinite(row.Toleranz))
            continue; // unknown numbers and unusable values drop the row
        Slot slot;
        if (def->count) {
            slot.Soll = std::trunc(std::clamp(row.Sollwert, -2.0e9, 2.0e9));
            slot.Tol = std::trunc(std::clamp(row.Toleranz, -2.0e9, 2.0e9));
        } else {
            // Clamping keeps the arithmetic in a sane range. A target of 4.5 h becomes 0.1875
            // days, which Cut keeps as exactly 270 minutes. Switching tolerances off affects
            // durations only.
            slot.Soll = Cut(std::clamp(row.Sollwert, -1.0e7, 1.0e7) / 24.0);
            slot.Tol = ohneToleranz ? 0 : Cut(std::clamp(row.Toleranz, -1.0e7, 1.0e7) / 24.0);
        }
        switch (def->dir) {
        case Dir::Max:
            slot.Eff = slot.Soll + slot.Tol;
            break;
        case Dir::Min:
            slot.Eff = slot.Soll - slot.Tol;
            break;
        case Dir::None:
            slot.Eff = slot.Soll;
            break;
        }
        slot.Aktiv = row.KZAktiv == 1;
        // Aktiv keeps the row's own value even when the missing law is what neutralises the slot.
        if (!slot.Aktiv || (def->law && set.KZAZG == 0)) {
            switch (def->neutral) {
            case Neutral::Huge:
                if (def->count) {
                    slot.Soll = slot.Eff = std::numeric_limits<std::int32_t>::max();
                } else {
                    slot.Soll = HugeHours / 24.0;
                    slot.Eff = HugeHours;
                }
                slot.Tol = 0;
                break;
            case Neutral::Zero:
                slot.Soll = slot.Tol = slot.Eff = 0;
                break;
            case Neutral::Keep:
                break;
            }
        }
        // If a parameter number occurs twice in a rule set, the later row replaces the earlier
        // one.
        set.s[def->slot] = slot;
    }
    // These copies must be taken before ApplySubstitution, which overwrites the slots for a
    // multi-driver period and needs the originals to undo that.
    set.orig3000 = set.s[P3000];
    set.orig3010 = set.s[P3010];
    set.orig3020 = set.s[P3020];
    set.orig3030 = set.s[P3030];
    set.orig3060 = set.s[P3060];
    ApplySubstitution(set, false);
}

// Can be called repeatedly and in either direction: the multi-driver case copies from P3050 and
// P3070, which are never overwritten here, and the other case restores the saved slots.
void TAZKDaten::Impl::ApplySubstitution(ParamSet &set, bool mehrfahrer) const
{
    set.mehrfahrer = mehrfahrer;
    if (mehrfahrer) {
        set.s[P3000] = set.s[P3030] = set.s[P3010] = set.s[P3020] = set.s[P3050];
        set.s[P3060] = set.s[P3070];
    } else {
        set.s[P3000] = set.orig3000;
        set.s[P3010] = set.orig3010;
        set.s[P3020] = set.orig3020;
        set.s[P3030] = set.orig3030;
        set.s[P3060] = set.orig3060;
    }
    // The shortest daily rest is chosen by target, not by the limit with tolerance, and only
    // active alternatives may undercut P3000. With 11 h in P3000 and an active 9 h in P3010 the
    // result is the 9 h slot. In the multi-driver case the compared slots are equal, so it is
    // P3050.
    Slot m = set.s[P3000];
    if (set.s[P3030].Aktiv && set.s[P3030].Soll < m.Soll)
        m = set.s[P3030];
    if (set.s[P3010].Aktiv && set.s[P3010].Soll < m.Soll)
        m = set.s[P3010];
    set.minTagesruhe = m;
}

void TAZKDaten::Impl::LoadSets()
{
    // The rows do not change during a run: the sets are built once per list and rule-set
    // numbers and copied at every step, which gives the same sets as rebuilding them.
    if (!cacheValid || cacheListe != parameter || cacheTag != uaNrTag || cacheWoche != uaNrWoche ||
        cacheOhne != ohneToleranz) {
        cache0 = ParamSet{};
        cache1 = ParamSet{};
        LoadParameterSet(cache0, uaNrTag);
        LoadParameterSet(cache1, uaNrWoche);
        cacheValid = true;
        cacheListe = parameter;
        cacheTag = uaNrTag;
        cacheWoche = uaNrWoche;
        cacheOhne = ohneToleranz;
        set0 = cache0;
        set1 = cache1;
    }
    // The working copies are restored from the untouched ones, which equals a fresh load.
    ApplySubstitution(set0, wp.mehrfahrer);
    // Runs for each checked block, because wp.mehrfahrer may have changed since the last one and
    // decides which rest slots apply.
    ApplySubstitution(set1, wp.mehrfahrer);
}

// ---------------------------------------------------------------------------------------------
// Time line
// ---------------------------------------------------------------------------------------------

std::uint8_t TAZKDaten::Impl::MapKind(int typ)
{
    // Raw kinds without a case of their own are read as rest.
    switch (typ) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 9:
        return 4;
    case 10:
        return 5;
    default:
        return 0;
    }
}

void TAZKDaten::Impl::CallProgress()
{
    if (progressHandler)
        progressHandler(progress);
}

void TAZKDaten::Impl::AddBlock(const Block &b)
{
    // Blocks must be entered through here so that eventCount stays right; JoinBlocks shortens the
    // list later without lowering the count.
    blocks.push_back(b);
    ++eventCount;
}

// On false, index may already have moved: a driver with no usable event still advances it to the
// last event looked at, so the caller can go on behind that driver.
bool TAZKDaten::Impl::BuildTimeLine(const TEreignisListe &liste, int &index)
{
    if (liste.empty() || index < 0 || std::size_t(index) >= liste.size() || !liste[index])
        return false;
    blocks.clear();
    pos = 0;
    eventCount = 0;
    laufNr = 0;
    progress.Abbruch = false;
    progress.AnzEreignisse = 0;
    progress.AnzVerstoesse = 0;
    progress.Gestartet = 0;
    progress.Zeit = 0;

    const TObjUniEreignis &first = *liste[index];
    kartennummer = first.Kartennummer;
    nachname = first.Nachname;
    vorname = first.Vorname;
    idKarte = first.ID_Karte;
    gebDatum = first.GebDatum;
    fahrzeug = first.RegNr;
    progress.Nachname = nachname;
    progress.Vorname = vorname;
    progress.GebDatum = gebDatum;
    fahrzeuge.clear();
    fahrzeugeSortiert = true;
    // The entry text of every result: surname, first name, card ID, birth date, running number.
    textPrefix = QStringLiteral("%1;%2;%3;%4;")
                     .arg(nachname, vorname, QString::number(idKarte), DateToStampStr(gebDatum));

    const auto valid = [](TDateTime t) {
        return std::isfinite(t) && t >= FirstValidDay && t <= LastValidDay;
    };

    bool started = false;
    TDateTime cursor = 0;
    double lastWert = 0;
    for (std::size_t i = std::size_t(index); i < liste.size(); ++i) {
        const TObjUniEreignis *e = liste[i];
        // Abbruch can be set by the progress handler after any entered event. Loading then stops
        // at the next one, but the blocks entered so far are still closed off and the line remains
        // usable.
        if (!e || !SameDriver(*e, kartennummer, nachname, vorname) || progress.Abbruch)
            break;
        index = int(i);
        // A corrected event counts with its edited kind, though the original kind must also be
        // below 10 for the event to be used.
        const int kind = e->Bearbeitet ? e->TypEdit : e->Typ;
        if (e->Typ >= 10 || kind < 0 || kind >= 10 || !valid(e->Beginn) || !valid(e->Ende))
            continue;
        if (!started) {
            started = true;
            // The line starts on Monday 00:00, so a first event on Wednesday at 06:00 is preceded
            // by a filler of 54 hours.
            cursor = WeekMonday(e->Beginn);
        }
        TDateTime beginn = e->Beginn;
        if (beginn < cursor) {
            // An overlap: the begin moves forward in whole minutes until it is no longer before
            // the end of what was entered. An event lying inside the previous one disappears.
            beginn += std::ceil((cursor - beginn) / OneMinute - 1e-7) * OneMinute;
            if (beginn < cursor)
                beginn += OneMinute;
        }
        if (e->Ende <= beginn)
            continue;
        // AddResult may use a binary search over the vehicle lines only while their begins ascend.
        // The lines keep the recorded begin, not the one shifted for an overlap.
        if (!fahrzeuge.empty() && e->Beginn < fahrzeuge.back().Beginn)
            fahrzeugeSortiert = false;
        fahrzeuge.push_back({e->Beginn, e->Ende, e->RegNr});
        fahrzeug = e->RegNr;
        lastWert = e->Zahl1;
        // A gap shorter than a minute gets no filler; JoinBlocks bridges it when the neighbours
        // are of the same kind.
        if (beginn - cursor >= OneMinute - 1e-9) {
            Block filler;
            filler.Beginn = cursor;
            filler.Ende = beginn;
            // The filler carries the number of the event that follows it, since it has no event of
            // its own.
            filler.Wert = e->Zahl1;
            AddBlock(filler);
        }
        Block b;
        b.Beginn = beginn;
        b.Ende = e->Ende;
        b.Typ = kind;
        b.Wert = e->Zahl1;
        b.Text2 = e->RegNr;
        b.Team = e->Team;
        b.Bedingung = std::uint8_t(std::clamp(e->Bedingung, 0, 255));
        b.BedingungZeit = e->BedingungZeit;
        AddBlock(b);
        cursor = e->Ende;
        ++progress.AnzEreignisse;
        progress.Zeit = beginn;
        CallProgress();
    }
    if (!started)
        return false;

    // The line ends with rest up to Sunday 22:00 one week after the last activity.
    const int dow = DayOfWeekISO(cursor);
    TDateTime sonntag = DateOnly(cursor) + (7 - dow);
    // If the last activity ends on a Wednesday, Sunday is 4 days on, and the line runs to 22:00 of
    // the Sunday after that. An activity ending on Sunday after 22:00 keeps its own end as the
    // base, so the filler never runs backwards.
    TDateTime ende = dow == 7 ? std::max(cursor, sonntag + 22.0 / 24.0) : sonntag + 22.0 / 24.0;
    ende += 7;
    Block filler;
    filler.Beginn = cursor;
    filler.Ende = ende;
    filler.Wert = lastWert;
    AddBlock(filler);

    JoinBlocks();
    return true;
}

void TAZKDaten::Impl::JoinBlocks()
{
    // Equal neighbours whose gap is at most one minute become one block.
    const TDateTime gap = OneMinute + 1e-9;
    const TDateTime fiveMinutes = Minuten(5) + 1e-9;
    std::vector<Block> joined;
    joined.reserve(blocks.size());
    for (Block &b : blocks) {
        if (!joined.empty()) {
            Block &a = joined.back();
            if (a.Typ == b.Typ && b.Beginn - a.Ende <= gap) {
                // A stretch of more than five minutes without the team flag clears it for the
                // whole joined block; shorter ones leave the flag of the neighbour standing.
                const bool clearsA = !a.Team && a.Ende - a.Beginn > fiveMinutes;
                const bool clearsB = !b.Team && b.Ende - b.Beginn > fiveMinutes;
                a.Team = (clearsA || clearsB) ? 0 : std::uint8_t(a.Team | b.Team);
                a.Ende = b.Ende;
                // The first condition found in a joined run wins, together with its time; later
                // ones in the run are dropped. Number and vehicle likewise remain those of the
                // first block.
                if (a.Bedingung == 0) {
                    a.Bedingung = b.Bedingung;
                    a.BedingungZeit = b.BedingungZeit;
                }
                continue;
            }
        }
        joined.push_back(std::move(b));
    }
    blocks = std::move(joined);
}

void TAZKDaten::Impl::FillEreignis(const Block &b, TEreignis &e) const
{
    e.Nummer = std::int32_t(std::clamp(b.Wert, -2.0e9, 2.0e9));
    e.Beginn = b.Beginn;
    e.Ende = b.Ende;
    e.Dauer = b.Ende - b.Beginn;
    e.Text1.clear();
    e.Fahrzeug = b.Text2;
    e.Team = b.Team;
    e.Typ = MapKind(b.Typ);
    e.Bedingung = b.Bedingung;
    e.BedingungZeit = b.BedingungZeit;
    e.Unterbrechungen = 0;
    e.Unterbrechungszeit = 0;
}

// Reads the block at p and moves p behind everything taken in. It needs set0 for the split-rest
// limit, so ResetDriverState must have loaded the sets before the first read.
bool TAZKDaten::Impl::ReadMerged(std::size_t &p, TEreignis &e) const
{
    if (p >= blocks.size())
        return false;
    const std::size_t firstIndex = p;
    FillEreignis(blocks[p], e);
    ++p;
    // An event source hands out the joined blocks as they are, without merging around ferry or
    // train crossings.
    if (quelle)
        return true;

    const TDateTime fiveMinutes = Minuten(5) + 1e-9;
    const TDateTime oneHour = 1.0 / 24.0 + 1e-9;
    int count = 0;
    TDateTime time = 0;
    // Whether block b may be taken into the block read so far (interruption limits).
    const auto fits = [&](const Block &b) {
        // Measured from the end of what is merged so far, so a block passed over by nextCandidate
        // counts as gap and stops the merge if it lasts longer than five minutes.
        const TDateTime gap = b.Beginn - e.Ende;
        if (gap < -1e-9 || gap > fiveMinutes)
            return false;
        const std::uint8_t kind = MapKind(b.Typ);
        if (kind == ActivityCode::Work || kind == ActivityCode::Driving) {
            const TDateTime d = b.Ende - b.Beginn;
            // Only interruptions over five minutes are counted, at most two, but the time of
            // shorter ones also goes into the one-hour total. Driving 20, work 10 and driving 4
            // minutes gives a count of 2 and 34 minutes; another 10 minutes of work would be
            // refused.
            const int c = count + (d > fiveMinutes ? 1 : 0);
            if (c > 2 || time + d > oneHour)
                return false;
            // Changed only on acceptance, so a refused block leaves no trace. A call that succeeds
            // has already booked the block, which must then be taken in.
            count = c;
            time += d;
        }
        return true;
    };
    // The next block that is an activity or rest; blocks of other kinds are passed over.
    const auto nextCandidate = [&](std::size_t q) {
        while (q < blocks.size() && blocks[q].Typ > ToInt(ActivityCode::Driving))
            ++q;
        return q;
    };

    // First step: a rest or availability block takes in a following ferry or train crossing.
    if ((e.Typ == ActivityCode::Rest || e.Typ == ActivityCode::Availability) && e.Bedingung != 3) {
        const std::size_t q = nextCandidate(p);
        // fits stands last because it books the interruption; the cheaper conditions must hold
        // first.
        if (q < blocks.size() && blocks[q].Bedingung == 3 && fits(blocks[q])) {
            e.Bedingung = 3;
            e.BedingungZeit = blocks[q].BedingungZeit;
            e.Ende = blocks[q].Ende;
            e.Dauer = e.Ende - e.Beginn;
            p = q + 1;
        }
    }
    // Second step: a ferry or train rest takes in what follows within the interruption limits.
    if (e.Bedingung == 3) {
        for (;;) {
            const std::size_t q = nextCandidate(p);
            if (q >= blocks.size() || !fits(blocks[q]))
                break;
            // The end has to move before the next candidate is tested, as fits measures the gap
            // from it.
            e.Ende = blocks[q].Ende;
            e.Dauer = e.Ende - e.Beginn;
            if (e.Typ == ActivityCode::Availability)
                e.Typ = MapKind(blocks[q].Typ);
            p = q + 1;
        }
        if (e.Dauer >= set0.eff(P2030) - 1e-9) {
            e.Unterbrechungen = count;
            e.Unterbrechungszeit = Cut(time);
        } else {
            // Too short for a first part of a split rest: the blocks are taken one by one.
            FillEreignis(blocks[firstIndex], e);
            // Clearing the condition makes the block count as an ordinary one. The report of the
            // condition is not lost, because NextEvent reads it from the block list and not from
            // this copy.
            e.Bedingung = 0;
            e.BedingungZeit = 0;
            p = firstIndex + 1;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Walk
// ---------------------------------------------------------------------------------------------

void TAZKDaten::Impl::ResetDriverState()
{
    progress.AnzEreignisse = 0;
    progress.AnzVerstoesse = 0;
    progress.Zeit = 0;
    laufNr = 0;
    wp = Period{};
    rp = Window{};
    bs = Breaks{};
    ws = Section{};
    verlaengerungenWoche = 0;
    reduzierteWoche = 0;
    reduzierteSeitWRZ = 0;
    aktivitaetSeitWRZ = false;
    ersteAktivitaet = letzteAktivitaetEnde = 0;
    endeLetzteWRZ = 0;
    ersteRuheGesehen = false;
    laengsteRuheWoche = 0;
    letzteWRZRegulaer = false;
    wrzGesehen = false;
    verkuerzungen.clear();
    wochenwechsel = false;
    ausgleichAktuell = ausgleichVorwoche = 0;
    wt = Totals{};
    lastNr = 0;
    lastWeeklyChecked = false;
    prev = TEreignis{};
    // The end kind in prev stands for "no block yet"; Finish relies on it to skip checks that need
    // a last block.
    prev.Typ = EndBlockKind;
    cur = TEreignis{};
    cur.Typ = EndBlockKind;
    pos = 0;
    // Must come after wp is reset, since LoadSets picks the rest slots by wp.mehrfahrer. Otherwise
    // the multi-driver state of the previous driver would carry over.
    LoadSets();
}

void TAZKDaten::Impl::EmitCondition(int typ, TDateTime zeit)
{
    // Written as a negation so that a NaN time is refused along with zero and negative ones.
    if (typ == ActivityCode::Rest || !(zeit > 0))
        return;
    Res r;
    r.Beginn = zeit;
    // A recorded kind is shifted by 9, so condition 3 would be reported as code 12; other kinds
    // give code 0.
    r.Code = typ >= 1 && IsRecordedActivity(typ) ? 9 + typ : 0;
    Report(r);
}

void TAZKDaten::Impl::Report(const Res &r)
{
    // The begin of work is filed once per period, just before the first result reported in it. A
    // period without results therefore leaves no such entry. It goes straight to AddResult, so
    // Report does not call itself.
    if (wp.open && !wp.workBeginReported) {
        wp.workBeginReported = true;
        Res w;
        w.Beginn = wp.beginn;
        w.Code = 1;
        w.Team = wp.mehrfahrer;
        AddResult(w);
    }
    AddResult(r);
}

// Tests the hard limit before the warning, so a value over both is filed as an infringement only.
// The comparison uses the limit with tolerance while the result shows the plain target: with 10 h
// plus 0.25 h, a total of 10 h 10 min is not over, and 10 h 20 min is reported against 10 h.
// Istwert is filled in even when the answer is false.
bool TAZKDaten::Impl::WorkingTimeOverLimit(Res &r, TDateTime arbeit, const azk::ParamSet &set,
                                           Param hart, int codeHart, Param warnung, int codeWarnung)
{
    r.Istwert = arbeit;
    if (Gt(arbeit, set.eff(hart))) {
        r.Art = 1;
        r.Code = codeHart;
        r.Grenzwert = set.soll(hart);
        return true;
    }
    if (Gt(arbeit, set.eff(warnung))) {
        r.Code = codeWarnung;
        r.Grenzwert = set.soll(warnung);
        return true;
    }
    return false;
}

void TAZKDaten::Impl::AddResult(const Res &r)
{
    // Without a result list nothing is numbered, and infringements are not counted either.
    if (!ergebnisse)
        return;
    ++laufNr;
    auto obj = std::make_unique<TObjUniEreignis>();
    TRecUniEreignis rec;
    rec.Kartennummer = kartennummer;
    rec.Nachname = nachname;
    rec.Vorname = vorname;
    rec.ID_Karte = idKarte;
    rec.GebDatum = gebDatum;
    // While a block is being checked this is still the number of the block before it, because
    // Check updates lastNr last.
    rec.Zahl1 = lastNr;
    rec.Team = r.Team ? 1 : 0;
    rec.Beginn = r.Beginn;
    rec.Ende = r.Ende;
    rec.Datum = DateOnly(r.Beginn);
    if (r.mitFahrzeug) {
        // The first vehicle line that begins at or after the result and ends within it. The
        // lines are in time order unless the events were not; then they are searched one by one.
        QString text = fahrzeug;
        // The vehicle of the current block is the fallback if no line matches. Unsorted lines are
        // searched from index 0.
        std::size_t i = 0;
        if (fahrzeugeSortiert)
            i = std::size_t(
                std::lower_bound(fahrzeuge.begin(), fahrzeuge.end(), r.Beginn,
                                 [](const VehicleLine &l, TDateTime t) { return l.Beginn < t; }) -
                fahrzeuge.begin());
        for (; i < fahrzeuge.size(); ++i) {
            const VehicleLine &line = fahrzeuge[i];
            // Sorted lines allow an early stop, as all later ones begin after the result ends. An
            // end of 0 means open, and then the first line from the begin onwards is taken.
            if (fahrzeugeSortiert && r.Ende != 0 && line.Beginn > r.Ende)
                break;
            if (line.Beginn >= r.Beginn && (r.Ende == 0 || line.Ende <= r.Ende)) {
                text = line.Fahrzeug;
                break;
            }
        }
        rec.RegNr = text;
    }
    TAZKErgebnisWerte w;
    w.Grenzwert = r.Grenzwert;
    w.Istwert = r.Istwert;
    w.Art = r.Art;
    w.Code = r.Code;
    w.Qualifier = r.Qualifier;
    w.IntervallBeginn = r.IntervallBeginn;
    w.IntervallEnde = r.IntervallEnde;
    w.UANr = uaNrTag;
    SetAZKErgebnisWerte(rec, w);
    obj->AssignRec(rec);
    obj->Text3 = uaNrTag;
    obj->Auswertungswerte = rec.Auswertungswerte;
    obj->Daten1 = rec.Daten1;
    if (r.Art == 1)
        ++progress.AnzVerstoesse;
    ergebnisse->Add(textPrefix + QString::number(laufNr), std::move(obj));
}

void TAZKDaten::Impl::Check(const TEreignis &b)
{
    LoadSets();
    cur = b;
    // The first block has no predecessor, so its results carry its own number.
    if (lastNr < 1)
        lastNr = b.Nummer;
    fahrzeug = b.Fahrzeug;
    if (!wp.open && b.Typ != ActivityCode::Rest)
        OpenPeriod(b);
    // The window opens with the first block that is not rest, cut to the whole minute, and is
    // empty until its end is moved further down.
    if (!rp.open && b.Typ != ActivityCode::Rest) {
        rp = Window{};
        rp.open = true;
        rp.beginn = Cut(b.Beginn);
        rp.ende = rp.beginn;
    }
    TrackActivity(b);
    WeeklyTotals(b);
    CheckReductionDeadlines(b.Beginn);
    // A block ending exactly at Monday 00:00 already counts, because its end belongs to the new
    // week.
    if (!wochenwechsel && WeekMonday(b.Beginn) != WeekMonday(b.Ende))
        wochenwechsel = true;
    if (wp.open)
        AccountPeriod(b);
    // Tells Finish whether the weekly rest of the last block was evaluated here, so that the same
    // rest is not checked twice.
    lastWeeklyChecked = false;
    if (rp.open) {
        rp.ende = Cut(b.Ende);
        CheckWindowRest(b);
        if (b.Typ == ActivityCode::Rest) {
            CheckWeeklyRest(b);
            lastWeeklyChecked = true;
        }
    }
    // Comes after the checks of this block, so they still see the state of the old week.
    if (wochenwechsel) {
        WeekChange();
        wrzGesehen = false;
    }
    lastNr = b.Nummer;
    prev = b;
}

void TAZKDaten::Impl::Finish()
{
    TEreignis endBlock;
    endBlock.Typ = EndBlockKind;
    if (wp.open) {
        // Breaks and work sections are evaluated with an artificial end block while the period is
        // still open; closing it comes last.
        CheckBreaks(endBlock);
        CheckWorkSections(endBlock);
        ClosePeriod();
    }
    // Catches a closing rest that Check passed without the weekly check, which happens when no
    // window was open.
    if (prev.Typ == ActivityCode::Rest && !lastWeeklyChecked) {
        cur = prev;
        CheckWeeklyRest(prev);
    }
    // Skipped when no block was checked at all; otherwise the deadlines are tested once more
    // before their list is emptied.
    if (prev.Typ != EndBlockKind)
        CheckReductionDeadlines(prev.Beginn);
    verkuerzungen.clear();
    if (wt.open)
        CloseWeek(true);
}

// ---------------------------------------------------------------------------------------------
// Public interface
// ---------------------------------------------------------------------------------------------

TAZKDaten::TAZKDaten() : d(std::make_unique<Impl>())
{
    d->progress.Abbruch = false;
}

// Defined here and not in the header, because unique_ptr needs the complete Impl to delete it.
TAZKDaten::~TAZKDaten() = default;

void TAZKDaten::SetUANrTag(const QString &uaNr)
{
    d->uaNrTag = uaNr;
}

void TAZKDaten::SetUANrWoche(const QString &uaNr)
{
    d->uaNrWoche = uaNr;
}

void TAZKDaten::SetOhneToleranz(bool ohne)
{
    d->ohneToleranz = ohne;
}

void TAZKDaten::SetParameterListe(const std::vector<TObjUW> *liste)
{
    d->parameter = liste;
    // LoadSets compares only the address of the list, so the cache is dropped here to pick up rows
    // changed within the same list.
    d->cacheValid = false;
}

void TAZKDaten::SetErgebnisListe(TErgebnisListe *liste)
{
    d->ergebnisse = liste;
}

void TAZKDaten::SetEreignisquelle(bool ein)
{
    d->quelle = ein;
}

void TAZKDaten::SetProgressHandler(std::function<void(TProgressDaten &)> handler)
{
    d->progressHandler = std::move(handler);
}

void TAZKDaten::SetOptions(const QString &optionen)
{
    // Longer strings are kept whole, as leftJustified does not truncate by default.
    d->optionen = optionen.leftJustified(20, QLatin1Char('0'));
}

QString TAZKDaten::Options() const
{
    return d->optionen;
}

void TAZKDaten::SetMinBlocklaenge(int minuten)
{
    d->minBlock = minuten;
}

bool TAZKDaten::LoadDriver(const TEreignisListe &liste, int &index)
{
    try {
        return d->BuildTimeLine(liste, index);
    } catch (...) {
        // Whatever was thrown, also from the progress handler, ends here as a plain failure. The
        // line may then be half built and should not be walked.
        return false;
    }
}

int TAZKDaten::EventCount() const
{
    return d->eventCount;
}

bool TAZKDaten::FirstEvent(TEreignis &ereignis)
{
    // Has to precede the read: it sets the position back to 0 and loads the sets that merging
    // needs. The loaded time line itself stays, so the same driver can be walked again.
    d->ResetDriverState();
    d->progress.Gestartet = 1;
    return NextEvent(ereignis, true);
}

void TAZKDaten::CheckEvent(const TEreignis &ereignis)
{
    if (d->quelle || ereignis.Typ == EndBlockKind)
        return;
    d->Check(ereignis);
}

bool TAZKDaten::NextEvent(TEreignis &ereignis, bool endauswertung)
{
    // Remembered because one read can move past several merged or skipped blocks, and their
    // conditions must be reported too. These reports are filed before the caller passes the block
    // to CheckEvent.
    const std::size_t start = d->pos;
    if (!d->ReadMerged(d->pos, ereignis)) {
        ereignis = TEreignis{};
        ereignis.Typ = EndBlockKind;
        d->endFlag = true;
        // The closing evaluation runs only on request and never for an event source, which makes
        // no checks.
        if (endauswertung && !d->quelle)
            d->Finish();
        return false;
    }
    d->endFlag = false;
    // Every block passed by this read reports its condition once.
    if (!d->quelle)
        for (std::size_t i = start; i < d->pos; ++i)
            d->EmitCondition(d->blocks[i].Bedingung, d->blocks[i].BedingungZeit);
    ereignis.Unterbrechungszeit = Cut(ereignis.Unterbrechungszeit);
    ++d->progress.AnzEreignisse;
    d->progress.Zeit = ereignis.Beginn;
    d->CallProgress();
    return true;
}

bool TAZKDaten::Ende() const
{
    return d->endFlag;
}

const TProgressDaten &TAZKDaten::Progress() const
{
    return d->progress;
}
