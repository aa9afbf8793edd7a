#pragma once

// What the customer day protocols add to the driver day protocol's reading: the origins each
// window offers, the cutting of events into day pieces, the selection lines of the print and
// the holiday lookup.

#include "fo_TagesprotokollFahrer_logic.h"
#include "tu_hlib.h"

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

class THvbConnection;
struct TRecAuswahl;

/** Which customer window: it decides the origins offered and the frame's differences. */
enum class CustomerWindow { Brackwell, Tennfeld, Kolmar };

/**
 * The origins a customer window offers, in table order: the expense protocol those of the day
 * protocols (no vehicle-unit downloads, no hand-entered other times alone), the day protocol
 * of other times and the driver data export every origin but "Alle Fahrerkarten- und
 * Schaublattdaten".
 */
std::vector<const TRecFahrerHerkunft *> CustomerHerkuenfte(CustomerWindow window);

/**
 * Cuts an event into its day pieces and hands each piece of positive length to `piece`.
 * Unless it is an other time (origin 9, kept as entered) the event is first converted from UTC
 * to local time when `lokal` is set. Pieces end at the next midnight, exclusive: 22:00-03:00
 * gives 22:00-24:00 (2:00) and 00:00-03:00. A piece's day is the day of its begin and its
 * duration is cut to whole minutes. Returns false when `piece` asked to stop.
 */
bool SplitEreignisNachTagen(const TRecUniEreignis &event, bool lokal,
                            const std::function<bool(const TRecUniEreignis &piece)> &piece);

/**
 * Walks the reader's events in order, cuts each into its day pieces (`SplitEreignisNachTagen`)
 * and hands every piece to `piece`, reporting progress and pumping events after each event;
 * `event`, when given, sees each event before its pieces. Stops when the reader is cancelled
 * and returns false then.
 */
bool WalkDayPieces(DriverDayProtocol &leser, bool lokal,
                   const std::function<void(const TRecUniEreignis &piece)> &piece,
                   const std::function<void(const TRecUniEreignis &event)> &event = {});

/**
 * Starts a day row of a customer protocol from a piece: tenant, card, driver names, groups,
 * personnel number, day and begin. The row types name these fields alike.
 */
template <typename Row> void StartDayRow(Row &row, const TRecUniEreignis &piece)
{
    row.Kennung = piece.Mandant;
    row.Kartennummer = piece.Kartennummer;
    row.Nachname = piece.Nachname;
    row.Vorname = piece.Vorname;
    row.Name = piece.Name;
    row.Gruppe1 = piece.Gruppe1;
    row.Gruppe2 = piece.Gruppe2;
    row.Gruppe3 = piece.Gruppe3;
    row.PersonalNr = piece.PersonalNr;
    row.Datum = DateOnly(piece.Datum);
    row.Beginn = piece.Beginn;
}

/** The captions the window's labels give the selection lines (empty: the default text). */
struct CustomerCaptions
{
    QString Herkunft, Sortierung, KartenAuswahl, KartenAuswahlText;
};

/**
 * The selection lines of a customer print: origin, sort, name range, card-number range, the
 * three group ranges, the period and the card selection, each "von - bis" or "Keine Auswahl
 * (alle Daten)" when its box is off.
 */
TRecAuswahl BuildAuswahl(const DriverProtocolSelection &auswahl, const CustomerCaptions &captions);

/** A region of the holiday regions list: ID, code and description. */
struct HolidayRegion
{
    int ID = 0;
    QString Region, RegionBez;
};
/** The active regions of a language, ordered by code. */
std::vector<HolidayRegion> LoadFeiertagRegionen(THvbConnection *connection, int sprache);

/**
 * The public holidays of the regions, read month by month from table RegionFeiertage (rows of
 * year 0 hold in every year) and kept while the object lives.
 */
class HolidayCalendar
{
public:
    explicit HolidayCalendar(THvbConnection *connection) : m_connection(connection) {}
    /** Whether the day is a holiday of the region; a region 0 or unknown has none. */
    bool IsFeiertag(int region, TDateTime tag);

private:
    THvbConnection *m_connection = nullptr;
    std::map<std::tuple<int, int, int>, std::set<int>> m_monate;
};
