#pragma once
// Builds drivers' activity lists for the check engine tests and runs the engine over them.

#include "tu_AZK.h"
#include "tu_hlib.h"

#include <QString>

#include <cmath>
#include <memory>
#include <vector>

namespace azktest {

enum Kind { Rest = 0, Avail = 1, Work = 2, Drive = 3 };

constexpr double Min = 1.0 / 1440.0;
constexpr double Hour = 1.0 / 24.0;

inline double H(int hours, int minutes = 0)
{
    return (hours * 60 + minutes) * Min;
}

/** One driver's activities, appended back to back from a start time. */
class Timeline
{
public:
    explicit Timeline(TDateTime start, QString karte = QStringLiteral("D1000000000001"),
                      QString nachname = QStringLiteral("Muster"),
                      QString vorname = QStringLiteral("Max"))
        : m_time(start), m_karte(std::move(karte)), m_nachname(std::move(nachname)),
          m_vorname(std::move(vorname))
    {
    }

    /** Appends an activity of the given length in minutes. */
    Timeline &Add(int kind, double minutes, std::uint8_t team = 0, int bedingung = 0)
    {
        auto e = std::make_unique<TObjUniEreignis>();
        e->Kartennummer = m_karte;
        e->Nachname = m_nachname;
        e->Vorname = m_vorname;
        e->ID_Karte = 7;
        e->GebDatum = EncodeDateTime(1970, 5, 17);
        e->Beginn = m_time;
        e->Ende = m_time + minutes * Min;
        e->Typ = kind;
        e->Team = team;
        e->RegNr = QStringLiteral("D HH-AB 123");
        if (bedingung) {
            e->Bedingung = bedingung;
            e->BedingungZeit = m_time;
        }
        m_time = e->Ende;
        m_events.push_back(std::move(e));
        return *this;
    }
    Timeline &Drive(double minutes, std::uint8_t team = 0)
    {
        return Add(azktest::Drive, minutes, team);
    }
    Timeline &Work(double minutes, std::uint8_t team = 0)
    {
        return Add(azktest::Work, minutes, team);
    }
    Timeline &Rest(double minutes, std::uint8_t team = 0)
    {
        return Add(azktest::Rest, minutes, team);
    }
    Timeline &Avail(double minutes, std::uint8_t team = 0)
    {
        return Add(azktest::Avail, minutes, team);
    }
    /** Rest up to the given moment. */
    Timeline &RestUntil(TDateTime t) { return Rest(std::round((t - m_time) / Min)); }
    /** Appends a raw event (for overlaps and bad input); the clock moves to its end. */
    Timeline &Raw(int kind, TDateTime beginn, TDateTime ende)
    {
        Add(kind, 1);
        m_events.back()->Beginn = beginn;
        m_events.back()->Ende = ende;
        m_time = ende;
        return *this;
    }
    TObjUniEreignis &Last() { return *m_events.back(); }
    TDateTime Now() const { return m_time; }

    TEreignisListe List() const
    {
        TEreignisListe list;
        for (const auto &e : m_events)
            list.push_back(e.get());
        return list;
    }

private:
    TDateTime m_time;
    QString m_karte, m_nachname, m_vorname;
    std::vector<std::unique_ptr<TObjUniEreignis>> m_events;
};

/** One result as the tests compare it: limit and value in minutes (counts as they are). */
struct Found
{
    int code = 0;
    int art = 0;
    double limit = 0;
    double value = 0;
    int qualifier = 0;
    TDateTime beginn = 0;
    TDateTime ende = 0;
    int team = 0;
};

/** The rows of a rule set: the standard values of 561/2006 with the German working-time law. */
std::vector<TObjUW> RuleSet(const QString &uaNr, int uaTyp, int kzAZG, int pers = 0);
/** The AETR standard values (no working-time law). */
std::vector<TObjUW> AETRSet(const QString &uaNr);
/** The 561/2006 values with the Austrian working-time law. */
std::vector<TObjUW> AustrianSet(const QString &uaNr);
void SetParam(std::vector<TObjUW> &rows, int nr, double soll, int aktiv = 1, double tol = 0);

/** Runs the checker over all drivers of the list; the results in the order found. */
std::vector<Found> Check(const TEreignisListe &events, const std::vector<TObjUW> &rows,
                         const QString &tag, const QString &woche, bool ohneToleranz = false,
                         TErgebnisListe *keep = nullptr);

std::vector<Found> WithCode(const std::vector<Found> &found, int code);

} // namespace azktest
