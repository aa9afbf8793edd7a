#pragma once

// The engine of the driver shift protocol without a window: the activity periods of every
// source gathered into one ordered list (copies of one period merged), cut into shifts by
// driver, vehicle, disc, day row and gaps of more than 30 minutes, and the shifts written as
// grid rows of 22 columns with their "Anzeigen ab" entries.

#include "fo_TagesprotokollFahrer_logic.h"
#include "un_DruckTypes.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class THStringGrid;
class TObjUniEreignis;

namespace Schichtprotokoll {

/** The sources of an activity period (the event's `Herkunft`). */
enum Quelle : std::uint8_t { Schaublatt = 2, Fahrerkarte = 3, Fahrzeugeinheit = 7, Manuell = 9 };

/** How the shifts of a run are built and shown. */
struct Optionen
{
    int Sortierung = 0;                ///< 0 name, 1 card number, 2 personnel number
    bool Lokal = false;                ///< times shown in local time
    bool SchichtendeTagwechsel = true; ///< a shift never spans two day rows
    bool Zeitraum = false;             ///< the period is switched on (local filter of the rows)
    TDateTime Von = 0, Bis = 0;        ///< date and time "von" and "bis" as shown
};

/**
 * The key of an event: surname (36), first name (36) and card number (20), or card number
 * (30), or personnel number (20), each padded and cut, then the begin "yyyymmddhhnn".
 */
QString GetEreignisSchluessel(const TRecUniEreignis &e, int sortierung);

/**
 * Whether an event opens a new shift: another card, another registration, a chart-disc shift
 * and an event of another disc, a chart-disc event, another day row (with the option on), or a
 * gap of more than 30 whole minutes since the shift's end.
 */
bool IstNeueSchicht(const TRecFahrerTageswert &schicht, const TRecUniEreignis &e,
                    bool schichtendeTagwechsel);

/** The event list of a run and the cutting into shifts. */
class ShiftEvents
{
public:
    ShiftEvents();
    ~ShiftEvents();
    ShiftEvents(const ShiftEvents &) = delete;
    ShiftEvents &operator=(const ShiftEvents &) = delete;

    /**
     * Files an event; an event of the same key merges into the filed one: its registration
     * always, its odometers when its odometer at begin is above 0, its end when it ends later
     * with the same kind.
     */
    void AddEreignis(const TRecUniEreignis &e, int sortierung);
    void ClearEreignisListe();
    std::size_t Anzahl() const { return m_events.size(); }
    /** The filed events in key order. */
    std::vector<const TObjUniEreignis *> Ereignisse() const;

    /**
     * Walks the events in key order and hands every finished shift to `addZeile` (times in
     * local time when `Lokal`, other times entered by hand as they are).
     */
    void BildeSchichten(const Optionen &optionen,
                        const std::function<void(const TObjFahrerTageswert &)> &addZeile) const;

private:
    std::map<QString, std::unique_ptr<TObjUniEreignis>> m_events;
};

/** The 22 grid columns. */
const std::vector<TRecGridColumn> &Spalten();

/** A jump-list entry: the driver of a group and the grid row it starts on. */
struct Sprungeintrag
{
    QString Nachname, Vorname, KartenNr, PersonalNr;
    int Zeile = 0;
};

/**
 * The result grid: one row per listed shift, each carrying a copy of its shift, which the grid
 * owner frees through `Clear`.
 */
class ShiftGrid
{
public:
    explicit ShiftGrid(THStringGrid &grid);
    ~ShiftGrid();
    ShiftGrid(const ShiftGrid &) = delete;
    ShiftGrid &operator=(const ShiftGrid &) = delete;

    /** Two rows, 22 columns with their captions, alignments and kinds; row counter 0. */
    void InitGrid();
    /** Frees the row objects and leaves the header and one empty row. */
    void ClearGrid();
    /**
     * Lists a shift: none of less than a minute, none outside the local period; a new driver
     * starts a jump entry and silver name cells; a shift without driving whose odometers differ
     * shows its begin reading twice and no distance.
     */
    void AddSchichtZeile(const TObjFahrerTageswert &schicht, const Optionen &optionen);

    int Zeilen() const { return m_rows; }
    const std::vector<Sprungeintrag> &Sprungliste() const { return m_sprung; }
    const TObjFahrerTageswert *Schicht(int row) const;

private:
    void writeCell(int col, int row, const QString &text);

    THStringGrid &m_grid;
    std::vector<std::unique_ptr<TObjFahrerTageswert>> m_kopien;
    std::vector<Sprungeintrag> m_sprung;
    QString m_nachname, m_vorname, m_karte, m_personal;
    bool m_ersterFahrer = true;
    int m_rows = 0;
};

} // namespace Schichtprotokoll
