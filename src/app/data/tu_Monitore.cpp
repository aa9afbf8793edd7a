/*
 * Stores monitor entries in the table MONITORE through one column list that yields the SQL texts
 * as well as the reading and binding, with IconColor handled apart because it travels as a
 * floating-point number.
 */
#include "tu_Monitore.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

using R = TRecMonitore;
const TSpalten<R> &Spalten()
{
    using S = TSpalte<R>;
    // Built on the first call and shared by all later ones.
    static const TSpalten<R> spalten = {
        S::S("Bezeichnung", &R::Bezeichnung, 80),
        S::S("Kuerzel", &R::Kuerzel, 20),
        S::S("FormOptions", &R::FormOptions, 256),
        S::D("ErfDatum", &R::ErfDatum),
        S::I("Benutzer", &R::Benutzer),
        S::I("Mandant", &R::Mandant),
        S::I("Zuweisung", &R::Zuweisung),
        S::I("ItemIndex", &R::ItemIndex),
        S::I("Gruppe", &R::Gruppe),
        S::I("AvatarIndex", &R::AvatarIndex),
    };
    return spalten;
}

QStringList AlleSpalten()
{
    QStringList namen = SpaltenNamen(Spalten());
    // Goes in before the last name: with ten listed columns it lands at index 9, between Gruppe
    // and AvatarIndex.
    namen.insert(namen.size() - 1, QStringLiteral("IconColor"));
    return namen;
}

} // namespace

tuMonitore::tuMonitore(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuMonitore::GetUpdateSQL()
{
    QStringList sets;
    for (const QString &n : AlleSpalten())
        sets << n + QStringLiteral(" = :") + n;
    return QStringLiteral("UPDATE MONITORE SET %1 WHERE ( ID = :ID ) ")
        .arg(sets.join(QStringLiteral(", ")));
}

QString tuMonitore::GetInsertSQL()
{
    const QStringList all = QStringList{QStringLiteral("ID")} + AlleSpalten();
    // The colon before %2 serves the first name and the separator the others, giving ":ID,
    // :Bezeichnung" and so on.
    return QStringLiteral("INSERT INTO MONITORE ( %1 ) VALUES ( :%2 )")
        .arg(all.join(QStringLiteral(", ")), all.join(QStringLiteral(", :")));
}

void tuMonitore::InitSatz()
{
    ID = 0;
    Rec = R();
    Rec.IconColor = 255;
    Rec.ErfDatum = Now();
}

void tuMonitore::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, Spalten());
    // Rounded, not truncated, so that 254.9999 comes back as 255.
    Rec.IconColor = int(std::lround(GetFeldZahl(query, QStringLiteral("IconColor"))));
    SetFehlercode(0);
}

void tuMonitore::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, Spalten());
    query.ParamByName(QStringLiteral("IconColor")).SetAsFloat(double(Rec.IconColor));
    SetFehlercode(0);
}
