#pragma once

// The archive history without a window: the tenants under which a card's or a vehicle's files
// were archived, the bounds of a month and the stored files of a selection in archiving order.

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class THvbConnection;

/** One tenant of the tenant box: record number, tenant number and name. */
struct ArchiveHistoryTenant
{
    int ID = 0;
    int Mandant = 0;
    QString Name;
};

/** The files of one card (`KartenID` > 0) or else one vehicle, optionally of a tenant and month. */
struct ArchiveHistorySelection
{
    int KartenID = 0;
    int FahrzeugID = 0;
    /** The tenant number; none lists the tenant numbers 1 to 9999. */
    std::optional<int> Mandant;
    /** Any day of the month listed; none lists every month. */
    std::optional<double> Monat;
};

/** One stored archive file as the grid shows it. */
struct ArchiveHistoryRow
{
    int Mandant = 0;
    QString Dateiname;
    QString Dateipfad;
    double Archivdatum = 0;
    QString Archivbenutzer;
    int Herkunft = 0;
};

struct ArchiveHistoryResult
{
    bool Ok = false;
    QString Fehler;
    std::vector<ArchiveHistoryRow> Zeilen;
};

/**
 * The distinct tenants that hold archive files of the card (or, for `kartenId` 0, of the
 * vehicle), ordered by tenant number; empty also when the query fails.
 */
std::vector<ArchiveHistoryTenant> ArchiveHistoryTenants(THvbConnection *connection, int kartenId,
                                                        int fahrzeugId);

/** The first day of the month of `tag` and its last day at 23:59:59.999. */
std::pair<double, double> ArchiveHistoryMonthBounds(double tag);

/** The files of the selection ordered by archiving date, user and file name. */
ArchiveHistoryResult ReadArchiveHistory(THvbConnection *connection,
                                        const ArchiveHistorySelection &auswahl);

/** The grid cells of a row: running number "%d." (from 1), name, path, date, tenant, user. */
QStringList ArchiveHistoryCells(const ArchiveHistoryRow &row, int laufendeNummer);
