/*
 * Maps visual check records between Rec and their table. One column list feeds the update and
 * insert texts as well as GetSatz and SetSatz, so these cannot drift apart in their columns.
 */
#include "tu_EditFSSichtkontrolle.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

namespace {

using R = TRecEditFSSichtkontrolle;
const TSpalten<R> &Spalten()
{
    using S = TSpalte<R>;
    // Each entry ties a column name to a member of Rec; a field of the record that is not entered
    // here is neither loaded nor saved. ID is handled outside the list.
    static const TSpalten<R> spalten = {
        S::I("ID_Karte", &R::ID_Karte),
        S::I("Mandant", &R::Mandant),
        S::S("RFID", &R::RFID, 20),
        S::D("Datum", &R::Datum),
        S::I("Vorgang", &R::Vorgang),
        S::S("Bemerkung", &R::Bemerkung, 256),
        S::I("KZ_Akzeptiert", &R::KZ_Akzeptiert),
        S::S("Ident_Station", &R::Ident_Station, 50),
        S::D("ErfDatum", &R::ErfDatum),
        S::S("ErfBenutzer", &R::ErfBenutzer, 10),
        S::D("UpdDatum", &R::UpdDatum),
        S::S("UpdBenutzer", &R::UpdBenutzer, 10),
    };
    return spalten;
}

} // namespace

tuEditFSSichtkontrolle::tuEditFSSichtkontrolle(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuEditFSSichtkontrolle::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), Spalten());
}
QString tuEditFSSichtkontrolle::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), Spalten());
}

void tuEditFSSichtkontrolle::InitSatz()
{
    ID = 0;
    // The whole record is reset first; the two times have to follow, or the reset would wipe them.
    Rec = R();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

void tuEditFSSichtkontrolle::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

void tuEditFSSichtkontrolle::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}
