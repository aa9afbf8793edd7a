#pragma once
// Lists of GPS positions read from and written as NMEA 0183 text.
//
// Reads RMC and GGA sentences of any talker and the system's own position sentence PHVB, which
// carries one complete position with its date:
//   $PHVB,<yyyymmdd>,<hhmmss.zzz>,<lat deg>,<lng deg>,<alt m>,<speed km/h>,<course
//   deg>,<sats>,<status>*HH
// Every sentence must carry a valid checksum; lines that fail any check are skipped, so damaged
// text yields fewer positions, never a failure.

#include "tu_hlibTy.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

/** One position. */
struct TNMEAEntry
{
    enum TArt : std::uint8_t { PHVB, RMC, GGA };
    TDateTime Zeit = 0;
    double Lat = 0;
    double Lng = 0;
    double Alt = 0;
    /** km/h */
    double Geschw = 0;
    double Kurs = 0;
    int Satelliten = 0;
    int Status = 0;
    TArt Art = PHVB;
};

class TNMEAList
{
public:
    /** Which sentences a read accepts. */
    enum class TSaetze { NurPHVB, PHVBRMCGGA };

    /** Reports the progress of long operations (sender, fraction 0..1). */
    std::function<void(TNMEAList *, double)> OnProgress;

    /** Reads the text; replaces the entries unless anhaengen. Returns the number read. */
    int LoadFromStream(const QByteArray &text, TSaetze saetze, bool anhaengen);
    /** Every entry as a PHVB line. */
    QByteArray SaveToStream() const;
    /** PHVB lines with the RMC and GGA entries of one second joined into one position. */
    QByteArray SaveCompactToStream() const;
    void SortByTime();
    /**
     * Moves every entry of the calendar day of zeit into the target, dropping those whose time
     * stamp the target already holds; sorts the target. Returns the number moved.
     */
    int ExtractDay(TNMEAList &ziel, TDateTime zeit);
    void DeleteEntry(int index);
    const TNMEAEntry &FirstEntry() const { return m_eintraege.front(); }
    const TNMEAEntry &LastEntry() const { return m_eintraege.back(); }

    int Count() const { return int(m_eintraege.size()); }
    bool IsEmpty() const { return m_eintraege.empty(); }
    const TNMEAEntry &operator[](int i) const { return m_eintraege[std::size_t(i)]; }
    void Add(const TNMEAEntry &e) { m_eintraege.push_back(e); }
    void Clear() { m_eintraege.clear(); }

    /** The PHVB sentence of an entry with its checksum (no line end). */
    static QByteArray PHVBSatz(const TNMEAEntry &e);
    /** A time stamp to whole milliseconds: equal stamps compare equal. */
    static std::int64_t ZeitSchluessel(TDateTime zeit);

private:
    std::vector<TNMEAEntry> m_eintraege;
};
