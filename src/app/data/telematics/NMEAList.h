#pragma once
// Lists of GPS positions: reading NMEA 0183 text (RMC, GGA and the system's own PHVB sentence),
// writing the stored text of PHVB sentences
//   $PHVB,ddmmyyhhnnss[.zzz],lat,lon,alt*HH
// joining the RMC and GGA sentences of one second, tracks, thinning filters and the takeover of
// raw telematics positions into the stored GPS data.

#include "upBasisNMEA.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

class THvbConnection;

/** One track of a position list. */
struct TGeoTrack
{
    std::int32_t Nr = 0;
    /** Time of its first point. */
    TDateTime Von = 0;
    /** Time of its last point. */
    TDateTime Bis = 0;
    /** Metres along its points. */
    double Distance = 0;
    std::int32_t Count = 0;
    /** Blue-green-red order, 0x00BBGGRR. */
    std::uint32_t Color = 0;
};

using TGeoTrackArray = std::vector<TGeoTrack>;

/** The track colours, used by a track's position modulo 14. */
std::uint32_t NmeaTrackColor(int index);

/**
 * List of GPS positions (NMEA entries) in memory: the form every GPS function works on. Entries
 * keep the order of the text they came from until SortByTime.
 */
class TNMEAList
{
public:
    /** Progress of long operations (sender, overall fraction 0..1). */
    std::function<void(TNMEAList *, double)> OnProgress;
    std::int32_t ProgressPhase = 0;
    std::int32_t ProgressPhases = 1;
    /** Rebuilt by RebuildTracks; valid until the entries change. */
    TGeoTrackArray Tracks;

    // List access
    int Count() const { return int(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    TNMEAEntry *GetEntry(int index) { return &m_entries[std::size_t(index)]; }
    const TNMEAEntry &operator[](int index) const { return m_entries[std::size_t(index)]; }
    TNMEAEntry *FirstEntry() { return m_entries.empty() ? nullptr : &m_entries.front(); }
    TNMEAEntry *LastEntry() { return m_entries.empty() ? nullptr : &m_entries.back(); }
    const TNMEAEntry &First() const { return m_entries.front(); }
    const TNMEAEntry &Last() const { return m_entries.back(); }
    void Add(const TNMEAEntry &entry) { m_entries.push_back(entry); }
    void DeleteEntry(int index);
    void Clear() { m_entries.clear(); }
    /** Ascending by Time (stable). */
    void SortByTime();
    /** Search by halving over the sorted list: found, and the index where it is or would be. */
    bool FindTime(TDateTime time, int &index) const;
    /** The index of an entry with exactly this time, or -1. */
    int IndexOfTime(TDateTime time) const;

    // Progress
    /** -1 as phase or phase count leaves that value. */
    void DoProgress(int phase, int phases, double fraction);
    void NextPhase();

    // Reading and writing
    /**
     * Reads NMEA text (CR LF, CR or LF line ends); lines failing the checksum are skipped and
     * their numbers (from 1, empty lines not counted as failing) kept for RejectedLines().
     */
    bool LoadFromStream(const QByteArray &text, NmeaTypeSet accepted, bool append);
    /** The lines of the text read last that were no NMEA sentence (numbers from 1). */
    const std::vector<int> &RejectedLines() const { return m_rejected; }
    /** One phase: every PHVB and RMC entry as a PHVB line. Returns 0. */
    int SaveToStream(QByteArray &out);
    /** Two phases: RMC and GGA joined first, then written. Returns the joined pairs. */
    int SaveCompactToStream(QByteArray &out);
    int WriteToStream(QByteArray &out, bool compact);
    /** Joins GGA sentences into the RMC sentence of the same second. Returns the pairs. */
    int MergeRMCGGA(int phase, int phases);
    /** Moves the entries of one calendar day into the target. Returns how many were added. */
    int ExtractDay(TNMEAList &target, TDateTime day);
    /** The PHVB line of an entry with its checksum (no line end). */
    static QByteArray PHVBSentence(const TNMEAEntry &entry);

    // Tracks and thinning
    int SplitIntoTracks(bool gapInSeconds, double maxGap, double maxDistance);
    int FilterTracks(int minCount, double minSeconds, double minMetres);
    void AssignTrackNumbers(const TGeoTrackArray &tracks);
    /** Gap 600 s, no distance limit; at least 3 points and 30 s. Returns the track count. */
    int RebuildTracks();
    int GetTrackPoints(TGeoPointArray &points, TGeoTrack *track);
    int GetTrackPointsByIndex(TGeoPointArray &points, int index);
    int DropInvalidFixes(bool deleteNow);
    int ThinByCourse(bool deleteNow, double angle, double metres);
    int ThinBySpeed(bool deleteNow, double speedKmh);
    int FilterTime(bool deleteNow, double intervalDays);
    int Clean();
    int CleanTrackPoints(TGeoPointArray &points);
    int MarkAll();
    int DeleteUnused();

    /**
     * Moves the raw telematics positions of TMGPSDaten into the stored GPS data (GeoDaten), one
     * device-day at a time: each day's store, marking and deletion share one transaction, so a
     * failure loses nothing and a later run completes the rest. Returns false with the reason
     * when a device-day could not be taken over. The connection defaults to "dbHVABS".
     */
    bool UebernehmeTMGPSDaten(THvbConnection *connection = nullptr, QString *error = nullptr);

private:
    struct Trig;
    using TrigArray = std::vector<Trig>;
    TrigArray trigOfEntries() const;
    static Trig trigOf(const TGeoPoint &p);
    int splitIntoTracks(bool gapInSeconds, double maxGap, double maxDistance,
                        const TrigArray *trigArray = nullptr);
    int clean(TrigArray &trig);
    int thinByCourse(TrigArray &trig, bool deleteNow, double angle, double metres);
    int thinBySpeed(TrigArray &trig, bool deleteNow, double speedKmh);
    int deleteUnused(TrigArray *trig);
    void removeMarked(const std::vector<char> &marked);
    std::vector<TNMEAEntry> m_entries;
    std::vector<int> m_rejected;
};
