#pragma once

// What the driver day protocol window and the night hours protocol window read, decide and
// compute, without a window: the origins and the selection check, the two selects, the reading
// of archived card days (disk or blob), other times and chart discs into universal events with
// duplicate removal, the split at midnight into day values, the grid rows and the night hours.

#include "day_clock.h"
#include "protocol_run.h"
#include "tu_hlibTy.h"
#include "un_DruckTypes.h"
#include "un_UniEreignis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class THStringGrid;
class THvbConnection;
class THvbQuery;
class TObjDTGKarte;
class TObjSonstigeZeiten;
struct TRecAuswahl;

/** A driver data origin: which protocol windows offer it, its record kinds and chart discs. */
struct TRecFahrerHerkunft
{
    const char *Text;
    bool Taetigkeit;     ///< offered by the activity and shift protocols
    bool Tagesprotokoll; ///< offered by the day, week and night-hours protocols
    bool AZPruefung;     ///< offered by the working-time check
    std::array<int, 4> Satzart;
    bool Schaublatt;
};

/** The system-wide table of the eight driver data origins. */
const std::array<TRecFahrerHerkunft, 8> &FahrerHerkunftTabelle();

/** One night period of an activity kind: ticked, and its from and to time of day. */
struct NightPeriod
{
    bool aktiv = false;
    TDateTime von = 0;
    TDateTime bis = 0;
};

/** What the selection sheet of the two windows holds. */
struct DriverProtocolSelection
{
    int Mandant = 1;
    int Sortierung = 0; ///< 0 name, 1 card number, 2 personnel number
    QString SortierungText;
    int Herkunft = 0; ///< index into the origins the window offers
    bool Name = false;
    QString NameVonNachname, NameVonVorname, NameBisNachname, NameBisVorname;
    bool KartenNr = false;
    QString KartenNrVon, KartenNrBis;
    bool Datum = false;
    TDateTime DatumVon = 0, DatumBis = 0;
    std::array<bool, 3> Gruppe{};
    std::array<QString, 3> GruppeVon, GruppeBis;
    bool KartenAuswahl = false;       ///< ticked (and shown)
    QString SelectedFahrerIDs;        ///< ";id;id;" as the selection window delivers it
    bool UngesteckteZeiten = true;    ///< option 1
    bool UnbekannteZeiten = true;     ///< option 2
    bool Wochensumme = true;          ///< day window: week sums in the report
    int Zeitdarstellung = 0;          ///< 0 UTC, 1 local time
    int Archivmodus = 0;              ///< 0 files in the archive folder, 1 and 2 also in blobs
    bool Deutsch = true;              ///< the user interface language is German
    bool Nachtstunden = false;        ///< the night hours window's rules
    std::array<NightPeriod, 3> Nacht; ///< rest, work, driving
    bool NeueSeite = false;           ///< night window: new page per driver
    // What the customer day protocols change of the reading:
    /** The origin read; unset: entry Herkunft of the day protocols' origins. */
    const TRecFahrerHerkunft *HerkunftEintrag = nullptr;
    /** The days in personnel-number order whatever the sort (the expense protocol). */
    bool NachPersonalNr = false;
    /** The personnel-number check runs for every sort, not only the personnel-number sort. */
    bool PersonalNrJedeSortierung = false;
    /** Other times get the kind 5 + their group (5-14) instead of 5. */
    bool ZeitgruppeAlsArt = false;
    /** Card activities carry the registration and odometers of the vehicle in use. */
    bool Fahrzeugwerte = false;
    /**
     * 0 or above: only stored rows with this export mark are read, ordered by personnel number
     * and begin (the driver data export); below 0 the mark is not looked at.
     */
    int Export6 = -1;
    /** Chart-disc events carry the disc's distance instead of their own. */
    bool SchaublattKopfKM = false;
};

/** The origin a selection reads: its own entry, else the day protocols' entry Herkunft. */
const TRecFahrerHerkunft &GewaehlteHerkunft(const DriverProtocolSelection &auswahl);

/** The origins the day, week and night-hours protocols offer, in table order. */
std::vector<const TRecFahrerHerkunft *> TagesprotokollHerkuenfte();

/**
 * The card IDs of a stored selection list (";12;7;"): integers only. A list holding anything
 * else is dropped as a whole ("Alle"); ok tells which happened.
 */
std::vector<int> ParseFahrerIDs(const QString &liste, bool *ok = nullptr);

/** One failed check: the numbered message and the control to focus. */
struct SelectionError
{
    int Nummer = 0;
    QString Text;
    QString Control;
};

/**
 * The selection check of both windows (messages 368, 082, 083, 121-123, 050 in this order);
 * the connection is asked only for the personnel-number sort with a German interface.
 */
std::vector<SelectionError> CheckPlausibilitaet(const DriverProtocolSelection &auswahl,
                                                THvbConnection *connection);

/** A select with its parameters. */
struct ProtocolSelect
{
    QString sql;
    QVariantMap params;
};
/** Fills the access-list placeholders of a card select; unset: both are removed. */
using ProtocolAccessList = std::function<QString(const QString &sql)>;
/**
 * Appends the conditions the driver selects share, in their order: name and card-number
 * ranges, the card list (as parsed integers only), the three group ranges.
 */
void AppendDriverConditions(const DriverProtocolSelection &auswahl, ProtocolSelect &select);
/**
 * Appends the condition that a disc header of `table` (spelled as its select spells it) begins
 * or ends between `von` and `bis`.
 */
void AppendDiscHeaderPeriod(ProtocolSelect &select, const QString &table, TDateTime von,
                            TDateTime bis);
/**
 * The bounds of the selection's date range as the selects compare them: from 00:00 of the first
 * day to the end of the last; in local time from the day before, converted to UTC.
 */
void DriverSelectionPeriod(const DriverProtocolSelection &auswahl, TDateTime &von, TDateTime &bis);
/** Binds the select's parameters to the query: those named "...Datum..." as date-times. */
void BindProtocolSelect(THvbQuery &query, const ProtocolSelect &select);
/** Runs the select on the connection with its parameters bound; false when it fails to open. */
bool OpenProtocolSelect(THvbQuery &query, THvbConnection *connection, const ProtocolSelect &select);
/** The select's table names in upper case and its access-list placeholders filled or removed. */
QString WithProtocolAccessList(QString sql, const ProtocolAccessList &replaceACL);
/** The select of the archived days (record kinds of the origin). */
ProtocolSelect ArchivTageSelect(const DriverProtocolSelection &auswahl,
                                const ProtocolAccessList &replaceACL = {});
/** The select of the chart-disc events. */
ProtocolSelect SchaublattSelect(const DriverProtocolSelection &auswahl,
                                const ProtocolAccessList &replaceACL = {});

/** Column of a protocol grid: caption or activity index, width in "M", alignment, cell kind. */
struct TRecGridColumn
{
    const char *Caption;
    int Taetigkeit; ///< -1 text column; 0-5 activity kinds; 6-8 night rest, work, driving
    int Breite;
    int Ausrichtung; ///< 0 left, 1 right, 2 centre
    int Zellart;     ///< 9 text, 4 date, 5 time, 8 duration
};
/**
 * A day protocol's columns: `vorne`, then the driver and day columns "Nachname", "Vorname",
 * "Karte", "Datum", "Tg", "von", "bis" and "Dauer", then `hinten`.
 */
std::vector<TRecGridColumn> TagesSpalten(std::initializer_list<TRecGridColumn> vorne,
                                         std::initializer_list<TRecGridColumn> hinten);
/** Sets each column of the grid as wide as the text of its width in letters "M". */
void SetzeSpaltenBreiten(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten);
const std::vector<TRecGridColumn> &TagesprotokollSpalten();
const std::vector<TRecGridColumn> &NachtstundenSpalten();

/**
 * The reading and computing of both protocol windows. Everything runs in the caller's thread;
 * Yield is called at most every 250 ms so that a window can process a click on "Abbrechen"
 * (which calls Cancel).
 */
class DriverDayProtocol
{
public:
    DriverDayProtocol();
    ~DriverDayProtocol();
    DriverDayProtocol(const DriverDayProtocol &) = delete;
    DriverDayProtocol &operator=(const DriverDayProtocol &) = delete;

    void SetSelection(const DriverProtocolSelection &auswahl)
    {
        m_auswahl = auswahl;
        m_nachtIndex = false;
    }
    const DriverProtocolSelection &Selection() const { return m_auswahl; }

    /** Called every 250 ms while reading and building (the window processes its events). */
    std::function<void()> Yield;
    /** Progress of the day building: position and maximum. */
    std::function<void(int position, int maximum)> Progress;
    /** Replaces "{FROMACL}" and "{WHEREACL}" of the card selects; unset: both are removed. */
    ProtocolAccessList ReplaceACL;
    /** Other times of a card and day (tenant, card ID, day), as universal events of kind 5. */
    std::function<std::vector<TRecUniEreignis>(int mandant, int idKarte, TDateTime tag)>
        SonstigeZeiten;
    /**
     * Rows of another record kind than 200, 300, 400 and chart discs (vehicle-unit downloads);
     * unset: skipped. The handler adds its events with AddEreignis and its messages with
     * AddFehler; it tells whether the row's file could be read.
     */
    std::function<bool(const THvbQuery &query)> AndereSatzart;
    /**
     * Told of every stored row that was read, with its record kind (1000 for chart-disc
     * events) and whether its archive file could be read; other times only when entries were
     * loaded.
     */
    std::function<void(const THvbQuery &query, int satzart, bool gelesen)> SatzGelesen;
    /** Adds a message of the reading (once). */
    void AddFehler(const QString &text);

    void Cancel() { m_run.Cancel(); }
    bool Cancelled() const { return m_run.Cancelled(); }
    /** Calls Yield when 250 ms have passed since the last time (the run's pump). */
    void Pump();

    /** Reads the archived days and the chart discs of the selection (as the origin says). */
    bool LeseDaten(THvbConnection *connection);
    /** Walks one opened select and processes its rows by record kind. */
    void readSelect(THvbQuery &query);
    /**
     * Takes an archived card file row: loads the file once, then the day's activities; false
     * when the file could not be read.
     */
    bool processCardDay(const THvbQuery &query);

    /** Collects an event; an event of the same driver and begin minute merges into it. */
    void AddEreignis(const TRecUniEreignis &event);
    /** Frees the collected events, the row objects and the messages of the last reading. */
    void Clear();

    /**
     * Builds the day values from the collected events into the grid (header in row 0, data
     * from row 1, the window's columns), with the night hours in the night window.
     */
    void BaueTageswerte(THStringGrid &grid);
    /** The same without a grid (null): only the day values (Tageswerte) with night hours. */
    void BaueTageswerte(THStringGrid *grid);
    /** The night hours of kind k (0 rest, 2 work, 3 driving) of a day value (stored in it). */
    TDateTime BerechneNachtstunden(TRecFahrerTageswert &wert, int kind);

    /** Builds the header row and columns of an empty grid for the window. */
    void buildGridHeader(THStringGrid &grid) const;

    /** The selection texts for the report. */
    TRecAuswahl GetAuswahl(const QStringList &captions = {}) const;

    int RecordTotal() const { return m_recordTotal; }
    int Zeilen() const { return m_rows; }
    /** The messages of the reading (133 per unloadable archive file). */
    const QStringList &Fehler() const { return m_run.Messages(); }
    /** The "Anzeigen ab" entries: last name, first names, card number, personnel number. */
    struct JumpEntry
    {
        QString Nachname, Vorname, Kartennummer, PersonalNr;
        int Zeile = 0;
    };
    const std::vector<JumpEntry> &Sprungliste() const { return m_sprung; }
    std::size_t EreignisAnzahl()
    {
        arrange();
        return m_events.size();
    }
    /** The collected events in key order, as universal event records. */
    std::vector<TRecUniEreignis> Ereignisse();
    /**
     * Hands the collected events in key order to `visit`, one record reused for all (only what
     * changes is assigned); stops when `visit` returns false.
     */
    void DurchlaufeEreignisse(const std::function<bool(const TRecUniEreignis &)> &visit);
    /** The grid rows' day values (owned here; the grid only points at them). */
    const std::vector<std::unique_ptr<TObjFahrerTageswert>> &Tageswerte() const
    {
        return m_tageswerte;
    }

private:
    /** A driver as the events name him; kept once, the events refer to him by index. */
    struct Driver
    {
        QString Kartennummer, Nachname, Vorname, Name, Gruppe1, Gruppe2, Gruppe3, PersonalNr;
        int sortId = 0;
        int cardId = 0;
    };
    /** A collected event: what the day values, night hours and merging read of it. */
    struct Event
    {
        int fahrer = 0;
        std::int64_t minute = 0; ///< of the begin
        TDateTime Beginn = 0, Ende = 0, Dauer = 0;
        std::int32_t Typ = 0;
        std::uint8_t Herkunft = 0;
        std::uint8_t Team = 0;      ///< card inserted and driving status crew
        std::uint8_t Beifahrer = 0; ///< card in the co-driver slot
        std::array<std::int32_t, 3> Zaehler{};
        std::int32_t Zahl1 = 0;
        std::int32_t Mandant = 0;
        std::int32_t KMBeginn = 0, KMEnde = 0, KM = 0, AusgewKM = 0;
        QString TypText;
        QString Uebernahmetext;
        QString Text1; ///< the vehicle number of chart-disc events
    };
    void fill(TRecUniEreignis &r, const Event &e) const;
    /** The names, card number, groups and staff number of driver `fahrer` in `r`. */
    void fillDriver(TRecUniEreignis &r, int fahrer) const;
    /** Registration and odometers of the vehicle in use at activity `index` of the card. */
    void fahrzeugwerte(int index, Event &e);

    QString sortTeil(const TRecUniEreignis &event) const;
    int fahrerIndex(const TRecUniEreignis &event);
    void addEvent(Event &&event);
    /** Puts the events in key order (sort part, begin minute, card number) and merges. */
    void arrange();
    void addPiece(THStringGrid *grid, const Event &event, TDateTime beginn, TDateTime endeExklusiv);
    void writeDayValue(THStringGrid *grid);
    void writeCell(THStringGrid &grid, int col, int row, const QString &text) const;
    void buildNightIndex();

    DriverProtocolSelection m_auswahl;
    // The collected events: drivers, interned sort parts and card numbers, the events, the
    // order by (sort part, begin minute, card number) with the duplicates merged.
    std::vector<Driver> m_drivers;
    std::unordered_map<QString, int> m_driverIndex;
    std::vector<QByteArray> m_sortTeile, m_karten;
    std::unordered_map<QByteArray, int> m_sortTeilIndex;
    std::unordered_map<QString, int> m_kartenIndex;
    std::vector<Event> m_events; ///< in key order and merged once m_geordnet is set
    bool m_geordnet = false;
    int m_letzterFahrer = -1;
    TRecUniEreignis m_stueck; ///< the piece handed to the day value
    std::unique_ptr<TObjDTGKarte> m_karte;
    QString m_datei;
    ProtocolRun m_run; ///< abort flag, pump and messages of the run
    int m_recordTotal = 0;
    std::vector<std::unique_ptr<TObjFahrerTageswert>> m_tageswerte;
    std::unique_ptr<TObjFahrerTageswert> m_aktuell;
    TDateTime m_aktuellEnde = 0; ///< exclusive end of the current day value's last piece
    QString m_gruppe;
    std::vector<JumpEntry> m_sprung;
    int m_rows = 0;
    // Night hours: the events of each card by the dates of their begin and end.
    std::unordered_map<int, std::unordered_map<int, std::vector<int>>> m_nacht;
    bool m_nachtIndex = false;
};
