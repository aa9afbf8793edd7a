#pragma once

// What the data administration of the stored chart discs reads and lists, without a window:
// the select of the disc headers with the driver selection's conditions, one event per header
// filed under its sort key (rows of one key merged), and the grid rows with their group marks.

#include "fo_TagesprotokollFahrer_logic.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class THStringGrid;
class THvbConnection;
class THvbQuery;
class TObjUniEreignis;

class THvbRow;

namespace SBVerwaltung {

/** The select of the disc headers the selection names (card and vehicle rows must exist). */
ProtocolSelect SchaublattKopfSelect(const DriverProtocolSelection &auswahl,
                                    const ProtocolAccessList &replaceACL = {});

/**
 * Appends what the disc selects share after their own conditions: a disc counts when its begin
 * or end lies between the bounds (when given), then the order of the sort (name, card number or
 * personnel number, then the disc's date).
 */
void AppendDiscPeriodAndOrder(ProtocolSelect &select, int sortierung,
                              const TDateTime *von = nullptr, const TDateTime *bis = nullptr);
/** The period condition of `AppendDiscPeriodAndOrder` alone. */
void AppendDiscPeriod(ProtocolSelect &select, const TDateTime *von, const TDateTime *bis);

/** The 13 grid columns. */
const std::vector<TRecGridColumn> &Spalten();

/** The sort key of an event for the sort order (0 name, 1 card number, 2 personnel number). */
QString GetSchluessel(const TRecUniEreignis &e, int sortierung);

/** One grid row: its event and whether it starts a group (columns 0-2 silver). */
struct Zeile
{
    const TObjUniEreignis *Ereignis = nullptr;
    bool NeueGruppe = false;
};

/** A jump-list entry: the driver of a group and the grid row it starts on. */
struct Sprungeintrag
{
    QString Nachname, Vorname, KartenNr, PersonalNr;
    int Zeile = 0;
};

/**
 * The reading of the data administration. Runs in the caller's thread; `Pump` is called at
 * most every 250 ms so that a window can process "Abbrechen".
 */
class DiscList
{
public:
    DiscList();
    ~DiscList();
    DiscList(const DiscList &) = delete;
    DiscList &operator=(const DiscList &) = delete;

    void SetSelection(const DriverProtocolSelection &auswahl) { m_auswahl = auswahl; }
    const DriverProtocolSelection &Selection() const { return m_auswahl; }
    ProtocolAccessList ReplaceACL;
    std::function<void()> Pump;
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

    /** Frees the events of the last read. */
    void Clear();
    /** Reads the headers into the event list; false (with `Fehler`) when the select failed. */
    bool LeseDaten(THvbConnection *connection);
    /** Files an event under its key, or merges it into the event of that key. */
    void AddEreignis(TRecUniEreignis e);

    /** The rows the grid shows, in key order (local time: only days inside the period). */
    std::vector<Zeile> Zeilen() const;
    /**
     * Writes the header row into the grid and gives it the rows, whose cells it writes when it
     * first needs them (until the next read); returns the jump entries.
     */
    std::vector<Sprungeintrag> FuelleGrid(THStringGrid &grid) const;
    /** Builds the header row and the 13 columns of an empty grid. */
    static void InitGrid(THStringGrid &grid);

    int SelectedTotal() const { return m_total; }
    std::size_t EreignisAnzahl() const
    {
        ordne();
        return m_events.size();
    }
    QString Fehler() const { return m_fehler; }

private:
    struct Columns;
    struct CardTexts;
    struct VehicleTexts;
    /**
     * A row's key: its driver part (upper case, UTF-8, whose byte order is the key's character
     * order), kept once per driver in `m_parts`, then the minutes of begin and end.
     */
    struct Key
    {
        int Part = 0;
        std::int64_t Beginn = 0, Ende = 0;
    };
    /**
     * An event with its key and its place among the discs (card, date and begin as stored:
     * where rows share a key, the first in that order is listed and the others merge into it).
     */
    struct Filed
    {
        Key Schluessel;
        int ID_Karte = 0;
        double Datum = 0, Beginn = 0;
        bool Listed = false; ///< made the listed event of its key
        std::unique_ptr<TObjUniEreignis> Event;
    };

    void pump();
    void readRow(const THvbRow &row, const Columns &columns, THvbConnection *connection);
    CardTexts &cardTexts(int id, THvbConnection *connection);
    const VehicleTexts &vehicleTexts(int id, THvbConnection *connection);
    /** The index of an event's driver part in `m_parts`. */
    int driverPart(const TRecUniEreignis &e);
    /** Files an event under its key (with its driver part, -1: worked out). */
    void fileEvent(std::unique_ptr<TObjUniEreignis> event, int part = -1);
    /** Sorts the events filed since by their keys and merges the rows of one key. */
    void ordne() const;

    DriverProtocolSelection m_auswahl;
    /** Lives as long as the events of one read; grid rows written later look at it. */
    std::shared_ptr<const int> m_generation = std::make_shared<const int>(0);
    std::vector<QByteArray> m_parts;
    std::map<QByteArray, int> m_partIndex;
    // The events in key order, one per key, once ordered; those filed since follow unordered
    // (ordered when the rows are first asked for).
    mutable std::vector<Filed> m_events;
    mutable bool m_ordered = true;
    struct KeyPrefix
    {
        int Sortierung = -1;
        QString Kartennummer, Nachname, Vorname, PersonalNr;
        int Part = 0;
    } m_prefix; // the driver part of the last key
    std::map<int, CardTexts> m_cards;
    std::map<int, VehicleTexts> m_vehicles;
    int m_total = 0;
    bool m_cancelled = false;
    QString m_fehler;
    qint64 m_lastPump = 0;
};

} // namespace SBVerwaltung
