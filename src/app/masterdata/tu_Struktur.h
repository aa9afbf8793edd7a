#pragma once

// The organisation structure of one tenant, read into memory: units in a tree, users, user
// groups and their rights, and for every unit the rights each user holds there. Answers rights
// questions and rewrites the access-list placeholders of select texts.

#include "access_list.h"
#include "tu_Einstellungen.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class THvbConnection;
class THvbQuery;
class TObjACL;
class tuBenutzer;

/** Object types of the membership relation SVACL. */
enum TSVObjektTyp : int {
    svoEinheitGruppe = 1,  // unit holds a user group
    svoGruppeBenutzer = 2, // user group holds a user
    svoFahrzeug = 3,
    svoKarte = 4,
    svoGeraet = 8,
};

struct tuBenutzerItem
{
    int ID = 0;
    int Mandant = 0;
    QString Benutzer;
    QString Beschreibung;
    QString Nachname;
    QString Vorname;
};

struct tuBenutzergruppeItem
{
    int ID = 0;
    int Mandant = 0;
    int Gruppe = 0;
    QString Bezeichnung;
    QString Kuerzel;
    std::vector<tuBenutzerItem *> Mitglieder;
};

/** A right given to a user group (one row of SVMETHODENRELATION with its SVMETHODE). */
struct tuRechteItem
{
    int ID_Gruppe = 0; // the user group's ID
    int ID_Methode = 0;
    int Gruppe = 0; // right group
    int Recht = 0;  // right number
    QString Beschreibung;
    QString Kuerzel;
};

/** A right a user holds in a unit, through one of his groups. */
struct tuBenutzerRechteItem
{
    int ID_Benutzer = 0;
    int ID_Benutzergruppe = 0;
    int ID_Methode = 0;
    int Gruppe = 0;
    int Recht = 0;
    const tuRechteItem *Quelle = nullptr; // the group right it comes from

    QString Beschreibung() const { return Quelle ? Quelle->Beschreibung : QString(); }
    QString Kuerzel() const { return Quelle ? Quelle->Kuerzel : QString(); }
};

/** An organisation unit. */
struct tuStrukturBlatt
{
    int ID = 0;
    int Mandant = 0;
    int Ebene = 0;
    int ID_Parent = -1;
    QString Bezeichnung;
    QString Kuerzel;
    std::vector<tuStrukturBlatt *> Kinder;
    std::vector<tuBenutzerItem *> Benutzer;
    std::vector<tuBenutzergruppeItem *> Gruppen;
    std::vector<tuBenutzerRechteItem> Rechte;
};

using TRechteListe = std::vector<const tuBenutzerRechteItem *>;

/**
 * The structure of one tenant. Lists handed out hold references into the tree; they stay valid
 * until the next LadeStruktur. Used from the main thread only.
 */
class tuStrukturBaum
{
public:
    explicit tuStrukturBaum(THvbConnection *connection = nullptr);
    ~tuStrukturBaum();
    tuStrukturBaum(const tuStrukturBaum &) = delete;
    tuStrukturBaum &operator=(const tuStrukturBaum &) = delete;

    /** The connection the tree reads from (none: the connection "dbHVABS"). */
    void SetConnection(THvbConnection *connection);

    /**
     * Reads the tenant's structure settings; when the structure administration is active,
     * loads units, users, groups, members, group rights and the rights of every user in every
     * unit, otherwise frees everything. Database errors reach the caller as a false result
     * (the tree is then empty).
     */
    bool LadeStruktur(int mandant);
    bool IsStrukturverwaltungAktiv() const { return m_sv.Aktiv; }
    /** The tenant of the last LadeStruktur; -1 before the first. */
    int Mandant() const { return m_mandant; }
    const TRecEinstellungenSV &Einstellungen() const { return m_sv; }

    /**
     * Replaces the first WHERE placeholder (and, when present, the FROM placeholder before it)
     * by the access condition of the user's units holding the right; inactive by nothing. A
     * select without the WHERE placeholder comes back unchanged.
     */
    QString ReplaceACL(const QString &select, const QString &fromPlatzhalter,
                       const QString &wherePlatzhalter, const QString &fromPrefix,
                       const QString &fromSuffix, const QString &wherePrefix,
                       const QString &whereSuffix, const QString &alias, int objektTyp,
                       int benutzerId, int gruppe, int recht) const;
    /** ReplaceACL with "{FROMACL}", "{WHEREACL}", "," and "and", as the lists call it. */
    QString ReplaceACL(const QString &select, const QString &alias, int objektTyp, int benutzerId,
                       int gruppe, int recht) const;
    QString GetACLWhere(const QString &alias, int objektTyp, int benutzerId, int gruppe,
                        int recht) const;

    /** The user's rights in the units of an object (right group or number -1: any). */
    TRechteListe GetObjektRechte(int objektTyp, int benutzerId, int objektId, int gruppe = -1,
                                 int recht = -1);
    static bool HatRecht(const TRechteListe &liste, int benutzerId, int gruppe, int recht);
    /** Unit names from the root down for the object's unit where the user holds a right. */
    QStringList GetStrukturPfad(int objektTyp, int benutzerId, int objektId);
    std::vector<const tuStrukturBlatt *> GetEinheitenMitRecht(int benutzerId, int gruppe,
                                                              int recht) const;
    std::vector<const tuStrukturBlatt *> GetPfad(int einheitId) const;
    QStringList GetPfadNamen(int einheitId) const;

    const tuStrukturBlatt *FindEinheit(int id) const;
    const tuBenutzerItem *FindBenutzer(int id) const;
    const tuBenutzergruppeItem *FindGruppe(int id) const;

    const tuStrukturBlatt *Wurzel() const { return m_wurzel; }
    const std::vector<std::unique_ptr<tuStrukturBlatt>> &Einheiten() const { return m_einheiten; }
    const std::vector<std::unique_ptr<tuBenutzergruppeItem>> &Gruppen() const { return m_gruppen; }
    const std::vector<std::unique_ptr<tuRechteItem>> &Gruppenrechte() const
    {
        return m_gruppenrechte;
    }

private:
    void Leeren();
    bool LadeStrukturEinheiten(int mandant);
    bool LadeBenutzerUndRechte(int mandant);
    void LadeGruppenZuordnung(tuStrukturBlatt *einheit);
    void VererbeGruppe(tuStrukturBlatt *einheit, tuBenutzergruppeItem *gruppe);
    void removeRights(tuStrukturBlatt *einheit, const std::vector<int> &benutzer);
    void SammleBenutzer();
    std::unique_ptr<THvbQuery> NeueQuery(const QString &sql) const;
    /** The units of an object's SVACL rows, in row order. */
    std::vector<int> ObjektEinheiten(int objektTyp, int objektId);

    THvbConnection *m_connection = nullptr;
    TRecEinstellungenSV m_sv;
    int m_mandant = -1;
    std::vector<std::unique_ptr<tuStrukturBlatt>> m_einheiten;
    std::vector<std::unique_ptr<tuBenutzerItem>> m_benutzer;
    std::vector<std::unique_ptr<tuBenutzergruppeItem>> m_gruppen;
    std::vector<std::unique_ptr<tuRechteItem>> m_gruppenrechte;
    std::unordered_map<int, tuStrukturBlatt *> m_einheitNachId;
    std::unordered_map<int, tuBenutzerItem *> m_benutzerNachId;
    std::unordered_map<int, tuBenutzergruppeItem *> m_gruppeNachId;
    /** Rights of each group (by the group's ID), in the order read. */
    std::unordered_map<int, std::vector<const tuRechteItem *>> m_rechteNachGruppe;
    /** Groups attached to each unit (SVACL type 1), in the order read. */
    std::unordered_map<int, std::vector<int>> m_gruppenNachEinheit;
    /** Users who were given rights items in some unit during this load. */
    std::unordered_set<int> m_benutzerMitRechten;
    tuStrukturBlatt *m_wurzel = nullptr;
};

/** The program's one structure tree, created on first use (empty and inactive). */
tuStrukturBaum *GetStrukturBaum();

/**
 * The one way to a user's rights: loads the tenant's structure into the program's one tree
 * (GetStrukturBaum) and, when the structure administration is active there, the user's rights
 * into acl; otherwise acl is inactive and every check passes. Lists that apply the access list
 * read the same tree, so a window and the menu never disagree on whether rights apply. Returns
 * whether the structure administration is active.
 */
bool LoadUserRights(THvbConnection *connection, tuBenutzer *benutzer, int mandant, TObjACL &acl);

/**
 * The access-list filter of a user on a loaded tree: restricting while the tree's structure
 * administration is active, inactive otherwise. The tree must outlive the filter.
 */
AccessListFilter MakeAccessListFilter(const tuStrukturBaum &baum, int benutzerId);
