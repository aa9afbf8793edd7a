#pragma once

// The three lists of the monthly evaluation of the customer firm Marvenna as grids: the
// "Monatsliste" and the "Fahrerliste" with one row per driver and day, the "Buchhaltungsliste"
// with one line per driver and month. Each row carries the object its report reads (types 27,
// 28 and 29); the lists own them.

#include "fo_TagesprotokollFahrerMarvenna_accounting.h"
#include "fo_TagesprotokollFahrer_logic.h"

#include <memory>
#include <vector>

class THStringGrid;
class TObjFahrerTageswertMarvenna;
class TObjFahrerBuchhaltungMarvenna;

const std::vector<TRecGridColumn> &MarvennaMonatSpalten();
const std::vector<TRecGridColumn> &MarvennaFahrerSpalten();
const std::vector<TRecGridColumn> &MarvennaBuchhaltungSpalten();

/** The lists of one run. */
class MarvennaListen
{
public:
    MarvennaListen();
    ~MarvennaListen();
    MarvennaListen(const MarvennaListen &) = delete;
    MarvennaListen &operator=(const MarvennaListen &) = delete;

    TRecEinstellungenMarvenna Einstellungen;
    std::function<bool(TDateTime tag)> IstFeiertag;

    /** Empties the grids (the row objects go) and writes their headers. */
    void InitGrids(THStringGrid &monat, THStringGrid &fahrer, THStringGrid &buchhaltung);
    /**
     * Completes the rows (follow-up pass), computes the accounting lines of both day lists and
     * writes the three grids.
     */
    void Fuelle(std::vector<MarvennaZeile> zeilen, THStringGrid &monat, THStringGrid &fahrer,
                THStringGrid &buchhaltung);

    const std::vector<MarvennaZeile> &Zeilen() const { return m_zeilen; }
    const std::vector<MarvennaBuchung> &Buchungen() const { return m_buchungen; }
    /** The "Anzeigen ab" entries: the first row of each driver in the day lists. */
    const std::vector<DriverDayProtocol::JumpEntry> &Sprungliste() const { return m_sprung; }

private:
    void schreibeMonat(THStringGrid &grid, int row, const MarvennaZeile &z,
                       const MarvennaBuchung &b, bool ausgeschlossen);
    void schreibeFahrer(THStringGrid &grid, int row, const MarvennaZeile &z,
                        const MarvennaBuchung &b, bool ausgeschlossen);
    void schreibeBuchung(THStringGrid &grid, int row, const MarvennaBuchung &b,
                         const MarvennaZeile &ersterTag);
    std::unique_ptr<TObjFahrerTageswertMarvenna>
    druckObjekt(const MarvennaZeile &z, const MarvennaBuchung &b, bool ausgeschlossen) const;
    /**
     * The day row `row` of a day list with columns `spalten`: its print object, kept with the
     * row, and the first six cells (driver, card, day and code; the driver's first row grey).
     */
    const TObjFahrerTageswertMarvenna &tageszeile(THStringGrid &grid,
                                                  const std::vector<TRecGridColumn> &spalten,
                                                  int row, const MarvennaZeile &z,
                                                  const MarvennaBuchung &b, bool ausgeschlossen);

    std::vector<MarvennaZeile> m_zeilen;
    std::vector<MarvennaBuchung> m_buchungen;
    std::vector<std::unique_ptr<TObjFahrerTageswertMarvenna>> m_tage;
    std::vector<std::unique_ptr<TObjFahrerBuchhaltungMarvenna>> m_linien;
    std::vector<DriverDayProtocol::JumpEntry> m_sprung;
};
