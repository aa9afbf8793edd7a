#pragma once

// The organisation tree of one tenant as the structure window edits it: the units with the
// vehicles, cards and user groups assigned to them, the free lists, and the save that writes
// the edits into SVStruktur and SVACL in one transaction.

#include "un_StrukturDatei.h"

#include <QString>

#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;

/** One entry of an assignment list: a vehicle, card or user group. */
struct TObjStamm
{
    int Art = 0;        ///< 1 user group, 3 vehicle, 4 card
    int KartenArt = -1; ///< Kartentyp of a card, else -1
    int ID = 0;
    QString Text1;  ///< group number, plate text, card name
    QString Text2;  ///< group name, VIN, card number
    int Status = 1; ///< 1 as loaded, 0 moved since loading

    /** The key the lists sort by (case-insensitively). */
    QString Schluessel() const;
    /** The text of the list views: "text1 - text2 (ID)". */
    QString Anzeige() const;
};

using TStammListe = std::vector<TObjStamm>;

/** The kinds of assignment lists, in the order they are saved. */
inline constexpr int SVListenArten[3] = {3, 4, 1};

/** A unit of the tree. */
class TObjSVEinheit
{
public:
    int ID = 0;
    int Mandant = 0;
    int Ebene = -1;
    int ID_Parent = -1;
    QString Bezeichnung;
    QString Kuerzel;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
    /** 0 new (not stored), 1 stored and unchanged, 2 stored with a changed name. */
    int Status = 0;
    /** Per kind (3, 4, 1): 0 not loaded, 1 loaded and unchanged, 2 changed. */
    int ListenStatus(int art) const;
    void SetListenStatus(int art, int status);

    TStammListe &Liste(int art);
    const TStammListe &Liste(int art) const;
    bool HatObjekt(int art, int id) const;

    TObjSVEinheit *Parent = nullptr;
    std::vector<std::unique_ptr<TObjSVEinheit>> Kinder;

private:
    TStammListe m_fahrzeuge, m_karten, m_gruppen;
    int m_status[3] = {0, 0, 0};
};

/** Adds an entry at its place by key. */
void insertEntry(TStammListe &liste, TObjStamm eintrag);

class TSVBaum
{
public:
    explicit TSVBaum(THvbConnection *connection);
    ~TSVBaum();

    int Mandant() const { return m_mandant; }

    /**
     * Loads the tenant's units in level order (a unit under the one its ID_Parent names, a
     * further top row replacing the tree read so far, a row without parent left out) with
     * their assignments. False with the engine's text.
     */
    bool Laden(int mandant, QString &fehler);
    /** Fills the free lists: what no unit of any tenant holds, of the tenant or public. */
    bool LadeFreieObjekte(QString &fehler);
    /** Whether a stored structure was loaded (the import asks before it replaces one). */
    bool AusDatenbank() const { return m_ausDatenbank; }

    /** Adds the top unit of an empty tree: new, named after level 0 and the tenant. */
    TObjSVEinheit *createRoot(const QString &ebenenName);

    const std::vector<std::unique_ptr<TObjSVEinheit>> &Wurzeln() const { return m_wurzeln; }
    /** Every unit in node order: a unit before its children. */
    std::vector<TObjSVEinheit *> Knoten() const;

    /** A new unit as the last child of the parent, one level below it. */
    TObjSVEinheit *NeueEinheit(TObjSVEinheit *parent, const QString &name);
    /**
     * Removes a unit without children: its entries go back to the free lists, a stored unit's
     * ID is remembered for the save. False for a unit with children.
     */
    bool deleteUnit(TObjSVEinheit *einheit);
    /**
     * Moves entries of one kind between the free list and the unit: those at the positions of
     * the source list, or all of them when none are given. The moved entries are marked moved.
     */
    void Verschiebe(int art, TObjSVEinheit *einheit, bool zurEinheit,
                    const std::vector<int> &positionen = {});
    TStammListe &Frei(int art);

    /**
     * Replaces the tree by the lines of a structure file: the units present are removed as
     * deleteUnit does (their entries freed, the stored ones deleted by the next save) and
     * the lines become new units. Nothing is written before the save.
     */
    void Importiere(const std::vector<TStrukturZeile> &zeilen);
    /** The lines of the structure file of the tree. */
    std::vector<TStrukturZeile> ExportZeilen() const;

    /**
     * Writes the edits in one transaction: the units in node order (new ones inserted with
     * record numbers, renamed ones updated), the moved entries' assignments, the deleted units
     * with their assignments, and the removal of the freed entries' assignments. On a failure
     * everything is rolled back, the tree keeps its states for another try and fehler holds the
     * engine's text. True when committed.
     */
    bool Speichern(const QString &benutzer, double jetzt, QString &fehler);

private:
    bool loadAssignments(QString &fehler);
    bool loadList(THvbQuery &q, int art, bool frei, QString &fehler);
    void Entferne(TObjSVEinheit *einheit);

    THvbConnection *m_connection;
    int m_mandant = 0;
    bool m_ausDatenbank = false;
    std::vector<std::unique_ptr<TObjSVEinheit>> m_wurzeln;
    std::vector<int> m_geloescht;
    TStammListe m_freiFahrzeuge, m_freiKarten, m_freiGruppen;
};
