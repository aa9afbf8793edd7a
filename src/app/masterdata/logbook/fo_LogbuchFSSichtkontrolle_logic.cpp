#include "fo_LogbuchFSSichtkontrolle_logic.h"

#include "HvbMain.h"
#include "tu_EditFSSichtkontrolle.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <algorithm>

namespace {

bool IstAdministrator(int stufe)
{
    return stufe >= 9000;
}

} // namespace

double MomentDerPruefung(double datum, double erfasst)
{
    const bool nurTag = datum == DateOnly(datum);
    if (nurTag && erfasst != 0 && DateOnly(erfasst) == datum)
        return erfasst;
    return datum;
}

QStringList checkLicenceCheckSelection(const SichtkontrolleAuswahl &auswahl)
{
    QStringList fehler;
    if (auswahl.Benutzer && auswahl.Benutzer->isEmpty())
        fehler << MessageText(337);
    if (auswahl.Zeitraum && DateOnly(auswahl.Zeitraum->second) < DateOnly(auswahl.Zeitraum->first))
        fehler << MessageText(50);
    return fehler;
}

QString SichtkontrolleSQL(const SichtkontrolleAuswahl &a)
{
    QString sql = QStringLiteral(
        "Select EDITFSSICHTKONTROLLE.*, KARTEN.Nachname, KARTEN.Vorname from "
        "EDITFSSICHTKONTROLLE, KARTEN Where EDITFSSICHTKONTROLLE.ID_Karte = KARTEN.ID ");
    if (a.Mandant || !IstAdministrator(a.Benutzerstufe))
        sql += QStringLiteral("and EDITFSSICHTKONTROLLE.Mandant = :Mandant ");
    if (a.Umfang)
        sql += QStringLiteral(" and KZ_Akzeptiert between :VonKZAkzeptiert and :BisKZAkzeptiert ");
    if (a.Zeitraum)
        sql += QStringLiteral(" and Datum between :DatumVon and :DatumBis ");
    // The checks of one day by their moment: the inspection keeps the day in Datum and the
    // moment in ErfDatum.
    static const char *const ordnung[] = {
        "Order by EDITFSSICHTKONTROLLE.Datum, EDITFSSICHTKONTROLLE.ErfDatum",
        "Order by EDITFSSICHTKONTROLLE.Mandant, EDITFSSICHTKONTROLLE.Datum, "
        "EDITFSSICHTKONTROLLE.ErfDatum",
        "Order by EDITFSSICHTKONTROLLE.ErfBenutzer, EDITFSSICHTKONTROLLE.Datum, "
        "EDITFSSICHTKONTROLLE.ErfDatum",
        "Order by KARTEN.Nachname, EDITFSSICHTKONTROLLE.Datum, EDITFSSICHTKONTROLLE.ErfDatum",
    };
    const int s = a.Sortierung >= 0 && a.Sortierung <= 3 ? a.Sortierung : 0;
    return sql + QLatin1String(ordnung[s]);
}

bool SichtkontrolleZeilePasst(const SichtkontrolleAuswahl &a, const SichtkontrolleZeile &z)
{
    const QString benutzer = z.ErfBenutzer.toUpper();
    if (!IstAdministrator(a.Benutzerstufe))
        return benutzer == a.Login.toUpper() && z.Mandant == a.AktuellerMandant;
    if (!a.Benutzer)
        return true;
    return std::any_of(a.Benutzer->cbegin(), a.Benutzer->cend(),
                       [&benutzer](const QString &b) { return b.toUpper() == benutzer; });
}

SichtkontrolleErgebnis readLicenceChecks(THvbConnection *connection, const SichtkontrolleAuswahl &a,
                                         const std::function<void(int anzahl)> &gezaehlt,
                                         const std::function<bool(int gelesen, int gesamt)> &weiter)
{
    SichtkontrolleErgebnis e;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(SichtkontrolleSQL(a));
    if (a.Mandant || !IstAdministrator(a.Benutzerstufe))
        q.ParamByName(QStringLiteral("Mandant"))
            .SetAsInteger(IstAdministrator(a.Benutzerstufe) ? *a.Mandant : a.AktuellerMandant);
    if (a.Umfang) {
        const int kz = *a.Umfang == 1 ? 9 : 0;
        q.ParamByName(QStringLiteral("VonKZAkzeptiert")).SetAsInteger(kz);
        q.ParamByName(QStringLiteral("BisKZAkzeptiert")).SetAsInteger(kz);
    }
    if (a.Zeitraum) {
        q.ParamByName(QStringLiteral("DatumVon")).SetAsDateTime(a.Zeitraum->first);
        q.ParamByName(QStringLiteral("DatumBis")).SetAsDateTime(a.Zeitraum->second);
    }
    if (!q.Open()) {
        e.Fehler = q.LastErrorText();
        return e;
    }
    e.Anzahl = q.RecordCount();
    if (gezaehlt)
        gezaehlt(e.Anzahl);
    for (int gelesen = 0; !q.Eof(); q.Next(), ++gelesen) {
        if (weiter && !weiter(gelesen, e.Anzahl)) {
            e.Abgebrochen = true;
            break;
        }
        SichtkontrolleZeile z;
        z.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
        z.Datum = MomentDerPruefung(q.FieldByName(QStringLiteral("Datum")).AsDateTime(),
                                    q.FieldByName(QStringLiteral("ErfDatum")).AsDateTime());
        z.Mandant = q.FieldByName(QStringLiteral("Mandant")).AsInteger();
        z.ErfBenutzer = q.FieldByName(QStringLiteral("ErfBenutzer")).AsString();
        z.RFID = q.FieldByName(QStringLiteral("RFID")).AsString();
        z.Fahrer =
            QStringLiteral("%1, %2").arg(q.FieldByName(QStringLiteral("Nachname")).AsString(),
                                         q.FieldByName(QStringLiteral("Vorname")).AsString());
        z.Ident_Station = q.FieldByName(QStringLiteral("Ident_Station")).AsString();
        z.Bemerkung = q.FieldByName(QStringLiteral("Bemerkung")).AsString();
        z.KZ_Akzeptiert = q.FieldByName(QStringLiteral("KZ_Akzeptiert")).AsInteger();
        if (SichtkontrolleZeilePasst(a, z))
            e.Zeilen.push_back(std::move(z));
    }
    e.Ok = true;
    return e;
}

std::optional<std::vector<SichtkontrolleZeile>>
readLicenceChecks(THvbConnection *connection, const SichtkontrolleAuswahl &a, QString *fehler)
{
    SichtkontrolleErgebnis e = readLicenceChecks(connection, a, {}, {});
    if (!e.Ok) {
        if (fehler)
            *fehler = e.Fehler;
        return std::nullopt;
    }
    return std::move(e.Zeilen);
}

int AkzeptiereSichtkontrollen(THvbConnection *connection, const std::vector<int> &ids,
                              const QString &login, double jetzt)
{
    int markiert = 0;
    for (const int id : ids) {
        tuEditFSSichtkontrolle t(connection);
        t.ID = id;
        t.ReadSatz();
        if (t.GetFehlercode() != 0)
            continue;
        t.Rec.KZ_Akzeptiert = 9;
        t.Rec.UpdBenutzer = login.left(10);
        t.Rec.UpdDatum = jetzt;
        t.UpdateSatz();
        if (t.GetFehlercode() == 0)
            ++markiert;
    }
    return markiert;
}

bool FSSichtkontrolleZeitraum(THvbConnection *connection, int mandant, const QString &benutzer,
                              double &von, double &bis)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("Select Min(Datum) MinDatum, Max(Datum) MaxDatum from "
                            "EDITFSSICHTKONTROLLE Where Mandant = :Mandant and   ErfBenutzer = "
                            ":ErfBenutzer and   KZ_Akzeptiert = :KZAkzeptiert and   ID_Karte <> "
                            "-1 "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    q.ParamByName(QStringLiteral("ErfBenutzer")).SetAsString(benutzer);
    q.ParamByName(QStringLiteral("KZAkzeptiert")).SetAsInteger(0);
    if (!q.Open())
        return false;
    const THvbField minimum = q.FieldByName(QStringLiteral("MinDatum"));
    const THvbField maximum = q.FieldByName(QStringLiteral("MaxDatum"));
    if (minimum.IsNull() || maximum.IsNull())
        return false;
    von = minimum.AsDateTime();
    bis = maximum.AsDateTime();
    return von > 0 && bis > 0;
}
