#pragma once

// The user groups of a tenant as the group dialog edits them: the members and the free users,
// the granted and the free rights of the catalogue, and the save of a group with its members
// and rights in one transaction.

#include "tu_SVStruktur.h"

#include <QString>
#include <QStringList>

#include <vector>

class THvbConnection;

/** A user as the member lists show him. */
struct TObjBenutzer
{
    int ID = -1;
    QString Benutzer;
    QString Beschreibung;
    QString Nachname;
    QString Vorname;
    /** "%s: %s %s": login name, last name, first name. */
    QString Anzeige() const;
};

/** A method of the rights catalogue with the names of its object group and right. */
struct TObjMethode
{
    int ID = -1;
    int Gruppe = -1;
    int Recht = -1;
    QString GruppenName;
    QString RechtName;
    /** "%8.8d %8.8d": object group and right, so the lists sort by group, then right. */
    QString Schluessel() const;
};

struct TSVGruppenListen
{
    std::vector<TObjBenutzer> Mitglieder;
    std::vector<TObjBenutzer> FreieBenutzer; ///< users of every tenant who are no member
    std::vector<TObjMethode> Rechte;
    std::vector<TObjMethode> FreieRechte;
};

/**
 * The four lists of the group (ID 0 for a new group: no member, no right). Rights of object
 * groups that are not offered (510 "Tag") are in neither list. False with the engine's text.
 */
bool loadGroupLists(THvbConnection *connection, int gruppenID, TSVGruppenListen &listen,
                    QString &fehler);

/** The number proposed for a new group of the tenant: the highest plus 1 (1 for the first). */
int SVGruppenVorschlag(THvbConnection *connection, int mandant);

/**
 * Writes the group row (inserted when its ID is 0, else updated), its members and its rights
 * in one transaction: on any failure nothing is stored and fehler holds the engine's text.
 * On success the group's ID is set.
 */
bool saveGroup(THvbConnection *connection, TRecBenutzerGruppe rec, int &id,
               const std::vector<TObjBenutzer> &mitglieder, const std::vector<TObjMethode> &rechte,
               QString &fehler);

/**
 * Moves the users of the login names (every one when empty) from one list to the other: each
 * login name once in the target, both lists in login-name order.
 */
void moveGroupUsers(std::vector<TObjBenutzer> &von, std::vector<TObjBenutzer> &nach,
                    const QStringList &benutzer);

/**
 * Moves the rights of the keys (every one when empty) from one list to the other: each key once
 * in the target, both lists in key order (object group, then right).
 */
void moveGroupRights(std::vector<TObjMethode> &von, std::vector<TObjMethode> &nach,
                     const QStringList &schluessel);

/**
 * The user groups of the tenant for the groups overview: the condition, the order of the
 * search column (0 group, 1 name, 2 short name).
 */
QString BenutzergruppenUebersichtSQL(const QString &where, int suchfeld, bool absteigend);
