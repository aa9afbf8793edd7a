#include "ruleset_lists.h"

#include "HvbMain.h"

#include <iterator>

namespace {

QList<RuleSetEntry> Read(THvbQuery &query)
{
    QList<RuleSetEntry> entries;
    if (!query.Open())
        return entries;
    for (; !query.Eof(); query.Next()) {
        RuleSetEntry e;
        e.UANr = query.FieldByName(QStringLiteral("UANr")).AsString().trimmed();
        e.Bez = query.FieldByName(QStringLiteral("Bez")).AsString().trimmed();
        const THvbField typ = query.FieldByName(QStringLiteral("UATyp"));
        e.UATyp = typ.IsValid() ? typ.AsInteger() : 0;
        entries.append(e);
    }
    return entries;
}

struct OverviewColumn
{
    const char *field;     // default language
    const char *fieldJoin; // with the names per language
    const char *order;
    const char *orderJoin;
};

constexpr OverviewColumn OverviewColumns[] = {
    {"UANR", "UAKOPF.UANR", "order by UANr ", "order by UAKOPF.UANr "},
    {"BEZ", "UAKOPFBEZ.BEZ", "order by Bez ", "order by UAKOPFBEZ.Bez "},
    {"KOMMENTAR", "UAKOPFBEZ.KOMMENTAR", "order by Kommentar ", "order by UAKOPFBEZ.Kommentar "},
};

const OverviewColumn &OverviewColumnAt(int index)
{
    return OverviewColumns[index >= 0 && index < int(std::size(OverviewColumns)) ? index : 0];
}

} // namespace

QList<RuleSetEntry> AllRuleSets(THvbConnection *connection)
{
    if (!connection)
        return {};
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("select * from UAKOPF order by UANr"));
    return Read(q);
}

QList<RuleSetEntry> ActiveRuleSets(THvbConnection *connection, bool defaultLanguage,
                                   int languageNumber)
{
    if (!connection)
        return {};
    THvbQuery q;
    q.SetConnection(connection);
    if (defaultLanguage) {
        q.SetSQL(
            QStringLiteral("Select UANr, Bez, UATyp from UAKOPF Where KZAktiv = 1 order by UANr"));
    } else {
        q.SetSQL(QStringLiteral(
            "Select UAKOPF.UANr, coalesce(UAKOPFBEZ.Bez, UAKOPF.Bez) Bez, UAKOPF.UATyp from UAKOPF "
            "left join UAKOPFBEZ on UAKOPFBEZ.ID_UAKopf = UAKOPF.ID and UAKOPFBEZ.Sprachcode = "
            ":Sprachcode Where UAKOPF.KZAktiv = 1 order by UAKOPF.UANr"));
        q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(languageNumber);
    }
    return Read(q);
}

QString RuleSetOverviewSql(bool defaultLanguage, int searchColumn, bool descending,
                           const QString &where)
{
    QString sql =
        defaultLanguage
            ? QStringLiteral("Select ID, UANr, KZAktiv, Bez, Kommentar from UAKOPF  ")
            : QStringLiteral("Select UAKOPF.ID, UAKOPF.UANr, UAKOPF.KZAktiv, UAKOPFBEZ.Bez, "
                             "UAKOPFBEZ.Kommentar from UAKOPF left join UAKOPFBEZ on UAKOPF.ID = "
                             "UAKOPFBEZ.ID_UAKopf and UAKOPFBEZ.Sprachcode = :Sprachcode ");
    sql += where;
    const OverviewColumn &c = OverviewColumnAt(searchColumn);
    sql += QString::fromLatin1(defaultLanguage ? c.order : c.orderJoin);
    if (descending)
        sql += QStringLiteral(" desc ");
    return sql;
}

QString RuleSetSearchColumn(bool defaultLanguage, int searchColumn)
{
    const OverviewColumn &c = OverviewColumnAt(searchColumn);
    return QString::fromLatin1(defaultLanguage ? c.field : c.fieldJoin);
}
