#pragma once

// What the monthly evaluation of the customer firm Marvenna reads: the month's period, the
// select of the corrections of digital data, the merged event list with its own key (driver,
// begin and end minute) and the corrections that replace or remove card activities, the
// master data of the drivers and the day code and work class of the other times.

#include "fo_TagesprotokollFahrer_logic.h"

#include <QHash>

#include <map>

struct TRecZeitGruppen;

/** The first day of the month 00:00 and its last day 23:59:59.999; in local time from the day
 *  before, both converted to UTC. */
void MarvennaZeitraum(int jahr, int monat, bool lokal, TDateTime &von, TDateTime &bis);

/**
 * The select of the corrections (table EditDigitaleDaten) of the selection's tenant, name,
 * card-number and group ranges in the period, in the order of the sort choice.
 */
ProtocolSelect MarvennaKorrekturenSelect(const DriverProtocolSelection &auswahl, TDateTime von,
                                         TDateTime bis, const ProtocolAccessList &replaceACL = {});

/** The day code of a correction: the translated short text of its edited kind. */
QString MarvennaKorrekturKuerzel(int typEdit);

/** The work class of an other-time group by its configured symbol (0..3, 4 none). */
int MarvennaSonstigeKlasse(const TRecZeitGruppen &gruppen, int gruppe);

/** The six master-data columns of a driver's card. */
struct MarvennaStammdaten
{
    double Basisgehalt = 0;
    TDateTime ArbeitsstundenTag = 0;
    int StreckenkostenKZ = 0, BonusKZ = 0, FahrerZuschlagKZ = 0, TourismusfahrtenKZ = 0;
};
/** The master data of the row a card select is on (Karten columns). */
MarvennaStammdaten MarvennaStammdatenAus(const THvbQuery &query);

/**
 * An event of the shared card-day, other-time and chart-disc reading as the evaluation takes
 * it: an other time gets its group's short name as day code and its symbol's work class; card
 * and disc events get no day code, the vehicle text as registration and, read from a stored
 * row, a count of 1; the card's master data are added. Team driving counts only for a card
 * inserted in the co-driver slot with the driving status crew.
 */
TRecUniEreignis MarvennaEreignisAusLeser(const TRecUniEreignis &gelesen,
                                         const TRecZeitGruppen &gruppen,
                                         const QHash<QString, MarvennaStammdaten> &stammdaten);

/**
 * The event list of the evaluation. Key: the driver by the sort choice (surname, first names
 * and card number; card number; personnel number), then begin and end as "yyyymmddhhnn"; an
 * edited event with running number 1 keys on its original period. An event whose key exists
 * merges into the stored one (counts summed; vehicle, kind and code taken; the later end wins;
 * an edited event replaces kind, period and edit fields) unless its running number is above 1.
 */
class MarvennaEreignisliste
{
public:
    explicit MarvennaEreignisliste(int sortierung = 0) : m_sortierung(sortierung) {}

    QByteArray Schluessel(const TRecUniEreignis &event) const;
    void Add(TRecUniEreignis event);
    /**
     * Takes one correction row (as an event with the edit fields): a changed activity (edited
     * kind 0..3) is added, with the period a preceding row stored; a row above 3 with running
     * number below 2 stores its period, and kind 4 removes the event of its key.
     */
    void AddKorrektur(TRecUniEreignis event);
    /** Removes the first event of that key; false when none has it. */
    bool Remove(const QByteArray &key);

    std::size_t size() const { return m_events.size(); }
    /** The events in key order. */
    std::vector<TRecUniEreignis> Ereignisse() const;

private:
    int m_sortierung = 0;
    std::multimap<QByteArray, TRecUniEreignis> m_events;
    bool m_offen = false;
    TDateTime m_offenBeginn = 0, m_offenEnde = 0;
};

/**
 * Reads the opened corrections select into the list (each row one correction); the master
 * data of each row's card go into `stammdaten`. Stops when `abbruch` says so.
 */
void readMarvennaCorrections(THvbQuery &query, int mandant, MarvennaEreignisliste &liste,
                             QHash<QString, MarvennaStammdaten> &stammdaten,
                             const std::function<bool()> &abbruch = {});
