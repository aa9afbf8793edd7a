#pragma once

// The rules of the data-source overview: its select and how it shows the last access.

#include <QString>

class QVariant;

/**
 * The list of the data sources (every row: they belong to no tenant) with the condition
 * `where`, ordered by the column `spalte`, descending with `absteigend`.
 */
QString DatenquellenUebersichtSQL(const QString &where, const QString &spalte, bool absteigend);

/**
 * A last access as the list shows it: date and time; empty for none. The value is what the
 * database gives (a date-time, its text or the day number).
 */
QString DatenquelleZugriffText(const QVariant &wert);
