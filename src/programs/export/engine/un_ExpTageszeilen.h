#pragma once

// The day rows of the export data grid: one row per vehicle day part of the day protocol
// (variant 0), with its mileage carried, its mileage gaps marked and its rows sorted, and one
// row per driver day part of the chart-disc and digital-data variants (1 and 2). The rows'
// day values are kept here until the grid is cleared.

#include "un_DruckTypes.h"

#include <functional>
#include <memory>
#include <vector>

class THStringGrid;
class TObjUniEreignis;

namespace DrovanaExp {

/** A vehicle day value of the day protocol. */
struct ExportFahrzeugTag
{
    TRecFahrzeugTageswert Wert; ///< day, begin, end, span, sums per kind (5: total), mileage
    int Mandant = 0;
    QString VIN, Land, RegNr, Fahrer;
    QString Gruppe1, Gruppe2, Gruppe3;
    bool Schaublatt = false; ///< made of chart-disc events
    int QuellID = 0;         ///< the source row of its first event
    QString Partner;         ///< the first crew partner found
    int PartnerAnzahl = 0;   ///< crew partners seen
    bool KMLuecke = false;   ///< its end mileage differs from the next row's begin
};

/** A driver day value of the chart-disc and digital-data variants. */
struct ExportFahrerTag : TObjFahrerTageswert
{
    int Mandant = 0;
    QString Kennzeichen;
    int KMBeginn = 0, KMEnde = 0, KM = 0;
    bool Schaublatt = false;
    int QuellID = 0;
    bool Bearbeitet = false;
    int TypAlt = 0; ///< the kind before the correction
    QString Bemerkung;
};

/** The remark of a corrected driver day value, as the remark of a corrected event. */
QString GetBemerkungFahrerTag(const ExportFahrerTag &tag);

/** The day-row builders of one reading run; they own the day values of the rows they write. */
class ExportTageszeilen
{
public:
    bool LokaleZeit = false;
    /** True stops a builder after the current event. */
    std::function<bool()> abbruch;
    /** Called once per event. */
    std::function<void()> schritt;

    /**
     * Variant 0: events cut into day parts, one row per vehicle, driver and source row; rows
     * without a whole minute are left out; mileage gaps marked, rows sorted by driver, begin
     * and registration, the sort column removed. Gives the number of rows.
     */
    int BildeFahrzeugTageszeilen(const std::vector<TObjUniEreignis *> &ereignisse,
                                 THStringGrid &grid);
    /** Variants 1 and 2: one row per card, source row and disc-or-not; hoehen as for events. */
    int BildeFahrerTageszeilen(const std::vector<TObjUniEreignis *> &ereignisse, THStringGrid &grid,
                               std::vector<int> *hoehen = nullptr);

    /** Frees the day values (the grid is cleared with them). */
    void Clear();

private:
    void writeVehicleDay(const ExportFahrzeugTag &tag, THStringGrid &grid, int &zeilen);
    void writeDriverDay(const ExportFahrerTag &tag, THStringGrid &grid, int &zeilen,
                        std::vector<int> *hoehen);

    std::vector<std::unique_ptr<ExportFahrzeugTag>> m_fahrzeugTage;
    std::vector<std::unique_ptr<ExportFahrerTag>> m_fahrerTage;
};

/**
 * Variant 0 CSV: "100", day, driver, crew partner, partners seen, registration, distance,
 * begin and end, rest, driving, availability and work time, for every row with a day value.
 */
struct CsvZiel;
int ExportiereTagesprotokoll(const THStringGrid &grid, const CsvZiel &ziel);

} // namespace DrovanaExp
