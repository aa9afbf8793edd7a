#include "fo_ArchivHistorie_logic.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QDate>
#include <QStringList>

std::vector<ArchiveHistoryTenant> ArchiveHistoryTenants(THvbConnection *connection, int kartenId,
                                                        int fahrzeugId)
{
    std::vector<ArchiveHistoryTenant> out;
    THvbQuery q;
    q.SetConnection(connection);
    const QString spalte =
        kartenId > 0 ? QStringLiteral("ID_Karte") : QStringLiteral("ID_Fahrzeug");
    q.SetSQL(QStringLiteral("Select distinct M.ID, M.Mandant, M.Name from MANDANT M, "
                            "ARCHIVDATEIEN A where (A.Mandant = M.Mandant) and (A.%1 = :ID) "
                            "order by M.Mandant")
                 .arg(spalte));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(kartenId > 0 ? kartenId : fahrzeugId);
    q.ForEachRow([&](const THvbRow &row) {
        out.push_back(
            {row.Field(0).AsInteger(), row.Field(1).AsInteger(), row.Field(2).AsString()});
        return true;
    });
    return out;
}

std::pair<double, double> ArchiveHistoryMonthBounds(double tag)
{
    int j = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDateTime(tag, j, m, d, h, n, s, ms);
    const int letzter = QDate(j, m, 1).daysInMonth();
    return {EncodeDateTime(j, m, 1), EncodeDateTime(j, m, letzter, 23, 59, 59, 999)};
}

ArchiveHistoryResult ReadArchiveHistory(THvbConnection *connection,
                                        const ArchiveHistorySelection &auswahl)
{
    ArchiveHistoryResult e;
    THvbQuery q;
    q.SetConnection(connection);
    QString sql = QStringLiteral(
        "Select Mandant, Dateiname, Dateipfad, Archivdatum, Archivbenutzer, Herkunft from "
        "ARCHIVDATEIEN where %1 = :ID and (Mandant between :VonMandant and :BisMandant) ");
    sql =
        sql.arg(auswahl.KartenID > 0 ? QStringLiteral("ID_Karte") : QStringLiteral("ID_Fahrzeug"));
    if (auswahl.Monat)
        sql += QStringLiteral("and (ArchivDatum between :VonDatum and :BisDatum) ");
    sql += QStringLiteral("order by Archivdatum, ArchivBenutzer, Dateiname");
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("ID"))
        .SetAsInteger(auswahl.KartenID > 0 ? auswahl.KartenID : auswahl.FahrzeugID);
    q.ParamByName(QStringLiteral("VonMandant")).SetAsInteger(auswahl.Mandant.value_or(1));
    q.ParamByName(QStringLiteral("BisMandant")).SetAsInteger(auswahl.Mandant.value_or(9999));
    if (auswahl.Monat) {
        const auto [von, bis] = ArchiveHistoryMonthBounds(*auswahl.Monat);
        q.ParamByName(QStringLiteral("VonDatum")).SetAsDateTime(von);
        q.ParamByName(QStringLiteral("BisDatum")).SetAsDateTime(bis);
    }
    const bool ok = q.ForEachRow([&](const THvbRow &row) {
        ArchiveHistoryRow z;
        z.Mandant = row.Field(0).AsInteger();
        z.Dateiname = row.Field(1).AsString();
        z.Dateipfad = row.Field(2).AsString();
        z.Archivdatum = row.Field(3).AsDateTime();
        z.Archivbenutzer = row.Field(4).AsString();
        z.Herkunft = row.Field(5).AsInteger();
        e.Zeilen.push_back(std::move(z));
        return true;
    });
    if (!ok) {
        e.Fehler = q.LastErrorText();
        e.Zeilen.clear();
        return e;
    }
    e.Ok = true;
    return e;
}

QStringList ArchiveHistoryCells(const ArchiveHistoryRow &row, int laufendeNummer)
{
    return {QStringLiteral("%1.").arg(laufendeNummer),
            row.Dateiname,
            QString(row.Dateipfad).replace(QLatin1Char('\\'), QLatin1Char('/')),
            FormatDateTimePattern(GetDatumZeitSekFormat(), row.Archivdatum),
            QString::number(row.Mandant),
            row.Archivbenutzer};
}
