/*
 * Turns the events collected by a DriverDayProtocol into one row per card and day, with running
 * week and driver totals. readOtherTimesFrom must be called before the reader loads its data,
 * since it installs the callback that supplies the other times. buildRows then walks the arranged
 * events, cuts them into pieces at midnight and collects the pieces in m_aktuell, which
 * writeDayValue copies into m_werte and the grid row. A second pass, wochenlauf, fills the week
 * columns from the finished values. The grid may be null; the day values and jump entries are
 * built all the same.
 */
#include "fo_WochenprotokollFahrer_logic.h"

#include "HvbMain.h"
#include "activitycode.h"
#include "c1030c.h"
#include "day_clock.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_Fehlertexte.h"
#include "un_SonstigeZeiten.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

using DayClock::floorDiv;
using DayClock::fromMs;
using DayClock::kMsPerDay;
using DayClock::kMsPerMinute;
using DayClock::toMs;

// Day number counted from 1899-12-30. Floor division puts times before that date on the earlier
// day instead of rounding them towards zero.
std::int64_t tagVon(std::int64_t ms)
{
    return floorDiv(ms, kMsPerDay);
}

/** Whole minutes of a duration. */
std::int64_t minuten(TDateTime dauer)
{
    // Rounds down: 23:59:59 gives 1439, and a duration below one minute gives 0.
    return floorDiv(toMs(dauer), kMsPerMinute);
}

TDateTime ausMinuten(std::int64_t m)
{
    return fromMs(m * kMsPerMinute);
}

/** The ISO week of a day as one comparable number: year * 100 + week. */
int isoWoche(TDateTime tag, int *woche = nullptr)
{
    const QDate d = QDate(1899, 12, 30).addDays(tagVon(toMs(tag)));
    // weekNumber sets the ISO year, which can differ from the calendar year: Monday 30 December
    // 2024 is week 1 of 2025 and gives 202501, still above the 202452 of the day before.
    // wochenlauf relies on this order across the turn of the year.
    int jahr = 0;
    const int w = d.weekNumber(&jahr);
    if (woche)
        *woche = w;
    return jahr * 100 + w;
}

QString dauer(TDateTime d)
{
    return Fahrerprotokoll::DauerText(d);
}

// The position in this table is the grid column, and writeDayValue, faerbe and wochenlauf address
// it by fixed numbers, so inserting or moving an entry means changing those numbers too. Entries
// without a caption take header text and picture from their activity index.
const std::vector<TRecGridColumn> kWochenSpalten = {
    {"Nachname", -1, 25, 0, 9},
    {"Vorname", -1, 25, 0, 9},
    {"Karte", -1, 16, 0, 9},
    {"Datum", -1, 8, 0, 4},
    {"Tg", -1, 3, 2, 9},
    {"von", -1, 5, 2, 5},
    {"bis", -1, 5, 2, 5},
    {"Dauer", -1, 5, 1, 8},
    {"", 3, 5, 1, 8},
    {"", 7, 5, 1, 8},
    {"", 2, 5, 1, 8},
    {"", 5, 5, 1, 8},
    {"Summe", -1, 5, 1, 8},
    {"", 0, 5, 1, 8},
    {"", 1, 5, 1, 8},
    {"Wo", -1, 5, 2, 9},
    {"", 2, 6, 1, 8},
    {"", 0, 6, 1, 8},
    {"Beginn", -1, 5, 1, 8},
    {"Urlaub", -1, 6, 1, 8},
    {"", 6, 6, 1, 8},
    {"Jahr", -1, 4, 2, 9},
    {"Urlaub", -1, 6, 1, 8},
    {"", 6, 6, 1, 8},
    {"Personalnummer", -1, 15, 0, 9},
};

const QColor kSilber(192, 192, 192);

/**
 * The picture of a column's activity index: 0 to 5 the kinds, 6 work with the other work times
 * (`imArbeitszeitPlus`), 7 driving for another firm (`imLenkzeitAndereFirma`); none for -1.
 */
const QImage *kopfBild(int taetigkeit)
{
    // The pictures are static because header cells receive pointers to them; they are built on the
    // first call and stay valid afterwards.
    static const Fahrerprotokoll::TaetigkeitsBilder bilder;
    static const QImage imArbeitszeitPlus = Fahrerprotokoll::ArbeitszeitPlusBild();
    static const QImage imLenkzeitAndereFirma = Fahrerprotokoll::LenkzeitAndereFirmaBild();
    if (taetigkeit == 6)
        return &imArbeitszeitPlus;
    if (taetigkeit == 7)
        return &imLenkzeitAndereFirma;
    return bilder.Bild(taetigkeit);
}

} // namespace

const std::vector<TRecGridColumn> &WochenprotokollSpalten()
{
    return kWochenSpalten;
}

// The reader is held by reference and has to outlive this object.
DriverWeekProtocol::DriverWeekProtocol(DriverDayProtocol &reader) : m_reader(reader) {}

DriverWeekProtocol::~DriverWeekProtocol() = default;

std::vector<SelectionError>
DriverWeekProtocol::CheckPlausibilitaet(const DriverProtocolSelection &a,
                                        THvbConnection *connection)
{
    std::vector<SelectionError> fehler;
    // count(PersonalNr) leaves out null values, so message 368 appears only when no card of the
    // tenant has a personnel number. A select that fails to open adds no message.
    if (a.Deutsch && a.Sortierung == 2 && connection) {
        // Only the cards of the tenant count: another tenant's personnel numbers do not sort
        // this tenant's drivers.
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select count(*) Anzahl, count(PersonalNr) MitNummer from KARTEN "
                                "where Mandant = :Mandant"));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
        if (q.Open() && !q.Eof() && q.FieldByName(QStringLiteral("MitNummer")).AsInteger() == 0)
            fehler.push_back({368, MessageText(368), QStringLiteral("cbSortierung")});
    }
    DriverProtocolSelection ohneSortierung = a;
    ohneSortierung.Deutsch = false; // the tenant-bound check above replaces the shared one
    // The leading :: selects the free function; without it the name would find this method, which
    // would call itself endlessly.
    for (SelectionError &f : ::CheckPlausibilitaet(ohneSortierung, connection))
        fehler.push_back(std::move(f));
    return fehler;
}

// Loads the tenant's time groups and installs the reader's callback for other times. Without a
// connection the groups stay as they were.
void DriverWeekProtocol::readOtherTimesFrom(THvbConnection *connection, int mandant)
{
    if (connection) {
        tuEinstellungen einstellungen(connection);
        einstellungen.GetZeitGruppen(mandant, 0, m_gruppen);
    }
    // Shared ownership, because the callback is a std::function, which must be copyable, and it
    // keeps the loader alive after this method returns.
    auto zeiten = std::make_shared<TObjSonstigeZeiten>(connection);
    zeiten->SetGruppen(m_gruppen);
    // The callback captures this for gruppenArt, so this object must still exist whenever the
    // reader asks for other times.
    m_reader.SonstigeZeiten = [this, zeiten](int mandant, int idKarte, TDateTime tag) {
        std::vector<TRecUniEreignis> out;
        for (const auto &satz : zeiten->LeseTag(mandant, idKarte, tag)) {
            const int art = gruppenArt(satz->Rec.Zeitgruppe);
            // Only group kinds with a place in the week grid pass: 1 feeds the vacation columns, 3
            // counts as additional work, 4 goes to column 9. A group outside 0 to 9 has kind 0 and
            // is dropped here as well.
            if (art != 1 && art != 3 && art != 4)
                continue;
            TRecUniEreignis e;
            e.Beginn = satz->Rec.Beginn;
            e.Ende = satz->Rec.Ende;
            e.TypText = satz->Gruppenkuerzel;
            // addPiece reads the group back from Zahl1 for events of origin 9.
            e.Zahl1 = satz->Rec.Zeitgruppe;
            out.push_back(std::move(e));
        }
        return out;
    };
}

// Kind of a time group, 0 when it is out of range. That includes the 10 which addPiece stores for
// a day without other times.
int DriverWeekProtocol::gruppenArt(int gruppe) const
{
    if (gruppe < 0 || gruppe > 9)
        return 0;
    return m_gruppen.Gruppen[std::size_t(gruppe)].Art;
}

void DriverWeekProtocol::buildGridHeader(THStringGrid &grid)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(kWochenSpalten.size()));
    grid.DeleteRowsFrom(0);
    // Row 0 is the header; one data row remains even when there are no values.
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < kWochenSpalten.size(); ++c) {
        const TRecGridColumn &s = kWochenSpalten[c];
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Text = s.Taetigkeit < 0 ? TranslateText(s.Caption)
                                      : Fahrerprotokoll::TaetigkeitKurztext(s.Taetigkeit);
        cell->Alignment = std::uint8_t(s.Ausrichtung);
        cell->Kind = std::uint8_t(s.Zellart);
        cell->Graphic = kopfBild(s.Taetigkeit);
        cell->PictureAlignment = 0;
    }
    SetzeSpaltenBreiten(grid, kWochenSpalten);
}

// Rebuilds all values from the reader's events. The grid is emptied before m_werte is cleared
// because its rows point at the values owned there. After a cancel the unfinished day is
// discarded, while the rows already written stay and still get their week columns.
void DriverWeekProtocol::buildRows(THStringGrid *grid)
{
    if (grid)
        buildGridHeader(*grid);
    m_werte.clear();
    m_enden.clear();
    m_sprung.clear();
    m_aktuell.reset();
    m_lenkzeitGesehen = false;
    m_offen = false;
    m_gespeicherterBeginn = m_gespeichertesEnde = 0;
    const bool lokal = m_reader.Selection().Zeitdarstellung == 1;
    const int maximum = int(m_reader.EreignisAnzahl());
    int position = 0;
    m_reader.DurchlaufeEreignisse([&](const TRecUniEreignis &ereignis) {
        if (m_reader.Cancelled())
            return false;
        // Events of origin 9, the other times, are taken as they stand; the rest are converted
        // from UTC when local time is chosen.
        const bool umrechnen = lokal && ereignis.Herkunft != 9;
        std::int64_t b = toMs(UTCToLocalWenn(umrechnen, ereignis.Beginn));
        std::int64_t e = toMs(UTCToLocalWenn(umrechnen, ereignis.Ende));
        // e is shortened while the event is cut up; e0 keeps the real end for the next piece and
        // for the exit test.
        const std::int64_t e0 = e;
        std::int64_t i = tagVon(b);
        const std::int64_t last = tagVon(e);
        const int k = ereignis.Typ;
        // Tracks the shift limits: work and driving store their begin and end, and a rest that
        // follows a shift left open stores its own end as the possible begin of the next day.
        if (k == ActivityCode::Rest) {
            if (m_offen)
                m_gespeicherterBeginn = e;
        } else if (k == ActivityCode::Work || k == ActivityCode::Driving) {
            if (k == ActivityCode::Driving)
                m_lenkzeitGesehen = true;
            m_gespeicherterBeginn = b;
            m_gespeichertesEnde = e;
        }
        const bool ruhe = k == ActivityCode::Rest || k == ActivityCode::Availability;
        while (true) {
            if (i < last) {
                // Example with the last work end stored as 21:30: a rest from 21:30 to 00:00 is
                // cut back to 21:30, yields no piece and leaves m_offen set, so the day ends at
                // 21:30. With no stored end the rest is not cut, and one piece runs past midnight;
                // wochenlauf can then find more than 1439 minutes of rest in that day.
                if (m_lenkzeitGesehen && ruhe && !m_offen) {
                    // A rest after the shift that crosses midnight belongs to neither day.
                    if (m_gespeichertesEnde > 0) {
                        e = m_gespeichertesEnde;
                        m_offen = true;
                    }
                } else {
                    // The piece ends at the next 00:00, exclusive: 22:00-02:00 is 2:00 + 2:00.
                    e = (tagVon(b) + 1) * kMsPerDay;
                    ++i;
                }
            }
            // Closes the open state. After the example above, a rest from 00:00 to 06:00 has
            // stored 06:00 as begin, so b moves to 06:00, nothing is added and the new day starts
            // with the activity that follows.
            if (i >= last && m_lenkzeitGesehen && ruhe && m_offen && m_gespeicherterBeginn > 0) {
                b = m_gespeicherterBeginn;
                m_offen = false;
            }
            // Moving b or e can leave an empty or negative span, which must not reach the day
            // value.
            if (e - b > 0)
                addPiece(grid, ereignis, b, e);
            // Ends at the event's real end, or at the stored work end when a rest was cut back to
            // it; otherwise the loop goes on from 00:00 of day i.
            if (e == e0 || e == m_gespeichertesEnde)
                break;
            b = i * kMsPerDay;
            e = e0;
        }
        ++position;
        if (m_reader.Progress)
            m_reader.Progress(position, maximum);
        m_reader.Pump();
        return true;
    });
    if (!m_reader.Cancelled() && m_aktuell)
        writeDayValue(grid);
    m_aktuell.reset();
    // Trims the spare rows left by the stepwise growth in writeDayValue.
    if (grid)
        grid->SetRowCount(std::max(2, Zeilen() + 1));
    // Runs last because the weekly rest needs the following row.
    wochenlauf(grid);
}

// Adds one piece to the current day value, first writing that value out when the card or the day
// changes. The piece belongs to the day of its begin, even if it runs past midnight. Events must
// arrive grouped by card and in time order, or a day would be split over several rows.
void DriverWeekProtocol::addPiece(THStringGrid *grid, const TRecUniEreignis &event,
                                  std::int64_t beginn, std::int64_t ende)
{
    const TDateTime tag = fromMs(tagVon(beginn) * kMsPerDay);
    // Other times carry their group; card data and chart discs carry none.
    const int gruppe = event.Herkunft == 9 ? event.Zahl1 : -1;
    auto fill = [&](TRecFahrerTageswert &w) {
        w.Kartennummer = event.Kartennummer;
        w.Nachname = event.Nachname;
        w.Vorname = event.Vorname;
        w.Name = event.Name;
        w.Gruppe1 = event.Gruppe1;
        w.Gruppe2 = event.Gruppe2;
        w.Gruppe3 = event.Gruppe3;
        w.PersonalNr = event.PersonalNr;
        w.Datum = tag;
        w.Beginn = fromMs(beginn);
        w.Zeitgruppe = gruppe >= 0 && gruppe <= 9 ? gruppe : 10;
        w.Quelle = event.Herkunft;
    };
    if (!m_aktuell) {
        m_aktuell = std::make_unique<TObjFahrerTageswert>();
        fill(m_aktuell->Rec);
    } else if (m_aktuell->Rec.Kartennummer != event.Kartennummer ||
               tagVon(toMs(m_aktuell->Rec.Datum)) != tagVon(beginn)) {
        writeDayValue(grid);
        m_aktuell->Clear();
        fill(m_aktuell->Rec);
        // This also forgets the times of the event being added now, so the stored end stays 0
        // until the next work or driving event.
        m_gespeicherterBeginn = m_gespeichertesEnde = 0;
    }
    TRecFahrerTageswert &w = m_aktuell->Rec;
    // A piece ending at midnight shows 23:59 as its end; the span counts to midnight.
    w.Ende = ende % kMsPerDay == 0 ? fromMs(ende - 1) : fromMs(ende);
    // The exclusive end is kept apart, because Ende is set back by a millisecond at midnight while
    // the weekly gap counts from the true end.
    m_aktuellEnde = ende;
    // The span runs from the day's begin to the latest end, gaps included: pieces 06:00-10:00 and
    // 12:00-24:00 give 18:00, not 16:00.
    w.Spanne = ausMinuten((ende - toMs(w.Beginn)) / kMsPerMinute);
    // A day holds a single group: the last other time wins, and card or disc pieces leave it
    // unchanged.
    if (gruppe >= 0 && gruppe <= 9)
        w.Zeitgruppe = gruppe;
    m_stueck.Typ = event.Typ;
    m_stueck.Dauer = ausMinuten((ende - beginn) / kMsPerMinute);
    AddTageswertEreignis(w, m_stueck);
}

// Does nothing without a grid, so wochenlauf can call it unconditionally. Alignment and cell kind
// come from the column table.
void DriverWeekProtocol::setItemText(THStringGrid *grid, int row, int col, const QString &text)
{
    if (!grid)
        return;
    THColumnInfo *cell = grid->GetCell(col, row);
    cell->Text = text;
    cell->Alignment = std::uint8_t(kWochenSpalten[std::size_t(col)].Ausrichtung);
    cell->Kind = std::uint8_t(kWochenSpalten[std::size_t(col)].Zellart);
}

void DriverWeekProtocol::faerbe(THStringGrid *grid, int row, std::initializer_list<int> cols,
                                bool silber)
{
    if (!grid)
        return;
    for (int c : cols)
        grid->GetCell(c, row)->Color = silber ? kSilber : QColor(Qt::white);
}

// Stores the finished day and fills its daily columns. Days shorter than a minute get no row. The
// caller still has to clear or release m_aktuell.
void DriverWeekProtocol::writeDayValue(THStringGrid *grid)
{
    const TRecFahrerTageswert &w = m_aktuell->Rec;
    if (minuten(w.Spanne) == 0)
        return;
    const DriverProtocolSelection &a = m_reader.Selection();
    // In local time the reading starts a day early to catch shifted events, so days outside the
    // chosen range are dropped here.
    if (a.Zeitdarstellung == 1 && a.Datum &&
        (DateOnly(w.Datum) < DateOnly(a.DatumVon) || DateOnly(w.Datum) > DateOnly(a.DatumBis)))
        return;
    // A copy is stored because addPiece reuses m_aktuell. Each value has its own allocation, so
    // the pointer given to the grid row stays valid while m_werte grows.
    auto kopie = std::make_unique<TObjFahrerTageswert>();
    kopie->Rec = w;
    const TRecFahrerTageswert &k = kopie->Rec;
    const int row = int(m_werte.size()) + 1;
    m_werte.push_back(std::move(kopie));
    // Must stay parallel to m_werte; wochenlauf reads both with the same index.
    m_enden.push_back(m_aktuellEnde);

    bool wechsel = m_sprung.empty();
    if (!wechsel) {
        const DriverDayProtocol::JumpEntry &l = m_sprung.back();
        // A new jump entry starts when the sort key changes, so under name sort two cards with the
        // same name share one entry.
        switch (a.Sortierung) {
        case 0:
            wechsel = l.Nachname != k.Nachname || l.Vorname != k.Vorname;
            break;
        case 1:
            wechsel = l.Kartennummer != k.Kartennummer;
            break;
        case 2:
            wechsel = l.PersonalNr != k.PersonalNr;
            break;
        default:
            wechsel = true;
            break;
        }
    }
    if (wechsel)
        m_sprung.push_back({k.Nachname, k.Vorname, k.Kartennummer, k.PersonalNr, row});
    if (!grid)
        return;
    // The grid grows in steps, so that a view on it is not reset for every row.
    if (grid->RowCount() < row + 1)
        grid->SetRowCount(std::max(row + 1, grid->RowCount() * 2));
    const int art = gruppenArt(k.Zeitgruppe);
    const TDateTime arbeit = k.Summe[2].Dauer, lenk = k.Summe[3].Dauer;
    const TDateTime sonstige = k.Summe[5].Dauer;
    setItemText(grid, row, 0, k.Nachname);
    setItemText(grid, row, 1, k.Vorname);
    setItemText(grid, row, 2, k.Kartennummer);
    faerbe(grid, row, {0, 1, 2}, wechsel);
    setItemText(grid, row, 3, DatumToStr(k.Datum));
    setItemText(grid, row, 4, Fahrerprotokoll::TagKurz(k.Datum));
    setItemText(grid, row, 5, ZeitToStr(k.Beginn));
    setItemText(grid, row, 6, ZeitToStr(k.Ende));
    setItemText(grid, row, 7, dauer(k.Spanne));
    setItemText(grid, row, 8, dauer(lenk));
    setItemText(grid, row, 9, art == 4 && sonstige > 0 ? dauer(sonstige) : QString());
    setItemText(grid, row, 10, arbeit > 0 ? dauer(arbeit) : QString());
    setItemText(grid, row, 11, art == 3 && sonstige > 0 ? dauer(sonstige) : QString());
    // Other time counts only for kind 3: work 2:00, driving 5:00 and other 1:00 give 8:00, but
    // with kind 4 the sum stays 7:00.
    const TDateTime summe = arbeit + lenk + (art == 3 ? sonstige : 0);
    setItemText(grid, row, 12, summe > 0 ? dauer(summe) : QString());
    // The day's rest: with a begin after 00:00 and an end before 23:59, the time before the
    // begin and after the end; otherwise the rest total.
    const std::int64_t ruhe = minuten(k.Summe[0].Dauer);
    const std::int64_t beginnMin = minuten(k.Beginn) - tagVon(toMs(k.Beginn)) * 1440;
    const std::int64_t endeMin = minuten(k.Ende) - tagVon(toMs(k.Ende)) * 1440;
    // Example: begin 06:00 is 360 and end 18:00 is 1080, so the rest is 360 + (1439 - 1080) = 719
    // minutes, or 11:59.
    const std::int64_t tagesruhe =
        beginnMin > 0 && endeMin < 1439 && ruhe != 1439 ? beginnMin + (1439 - endeMin) : ruhe;
    setItemText(grid, row, 13, tagesruhe > 0 ? dauer(ausMinuten(tagesruhe)) : QString());
    setItemText(grid, row, 14, dauer(k.Summe[1].Dauer));
    int woche = 0;
    isoWoche(k.Datum, &woche);
    setItemText(grid, row, 15, QStringLiteral("%1").arg(woche, 2, 10, QLatin1Char('0')));
    // These columns are left to wochenlauf, which writes most of them only where a condition
    // holds.
    for (int c : {16, 17, 18, 19, 20, 22, 23})
        setItemText(grid, row, c, QString());
    // This is the calendar year, unlike the ISO year inside isoWoche: 30 December 2024 shows 2024
    // beside week 01.
    setItemText(grid, row, 21,
                QString::number(QDate(1899, 12, 30).addDays(tagVon(toMs(k.Datum))).year()));
    setItemText(grid, row, 24, k.PersonalNr);
    grid->SetRowObject(row, m_werte.back().get());
}

// Second pass over the stored values: running totals per week and driver, the weekly rest and the
// final colours of the name, date and week cells. Silver marks the first row of a driver or week.
void DriverWeekProtocol::wochenlauf(THStringGrid *grid)
{
    const bool nachName = m_reader.Selection().Sortierung == 0;
    // Identifies the driver by name under name sort, otherwise by card number. The separator keeps
    // the pairs "AB", "C" and "A", "BC" apart.
    auto fahrer = [nachName](const TRecFahrerTageswert &w) {
        return nachName ? w.Nachname.toUpper() + QChar(1) + w.Vorname.toUpper()
                        : w.Kartennummer.toUpper();
    };
    int aktuelleWoche = 0;
    QString aktuellerFahrer;
    bool ersterFahrer = true;
    TDateTime wochenArbeit = 0, wochenUrlaub = 0, wochenExtra = 0;
    TDateTime fahrerUrlaub = 0, fahrerExtra = 0;
    const int n = int(m_werte.size());
    for (int r = 0; r < n; ++r) {
        const int row = r + 1;
        const TRecFahrerTageswert &v = m_werte[std::size_t(r)]->Rec;
        const int woche = isoWoche(v.Datum);
        const QString dieser = fahrer(v);
        const bool gleicherFahrer = !ersterFahrer && dieser == aktuellerFahrer;
        const TDateTime arbeit = v.Summe[2].Dauer, sonstige = v.Summe[5].Dauer;
        if (woche == aktuelleWoche && gleicherFahrer) {
            wochenArbeit += arbeit;
            faerbe(grid, row, {0, 1, 3, 15}, false);
        } else {
            wochenArbeit = arbeit;
            aktuelleWoche = woche;
            // Only a change of driver resets the driver totals; a new week clears just the weekly
            // ones.
            if (!gleicherFahrer) {
                fahrerUrlaub = fahrerExtra = 0;
                faerbe(grid, row, {0, 1}, true);
            } else {
                faerbe(grid, row, {0, 1}, false);
            }
            aktuellerFahrer = dieser;
            ersterFahrer = false;
            wochenUrlaub = wochenExtra = 0;
            faerbe(grid, row, {3, 15}, true);
        }
        const int art = gruppenArt(v.Zeitgruppe);
        if (art == 3)
            wochenArbeit += sonstige;
        // A running sum without driving time: days with 3:00 and 4:00 of work show 3:00 and 7:00,
        // so the last row of a week carries its total.
        if (grid)
            setItemText(grid, row, 16, wochenArbeit > 0 ? dauer(wochenArbeit) : QString());
        // The weekly rest: a day of rest beyond 23:59, or the gap to the next week's first day
        // of the same driver when it is longer than one hour.
        const std::int64_t ruhe = minuten(v.Summe[0].Dauer);
        if (ruhe > 1439) {
            setItemText(grid, row, 17, dauer(ausMinuten(ruhe)));
            setItemText(grid, row, 18, ZeitToStr(v.Ende));
        } else if (r + 1 < n) {
            const TRecFahrerTageswert &nx = m_werte[std::size_t(r + 1)]->Rec;
            if (fahrer(nx) == dieser && isoWoche(nx.Datum) > aktuelleWoche) {
                // Example: an end on Saturday at 14:00 and a begin on Monday at 06:00 give 2400
                // minutes, shown on the Saturday row.
                const std::int64_t luecke =
                    (toMs(nx.Beginn) - m_enden[std::size_t(r)]) / kMsPerMinute;
                if (luecke > 60) {
                    setItemText(grid, row, 17, dauer(ausMinuten(luecke)));
                    setItemText(grid, row, 18, ZeitToStr(v.Ende));
                }
            }
        }
        // Kind 1 adds only the other time to the vacation totals, while kind 3 adds the day's work
        // as well. Columns 19 and 20 run per week, 22 and 23 per driver over all weeks read.
        if (art == 1) {
            wochenUrlaub += sonstige;
            fahrerUrlaub += sonstige;
            setItemText(grid, row, 19, wochenUrlaub > 0 ? dauer(wochenUrlaub) : QString());
            setItemText(grid, row, 22, fahrerUrlaub > 0 ? dauer(fahrerUrlaub) : QString());
        } else if (art == 3) {
            wochenExtra += arbeit + sonstige;
            fahrerExtra += arbeit + sonstige;
            setItemText(grid, row, 20, wochenExtra > 0 ? dauer(wochenExtra) : QString());
            setItemText(grid, row, 23, fahrerExtra > 0 ? dauer(fahrerExtra) : QString());
        }
    }
}

// Starts from the reader's selection texts and replaces what differs for the week report.
// Criterion 24 shows the minimum and maximum weekly hours, given in minutes; the minimum also
// travels as a number in Detail.
TRecAuswahl DriverWeekProtocol::GetAuswahl(const WeekProtocolOptions &o,
                                           const QStringList &captions) const
{
    TRecAuswahl r = m_reader.GetAuswahl(captions);
    // The day protocol's week-sum line is not this window's.
    r.Kriterium(18) = {};
    r.Abschnitt = 0;
    r.Kriterium(24) = {24 < captions.size() && !captions.at(24).isEmpty()
                           ? captions.at(24)
                           : TranslateText("Wochenstunden"),
                       dauer(ausMinuten(o.WochenstundenMin)) + QStringLiteral(" / ") +
                           dauer(ausMinuten(o.WochenstundenMax))};
    r.Option = o.NeueSeite ? 1 : 0;
    r.Detail = o.WochenstundenMin;
    return r;
}
