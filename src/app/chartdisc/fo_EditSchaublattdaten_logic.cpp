/*
 * Reads the chart discs of a driver selection and shows them in a grid, grouped by driver.
 * LeseDaten walks the select once; readRow turns each row into an event and fileEvent files it
 * under a key, which is also where AddEreignis comes in. Sorting and merging wait until Zeilen
 * asks for the rows and ordne does both in one pass. FuelleGrid hands the rows to a row source
 * that writes cells on demand and points into the events. Clear replaces a generation token, from
 * which such a source learns that its events are gone.
 */
#include "fo_EditSchaublattdaten_logic.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "fo_SchaublattprotokollFahrer_logic.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace SBVerwaltung {

namespace {

// The five columns given here follow those of TagesSpalten and are numbers 8 to 12 in DiscRows.
// Its methods text and ColumnTexts go by these numbers, so a column inserted or moved here has to
// be followed up there.
const std::vector<TRecGridColumn> kSpalten = TagesSpalten({}, {{"Kennzeichen", -1, 13, 0, 9},
                                                               {"Beginn KM", -1, 10, 1, 9},
                                                               {"Ende KM", -1, 10, 1, 9},
                                                               {"gef.KM", -1, 10, 1, 9},
                                                               {"Personalnummer", -1, 15, 0, 9}});

// Alignment and kind come from the column table, so `col` must be a valid index of kSpalten.
void writeCell(THStringGrid &grid, int col, int row, const QString &text)
{
    THColumnInfo *cell = grid.GetCell(col, row);
    cell->Text = text;
    cell->Alignment = std::uint8_t(kSpalten[std::size_t(col)].Ausrichtung);
    cell->Kind = std::uint8_t(kSpalten[std::size_t(col)].Zellart);
}

} // namespace

// Karten and Fahrzeuge are joined though no column of theirs is selected: conditions and order can
// refer to them. A disc whose card or vehicle row does not exist is not delivered.
ProtocolSelect SchaublattKopfSelect(const DriverProtocolSelection &a,
                                    const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s;
    // The disc columns the list shows and keys on; the few cards and vehicles are read once
    // each by their IDs.
    s.sql = QStringLiteral(
        "Select SBKopf.ID SBKopfID, SBKopf.ID_Karte, SBKopf.ID_Fahrzeug, SBKopf.Datum, "
        "SBKopf.Team, SBKopf.Beginn, SBKopf.Ende, SBKopf.KMBeginn, SBKopf.KMEnde, SBKopf.GefKM, "
        "SBKopf.AusgewKM from SBKopf, Karten, Fahrzeuge {FROMACL} Where SBKopf.id_karte = "
        "Karten.id and "
        "SBKopf.id_fahrzeug = Fahrzeuge.id and SBKopf.mandant = :Mandant {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    AppendDriverConditions(a, s);
    TDateTime von = 0, bis = 0;
    // The limits are worked out only for a selection by date; otherwise null pointers are passed
    // on and no period is added.
    if (a.Datum)
        DriverSelectionPeriod(a, von, bis);
    SBVerwaltung::AppendDiscPeriod(s, a.Datum ? &von : nullptr, a.Datum ? &bis : nullptr);
    // No order: the list sorts the rows under their keys itself (the discs of one key in the
    // order of card, date and begin), and the engine reads them as is cheapest for it.
    s.sql = WithProtocolAccessList(s.sql, replaceACL);
    return s;
}

// Both limits are needed; if either is null the select gets no period condition at all.
void AppendDiscPeriod(ProtocolSelect &s, const TDateTime *von, const TDateTime *bis)
{
    if (von && bis)
        AppendDiscHeaderPeriod(s, QStringLiteral("SBKopf"), *von, *bis);
}

void AppendDiscPeriodAndOrder(ProtocolSelect &s, int sortierung, const TDateTime *von,
                              const TDateTime *bis)
{
    // The period is one more condition and has to stand before the order clause.
    AppendDiscPeriod(s, von, bis);
    // Values other than 1 and 2 sort by name, with the card number keeping drivers of the same
    // name apart.
    if (sortierung == 1)
        s.sql += QStringLiteral("order by Karten.Kartennummer, SBKopf.Datum ");
    else if (sortierung == 2)
        s.sql += QStringLiteral("order by Karten.PersonalNr, SBKopf.Datum ");
    else
        s.sql += QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, SBKopf.Datum ");
}

const std::vector<TRecGridColumn> &Spalten()
{
    return kSpalten;
}

QString GetSchluessel(const TRecUniEreignis &e, int sortierung)
{
    // The shift protocol's key (driver part and begin) with the end after it.
    QByteArray ende;
    AppendMinuteStamp(ende, e.Ende);
    // With the end at the back, two discs of one driver that begin in the same minute but end in
    // different ones get different keys.
    return Schichtprotokoll::GetEreignisSchluessel(e, sortierung) + QString::fromLatin1(ende);
}

// Column positions in the row, looked up by name on the first row and reused for the following
// ones; -1 until then.
struct DiscList::Columns
{
    int ID = -1, ID_Karte = -1, ID_Fahrzeug = -1, Datum = -1, Team = -1, Beginn = -1, Ende = -1,
        KMBeginn = -1, KMEnde = -1, GefKM = -1, AusgewKM = -1;
};

// The texts of one card, read once and copied into each of its events. Such copies share their
// buffer, which ColumnTexts makes use of.
struct DiscList::CardTexts
{
    QString Kartennummer, Nachname, Vorname, Gruppe1, Gruppe2, Gruppe3, PersonalNr, Name;
    int Part = -1; ///< the driver part of the card's keys, once known
};

// RegNr holds the nation text and the registration, joined by a blank.
struct DiscList::VehicleTexts
{
    QString RegNr, VIN;
};

// Constructor and destructor are defined here because the maps hold CardTexts and VehicleTexts,
// which the class only declares.
DiscList::DiscList() = default;
DiscList::~DiscList() = default;

// Drops the events and everything derived from them, the card and vehicle texts included; the
// selection itself stays.
void DiscList::Clear()
{
    // Grid rows still to be written from the former events stay empty.
    m_generation = std::make_shared<const int>(0);
    m_events.clear();
    m_ordered = true;
    m_parts.clear();
    m_partIndex.clear();
    // The remembered part is an index into m_parts and has to go together with that list.
    m_prefix = KeyPrefix();
    m_cards.clear();
    m_vehicles.clear();
    m_total = 0;
    m_cancelled = false;
    m_fehler.clear();
}

// Called for every row but passes on at most one call in 250 ms: with a row every 10 ms, about one
// row in 25 reaches the callback.
void DiscList::pump()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastPump < 250)
        return;
    m_lastPump = now;
    if (Pump)
        Pump();
}

// False means that the select failed, with the reason in m_fehler. Clear comes first, so the
// former events are gone even then, and an earlier cancel no longer counts.
bool DiscList::LeseDaten(THvbConnection *connection)
{
    Clear();
    const ProtocolSelect select = SchaublattKopfSelect(m_auswahl, ReplaceACL);
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(select.sql);
    BindProtocolSelect(q, select);
    // The rows are walked once, not kept: each becomes an event right away.
    Columns c;
    bool first = true;
    const bool ok = q.ForEachRow([&](const THvbRow &row) {
        if (first) {
            c.ID = row.Index(QStringLiteral("SBKopfID"));
            c.ID_Karte = row.Index(QStringLiteral("ID_Karte"));
            c.ID_Fahrzeug = row.Index(QStringLiteral("ID_Fahrzeug"));
            c.Datum = row.Index(QStringLiteral("Datum"));
            c.Team = row.Index(QStringLiteral("Team"));
            c.Beginn = row.Index(QStringLiteral("Beginn"));
            c.Ende = row.Index(QStringLiteral("Ende"));
            c.KMBeginn = row.Index(QStringLiteral("KMBeginn"));
            c.KMEnde = row.Index(QStringLiteral("KMEnde"));
            c.GefKM = row.Index(QStringLiteral("GefKM"));
            c.AusgewKM = row.Index(QStringLiteral("AusgewKM"));
            first = false;
        }
        // Counts the rows read. The list can be shorter, because ordne merges equal keys and
        // Zeilen may leave out days.
        ++m_total;
        readRow(row, c, connection);
        pump();
        // A cancel takes effect between two rows; the row just read is already filed.
        return !m_cancelled;
    });
    if (!ok) {
        m_fehler = q.LastErrorText();
        return false;
    }
    return true;
}

// A card that is not found is remembered with empty texts, so its select is not repeated for each
// of its discs. The reference is not const because readRow stores the driver part in it.
DiscList::CardTexts &DiscList::cardTexts(int id, THvbConnection *connection)
{
    const auto found = m_cards.find(id);
    if (found != m_cards.end())
        return found->second;
    CardTexts t;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("select Kartennummer, Nachname, Vorname, Gruppe1, Gruppe2, Gruppe3, "
                            "PersonalNr from KARTEN where ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    if (q.Open() && !q.Eof()) {
        // The indexes follow the column order of the select above and have to change with it.
        t.Kartennummer = q.FieldByIndex(0).AsString().trimmed();
        t.Nachname = q.FieldByIndex(1).AsString().trimmed();
        t.Vorname = q.FieldByIndex(2).AsString().trimmed();
        t.Gruppe1 = q.FieldByIndex(3).AsString().trimmed();
        t.Gruppe2 = q.FieldByIndex(4).AsString().trimmed();
        t.Gruppe3 = q.FieldByIndex(5).AsString().trimmed();
        t.PersonalNr = q.FieldByIndex(6).AsString().trimmed();
    }
    t.Name = UniEreignisName(t.Nachname, t.Vorname);
    return m_cards.emplace(id, std::move(t)).first->second;
}

// Works like cardTexts with a map of its own: a vehicle that is not found stays in it with empty
// texts.
const DiscList::VehicleTexts &DiscList::vehicleTexts(int id, THvbConnection *connection)
{
    const auto found = m_vehicles.find(id);
    if (found != m_vehicles.end())
        return found->second;
    VehicleTexts t;
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(QStringLiteral("select VIN, RegLand, RegNr from FAHRZEUGE where ID = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    if (q.Open() && !q.Eof()) {
        t.VIN = q.FieldByIndex(0).AsString().trimmed();
        t.RegNr = GetNationText(q.FieldByIndex(1).AsInteger()) + QLatin1Char(' ') +
                  q.FieldByIndex(2).AsString().trimmed();
    }
    return m_vehicles.emplace(id, std::move(t)).first->second;
}

// Takes the card and vehicle texts from the maps and the rest from the row. The times are set as
// read; fileEvent converts them afterwards where the selection asks for it.
void DiscList::readRow(const THvbRow &q, const Columns &c, THvbConnection *connection)
{
    auto event = std::make_unique<TObjUniEreignis>();
    TObjUniEreignis &e = *event;
    e.Kennung = 2;
    e.Mandant = m_auswahl.Mandant;
    e.ID = q.AsInteger(c.ID);
    e.ID_Karte = q.AsInteger(c.ID_Karte);
    CardTexts &card = cardTexts(e.ID_Karte, connection);
    e.Kartennummer = card.Kartennummer;
    e.Nachname = card.Nachname;
    e.Vorname = card.Vorname;
    e.Gruppe1 = card.Gruppe1;
    e.Gruppe2 = card.Gruppe2;
    e.Gruppe3 = card.Gruppe3;
    e.PersonalNr = card.PersonalNr;
    e.Name = card.Name;
    e.Datum = q.AsDateTime(c.Datum);
    e.Beginn = q.AsDateTime(c.Beginn);
    e.Ende = q.AsDateTime(c.Ende);
    // Taken before fileEvent converts begin and end, so it is the difference of the times as read.
    e.Dauer = e.Ende - e.Beginn;
    e.KMBeginn = q.AsInteger(c.KMBeginn);
    e.KMEnde = q.AsInteger(c.KMEnde);
    e.KM = q.AsInteger(c.GefKM);
    e.AusgewKM = q.AsInteger(c.AusgewKM);
    const VehicleTexts &vehicle = vehicleTexts(q.AsInteger(c.ID_Fahrzeug), connection);
    e.RegNr = vehicle.RegNr;
    e.VIN = vehicle.VIN;
    e.Team = q.AsInteger(c.Team) == 1 ? 1 : 0;
    e.Typ = 0;
    // The card's driver part is worked out once per card (rows of many cards alternate).
    if (card.Part < 0)
        card.Part = driverPart(e);
    fileEvent(std::move(event), card.Part);
}

// For events made elsewhere. With no card entry at hand, fileEvent works out the driver part from
// the event's own texts. Events may also be added after the list was read out; the next access
// sorts again.
void DiscList::AddEreignis(TRecUniEreignis e)
{
    auto event = std::make_unique<TObjUniEreignis>();
    static_cast<TRecUniEreignis &>(*event) = std::move(e);
    fileEvent(std::move(event));
}

// Numbers the distinct driver parts in the order they first appear. An unchanged driver is
// answered from m_prefix, a known part from m_partIndex, and a new one is appended. Equal parts
// share a number, so comparing two numbers tells whether two events have the same part.
int DiscList::driverPart(const TRecUniEreignis &e)
{
    // Keys compare without regard to case: the shift protocol's key (driver part and begin)
    // with the end after it. The part of the last driver is kept.
    KeyPrefix &p = m_prefix;
    const int sortierung = m_auswahl.Sortierung;
    if (p.Sortierung != sortierung || p.Kartennummer != e.Kartennummer ||
        p.Nachname != e.Nachname || p.Vorname != e.Vorname || p.PersonalNr != e.PersonalNr) {
        p.Sortierung = sortierung;
        p.Kartennummer = e.Kartennummer;
        p.Nachname = e.Nachname;
        p.Vorname = e.Vorname;
        p.PersonalNr = e.PersonalNr;
        const QByteArray part = Schichtprotokoll::DriverKeyPrefix(
            e.Kartennummer, e.Nachname, e.Vorname, e.PersonalNr, sortierung);
        const auto known = m_partIndex.find(part);
        if (known != m_partIndex.end()) {
            p.Part = known->second;
        } else {
            p.Part = int(m_parts.size());
            m_parts.push_back(part);
            m_partIndex.emplace(part, p.Part);
        }
    }
    return p.Part;
}

// Takes over the event. The order of steps matters: card, date and begin are noted as read, to
// break ties in ordne; then the times are converted; only then are day and key derived, so that
// they fit the times shown.
void DiscList::fileEvent(std::unique_ptr<TObjUniEreignis> event, int part)
{
    TObjUniEreignis &e = *event;
    Filed filed;
    filed.ID_Karte = e.ID_Karte;
    filed.Datum = e.Datum;
    filed.Beginn = e.Beginn;
    if (m_auswahl.Zeitdarstellung == 1) {
        e.Beginn = UTCToLocalWenn(true, e.Beginn);
        e.Ende = UTCToLocalWenn(true, e.Ende);
    }
    // The day follows the converted begin: 23:30 UTC on day 45000 becomes day 45001 where local
    // time is one hour ahead.
    e.Datum = std::floor(e.Beginn);
    if (part < 0)
        part = driverPart(e);
    filed.Schluessel = Key{part, MinuteOf(e.Beginn), MinuteOf(e.Ende)};
    filed.Event = std::move(event);
    // Filed as read and ordered once at the end: one sort instead of a search per row, and the
    // engine may give the rows in whatever order is cheapest for it.
    m_events.push_back(std::move(filed));
    m_ordered = false;
}

// Sorts the events and merges those of equal key. It is const because it runs when the list is
// read out, and it does nothing unless an event was filed since the last time.
void DiscList::ordne() const
{
    if (m_ordered)
        return;
    m_ordered = true;
    // The driver parts' byte order as ranks.
    std::vector<int> rang(m_parts.size());
    {
        // folge lists the part numbers in sorted order and rang is its inverse. For the parts M,
        // A, K with numbers 0, 1, 2, folge becomes 1, 2, 0 and rang 2, 0, 1, so A ranks first.
        std::vector<int> folge(m_parts.size());
        for (std::size_t i = 0; i < folge.size(); ++i)
            folge[i] = int(i);
        std::sort(folge.begin(), folge.end(), [this](int a, int b) {
            return m_parts[std::size_t(a)] < m_parts[std::size_t(b)];
        });
        for (std::size_t i = 0; i < folge.size(); ++i)
            rang[std::size_t(folge[i])] = int(i);
    }
    const auto gleich = [](const Key &a, const Key &b) {
        return a.Part == b.Part && a.Beginn == b.Beginn && a.Ende == b.Ende;
    };
    // Brings equal keys next to each other, which the merge below relies on. Within a key, card,
    // date and begin as read decide which event comes first and takes in the others; full ties
    // keep the order of filing.
    std::stable_sort(m_events.begin(), m_events.end(), [&rang](const Filed &a, const Filed &b) {
        const Key &x = a.Schluessel, &y = b.Schluessel;
        if (x.Part != y.Part)
            return rang[std::size_t(x.Part)] < rang[std::size_t(y.Part)];
        if (x.Beginn != y.Beginn)
            return x.Beginn < y.Beginn;
        if (x.Ende != y.Ende)
            return x.Ende < y.Ende;
        if (a.ID_Karte != b.ID_Karte)
            return a.ID_Karte < b.ID_Karte;
        if (a.Datum != b.Datum)
            return a.Datum < b.Datum;
        return a.Beginn < b.Beginn;
    });
    std::vector<Filed> geordnet;
    geordnet.reserve(m_events.size());
    for (Filed &f : m_events) {
        if (!geordnet.empty() && gleich(geordnet.back().Schluessel, f.Schluessel)) {
            // Merged into the listed event of the key.
            const TObjUniEreignis &e = *f.Event;
            TObjUniEreignis &listed = *geordnet.back().Event;
            // Counters are added up and a blank registration is filled in. The kilometres stay
            // those of the first event.
            for (std::size_t i = 0; i < listed.Zaehler.size(); ++i)
                listed.Zaehler[i] += e.Zaehler[i];
            if (listed.RegNr.trimmed().isEmpty())
                listed.RegNr = e.RegNr;
            // The ends can differ although the keys are equal, since the key holds only the
            // MinuteOf value.
            if (e.Ende > listed.Ende && e.Typ == listed.Typ) {
                listed.Ende = e.Ende;
                listed.Dauer = listed.Ende - listed.Beginn;
            }
            continue;
        }
        // The mark moves along with the event, so sorting again after a later AddEreignis does not
        // run AssignRec on it a second time.
        if (!f.Listed) {
            TObjUniEreignis &e = *f.Event;
            const std::uint8_t kennung = e.Kennung;
            // The header's stored duration is kept, not derived again.
            const TDateTime dauer = e.Dauer;
            e.AssignRec(e);
            e.Kennung = kennung;
            e.Dauer = dauer;
            f.Listed = true;
        }
        geordnet.push_back(std::move(f));
    }
    // The merged events are freed with the old vector. The kept ones are moved by their owning
    // pointer and keep their address.
    m_events = std::move(geordnet);
}

// The result points to events that the list goes on owning.
std::vector<Zeile> DiscList::Zeilen() const
{
    ordne();
    std::vector<Zeile> out;
    out.reserve(m_events.size());
    // Local time can move a disc to another day than the one stored, so the selected days are
    // checked again, both ends included: 45000 to 45002 keeps three days.
    const bool filter = m_auswahl.Zeitdarstellung == 1 && m_auswahl.Datum;
    const double von = std::floor(m_auswahl.DatumVon), bis = std::floor(m_auswahl.DatumBis);
    QString nachname, vorname, karte, personal;
    bool first = true;
    for (const Filed &f : m_events) {
        const std::unique_ptr<TObjUniEreignis> &event = f.Event;
        if (filter && (event->Datum < von || event->Datum > bis))
            continue;
        // The first row kept opens a group in any case; later ones are compared in the fields of
        // the sort order. With Sortierung 0, two cards of the same name share a group; outside 0
        // to 2 each row is a group of its own.
        bool neu = true;
        if (!first) {
            switch (m_auswahl.Sortierung) {
            case 0:
                neu = event->Nachname != nachname || event->Vorname != vorname;
                break;
            case 1:
                neu = event->Kartennummer != karte;
                break;
            case 2:
                neu = event->PersonalNr != personal;
                break;
            default:
                neu = true;
            }
        }
        if (neu) {
            nachname = event->Nachname;
            vorname = event->Vorname;
            karte = event->Kartennummer;
            personal = event->PersonalNr;
        }
        first = false;
        out.push_back({event.get(), neu});
    }
    return out;
}

// Leaves the translated headings in the fixed row and one empty row below them, which is also how
// an empty list looks.
void DiscList::InitGrid(THStringGrid &grid)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(kSpalten.size()));
    grid.DeleteRowsFrom(0);
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < kSpalten.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Text = TranslateText(kSpalten[c].Caption);
        cell->Alignment = std::uint8_t(kSpalten[c].Ausrichtung);
        cell->Kind = std::uint8_t(kSpalten[c].Zellart);
    }
    SetzeSpaltenBreiten(grid, kSpalten);
}

namespace {

/**
 * The grid rows of the read discs, written when the grid first needs them (most of a long list
 * is never shown). Many rows share their day and their minutes: each text is formatted once.
 */
class DiscRows final : public THRowSource
{
public:
    // Rows are held by value, their events only by pointer. The weak reference tells whether the
    // list still has them, without keeping anything alive.
    DiscRows(std::vector<Zeile> zeilen, std::weak_ptr<const int> events)
        : m_zeilen(std::move(zeilen)), m_events(std::move(events))
    {
    }

    void FillRow(THStringGrid &grid, int row, int index) override
    {
        // The events of a later read are not these rows' events: the rows stay empty.
        if (m_events.expired() || index < 0 || index >= int(m_zeilen.size()))
            return;
        const Zeile &z = m_zeilen[std::size_t(index)];
        const TObjUniEreignis &e = *z.Ereignis;
        for (int c = 0; c < int(kSpalten.size()); ++c)
            writeCell(grid, c, row, text(c, e));
        // Grey marks the first row of a group; the others are set to white explicitly.
        for (int c = 0; c < 3; ++c)
            grid.GetCell(c, row)->Color = z.NeueGruppe ? QColor(192, 192, 192) : QColor(Qt::white);
    }

    // Appends the distinct texts of a column without writing a cell, so rows not yet shown count
    // too. Numbers come in no particular order, as they are taken from a hash set.
    bool ColumnTexts(int col, QStringList &texts) const override
    {
        if (m_events.expired())
            return true;
        // Each distinct value once: by the value where the column shows a number, a day or
        // minutes, else by the text (rows of one driver follow each other).
        QSet<std::int64_t> werte;
        QSet<QString> gesehen;
        QString letzter;
        for (const Zeile &z : m_zeilen) {
            const TObjUniEreignis &e = *z.Ereignis;
            switch (col) {
            case 3:
            case 4:
                werte.insert(std::int64_t(std::floor(e.Datum)));
                break;
            case 5:
                werte.insert(minute(e.Beginn));
                break;
            case 6:
                werte.insert(minute(e.Ende));
                break;
            case 7:
                // Rounded as in text(), so that the collected texts are those of the cells: 0.0625
                // of a day is 90 minutes.
                werte.insert(std::llround(e.Dauer * 1440.0));
                break;
            case 9:
                werte.insert(e.KMBeginn);
                break;
            case 10:
                werte.insert(e.KMEnde);
                break;
            case 11:
                werte.insert(e.KM);
                break;
            default: {
                const QString t = text(col, e);
                // The same buffer and length mean the same text, without looking at characters or
                // hashing. `letzter` holds on to the buffer, so its address cannot pass to another
                // text meanwhile.
                if (t.constData() == letzter.constData() && t.size() == letzter.size())
                    break;
                letzter = t;
                if (!gesehen.contains(t)) {
                    gesehen.insert(t);
                    texts << t;
                }
            }
            }
        }
        for (const std::int64_t w : std::as_const(werte)) {
            switch (col) {
            case 3:
            case 4:
                texts << tagTexte(double(w)).*(col == 3 ? &Tag::Datum : &Tag::Kurz);
                break;
            case 5:
            case 6:
                texts << zeitText(int(w));
                break;
            case 7:
                texts << dauerText(w);
                break;
            default:
                texts << QString::number(w);
            }
        }
        return true;
    }

private:
    struct Tag
    {
        QString Datum, Kurz;
    };

    // Minute of the day, held to 0 to 1439, the index range of m_zeiten. The small addend makes up
    // for rounding: 08:20 is 500 / 1440, and a product just below 500 would otherwise count as
    // 499. A time a hair before midnight can reach 1440 that way and is clamped to 1439.
    static int minute(double zeit)
    {
        const double minuten = std::floor((zeit - std::floor(zeit)) * 1440.0 + 1e-6);
        return std::clamp(int(minuten), 0, 1439);
    }

    // Both texts of a day are formatted together on first use, as columns 3 and 4 show the same
    // day. Callers copy from the reference at once, since a later insertion may move the entries.
    const Tag &tagTexte(double datum) const
    {
        const int tag = int(std::floor(datum));
        auto it = m_tage.find(tag);
        if (it == m_tage.end())
            it = m_tage.insert(tag, {DatumToStr(tag), Fahrerprotokoll::TagKurz(tag)});
        return it.value();
    }
    // An empty entry has not been formatted yet. `m` must come from minute(); 510 is passed on as
    // 510 / 1440.0, half past eight.
    const QString &zeitText(int m) const
    {
        if (m_zeiten[std::size_t(m)].isEmpty())
            m_zeiten[std::size_t(m)] = ZeitToStr(m / 1440.0);
        return m_zeiten[std::size_t(m)];
    }
    // Durations are not limited to one day, hence a hash by whole minutes instead of a fixed
    // vector.
    const QString &dauerText(std::int64_t minuten) const
    {
        auto it = m_dauern.find(minuten);
        if (it == m_dauern.end())
            it = m_dauern.insert(
                minuten, FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), double(minuten) / 1440.0));
        return it.value();
    }

    // Ties column numbers to fields, for the cells and for the text columns in ColumnTexts. An
    // unknown number gives an empty text.
    QString text(int col, const TObjUniEreignis &e) const
    {
        switch (col) {
        case 0:
            return e.Nachname;
        case 1:
            return e.Vorname;
        case 2:
            return e.Kartennummer;
        case 3:
            return tagTexte(e.Datum).Datum;
        case 4:
            return tagTexte(e.Datum).Kurz;
        case 5:
            return zeitText(minute(e.Beginn));
        case 6:
            return zeitText(minute(e.Ende));
        case 7:
            return dauerText(std::llround(e.Dauer * 1440.0));
        case 8:
            return e.RegNr;
        case 9:
            return QString::number(e.KMBeginn);
        case 10:
            return QString::number(e.KMEnde);
        case 11:
            return QString::number(e.KM);
        case 12:
            return e.PersonalNr;
        default:
            return QString();
        }
    }

    const std::vector<Zeile> m_zeilen;
    const std::weak_ptr<const int> m_events;
    mutable QHash<int, Tag> m_tage;
    mutable std::vector<QString> m_zeiten = std::vector<QString>(1440);
    mutable QHash<std::int64_t, QString> m_dauern;
};

} // namespace

// Returns one jump entry per group with the grid row of its first disc. Without rows the grid
// stays as InitGrid left it.
std::vector<Sprungeintrag> DiscList::FuelleGrid(THStringGrid &grid) const
{
    InitGrid(grid);
    std::vector<Sprungeintrag> sprung;
    std::vector<Zeile> zeilen = Zeilen();
    if (zeilen.empty())
        return sprung;
    const int anzahl = int(zeilen.size());
    grid.SetRowCount(anzahl + 1);
    // Row 0 holds the headings, so disc i stands in row i + 1. The loop has to run before `zeilen`
    // is moved into the row source.
    for (int i = 0; i < anzahl; ++i) {
        const Zeile &z = zeilen[std::size_t(i)];
        const TObjUniEreignis &e = *z.Ereignis;
        if (z.NeueGruppe)
            sprung.push_back({e.Nachname, e.Vorname, e.Kartennummer, e.PersonalNr, i + 1});
        // The grid gets a pointer to the event itself, which still belongs to the list.
        grid.SetRowObject(i + 1, const_cast<TObjUniEreignis *>(&e));
    }
    // The cells are written as the grid needs them: for the rows shown, and for all rows when
    // the grid is sorted, exported or printed.
    grid.SetRowSource(std::make_shared<DiscRows>(std::move(zeilen), m_generation), 1, anzahl);
    return sprung;
}

} // namespace SBVerwaltung
