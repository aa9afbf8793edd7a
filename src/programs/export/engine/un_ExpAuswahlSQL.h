#pragma once

// The selections with which the export's reading runs fetch their archive rows: the day,
// chart-disc, vehicle and corrected-data selects of each variant with their parameters, the
// from/to lists of the selection pages, and the event filters applied to events taken from
// archive files.

#include "access_list.h"
#include "tu_hlibTy.h"
#include "un_ExpAuswahl.h"

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class THvbQuery;

/** What a selection depends on beside the pages. */
struct ExportQueryContext
{
    int variante = 0;
    int umfang = 0;
    int mandant = 1; ///< the logged-in tenant
    /** The window's LokaleZeit: periods are given in local time and searched in UTC. */
    bool lokaleZeit = true;
    /** Inactive: the plain form; active: the access-list form filled for the user. */
    AccessListFilter accessList;
};

/** A select with the parameters its conditions name, in the order they were appended. */
struct ExportStatement
{
    QString sql;
    std::vector<std::pair<QString, QVariant>> params;
};

/**
 * The day select (chartDiscs false) or the chart-disc select (true) of the configured variant;
 * for variant 5 the vehicle select. Variants outside 0 to 6 give an empty text.
 */
QString BildeSQLAuswahl(const ExportQueryContext &ctx, const ExportSelection &sel, bool chartDiscs);
/** The select of corrected digital data; tenant is the pass of variant 3. */
QString BildeSQLEditDigitaleDaten(const ExportQueryContext &ctx, const ExportSelection &sel,
                                  int tenant);
/**
 * Fills the parameters of a query built by the two operations above with the same chartDiscs
 * (corrected data: chartDiscs and withRecordKinds false); each parameter is set exactly where
 * its condition was appended.
 */
void SetzeParameter(THvbQuery &query, const ExportQueryContext &ctx, const ExportSelection &sel,
                    bool chartDiscs, int tenant, bool withRecordKinds);

/** Which select of a run: days, chart discs (vehicles for variant 5), corrected data. */
enum class ExportSelect { Days, ChartDiscs, EditedData };
/** The text and parameters of a select, as BildeSQL... and SetzeParameter make them. */
ExportStatement BuildExportStatement(const ExportQueryContext &ctx, const ExportSelection &sel,
                                     ExportSelect kind, int tenant, bool withRecordKinds);

/** The names and card number of an event the filters look at. */
struct ExportEventKey
{
    QString nachname;
    QString vorname;
    QString kartennummer;
};

/** The name filter of events from archive files: surname, else first name, in the range. */
bool IstNameImBereich(int variante, const ExportSelection &sel, const ExportEventKey &event);
/** The card-number filter of events from archive files. */
bool IstKarteImBereich(int variante, const ExportSelection &sel, const ExportEventKey &event);
/** Variants 3 and 4 keep periods without card of unknown activity when the tenant shows them. */
bool MitUnbekanntenZeiten(int variante, bool zeitenOhneKarte);

/** The lists of the selection pages (1 and 2 cards, 3 and 51 to 54 vehicles). */
QString GetAuswahlSQL(int nummer, const AccessListFilter &accessList);
