#pragma once

// The rules of the export's selection pages without their controls: the plausibility check,
// the question period of the edited-data question, what a user below the administrator level
// may choose, whether a finished export sets its flags, and how a selection comes from and
// goes into the settings record.

#include "tu_hlibTy.h"
#include "un_ExpAuswahl.h"

#include <QString>

#include <utility>
#include <vector>

namespace DrovanaExp {
struct TRecEinstellungen;
}

/** One entry of the window's error list: the message number and the control to focus. */
struct ExportCheckError
{
    int message = 0;
    QString control;
};

/**
 * The range checks of the variant's page: names (by their name keys), card numbers and
 * registrations (as texts), and the dates; in that order.
 */
std::vector<ExportCheckError> checkSelectionRanges(int variante, const ExportSelection &sel);

/**
 * The period the edited-data question asks about: with a date range from the day before the
 * from date 00:00 to the to date 23:59:59.999 (in UTC when local time is on), else from 0 to
 * now.
 */
std::pair<TDateTime, TDateTime> FragezeitraumEditDaten(const ExportDateRange &range,
                                                       bool lokaleZeit, TDateTime jetzt);

/** Whether the edited-data question is asked: manual mode, variant 2 or 3 with its box off. */
bool FrageNachEditDaten(int modus, int variante, const ExportSelection &sel);

/** Users below level 9000: scope 0, mode 0, file status 2 and the logged-in tenant only. */
void BeschraenkeEinstellungen(DrovanaExp::TRecEinstellungen &rec, int stufe);

/** Whether the rows of a finished export get their export flags. */
bool MitExportKennzeichnung(int variante, int umfang, const ExportSelection &sel, int anzahl);

/**
 * What SpeichereAuswahl stores of the configured variant's page into the record (the month of
 * the variant-5 page goes to DatumVon and DatumBis).
 */
void storeSelectionInRecord(DrovanaExp::TRecEinstellungen &rec, int variante, int mandant,
                            const ExportSelection &sel);
