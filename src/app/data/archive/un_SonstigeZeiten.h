#pragma once

// The other times of one driver card and one day, as the protocols, the working-time check and
// the disposition read them: loaded from table SonstigeZeiten with the tenant's time groups.

#include "tu_Einstellungen.h"
#include "tu_KartenZusatz.h"

#include <QString>

#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;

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

    /** Replaces the list by the day's rows (ordered by Datum, Beginn); true with one or more. */
    bool LeseSaetze();
    /** The items in the order they were added (loading: by begin); one per begin second. */
    const std::vector<std::unique_ptr<TObjSatz>> &GetListe() const { return m_liste; }
    /** The item's key: its begin as "yyyymmddhhnnss". */
    static QString Schluessel(const TRecSonstigeZeiten &rec);
    /** Adds an item unless an item with the same begin key is listed. */
    void Hinzufuegen(const TRecSonstigeZeiten &rec);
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
};
