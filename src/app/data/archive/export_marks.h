#pragma once

// The export marks of the stored driver data: the column Export6 of the day rows, the other
// times and the chart discs, set once a customer export took them over.

#include "tu_hlibTy.h"

#include <QString>

#include <memory>

class THvbConnection;
class THvbQuery;

/**
 * Sets Export6 on single stored rows, one statement per table prepared once. Each call gives
 * the number of rows changed, or -1 on a database error (then lastError() names it). The
 * caller holds the transaction the marks belong to.
 */
class ExportMarks final
{
public:
    explicit ExportMarks(THvbConnection *connection);
    ~ExportMarks();
    ExportMarks(const ExportMarks &) = delete;
    ExportMarks &operator=(const ExportMarks &) = delete;

    /** The day row of tenant, record kind, card, vehicle, day and begin. */
    int markDay(int mark, int mandant, int satzart, int karte, int fahrzeug, TDateTime datum,
                TDateTime beginn);
    /** The other-times entry of tenant, card, day and begin (the table's unique key). */
    int markOtherTime(int mark, int mandant, int karte, TDateTime datum, TDateTime beginn);
    /** The chart disc of tenant, card, vehicle, day and begin. */
    int markChartDisc(int mark, int mandant, int karte, int fahrzeug, TDateTime datum,
                      TDateTime beginn);

    QString lastError() const { return m_error; }

private:
    int run(THvbQuery &q);

    std::unique_ptr<THvbQuery> m_day, m_otherTime, m_chartDisc;
    QString m_error;
};
