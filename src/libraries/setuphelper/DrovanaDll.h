#pragma once

/**
 * C interface of the set-up helper module (file libDROVANADLL.so).
 *
 * The set-up loads it by name and calls OpenFirewall for each program that accepts network
 * connections. What a program listens on comes from the suite's settings file beside it: the
 * database supervisor answers on loopback only unless System/SupervisorAdresse names another
 * address, on one TCP port of 9090 to 9999 unless System/SupervisorPort fixes one. On Linux no
 * firewall is changed by a program: for a supervisor that listens in the network the module
 * writes a ufw application profile and a firewalld service for its ports beside the program,
 * named by the program's FileDescription, and writes to the trace the commands with which an
 * administrator activates one of them; for one on loopback it opens nothing (and removes the
 * profiles of an earlier setting).
 */

#include <QString>
#include <QStringList>

#if defined(__GNUC__)
#define DROVANADLL_EXPORT __attribute__((visibility("default")))
#else
#define DROVANADLL_EXPORT
#endif

extern "C" {
/**
 * path: the full path of the program's executable (an 8-bit text ending with zero). 0 when both
 * files were written or nothing is to be opened, -1 when they could not be (no path, a folder
 * that cannot be written).
 */
DROVANADLL_EXPORT int OpenFirewall(const char *path);
}

namespace SetupHelper {

/** What OpenFirewall writes for one program. */
struct TFirewallProfil
{
    QString Name;           ///< the rule name: the FileDescription, else the file name
    QString Dienst;         ///< the service and profile file name: lower case, letters and digits
    QString UfwDatei;       ///< the ufw application profile
    QString FirewalldDatei; ///< the firewalld service
    QStringList Befehle;    ///< the administrator's commands
    int Von = 0;            ///< the TCP ports opened: from ... to (0: none, no files)
    int Bis = 0;
};

/** Writes both files beside the program; false when one of them cannot be written. */
bool writeFirewallProfile(const QString &programm, TFirewallProfil &profil);

} // namespace SetupHelper
