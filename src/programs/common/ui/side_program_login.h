#pragma once

// The login of a side program's start: the login window of the user administration, which on
// the first login of the run may log in from the command line's login switches.

#include <QStringList>

#include <optional>

class QIODevice;
class QWidget;
class TfoAbsDMBasis;
class tuBenutzer;
class tuMandant;
struct TRecSystemEinstellungen;

/** Where the login switches and a piped password come from (none: the program's own). */
struct SideProgramLoginSource
{
    std::optional<QStringList> arguments;
    QIODevice *standardInput = nullptr;
    /** Only system administrators may log in (the window refuses others with its message). */
    bool administratorOnly = false;
};

/**
 * Runs the login; the database supervisor of the program is started first (the station the
 * login records is where it answers). Only while firstLogin is set may it log in from the switches
 * "/Benutzer",
 * "/Passwort", "/Mandant" and "/Passthrough" without showing itself ("/Passwort=-" reads the
 * password from standard input, so that a scheduler never puts it into a command line).
 * firstLogin is cleared in every case. On success the user object holds the user's row, the
 * tenant object the tenant of the login, and the data module (when given) writes its logbook
 * rows for them.
 */
bool RunSideProgramLogin(QWidget *parent, TfoAbsDMBasis *dm, tuBenutzer &benutzer,
                         tuMandant &mandant, const TRecSystemEinstellungen &settings,
                         bool &firstLogin, const SideProgramLoginSource &source = {});
