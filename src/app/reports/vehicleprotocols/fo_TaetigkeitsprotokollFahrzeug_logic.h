#pragma once

// The vehicle activity protocol without a window: the selection check, the selects of the
// vehicle-unit days, the corrections and the chart discs, the merge of their events under one
// key per vehicle, begin minute and slot, and the grid rows of 19 columns.

#include "fo_TagesprotokollFahrzeug_logic.h" // VehicleDaySelection, ProtocolSelect, ProtocolRun
#include "un_UniEreignis.h"

#include <QString>

#include <array>
#include <map>
#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;
class TObjDTCO;
struct TRecAuswahl;

/** The selection of the vehicle activity protocol. */
struct VehicleActivitySelection : VehicleDaySelection
{
    bool Korrekturen = false; ///< "manuell geänderte Digitale Daten berücksichtigen"
};

/**
 * The plausibility check, one message per reversed criterion in this order: (369) search-field
 * sort while no vehicle of the tenant has a search field (German interface only), (091), (092),
 * (321), (121)-(123), (050).
 */
std::vector<SelectionError> CheckVehicleActivitySelection(const VehicleActivitySelection &auswahl,
                                                          THvbConnection *connection);
/**
 * Whether vehicle corrections of the tenant lie in the selected period (the day before the
 * from-date up to the end of the to-date, in UTC with local time; else 0 up to now) and in
 * the checked registration, VIN and search-field ranges.
 */
bool HatFahrzeugKorrekturen(const VehicleActivitySelection &auswahl, THvbConnection *connection,
                            TDateTime jetzt);

/** Source A: the vehicle-unit days (record kind 100) with their archive file. */
ProtocolSelect VehicleActivityDaysSelect(const VehicleActivitySelection &auswahl,
                                         const ProtocolAccessList &replaceACL = {});
/** Source B: the corrections of the vehicles. */
ProtocolSelect VehicleActivityCorrectionsSelect(const VehicleActivitySelection &auswahl,
                                                const ProtocolAccessList &replaceACL = {});
/** Source C: the chart-disc events of the vehicles. */
ProtocolSelect VehicleActivityDiscsSelect(const VehicleActivitySelection &auswahl,
                                          const ProtocolAccessList &replaceACL = {});

/** A column of the grid: caption, width in letters M, alignment (0 left, 1 right, 2 centre) and
 * cell kind (0 integer, 4 date, 5 time, 8 duration, 9 text). */
struct VehicleActivityColumn
{
    const char *Titel;
    int Breite;
    int Ausrichtung;
    int Art;
};
/** The 19 columns; column 2 as "Suchfeld", 36 wide, with the search-field option. */
std::vector<VehicleActivityColumn> VehicleActivityColumns(bool matchcode, bool korrekturen);

/** The type text of an activity or status number 0-22; the number itself outside. */
QString VehicleActivityTypText(int typ);
/** The origin text of an origin code 0-13 (translated); empty outside. */
QString VehicleActivityHerkunftText(int herkunft);

/** One grid row: the cells, the group colour, the activity picture and the row's lines. */
struct VehicleActivityRow
{
    std::array<QString, 19> Zellen;
    bool Silber = false; ///< columns 0-2: a new vehicle group
    int Bild = 0;        ///< 0 rest, 1 availability, 2 work, 3 driving, 4 unknown
    int Zeilen = 1;      ///< lines of the remark
    TObjUniEreignis *Ereignis = nullptr;
};

/** A jump-list entry: registration, VIN and search field of a vehicle group. */
using VehicleActivityJump = VehicleJump;

/**
 * The column-18 text of an event: empty without a remark, else "Ursprünglicher Typ %s" with the
 * recorded kind's type text, ": " and the remark; wrapped with "~" (lines counted).
 */
QString VehicleActivityBemerkung(const TRecUniEreignis &event, int *zeilen);

/** The reading and the grid rows of the vehicle activity protocol. */
class VehicleActivityProtocol
    : public VehicleProtocolData<VehicleActivitySelection, VehicleActivityJump>
{
public:
    VehicleActivityProtocol();
    ~VehicleActivityProtocol();
    VehicleActivityProtocol(const VehicleActivityProtocol &) = delete;
    VehicleActivityProtocol &operator=(const VehicleActivityProtocol &) = delete;

    /** Frees the events and rows of the last reading. */
    void Clear();
    /**
     * Reads source A, then B when corrections are included, then C into the event list and
     * builds the rows; false when a select could not be opened.
     */
    bool LeseDaten(THvbConnection *connection);

    /** The events of one day of a loaded download, with the vehicle row's ID and groups. */
    void AddVehicleUnitDay(TObjDTCO &dtco, const TRecUniEreignis &fahrzeug, TDateTime tag);
    /** Merges an event into the list (see the key). */
    void AddEreignis(const TRecUniEreignis &event);
    /** Vehicle (VIN or nation and registration by the sort), begin minute, slot digit. */
    QString GetEreignisSchluessel(const TRecUniEreignis &event) const;

    /** The events in key order. */
    std::vector<const TObjUniEreignis *> Ereignisse() const;
    /** Builds the rows and the jump list from the events. */
    void buildRows();
    const std::vector<VehicleActivityRow> &Zeilen() const { return m_zeilen; }
    /** Rows of the three selects (days, corrections, disc events), not grid rows. */

    /** The texts the print shows beside the criteria. */
    using PrintTexts = VehicleDayProtocol::PrintTexts;
    /** The selection record of report type 4 (criteria 1, 4-9, 14-17, the print option). */
    TRecAuswahl GetAuswahl(const PrintTexts &texte, const QStringList &captions = {}) const;

private:
    VehicleActivityRow zeile(TObjUniEreignis *event, bool neueGruppe) const;

    std::map<QString, std::unique_ptr<TObjUniEreignis>> m_events;
    std::vector<VehicleActivityRow> m_zeilen;
};
