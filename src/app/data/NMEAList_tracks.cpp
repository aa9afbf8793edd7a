// Tracks and thinning filters of the position list.
#include "NMEAList.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Cuts the used entries into tracks in list order and fills Tracks anew; the entries' own TrackNr
// is left to AssignTrackNumbers. A limit of 0 or less switches its test off, so with both off all
// used entries form one track.
int TNMEAList::SplitIntoTracks(bool gapInSeconds, double maxGap, double maxDistance)
{
    Tracks.clear();
    if (m_entries.empty())
        return 0;
    // Entry times count in days: a gap of 600 seconds becomes 600 / 86400 = 0.00694. Without
    // gapInSeconds the limit is taken as days already.
    if (gapInSeconds)
        maxGap /= 86400.0;
    std::size_t i = 0;
    while (i < m_entries.size() && m_entries[i].Used == 0)
        ++i;
    if (i >= m_entries.size())
        return 0;
    TGeoTrack current;
    const TNMEAEntry *last = &m_entries[i];
    const auto start = [&](const TNMEAEntry &e) {
        current = TGeoTrack();
        current.Von = e.Time;
        current.Bis = e.Time;
        current.Count = 1;
        current.Distance = 0;
    };
    // Nr is taken before the push, so it starts at 0 and equals the track's index at this point.
    const auto close = [&] {
        current.Nr = std::int32_t(Tracks.size());
        current.Color = NmeaTrackColor(int(Tracks.size()));
        Tracks.push_back(current);
    };
    start(*last);
    for (++i; i < m_entries.size(); ++i) {
        const TNMEAEntry &e = m_entries[i];
        if (e.Used == 0)
            continue;
        const double distance = GeoDistance(last->Position, e.Position);
        // Both tests are strict, so a gap of exactly the limit stays in the track. The stretch
        // across a cut counts for neither track, since start() begins again with distance 0.
        if ((maxGap > 0 && e.Time - last->Time > maxGap) ||
            (maxDistance > 0 && distance > maxDistance)) {
            close();
            start(e);
        } else {
            ++current.Count;
            current.Distance += distance;
            current.Bis = e.Time;
        }
        // Skipped entries never get here, so gap and distance are measured from used entry to used
        // entry.
        last = &e;
    }
    // The loop closes a track only when the next one begins, so the last one is still open here.
    close();
    return int(Tracks.size());
}

// Drops each track that misses at least one of the three minimums and returns how many went. Nr
// keeps the value from the split while the colour follows the new position: if the middle one of
// tracks 0, 1 and 2 goes, Nr 0 and 2 remain at positions 0 and 1.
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
    for (std::size_t k = 0; k < Tracks.size(); ++k)
        Tracks[k].Color = NmeaTrackColor(int(k));
    return int(before - Tracks.size());
}

// Matches by time alone, with Von and Bis included and Used ignored. An entry outside all the
// given tracks keeps its number; where tracks overlap, the later one in the array wins.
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

// Numbers are assigned after the filter, so that a dropped track gives its number to no entry.
// Tracks are cut at gaps above ten minutes and need three points and 30 seconds to remain.
int TNMEAList::RebuildTracks()
{
    SplitIntoTracks(true, 600, 0);
    FilterTracks(3, 30, 0);
    AssignTrackNumbers(Tracks);
    return int(Tracks.size());
}

// Without a track the bounds span all times. With one, its Distance and Count are overwritten from
// the entries still used, so they reflect an earlier thinning.
int TNMEAList::GetTrackPoints(TGeoPointArray &points, TGeoTrack *track)
{
    // lowest() is needed here because min() of a double is the smallest positive value.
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

// An index out of range returns before GetTrackPoints clears the array, so points keeps its old
// content.
int TNMEAList::GetTrackPointsByIndex(TGeoPointArray &points, int index)
{
    if (index < 0 || index >= int(Tracks.size()))
        return 0;
    return GetTrackPoints(points, &Tracks[std::size_t(index)]);
}

int TNMEAList::DropInvalidFixes(bool deleteNow)
{
    int count = 0;
    // Marks are collected first and removed after the loop, so the indices stay valid while it
    // runs.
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

// An entry stays when its course leaves the reference by more than angle or it lies more than
// metres from the anchor, the last kept position. The first and last entry of each track stay as
// well. TrackNr must be assigned beforehand.
int TNMEAList::ThinByCourse(bool deleteNow, double angle, double metres)
{
    angle = std::fabs(angle);
    const bool angleTest = angle > 0;
    const bool distanceTest = metres > 0;
    const int n = Count();
    if (n < 2)
        return 0;
    int dropped = 0;
    TGeoPoint anchor = m_entries[0].Position;
    std::int32_t anchorTrack = m_entries[0].TrackNr;
    bool haveReference = false;
    double reference = 0;
    for (int i = 1; i < n - 1; ++i) {
        TNMEAEntry &e = m_entries[std::size_t(i)];
        if (e.TrackNr != anchorTrack) {
            anchor = e.Position;
            anchorTrack = e.TrackNr;
            haveReference = false;
            continue;
        }
        bool stays = false;
        double course = reference;
        if (angleTest) {
            course = GeoBearing(m_entries[std::size_t(i - 1)].Position, e.Position);
            if (!haveReference) {
                reference = course;
                haveReference = true;
            } else if (std::fabs(course - reference) > angle) {
                stays = true;
                anchor = e.Position;
                reference = course;
            }
        }
        // Measuring from the anchor lets small steps add up: with a limit of 10 and steps of 4
        // metres on a straight line, 4 and 8 are dropped and 12 stays as the new anchor.
        if (!stays && distanceTest && GeoDistance(anchor, e.Position) > metres) {
            stays = true;
            anchor = e.Position;
            if (angleTest)
                reference = course;
        }
        if (!stays && m_entries[std::size_t(i + 1)].TrackNr == e.TrackNr && e.Used != 0) {
            e.Used = 0;
            ++dropped;
        }
    }
    if (deleteNow)
        DeleteUnused();
    return dropped;
}

int TNMEAList::ThinBySpeed(bool deleteNow, double speedKmh)
{
    const int n = Count();
    int dropped = 0;
    for (int i = 1; i < n - 1; ++i) {
        TNMEAEntry &e = m_entries[std::size_t(i)];
        const TNMEAEntry &previous = m_entries[std::size_t(i - 1)];
        if (e.TrackNr != previous.TrackNr)
            continue;
        // Entries with equal times have no speed, and the division below would be by zero.
        const double dt = e.Time - previous.Time;
        if (dt == 0)
            continue;
        // Metres become kilometres and days become hours: 25 metres in 36 seconds are 0.025 km /
        // 0.01 h = 2.5 km/h.
        const double speed = (GeoDistance(previous.Position, e.Position) / 1000.0) / (dt * 24.0);
        if (speed < speedKmh && m_entries[std::size_t(i + 1)].TrackNr == e.TrackNr && e.Used != 0) {
            e.Used = 0;
            ++dropped;
        }
    }
    if (deleteNow)
        DeleteUnused();
    return dropped;
}

// Keeps one entry per interval, counted from the last anchor: with 60 seconds and an entry every
// 25, those at 25 and 50 are dropped and the one at 75 becomes the next anchor. The last entry of
// a track also stays.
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

// The first pass deletes at once, so the later passes compare neighbours in the shortened list.
// These two only mark, so the speed pass still measures between direct neighbours, and one
// deletion at the end removes both sets.
int TNMEAList::Clean()
{
    const int first = ThinByCourse(true, 0, 10);
    ThinByCourse(false, 2, 1000);
    ThinBySpeed(false, 5);
    return first + DeleteUnused();
}

// The tracks come first because the thinning passes compare TrackNr to protect track ends.
int TNMEAList::CleanTrackPoints(TGeoPointArray &points)
{
    RebuildTracks();
    const int result = Clean();
    GetTrackPoints(points, nullptr);
    return result;
}

// Takes back what the filters marked; entries already deleted do not return.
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
    const auto before = m_entries.size();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const TNMEAEntry &e) { return e.Used == 0; }),
                    m_entries.end());
    return int(before - m_entries.size());
}
