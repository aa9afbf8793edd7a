#pragma once

// The step and error vocabulary of the recall jobs: the step texts, the transfer error table
// and the texts built from them.

#include <QString>
#include <QStringList>

/** Step text formats of the recall jobs; the code goes in as four hexadecimal digits. */
namespace Transferschritt {
inline constexpr char T01[] = "(T01/%04.4X) Zeit setzen";
inline constexpr char T02[] = "(T02/%04.4X) Login";
inline constexpr char T06[] = "(T06/%04.4X) Archivdatentransfer";
inline constexpr char T08[] = "(T08/%04.4X) Whitelist senden";
inline constexpr char T10[] = "(T10/%04.4X) Blacklist senden";
inline constexpr char T29[] = "(T29/%04.4X) Systemparameter senden";
inline constexpr char T40[] = "(T40/%04.4X) Logbücher holen";
inline constexpr char T43[] = "(T43/%04.4X) Import Daten";
inline constexpr char T93[] = "(T93/%04.4X) Nachbearbeitung";
inline constexpr char T94[] = "(T94/%04.4X) Vorbereitung";
} // namespace Transferschritt

/** State of a step: 0 done or not run, Running while it runs, else the error code that ended it. */
using Schrittstatus = qint32;
inline constexpr Schrittstatus SchrittLaeuft = 0x7FFF;

/** Transfer error codes the jobs set. */
namespace TransferFehler {
inline constexpr qint32 Ok = 0x0000;
inline constexpr qint32 ProgrammStart = 0x0116;
inline constexpr qint32 Anmeldung = 0x0200;
inline constexpr qint32 Verzeichnis = 0x0201;
inline constexpr qint32 Dateiliste = 0x0202;
inline constexpr qint32 Loeschen = 0x0203;
inline constexpr qint32 Verbindung = 0x0206;
inline constexpr qint32 AutoimportLeer = 0x0213;
inline constexpr qint32 AutoimportFehlt = 0x0214;
inline constexpr qint32 Umbenennen = 0x0216;
inline constexpr qint32 LoeschenLokal = 0x0217;
inline constexpr qint32 Kopieren = 0x0218;
inline constexpr qint32 KeinText = 0x7FFE;
inline constexpr qint32 Uebertragung = 0x7FFF;
} // namespace TransferFehler

/** The text of a transfer error code, translated; the 7FFE text for a code without entry. */
QString FehlerText(qint32 code);
/**
 * A step text: the step format with the code and the error text after ": ". The error text's
 * own placeholders stay for FillPlaceholders.
 */
QString SchrittText(const char *stepFormat, qint32 code);
/** Puts the arguments in place of the %s, %d and %N.NX placeholders, one after another. */
QString FillPlaceholders(const QString &text, const QStringList &args);
/** The eight hexadecimal digits of a station's result code, for a "$%8.8X" placeholder. */
QString StationCode(quint32 code);
