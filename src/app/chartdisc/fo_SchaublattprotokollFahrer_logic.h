#pragma once

// The engine of the driver shift protocol without a window: the activity periods of every
// source gathered into one ordered list (copies of one period merged), cut into shifts by
// driver, vehicle, disc, day row and gaps of more than 30 minutes, and the shifts written as
// grid rows of 22 columns with their "Anzeigen ab" entries.

#include "fo_TagesprotokollFahrer_logic.h"
#include "un_DruckTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class THStringGrid;
class THvbConnection;
class THvbQuery;
class TObjDTCO;
class TObjDTGKarte;
class TObjUniEreignis;

namespace Schichtprotokoll {

/** The sources of an activity period (the event's `Herkunft`). */
enum Quelle : std::uint8_t { Schaublatt = 2, Fahrerkarte = 3, Fahrzeugeinheit = 7, Manuell = 9 };

/** One activity period as the event list keeps it (the fields the shifts read). */
struct Schichtereignis
{
    QString Kartennummer, Nachname, Vorname, Name, Gruppe1, Gruppe2, Gruppe3, PersonalNr;
    QString RegNr; ///< nation text and number, or the registration the card recorded
    QString Text1; ///< place text at begin
    QString Text2; ///< place text at end
    TDateTime Beginn = 0, Ende = 0, Dauer = 0, Datum = 0;
    int Typ = 0;      ///< 0 rest, 1 availability, 2 work, 3 driving, 4 "??", 5 by hand
    int Herkunft = 0; ///< the source (Quelle)
    int ID = 0;       ///< the day row (or the disc) the period came from
    int KMBeginn = 0, KMEnde = 0, KM = 0, AusgewKM = 0;
};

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
 * Where a key stands in an ordered map, looked for first right after `last` (the entry filed
 * last, or the end): events of a driver come in time order, so each usually follows the one
 * before. Gives the entry of the key and true, or the place to file it at and false.
 */
template <class Map>
std::pair<typename Map::iterator, bool> FindAfterLast(Map &map, typename Map::iterator last,
                                                      const typename Map::key_type &key)
{
    const auto less = map.key_comp();
    if (last != map.end() && !less(last->first, key) && !less(key, last->first))
        return {last, true};
    if (last != map.end() && less(last->first, key)) {
        const auto next = std::next(last);
        if (next == map.end() || less(key, next->first))
            return {next, false};
    }
    const auto it = map.lower_bound(key);
    return {it, it != map.end() && !less(key, it->first)};
}

/**
 * The driver part of `GetEreignisSchluessel` in upper case and UTF-8, whose byte order is the
 * key's character order; the begin's minute stamp (digits only) follows it in a full key.
 */
QByteArray DriverKeyPrefix(const QString &kartennummer, const QString &nachname,
                           const QString &vorname, const QString &personalNr, int sortierung);

/**
 * Whether an event opens a new shift: another card, another registration, a chart-disc shift
 * and an event of another disc, a chart-disc event, another day row (with the option on), or a
 * gap of more than 30 whole minutes since the shift's end.
 */
bool IstNeueSchicht(const TRecFahrerTageswert &schicht, const Schichtereignis &e,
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
    std::vector<const Schichtereignis *> Ereignisse() const;

    /**
     * Walks the events in key order and hands every finished shift to `addZeile` (times in
     * local time when `Lokal`, other times entered by hand as they are).
     */
    void BildeSchichten(const Optionen &optionen,
                        const std::function<void(const TObjFahrerTageswert &)> &addZeile) const;

private:
    /**
     * An event's key: its driver part (upper case, UTF-8, whose byte order is the key's
     * character order), kept once per driver in `m_parts`, and the begin's minute.
     */
    struct Key
    {
        int Part = 0;
        std::int64_t Minute = 0;
    };
    struct KeyLess
    {
        const std::vector<QByteArray> *Parts = nullptr;
        bool operator()(const Key &a, const Key &b) const
        {
            if (a.Part != b.Part)
                return (*Parts)[std::size_t(a.Part)] < (*Parts)[std::size_t(b.Part)];
            return a.Minute < b.Minute;
        }
    };
    using Events = std::map<Key, Schichtereignis, KeyLess>;

    std::vector<QByteArray> m_parts;
    std::map<QByteArray, int> m_partIndex;
    Events m_events{KeyLess{&m_parts}};
    /** The event filed last: the next one of a driver's run usually belongs right after it. */
    Events::iterator m_last = m_events.end();

    /**
     * The driver of the last filed event: events come driver by driver, so the trimmed names
     * and the driver part of the key are formed once per driver.
     */
    struct Driver
    {
        int Sortierung = -1;
        QString Kartennummer, Nachname, Vorname, PersonalNr; // as given
        QString KartennummerTrimmed, NachnameTrimmed, VornameTrimmed, PersonalNrTrimmed, Name;
        int Part = 0;
    };
    Driver m_driver;
    const Driver &driverOf(const TRecUniEreignis &e, int sortierung);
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
    QString m_datumZeitFormat; // read once a run
};

/** The origins the window offers, in its order (record kinds and chart-disc flag). */
std::vector<const TRecFahrerHerkunft *> Herkuenfte();
/** The two ways of cutting shifts an origin offers (the second may be empty). */
QStringList HerkunftInfoTexte(int herkunft);

/** What the selection sheet of the shift protocol holds. */
struct ShiftSelection : DriverProtocolSelection
{
    bool RegNr = false;
    QString RegNrVon, RegNrBis;
    TDateTime ZeitVon = 0, ZeitBis = 0; ///< times of day of the period
    int HerkunftInfo = 0;               ///< 0 the origin's own cut, 1 by card (or insertions)
    bool SchichtendeTagwechsel = true;
};

/**
 * The selection check: personnel-number sort without any number (368, German interface only),
 * then 082, 083, 091 and 050 (the dates, then date and time together).
 */
std::vector<SelectionError> CheckSchichtAuswahl(const ShiftSelection &auswahl,
                                                THvbConnection *connection);
/** The bounds of the period as the selects compare them (local time: a day more before). */
void Zeitraum(const ShiftSelection &auswahl, TDateTime &von, TDateTime &bis);
/** The select of the digital days of the origin's record kinds. */
ProtocolSelect TageSelect(const ShiftSelection &auswahl, const ProtocolAccessList &acl = {});
/** The select of the chart discs, one row per activity. */
ProtocolSelect SchaublattSelect(const ShiftSelection &auswahl, const ProtocolAccessList &acl = {});

/**
 * The reading of a run: both selects, each row dispatched by its record kind into the event
 * list (card days, vehicle-unit days, other times, chart-disc activities). A download is loaded
 * once for consecutive rows of its file; a file that cannot be loaded gives (133) and the next
 * row of it tries again.
 */
class ShiftReader
{
public:
    explicit ShiftReader(ShiftEvents &events);
    ~ShiftReader();
    ShiftReader(const ShiftReader &) = delete;
    ShiftReader &operator=(const ShiftReader &) = delete;

    void SetSelection(const ShiftSelection &auswahl) { m_auswahl = auswahl; }
    ProtocolAccessList ReplaceACL;
    std::function<void()> Pump;
    /** The other times of a card and day (unset: read from the table). */
    std::function<std::vector<TRecUniEreignis>(int mandant, int idKarte, TDateTime tag)>
        SonstigeZeiten;
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

    /** Runs the selects of the origin; false when a select could not be opened. */
    bool LeseDaten(THvbConnection *connection);
    void VerarbeiteSatz(const THvbQuery &query, bool schaublatt);
    /**
     * The events of one day of a loaded card: its activities of the day, or those inside the
     * day's work periods (place entries) unless the shifts are cut by the card or no place
     * entry begins on the day.
     */
    void readCardDay(TObjDTGKarte &karte, TDateTime tag, const TRecUniEreignis &fahrer);
    /** The events of one day of a loaded vehicle unit for the card of that key. */
    void readVehicleUnitDay(const TObjDTCO &dtco, TDateTime tag, const QString &kartenSchluessel,
                            const TRecUniEreignis &fahrer);

    int RecordTotal() const { return m_total; }
    /** The messages of the run (missing files, failed selects). */
    const QStringList &Meldungen() const { return m_meldungen; }
    /** How many downloads were loaded (a file read once for its consecutive rows). */
    int Ladevorgaenge() const { return m_loads; }

private:
    TRecUniEreignis basis(const THvbQuery &q) const;
    bool ladeKarte(const THvbQuery &q);
    bool ladeFahrzeugeinheit(const THvbQuery &q);
    void leseKarte(const THvbQuery &q);
    void leseFahrzeugeinheit(const THvbQuery &q);
    void leseSonstigeZeiten(const THvbQuery &q);
    void leseSchaublatt(const THvbQuery &q);
    bool nachKarte() const;
    void pump();

    ShiftEvents &m_events;
    ShiftSelection m_auswahl;
    std::unique_ptr<TObjDTGKarte> m_karte;
    std::unique_ptr<TObjDTCO> m_dtco;
    QString m_karteDatei, m_dtcoDatei;
    QStringList m_meldungen;
    int m_total = 0;
    int m_loads = 0;
    bool m_cancelled = false;
    qint64 m_lastPump = 0;
};

} // namespace Schichtprotokoll
