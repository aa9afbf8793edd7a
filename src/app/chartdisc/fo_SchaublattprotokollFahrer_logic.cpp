/*
 * Collects activity periods in a map ordered by driver and begin minute, cuts that sequence into
 * shifts, and lists the shifts as rows of a grid. Data runs from AddEreignis through the map to
 * BildeSchichten, which hands each finished shift to a callback, and AddSchichtZeile filters it
 * and writes its row. A period has to be filed before BildeSchichten runs, since a shift is closed
 * as soon as the next event does not fit it. InitGrid has to come before the first row, because it
 * sets the columns and resets the row counter. The sort order and the options passed to these
 * steps must stay the same within a run.
 */
#include "fo_SchaublattprotokollFahrer_logic.h"

#include "c1030c.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_UniEreignis.h"

#include <QColor>
#include <QHash>

#include <cmath>

namespace Schichtprotokoll {

namespace {

// The position in this table is the grid column number, and AddSchichtZeile writes to fixed
// numbers, so inserting or moving an entry means changing the indexes there too. The second value
// is the activity kind whose short text replaces the caption, or -1 for a column with a caption of
// its own.
const std::vector<TRecGridColumn> kSpalten = {
    {"Nachname", -1, 25, 0, 9},
    {"Vorname", -1, 25, 0, 9},
    {"Karte", -1, 16, 0, 9},
    {"Tg", -1, 3, 2, 9},
    {"von Datum", -1, 12, 2, 7},
    {"bis Datum", -1, 12, 2, 7},
    {"Dauer", -1, 5, 1, 8},
    {"", 0, 5, 1, 8},
    {"", 1, 5, 1, 8},
    {"", 2, 5, 1, 8},
    {"", 3, 5, 1, 8},
    {"", 4, 5, 1, 8},
    {"", 5, 5, 1, 8},
    {"Summe", -1, 5, 1, 8},
    {"Beginn KM", -1, 8, 1, 0},
    {"Ende KM", -1, 8, 1, 0},
    {"gef.KM", -1, 5, 1, 0},
    {"Kennzeichen", -1, 15, 0, 9},
    {"Personalnummer", -1, 15, 0, 9},
    {"Schichtbeginn in", -1, 18, 0, 9},
    {"Schichtende in", -1, 18, 0, 9},
    {"Bemerkung", -1, 30, 0, 9},
};

QString dauer(TDateTime value)
{
    // Rows repeat few durations: each minute count is formatted once.
    static thread_local QHash<std::int64_t, QString> texte;
    // The small addend absorbs floating-point loss: 7 minutes stored as 7/1440 may multiply back
    // to just under 7, which floor alone would turn into 6.
    const std::int64_t minuten = std::int64_t(std::floor(value * 1440.0 + 1e-6));
    const auto it = texte.constFind(minuten);
    if (it != texte.constEnd())
        return it.value();
    const QString text = FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), double(minuten) / 1440);
    // The cap bounds the memory of the cache; beyond it, new durations are still formatted
    // correctly but no longer kept.
    if (texte.size() < 100000)
        texte.insert(minuten, text);
    return text;
}

/** Whole minutes from `von` to `bis`, the seconds dropped. */
std::int64_t ganzeMinuten(TDateTime von, TDateTime bis)
{
    // Rounding to milliseconds first keeps a difference of exactly 31 minutes from falling to 30
    // through floating-point error; the integer division then drops the seconds.
    const std::int64_t ms = std::llround((bis - von) * 86400000.0);
    return ms / 60000;
}

/** A shift begun by an event whose begin (local when shown so) and day are given. */
void starte(TRecFahrerTageswert &s, const Schichtereignis &e, TDateTime beginn, TDateTime datum)
{
    // Fills what is known at the first event. Card number, registration, ID and source are what
    // neueSchicht later compares, so they stay those of the first event. End, span and activity
    // sums are not set here; the caller must supply them and clear a reused record first.
    s.Kartennummer = e.Kartennummer;
    s.Nachname = e.Nachname;
    s.Vorname = e.Vorname;
    s.Name = e.Name;
    s.Gruppe1 = e.Gruppe1;
    s.Gruppe2 = e.Gruppe2;
    s.Gruppe3 = e.Gruppe3;
    s.PersonalNr = e.PersonalNr;
    s.Datum = datum;
    s.Beginn = beginn;
    s.Werte = {e.KMBeginn, e.KMEnde, e.KM};
    s.Zusatzwert4 = e.ID; // the day row (or disc) the shift began with
    s.Zusatztext1 = e.RegNr;
    s.Zusatztexte4 = {e.Text1, e.Text2};
    s.Quelle = std::uint8_t(e.Herkunft);
}

/** `IstNeueSchicht` with the event's begin given (local when shown so). */
bool neueSchicht(const TRecFahrerTageswert &s, const Schichtereignis &e, TDateTime beginn,
                 bool schichtendeTagwechsel)
{
    // The order of the tests matters: card and registration cut every kind of shift, then the disc
    // rules decide before day row and gap are looked at. `beginn` must be on the same time base as
    // `s.Ende`, both local or both unconverted.
    if (e.Kartennummer != s.Kartennummer)
        return true;
    if (e.RegNr != s.Zusatztext1)
        return true;
    // A disc shift is decided here completely: it goes on with events of the same disc, however
    // long the gap, and ends with anything else.
    if (s.Quelle == Schaublatt)
        return !(e.Herkunft == Schaublatt && e.ID == s.Zusatzwert4);
    if (e.Herkunft == Schaublatt)
        return true;
    if (schichtendeTagwechsel && e.ID != s.Zusatzwert4)
        return true;
    // An end of 0 means no event has closed yet, so there is no gap to measure. After an end at
    // 10:00 a begin at 10:30:59 gives 30 and continues the shift, while 10:31:00 gives 31 and
    // opens a new one. An overlapping event gives a value of 0 or less and continues it.
    return s.Ende > 0 && ganzeMinuten(s.Ende, beginn) > 30;
}

/** The event as the list keeps it: texts trimmed, the name formed (the driver's given). */
Schichtereignis ablegen(const TRecUniEreignis &e, const QString &kartennummer,
                        const QString &nachname, const QString &vorname, const QString &personalNr,
                        const QString &name)
{
    Schichtereignis s;
    s.Kartennummer = kartennummer;
    s.Nachname = nachname;
    s.Vorname = vorname;
    s.Name = name;
    s.Gruppe1 = e.Gruppe1.trimmed();
    s.Gruppe2 = e.Gruppe2.trimmed();
    s.Gruppe3 = e.Gruppe3.trimmed();
    s.PersonalNr = personalNr;
    s.RegNr = e.RegNr.trimmed();
    s.Text1 = e.Text1.trimmed();
    s.Text2 = e.Text2.trimmed();
    s.Beginn = e.Beginn;
    s.Ende = e.Ende;
    s.Dauer = e.Dauer;
    s.Datum = e.Datum;
    // Kinds outside 0 to 5 become 4, so later code can rely on the range. AddEreignis applies the
    // same mapping before it compares kinds.
    s.Typ = e.Typ >= 0 && e.Typ <= 5 ? e.Typ : 4;
    s.Herkunft = e.Herkunft;
    s.ID = e.ID;
    s.KMBeginn = e.KMBeginn;
    s.KMEnde = e.KMEnde;
    s.KM = e.KM;
    s.AusgewKM = e.AusgewKM;
    return s;
}

/** The driver part of an event's key, as `GetEreignisSchluessel` pads it. */
QString driverKey(const QString &kartennummer, const QString &nachname, const QString &vorname,
                  const QString &personalNr, int sortierung)
{
    // The sort order also decides which events count as the same: by card or personnel number the
    // names are not in the key, so two events with equal number and begin minute merge even if the
    // names differ. The fixed widths keep the fields apart; without them "AB" + "C" and "A" + "BC"
    // would give one key.
    if (sortierung == 1)
        return PadRight(kartennummer, QLatin1Char(' '), 30);
    if (sortierung == 2)
        return PadRight(personalNr, QLatin1Char(' '), 20);
    return PadRight(nachname, QLatin1Char(' '), 36) + PadRight(vorname, QLatin1Char(' '), 36) +
           PadRight(kartennummer, QLatin1Char(' '), 20);
}

} // namespace

QString GetEreignisSchluessel(const TRecUniEreignis &e, int sortierung)
{
    QByteArray stamp;
    AppendMinuteStamp(stamp, e.Beginn);
    return driverKey(e.Kartennummer, e.Nachname, e.Vorname, e.PersonalNr, sortierung) +
           QString::fromLatin1(stamp);
}

QByteArray DriverKeyPrefix(const QString &kartennummer, const QString &nachname,
                           const QString &vorname, const QString &personalNr, int sortierung)
{
    return driverKey(kartennummer, nachname, vorname, personalNr, sortierung).toUpper().toUtf8();
}

bool IstNeueSchicht(const TRecFahrerTageswert &s, const Schichtereignis &e,
                    bool schichtendeTagwechsel)
{
    // Compares with the begin as filed, so it suits shifts whose end was not converted to local
    // time; BildeSchichten passes its converted begin to neueSchicht directly.
    return neueSchicht(s, e, e.Beginn, schichtendeTagwechsel);
}

ShiftEvents::ShiftEvents() = default;
ShiftEvents::~ShiftEvents() = default;

void ShiftEvents::ClearEreignisListe()
{
    // The map's keys are indexes into m_parts, so entries, parts and index have to be emptied
    // together. m_last must not keep pointing at an erased entry.
    m_events.clear();
    m_last = m_events.end();
    m_parts.clear();
    m_partIndex.clear();
    // Resetting the remembered driver is essential: otherwise the next event of the same driver
    // would reuse a part number that no longer exists in m_parts.
    m_driver = Driver();
}

const ShiftEvents::Driver &ShiftEvents::driverOf(const TRecUniEreignis &e, int sortierung)
{
    // The result refers to m_driver and is overwritten by the next call for another driver. The
    // comparison uses the untrimmed texts, so a hit saves the trimming and key building.
    Driver &d = m_driver;
    if (d.Sortierung == sortierung && d.Kartennummer == e.Kartennummer &&
        d.Nachname == e.Nachname && d.Vorname == e.Vorname && d.PersonalNr == e.PersonalNr)
        return d;
    d.Sortierung = sortierung;
    d.Kartennummer = e.Kartennummer;
    d.Nachname = e.Nachname;
    d.Vorname = e.Vorname;
    d.PersonalNr = e.PersonalNr;
    d.KartennummerTrimmed = e.Kartennummer.trimmed();
    d.NachnameTrimmed = e.Nachname.trimmed();
    d.VornameTrimmed = e.Vorname.trimmed();
    d.PersonalNrTrimmed = e.PersonalNr.trimmed();
    d.Name = UniEreignisName(d.NachnameTrimmed, d.VornameTrimmed);
    // The minute stamp is digits and separators only, so the upper case of the whole key is
    // the upper case of its driver part followed by the stamp.
    const QByteArray part = DriverKeyPrefix(d.KartennummerTrimmed, d.NachnameTrimmed,
                                            d.VornameTrimmed, d.PersonalNrTrimmed, sortierung);
    // Different spellings such as "Meyer" and "MEYER " lead to the same bytes and must share one
    // number. KeyLess compares minutes only for equal numbers, so the same bytes under two numbers
    // would make events of different minutes look equal.
    const auto known = m_partIndex.find(part);
    if (known != m_partIndex.end()) {
        d.Part = known->second;
    } else {
        d.Part = int(m_parts.size());
        m_parts.push_back(part);
        m_partIndex.emplace(part, d.Part);
    }
    return d;
}

void ShiftEvents::AddEreignis(const TRecUniEreignis &e, int sortierung)
{
    // Keys compare without regard to case; the stored copy's texts are trimmed.
    const Driver &d = driverOf(e, sortierung);
    const Key key{d.Part, MinuteOf(e.Beginn)};
    const auto [it, found] = FindAfterLast(m_events, m_last, key);
    if (!found) {
        // The position found serves as the insertion hint, which saves a second search for events
        // arriving in order.
        m_last = m_events.emplace_hint(it, key,
                                       ablegen(e, d.KartennummerTrimmed, d.NachnameTrimmed,
                                               d.VornameTrimmed, d.PersonalNrTrimmed, d.Name));
        return;
    }
    m_last = it;
    // Name, source, ID and kind remain those of the event filed first, so a later copy does not
    // change which disc or day row the period belongs to.
    Schichtereignis &f = it->second;
    f.RegNr = e.RegNr.trimmed();
    // The four odometer values are replaced as a set, so readings of two sources are not mixed; a
    // copy without a begin reading leaves them all as they were.
    if (e.KMBeginn > 0) {
        f.KMBeginn = e.KMBeginn;
        f.KMEnde = e.KMEnde;
        f.KM = e.KM;
        f.AusgewKM = e.AusgewKM;
    }
    const int typ = e.Typ >= 0 && e.Typ <= 5 ? e.Typ : 4;
    // A filed driving period 08:00 to 08:30 grows to 08:45 when a driving copy ends then; a copy
    // of another kind leaves the end alone. The duration moves with the end so that both come from
    // one event.
    if (e.Ende > f.Ende && typ == f.Typ) {
        f.Ende = e.Ende;
        f.Dauer = e.Dauer;
    }
}

std::vector<const Schichtereignis *> ShiftEvents::Ereignisse() const
{
    // The pointers lead into the map's nodes: filing more events does not move them, though a
    // merge may change their contents, and ClearEreignisListe makes them invalid.
    std::vector<const Schichtereignis *> out;
    out.reserve(m_events.size());
    for (const auto &[key, e] : m_events)
        out.push_back(&e);
    return out;
}

void ShiftEvents::BildeSchichten(
    const Optionen &o, const std::function<void(const TObjFahrerTageswert &)> &addZeile) const
{
    std::unique_ptr<TObjFahrerTageswert> schicht;
    TRecUniEreignis slot; // what the day value's slots read of an event
    for (const auto &[key, e] : m_events) {
        // Both times are converted before the cut is tested, so gap, day and span all refer to the
        // times shown. A begin of 23:30 with an offset of one hour becomes 00:30 and gives the
        // shift the following day's date.
        TDateTime beginn = e.Beginn, ende = e.Ende;
        // Other times are entered in local time already.
        if (o.Lokal && e.Herkunft != Manuell) {
            beginn = UTCToLocalWenn(true, beginn);
            ende = UTCToLocalWenn(true, ende);
        }
        if (!schicht) {
            schicht = std::make_unique<TObjFahrerTageswert>();
            starte(schicht->Rec, e, beginn, std::floor(beginn));
        } else if (neueSchicht(schicht->Rec, e, beginn, o.SchichtendeTagwechsel)) {
            // The same object is reused for the next shift, so the callback has to copy what it
            // wants to keep. Clearing comes after the call and before the restart, or the old
            // activity sums would run on into the new shift.
            addZeile(*schicht);
            schicht->Clear();
            starte(schicht->Rec, e, beginn, std::floor(beginn));
        } else if (!o.SchichtendeTagwechsel) {
            // Without the day cut a shift can cover several day rows, so the end reading follows
            // the latest event and the distance is recomputed: begin 1000 and a later end of 1250
            // give 250. With the day cut the values of the first event stand.
            schicht->Rec.Werte[1] = e.KMEnde;
            schicht->Rec.Werte[2] = e.KMEnde - schicht->Rec.Werte[0];
        }
        // Runs for the opening event too, so a shift has an end before the next event is tested.
        // The span reaches from first begin to latest end and thus includes the gaps that did not
        // cut the shift.
        schicht->Rec.Ende = ende;
        schicht->Rec.Spanne = TruncToMinute(false, schicht->Rec.Ende - schicht->Rec.Beginn);
        slot.Typ = e.Typ;
        slot.Dauer = TruncToMinute(false, ende - beginn);
        AddTageswertEreignis(schicht->Rec, slot);
    }
    // Inside the loop a shift is handed over only when its successor begins, so the last one is
    // still open here; an empty list yields no call.
    if (schicht)
        addZeile(*schicht);
}

const std::vector<TRecGridColumn> &Spalten()
{
    return kSpalten;
}

ShiftGrid::ShiftGrid(THStringGrid &grid) : m_grid(grid) {}

ShiftGrid::~ShiftGrid()
{
    // The grid outlives this object and its rows point at copies owned here, so the rows are
    // removed before the members are destroyed.
    m_grid.DeleteRowsFrom(0);
}

void ShiftGrid::InitGrid()
{
    ClearGrid();
    for (std::size_t c = 0; c < kSpalten.size(); ++c) {
        THColumnInfo *cell = m_grid.GetCell(int(c), 0);
        cell->Text = kSpalten[c].Taetigkeit < 0
                         ? TranslateText(kSpalten[c].Caption)
                         : Fahrerprotokoll::TaetigkeitKurztext(kSpalten[c].Taetigkeit);
        cell->Alignment = std::uint8_t(kSpalten[c].Ausrichtung);
        cell->Kind = std::uint8_t(kSpalten[c].Zellart);
        // The activity columns' headers show their kind's picture at the left.
        static const Fahrerprotokoll::TaetigkeitsBilder bilder;
        cell->Graphic = bilder.Bild(kSpalten[c].Taetigkeit);
        cell->PictureAlignment = 0;
    }
    SetzeSpaltenBreiten(m_grid, kSpalten);
    // "Bemerkung" stays hidden.
    m_grid.SetColWidths(int(kSpalten.size()) - 1, 0);
}

void ShiftGrid::ClearGrid()
{
    m_grid.SetFixedCols(0);
    m_grid.SetFixedRows(1);
    m_grid.SetColCount(int(kSpalten.size()));
    // The rows only point at the copies: drop them before the copies go.
    m_grid.DeleteRowsFrom(1);
    // Row 1 stays as the empty row and is filled by the first shift, since the counter restarts at
    // 0 and is raised before use.
    m_grid.SetRowCount(2);
    m_kopien.clear();
    m_sprung.clear();
    // Forces a jump entry for the first row even when its driver equals the one remembered from
    // the previous run.
    m_ersterFahrer = true;
    m_rows = 0;
    m_datumZeitFormat = GetDatumZeitFormat();
}

void ShiftGrid::writeCell(int col, int row, const QString &text)
{
    THColumnInfo *cell = m_grid.GetCell(col, row);
    cell->Text = text;
    cell->Alignment = std::uint8_t(kSpalten[std::size_t(col)].Ausrichtung);
    cell->Kind = std::uint8_t(kSpalten[std::size_t(col)].Zellart);
}

void ShiftGrid::AddSchichtZeile(const TObjFahrerTageswert &schicht, const Optionen &o)
{
    const TRecFahrerTageswert &s = schicht.Rec;
    if (TruncToMinute(false, s.Spanne) <= 0)
        return;
    // The begin alone decides, with both bounds included: a shift that starts before "von" is left
    // out even if it ends inside the period. The row number is taken after these filters, so
    // skipped shifts leave no empty rows.
    if (o.Lokal && o.Zeitraum && (s.Beginn < o.Von || s.Beginn > o.Bis))
        return;
    const int row = ++m_rows;
    if (m_grid.RowCount() < row + 1)
        m_grid.SetRowCount(row + 1);
    // Later corrections go into this copy, and the caller's shift stays unchanged.
    auto kopie = std::make_unique<TObjFahrerTageswert>(schicht);
    TRecFahrerTageswert &k = kopie->Rec;

    // Compared is the row listed before, using just the fields of the sort order, so grouping
    // depends on shifts arriving in that order; a driver who returns after another gets a second
    // entry.
    bool neu = m_ersterFahrer;
    if (!neu) {
        if (o.Sortierung == 1)
            neu = k.Kartennummer != m_karte;
        else if (o.Sortierung == 2)
            neu = k.PersonalNr != m_personal;
        else
            neu = k.Nachname != m_nachname || k.Vorname != m_vorname;
    }
    if (neu) {
        m_sprung.push_back({k.Nachname, k.Vorname, k.Kartennummer, k.PersonalNr, row});
        m_nachname = k.Nachname;
        m_vorname = k.Vorname;
        m_karte = k.Kartennummer;
        m_personal = k.PersonalNr;
        m_ersterFahrer = false;
    }
    writeCell(0, row, k.Nachname);
    writeCell(1, row, k.Vorname);
    writeCell(2, row, k.Kartennummer);
    for (int c = 0; c < 3; ++c)
        m_grid.GetCell(c, row)->Color = neu ? QColor(192, 192, 192) : QColor(Qt::white);
    writeCell(3, row, Fahrerprotokoll::TagKurz(k.Datum));
    if (m_datumZeitFormat.isEmpty())
        m_datumZeitFormat = GetDatumZeitFormat();
    writeCell(4, row, FormatDateTimePattern(m_datumZeitFormat, k.Beginn));
    writeCell(5, row, FormatDateTimePattern(m_datumZeitFormat, k.Ende));
    writeCell(6, row, dauer(k.Spanne));
    // Seven values fill columns 7 to 13: the kinds 0 to 5, then the value at index 6 under
    // "Summe".
    for (int i = 0; i < 7; ++i)
        writeCell(7 + i, row, dauer(k.Summe[std::size_t(i)].Dauer));
    // Without driving the vehicle did not move: differing readings are not a distance.
    if (!(k.Summe[3].Dauer > 0 || k.Werte[0] == k.Werte[1])) {
        // Has to happen before the odometer cells are written: 1000 and 1012 without driving
        // become 1000, 1000 and 0, in the row as well as in the copy attached to it.
        k.Werte[1] = k.Werte[0];
        k.Werte[2] = 0;
    }
    writeCell(14, row, QString::number(k.Werte[0]));
    writeCell(15, row, QString::number(k.Werte[1]));
    writeCell(16, row, QString::number(k.Werte[2]));
    writeCell(17, row, k.Zusatztext1);
    writeCell(18, row, k.PersonalNr);
    writeCell(19, row, k.Zusatztexte4[0]);
    writeCell(20, row, k.Zusatztexte4[1]);
    writeCell(21, row, QString());
    // The grid receives a plain pointer while m_kopien owns the copy. Moving the owner or growing
    // the vector does not move the object, so the pointer holds until ClearGrid.
    m_grid.SetRowObject(row, kopie.get());
    m_kopien.push_back(std::move(kopie));
}

const TObjFahrerTageswert *ShiftGrid::Schicht(int row) const
{
    // The cast relies on row objects being set by AddSchichtZeile; the result must not be used
    // after ClearGrid or after this object is gone.
    return static_cast<const TObjFahrerTageswert *>(m_grid.GetRowObject(row));
}

} // namespace Schichtprotokoll
