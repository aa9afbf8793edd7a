#pragma once

// What the scan-and-evaluate window and the import window decide without widgets: the run of
// the scan module for one to three discs (folders, loading by full path, version check,
// records, the call, the settings it leaves, the hand-back into disc objects), the sum and
// order checks, the overlap check against stored data with its answer state, and the saving
// of a disc as one header row and its activity rows in one transaction.

#include "tu_Einstellungen.h"
#include "un_SBTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QWidget;
class THvbConnection;
struct TRecCalibrateInfo;
struct TRecDiscResultBuffer;
struct TRecDiscResults;
struct TRecDiscOptions;

namespace SBAuswertung {

/** The least module version accepted: 3.2.0.249. */
constexpr std::uint16_t kMinMajor = 3, kMinMinor = 2, kMinRelease = 0, kMinBuild = 249;

/** The module below a program folder: "discreader/libDiscReader.so". */
QString DiscReaderDatei(const QString &programmordner);
/**
 * The scan module's source selection (its ShowTwainDialog): the chosen source becomes the
 * default of the scans. The product name chosen; empty when the module is missing or cannot be
 * loaded, or nothing was chosen.
 */
QString WaehleScannerquelle(const QString &programmordner);

/** What one evaluation needs of its window. */
struct TAuswertungsEingaben
{
    /** The folder that holds "discreader/" and "lng/" (the program folder). */
    QString Programmordner;
    /** The tenant's module parameters; the values the module leaves are written back. */
    TRecParamDiscReader Param;
    QString Benutzer;
    int Mandant = 0;
    /** The date fields of lines 1 to 3. */
    std::array<double, 3> Datum{};
    /** Discs chosen (1 to 3). */
    int Anzahl = 1;
    /** "letzte gescannte Schaublätter auswerten". */
    bool LetzteGescannte = false;
    TRecTaetigkeitsFarben Farben;
    int Skin = 0, Saettigung = 0, Farbton = 0;
    QString Versionstext;
    /** The window's loaded picture flag, stored again with the offset settings. */
    bool BildSpeichern = true;
    /** Import: one disc from this picture (JPEG) instead of a scan; empty: scan. */
    bool Import = false;
    QByteArray ImportBild;
};

/** The outcome for the window. */
struct TAuswertungsErgebnis
{
    /** Numbered messages for the error list, in order. */
    QStringList Fehler;
    /** execute's result; -1 when it was not called. */
    int Rueckgabe = -1;
    /** Discs received (status "ausgewertet"). */
    int Empfangen = 0;
    /** Per line: the module handed back a buffer that it did not mark as evaluated. */
    std::array<bool, 3> NichtAusgewertet{};
};

/**
 * Runs one evaluation: the module is loaded by full path, checked and called with `window` as
 * the owner of its modal window; discs 1 to Anzahl go into `discs` (entries may be null past
 * Anzahl). The settings the module leaves are stored for the tenant through `connection`
 * (also after a cancel). Never throws.
 */
TAuswertungsErgebnis StartSchaublattauswertung(TAuswertungsEingaben &in, THvbConnection *connection,
                                               QWidget *window,
                                               const std::array<TObjSchaublatt *, 3> &discs);

/** The options of a call from the module parameters (the resampler only when 0 to 6). */
void OptionenAusParam(const TRecParamDiscReader &param, TRecDiscOptions &options);
/** The reverse: what the module left goes back into the parameters. */
void ParamAusOptionen(const TRecDiscOptions &options, TRecParamDiscReader &param);

/** What AddSBDaten made of one disc. */
enum class THandBack { NichtGeliefert, NichtAusgewertet, Ausgewertet };

/**
 * Checks one result buffer before anything of it is taken: at most 1024 activities and speed
 * peaks, finite times. An empty text when it is sound, else why not.
 */
QString checkResultBuffer(const TRecDiscResultBuffer &buffer);

/**
 * Turns the result buffer of disc n (1 to 6) into the disc object: activities mapped to the
 * system's codes, the time offset applied, kilometres summed, the part picture of the user
 * loaded. A buffer the module did not mark as evaluated changes nothing and gives
 * NichtAusgewertet. `datum` is the line's date field (the hand-back time when not above 0).
 * The buffer must have passed checkResultBuffer.
 */
THandBack AddSBDaten(int n, const TRecDiscResults &results, const TRecCalibrateInfo &info,
                     double datum, const QString &benutzer, TObjSchaublatt &disc);

/** The system's activity code of a result code (1 LZ → 3, 2 BZ → 1, 3 SO → 2, else 0). */
int TaetigkeitAusErgebnis(int code);

// --- checks before saving ---------------------------------------------------------------

/** What the sums window shows when a check fails. */
struct TSummenMeldung
{
    bool Ok = true;
    bool Reihenfolge = false; ///< the order check failed (else the sum check)
    QString Titel, Label1, Label2, Meldung, Fazit;
    double Wert1 = 0, Wert2 = 0; ///< spans in days (for the order check: the two moments)
};

/**
 * The order rule: an activity overlaps its predecessor when its begin, to the second, lies
 * before the previous end, whatever the calendar day.
 */
bool UeberschneidetVorgaenger(double vorherigesEnde, double beginn);

/**
 * The sum check (the activities may not last longer than the header's span) and then the
 * order check of disc n. `endeMinusBeginn` sums end − begin instead of the stored durations;
 * `prefix` goes in front of the message ("[3] "/"[4] " in the import window).
 */
TSummenMeldung CheckSummen(const TObjSchaublatt &disc, int n, bool endeMinusBeginn = false,
                           const QString &prefixSumme = QString(),
                           const QString &prefixReihenfolge = QString());

/** The answer state of the overlap question over the life of a window. */
enum class TAntwort { Start = 0, Ja = 1, AlleJa = 2, Nein = 3, AlleNein = 4, Abbrechen = 5 };

/** The modal results of the check window's buttons. */
namespace Knopf {
constexpr int Ja = 1, Abbrechen = 2, AlleNein = 5, Nein = 7, AlleJa = 8;
} // namespace Knopf

/** What the overlap check decided. */
struct TUeberschneidungsEntscheid
{
    bool NichtSpeichern = false;
    bool Logbuch = false; ///< write the two "EDITUSER" entries
};

/**
 * The stored items of the driver that share time with [beginn, ende) (local time, converted
 * to UTC): discs of the tenant ("1;ID;") and digital days other than discs ("2;ID;"). Identical
 * periods count, touching ones do not. False when a select failed.
 */
bool SammleUeberschneidungen(THvbConnection *connection, int mandant, int karte, double beginn,
                             double ende, QStringList &liste, QString *fehler = nullptr);

/**
 * The decision for a disc with overlaps by the answer state; `frage` runs the check window and
 * gives -1 when it was not shown (the disc equals the first overlap) or its modal result. The
 * state moves on; the answer state 5 ("&Abbrechen") asks again for later discs.
 */
TUeberschneidungsEntscheid EntscheideUeberschneidung(TAntwort &zustand,
                                                     const std::function<int()> &frage);

/** The two logbook texts of a disc saved despite overlaps. */
QStringList LogbuchUeberschneidung(const TObjSchaublatt &disc);

/** The outcome of writing one disc. */
struct TSchreibErgebnis
{
    int Ergebnis = 0; ///< 0 saved, -3 header insert failed, -4 activity insert failed
    int KopfID = 0;
    QString Meldung; ///< the translated table message
    QString Fehlertext;
};

/**
 * Writes the header row and one activity row per activity in one transaction, the connection's
 * per-operation transactions paused meanwhile and restored afterwards. Times are local and
 * stored as UTC; the picture only with `bildSpeichern`.
 */
TSchreibErgebnis SchreibeSchaublatt(THvbConnection *connection, const TObjSchaublatt &disc,
                                    int mandant, const QString &benutzer, bool bildSpeichern);

/**
 * Looks the driver of line n up by card number for the tenant (its own card, or another
 * tenant's public one) and copies it into the header; the message ((198), (200), (202)) when
 * it cannot be taken, else empty.
 */
QString checkDriver(THvbConnection *connection, int mandant, const QString &kartennummer, int n,
                    TRecSBHeader &header);
/** Copies the card row `id` into the header; false when it cannot be read. */
bool UebernehmeKarte(THvbConnection *connection, int id, TRecSBHeader &header);
/**
 * The longest VIN a line takes: the width of the vehicle table's VIN column, so that every
 * stored VIN, the 17 characters of a standard one included, is typed and shown whole.
 */
constexpr int VinLength = 17;

/** The same for the vehicle by VIN ((199), (201)). */
QString checkVehicle(THvbConnection *connection, int mandant, const QString &vin, int n,
                     TRecSBHeader &header);
bool UebernehmeFahrzeug(THvbConnection *connection, int id, TRecSBHeader &header);

/** Moves an evaluated disc to a new date by whole days (activities keep their times of day). */
void moveDisc(TObjSchaublatt &disc, double neuesDatum);

} // namespace SBAuswertung
