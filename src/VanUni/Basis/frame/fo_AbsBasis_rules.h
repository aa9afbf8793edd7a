#pragma once

// What the base form of every window decides without a window: the text of an error-list
// entry, which part of a stored placement is applied, logbook rows, the text of an unexpected
// error and who may switch the hidden service mode on.

#include <QString>

#include <cstdint>

struct TRecProperties;
class THvbConnection;

/** The Komponente key of the row that holds a window's placement and state. */
inline QString FormStateKomponente()
{
    return QStringLiteral("FORMSTATE");
}

/**
 * An error text as the error list keeps and compares it: translated, then CR LF, LF CR and
 * every remaining CR or LF replaced by one blank each. Empty when the text is blank.
 */
QString FehlerlistenText(const QString &text);

/** Window states as the Properties rows store them. */
enum TFormWindowState : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

/** What LoadFormState applies of a stored placement row. */
struct FormStatePlacement
{
    bool SetState = false; // WindowState is to be set
    int WindowState = wsNormal;
    bool SetPosition = false; // Top and Left are to be set (the window is not centred then)
    bool SetSize = false;     // Width and Height are to be set as well
    int Top = 0, Left = 0, Width = 0, Height = 0;
};

/**
 * The placement to apply from a stored row: the stored state unless the window has a dialog
 * border; position (and, without a dialog border, size) only when the resulting state is
 * normal and the stored rectangle starts at 0 or more and fits the screen. A stored
 * placement that would not fit is ignored, a stored maximised state is still taken.
 */
FormStatePlacement PlacementFromRow(const TRecProperties &row, bool dialogBorder, int currentState,
                                    int screenWidth, int screenHeight);

/**
 * Writes one logbook row (stamped now, not accepted) for the tenant and user; false when it
 * could not be written. Never throws: the logbook is where failures are reported.
 */
bool WriteLogbuchEintrag(int Mandant, const QString &Benutzer, int Stufe, const QString &Meldung,
                         const QString &Bereich, THvbConnection *connection = nullptr);

/**
 * The text shown for an error nobody handled: "DRO|VANA Fehler!", a line break, "Adresse: ",
 * the address as eight upper-case hexadecimal digits, " => " and the message ("Fehler!" and
 * "Adresse" translated).
 */
QString ApplicationExceptionText(const QString &message, std::uintptr_t address = 0);

/**
 * The file in which a reduced edition keeps its window placements: the program file's path
 * without its extension followed by "FP.INI". An edition is reduced when the program's path
 * holds "Nolvo" or "_VPN" (the latter in any case: "drovana_vpn"); for the others the result is
 * empty.
 */
QString FormPlacementDatei(const QString &programFile);

/** The level from which a user is an administrator and may use the service mode. */
constexpr int ServiceModusStufe = 9000;

/**
 * Whether the password typed in the service dialog opens the service mode: the user must
 * exist, have level 9000 or more and the password must be his own. Nothing is derived from the
 * build, nothing read from the clipboard.
 */
bool ServicePasswortPasst(const QString &Benutzer, const QString &Passwort,
                          THvbConnection *connection = nullptr);
