#pragma once
// What the two units of the GPS evaluation window share: texts, numbers and the events of a
// time bar as the widget-free logic reads them.

#include "upAuswertungNMEA_logic.h"

#include <QRgb>
#include <QString>

#include <vector>

class TDTGDaten;
class TTimeBar;

/** A run of events of one kind around a time of a bar. */
struct TZeitGruppe
{
    bool Gueltig = false;
    int Art = 0;
    double Beginn = 0;
    double Ende = 0;
    double Strecke = 0;
};

namespace AuswertungNMEA {

/** The cursor line of the three bars. */
inline constexpr QRgb CursorFarbe = 0xFF00FF00;
/** The route-start line. */
inline constexpr QRgb StreckenanfangFarbe = 0xFF008000;

QString uebersetzt(const char *german);
/** A number in a printf format with the decimal comma. */
QString Zahl(const char *format, double wert);
/** The activity periods of a bar in time order. */
std::vector<TZeitEreignis> Ereignisse(TTimeBar *bar);
/** The loaded card's activity list, in its order (empty without a card). */
std::vector<ActivityRecord> cardActivities(const TDTGDaten &daten);
/** The loaded vehicle unit's activity list, in its order (empty without a vehicle unit). */
std::vector<ActivityRecord> vehicleUnitActivities(const TDTGDaten &daten);

} // namespace AuswertungNMEA
