#include "tu_Monitore.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

using R = TRecMonitore;
const Columns<R> &Spalten()
{
    using C = Column<R>;
    static const Columns<R> spalten = {
        C::text("Bezeichnung", &R::Bezeichnung, 80),
        C::text("Kuerzel", &R::Kuerzel, 20),
        C::text("FormOptions", &R::FormOptions, 256),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::integer("Benutzer", &R::Benutzer),
        C::integer("Mandant", &R::Mandant),
        C::integer("Zuweisung", &R::Zuweisung),
        C::integer("ItemIndex", &R::ItemIndex),
        C::integer("Gruppe", &R::Gruppe),
        C::roundedNumber("IconColor", &R::IconColor),
        C::integer("AvatarIndex", &R::AvatarIndex),
    };
    return spalten;
}

} // namespace

const Columns<TRecMonitore> &tuMonitore::columns() const
{
    return Spalten();
}

tuMonitore::tuMonitore(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

void tuMonitore::InitSatz()
{
    ID = 0;
    Rec = R();
    Rec.IconColor = 255;
    Rec.ErfDatum = Now();
}
