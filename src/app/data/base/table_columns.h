#pragma once
// Column lists of the table classes: one entry per column with its record field, so that the
// statements, the binding and the reading of a row come from one list and cannot drift apart.

#include "Tu_AbsBasis.h"

#include <QByteArray>
#include <QStringList>

#include <cmath>
#include <utility>
#include <variant>
#include <vector>

/** One column of a table and the field of the record R that holds it. */
template <class R> struct Column
{
    enum Kind { Integer, Text, DateTime, Day, Number, RoundedNumber, Blob, Boolean };
    QString name;
    Kind kind = Integer;
    /** Texts are cut to this width (the declared VARCHAR width) and lose trailing blanks. */
    int width = 0;
    std::variant<int R::*, QString R::*, double R::*, QByteArray R::*, bool R::*> field;

    static Column integer(const char *name, int R::*f)
    {
        return {QString::fromLatin1(name), Integer, 0, f};
    }
    static Column text(const char *name, QString R::*f, int width)
    {
        return {QString::fromLatin1(name), Text, width, f};
    }
    static Column dateTime(const char *name, double R::*f)
    {
        return {QString::fromLatin1(name), DateTime, 0, f};
    }
    /** A date column written as the whole day (the time of day cut off). */
    static Column day(const char *name, double R::*f)
    {
        return {QString::fromLatin1(name), Day, 0, f};
    }
    static Column number(const char *name, double R::*f)
    {
        return {QString::fromLatin1(name), Number, 0, f};
    }
    /** An integer kept in a floating-point column, rounded when read. */
    static Column roundedNumber(const char *name, int R::*f)
    {
        return {QString::fromLatin1(name), RoundedNumber, 0, f};
    }
    /** A flag stored as the integer 0 or 1. */
    static Column boolean(const char *name, bool R::*f)
    {
        return {QString::fromLatin1(name), Boolean, 0, f};
    }
    /** Bytes; empty bytes are stored as NULL. */
    static Column blob(const char *name, QByteArray R::*f)
    {
        return {QString::fromLatin1(name), Blob, 0, f};
    }
};

template <class R> using Columns = std::vector<Column<R>>;

template <class R> QStringList columnNames(const Columns<R> &columns)
{
    QStringList names;
    names.reserve(qsizetype(columns.size()));
    for (const auto &c : columns)
        names << c.name;
    return names;
}

/** "c = :c, ..." over the columns. */
QString assignmentList(const QStringList &columns, const QString &parameterPrefix = QString());
/** "UPDATE table SET c = :c, ... WHERE ( ID = :ID ) " over the columns (none of them ID). */
QString updateStatement(const QString &table, const QStringList &columns,
                        const QString &parameterPrefix = QString());
/** "INSERT INTO table ( ID, c, ... ) VALUES ( :ID, :c, ... )". */
QString insertStatement(const QString &table, const QStringList &columns,
                        const QString &parameterPrefix = QString());

/** Binds every column from the record: texts cut to their width without trailing blanks. */
template <class R>
void bindColumns(THvbQuery &q, const R &rec, const Columns<R> &columns,
                 const QString &parameterPrefix = QString())
{
    QString prefixed;
    for (const auto &c : columns) {
        // The column's own name when there is no prefix: found by its characters, not copied.
        THvbParam &p = q.ParamByName(
            parameterPrefix.isEmpty() ? c.name : (prefixed = parameterPrefix + c.name));
        switch (c.kind) {
        case Column<R>::Integer:
            p.SetAsInteger(rec.*std::get<int R::*>(c.field));
            break;
        case Column<R>::Text:
            p.SetAsString(TuAbsFBasis::ParamString(rec.*std::get<QString R::*>(c.field), c.width));
            break;
        case Column<R>::DateTime:
            p.SetAsDateTime(rec.*std::get<double R::*>(c.field));
            break;
        case Column<R>::Day:
            p.SetAsDateTime(std::floor(rec.*std::get<double R::*>(c.field)));
            break;
        case Column<R>::Number:
            p.SetAsFloat(rec.*std::get<double R::*>(c.field));
            break;
        case Column<R>::RoundedNumber:
            p.SetAsFloat(double(rec.*std::get<int R::*>(c.field)));
            break;
        case Column<R>::Boolean:
            p.SetAsInteger(rec.*std::get<bool R::*>(c.field) ? 1 : 0);
            break;
        case Column<R>::Blob: {
            const QByteArray &bytes = rec.*std::get<QByteArray R::*>(c.field);
            if (bytes.isEmpty())
                p.Clear();
            else
                p.SetAsBlob(bytes);
            break;
        }
        }
    }
}

/** Reads every column into the record by name; texts without trailing blanks. */
template <class R> void readColumns(const THvbQuery &q, R &rec, const Columns<R> &columns)
{
    for (const auto &c : columns) {
        switch (c.kind) {
        case Column<R>::Integer:
            rec.*std::get<int R::*>(c.field) = TuAbsFBasis::GetFeldInteger(q, c.name);
            break;
        case Column<R>::Text:
            rec.*std::get<QString R::*>(c.field) = TuAbsFBasis::GetFeldString(q, c.name);
            break;
        case Column<R>::DateTime:
        case Column<R>::Day:
            rec.*std::get<double R::*>(c.field) = TuAbsFBasis::GetFeldDatum(q, c.name);
            break;
        case Column<R>::Number:
            rec.*std::get<double R::*>(c.field) = TuAbsFBasis::GetFeldZahl(q, c.name);
            break;
        case Column<R>::RoundedNumber:
            rec.*std::get<int R::*>(c.field) =
                int(std::lround(TuAbsFBasis::GetFeldZahl(q, c.name)));
            break;
        case Column<R>::Blob:
            rec.*std::get<QByteArray R::*>(c.field) = q.FieldByName(c.name).AsBytes();
            break;
        case Column<R>::Boolean:
            rec.*std::get<bool R::*>(c.field) = TuAbsFBasis::GetFeldInteger(q, c.name) != 0;
            break;
        }
    }
}

/**
 * Base of a table class whose row is held in the fields of R: the INSERT and UPDATE
 * statements, the binding of a row and its reading all come from the class's one column list.
 * A class adds what its table has beyond the list by overriding and calling the base.
 */
template <class R> class ColumnTableBase : public TuAbsFBasis
{
public:
    QString GetUpdateSQL() override
    {
        return updateStatement(GetTabellenname(), statementColumns(), parameterPrefix());
    }
    QString GetInsertSQL() override
    {
        return insertStatement(GetTabellenname(), statementColumns(), parameterPrefix());
    }
    void GetSatz(THvbQuery &query) override
    {
        ID = GetFeldInteger(query, QStringLiteral("ID"));
        readColumns(query, row(), columns());
        SetFehlercode(0);
    }
    void SetSatz(THvbQuery &query) override
    {
        bindColumns(query, std::as_const(row()), columns(), parameterPrefix());
        SetFehlercode(0);
    }

protected:
    /** Every column of the table but ID, in the table's order. */
    virtual const Columns<R> &columns() const = 0;
    /** Put before each column's name to name its statement parameter. */
    virtual QString parameterPrefix() const { return QString(); }
    /** Columns held outside R, which the class binds and reads itself. */
    virtual QStringList extraColumnNames() const { return QStringList(); }
    /** The fields of the current row. */
    virtual R &row() = 0;

private:
    QStringList statementColumns() const { return columnNames(columns()) + extraColumnNames(); }
};

/** A table class whose current row is the record Rec. */
template <class R> class ColumnTable : public ColumnTableBase<R>
{
public:
    /** The buffer of the current row. */
    R Rec;

    void InitSatz() override
    {
        this->ID = 0;
        Rec = R();
    }
    void ClearSatz() override { InitSatz(); }

protected:
    R &row() final { return Rec; }
};

/** A query of its own on the table object's connection, closed when it goes. */
class TableQuery
{
public:
    TableQuery(TuAbsFBasis &table, const QString &sql)
    {
        q.SetConnection(table.GetConnection());
        q.SetSQL(sql);
    }
    ~TableQuery() { q.Close(); }
    THvbQuery q;
};
