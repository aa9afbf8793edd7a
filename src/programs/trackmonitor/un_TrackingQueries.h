#pragma once
// The tracking monitor's reads of the database: the tenant's assignments for the configurator,
// an assignment with its vehicle or card for a monitor row, and per refresh the latest position
// (telematics rows, else stored NMEA days), the latest telematics state and its drivers.

#include "TrackingMonitorTx.h"
#include "un_MonitorData.h"

#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;
class tuKarten;
class tuGeoDaten;
class tuTMDTCDaten;

/** The statements of one window, prepared once and bound per row. */
class TrackingQueries
{
public:
    TrackingQueries(THvbConnection *connection, int mandant);
    ~TrackingQueries();

    /** The assignment rows of the tenant as the configurator lists them; false on an error. */
    bool LoadAssignmentRows(std::vector<TAssignmentRow> &rows);

    /**
     * Fills a row from its assignment (device, master row, validity, kind) and the vehicle or
     * card; Found false when either is missing. False when a statement failed.
     */
    bool LoadAssignment(TMonitorData &row);

    /**
     * Reads the latest position of the row's device within the assignment's validity (the
     * telematics rows, else the stored NMEA days) and takes it when it is newer; false when a
     * statement failed.
     */
    bool ReadPositions(TMonitorData &row, TDateTime now);
    /** Takes the newest telematics state when it is newer and resolves both drivers. */
    bool ReadTelematikStatus(TMonitorData &row, bool &taken);
    /** The driver of a card number of the tenant; Found only when exactly one card matches. */
    TMonitorDriverRec ResolveDriver(int delivered, const QString &kartennummer);

    QString LastError() const { return m_error; }

private:
    THvbQuery &query(int index, const QString &sql);

    THvbConnection *m_connection;
    int m_mandant;
    std::vector<std::unique_ptr<THvbQuery>> m_queries;
    std::unique_ptr<tuKarten> m_karten;
    std::unique_ptr<tuGeoDaten> m_geoDaten;
    std::unique_ptr<tuTMDTCDaten> m_dtc;
    QString m_error;
};
