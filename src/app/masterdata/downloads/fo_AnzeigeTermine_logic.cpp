/*
 * Turns vehicle and card dates into a day-by-day calendar of what falls due. The two read
 * functions fetch the rows the user may see, BuildAppointments() counts their due dates into one
 * row per day, and NextAppointment() searches the finished calendar. Dates are day numbers whose
 * fraction is the time of day, so they are floored before they are compared. Rows are counted from
 * 1 and columns from 2 in the interface, while the vectors and arrays behind them start at 0.
 */
#include "fo_AnzeigeTermine_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "tenant_rows.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <algorithm>
#include <cmath>

namespace {

// Colours as the calendar stores them ($00BBGGRR), here as red, green, blue.
const QColor Wochenende(0xD6, 0xD6, 0xD6);
const QColor Heute(0xA6, 0xCA, 0xF0);
const QColor Rot(0xFF, 0x00, 0x00);
const QColor Gelb(0xFF, 0xFF, 0x00);

} // namespace

QString AppointmentCell::Text() const
{
    if (Art == 0)
        return QStringLiteral("%1 %2").arg(Anzahl).arg(TranslateText(QStringLiteral("fällig")));
    // Each number replaces the first "%d" still left, so drivers must come before workshops in a
    // translation. With Fahrer 2 and Werkstatt 1 the German text becomes "2 Fahrer/1 Werkstatt". A
    // missing placeholder just drops its number.
    QString t = TranslateText(QStringLiteral("%d Fahrer/%d Werkstatt"));
    const int erste = int(t.indexOf(QLatin1String("%d")));
    if (erste >= 0)
        t.replace(erste, 2, QString::number(Fahrer));
    const int zweite = int(t.indexOf(QLatin1String("%d")));
    if (zweite >= 0)
        t.replace(zweite, 2, QString::number(Werkstatt));
    return t;
}

std::vector<AppointmentVehicle> ReadAppointmentVehicles(THvbConnection *connection,
                                                        const AccessListFilter &acl, int mandant)
{
    return ReadTenantRows<AppointmentVehicle>(
        connection,
        acl.Vehicles(QStringLiteral(
            "Select ID, LtzAuslesedatum, LtzAktivitaet, NextKalDatum from FAHRZEUGE {FROMACL} "
            "where Mandant = :Mandant and ArchivFahrzeug = 1 and KontrollgeraeteTyp = 0 and "
            "KfzStatus = 0 {WHEREACL} ")),
        mandant, [](const THvbRow &row) {
            // Field 0 is the ID, which the calendar does not need. The field numbers follow the
            // column order of the select, so both must change together.
            return AppointmentVehicle{row.Field(1).AsDateTime(), row.Field(2).AsDateTime(),
                                      row.Field(3).AsDateTime()};
        });
}

std::vector<AppointmentCard> ReadAppointmentCards(THvbConnection *connection,
                                                  const AccessListFilter &acl, int mandant)
{
    return ReadTenantRows<AppointmentCard>(
        connection,
        acl.Cards(QStringLiteral(
            "Select ID, Kartentyp, LtzAuslesedatum_FK, LtzAuslesedatum_FE, LtzAktivitaet_FK, "
            "LtzAktivitaet_FE, ErfDatum, GueltigBis from KARTEN {FROMACL} where ( Mandant = "
            ":Mandant or PublicKarte = 1 ) and ArchivKarte = 1 and (Kartentyp between 1 and 2) "
            "{WHEREACL} ")),
        mandant, [](const THvbRow &row) {
            return AppointmentCard{row.Field(1).AsInteger(),  row.Field(2).AsDateTime(),
                                   row.Field(3).AsDateTime(), row.Field(4).AsDateTime(),
                                   row.Field(5).AsDateTime(), row.Field(6).AsDateTime(),
                                   row.Field(7).AsDateTime()};
        });
}

AppointmentCalendar BuildAppointments(const std::vector<AppointmentVehicle> &fahrzeuge,
                                      const std::vector<AppointmentCard> &karten, double von,
                                      double bis, double heute, int intervalFE, int intervalFK)
{
    AppointmentCalendar k;
    const double erster = std::floor(von);
    const double letzter = std::floor(bis);
    if (letzter < erster)
        return k;
    // Both ends count: a period from day 100 to day 102 gives 3 rows.
    const int tage = int(letzter - erster) + 1;
    k.Zeilen.resize(std::size_t(tage));
    const double h = std::floor(heute);
    for (int i = 0; i < tage; ++i) {
        AppointmentRow &z = k.Zeilen[std::size_t(i)];
        z.Datum = erster + i;
        const int wt = DayOfWeekISO(z.Datum);
        // Today's colour takes precedence over the weekend's; an invalid QColor means no special
        // background.
        for (QColor &f : z.Farbe)
            f = z.Datum == h ? Heute : wt >= 6 ? Wochenende : QColor();
    }
    if (h >= erster && h <= letzter)
        k.M = int(h - erster) + 1 + 1;
    // The row (from 1) of a date, 0 when it lies outside the period.
    const auto zeile = [&](double d) {
        const double t = std::floor(d);
        return t >= erster && t <= letzter ? int(t - erster) + 1 : 0;
    };
    // Counts one due date into its cell and creates the cell on the first hit. Dates outside the
    // period are dropped, including those already overdue before it starts.
    const auto zaehle = [&](double d, int spalte, int art, bool fahrer) {
        const int r = zeile(d);
        if (r == 0)
            return;
        AppointmentRow &z = k.Zeilen[std::size_t(r - 1)];
        auto &zelle = z.Zellen[std::size_t(spalte - 2)];
        if (!zelle)
            zelle = AppointmentCell{art, std::floor(d)};
        ++zelle->Anzahl;
        if (art != 0)
            ++(fahrer ? zelle->Fahrer : zelle->Werkstatt);
        // M is one more than today's row, so tomorrow is still red. With today in row 5, M is 6:
        // due cells in rows 1 to 6 turn red, those in rows 7 to 20 yellow. This overwrites the
        // weekend or today colour.
        if (r <= k.M)
            z.Farbe[std::size_t(spalte - 2)] = Rot;
        else if (r <= k.M + 14)
            z.Farbe[std::size_t(spalte - 2)] = Gelb;
    };
    for (const AppointmentVehicle &f : fahrzeuge) {
        zaehle(std::max(f.LtzAuslesedatum, f.LtzAktivitaet) + intervalFE, 2, 0, false);
        zaehle(f.NextKalDatum, 5, 0, false);
    }
    for (const AppointmentCard &c : karten) {
        double kontakt = std::max(
            {c.LtzAuslesedatumFK, c.LtzAuslesedatumFE, c.LtzAktivitaetFK, c.LtzAktivitaetFE});
        // A value below 1 means that none of the four dates is set. The interval then runs from
        // ErfDatum.
        if (kontakt < 1)
            kontakt = c.ErfDatum;
        const bool fahrer = c.Kartentyp == 1;
        zaehle(kontakt + intervalFK, 3, 1, fahrer);
        zaehle(c.GueltigBis, 4, 2, fahrer);
    }
    return k;
}

std::optional<std::pair<int, int>> NextAppointment(const AppointmentCalendar &kalender, int zeile)
{
    // The given row itself is skipped, so repeated calls move forward; a negative row starts at
    // row 1.
    for (int r = std::max(zeile + 1, 1); r <= int(kalender.Zeilen.size()); ++r) {
        const AppointmentRow &z = kalender.Zeilen[std::size_t(r - 1)];
        if (!z.Zellen[0] && !z.Zellen[1] && !z.Zellen[2] && !z.Zellen[3])
            continue;
        return std::pair{r, z.Zellen[0] ? 2 : z.Zellen[1] ? 3 : 4};
    }
    return std::nullopt;
}
