#include "fo_Datenquellen_logic.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"

#include <QVariant>

QString DatenquellenUebersichtSQL(const QString &where, const QString &spalte, bool absteigend)
{
    QString sql = QStringLiteral("Select ID, Identification, Name, Typ, Modul, Archiver, "
                                 "ArchiverVersion, LastAccess from DATENQUELLEN ") +
                  where + QStringLiteral(" order by ") + spalte;
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}

QString DatenquelleZugriffText(const QVariant &wert)
{
    return DatumZeitToStrLeer(THvbField(QString(), wert).AsDateTime());
}
