#pragma once

// What the driver week protocol window computes without a window: the selection check, the
// other times it takes, the cut of the merged events into day values with the shift rule, the
// grid rows of 25 columns, the week pass and the selection lines of the print.

#include "fo_TagesprotokollFahrer_logic.h"
#include "tu_Einstellungen.h"

#include <memory>
#include <vector>

class THStringGrid;
class THvbConnection;
struct TRecAuswahl;

/** The grid columns of the driver week protocol (25, numbered 0 to 24). */
const std::vector<TRecGridColumn> &WochenprotokollSpalten();

/** The weekly hours of the selection sheet and the page option of the print. */
struct WeekProtocolOptions
{
    int WochenstundenMin = 2760; ///< minutes (46:00)
    int WochenstundenMax = 2760; ///< minutes, shown as text only
    bool NeueSeite = false;      ///< new page at each change of driver
};

/**
 * The week protocol's run over a reader of the day protocols: the reader collects and merges
 * the events of the card days, other times and chart discs; this class cuts them at midnight
 * (pieces end at the next 00:00, exclusive) into day values, writes one grid row per driver
 * and day and then computes the weekly columns. Weeks are (ISO year, ISO week) pairs.
 */
class DriverWeekProtocol
{
public:
    explicit DriverWeekProtocol(DriverDayProtocol &reader);
    ~DriverWeekProtocol();
    DriverWeekProtocol(const DriverWeekProtocol &) = delete;
    DriverWeekProtocol &operator=(const DriverWeekProtocol &) = delete;

    /**
     * The selection check: personnel-number sort with no card of the tenant holding a
     * personnel number (368, German interface only), then 082, 083, 121-123 and 050.
     */
    static std::vector<SelectionError> CheckPlausibilitaet(const DriverProtocolSelection &auswahl,
                                                           THvbConnection *connection);

    /** The tenant's other-time groups; their kinds decide the columns 9, 11, 19, 20, 22, 23. */
    void SetZeitGruppen(const TRecZeitGruppen &gruppen) { m_gruppen = gruppen; }
    const TRecZeitGruppen &ZeitGruppen() const { return m_gruppen; }

    /**
     * Makes the reader take the other times through TObjSonstigeZeiten on that connection,
     * only those of groups of kind 1, 3 or 4, and reads the tenant's groups.
     */
    void readOtherTimesFrom(THvbConnection *connection, int mandant);

    /** Builds the header row and the 25 columns of an empty grid. */
    static void buildGridHeader(THStringGrid &grid);
    /**
     * Cuts the reader's events into day values, writes them as rows (header in row 0, data from
     * row 1) and runs the week pass; without a grid only the day values are made. An abort
     * (the reader's) stops the cut; the rows written so far stay and get their weekly columns.
     */
    void buildRows(THStringGrid *grid);

    /** The selection lines, the page option and the minimum weekly hours for the print. */
    TRecAuswahl GetAuswahl(const WeekProtocolOptions &optionen,
                           const QStringList &captions = {}) const;

    int Zeilen() const { return int(m_werte.size()); }
    const std::vector<DriverDayProtocol::JumpEntry> &Sprungliste() const { return m_sprung; }
    /** The rows' day values (owned here; the grid only points at them). */
    const std::vector<std::unique_ptr<TObjFahrerTageswert>> &Tageswerte() const { return m_werte; }

private:
    void addPiece(THStringGrid *grid, const TRecUniEreignis &event, std::int64_t beginn,
                  std::int64_t ende);
    void writeDayValue(THStringGrid *grid);
    void wochenlauf(THStringGrid *grid);
    int gruppenArt(int gruppe) const;
    void setItemText(THStringGrid *grid, int row, int col, const QString &text);
    void faerbe(THStringGrid *grid, int row, std::initializer_list<int> cols, bool silber);

    DriverDayProtocol &m_reader;
    TRecZeitGruppen m_gruppen;
    std::vector<std::unique_ptr<TObjFahrerTageswert>> m_werte;
    std::vector<std::int64_t> m_enden; ///< exclusive end (ms) of each row's day value
    std::vector<DriverDayProtocol::JumpEntry> m_sprung;
    std::unique_ptr<TObjFahrerTageswert> m_aktuell;
    std::int64_t m_aktuellEnde = 0;
    TRecUniEreignis m_stueck; ///< the piece handed to the day value
    // The shift state: driving seen, a pending overnight rest, the last work or driving.
    bool m_lenkzeitGesehen = false;
    bool m_offen = false;
    std::int64_t m_gespeicherterBeginn = 0, m_gespeichertesEnde = 0;
};
