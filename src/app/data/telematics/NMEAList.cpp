/*
 * Reads NMEA text into a list of timed entries and writes the list back as PHVB sentences. Loading
 * splits the text into lines, checks their checksums and keeps what Parse accepts; saving can
 * first merge the altitudes of GGA entries into matching RMC entries, which changes the list
 * itself. Lookup by time halves the list and so needs it sorted by time, which SortByTime does.
 * The long operations report through DoProgress, which shares the current phase and the number of
 * phases between them.
 */
#include "NMEAList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace {

constexpr double MsPerDay = 86400000.0;
constexpr double OneMillisecond = 1.0 / MsPerDay;

/** Every (count div 100, at least 1) steps. */
int progressStep(int count)
{
    // The minimum of 1 keeps the "% step" tests from dividing by zero for lists of fewer than 100
    // entries.
    return std::max(1, count / 100);
}

// Turns days since 1.1.1970 into a calendar date. Years are counted from 1 March, which puts the
// leap day at the end, in eras of 400 years or 146097 days. Day 0 gives era 4, year 369 of the era
// and day 306 from March, hence 1.1.1970.
void civilFromDays(std::int64_t z, int &y, int &m, int &d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year and belong to the next calendar year; m must
    // be set before this line.
    y = int(std::int64_t(yoe) + era * 400 + (m <= 2));
}

/** Removes trailing "0" characters and then a trailing ".". */
void trimZeros(QByteArray &t)
{
    // Without a point the zeros are part of the number: "100" must stay, while "48.100" becomes
    // "48.1" and "10.000" becomes "10".
    if (!t.contains('.'))
        return;
    while (t.endsWith('0'))
        t.chop(1);
    if (t.endsWith('.'))
        t.chop(1);
}

/** ddmmyyhhnnss.zzz of a date-time, to the nearest millisecond. */
QByteArray stampText(TDateTime time)
{
    // Rounded as a whole before it is split, so that 59.9996 seconds carry into the next minute
    // instead of printing 60.
    const std::int64_t ms = std::llround(time * MsPerDay);
    std::int64_t days = ms / 86400000;
    std::int64_t rest = ms % 86400000;
    // Division truncates toward zero, so times before day 0 are shifted: -0.25 becomes day -1,
    // 18:00.
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    int y = 0, mo = 0, d = 0;
    civilFromDays(days - 25569, y, mo, d); // 25569 days from 30.12.1899 to 1.1.1970
    char buffer[32];
    const int h = int(rest / 3600000), n = int(rest / 60000 % 60), s = int(rest / 1000 % 60),
              z = int(rest % 1000);
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d%02d%02d%02d.%03d", d, mo,
                  ((y % 100) + 100) % 100, h, n, s, z);
    return QByteArray(buffer);
}

} // namespace

std::uint32_t NmeaTrackColor(int index)
{
    static constexpr std::uint32_t colors[14] = {0xFF0000, 0x0000FF, 0x008000, 0xFFFF00, 0xFF00FF,
                                                 0x00FF00, 0x800080, 0x000080, 0x808080, 0x800000,
                                                 0x808000, 0x008080, 0x00FFFF, 0xC0C0C0};
    // The second modulo brings negative numbers into range: -1 gives colour 13, and 14 starts
    // again at 0.
    return colors[((index % 14) + 14) % 14];
}

void TNMEAList::DeleteEntry(int index)
{
    if (index >= 0 && index < Count())
        m_entries.erase(m_entries.begin() + index);
}

// Closes the gaps in a single pass and keeps the order. The vector needs one mark per entry, by
// current index.
void TNMEAList::removeMarked(const std::vector<char> &marked)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!marked[i]) {
            if (out != i)
                m_entries[out] = m_entries[i];
            ++out;
        }
    m_entries.resize(out);
}

// Stable, so entries with equal times keep their order.
void TNMEAList::SortByTime()
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const TNMEAEntry &a, const TNMEAEntry &b) { return a.Time < b.Time; });
}

// Needs the list sorted by time. On a miss, index is the place where the time would be inserted,
// which is Count() when it is later than all entries; times must match exactly.
bool TNMEAList::FindTime(TDateTime time, int &index) const
{
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), time,
                                     [](const TNMEAEntry &e, TDateTime t) { return e.Time < t; });
    index = int(it - m_entries.begin());
    return it != m_entries.end() && it->Time == time;
}

int TNMEAList::IndexOfTime(TDateTime time) const
{
    int index = -1;
    return FindTime(time, index) ? index : -1;
}

void TNMEAList::DoProgress(int phase, int phases, double fraction)
{
    if (phase != -1)
        ProgressPhase = phase;
    if (phases != -1)
        ProgressPhases = phases;
    if (OnProgress && ProgressPhases > 0)
        OnProgress(this, (ProgressPhase + fraction) / ProgressPhases);
}

void TNMEAList::NextPhase()
{
    DoProgress(ProgressPhase + 1, -1, 0);
}

bool TNMEAList::LoadFromStream(const QByteArray &text, NmeaTypeSet accepted, bool append)
{
    DoProgress(0, 1, 0);
    if (!append)
        Clear();
    // Cleared even when appending, so the line numbers refer to the text loaded last.
    m_rejected.clear();
    const char *const begin = text.constData();
    const char *const end = begin + text.size();
    // Lines end at CR LF, CR or LF; counted first for the progress steps.
    int count = 0;
    // Must split lines exactly as the reading loop below does, or the progress fractions no longer
    // fit.
    for (const char *p = begin; p < end;) {
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        ++count;
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            ++q;
        p = q + 1;
    }
    const int step = progressStep(count);
    m_entries.reserve(m_entries.size() + std::size_t(count));
    int i = 0;
    for (const char *p = begin; p < end; ++i) {
        const char *q = p;
        while (q < end && *q != '\r' && *q != '\n')
            ++q;
        const std::string_view line(p, std::size_t(q - p));
        if (NMEAChecksumOK(line)) {
            m_entries.emplace_back();
            // A line with a good checksum that Parse turns down is dropped without being listed as
            // rejected.
            if (!m_entries.back().Parse(line, accepted))
                m_entries.pop_back();
        } else if (!line.empty()) {
            // Line numbers start at 1; empty lines are counted but not listed.
            m_rejected.push_back(i + 1);
        }
        if (i % step == 0)
            DoProgress(-1, -1, double(i) / count);
        if (q < end && *q == '\r' && q + 1 < end && q[1] == '\n')
            ++q;
        p = q + 1;
    }
    DropInvalidFixes(true);
    RebuildTracks();
    DoProgress(-1, -1, 1);
    return true;
}

QByteArray TNMEAList::PHVBSentence(const TNMEAEntry &entry)
{
    QByteArray time = stampText(entry.Time);
    trimZeros(time);
    QByteArray lat = NmeaFixedText(entry.Position.Lat, 7, 10);
    QByteArray lon = NmeaFixedText(entry.Position.Lon, 7, 10);
    trimZeros(lat);
    trimZeros(lon);
    QByteArray alt;
    // An entry without altitude leaves the last field empty, and the comma before it stays, so the
    // number of fields is constant.
    if (HasGeoValue(entry.Altitude)) {
        alt = NmeaFixedText(entry.Altitude, 1, 6);
        trimZeros(alt);
    }
    QByteArray body;
    body.reserve(64);
    body += "PHVB,";
    body += time;
    body += ',';
    body += lat;
    body += ',';
    body += lon;
    body += ',';
    body += alt;
    // The checksum covers the text between '$' and '*', without these two characters.
    return '$' + body + '*' +
           NMEAChecksumHex(std::string_view(body.constData(), std::size_t(body.size())));
}

// The caller sets ProgressPhase and ProgressPhases first. Returns the number of merged GGA
// entries, 0 when not compact.
int TNMEAList::WriteToStream(QByteArray &out, bool compact)
{
    int result = 0;
    if (compact) {
        result = MergeRMCGGA(ProgressPhase, ProgressPhases);
        NextPhase();
    }
    // Taken after the merge, which may have shortened the list.
    const int count = Count();
    const int step = progressStep(count);
    QByteArray text;
    text.reserve(qsizetype(count) * 48);
    for (int i = 0; i < count; ++i) {
        const TNMEAEntry &e = m_entries[std::size_t(i)];
        // GGA entries are not written; their altitude reaches the output only through a merge.
        if (e.SentenceType != NmeaSentence::Phvb && e.SentenceType != NmeaSentence::Rmc)
            continue;
        text += PHVBSentence(e);
        text += "\r\n";
        if (i % step == 0)
            DoProgress(-1, -1, double(i) / count);
    }
    out.clear();
    out = text;
    DoProgress(-1, -1, 1);
    return result;
}

int TNMEAList::SaveToStream(QByteArray &out)
{
    ProgressPhase = 0;
    ProgressPhases = 1;
    return WriteToStream(out, false);
}

int TNMEAList::SaveCompactToStream(QByteArray &out)
{
    ProgressPhase = 0;
    // Merging reports the first half of the progress, writing the second.
    ProgressPhases = 2;
    return WriteToStream(out, true);
}

int TNMEAList::MergeRMCGGA(int phase, int phases)
{
    DoProgress(phase, phases, 0);
    const int count = Count();
    const int step = progressStep(count);
    std::vector<char> marked(m_entries.size(), 0);
    // Deleted GGA entries (original indices, descending): the walk goes from the end, so the
    // current distance of two remembered entries is their original distance less the deleted
    // entries between them.
    std::vector<int> deleted;
    const auto deletedBetween = [&](int a, int b) {
        const int lo = std::min(a, b), hi = std::max(a, b);
        const auto first = std::upper_bound(deleted.begin(), deleted.end(), hi, std::greater<>());
        const auto last = std::upper_bound(first, deleted.end(), lo, std::greater<>());
        // first: the first deleted index below hi; last: the first at or below lo.
        return int(last - first);
    };
    int rmc = -1, gga = -1;
    double rmcTime = 0, ggaTime = 0;
    int joined = 0;
    for (int i = count - 1, walked = 1; i >= 0; --i, ++walked) {
        const TNMEAEntry &e = m_entries[std::size_t(i)];
        if (e.SentenceType == NmeaSentence::Rmc) {
            rmc = i;
            // GGA sentences carry only a time of day, so the day part of the RMC time is cut off
            // for the comparison.
            rmcTime = e.Time - std::trunc(e.Time);
        } else if (e.SentenceType == NmeaSentence::Gga) {
            gga = i;
            ggaTime = e.Time;
        }
        // At most 10 places may lie between the two, not counting merged entries. RMC at 15 and
        // GGA at 3 are 12 apart; with 10 and 7 already merged that leaves 10, which still fits.
        if (rmc >= 0 && gga >= 0 && std::fabs(rmcTime - ggaTime) < OneMillisecond &&
            std::abs(rmc - gga) - deletedBetween(rmc, gga) <= 10) {
            TNMEAEntry &r = m_entries[std::size_t(rmc)];
            const TNMEAEntry &g = m_entries[std::size_t(gga)];
            if (r.Position.Lat == g.Position.Lat && r.Position.Lon == g.Position.Lon) {
                r.Altitude = g.Altitude;
                marked[std::size_t(gga)] = 1;
                deleted.push_back(gga);
                // The GGA entry is used up, but the RMC entry stays remembered and may take
                // further ones; the altitude merged last, from nearest the start of the list,
                // remains.
                gga = -1;
                ++joined;
            }
        }
        if (walked % step == 0)
            DoProgress(-1, -1, double(walked) / count);
    }
    if (joined > 0)
        removeMarked(marked);
    DoProgress(-1, -1, 1);
    return joined;
}

// Moves the entries of one day into the target, which must be sorted by time for the lookup.
// Returns the number added, which can be lower than the number removed here.
int TNMEAList::ExtractDay(TNMEAList &target, TDateTime day)
{
    // The target's entries stay findable during the walk: its own times by halving, the copies
    // added so far in a set, so no time is added twice.
    const double whole = std::trunc(day);
    std::unordered_set<std::uint64_t> added;
    std::vector<char> marked(m_entries.size(), 0);
    std::vector<TNMEAEntry> copies;
    bool any = false;
    // Walking from the end means that, of several entries with the same time, the last one is
    // copied.
    for (int i = Count() - 1; i >= 0; --i) {
        const TNMEAEntry &e = m_entries[std::size_t(i)];
        if (std::trunc(e.Time) != whole)
            continue;
        std::uint64_t key = 0;
        static_assert(sizeof key == sizeof e.Time);
        std::memcpy(&key, &e.Time, sizeof key);
        if (target.IndexOfTime(e.Time) == -1 && added.insert(key).second)
            copies.push_back(e);
        // Marked even when the target already has the time, so duplicates leave this list too.
        marked[std::size_t(i)] = 1;
        any = true;
    }
    if (any)
        removeMarked(marked);
    if (!copies.empty()) {
        target.m_entries.insert(target.m_entries.end(), copies.begin(), copies.end());
        // The copies were collected from back to front and appended, so the target needs sorting
        // before its next lookup.
        target.SortByTime();
    }
    return int(copies.size());
}
