/*
 * Holds the window-independent rules of the vehicle master data: building the overview's select,
 * checking a new vehicle, marking manual changes, and working out rights and grouping fields. One
 * table of search columns drives both the choice of a column and the sort order of the select. The
 * methods keep no state of their own; they work on what the caller passes in, and only the check
 * of a new vehicle runs statements here. Deletion blocks and change marks are handed to helpers
 * shared with other master records.
 */
#include "fo_FahrzeugUebersicht_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "fo_AbsUebersichtBasis_search.h"
#include "tu_Einstellungen.h"
#include "tu_Fahrzeuge.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"

#include <cmath>
#include <iterator>

namespace {

// The position in this table is both the search field's index and the grid column's number, so
// reordering entries changes what a click on a column selects. The last text of an entry goes into
// the select as its order clause.
constexpr FahrzeugSuchfeld Suchfelder[] = {
    {"Fahrzeugkennung", 17, true, false, "VIN", "order by VIN "},
    {"Zul.Land", 3, false, true, "REGLAND", "order by RegLand "},
    {"Kennzeichen", 13, true, false, "REGNR", "order by RegNr "},
    {"Suchfeld", 36, true, false, "MATCHCODE", "order by Matchcode"},
};

// Binds values by position: the statement must name :Mandant first, and the values follow in the
// order of the remaining parameters. For the plate check the names are Mandant, RegLand, RegNr, so
// i = 1 takes werte[0] and i = 2 takes werte[1]. Returns 0 when the query does not open or has no
// row.
int Anzahl(THvbConnection *connection, const QString &sql, int mandant, const QVariantList &werte)
{
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    const QStringList namen = THvbQuery::ParseParamNames(sql);
    for (int i = 1; i < namen.size() && i - 1 < werte.size(); ++i)
        q.ParamByName(namen.at(i)).SetValue(werte.at(i - 1));
    if (!q.Open() || q.Eof())
        return 0;
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

} // namespace

const FahrzeugSuchfeld &GetFahrzeugSuchfeld(int index)
{
    // An index outside the table falls back to entry 2, the plate, so the -1 of
    // FahrzeugSuchfeldDerSpalte also ends there.
    return Suchfelder[index >= 0 && index < int(std::size(Suchfelder)) ? index : 2];
}

int FahrzeugSuchfeldDerSpalte(int spalte)
{
    return spalte >= 0 && spalte < int(std::size(Suchfelder)) ? spalte : -1;
}

void chooseVehicleSearchField(OverviewSearch &suche, int index)
{
    chooseOverviewSearchColumn(suche, index, GetFahrzeugSuchfeld(index), 2);
}

QString FahrzeugUebersichtSQL(const QString &where, int suchfeld, bool absteigend,
                              const AccessListFilter &acl)
{
    // The condition is put straight between the tenant filter and the order clause, so a non-empty
    // one has to begin with "and" and end with a blank. :Mandant stays open for the caller to
    // bind.
    QString sql = QStringLiteral("Select FAHRZEUGE.ID, FAHRZEUGE.VIN, FAHRZEUGE.RegLand, "
                                 "FAHRZEUGE.RegNr, FAHRZEUGE.Matchcode from FAHRZEUGE {FROMACL} "
                                 "where FAHRZEUGE.Mandant = :Mandant {WHEREACL} ") +
                  where + QLatin1String(GetFahrzeugSuchfeld(suchfeld).Order);
    // "desc" works only as the very last part, directly behind the single order column.
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return acl.Vehicles(sql);
}

// Each field yields at most one error, because the lookup runs only when the text is not blank. A
// blank VIN with a taken plate gives 52 and then 55; an empty list means no objection.
QList<FeldFehler> checkNewVehicle(THvbConnection *connection, int mandant, const QString &vin,
                                  int regLand, const QString &regNr)
{
    QList<FeldFehler> fehler;
    const QString v = vin.trimmed();
    if (v.isEmpty())
        fehler << FeldFehler{52, QStringLiteral("edVIN")};
    else if (Anzahl(connection,
                    QStringLiteral("Select count(*) Anzahl from FAHRZEUGE where Mandant = "
                                   ":Mandant and VIN = :VIN"),
                    mandant, {v}) > 0)
        fehler << FeldFehler{53, QStringLiteral("edVIN")};
    const QString r = regNr.trimmed();
    if (r.isEmpty())
        fehler << FeldFehler{54, QStringLiteral("edRegNr")};
    else if (Anzahl(connection,
                    QStringLiteral("Select count(*) Anzahl from FAHRZEUGE where Mandant = "
                                   ":Mandant and RegLand = :RegLand and trim(RegNr) = :RegNr"),
                    mandant, {regLand, r}) > 0)
        fehler << FeldFehler{55, QStringLiteral("edRegNr")};
    return fehler;
}

int FahrzeugLoeschSperre(bool hatTage, bool hatSchaublaetter)
{
    return archivedDataDeleteBlock(hatTage, hatSchaublaetter);
}

void markManualChange(TRecFahrzeuge &rec, const QString &benutzer, double jetzt)
{
    markManualRecordChange(rec, benutzer, jetzt);
}

void markManualCreation(TRecFahrzeuge &rec, int mandant, const QString &benutzer, double jetzt)
{
    markManualRecordCreation(rec, mandant, benutzer, jetzt);
}

QString HerkunftText(int code, bool aenderung)
{
    static const char *const texte[] = {"",
                                        "Schaublatt FMS-Leser",
                                        "Schaublatt Scanner",
                                        "Kartenleser",
                                        "Kartenleser-Datei",
                                        "FE-Kartendownload",
                                        "FE-Kartendownload-Datei",
                                        "FE-Download",
                                        "FE-Downloaddatei",
                                        "manuell",
                                        "",
                                        "Tagesausdruck",
                                        "S-Datei",
                                        "GPS"};
    // Code 0 has to be decided before the table is consulted, since its text depends on whether a
    // change or a creation is shown.
    if (code == 0)
        return aenderung ? TranslateText(QStringLiteral("keine Änderung")) : QString();
    // The range is tested before the entry is read: 9 gives "manuell", while -1 and 14 stop here
    // without touching the table.
    if (code < 0 || code >= int(std::size(texte)) || !*texte[code])
        return QString();
    return TranslateText(QString::fromUtf8(texte[code]));
}

double KfzStatusDatumFuer(int kfzStatus, double datum, double heute)
{
    if (kfzStatus != 1)
        return 0;
    // Cuts the time of day from today's value: 45000.6 becomes 45000. A date already set is
    // returned unchanged.
    return datum > 0 ? datum : std::floor(heute);
}

FahrzeugRechte readVehicleRights(tuStrukturBaum &baum, int benutzerId, int fahrzeugId)
{
    FahrzeugRechte r;
    // The struct starts with everything allowed, so leaving here grants all four rights; past this
    // point each one is overwritten by its own lookup in the list read once below.
    if (!baum.IsStrukturverwaltungAktiv())
        return r;
    const TRechteListe liste = baum.GetObjektRechte(3, benutzerId, fahrzeugId);
    const auto hat = [&](int recht) {
        return tuStrukturBaum::HatRecht(liste, benutzerId, 110, recht);
    };
    r.Bearbeiten = hat(30);
    r.Neu = hat(20);
    r.Loeschen = hat(40);
    r.ArchivAnzeigen = hat(200);
    return r;
}

// With 3 configured levels, 3 names and a path of 3 units, the first two fields show levels 1 and
// 2 and the last two are hidden. A path holding only the top unit hides all four.
std::array<GruppierungsFeld, 4> StrukturGruppierung(const QStringList &pfad,
                                                    const TRecEinstellungenSV &sv,
                                                    const std::array<QString, 4> &labels,
                                                    const std::array<QString, 4> &eigene)
{
    std::array<GruppierungsFeld, 4> felder;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        felder[i].Label = labels[i];
        felder[i].Text = eigene[i];
    }
    if (pfad.isEmpty())
        return felder;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const int ebene = int(i) + 1; // the top unit is level 0
        GruppierungsFeld &f = felder[i];
        // The last two tests also guard the index accesses below, so all three must hold before a
        // name or unit is read. A hidden field keeps the passed label and the vehicle's own text.
        f.Sichtbar =
            ebene < sv.Ebenen && ebene < int(sv.Bezeichnungen.size()) && ebene < pfad.size();
        f.Label = f.Sichtbar ? sv.Bezeichnungen[std::size_t(ebene)] : labels[i];
        f.Text = f.Sichtbar ? pfad[ebene] : eigene[i];
    }
    return felder;
}
