#pragma once
// Column lists of the table classes: one entry per column with its buffer field, so the
// statements, the binding and the reading of a row come from one table and cannot drift apart.

#include "Tu_AbsBasis.h"

#include <QStringList>

#include <cmath>
#include <variant>
#include <vector>

template <class R> struct TSpalte
{
    enum TArt { Int, Text, Datum, Tag, Zahl };
    QString Name;
    TArt Art = Int;
    int Breite = 0;
    std::variant<int R::*, QString R::*, double R::*> Feld;

    static TSpalte I(const char *name, int R::*f) { return {QString::fromLatin1(name), Int, 0, f}; }
    static TSpalte S(const char *name, QString R::*f, int breite)
    {
        return {QString::fromLatin1(name), Text, breite, f};
    }
    static TSpalte D(const char *name, double R::*f)
    {
        return {QString::fromLatin1(name), Datum, 0, f};
    }
    /** A date column written as the whole day (the time of day cut off). */
    static TSpalte T(const char *name, double R::*f)
    {
        return {QString::fromLatin1(name), Tag, 0, f};
    }
    static TSpalte Z(const char *name, double R::*f)
    {
        return {QString::fromLatin1(name), Zahl, 0, f};
    }
};

template <class R> using TSpalten = std::vector<TSpalte<R>>;

template <class R> QStringList SpaltenNamen(const TSpalten<R> &spalten)
{
    QStringList names;
    for (const auto &s : spalten)
        names << s.Name;
    return names;
}

/** "UPDATE table SET c = :c, ... WHERE ( ID = :ID ) " over every column but ID. */
template <class R> QString SpaltenUpdateSQL(const QString &table, const TSpalten<R> &spalten)
{
    QStringList sets;
    for (const auto &s : spalten)
        sets << s.Name + QStringLiteral(" = :") + s.Name;
    return QStringLiteral("UPDATE %1 SET %2 WHERE ( ID = :ID ) ")
        .arg(table, sets.join(QStringLiteral(", ")));
}

/** "INSERT INTO table ( ID, c, ... ) VALUES ( :ID, :c, ... )". */
template <class R> QString SpaltenInsertSQL(const QString &table, const TSpalten<R> &spalten)
{
    const QStringList all = QStringList{QStringLiteral("ID")} + SpaltenNamen(spalten);
    return QStringLiteral("INSERT INTO %1 ( %2 ) VALUES ( :%3 )")
        .arg(table, all.join(QStringLiteral(", ")), all.join(QStringLiteral(", :")));
}

/** Binds every column from the record: texts cut to their width without trailing blanks. */
template <class R> void BindeSpalten(THvbQuery &q, const R &rec, const TSpalten<R> &spalten)
{
    for (const auto &s : spalten) {
        THvbParam &p = q.ParamByName(s.Name);
        switch (s.Art) {
        case TSpalte<R>::Int:
            p.SetAsInteger(rec.*std::get<int R::*>(s.Feld));
            break;
        case TSpalte<R>::Text:
            p.SetAsString(TuAbsFBasis::ParamString(rec.*std::get<QString R::*>(s.Feld), s.Breite));
            break;
        case TSpalte<R>::Datum:
            p.SetAsDateTime(rec.*std::get<double R::*>(s.Feld));
            break;
        case TSpalte<R>::Tag:
            p.SetAsDateTime(std::floor(rec.*std::get<double R::*>(s.Feld)));
            break;
        case TSpalte<R>::Zahl:
            p.SetAsFloat(rec.*std::get<double R::*>(s.Feld));
            break;
        }
    }
}

/** Reads every column into the record by name; texts without trailing blanks. */
template <class R> void LeseSpalten(const THvbQuery &q, R &rec, const TSpalten<R> &spalten)
{
    for (const auto &s : spalten) {
        switch (s.Art) {
        case TSpalte<R>::Int:
            rec.*std::get<int R::*>(s.Feld) = TuAbsFBasis::GetFeldInteger(q, s.Name);
            break;
        case TSpalte<R>::Text:
            rec.*std::get<QString R::*>(s.Feld) = TuAbsFBasis::GetFeldString(q, s.Name);
            break;
        case TSpalte<R>::Datum:
        case TSpalte<R>::Tag:
            rec.*std::get<double R::*>(s.Feld) = TuAbsFBasis::GetFeldDatum(q, s.Name);
            break;
        case TSpalte<R>::Zahl:
            rec.*std::get<double R::*>(s.Feld) = TuAbsFBasis::GetFeldZahl(q, s.Name);
            break;
        }
    }
}

/** A query of its own on the table object's connection, closed when it goes. */
class TEigeneAbfrage
{
public:
    TEigeneAbfrage(TuAbsFBasis &tabelle, const QString &sql)
    {
        q.SetConnection(tabelle.GetConnection());
        q.SetSQL(sql);
    }
    ~TEigeneAbfrage() { q.Close(); }
    THvbQuery q;
};
