#pragma once

// The start steps every side program of the suite takes before its window works: the check
// that it stands in an installation, the database parameters of the suite's settings file, the
// database check of the data module, and the rights of the user after the login.

#include "access_list.h"
#include "db_params.h"

#include <QString>

#include <memory>

class TObjACL;
class TfoAbsDMBasis;
class THvbConnection;
class tuBenutzer;

/**
 * True when the folder holds the main program ("drovana") and the suite's settings file
 * ("drovana.ini", or the settings file given): a side program runs only inside an installation.
 */
bool SideProgramInstallationPresent(const QString &programDir,
                                    const QString &settingsFile = QString());

/** The exit code of a side program started outside an installation. */
inline constexpr int ExitOutsideInstallation = 6;

/**
 * The installation check at the very start of a side program, before anything is written: true
 * when the main program lies in the program's folder and the suite's settings file in force
 * exists (the one beside the program, or an existing one that the switch /INI= names);
 * otherwise the user is told "Keine gültige Installation ! Programmstart nicht möglich !!" and
 * the result is false.
 */
bool CheckSideProgramInstallation(const QString &programDir);

/**
 * The system settings of a start: database folder, database parameters and the installation's
 * serial number (made and written when the settings file has none) of the settings file.
 */
TRecSystemEinstellungen ReadSideProgramSettings();

/**
 * Hands the settings to the data module, lets it open (or create), check and update the
 * database, and takes its settings back with the database version. False when the database is
 * not usable; the data module has then reported why.
 */
bool CheckSideProgramDatabase(TfoAbsDMBasis &dm, TRecSystemEinstellungen &settings,
                              bool dialogMode);

/** What a login leaves for the session: the structure flag, the rights and the access list. */
struct SideProgramRights
{
    /** The organisation structure administration of the tenant is active. */
    bool structureActive = false;
    /** The user's rights (every check passes while the structure administration is off). */
    std::unique_ptr<TObjACL> acl;
    /** Fills the access-list placeholders of card and vehicle selects for the user. */
    AccessListFilter accessList;

    SideProgramRights();
    SideProgramRights(SideProgramRights &&) noexcept;
    SideProgramRights &operator=(SideProgramRights &&) noexcept;
    ~SideProgramRights();
};

/**
 * Loads the tenant's organisation structure into the program's one tree and, while it is
 * active, the user's rights and the access list of the user's units.
 */
SideProgramRights LoadSideProgramRights(THvbConnection *connection, tuBenutzer *benutzer,
                                        int mandant);
