#pragma once
// The record layouts of the exchange file as they are written: each record type's fields from
// field 2 on in their order, with the column that fills each and how its value is written.

#include "tu_hlibTy.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class THvbQuery;

/** How a field's value is written: integer, text, time stamp, decimal. */
enum class ExchangeKind { Integer, Text, Stamp, Decimal };

/** One field of a written record. */
struct ExchangeColumn
{
    int feld;          ///< the field number (field 1 is the record type)
    QString spalte;    ///< the column of the source table; empty where no column fills it
    ExchangeKind kind; ///< how the value is written
};

/** The written layout of a record type ("005", "010", ... "150"); empty for other types. */
const std::vector<ExchangeColumn> &ExchangeLayout(const QString &satzart);

/**
 * The fields of one record from the current row of a query, in the layout of its type: a
 * missing or NULL column gives 0, an empty text or the stamp of 30 December 1899. A field no
 * column fills takes `extra` (the companion file name of records 110 and 130).
 */
QStringList ExchangeFields(const QString &satzart, const THvbQuery &query,
                           const QString &extra = QString());

/**
 * ExchangeFields for many rows of one result: the columns of the layout are looked up once,
 * at the first row.
 */
class ExchangeFieldMap
{
public:
    explicit ExchangeFieldMap(QString satzart) : m_satzart(std::move(satzart)) {}
    QStringList Fields(const THvbQuery &query, const QString &extra = QString());
    /** The record's line as ExchangeLine of Fields gives it, built in one pass. */
    QString Line(const THvbQuery &query, const QString &extra = QString());

private:
    QString m_satzart;
    std::vector<int> m_index;
    bool m_gebunden = false;
};
