#pragma once

// What the structure administration's main window decides without widgets: the rights of its
// actions, the tenant menu and the stored activation of the structure administration.

#include <QString>

#include <vector>

class TObjACL;
class THvbConnection;

/** The actions of the main window the rights switch on and off. */
struct TSVAktionsrechte
{
    bool Benutzerwechsel = false; ///< user object group 10, right 9010 "Wechsel"
    bool Struktur = false;        ///< "&Struktur bearbeiten": any right of group 40
    bool Einstellungen = false;   ///< any right of group 610
    bool Benutzer = false;        ///< any right of group 10
    bool Gruppe = false;          ///< any right of group 20
    bool Mandanten = false;       ///< any right of group 30

    bool operator==(const TSVAktionsrechte &) const = default;
};

/** The level from which a user is a system user with every action. */
constexpr int SVSystembenutzerStufe = 10000;

/**
 * Every action for a system user; otherwise each by one test of the rights (right 0: any right
 * of the object group). Without rights every test fails.
 */
TSVAktionsrechte SVAktionsrechte(int stufe, const TObjACL *acl);

/** The level from which a user is an administrator. */
constexpr int SVAdministratorStufe = 9000;

/**
 * Whether an administrator's actions stand open although no group grants him a right: while
 * the tenant has no user group yet, nobody holds a right of the tenant, and whoever activates
 * the structure administration (an administrator) must be able to build the structure and its
 * groups. Once the tenant has a group, the groups decide.
 */
bool SVAdministratorOhneGruppen(int stufe, int gruppenDesMandanten);

/** The number of user groups of the tenant; -1 when it cannot be read. */
int readStructureGroupCount(THvbConnection *connection, int mandant);

/**
 * Entries per column of the tenant menu for n tenants: 10 below 20, n/2 up to 60, n/3 up to
 * 100, n/4 up to 150, n/5 above (fractions cut off).
 */
int SVMenueSpaltenlaenge(int anzahl);

/** One entry of the tenant menu. */
struct TSVMandantEintrag
{
    int Mandant = 0;
    QString Text;            ///< "%4.4d %s": number and name
    bool NeueSpalte = false; ///< a column break before the entry
};

/** The entries for the tenants (number and name, in menu order). */
std::vector<TSVMandantEintrag>
SVMandantenMenue(const std::vector<std::pair<int, QString>> &mandanten);

/**
 * The tenants of the user's tenant list or, without one, every tenant, in number order; false
 * with the engine's text.
 */
bool readStructureTenants(THvbConnection *connection, int benutzerID,
                          std::vector<std::pair<int, QString>> &mandanten, QString &fehler);
