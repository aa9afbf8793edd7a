#pragma once

// The appointment calendar without a window: the due dates of the tenant's monitored digital
// vehicles and cards counted into the days of a period, with the cells' colours.

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class AccessListFilter;
class THvbConnection;

/** The dates of one vehicle the calendar needs. */
struct AppointmentVehicle
{
    double LtzAuslesedatum = 0;
    double LtzAktivitaet = 0;
    double NextKalDatum = 0;
};

/** The dates of one card the calendar needs. */
struct AppointmentCard
{
    int Kartentyp = 1;
    double LtzAuslesedatumFK = 0;
    double LtzAuslesedatumFE = 0;
    double LtzAktivitaetFK = 0;
    double LtzAktivitaetFE = 0;
    double ErfDatum = 0;
    double GueltigBis = 0;
};

/** One due cell: its kind (0 vehicle unit or calibration, 1 card download, 2 expiry). */
struct AppointmentCell
{
    int Art = 0;
    double Tag = 0;
    int Anzahl = 0;
    int Fahrer = 0;
    int Werkstatt = 0;
    /** The centred text: "%d fällig" or "%d Fahrer/%d Werkstatt". */
    QString Text() const;
};

/** One day row: its date and the cells of columns 2 (download) to 5 (calibration). */
struct AppointmentRow
{
    double Datum = 0;
    std::array<std::optional<AppointmentCell>, 4> Zellen;
    /** The background of cells 2 to 5: weekend grey, today light blue, due red or yellow. */
    std::array<QColor, 4> Farbe;
};

/** The calendar of a period. */
struct AppointmentCalendar
{
    std::vector<AppointmentRow> Zeilen;
    /** Today's row plus one (rows counted from 1), -1 when today lies outside the period. */
    int M = -1;
};

/** The vehicles of the tenant that are digital, active and monitored (readable for the user). */
std::vector<AppointmentVehicle> ReadAppointmentVehicles(THvbConnection *connection,
                                                        const AccessListFilter &acl, int mandant);
/** The driver and workshop cards of the tenant or public ones that are monitored. */
std::vector<AppointmentCard> ReadAppointmentCards(THvbConnection *connection,
                                                  const AccessListFilter &acl, int mandant);

/**
 * The calendar from `von` to `bis` (empty when `bis` is earlier) on `heute`, with downloads due
 * `intervalFE` days after a vehicle's latest date and `intervalFK` days after a card's.
 */
AppointmentCalendar BuildAppointments(const std::vector<AppointmentVehicle> &fahrzeuge,
                                      const std::vector<AppointmentCard> &karten, double von,
                                      double bis, double heute, int intervalFE, int intervalFK);

/**
 * "nächster Termin": the first row after `zeile` (from 1; 0 starts at the top) holding a due
 * cell, and its column (2, 3 or 4); none when there is no further one.
 */
std::optional<std::pair<int, int>> NextAppointment(const AppointmentCalendar &kalender, int zeile);
