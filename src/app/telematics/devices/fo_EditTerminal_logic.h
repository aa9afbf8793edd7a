#pragma once

// The rules of the terminal windows without widgets: the terminal types and the pages they
// open, the address fields, the time zone lists, the welcome screen preview, the flag bits,
// the checks before a save, the settings of new terminals and the overview's statement.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

class THvbConnection;
struct TRecTerminal;

/** Terminal types (`TerminalTyp`). */
namespace TerminalTypen {
constexpr int DataSpeed = 16;
constexpr int Indoor = 17;
constexpr int FTPServer = 49;
} // namespace TerminalTypen

/** The pages besides "Basisdaten" a terminal type opens, and the FTP server path. */
struct TerminalSeiten
{
    bool FTP = false;
    bool DataSpeed = false;
    bool Indoor = false;
    bool ServerPfad = false;
};

TerminalSeiten SeitenDesTyps(int typ);

/** The type list's rows in their order: number and German name. */
struct TerminalTypZeile
{
    int Nr;
    const char *Name;
};
const std::array<TerminalTypZeile, 3> &TerminalTypListe();

/** `TAFLAGS` and `IndoorDisplayOptions` bits the dialog shows. */
namespace TerminalFlags {
constexpr int Whitelist = 1;
constexpr int DateienVerschieben = 2;
constexpr int TuerJedeKarte = 128;
constexpr int KeineSDateien = 65536;
} // namespace TerminalFlags

/** `flags` with `bit` set or cleared; every other bit as it was. */
int MitBit(int flags, int bit, bool an);

/** Four numbers 0..255 as "a.b.c.d". */
QString IpText(const std::array<int, 4> &teile);
/** The four parts of an address split at "."; a missing or non-numeric part gives 0. */
std::array<int, 4> IpTeile(const QString &text);

/** Six bytes as two upper-case hexadecimal digits each, joined by "-". */
QString MacText(const std::array<int, 6> &bytes);
/** The six bytes of an address split at `trenner` (hexadecimal); a bad part gives 0. */
std::array<int, 6> MacTeile(const QString &text, QChar trenner);

/** The 25 time zone items, "GMT-12 (-> Westen)" .. "GMT" .. "GMT+12 (-> Osten)". */
QStringList ZeitzonenTexte();
/** The item of a bias in minutes: bias div 60 + 12, and 12 ("GMT") outside the list. */
int ZeitzonenIndex(int bias);
/** The bias in minutes of an item; 0 when none is chosen (index below 0). */
int ZeitzonenBias(int index);

/** Alignment of the welcome screen (`AdressAusricht`). */
namespace Ausrichtung {
constexpr int Zentriert = 0;
constexpr int Links = 1;
constexpr int Rechts = 2;
} // namespace Ausrichtung

/** A welcome line as the terminal shows it: trimmed, cut to 32, padded by the alignment. */
QString WillkommensZeile(const QString &text, int ausrichtung);

/** The language code as `TASpracheISOID` holds it: first letter × 256 + second letter. */
int SprachIsoId(const QString &zweiBuchstaben);
/** The two letters of a `TASpracheISOID`; empty for 0. */
QString SprachIsoText(int isoId);

/** A row of the country list: code, shown name, language letters, separators. */
struct TerminalLand
{
    int Code = 0;
    QString Name;
    QString Sprache;
    QString Waehrung;
    QString Dezimal;
    QString Tausender;
};
/** The countries of the terminal, sorted by their shown (translated) name. */
std::vector<TerminalLand> TerminalLaender();

/** A row of the language list: number above 0, two letters, shown name. */
struct TerminalSprache
{
    int Nr = 0;
    QString Code;
    QString Name;
};
/** The languages of the terminal, sorted by their shown (translated) name. */
std::vector<TerminalSprache> TerminalSprachen();
/** The index of the language whose letters equal `code` (any case); -1 when none. */
int SpracheDesCodes(const std::vector<TerminalSprache> &liste, const QString &code);

/** A row of the indoor language list: the file extension and the name shown beside it. */
struct IndoorSprache
{
    QString Nr;
    QString Name;
};
/** One row per file "Language.*" of the folder, sorted by extension. */
std::vector<IndoorSprache> IndoorSprachen(const QString &ordner);

/** The settings new DataSpeed terminals start with (section Terminal of the settings file). */
struct TerminalVorgaben
{
    QString FTPBenutzer;
    QString FTPPasswort;
    QString IPAdresse;
};
TerminalVorgaben readTerminalDefaults();

/** A failed check: the message and the object name of the field it belongs to. */
struct TerminalPruefung
{
    QString Text;
    QString Feld;
};

/** What the checks need besides the record. */
struct TerminalPruefEingaben
{
    bool NameGeprueft = false; ///< modes new and copy
    bool DataSpeedSeite = false;
    bool NameVorhanden = false; ///< a row of this tenant has the name
};

/** The checks before a save, in the order of the error list. */
std::vector<TerminalPruefung> checkTerminal(const TRecTerminal &rec,
                                            const TerminalPruefEingaben &eingaben);

/** Sets `Export1` .. `Export15` to 0 (every change of a terminal). */
void ExporteZuruecksetzen(TRecTerminal &rec);

/**
 * The overview's statement: the tenant's terminals of the three types, the search condition
 * (already with its " and "), ordered by name (column 0) or description (column 1).
 */
QString TerminalUebersichtSQL(const QString &suchbedingung, int sortSpalte, bool absteigend);
