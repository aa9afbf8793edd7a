#pragma once

// What the customer day protocols' row builders share: the walk over the reader's day pieces
// into one pending day value, the rule that makes it a row, the header and cells of their
// grids, the end shown for a row that runs to midnight and the driver and month changes.

#include "customer_protocol.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class THColumnInfo;
class THStringGrid;
struct TRecGridColumn;

/**
 * The header row of an empty grid of two rows over `spalten`: each caption cell takes the
 * column's alignment and cell kind, then `kopf` sets its text (and picture).
 */
void InitCustomerGrid(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten,
                      const std::function<void(std::size_t spalte, THColumnInfo &cell)> &kopf);
/** Makes room for grid row `row` (the row count doubles when it grows). */
void GrowCustomerGrid(THStringGrid &grid, int row);
/** A cell of row `row` with the column's alignment and kind; `weiss` paints it white. */
void SetCustomerCell(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten, int spalte,
                     int row, const QString &text, bool weiss);
/** The rows at the end of a run: at least two, one more than the day values. */
void FitCustomerGridRows(THStringGrid *grid, int zeilen);
/** The end a row shows: 23:59 (a millisecond earlier) for a row that runs to midnight. */
TDateTime CustomerRowEnd(TDateTime ende, TDateTime datum);
/**
 * Whether a piece starts a new row after the pending one of day `tag`, card `karte` and
 * registration `kennzeichen`: another day, another card (when the piece has one) or another
 * registration (when both have one).
 */
bool IsNeueCustomerZeile(const TRecUniEreignis &piece, TDateTime tag, const QString &karte,
                         const QString &kennzeichen);
/**
 * Paints the group cells of grid row `row`: the four driver cells silver on a new driver, the
 * day cell silver on a new month, each white otherwise; the row points at `object`.
 */
void MarkCustomerRow(THStringGrid &grid, int row, bool fahrerwechsel, bool monatswechsel,
                     void *object);

/** The driver and month of the row written last, for the silver group cells. */
struct CustomerRowChange
{
    QString Nachname, Vorname, Karte, PersonalNr;
    TDateTime Tag = 0;
    bool Erste = true;

    /** A new driver: names or card differ (and the personnel number with `mitPersonalNr`). */
    template <typename Rec> bool Fahrerwechsel(const Rec &k, bool mitPersonalNr) const
    {
        return Erste || k.Nachname != Nachname || k.Vorname != Vorname || k.Kartennummer != Karte ||
               (mitPersonalNr && k.PersonalNr != PersonalNr);
    }
    /** A new month (or the first row). */
    bool Monatswechsel(TDateTime tag) const;
    /** Keeps the row as the one written last. */
    template <typename Rec> void Merken(const Rec &k)
    {
        Nachname = k.Nachname;
        Vorname = k.Vorname;
        Karte = k.Kartennummer;
        PersonalNr = k.PersonalNr;
        Tag = k.Datum;
        Erste = false;
    }
    void Clear() { *this = CustomerRowChange(); }
};

/**
 * The rows of a customer day protocol: the pieces of the reader's events, cut at midnight,
 * gather in a pending day value of type `Obj` (its record in `Rec`) that the protocol writes
 * as a row when its row changes and at the end of the run.
 */
template <typename Obj> class CustomerDayRows
{
public:
    virtual ~CustomerDayRows() = default;

    /** The period filter of local-time runs: dates and whether it applies. */
    bool Datum = false;
    bool Lokal = false;
    TDateTime DatumVon = 0, DatumBis = 0;
    /** Takes the period filter from the selection: its period box and its time display. */
    void TakePeriod(const DriverProtocolSelection &a)
    {
        Datum = a.Datum;
        Lokal = a.Zeitdarstellung == 1;
        DatumVon = a.DatumVon;
        DatumBis = a.DatumBis;
    }

    /**
     * Builds the rows from the reader's events in key order, cut into day pieces; a cancelled
     * run writes no pending row.
     */
    void BuildZeilen(DriverDayProtocol &leser, THStringGrid *grid)
    {
        if (grid)
            initGrid(*grid);
        Clear();
        const bool complete = WalkDayPieces(
            leser, Lokal, [&](const TRecUniEreignis &piece) { AddTageswertTeil(piece, grid); },
            [&](const TRecUniEreignis &event) { beforeEvent(event); });
        if (complete)
            Abschliessen(grid);
        m_aktuell.reset();
        FitCustomerGridRows(grid, Zeilen());
    }
    /** Takes one day piece. */
    virtual void AddTageswertTeil(const TRecUniEreignis &piece, THStringGrid *grid) = 0;
    /** Writes the pending day value. */
    void Abschliessen(THStringGrid *grid)
    {
        if (m_aktuell)
            AddZeile(grid);
    }
    /** Starts a new run: no rows, no pending day value. */
    virtual void Clear()
    {
        m_aktuell.reset();
        m_zeilen.clear();
    }

    /** The day values of the rows (owned here; the grid points at them). */
    const std::vector<std::unique_ptr<Obj>> &Tageswerte() const { return m_zeilen; }
    int Zeilen() const { return int(m_zeilen.size()); }

protected:
    virtual void initGrid(THStringGrid &grid) = 0;
    /** Sees each event before its pieces. */
    virtual void beforeEvent(const TRecUniEreignis &) {}
    /** Writes the pending day value as a row when it makes one. */
    virtual void AddZeile(THStringGrid *grid) = 0;

    /**
     * Whether the pending day value makes a row: a span of a whole minute and, in a local-time
     * run with a period, a day inside it.
     */
    template <typename Rec> bool zeileGilt(const Rec &w) const
    {
        if (TruncToMinute(false, w.Spanne) <= 0)
            return false;
        return !(Datum && Lokal && (w.Datum < DateOnly(DatumVon) || w.Datum > DateOnly(DatumBis)));
    }

    std::unique_ptr<Obj> m_aktuell;
    std::vector<std::unique_ptr<Obj>> m_zeilen;
};

/**
 * The rows of a customer day protocol that marks driver and month changes and keeps the
 * "Anzeigen ab" entries: one per driver, with the row of the driver's first day.
 */
template <typename Obj> class CustomerDriverRows : public CustomerDayRows<Obj>
{
public:
    void Clear() override
    {
        CustomerDayRows<Obj>::Clear();
        m_sprung.clear();
        m_letzte.Clear();
    }

    const std::vector<DriverDayProtocol::JumpEntry> &Sprungliste() const { return m_sprung; }

protected:
    /** The grid row the next row takes, and whether it starts a new driver or month. */
    struct RowChange
    {
        int Row = 0;
        bool Fahrerwechsel = false, Monatswechsel = false;
    };
    /**
     * The row `k` takes and its changes; a new driver (the personnel number counts with
     * `mitPersonalNr`) joins the jump list.
     */
    template <typename Rec> RowChange beginRow(const Rec &k, bool mitPersonalNr)
    {
        RowChange change;
        change.Row = int(this->m_zeilen.size()) + 1;
        change.Fahrerwechsel = m_letzte.Fahrerwechsel(k, mitPersonalNr);
        change.Monatswechsel = m_letzte.Monatswechsel(k.Datum);
        if (change.Fahrerwechsel)
            m_sprung.push_back({k.Nachname, k.Vorname, k.Kartennummer, k.PersonalNr, change.Row});
        return change;
    }
    /** Marks the row's changes in the grid (when there is one) and keeps the row. */
    void endRow(THStringGrid *grid, const RowChange &change, std::unique_ptr<Obj> kopie)
    {
        if (grid)
            MarkCustomerRow(*grid, change.Row, change.Fahrerwechsel, change.Monatswechsel,
                            kopie.get());
        m_letzte.Merken(kopie->Rec);
        this->m_zeilen.push_back(std::move(kopie));
    }

private:
    std::vector<DriverDayProtocol::JumpEntry> m_sprung;
    CustomerRowChange m_letzte;
};
