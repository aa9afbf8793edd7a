#pragma once

// Digital data of one archived download file shown as a chart disc: a card or vehicle-unit
// download becomes, for one calendar day, a TObjSchaublatt with its activities, header,
// kilometres, countries and detail rows; and the routine that feeds a disc into a time view.

#include "un_SBTypes.h"

#include <QString>

#include <cstdint>
#include <memory>

class TDTGDaten;
class TFahrerEventsObj;
class THvbConnection;
class TObjDTCO;
class TObjDTGKarte;
class TimeViewCore;

/** One archived download file: kind (3 to 6 card, 7 and 8 vehicle unit), full path, day. */
struct TRecDTGDaten
{
    std::uint8_t Art = 0;
    QString Dateiname;
    double Tag = 0;
};

/** Card kinds 3 to 6. */
inline bool IstKartenArt(int art)
{
    return art >= 3 && art <= 6;
}
/** Vehicle-unit kinds 7 and 8. */
inline bool IstFEArt(int art)
{
    return art == 7 || art == 8;
}

/**
 * Cuts a period to the day: true when it overlaps [tag, tag + 1) (also when it covers the whole
 * day), with begin raised to 00:00 and end lowered to the next day's 00:00. False when the
 * period lies wholly before or after the day.
 */
bool SchneideAufTag(double &beginn, double &ende, double tag);

/**
 * The file that `rec` names, for its day, as a disc (Nummer −1, no IDs). Times in UTC
 * (zeitanzeige 0) or local time (1). `mitUngesteckt` shows card periods without inserted card
 * as activity 4. `halter` lends its card and vehicle-unit objects; without one the routine uses
 * its own. Null when the kind is not 3 to 8 or the file does not load.
 */
std::unique_ptr<TObjSchaublatt> GetDTGDateiAsSchaublatt(const TRecDTGDaten &rec, int zeitanzeige,
                                                        bool mitUngesteckt,
                                                        TDTGDaten *halter = nullptr,
                                                        THvbConnection *connection = nullptr);

/** A loaded card (activities completed) for a day as a disc. */
std::unique_ptr<TObjSchaublatt> GetSchaublattAusKartendatei(TObjDTGKarte &karte, int zeitanzeige,
                                                            bool mitUngesteckt, double tag,
                                                            THvbConnection *connection = nullptr);
/** A loaded vehicle unit whose lists are built, for a day as a disc. */
std::unique_ptr<TObjSchaublatt> GetSchaublattAusFEDatei(TObjDTCO &dtco, int zeitanzeige,
                                                        double tag);

/**
 * Whether a vehicle-unit period cut to the day is shown: lasting a minute or more (cut to whole
 * minutes), or shorter with a specific condition of kind 1 to 3.
 */
inline bool IstFEZeitraumSichtbar(double dauerMinuten, int bedingung)
{
    return dauerMinuten > 0 || (bedingung >= 1 && bedingung <= 3);
}

/** Whether a card activity is shown (inserted, entered by hand, the switch, or a condition). */
bool IsTaetigkeitRelevant(const TFahrerEventsObj &taetigkeit, bool mitUngesteckt, int bedingung);

/**
 * The VIN of the one vehicle row whose registration is the trimmed text; the translated "n/a"
 * when the text is empty or no single row matches.
 */
QString GetVINzuKennzeichen(const QString &kennzeichen, THvbConnection *connection = nullptr);

/**
 * Replaces the events of a time bar or disc circle by the disc's activities (with their
 * markers) and recalculates its blocks. Throws std::invalid_argument "Wrong Timebarbase !!!"
 * without a view.
 */
void ShowSchaublattInTimeBar(const TObjSchaublatt &schaublatt, TimeViewCore *bar);
/** Adds one activity to a view; throws as above without a view. */
void AddSBTaetigkeitToTimeBar(TimeViewCore *bar, const TObjSBTaetigkeit &taetigkeit);
