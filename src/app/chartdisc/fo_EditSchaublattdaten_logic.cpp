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

#include <algorithm>
#include <cmath>

namespace SBVerwaltung {

namespace {

const std::vector<TRecGridColumn> kSpalten = {
    {"Nachname", -1, 25, 0, 9},
    {"Vorname", -1, 25, 0, 9},
    {"Karte", -1, 16, 0, 9},
    {"Datum", -1, 8, 0, 4},
    {"Tg", -1, 3, 2, 9},
    {"von", -1, 5, 1, 5},
    {"bis", -1, 5, 1, 5},
    {"Dauer", -1, 5, 1, 8},
    {"Kennzeichen", -1, 13, 0, 9},
    {"Beginn KM", -1, 10, 1, 9},
    {"Ende KM", -1, 10, 1, 9},
    {"gef.KM", -1, 10, 1, 9},
    {"Personalnummer", -1, 15, 0, 9},
};

void writeCell(THStringGrid &grid, int col, int row, const QString &text)
{
    THColumnInfo *cell = grid.GetCell(col, row);
    cell->Text = text;
    cell->Alignment = std::uint8_t(kSpalten[std::size_t(col)].Ausrichtung);
    cell->Kind = std::uint8_t(kSpalten[std::size_t(col)].Zellart);
}

} // namespace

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
    if (a.Datum)
        DriverSelectionPeriod(a, von, bis);
    SBVerwaltung::AppendDiscPeriod(s, a.Datum ? &von : nullptr, a.Datum ? &bis : nullptr);
    // The list files the rows under their sort keys. Each card's discs in time order file
    // fastest (each follows the one before), and the header index gives that order unsorted.
    s.sql += QStringLiteral("order by SBKopf.ID_Karte, SBKopf.Datum, SBKopf.Beginn ");
    s.sql = WithProtocolAccessList(s.sql, replaceACL);
    return s;
}

void AppendDiscPeriod(ProtocolSelect &s, const TDateTime *von, const TDateTime *bis)
{
    if (von && bis) {
        s.sql += QStringLiteral("and ( ( SBKopf.Beginn between :VonDatum1 and :BisDatum1 ) or ( "
                                "SBKopf.Ende between :VonDatum2 and :BisDatum2 ) ) ");
        s.params[QStringLiteral("VonDatum1")] = *von;
        s.params[QStringLiteral("VonDatum2")] = *von;
        s.params[QStringLiteral("BisDatum1")] = *bis;
        s.params[QStringLiteral("BisDatum2")] = *bis;
    }
}

void AppendDiscPeriodAndOrder(ProtocolSelect &s, int sortierung, const TDateTime *von,
                              const TDateTime *bis)
{
    AppendDiscPeriod(s, von, bis);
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
    return Schichtprotokoll::GetEreignisSchluessel(e, sortierung) + QString::fromLatin1(ende);
}

struct DiscList::Columns
{
    int ID = -1, ID_Karte = -1, ID_Fahrzeug = -1, Datum = -1, Team = -1, Beginn = -1, Ende = -1,
        KMBeginn = -1, KMEnde = -1, GefKM = -1, AusgewKM = -1;
};

struct DiscList::CardTexts
{
    QString Kartennummer, Nachname, Vorname, Gruppe1, Gruppe2, Gruppe3, PersonalNr, Name;
};

struct DiscList::VehicleTexts
{
    QString RegNr, VIN;
};

DiscList::DiscList() = default;
DiscList::~DiscList() = default;

void DiscList::Clear()
{
    m_events.clear();
    m_last = m_events.end();
    m_parts.clear();
    m_partIndex.clear();
    m_prefix = KeyPrefix();
    m_cards.clear();
    m_vehicles.clear();
    m_total = 0;
    m_cancelled = false;
    m_fehler.clear();
}

void DiscList::pump()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastPump < 250)
        return;
    m_lastPump = now;
    if (Pump)
        Pump();
}

bool DiscList::LeseDaten(THvbConnection *connection)
{
    Clear();
    const ProtocolSelect select = SchaublattKopfSelect(m_auswahl, ReplaceACL);
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(select.sql);
    for (auto it = select.params.begin(); it != select.params.end(); ++it) {
        if (it.key().contains(QLatin1String("Datum")))
            q.ParamByName(it.key()).SetAsDateTime(it.value().toDouble());
        else
            q.ParamByName(it.key()).SetValue(it.value());
    }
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
        ++m_total;
        readRow(row, c, connection);
        pump();
        return !m_cancelled;
    });
    if (!ok) {
        m_fehler = q.LastErrorText();
        return false;
    }
    return true;
}

const DiscList::CardTexts &DiscList::cardTexts(int id, THvbConnection *connection)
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

void DiscList::readRow(const THvbRow &q, const Columns &c, THvbConnection *connection)
{
    auto event = std::make_unique<TObjUniEreignis>();
    TObjUniEreignis &e = *event;
    e.Kennung = 2;
    e.Mandant = m_auswahl.Mandant;
    e.ID = q.Field(c.ID).AsInteger();
    e.ID_Karte = q.Field(c.ID_Karte).AsInteger();
    const CardTexts &card = cardTexts(e.ID_Karte, connection);
    e.Kartennummer = card.Kartennummer;
    e.Nachname = card.Nachname;
    e.Vorname = card.Vorname;
    e.Gruppe1 = card.Gruppe1;
    e.Gruppe2 = card.Gruppe2;
    e.Gruppe3 = card.Gruppe3;
    e.PersonalNr = card.PersonalNr;
    e.Name = card.Name;
    e.Datum = q.Field(c.Datum).AsDateTime();
    e.Beginn = q.Field(c.Beginn).AsDateTime();
    e.Ende = q.Field(c.Ende).AsDateTime();
    e.Dauer = e.Ende - e.Beginn;
    e.KMBeginn = q.Field(c.KMBeginn).AsInteger();
    e.KMEnde = q.Field(c.KMEnde).AsInteger();
    e.KM = q.Field(c.GefKM).AsInteger();
    e.AusgewKM = q.Field(c.AusgewKM).AsInteger();
    const VehicleTexts &vehicle = vehicleTexts(q.Field(c.ID_Fahrzeug).AsInteger(), connection);
    e.RegNr = vehicle.RegNr;
    e.VIN = vehicle.VIN;
    e.Team = q.Field(c.Team).AsInteger() == 1 ? 1 : 0;
    e.Typ = 0;
    fileEvent(std::move(event));
}

void DiscList::AddEreignis(TRecUniEreignis e)
{
    auto event = std::make_unique<TObjUniEreignis>();
    static_cast<TRecUniEreignis &>(*event) = std::move(e);
    fileEvent(std::move(event));
}

void DiscList::fileEvent(std::unique_ptr<TObjUniEreignis> event)
{
    TObjUniEreignis &e = *event;
    if (m_auswahl.Zeitdarstellung == 1) {
        e.Beginn = UTCToLocalWenn(true, e.Beginn);
        e.Ende = UTCToLocalWenn(true, e.Ende);
    }
    e.Datum = std::floor(e.Beginn);
    // Keys compare without regard to case: the shift protocol's key (driver part and begin)
    // with the end after it.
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
    const Key key{p.Part, MinuteOf(e.Beginn), MinuteOf(e.Ende)};

    const auto [it, found] = Schichtprotokoll::FindAfterLast(m_events, m_last, key);
    if (!found) {
        const std::uint8_t kennung = e.Kennung;
        // The header's stored duration is kept, not derived again.
        const TDateTime dauer = e.Dauer;
        e.AssignRec(e);
        e.Kennung = kennung;
        e.Dauer = dauer;
        m_last = m_events.emplace_hint(it, key, std::move(event));
        return;
    }
    m_last = it;
    TObjUniEreignis &listed = *it->second;
    for (std::size_t i = 0; i < listed.Zaehler.size(); ++i)
        listed.Zaehler[i] += e.Zaehler[i];
    if (listed.RegNr.trimmed().isEmpty())
        listed.RegNr = e.RegNr;
    if (e.Ende > listed.Ende && e.Typ == listed.Typ) {
        listed.Ende = e.Ende;
        listed.Dauer = listed.Ende - listed.Beginn;
    }
}

std::vector<Zeile> DiscList::Zeilen() const
{
    std::vector<Zeile> out;
    out.reserve(m_events.size());
    const bool filter = m_auswahl.Zeitdarstellung == 1 && m_auswahl.Datum;
    const double von = std::floor(m_auswahl.DatumVon), bis = std::floor(m_auswahl.DatumBis);
    QString nachname, vorname, karte, personal;
    bool first = true;
    for (const auto &[key, event] : m_events) {
        if (filter && (event->Datum < von || event->Datum > bis))
            continue;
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
}

std::vector<Sprungeintrag> DiscList::FuelleGrid(THStringGrid &grid) const
{
    InitGrid(grid);
    std::vector<Sprungeintrag> sprung;
    const std::vector<Zeile> zeilen = Zeilen();
    if (zeilen.empty())
        return sprung;
    grid.SetRowCount(int(zeilen.size()) + 1);
    // Many rows share their day and their minutes: each text is formatted once.
    QHash<int, std::pair<QString, QString>> tage;
    std::vector<QString> zeiten(1440);
    QHash<std::int64_t, QString> dauern;
    const auto tagTexte = [&tage](double datum) -> const std::pair<QString, QString> & {
        const int tag = int(std::floor(datum));
        auto it = tage.find(tag);
        if (it == tage.end())
            it = tage.insert(tag, {DatumToStr(tag), Fahrerprotokoll::TagKurz(tag)});
        return it.value();
    };
    const auto zeitText = [&zeiten](double zeit) {
        const double minuten = std::floor((zeit - std::floor(zeit)) * 1440.0 + 1e-6);
        const int m = std::clamp(int(minuten), 0, 1439);
        if (zeiten[std::size_t(m)].isEmpty())
            zeiten[std::size_t(m)] = ZeitToStr(m / 1440.0);
        return zeiten[std::size_t(m)];
    };
    const auto dauerText = [&dauern](double dauer) {
        const std::int64_t minuten = std::llround(dauer * 1440.0);
        auto it = dauern.find(minuten);
        if (it == dauern.end())
            it = dauern.insert(
                minuten, FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), double(minuten) / 1440.0));
        return it.value();
    };
    int row = 0;
    for (const Zeile &z : zeilen) {
        ++row;
        const TObjUniEreignis &e = *z.Ereignis;
        if (z.NeueGruppe)
            sprung.push_back({e.Nachname, e.Vorname, e.Kartennummer, e.PersonalNr, row});
        writeCell(grid, 0, row, e.Nachname);
        writeCell(grid, 1, row, e.Vorname);
        writeCell(grid, 2, row, e.Kartennummer);
        for (int c = 0; c < 3; ++c)
            grid.GetCell(c, row)->Color = z.NeueGruppe ? QColor(192, 192, 192) : QColor(Qt::white);
        const auto &tag = tagTexte(e.Datum);
        writeCell(grid, 3, row, tag.first);
        writeCell(grid, 4, row, tag.second);
        writeCell(grid, 5, row, zeitText(e.Beginn));
        writeCell(grid, 6, row, zeitText(e.Ende));
        writeCell(grid, 7, row, dauerText(e.Dauer));
        writeCell(grid, 8, row, e.RegNr);
        writeCell(grid, 9, row, QString::number(e.KMBeginn));
        writeCell(grid, 10, row, QString::number(e.KMEnde));
        writeCell(grid, 11, row, QString::number(e.KM));
        writeCell(grid, 12, row, e.PersonalNr);
        grid.SetRowObject(row, const_cast<TObjUniEreignis *>(&e));
    }
    return sprung;
}

} // namespace SBVerwaltung
