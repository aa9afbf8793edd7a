#pragma once

// What the chart-disc import window decides without widgets: the stack and running numbers of
// a disc file's name, the listing of the import directory with its stack separators and
// counters, reading a disc picture from a JPEG or container file, the renaming of a saved
// file, the protocol lines and the administrator's check of all stored discs.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class THvbConnection;
class TObjSchaublatt;

namespace SBImport {

/** The stack number: 4 characters after the first "SB_" (from position 3 without one). */
QString GetStapelNr(const QString &dateiname);
/** The running number: 2 characters from 7 after "SB_"; empty when they contain "_". */
QString GetLfdNr(const QString &dateiname);

/** The patterns of a filter index ("*0001*.hvc;*0001*.jpg" …), ";"-separated. */
QString DateiMuster(int filterIndex, bool nurMandant, int mandant);

/** One row of the file list: a file, or the separator between two stacks. */
struct TImportZeile
{
    bool Trenner = false;
    QString Name;
    QDateTime Zeit;
    qint64 Groesse = 0;
    bool Ausgewertet = false; ///< ".aaa": saved before
};

/** The listing of the import directory. */
struct TImportListe
{
    std::vector<TImportZeile> Zeilen;
    int Stapel = 0, Schaublaetter = 0, Neu = 0, Alt = 0;
};

/**
 * Lists the ordinary files of the directory that match the patterns, pattern by pattern in the
 * order the file system gives them: only ".jpg", ".hvc" and ".aaa"; a separator wherever the
 * stack number changes (none before the first stack). A missing directory lists nothing.
 */
TImportListe ListeImportVerzeichnis(const QString &verzeichnis, const QString &muster);

/** A disc picture read from a file: its JPEG bytes, or empty when it holds none. */
struct TImportBild
{
    QByteArray Jpeg;
    bool Container = false;
};

/**
 * Reads the disc picture of an import file where it lies (the file is never renamed): a
 * container (".hvc", or an ".aaa" that is one) gives its first entry, any other file its
 * content (decrypted for a name beginning with "_") when that is a JPEG/JFIF picture.
 */
TImportBild loadImportPicture(const QString &pfad);

/** The name a saved file is moved to: name without extension + "_dd_mm_yyyy.aaa". */
QString VerarbeitetName(const QString &pfad, double datum);
/**
 * Moves the file to VerarbeitetName without ever replacing a file (an atomic rename that
 * refuses an existing target): 0 moved, -2 the target exists, -1 any other failure.
 */
int UmbenennenVerarbeitet(const QString &pfad, double datum, QString *ziel = nullptr);

/** A labelled protocol line: the translated label padded with "." to 25, ": ", the value. */
QString ProtokollZeile(const char *label, const QString &wert);

/** The listing of a disc's activities after a failed check, overlaps marked "!!!". */
QStringList ProtokollUeberschneidung(const TObjSchaublatt &disc);

/** The name of an activity code in listings ("Pause", "Bereit", "Arbeit", "Fahrt"). */
QString TaetigkeitsName(int typ);

/**
 * The stored discs of the tenant, card and vehicle whose km range overlaps [kmBeginn, kmEnde]
 * strictly (touching ranges do not); -1 when the select failed.
 */
int countKmOverlaps(THvbConnection *connection, int mandant, int karte, int fahrzeug, int kmBeginn,
                    int kmEnde);

/**
 * The administrator's check of every stored disc (all tenants): the protocol lines from the
 * head line on, events sorted by ID or by begin within each disc, overlaps marked "!!!". False
 * when the select failed (`fehler` says why). `zwischendurch` runs after each row.
 */
bool checkAllDiscs(THvbConnection *connection, bool nachBeginn, QStringList &zeilen,
                   QString *fehler = nullptr, const std::function<void()> &zwischendurch = {});

} // namespace SBImport
