#pragma once

// The driver activities of archived vehicle-unit downloads for the customer day protocols:
// a day row of the archived-days select names a download and a card; the activities of that
// card and day become universal events with the distance driven in their insertion period.

#include "tu_hlibTy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DriverDayProtocol;
class THvbQuery;
class TObjDTCO;
class TDTCO_Obj_Kartensteckdaten;
class TDTCO_Obj_Taetigkeiten;
struct TRecUniEreignis;
template <typename T, typename P> class TDTCOListe;

/**
 * Reads the day rows of vehicle-unit downloads (record kind 210 and every kind the card and
 * other-time paths do not take). The last loaded file is kept, so consecutive rows of one file
 * load it once; a file that failed is tried again by the next row that names it.
 */
class VehicleUnitDays
{
public:
    VehicleUnitDays();
    ~VehicleUnitDays();
    VehicleUnitDays(const VehicleUnitDays &) = delete;
    VehicleUnitDays &operator=(const VehicleUnitDays &) = delete;

    int Mandant = 1;
    /** Archive modes 1 and 2 read the file from the row's blob, others from the archive. */
    int Archivmodus = 0;
    /** Receives every event (the window's AddEreignis). */
    std::function<void(const TRecUniEreignis &)> AddEreignis;
    /** Receives "(133) ..." for a file that cannot be loaded. */
    std::function<void(const QString &)> AddFehler;

    /**
     * Serves the reader's vehicle-unit day rows: takes the tenant of its selection and the
     * archive mode, hands the events and errors to the reader.
     */
    void ConnectTo(DriverDayProtocol &leser, int archivmodus);
    /** The file model, created on first use with the signature check off. */
    TObjDTCO &GetDTCO();
    /**
     * Takes one day row: loads its file when it is not the last one, then adds its events;
     * false when the file could not be read.
     */
    bool ProcessFEDatei(const THvbQuery &query);
    /** Adds the events of the row's card and day from the loaded file. */
    void AddFEEreignisse(const THvbQuery &query);
    /** The card key of the row's card columns. */
    static QString GetQueryKartenSchluessel(const THvbQuery &query);
    /**
     * Kilometres driven with the card (key, slot) in the insertion period that holds the
     * activity from begin to end on the given day; never negative.
     */
    std::int32_t GetFEKmTag(int slot, const QString &key, TDateTime day, TDateTime begin,
                            TDateTime end) const;
    /** Odometer at midnight of a day from the loaded file; 0 when the file has no such header. */
    std::int32_t GetNullUhrKM(TDateTime date) const;
    /** The full path of the file last loaded; empty when the last load failed. */
    const QString &Datei() const { return m_datei; }
    /**
     * Gathers the insertion records and midnight headers of GetDTCO() (done after each load;
     * a caller that fills the model itself calls it).
     */
    void IndexiereDatensaetze();
    /** How often a file was loaded (consecutive rows of one file load it once). */
    int Ladevorgaenge() const { return m_ladungen; }

private:
    void
    AddFEAktivitaeten(const TDTCOListe<TDTCO_Obj_Taetigkeiten, TDTCO_Obj_Taetigkeiten *> &liste,
                      const THvbQuery &query);

    std::unique_ptr<TObjDTCO> m_dtco;
    QString m_datei;
    int m_ladungen = 0;
    // The insertion records and midnight headers in file order, gathered once per file.
    std::vector<const TDTCO_Obj_Kartensteckdaten *> m_steckdaten;
    std::vector<QString> m_steckSchluessel;
    std::vector<std::pair<std::int64_t, std::int32_t>> m_nullUhr;
};
