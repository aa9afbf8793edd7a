#pragma once

// The other times of one driver card and one day, as the protocols, the working-time check and
// the disposition read them and the other-times windows edit and store them: loaded from table
// SonstigeZeiten with the tenant's time groups, saved day by day with the day row of kind 400.

#include "tu_Einstellungen.h"
#include "tu_KartenZusatz.h"

#include <QString>

#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;
class tuSonstigeZeiten;
class tuTage;

/** One item of the other times: the time group's name and short name and the row. */
class TObjSatz final
{
public:
    QString Gruppenname;
    QString Gruppenkuerzel;
    TRecSonstigeZeiten Rec;
};

/**
 * Reader of the other times of one card and day. Set Mandant, ID_Karte and Datum, call
 * LeseSaetze, then walk GetListe. The tenant's time groups are read on the first load and kept
 * for the object's life.
 */
class TObjSonstigeZeiten final
{
public:
    explicit TObjSonstigeZeiten(THvbConnection *connection);
    ~TObjSonstigeZeiten();
    TObjSonstigeZeiten(const TObjSonstigeZeiten &) = delete;
    TObjSonstigeZeiten &operator=(const TObjSonstigeZeiten &) = delete;

    int Mandant = 0;
    int ID_Karte = -1;
    TDateTime Datum = 0; ///< only the date part is used
    /** The user who saves: written into ErfBenutzer and UpdBenutzer (8 characters kept). */
    QString Benutzer;

    /** Replaces the list by the day's rows (ordered by Datum, Beginn); true with one or more. */
    bool LeseSaetze();
    /**
     * Loads the rows of the card's day for the tenant (Mandant, ID_Karte and Datum are set)
     * and gives the items; none when there are none or the load fails.
     */
    const std::vector<std::unique_ptr<TObjSatz>> &LeseTag(int mandant, int karte, TDateTime tag);
    /** The items in the order they were added (loading: by begin); one per begin second. */
    const std::vector<std::unique_ptr<TObjSatz>> &GetListe() const { return m_liste; }
    /** The item's key: its begin as "yyyymmddhhnnss". */
    static QString Schluessel(const TRecSonstigeZeiten &rec);
    /** Adds an item unless an item with the same begin key is listed; true when added. */
    bool Hinzufuegen(const TRecSonstigeZeiten &rec);
    /**
     * Replaces the item at the index: it is removed and the record appended. A record whose
     * begin equals another item's begin is refused (false) and the old item stays in place.
     */
    bool Ersetzen(int index, const TRecSonstigeZeiten &rec);
    /** Removes the item at the index; an index outside the list is ignored. */
    void Loeschen(int index);
    /**
     * Whether the period beginn..ende (times of day, cut to the minute) overlaps an item other
     * than the one at the skipped index (-1 for a new period): each begins before the other
     * ends, or both begin in the same minute. Periods that only touch do not overlap.
     */
    bool Ueberschneidung(int ueberspringen, TDateTime beginn, TDateTime ende) const;
    /**
     * Rewrites the day's rows from the list and keeps the day row of kind 400 in step (deleted
     * with an empty list), all in one transaction. False, with nothing changed, when any
     * statement failed; Fehler() then says why.
     */
    bool Speichern();
    /** The text of the last failed save. */
    QString Fehler() const { return m_fehler; }
    /** The group's activity kind as 0-based slot; 4 when unset, unknown or not loaded. */
    int GetGruppenArt(int gruppe) const;
    /** The group's activity kind as stored (1-based, 0 = not set or outside 0..9). */
    int GetGruppenWert(int gruppe) const;
    /** The time groups in use (read on the first LeseSaetze). */
    const TRecZeitGruppen &Gruppen() const { return m_gruppen; }
    /** Sets the groups (for callers that already hold them); counts as loaded. */
    void SetGruppen(const TRecZeitGruppen &gruppen);
    /** The language number the groups are read with; default: the program's language. */
    void SetSprache(int sprache) { m_sprache = sprache; }

private:
    THvbConnection *m_connection = nullptr;
    std::vector<std::unique_ptr<TObjSatz>> m_liste;
    TRecZeitGruppen m_gruppen;
    bool m_gruppenGeladen = false;
    int m_sprache = -1;
    std::unique_ptr<THvbQuery> m_select;
    std::unique_ptr<THvbQuery> m_delete;
    std::unique_ptr<tuSonstigeZeiten> m_tabelle;
    std::unique_ptr<tuTage> m_tage;
    QString m_fehler;

    bool speichernInTransaktion();
};

/** The time of day of a date-time (the whole days removed). */
TDateTime ZeitAnteil(TDateTime value);
