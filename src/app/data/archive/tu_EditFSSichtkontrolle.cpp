#include "tu_EditFSSichtkontrolle.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

namespace {

using R = TRecEditFSSichtkontrolle;
const Columns<R> &Spalten()
{
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::integer("ID_Karte", &R::ID_Karte),
        C::integer("Mandant", &R::Mandant),
        C::text("RFID", &R::RFID, 20),
        C::dateTime("Datum", &R::Datum),
        C::integer("Vorgang", &R::Vorgang),
        C::text("Bemerkung", &R::Bemerkung, 256),
        C::integer("KZ_Akzeptiert", &R::KZ_Akzeptiert),
        C::text("Ident_Station", &R::Ident_Station, 50),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::text("ErfBenutzer", &R::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &R::UpdDatum),
        C::text("UpdBenutzer", &R::UpdBenutzer, 10),
    };
    return spalten;
}

} // namespace

const Columns<TRecEditFSSichtkontrolle> &tuEditFSSichtkontrolle::columns() const
{
    return Spalten();
}

tuEditFSSichtkontrolle::tuEditFSSichtkontrolle(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

void tuEditFSSichtkontrolle::InitSatz()
{
    ID = 0;
    Rec = R();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}
