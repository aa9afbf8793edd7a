#pragma once

// What the vehicle day protocol window reads, decides and computes, without a window: the
// selection check, the selects of the vehicle-unit days and the chart discs, the events of
// re-read downloads and of discs merged by vehicle and begin minute, the cut at midnight into
// vehicle day values, the grid rows of 21 columns, the odometer check and the print lines.

#include "fo_TagesprotokollFahrer_logic.h"
#include "un_DruckTypes.h"
#include "vehicle_protocol_data.h"
#include "vehicle_selection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <vector>

class THStringGrid;
class THvbConnection;
class THvbQuery;
class TObjDTCO;
struct TRecAuswahl;

/** What the selection sheet of the vehicle day protocol holds. */
struct VehicleDaySelection : VehicleRangeSelection
{
    QString SortierungText;
    bool Matchcode = false;
    QString MatchcodeVon, MatchcodeBis;
    bool Datum = false;
    TDateTime DatumVon = 0, DatumBis = 0;
    int MitKarten = 0; ///< 0 all times, 1 only with a card inserted, 2 only without
    bool MitBeifahrer = false;
    bool OptionMatchcode = false; ///< column 2 and the print show the search field
    int Zeitdarstellung = 0;      ///< 0 UTC, 1 local time
    int Archivmodus = 0;          ///< 0 files in the archive folder, 1 and 2 also in blobs

    /** Whether a vehicle-unit event passes the card and co-driver options. */
    bool Takes(const TRecUniEreignis &event) const;
};

/**
 * The selection check: search-field sort with no vehicle of the tenant holding a search field
 * (369, German interface only), then 091, 092, the search-field range (321) when `suchfeld` is
 * given, 121-123 and 050, in this order.
 */
std::vector<SelectionError> CheckVehicleDaySelection(const VehicleDaySelection &auswahl,
                                                     THvbConnection *connection,
                                                     const VehicleTextRange &suchfeld = {});
/**
 * The UTC bounds of the selected days: from the start of the from-date to the end of the
 * to-date; in local time from the day before, both converted.
 */
void VehicleDayPeriod(const VehicleDaySelection &auswahl, TDateTime &von, TDateTime &bis);
/** The select of the vehicle-unit days (record kind 100). */
ProtocolSelect VehicleUnitDaysSelect(const VehicleDaySelection &auswahl,
                                     const ProtocolAccessList &replaceACL = {});
/**
 * The select of the vehicle-unit days with the columns `spalten`: the vehicle conditions with
 * the search-field range and the list, the period and the order; "{FROMACL}" and "{WHEREACL}"
 * are left for the caller.
 */
ProtocolSelect VehicleUnitDaysSelect(const VehicleDaySelection &auswahl, const QString &spalten);
/** The select of the chart-disc events of the vehicles. */
ProtocolSelect VehicleDiscSelect(const VehicleDaySelection &auswahl,
                                 const ProtocolAccessList &replaceACL = {});
/** The select of the chart-disc events with the columns `spalten`, as the one above. */
ProtocolSelect VehicleDiscSelect(const VehicleDaySelection &auswahl, const QString &spalten);
/**
 * The selection lines of a vehicle protocol's print (criteria 1, 4-9, 14-17, the print option);
 * `datum` is the text of the checked date range.
 */
TRecAuswahl VehicleDayCriteria(const VehicleDaySelection &auswahl, const VehiclePrintTexts &texte,
                               const QStringList &captions, const QString &datum);
/** The grid columns of the vehicle day protocol (21). */
const std::vector<TRecGridColumn> &TagesprotokollFahrzeugSpalten();

/** The vehicle of a day row: its identity, groups and search field. */
struct VehicleDayRow
{
    QString VIN, RegNr, Matchcode;
    int RegLand = 0;
    std::array<QString, 3> Gruppen;
    TDateTime Datum = 0; ///< the day the row names (UTC)
};

/**
 * The reading and computing of the vehicle day protocol. Runs in the caller's thread;
 * `Run().Pump` lets a window process "Abbrechen".
 */
class VehicleDayProtocol : public VehicleProtocolData<VehicleDaySelection, VehicleJump>
{
public:
    VehicleDayProtocol();
    ~VehicleDayProtocol();
    VehicleDayProtocol(const VehicleDayProtocol &) = delete;
    VehicleDayProtocol &operator=(const VehicleDayProtocol &) = delete;

    /** Progress of the day building: position and maximum. */
    std::function<void(int position, int maximum)> Progress;

    /** Frees the events, day values and jump entries of the last run. */
    void Clear();
    /**
     * Reads the vehicle-unit days (each download re-read once: folder or blob) and then the
     * chart discs into the event list; false when a select could not be opened.
     */
    bool LeseDaten(THvbConnection *connection);
    /** Takes the events of one day of a loaded download (the filters of the selection). */
    void AddVehicleUnitDay(const TObjDTCO &dtco, const VehicleDayRow &row);
    /**
     * Files an event: one of the same vehicle, begin minute and slot is kept and takes the
     * later end.
     */
    void AddEreignis(const TRecUniEreignis &event);
    std::size_t EreignisAnzahl() const { return m_events.size(); }

    /**
     * Cuts the events at midnight (pieces end at the next 00:00, exclusive) into day values,
     * writes them as rows (header in row 0; without a grid only the values) and runs the
     * odometer check. An abort stops the cut; the rows written so far stay.
     */
    void BaueTageswerte(THStringGrid *grid);
    /** Builds the header row and the 21 columns of an empty grid. */
    void buildGridHeader(THStringGrid &grid) const;

    int Zeilen() const { return int(m_werte.size()); }
    const std::vector<std::unique_ptr<TObjFahrzeugTageswert>> &Tageswerte() const
    {
        return m_werte;
    }
    /** A jump-list entry: registration, VIN, search field and the first grid row. */
    using JumpEntry = VehicleJump;

    /** The texts the print shows beside each criterion; captions by position when given. */
    using PrintTexts = VehiclePrintTexts;
    /** The selection lines for report type 5. */
    TRecAuswahl GetAuswahl(const PrintTexts &texte, const QStringList &captions = {}) const;

private:
    void readVehicleUnitDays(THvbConnection *connection);
    void readDiscs(THvbConnection *connection);
    QByteArray key(const TRecUniEreignis &event) const;
    void addPiece(THStringGrid *grid, const TRecUniEreignis &event, TDateTime b, TDateTime e);
    void writeDayValue(THStringGrid *grid);
    void odometerCheck(THStringGrid *grid);
    void setCell(THStringGrid *grid, int row, int col, const QString &text);

    std::map<QByteArray, TRecUniEreignis> m_events;
    std::vector<std::unique_ptr<TObjFahrzeugTageswert>> m_werte;
    std::unique_ptr<TObjFahrzeugTageswert> m_aktuell;
};
