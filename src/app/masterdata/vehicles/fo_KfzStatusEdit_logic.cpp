/*
 * Lists vehicles with their two status inputs, and changes or deletes those inputs for one vehicle
 * found by tenant and VIN. The list builds its select from the chosen groups, binds the same
 * groups, and then looks up both status slots for each vehicle, reporting to optional callbacks on
 * the way. The series update writes the old state to a log, stores both new slots and logs what
 * was stored. Status rows are tied to a vehicle by Satzart 1 and the vehicle's ID, which the list,
 * the update and the deletion all have to use alike.
 */
#include "fo_KfzStatusEdit_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "fo_KfzStatus_logic.h"
#include "tu_Fahrzeuge.h"
#include "tu_KfzStatus.h"
#include "tu_hcomplib_text.h"
#include "un_NationTexte.h"

namespace {

QString tr(const char *german)
{
    return TranslateText(german);
}

} // namespace

// The order is shared: entry i belongs to auswahl.Gruppen[i], and the names serve as column,
// parameter and output order. Adding or moving a name therefore means changing the selection's
// array too.
QStringList KfzStatusEditGruppenFelder()
{
    return {QStringLiteral("Gruppe1"),      QStringLiteral("Gruppe2"),
            QStringLiteral("Gruppe3"),      QStringLiteral("Abteilung"),
            QStringLiteral("Kostenstelle"), QStringLiteral("Hauptgruppe"),
            QStringLiteral("Untergruppe")};
}

QString KfzStatusEditSQL(const KfzStatusEditAuswahl &auswahl, const AccessListFilter &acl)
{
    // The access filter is applied to the base select first; group conditions and the order clause
    // are then appended behind it.
    QString sql = acl.Vehicles(QStringLiteral("Select FAHRZEUGE.* from FAHRZEUGE {FROMACL} where "
                                              "FAHRZEUGE.Mandant = :Mandant {WHEREACL} "));
    const QStringList felder = KfzStatusEditGruppenFelder();
    // Only groups that are set add a condition, and one arg call fills both places: Gruppe1 gives
    // "FAHRZEUGE.Gruppe1 = :Gruppe1". Run has to bind exactly these parameters.
    for (int i = 0; i < felder.size(); ++i)
        if (auswahl.Gruppen[std::size_t(i)])
            sql += QStringLiteral(" and FAHRZEUGE.%1 = :%1 ").arg(felder[i]);
    switch (auswahl.Sortierung) {
    case 1:
        return sql + QStringLiteral("order by VIN ");
    case 2:
        return sql + QStringLiteral("order by Matchcode ");
    default:
        return sql + QStringLiteral("order by RegNr ");
    }
}

KfzStatusEditListe::KfzStatusEditListe(THvbConnection *connection) : m_connection(connection) {}

// Looks up one slot (1 or 2) of one vehicle. The left join keeps a status row whose text does not
// exist, leaving the name empty; a slot without a row goes through the same formatter, flagged as
// not found.
QStringList KfzStatusEditListe::StatusZellen(int idFahrzeug, int statusNr)
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral(
        "Select KFZSTATUSREF.Typ, KFZSTATUSREF.StatusNr, KFZSTATUSREF.Liter, "
        "KFZSTATUSREF.KZAktiv, KFZSTATUSTEXTE.StatusBez from KFZSTATUSREF left join "
        "KFZSTATUSTEXTE on KFZSTATUSTEXTE.ID = KFZSTATUSREF.ID_KfzStatus where "
        "KFZSTATUSREF.ID_Stammsatz = :ID_Stammsatz and KFZSTATUSREF.Satzart = :Satzart and "
        "KFZSTATUSREF.StatusNr = :StatusNr"));
    q.ParamByName(QStringLiteral("ID_Stammsatz")).SetAsInteger(idFahrzeug);
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("StatusNr")).SetAsInteger(statusNr);
    if (!q.Open() || q.Eof())
        return KfzStatusSpalten(false, {}, {});
    TRecKfzStatusRef r;
    r.Typ = q.FieldByName(QStringLiteral("Typ")).AsInteger();
    r.StatusNr = q.FieldByName(QStringLiteral("StatusNr")).AsInteger();
    r.Liter = q.FieldByName(QStringLiteral("Liter")).AsInteger();
    r.KZAktiv = q.FieldByName(QStringLiteral("KZAktiv")).AsInteger();
    return KfzStatusSpalten(true, r,
                            q.FieldByName(QStringLiteral("StatusBez")).AsString().trimmed());
}

// Returns false only when the select does not open, with the reason in Fehler. A cancelled run
// returns true, sets Abgebrochen and keeps the rows collected so far, so callers must check that
// flag before treating the list as complete.
bool KfzStatusEditListe::Run(const KfzStatusEditAuswahl &auswahl, const AccessListFilter &acl)
{
    // Results of an earlier run are dropped first, so the same object can be run again.
    Zeilen.clear();
    Abgebrochen = false;
    Fehler.clear();
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(KfzStatusEditSQL(auswahl, acl));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(auswahl.Mandant);
    const QStringList felder = KfzStatusEditGruppenFelder();
    for (int i = 0; i < felder.size(); ++i)
        if (const auto &wert = auswahl.Gruppen[std::size_t(i)])
            q.ParamByName(felder[i]).SetAsString(*wert);
    if (!q.Open()) {
        Fehler = q.LastErrorText();
        return false;
    }
    const int anzahl = q.RecordCount();
    if (Anzahl)
        Anzahl(anzahl);
    for (; !q.Eof(); q.Next()) {
        // Asked before a vehicle is processed, so a cancelled run holds only finished rows.
        if (Abbrechen && Abbrechen()) {
            Abgebrochen = true;
            break;
        }
        const auto feld = [&q](const char *name) {
            return q.FieldByName(QLatin1String(name)).AsString().trimmed();
        };
        const int id = q.FieldByName(QStringLiteral("ID")).AsInteger();
        QStringList zeile{GetNationText(q.FieldByName(QStringLiteral("RegLand")).AsInteger()),
                          feld("RegNr"), feld("VIN")};
        // Opens two further queries per vehicle. The cells sit between the vehicle's three master
        // columns and the seven group columns, so the order here fixes the table's layout.
        zeile << StatusZellen(id, 1) << StatusZellen(id, 2);
        for (const QString &f : felder)
            zeile << q.FieldByName(f).AsString().trimmed();
        Zeilen.push_back(zeile);
        // The current row is already in Zeilen, so the third of 8 vehicles reports 300 / 8 = 37
        // and the last one 100. The test for a positive count prevents a division by zero.
        if (Fortschritt && anzahl > 0)
            Fortschritt(int(Zeilen.size() * 100 / std::size_t(anzahl)));
    }
    return true;
}

bool deleteVehicleStatusConfiguration(THvbConnection *connection, int mandant, const QString &vin)
{
    tuFahrzeuge fahrzeug(connection);
    TRecFahrzeuge such;
    such.Mandant = mandant;
    such.VIN = vin;
    const int id = fahrzeug.FindFahrzeug(such);
    // An unknown vehicle ends here; without a valid ID the deletion below would have no vehicle to
    // refer to.
    if (id <= 0)
        return false;
    tuKfzStatusRef ref(connection);
    ref.InitSatz();
    // The key is set after InitSatz and names only record kind and vehicle, no StatusNr, as the
    // whole configuration is meant.
    ref.Rec.Satzart = 1;
    ref.Rec.ID_Stammsatz = id;
    return ref.LoescheStatusRefs();
}

KfzStatusSerienUpdate::KfzStatusSerienUpdate(THvbConnection *connection) : m_connection(connection)
{
}

// Gives two lines for any status and a third for Typ 1 (name of the input) or Typ 2 (fuel). Slot
// 2, active, Typ 2 with 50 litres reads "Status 2", "- Aktiv: Ja", "- Kraftstoff: 50 Liter" before
// translation.
QStringList KfzStatusSerienUpdate::statusZeilen(const TRecKfzStatusRef &ref)
{
    const QString zeile = QStringLiteral("- %1: %2");
    QStringList z{QStringLiteral("%1 %2").arg(tr("Status")).arg(ref.StatusNr),
                  zeile.arg(tr("Aktiv"), tr(ref.KZAktiv == 1 ? "Ja" : "Nein"))};
    if (ref.Typ == 1) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QStringLiteral("Select * from KFZSTATUSTEXTE Where ID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(ref.ID_KfzStatus);
        // If the text cannot be read, the line is still written, with an empty name.
        const QString bez = q.Open() && !q.Eof()
                                ? q.FieldByName(QStringLiteral("StatusBez")).AsString().trimmed()
                                : QString();
        z << zeile.arg(tr("Statuseingang"), bez);
    } else if (ref.Typ == 2) {
        z << zeile.arg(tr("Kraftstoff"), QStringLiteral("%1 %2").arg(ref.Liter).arg(tr("Liter")));
    }
    return z;
}

// Appends to protokoll and never clears it, so the logs of several vehicles can be collected in
// one list. When no vehicle matches, nothing is added.
bool KfzStatusSerienUpdate::updateVehicle(int mandant, const QString &vin,
                                          const TRecKfzStatusRef &status1,
                                          const TRecKfzStatusRef &status2, QStringList &protokoll)
{
    tuFahrzeuge fahrzeug(m_connection);
    TRecFahrzeuge such;
    such.Mandant = mandant;
    such.VIN = vin;
    const int id = fahrzeug.FindFahrzeug(such);
    if (id <= 0)
        return false;
    fahrzeug.ID = id;
    fahrzeug.ReadSatz();
    protokoll << QStringLiteral("%1: %2").arg(tr("Fahrzeugkennung"), vin.trimmed())
              << QStringLiteral("%1: %2").arg(tr("Kennzeichen"), fahrzeug.Rec.RegNr.trimmed())
              << QString() << QStringLiteral("%1:").arg(tr("Aktuelle Statuseingänge"));
    tuKfzStatusRef ref(m_connection);
    // The old state has to be read and logged before the first save, which replaces it.
    for (int nr = 1; nr <= 2; ++nr) {
        ref.InitSatz();
        ref.Rec.Satzart = 1;
        ref.Rec.ID_Stammsatz = id;
        ref.Rec.StatusNr = nr;
        // A slot that cannot be read is logged as not active and with 0 litres.
        if (!ref.LeseStatusRef()) {
            ref.Rec.KZAktiv = 0;
            ref.Rec.Liter = 0;
        }
        protokoll << statusZeilen(ref.Rec);
    }
    // The assignment copies the caller's whole record, so ID, kind, vehicle and slot are set after
    // it. That lets one pair of status records serve many vehicles: whatever keys they carry are
    // overwritten.
    const auto speichere = [&](const TRecKfzStatusRef &status, int nr) {
        ref.InitSatz();
        ref.Rec = status;
        ref.Rec.ID = 0;
        ref.Rec.Satzart = 1;
        ref.Rec.ID_Stammsatz = id;
        ref.Rec.StatusNr = nr;
        return ref.SpeichereStatusRef();
    };
    if (speichere(status1, 1))
        protokoll << QString() << QStringLiteral("%1:").arg(tr("Geänderte Statuseingänge"))
                  << statusZeilen(ref.Rec);
    if (!speichere(status2, 2))
        return false;
    // Logged from ref.Rec, the record just saved, so it shows this vehicle's slot number and not
    // the one passed in.
    protokoll << statusZeilen(ref.Rec) << QString();
    return true;
}
