/*
 * Maps the licence class rows of a card between Rec and the table through one column list. The SQL
 * texts, the reading in GetSatz and the binding in SetSatz all work from Spalten, so a column
 * added there reaches all four. ReadByKlasse looks a row up by card and class.
 */
#include "tu_EditFSDetaildaten.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

namespace {

using R = TRecEditFSDetaildaten;
const TSpalten<R> &Spalten()
{
    using S = TSpalte<R>;
    // Built once, on the first call, and shared by all objects. ID is not in the list, which is
    // why GetSatz reads it separately.
    static const TSpalten<R> spalten = {
        S::I("ID_Karte", &R::ID_Karte),
        S::S("FSKlasse", &R::FSKlasse, 5),
        S::D("FSGueltigAb", &R::FSGueltigAb),
        S::D("FSGueltigBis", &R::FSGueltigBis),
        S::S("FSZusatzangaben", &R::FSZusatzangaben, 50),
        S::D("ErfDatum", &R::ErfDatum),
        S::S("ErfBenutzer", &R::ErfBenutzer, 10),
        S::D("UpdDatum", &R::UpdDatum),
        S::S("UpdBenutzer", &R::UpdBenutzer, 10),
        S::I("Export1", &R::Export1),
        S::I("Export2", &R::Export2),
        S::I("Export3", &R::Export3),
        S::I("Export4", &R::Export4),
        S::I("Export5", &R::Export5),
        S::I("Export6", &R::Export6),
        S::I("Export7", &R::Export7),
        S::I("Export8", &R::Export8),
        S::I("Export9", &R::Export9),
        S::I("Export10", &R::Export10),
        S::I("Export11", &R::Export11),
        S::I("Export12", &R::Export12),
        S::I("Export13", &R::Export13),
        S::I("Export14", &R::Export14),
        S::I("Export15", &R::Export15),
    };
    return spalten;
}

} // namespace

tuEditFSDetaildaten::tuEditFSDetaildaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuEditFSDetaildaten::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), Spalten());
}
QString tuEditFSDetaildaten::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), Spalten());
}

void tuEditFSDetaildaten::InitSatz()
{
    ID = 0;
    Rec = R();
    Rec.ErfDatum = Now();
    // Copied instead of calling Now() again, so a new record carries exactly the same time in both
    // fields.
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuEditFSDetaildaten::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

void tuEditFSDetaildaten::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

int tuEditFSDetaildaten::ReadByKlasse(int karte, const QString &klasse)
{
    // The class goes through ParamString with the same limit of 5 as the FSKlasse column, so that
    // the search value is shaped like the stored one.
    return FindSatz({QStringLiteral("ID_Karte"), QStringLiteral("FSKlasse")},
                    {karte, ParamString(klasse, 5)});
}
