#pragma once

// The activity events of the export's reading runs: their texts, the keys under which they are
// kept, and the event list that merges the events of one driver or vehicle coming from several
// sources (card days, vehicle-unit files, chart discs, other times, corrections).

#include "un_UniEreignis.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace DrovanaExp {

/**
 * The translated text of an activity or evaluation kind: 0 "RZ", 1 "BE", 2 "AR", 3 "LZ",
 * 4 "??", 5 "Man", 6 "Sum", 7 "LZ", 8 "SZ", 9 "Ok." and the six limit texts up to 15; any other
 * kind number as its number.
 */
QString GetTaetigkeitText(int typ);

/**
 * The remark of a corrected event: empty for a blank remark, else "Ursprünglicher Typ %s" with
 * the text of the kind before the correction, ": " and the remark.
 */
QString GetBemerkungEreignis(const TRecUniEreignis &ereignis);

/**
 * The kind shown for an event: the corrected kind of a correction, the event's own kind text
 * for an other time (kind 5), else the text of its kind.
 */
QString GetTypTextEreignis(const TRecUniEreignis &ereignis);

/**
 * The registration text of an event's vehicle: the producer's (Text1) when set, else the
 * nation text, a blank and the registration number (empty without a number).
 */
QString KennzeichenText(const TRecUniEreignis &ereignis);

/**
 * The driver key, by the sort entry of the general page: 1 the card number (30), 2 the
 * personnel number (30), else surname (36), first name (36) and card number (20); then the
 * begin as "yyyymmddhhnn" (a correction with running number 1: its begin before the
 * correction). Texts longer than their width are cut.
 */
QString BildeFahrerSchluessel(const TRecUniEreignis &ereignis, int sortierung);

/**
 * The vehicle key: the card number, then by the sort entry 1 the VIN (20), else the nation
 * text (4) and the registration (20); the begin as in the driver key and the co-driver flag.
 */
QString BildeFahrzeugSchluessel(const TRecUniEreignis &ereignis, int sortierung);

/**
 * The event list of a reading run: events in the text order of their keys; an event with a
 * key already present is merged into the stored one, except a correction with running number
 * 2 or more, which is kept as an event of its own beside it.
 */
class ExportEventList
{
public:
    /** The export variant (3 and 4 show local times), sort entry and time basis. */
    int Variante = 0;
    int Sortierung = 0;
    bool LokaleZeit = false;

    /**
     * Puts a driver event (times in UTC) under its driver key. Variants 3 and 4 keep the UTC
     * key and convert begin and end to local time when LokaleZeit is set.
     */
    void UebernehmeFahrerEreignis(const TRecUniEreignis &ereignis);
    /** Puts a vehicle event under its vehicle key; no time conversion. */
    void UebernehmeFahrzeugEreignis(const TRecUniEreignis &ereignis);

    /** Adds an event under its own key, never merged (the vehicles of the mileage export). */
    TObjUniEreignis *Fuege(const QString &schluessel, const TRecUniEreignis &ereignis);

    int Count() const { return int(m_liste.size()); }
    /** The events in key order (the list keeps them). */
    std::vector<TObjUniEreignis *> Ereignisse() const;
    QStringList Schluessel() const;
    void Clear() { m_liste.clear(); }

private:
    void Uebernehme(const QString &schluessel, const TRecUniEreignis &ereignis, bool fahrer);

    std::multimap<QString, std::unique_ptr<TObjUniEreignis>> m_liste;
};

} // namespace DrovanaExp
