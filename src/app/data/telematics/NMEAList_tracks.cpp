// Tracks and thinning filters of the position list.
#include "NMEAList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

/**
 * The sines and cosines of an entry's coordinates, computed once per pass: the filters compare
 * distances of tens of thousands of neighbouring points, where the trigonometry is the work.
 */
struct TNMEAList::Trig
{
    double sinLat = 0, cosLat = 0, sinLon = 0, cosLon = 0;
};

namespace {

// Turns a central angle in radians into metres; the thresholds below are divided by it to go the
// other way.
constexpr double EarthRadiusMetres = 6378.0 * 1000.0;

// Exact comparison without tolerance. It spares equal points the rounding of the cosine: a result
// just one step below 1 would already give about 0.1 m instead of 0.
bool identical(const TGeoPoint &a, const TGeoPoint &b)
{
    return a.Lat == b.Lat && a.Lon == b.Lon;
}

/** The cosine of the central angle (the spherical law of cosines of GeoDistance). */
template <typename T> double cosAngle(const T &a, const T &b)
{
    // The bracket is the cosine of the difference in longitude, written out by the addition
    // theorem, so the cached values suffice and no trigonometric call is needed per pair.
    return a.sinLat * b.sinLat + a.cosLat * b.cosLat * (a.cosLon * b.cosLon + a.sinLon * b.sinLon);
}

/** GeoDistance from the cached sines and cosines. */
template <typename T>
double distance(const TGeoPoint &pa, const TGeoPoint &pb, const T &a, const T &b)
{
    if (identical(pa, pb))
        return 0;
    const double c = cosAngle(a, b);
    // Written as a negation so that NaN ends here as well as rounding to 1 or above; acos would
    // return NaN for either.
    if (!(c < 1.0))
        return 0;
    return std::acos(c < -1.0 ? -1.0 : c) * EarthRadiusMetres;
}

/** GeoDistance(pa, pb) > metres, without the arccosine (it falls as its argument grows). */
template <typename T>
bool fartherThan(const TGeoPoint &pa, const TGeoPoint &pb, const T &a, const T &b, double metres)
{
    // Half the circumference is the largest distance possible on the sphere, so nothing can be
    // farther. Beyond that angle the cosine rises again and the comparison below would no longer
    // hold.
    if (identical(pa, pb) || metres >= std::numbers::pi * EarthRadiusMetres)
        return false;
    const double c = cosAngle(a, b);
    if (!(c < 1.0))
        return 0 > metres;
    if (metres < 0)
        return true;
    // The greater distance has the smaller cosine. For 10 m the limit is cos(0.00000157), only
    // about 1.2e-12 below 1, so this needs full double precision.
    return c < std::cos(metres / EarthRadiusMetres);
}

} // namespace

TNMEAList::Trig TNMEAList::trigOf(const TGeoPoint &p)
{
    constexpr double rad = std::numbers::pi / 180.0;
    return {std::sin(p.Lat * rad), std::cos(p.Lat * rad), std::sin(p.Lon * rad),
            std::cos(p.Lon * rad)};
}

// Element i belongs to entry i. Whoever removes or moves entries while such an array is in use
// must do the same to the array, as deleteUnused does.
TNMEAList::TrigArray TNMEAList::trigOfEntries() const
{
    TrigArray trig(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        trig[i] = trigOf(m_entries[i].Position);
    return trig;
}

int TNMEAList::SplitIntoTracks(bool gapInSeconds, double maxGap, double maxDistance)
{
    return splitIntoTracks(gapInSeconds, maxGap, maxDistance);
}

// Walks the used entries in list order and closes a track whenever the step from the previous used
// entry is too long in time or distance. A limit of 0 or less switches that test off. The step
// that causes a split counts towards neither track's Distance. Without any used entry Tracks ends
// up empty. A given trigArray must match the entries index by index.
int TNMEAList::splitIntoTracks(bool gapInSeconds, double maxGap, double maxDistance,
                               const TrigArray *trigArray)
{
    Tracks.clear();
    if (m_entries.empty())
        return 0;
    // Entry times count in days, so 600 s becomes about 0.00694. Without the flag maxGap is
    // already taken as days.
    if (gapInSeconds)
        maxGap /= 86400.0;
    std::size_t i = 0;
    while (i < m_entries.size() && m_entries[i].Used == 0)
        ++i;
    if (i >= m_entries.size())
        return 0;
    TGeoTrack current;
    std::size_t last = i;
    const auto start = [&](const TNMEAEntry &e) {
        current = TGeoTrack();
        current.Von = e.Time;
        current.Bis = e.Time;
        current.Count = 1;
        current.Distance = 0;
    };
    // Nr is the position at the time of closing. FilterTracks does not renumber, so it remains the
    // link between a track and its entries' TrackNr.
    const auto close = [&] {
        current.Nr = std::int32_t(Tracks.size());
        current.Color = NmeaTrackColor(int(Tracks.size()));
        Tracks.push_back(current);
    };
    // The sines and cosines of a point are computed once, and only where a distance is needed
    // (a split by time needs none).
    Trig lastTrig;
    bool lastTrigValid = false;
    start(m_entries[last]);
    for (++i; i < m_entries.size(); ++i) {
        const TNMEAEntry &e = m_entries[i];
        if (e.Used == 0)
            continue;
        const bool gapSplit = maxGap > 0 && e.Time - m_entries[last].Time > maxGap;
        Trig trig;
        bool trigValid = false;
        double d = 0;
        // A step within a track needs its distance for the track length even without a limit; only
        // a split by time with no distance limit can do without it.
        if (!gapSplit || maxDistance > 0) {
            if (!lastTrigValid)
                lastTrig = trigArray ? (*trigArray)[last] : trigOf(m_entries[last].Position);
            trig = trigArray ? (*trigArray)[i] : trigOf(e.Position);
            trigValid = true;
            d = distance(m_entries[last].Position, e.Position, lastTrig, trig);
        }
        if (gapSplit || (maxDistance > 0 && d > maxDistance)) {
            close();
            start(e);
        } else {
            ++current.Count;
            current.Distance += d;
            current.Bis = e.Time;
        }
        // Moves on only for used entries, so gaps and distances span the unused ones in between.
        last = i;
        lastTrig = trig;
        // After a split that skipped the trigonometry, lastTrig holds only zeros; the flag makes
        // the next step compute it before use.
        lastTrigValid = trigValid;
    }
    // The loop closes a track only when the next one starts, so the last one is still open here.
    close();
    return int(Tracks.size());
}

// Drops a track that misses any one of the three minimums; a value equal to the minimum is enough.
// Returns the number dropped.
int TNMEAList::FilterTracks(int minCount, double minSeconds, double minMetres)
{
    const double minDays = minSeconds / 86400.0;
    const auto before = Tracks.size();
    Tracks.erase(std::remove_if(Tracks.begin(), Tracks.end(),
                                [&](const TGeoTrack &t) {
                                    return t.Count < minCount || t.Bis - t.Von < minDays ||
                                           t.Distance < minMetres;
                                }),
                 Tracks.end());
    // Colours follow the new positions while Nr stays: if the middle one of tracks 0, 1, 2 goes,
    // the rest keep Nr 0 and 2 but take colours 0 and 1.
    for (std::size_t k = 0; k < Tracks.size(); ++k)
        Tracks[k].Color = NmeaTrackColor(int(k));
    return int(before - Tracks.size());
}

// Matches entries by time alone, both ends included, and numbers unused entries too. Entries
// outside every given track keep the number they had; where tracks overlap, the later one in the
// array wins.
void TNMEAList::AssignTrackNumbers(const TGeoTrackArray &tracks)
{
    if (tracks.empty())
        return;
    // On a list sorted by time each track's entries are found by halving; otherwise every
    // entry is compared with every track.
    const bool sorted =
        std::is_sorted(m_entries.begin(), m_entries.end(),
                       [](const TNMEAEntry &a, const TNMEAEntry &b) { return a.Time < b.Time; });
    for (const TGeoTrack &t : tracks) {
        if (sorted) {
            // Finds the first entry not earlier than the track's start. This search is valid only
            // on ascending times, hence the check above.
            auto it = std::lower_bound(m_entries.begin(), m_entries.end(), t.Von,
                                       [](const TNMEAEntry &e, TDateTime v) { return e.Time < v; });
            for (; it != m_entries.end() && it->Time <= t.Bis; ++it)
                it->TrackNr = t.Nr;
        } else {
            for (TNMEAEntry &e : m_entries)
                if (e.Time >= t.Von && e.Time <= t.Bis)
                    e.TrackNr = t.Nr;
        }
    }
}

// The order matters: filtering before numbering means that only tracks which survive hand their Nr
// to entries.
int TNMEAList::RebuildTracks()
{
    splitIntoTracks(true, 600, 0);
    FilterTracks(3, 30, 0);
    AssignTrackNumbers(Tracks);
    return int(Tracks.size());
}

// Collects the used positions within the track's time span, or of the whole list when track is
// null. A given track gets its Distance and Count overwritten with the values for the points
// found, which can differ from those of the split once entries have been thinned.
int TNMEAList::GetTrackPoints(TGeoPointArray &points, TGeoTrack *track)
{
    const double from = track ? track->Von : std::numeric_limits<double>::lowest();
    const double to = track ? track->Bis : std::numeric_limits<double>::max();
    double distance = 0;
    points.clear();
    for (const TNMEAEntry &e : m_entries) {
        if (e.Used == 0 || e.Time < from || e.Time > to)
            continue;
        if (!points.empty())
            distance += GeoDistance(points.back(), e.Position);
        if (points.size() == points.capacity())
            points.reserve(points.size() + 100);
        points.push_back(e.Position);
    }
    if (track) {
        track->Distance = distance;
        track->Count = std::int32_t(points.size());
    }
    return int(points.size());
}

// An index out of range returns 0 and leaves points as it was, whereas a valid one clears it
// first.
int TNMEAList::GetTrackPointsByIndex(TGeoPointArray &points, int index)
{
    if (index < 0 || index >= int(Tracks.size()))
        return 0;
    return GetTrackPoints(points, &Tracks[std::size_t(index)]);
}

// Judges RMC and GGA entries only; other sentence types stay. Without deleteNow the entries are
// merely marked, and those already unused are counted again.
int TNMEAList::DropInvalidFixes(bool deleteNow)
{
    int count = 0;
    // A separate marking instead of Used, so that deleting removes just the invalid entries and
    // not those which another filter has marked unused.
    std::vector<char> marked(m_entries.size(), 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        TNMEAEntry &e = m_entries[i];
        const bool invalid =
            (e.SentenceType == NmeaSentence::Rmc && e.FixStatus == 0) ||
            (e.SentenceType == NmeaSentence::Gga && (e.FixStatus == 0 || e.FixStatus == 6));
        if (!invalid)
            continue;
        ++count;
        if (deleteNow)
            marked[i] = 1;
        else
            e.Used = 0;
    }
    if (deleteNow && count > 0)
        removeMarked(marked);
    return count;
}

int TNMEAList::ThinByCourse(bool deleteNow, double angle, double metres)
{
    TrigArray trig = trigOfEntries();
    return thinByCourse(trig, deleteNow, angle, metres);
}

// Within each track, keeps points where the course changes by more than angle or which lie more
// than metres from the anchor, the last point kept. The first and last point of a track always
// stay. Example with angle 0 and 10 m: of points at 0, 4, 8, 12 and 16 m, those at 4 and 8 go, 12
// stays as the new anchor and 16 stays as the end. The return value counts only newly marked
// entries, even if deleteNow removes more.
int TNMEAList::thinByCourse(TrigArray &trig, bool deleteNow, double angle, double metres)
{
    angle = std::fabs(angle);
    const bool angleTest = angle > 0;
    const bool distanceTest = metres > 0;
    const int n = Count();
    if (n < 2)
        return 0;
    int dropped = 0;
    std::size_t anchor = 0;
    std::int32_t anchorTrack = m_entries[0].TrackNr;
    bool haveReference = false;
    double reference = 0;
    for (int i = 1; i < n - 1; ++i) {
        TNMEAEntry &e = m_entries[std::size_t(i)];
        // The first point of a new track stays and becomes the anchor; the old course reference
        // must not carry over into it.
        if (e.TrackNr != anchorTrack) {
            anchor = std::size_t(i);
            anchorTrack = e.TrackNr;
            haveReference = false;
            continue;
        }
        bool stays = false;
        double course = reference;
        if (angleTest) {
            // The course comes from the direct neighbour, the distance test below from the anchor.
            course = GeoBearing(m_entries[std::size_t(i - 1)].Position, e.Position);
            if (!haveReference) {
                // The first course of a track has nothing to be compared with. It only sets the
                // reference, so the point can still be dropped unless the distance test keeps it.
                reference = course;
                haveReference = true;
            } else if (std::fabs(course - reference) > angle) {
                stays = true;
                anchor = std::size_t(i);
                reference = course;
            }
        }
        if (!stays && distanceTest &&
            fartherThan(m_entries[anchor].Position, e.Position, trig[anchor], trig[std::size_t(i)],
                        metres)) {
            stays = true;
            anchor = std::size_t(i);
            if (angleTest)
                reference = course;
        }
        // A following entry with another track number means this is the track's last point, which
        // stays. The test of Used keeps earlier marks out of the count.
        if (!stays && m_entries[std::size_t(i + 1)].TrackNr == e.TrackNr && e.Used != 0) {
            e.Used = 0;
            ++dropped;
        }
    }
    if (deleteNow)
        deleteUnused(&trig);
    return dropped;
}

int TNMEAList::ThinBySpeed(bool deleteNow, double speedKmh)
{
    TrigArray trig = trigOfEntries();
    return thinBySpeed(trig, deleteNow, speedKmh);
}

// Marks points reached from their direct predecessor at less than speedKmh, sparing the first and
// last point of each track. Needs ascending times: a negative time step would give a negative
// speed, which is below any positive limit.
int TNMEAList::thinBySpeed(TrigArray &trig, bool deleteNow, double speedKmh)
{
    const int n = Count();
    int dropped = 0;
    for (int i = 1; i < n - 1; ++i) {
        TNMEAEntry &e = m_entries[std::size_t(i)];
        const TNMEAEntry &previous = m_entries[std::size_t(i - 1)];
        if (e.TrackNr != previous.TrackNr)
            continue;
        const double dt = e.Time - previous.Time;
        // Two entries of the same time have no speed; skipping them avoids the division by zero
        // and keeps the entry.
        if (dt == 0)
            continue;
        const double d =
            distance(previous.Position, e.Position, trig[std::size_t(i - 1)], trig[std::size_t(i)]);
        // Metres to kilometres, days to hours: 10 m in 10 s is 0.01 km in 0.00278 h, or 3.6 km/h,
        // which a limit of 5 drops.
        const double speed = (d / 1000.0) / (dt * 24.0);
        if (speed < speedKmh && m_entries[std::size_t(i + 1)].TrackNr == e.TrackNr && e.Used != 0) {
            e.Used = 0;
            ++dropped;
        }
    }
    if (deleteNow)
        deleteUnused(&trig);
    return dropped;
}

// Keeps a point once intervalDays have passed since the last one kept, plus both ends of each
// track. With 10 s (about 0.000116 days) and points at 0, 4, 8, 12 and 16 s, 4 and 8 go, 12 stays
// and the next interval runs from 12.
int TNMEAList::FilterTime(bool deleteNow, double intervalDays)
{
    const int n = Count();
    int dropped = 0;
    int anchor = 0;
    for (int i = 1; i < n - 1; ++i) {
        TNMEAEntry &e = m_entries[std::size_t(i)];
        const TNMEAEntry &a = m_entries[std::size_t(anchor)];
        if (e.TrackNr != a.TrackNr || e.Time - a.Time >= intervalDays) {
            anchor = i;
        } else if (m_entries[std::size_t(i + 1)].TrackNr == e.TrackNr) {
            if (e.Used != 0) {
                e.Used = 0;
                ++dropped;
            }
        } else {
            anchor = i;
        }
    }
    if (deleteNow)
        DeleteUnused();
    return dropped;
}

int TNMEAList::Clean()
{
    TrigArray trig = trigOfEntries();
    return clean(trig);
}

// The first pass deletes at once, so the next two compare neighbours in a list already freed of
// points closer than 10 m. Those two only mark: the speed pass thus still measures from the direct
// predecessor, even one the course pass has marked, and a single deletion follows. Entries unused
// beforehand are removed in the first pass but not counted in the result.
int TNMEAList::clean(TrigArray &trig)
{
    // Angle 0 switches the course test off, leaving the distance alone to decide.
    const int first = thinByCourse(trig, true, 0, 10);
    thinByCourse(trig, false, 2, 1000);
    thinBySpeed(trig, false, 5);
    return first + deleteUnused(&trig);
}

int TNMEAList::CleanTrackPoints(TGeoPointArray &points)
{
    // RebuildTracks and Clean on the sines and cosines of one pass.
    TrigArray trig = trigOfEntries();
    // Splitting, filtering and numbering leave the entries in place, so the array still fits them
    // when clean takes it over and shrinks both together.
    splitIntoTracks(true, 600, 0, &trig);
    FilterTracks(3, 30, 0);
    AssignTrackNumbers(Tracks);
    const int result = clean(trig);
    // Null collects the remaining points of the whole list, not of one track. Tracks still
    // describes the state before thinning.
    GetTrackPoints(points, nullptr);
    return result;
}

// Takes back the marks of the filters, which works only as long as the entries have not been
// deleted. Returns how many changed.
int TNMEAList::MarkAll()
{
    int changed = 0;
    for (TNMEAEntry &e : m_entries)
        if (e.Used == 0) {
            e.Used = 1;
            ++changed;
        }
    return changed;
}

int TNMEAList::DeleteUnused()
{
    return deleteUnused(nullptr);
}

// Moves the used entries forward in one pass and keeps their order: with Used 1, 0, 1 the third
// entry moves to index 1 and one is removed. A given trig array must be as long as the list and
// undergoes the same moves, so that the indexes still agree afterwards.
int TNMEAList::deleteUnused(TrigArray *trig)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Used != 0) {
            if (out != i) {
                m_entries[out] = m_entries[i];
                if (trig)
                    (*trig)[out] = (*trig)[i];
            }
            ++out;
        }
    const int removed = int(m_entries.size() - out);
    m_entries.resize(out);
    if (trig)
        trig->resize(out);
    return removed;
}
