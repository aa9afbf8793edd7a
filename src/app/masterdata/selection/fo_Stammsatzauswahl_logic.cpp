/*
 * Loads drivers or vehicles as a list of ID and two texts, and turns marked entries into a text of
 * IDs and back. AuswahlText writes that text and IstAusgewaehlt reads it, so both must keep the
 * same separators. Since all marked is written as an empty text, and an empty text contains no ID,
 * reading it back marks nothing.
 */
#include "fo_Stammsatzauswahl_logic.h"

#include "HvbMain.h"
#include "access_list.h"

bool IstAusgewaehlt(const QString &auswahl, int id)
{
    // The separators on both sides keep 7 from matching inside ";17;4;".
    return auswahl.contains(QLatin1Char(';') + QString::number(id) + QLatin1Char(';'));
}

QString DatensatzText(const TObjDatensatz &satz)
{
    return satz.Text1.trimmed() + QStringLiteral(" (") + satz.Text2.trimmed() + QLatin1Char(')');
}

QString AuswahlText(const QList<int> &markiert, int anzahl)
{
    // IDs 17 and 4 out of 3 entries give ";17;4;". None marked out of 3 gives ";", which stays
    // distinct from the empty text for all.
    if (markiert.size() >= anzahl)
        return QString();
    QString text = QStringLiteral(";");
    for (const int id : markiert)
        text += QString::number(id) + QLatin1Char(';');
    return text;
}

// The list is cleared first, so it is empty after a failure and for an unknown kind, which returns
// true without a query.
bool readRecords(THvbConnection *connection, int typ, int mandant, const AccessListFilter &acl,
                 std::vector<TObjDatensatz> &liste, QString *fehler)
{
    liste.clear();
    QString sql;
    if (typ == StammsatzFahrer)
        sql = acl.Cards(QStringLiteral(
            "Select KARTEN.ID, KARTEN.Nachname, KARTEN.Vorname, KARTEN.Kartennummer, "
            "KARTEN.NachVorname from KARTEN {FROMACL} where KARTEN.Kartentyp = 1 and "
            "(KARTEN.Mandant = :Mandant or KARTEN.PublicKarte = 1) {WHEREACL} "
            "order by KARTEN.NachVorname, KARTEN.ID"));
    else if (typ == StammsatzFahrzeuge)
        sql = acl.Vehicles(
            QStringLiteral("Select FAHRZEUGE.ID, FAHRZEUGE.RegNr, FAHRZEUGE.VIN from FAHRZEUGE "
                           "{FROMACL} where FAHRZEUGE.Mandant = :Mandant {WHEREACL} "
                           "order by FAHRZEUGE.RegNr, FAHRZEUGE.ID"));
    else
        return true;
    THvbQuery query;
    query.SetConnection(connection);
    query.SetSQL(sql);
    query.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!query.Open()) {
        if (fehler)
            *fehler = query.LastErrorText();
        return false;
    }
    for (query.First(); !query.Eof(); query.Next()) {
        TObjDatensatz satz;
        satz.ID = query.FieldByName(QStringLiteral("ID")).AsInteger();
        if (typ == StammsatzFahrer) {
            const QString nachname = query.FieldByName(QStringLiteral("Nachname")).AsString();
            const QString vorname = query.FieldByName(QStringLiteral("Vorname")).AsString();
            // Without a first name the comma is dropped too.
            satz.Text1 = vorname.trimmed().isEmpty()
                             ? nachname.trimmed()
                             : nachname.trimmed() + QStringLiteral(", ") + vorname.trimmed();
            satz.Text2 = query.FieldByName(QStringLiteral("Kartennummer")).AsString();
        } else {
            satz.Text1 = query.FieldByName(QStringLiteral("RegNr")).AsString();
            satz.Text2 = query.FieldByName(QStringLiteral("VIN")).AsString();
        }
        liste.push_back(std::move(satz));
    }
    return true;
}
