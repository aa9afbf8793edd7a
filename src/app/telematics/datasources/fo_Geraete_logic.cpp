#include "fo_Geraete_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "fo_AbsCustomSubEdit_flow.h"
#include "fo_AbsUebersichtBasis_search.h"
#include "tu_Geraete.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "un_NationTexte.h"

#include <cmath>
#include <iterator>

namespace {

const TelematikSuchfeld GeraeteSuchfelder[] = {
    {"Typ", "Typ", 5, true, "order by Typ "},
    {"Kürzel", "Kuerzel", 20, false, "order by Kuerzel "},
    {"Gerätename", "Bezeichnung", 80, false, "order by Bezeichnung "},
    {"Identifikation", "Identifikation", 50, false, "order by Identifikation"},
};

// The two validity columns search as text on their stored value; the base list has no date
// search, and a text search on a date column finds nothing rather than failing.
const TelematikSuchfeld ZuweisungSuchfelder[] = {
    {"Zuweisungsname", "ZUWEISUNGEN.Bezeichnung", 20, false, "order by ZUWEISUNGEN.Bezeichnung "},
    {"gültig ab", "ZUWEISUNGEN.DatumAb", 20, false, "order by ZUWEISUNGEN.DatumAb "},
    {"gültig bis", "ZUWEISUNGEN.DatumBis", 20, false, "order by ZUWEISUNGEN.DatumBis "},
    {"Gerätename", "GERAETE.Bezeichnung", 20, false, "order by GERAETE.Bezeichnung "},
    {"Kennzeichen", "FAHRZEUGE.RegNr", 20, false, "order by FAHRZEUGE.Regnr "},
    {"Nachname, Vorname", "KARTEN.Nachname", 20, false, "order by KARTEN.NachVorname "},
};

} // namespace

const TelematikSuchfeld &GetGeraeteSuchfeld(int index)
{
    return GeraeteSuchfelder[index >= 0 && index < int(std::size(GeraeteSuchfelder)) ? index : 2];
}

int GeraeteSuchfeldDerSpalte(int spalte)
{
    switch (spalte) {
    case 0:
        return 0;
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return -1;
    }
}

void chooseSearchField(OverviewSearch &suche, int index, const TelematikSuchfeld &feld)
{
    if (index == suche.Suchfeld) {
        suche.Sortierung = suche.Sortierung == 2 ? 1 : 2;
        return;
    }
    suche.Suchfeld = index;
    suche.Sortierung = 1;
    suche.Suchart = feld.Zahl ? saZahl : saText;
    suche.SuchSpalte = QString::fromLatin1(feld.Spalte);
}

QString GeraeteUebersichtSQL(const QString &where, int suchfeld, bool absteigend,
                             const AccessListFilter &acl)
{
    QString sql = acl.Active()
                      ? QStringLiteral("Select ID, Typ, Identifikation, Bezeichnung, Kuerzel from "
                                       "GERAETE {FROMACL} where Mandant = :Mandant {WHEREACL} ")
                      : QStringLiteral("Select ID, Typ, Identifikation, Bezeichnung, Kuerzel from "
                                       "GERAETE where Mandant = :Mandant ");
    sql += where + QLatin1String(GetGeraeteSuchfeld(suchfeld).Order);
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return acl.Apply(sql, QStringLiteral("GERAETE"), ObjektTypGeraet, RechteGeraete, 10);
}

QString GeraeteTypName(std::int32_t typ)
{
    for (const auto &t : Geraetetypen)
        if (t.Typ == typ)
            return QString::fromUtf8(t.Name);
    return QString();
}

QList<GeraeteFehler> checkDevice(std::int32_t typ, const QString &identifikation,
                                 const QString &bezeichnung)
{
    if (typ == 0)
        return {{393, QStringLiteral("cbTyp")}};
    if (identifikation.trimmed().isEmpty())
        return {{229, QStringLiteral("edIdentifikation")}};
    if (bezeichnung.trimmed().isEmpty())
        return {{229, QStringLiteral("edBezeichnung")}};
    return {};
}

bool GeraetZeigtAuftragsuebersicht(std::uint8_t modus, std::int32_t typ)
{
    return modus == smEdit && GetGeraetetypArt(typ) == 3;
}

TelematikRechte readDeviceRights(tuStrukturBaum &baum, int benutzerId, int geraetId, int methode)
{
    TelematikRechte r;
    if (!baum.IsStrukturverwaltungAktiv())
        return r;
    const TRechteListe liste = baum.GetObjektRechte(ObjektTypGeraet, benutzerId, geraetId);
    const auto hat = [&](int recht) {
        return tuStrukturBaum::HatRecht(liste, benutzerId, methode, recht);
    };
    r.Bearbeiten = hat(30);
    r.Neu = hat(20);
    r.Loeschen = hat(40);
    return r;
}

const TelematikSuchfeld &GetZuweisungSuchfeld(int index)
{
    return ZuweisungSuchfelder[index >= 0 && index < int(std::size(ZuweisungSuchfelder)) ? index
                                                                                         : 0];
}

QString ZuweisungsUebersichtSQL(bool embedded, const QString &where, int suchfeld, bool absteigend,
                                const AccessListFilter &acl)
{
    const QString from = acl.Active() ? QStringLiteral("FROM GERAETE {FROMACL}, ")
                                      : QStringLiteral("FROM GERAETE, ");
    const QString mandant =
        acl.Active() ? QStringLiteral(":Mandant {WHEREACL} ") : QStringLiteral(":Mandant ");
    // The embedded select also carries the row's device, whose rights the row takes.
    QString sql =
        (embedded
             ? QStringLiteral("SELECT ZUWEISUNGEN.ID, ZUWEISUNGEN.Mandant, ZUWEISUNGEN.Bereich, "
                              "ZUWEISUNGEN.Bezeichnung, ZUWEISUNGEN.Kuerzel, "
                              "ZUWEISUNGEN.ID_Geraet, ZUWEISUNGEN.DatumAb, "
                              "ZUWEISUNGEN.DatumBis, GERAETE.Bezeichnung Bez_Geraet, "
                              "KARTEN.Nachname, KARTEN.Vorname, FAHRZEUGE.Regnr ")
             : QStringLiteral("SELECT ZUWEISUNGEN.*, GERAETE.Bezeichnung Bez_Geraet, "
                              "KARTEN.Nachname, KARTEN.Vorname, FAHRZEUGE.Regnr ")) +
        from +
        QStringLiteral("ZUWEISUNGEN LEFT JOIN KARTEN on ZUWEISUNGEN.ID_Stammsatz = KARTEN.ID "
                       "LEFT JOIN FAHRZEUGE on ZUWEISUNGEN.ID_Stammsatz = FAHRZEUGE.ID WHERE "
                       "ZUWEISUNGEN.Mandant = ") +
        mandant + QStringLiteral("AND GERAETE.ID = ZUWEISUNGEN.ID_Geraet ") + where +
        QLatin1String(GetZuweisungSuchfeld(suchfeld).Order);
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return acl.Apply(sql, QStringLiteral("GERAETE"), ObjektTypGeraet, RechteZuweisungen, 10);
}

QString GeraeteJobUebersichtSQL(int geraetId, bool leserecht, const QString &where,
                                const QString &suchSpalte, bool absteigend)
{
    QString sql = QStringLiteral("select g.* from GERAETE_JOBS g where g.ID_GERAETE = %1 %2")
                      .arg(geraetId)
                      .arg(leserecht ? QString() : QStringLiteral("and 1 = 0 "));
    sql += where;
    const QString spalte = suchSpalte.isEmpty() ? QStringLiteral("g.BEZEICHNUNG") : suchSpalte;
    sql += QStringLiteral(" order by %1 %2 ")
               .arg(spalte, absteigend ? QStringLiteral(" desc ") : QString());
    return sql;
}

std::vector<ZuweisungsListenEintrag> ZuweisungsListenEintraege(THvbConnection *connection,
                                                               ZuweisungsListe liste, int mandant,
                                                               const AccessListFilter &acl)
{
    QString sql;
    const char *a = "Bezeichnung";
    const char *b = "Identifikation";
    switch (liste) {
    case ZuweisungsListe::Fahrer:
        sql = acl.Cards(QStringLiteral(
            "Select ID, Mandant, Nachname, Vorname, NachVorname, Kartennummer, KartenTyp from "
            "KARTEN {FROMACL} where (( Mandant = :Mandant ) or ( PublicKarte = 1 )) {WHEREACL} "
            "order by NachVorname "));
        a = "Nachname";
        b = "Vorname";
        break;
    case ZuweisungsListe::Fahrzeug:
        sql = acl.Vehicles(
            QStringLiteral("Select ID, Mandant, RegLand, RegNr, VIN, Matchcode, FahrzeugNr from "
                           "FAHRZEUGE {FROMACL} where ( Mandant = :Mandant ) {WHEREACL} order "
                           "by RegNr "));
        a = "RegNr";
        b = "RegLand";
        break;
    case ZuweisungsListe::Geraet:
        sql = acl.Apply(
            QStringLiteral("Select ID, Typ, Identifikation, Bezeichnung, Kuerzel from GERAETE "
                           "{FROMACL} where ( Mandant = :Mandant ) {WHEREACL} order by "
                           "Bezeichnung, Identifikation "),
            QStringLiteral("GERAETE"), ObjektTypGeraet, RechteGeraete, 10);
        break;
    }
    std::vector<ZuweisungsListenEintrag> eintraege;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (q.Open())
        for (; !q.Eof(); q.Next()) {
            // A vehicle's nation is shown by its letters, as on the plate, not by its number.
            const THvbField feldB = q.FieldByName(QLatin1String(b));
            eintraege.push_back({q.FieldByName(QStringLiteral("ID")).AsInteger(),
                                 q.FieldByName(QLatin1String(a)).AsString().trimmed(),
                                 liste == ZuweisungsListe::Fahrzeug
                                     ? GetNationText(feldB.AsInteger()).trimmed()
                                     : feldB.AsString().trimmed()});
        }
    return eintraege;
}

QString ZuweisungNachVorname(int bereich, const QString &nachname, const QString &vorname)
{
    if (bereich != 1)
        return QString();
    const QString n = nachname.trimmed();
    const QString v = vorname.trimmed();
    return !n.isEmpty() && !v.isEmpty() ? n + QStringLiteral(", ") + v : n;
}

QString ZuweisungDatumText(double wert, double offen)
{
    if (std::fabs(wert - offen) < 1.0 / 86400000.0)
        return QStringLiteral("-");
    const double tag = std::floor(wert);
    if (std::fabs(wert - tag) < 1.0 / 86400000.0)
        return DatumToStr(wert);
    return DatumToStr(wert) + QLatin1Char(' ') +
           FormatDateTimePattern(QStringLiteral("hh:nn:ss"), wert);
}

QString ZuweisungVorschlag(const QString &geraet, int bereich, const QString &regNr,
                           const QString &nachname)
{
    return TranslateText(QStringLiteral("Zuweisung")) + QLatin1Char(' ') + geraet.trimmed() +
           QStringLiteral(" - ") + (bereich == 0 ? regNr.trimmed() : nachname.trimmed());
}

QList<GeraeteFehler> checkAssignment(int bereich, bool stammsatzGewaehlt, bool geraetGewaehlt,
                                     const QString &bezeichnung)
{
    if (!stammsatzGewaehlt)
        return {bereich == 0 ? GeraeteFehler{391, QStringLiteral("cbFahrzeug")}
                             : GeraeteFehler{390, QStringLiteral("cbFahrer")}};
    if (!geraetGewaehlt)
        return {{392, QStringLiteral("cbGeraet")}};
    if (bezeichnung.trimmed().isEmpty())
        return {{229, QStringLiteral("edBezeichnung")}};
    return {};
}
