#pragma once
// What a monitor window knows of one object: the assignment, its vehicle or driver, the last
// positions with speed and moving state, the telematics state with both drivers, the address;
// and the rules that turn them into the list's texts.

#include "tu_Monitore.h"
#include "tu_TMDTCDaten.h"
#include "tu_hlibTy.h"

#include <QString>

/** A driver of a telematics state as resolved from the card table. */
struct TMonitorDriverRec
{
    bool Found = false;
    QString Nachname;
    QString Vorname;
    QString Mobil;
};

using T_TMDTCDatenRec = TRecTMDTCDaten;

/** The data of one row of a monitor's object list. */
struct TMonitorData : TMonitorItem
{
    bool Found = false;
    int ID_Geraet = -1;
    int ID_Stammsatz = -1;
    /** 0 other, 1 vehicle, 2 driver. */
    int Kind = 0;
    TDateTime DatumAb = 0;
    TDateTime DatumBis = 0;
    QString DriverName;
    QString RegNr;
    QString NationText;
    QString MarkerID;
    TDateTime LastPoll = 0;
    TDateTime LastMovement = 0;
    /** UTC; 0 = none. */
    TDateTime PositionTime = 0;
    double Longitude = -1e10;
    double Latitude = -1e10;
    double Altitude = -1e10;
    TDateTime PrevPositionTime = 0;
    double PrevLongitude = -1e10;
    double PrevLatitude = -1e10;
    double PrevAltitude = -1e10;
    double MarkerLongitude = -1e10;
    double MarkerLatitude = -1e10;
    double MarkerAltitude = -1e10;
    QString Address;
    bool AddressValid = false;
    /** km/h; -1 = none. */
    double Speed = -1;
    bool AutoTracking = false;
    /** When the info window was opened; 0 = closed. */
    TDateTime InfoOpened = 0;
    TMonitorDriverRec Driver1;
    TMonitorDriverRec Driver2;
    T_TMDTCDatenRec State;
    T_TMDTCDatenRec PrevState;
};

/** The text of cells without a position. */
inline const QString NoValueText = QStringLiteral("- - -");

/**
 * Takes a new position: the current one becomes the previous; the address stays valid only
 * when the point is unchanged; the speed is the distance over the time since the previous fix
 * (and the last movement is now) when there was an earlier fix. Coordinates out of range are
 * not taken (false).
 */
bool SetPosition(TMonitorData &row, TDateTime time, double lat, double lon, double alt,
                 double speed, TDateTime now);
/** The speed shown: the tachograph's when its state is newer, else the fixes', else -1. */
double GetSpeed(const TMonitorData &row);
/** 1 moving, 0 standing, 2 no information. */
int GetMovingStatus(const TMonitorData &row);
/** A duration in days: "h:mm:ss" below one day, "dT h:mm" from one day on. */
QString FormatDauer(double days);
/** The name as shown: trimmed surname, ", " and trimmed first name when there is one. */
QString DriverDisplayName(const QString &nachname, const QString &vorname);

/** The texts of columns 2 to 4 of a row. */
struct TRowTexts
{
    QString LastFix;
    QString Waiting;
    QString Address;
};
/** The position time in local time, the time since the last movement, the address. */
TRowTexts RowTexts(const TMonitorData &row, double localOffsetDays, TDateTime now);
/** The caption: registration for vehicles, the name for drivers, "???" otherwise. */
QString RowCaption(const TMonitorData &row);
/** Drawn yellow: the address shown belongs to an earlier position. */
bool RowNeedsAddress(const TMonitorData &row);
/** A position the map can show. */
bool RowHasPosition(const TMonitorData &row);
