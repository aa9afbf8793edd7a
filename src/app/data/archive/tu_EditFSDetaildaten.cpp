/*
 * Maps the rows of EDITFSDETAILDATEN to TRecEditFSDetaildaten through one shared column list and
 * finds a row by card and licence class. The base ColumnTable gets the list from columns(), so a
 * stored field needs both its member in the record and its entry in the list. The constructor sets
 * the connection before it calls Initialize, and InitSatz prepares an empty record for a new row.
 */
#include "tu_EditFSDetaildaten.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

namespace {

using R = TRecEditFSDetaildaten;
const Columns<R> &Spalten()
{
    using C = Column<R>;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and no table depends on the initialisation order of globals.
    static const Columns<R> spalten = {
        C::integer("ID_Karte", &R::ID_Karte),
        C::text("FSKlasse", &R::FSKlasse, 5),
        C::dateTime("FSGueltigAb", &R::FSGueltigAb),
        C::dateTime("FSGueltigBis", &R::FSGueltigBis),
        C::text("FSZusatzangaben", &R::FSZusatzangaben, 50),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::text("ErfBenutzer", &R::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &R::UpdDatum),
        C::text("UpdBenutzer", &R::UpdBenutzer, 10),
        C::integer("Export1", &R::Export1),
        C::integer("Export2", &R::Export2),
        C::integer("Export3", &R::Export3),
        C::integer("Export4", &R::Export4),
        C::integer("Export5", &R::Export5),
        C::integer("Export6", &R::Export6),
        C::integer("Export7", &R::Export7),
        C::integer("Export8", &R::Export8),
        C::integer("Export9", &R::Export9),
        C::integer("Export10", &R::Export10),
        C::integer("Export11", &R::Export11),
        C::integer("Export12", &R::Export12),
        C::integer("Export13", &R::Export13),
        C::integer("Export14", &R::Export14),
        C::integer("Export15", &R::Export15),
    };
    return spalten;
}

} // namespace

const Columns<TRecEditFSDetaildaten> &tuEditFSDetaildaten::columns() const
{
    return Spalten();
}

tuEditFSDetaildaten::tuEditFSDetaildaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

void tuEditFSDetaildaten::InitSatz()
{
    ID = 0;
    Rec = R();
    // The clock is read once, so a new record starts with equal creation and update stamps.
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
}

int tuEditFSDetaildaten::ReadByKlasse(int karte, const QString &klasse)
{
    // The 5 is the width of FSKlasse in the column list; change both together.
    return FindSatz({QStringLiteral("ID_Karte"), QStringLiteral("FSKlasse")},
                    {karte, ParamString(klasse, 5)});
}
