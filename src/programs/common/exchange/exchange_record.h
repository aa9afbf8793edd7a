#pragma once

#include "tu_hlib.h"

#include <QString>
#include <QStringList>

/**
 * One line of an exchange file cut into its fields (field 1 is the three-digit record type).
 *
 * The typed reads never turn an unreadable value into 0: the first unreadable or missing number,
 * stamp or decimal is remembered as the record's problem, and a handler that sees one rejects the
 * record and counts an error. Texts and Booleans missing at the end of the line read as empty
 * and false, as older exports write fewer trailing fields.
 */
class ExchangeRecord
{
public:
    /** Cuts the line at ";"; a backslash pair stands for one backslash and "\~" for ";". */
    static ExchangeRecord FromLine(const QString &line);

    /** The record type (field 1) as it stands. */
    QString Type() const { return Text(1); }
    /** Number of fields in the line (a final ";" ends the last field, it opens none). */
    int FieldCount() const { return int(m_fields.size()); }
    /** Field n (from 1) as it stands; empty when the line has fewer fields. */
    QString Text(int n) const;
    /** Field n as an integer (blanks around it allowed); def and a problem when unreadable. */
    int Integer(int n, int def = 0);
    /** Field n as a stamp "yyyymmddhhnnss"; def and a problem when unreadable. */
    TDateTime Stamp(int n, TDateTime def = 0);
    /** Field n as a decimal number ("." or "," as separator); def and a problem when unreadable. */
    double Decimal(int n, double def = 0);
    /** Field n as a Boolean: "1" is true, anything else (also a missing field) false. */
    bool Boolean(int n) const { return Text(n).trimmed() == QLatin1String("1"); }

    /** True while every typed read so far was readable. */
    bool Ok() const { return m_problem.isEmpty(); }
    /** The first unreadable field, named by number and content (and line), for the error list. */
    QString Problem() const;
    /** The line of the file the record was read from (from 1; 0: not known). */
    void SetLineNumber(int line) { m_line = line; }

private:
    void notReadable(int n, const char *kind);

    QStringList m_fields;
    QString m_problem;
    int m_line = 0;
};
