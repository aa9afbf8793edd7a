#pragma once

// What the selection pages of the export program hold, as plain values: the reading runs, the
// checks, the protocol and the selection queries read these instead of the controls.

#include "tu_hlibTy.h"

#include <QList>
#include <QString>

/** A from/to pair of one text field with the check box that switches it on. */
struct ExportTextRange
{
    bool on = false;
    QString from;
    QString to;
};

/** The selected entries of a name pair (surname and first name of each bound). */
struct ExportNameRange
{
    bool on = false;
    QString surnameFrom, firstNameFrom;
    QString surnameTo, firstNameTo;
};

/** A date range with its check box (dates of the day, 0 when empty). */
struct ExportDateRange
{
    bool on = false;
    TDateTime from = 0;
    TDateTime to = 0;
};

/** The general page (variants 0, 1, 2 and 4). */
struct ExportGeneralPage
{
    int sortIndex = 2;
    int tenantIndex = 0; ///< 0 "nur angemeldeter Mandant", 1 "alle Mandanten"
    ExportNameRange name;
    ExportTextRange cardNumber;
    ExportTextRange registration;
    ExportDateRange date;
    int timesIndex = 1; ///< "Umfang": all times, card inserted, card not inserted
    bool withCoDriver = false;
    bool localTime = true;
    bool editedData = false;
};

/** The variant-3 page. */
struct ExportTervoPage
{
    int sortIndex = 0;
    bool tenants = false;
    QList<int> tickedTenants;
    ExportDateRange date;
    bool localTime = true;
    bool editedData = false;
    bool testOutput = false;
};

/** The variant-5 page. */
struct ExportLinviaPage
{
    int sortIndex = 3;
    ExportTextRange registration, vin, matchcode, vehicleNumber;
    TDateTime month = 0; ///< the month's last day
    bool odometerFromCards = true;
    bool odometerFromVehicleUnits = true;
    int odometerSource = 0;
};

/** The driver page (variant 6). */
struct ExportDriverPage
{
    int sortIndex = 0;
    int tenantIndex = 0;
    ExportNameRange name;
    ExportTextRange cardNumber;
    ExportDateRange date;
    bool localTime = true;
    bool editedData = false;
};

/** The four selection pages. */
struct ExportSelection
{
    ExportGeneralPage general;
    ExportTervoPage tervo;
    ExportLinviaPage linvia;
    ExportDriverPage driver;
};

/** The name range of a variant's page (empty range for variants without one). */
const ExportNameRange &NameRangeOf(const ExportSelection &s, int variante);
/** The card-number range of a variant's page. */
const ExportTextRange &CardRangeOf(const ExportSelection &s, int variante);
/** The date range of a variant's page. */
const ExportDateRange &DateRangeOf(const ExportSelection &s, int variante);
