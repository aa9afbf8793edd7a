#pragma once
// The tracking monitor's reads of the database: the tenant's assignments for the configurator,
// an assignment with its vehicle or card for a monitor row, and per refresh the latest position
// (telematics rows, else stored NMEA days), the latest telematics state and its drivers.

#include "TrackingMonitorTx.h"
#include "un_MonitorData.h"

#include <QVariant>

#include <functional>
#include <map>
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
     * Reads the latest position of each row's device within its assignment's validity (the
     * telematics rows, else the stored NMEA days) and takes it when it is newer, then the newest
     * telematics state with both drivers when it is newer. The rows are read together, a block
     * of them per statement: a refresh costs a few statements, not a few per object. Of rows of
     * one device and time the one with the lowest ID is taken. False when a statement failed
     * (the rows not reached keep their values).
     */
    bool ReadPositions(const std::vector<TMonitorData *> &rows, TDateTime now);
    /** The same for one row. */
    bool ReadPositions(TMonitorData &row, TDateTime now);
    /** The driver of a card number of the tenant; Found only when exactly one card matches. */
    TMonitorDriverRec ResolveDriver(int delivered, const QString &kartennummer);

    QString LastError() const { return m_error; }

private:
    THvbQuery &query(int index, const QString &sql);
    bool readBlock(const std::vector<TMonitorData *> &rows, TDateTime now);
    bool readStates(const std::vector<TMonitorData *> &rows);
    /**
     * One value per entry from a union of one branch per entry: the branch's text names the
     * entry's number as %1 (its "Nr" column and its parameters' suffix), bind sets the
     * parameters of an entry, the value is the branch's "Wert" column (null when none).
     */
    bool perEntry(int kind, const QString &branch, std::size_t count,
                  const std::function<void(THvbQuery &, std::size_t)> &bind,
                  std::vector<QVariant> &values);
    /** The rows of IDs (columns after the ID as selected) by ID. */
    bool rowsById(int kind, const QString &select, const std::vector<int> &ids,
                  std::map<int, std::vector<QVariant>> &rows);

    THvbConnection *m_connection;
    int m_mandant;
    std::vector<std::unique_ptr<THvbQuery>> m_queries;
    /** The block statements by kind and number of entries. */
    std::map<std::pair<int, std::size_t>, std::unique_ptr<THvbQuery>> m_blocks;
    std::unique_ptr<tuKarten> m_karten;
    std::unique_ptr<tuGeoDaten> m_geoDaten;
    std::unique_ptr<tuTMDTCDaten> m_dtc;
    QString m_error;
};
