#pragma once
// The tracking monitor's reads of the database: the tenant's assignments for the configurator,
// an assignment with its vehicle or card for a monitor row, and per refresh the latest position
// (telematics rows, else stored NMEA days), the latest telematics state and its drivers.

#include "TrackingMonitorTx.h"
#include "un_MonitorData.h"

#include <QStringList>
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
    bool readNmeaDays(const std::vector<TMonitorData *> &rows, const std::vector<bool> &taken,
                      TDateTime now);
    /** Takes a state read (the columns after the entry's number) and resolves both drivers. */
    void takeState(TMonitorData &row, TDateTime time, const std::vector<QVariant> &values);
    /** Rows per block statement on the connection's engine. */
    std::size_t blockSize() const;
    /**
     * One row of values per entry from a union of `branches` branches, one per entry: branch
     * gives an entry's select, whose first column is the entry's number and whose others its
     * values (no row or nulls when there are none); bind sets the parameters of a real entry.
     * The parameters of the other branches are null, which matches nothing. `around` (when
     * given) makes the statement of the union (a select over it as a derived table, with the
     * entry's number first). The statement is kept by kind and number of branches; `values`
     * gets a row (maybe empty) per branch.
     */
    bool perEntry(int kind, std::size_t branches, const std::function<bool(std::size_t)> &real,
                  const std::function<QString(std::size_t)> &branch,
                  const std::function<void(THvbQuery &, std::size_t)> &bind,
                  std::vector<std::vector<QVariant>> &values,
                  const std::function<QString(const QString &)> &around = {});

    THvbConnection *m_connection;
    int m_mandant;
    std::vector<std::unique_ptr<THvbQuery>> m_queries;
    /** A block statement with the parameter names of each of its branches. */
    struct BlockStatement
    {
        std::unique_ptr<THvbQuery> query;
        std::vector<QStringList> params;
    };
    /** The block statements by kind and number of branches. */
    std::map<std::pair<int, std::size_t>, BlockStatement> m_blocks;
    std::unique_ptr<tuKarten> m_karten;
    std::unique_ptr<tuGeoDaten> m_geoDaten;
    std::unique_ptr<tuTMDTCDaten> m_dtc;
    QString m_error;
};
