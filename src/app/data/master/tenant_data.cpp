/*
 * Counts the tenant's rows in two archive tables in turn and answers true at the first count above
 * zero.
 */
#include "tenant_data.h"

#include "Tu_AbsBasis.h"
#include "table_columns.h"

bool TenantHasArchivedData(TuAbsFBasis &table, int mandant)
{
    for (const QString &name : {QStringLiteral("TAGE"), QStringLiteral("SBKOPF")}) {
        TableQuery a(
            table,
            QStringLiteral("Select count(*) Anzahl from %1 Where Mandant = :Mandant").arg(name));
        a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
        // A count that cannot be read is passed over like zero.
        if (a.q.Open() && !a.q.Eof() &&
            TuAbsFBasis::GetFeldInteger(a.q, QStringLiteral("Anzahl")) > 0)
            return true;
    }
    return false;
}
