/*
 * Gathers driver activities from archived card and vehicle unit files, chart sheets, corrections
 * and other times into one list, ordered by driver and time. SetSelection marks the data stale;
 * LeseDaten then runs one select per source, and laufe hands each row to the producer for its
 * kind. Every producer ends in AddEreignis, which converts the times, builds the key, checks the
 * period and either inserts the event or merges it into the one listed under that key. The
 * variants share this path but differ in filters, keys and merge rules. Sources are read in a
 * fixed order, because corrections merge into events already listed.
 */
#include "activity_gathering.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "day_clock.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "un_SonstigeZeiten.h"

#include <QBuffer>
#include <QCollator>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Cuts or fills a text to exactly `width` characters, so that the parts of a joined key start at
// fixed positions. With width 4, "Ab" gains two blanks and "Abcdef" becomes "Abcd".
QString pad(const QString &text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString field(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString();
}

int intField(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsInteger();
}

// NULL becomes 0, which later tests such as TypBeginn > 0 take as "no time given".
TDateTime timeField(const THvbQuery &q, const char *name)
{
    const THvbField f = q.FieldByName(QString::fromLatin1(name));
    return f.IsNull() ? 0 : TDateTime(f.AsDateTime());
}

// The list ends without a comma, so a select that appends its own columns starts them with one.
// The archive, chart sheet and correction selects share it, which lets fahrerAusZeile read the
// same field names from their rows.
const char *const kKartenFelder =
    "KARTEN.id, KARTEN.Nachname, KARTEN.Vorname, KARTEN.NachVorname, KARTEN.GebDatum, "
    "KARTEN.Kartennummer, KARTEN.Kartentyp, KARTEN.Mitgliedsstaat, KARTEN.Identnummer, "
    "KARTEN.ConsIndex, KARTEN.ReplIndex, KARTEN.RenewIndex, KARTEN.Gruppe1, KARTEN.Gruppe2, "
    "KARTEN.Gruppe3, KARTEN.PersonalNr, KARTEN.Basisgehalt, KARTEN.ArbeitsstundenTag, "
    "KARTEN.StreckenkostenKZ, KARTEN.BonusKZ, KARTEN.FahrerZuschlagKZ, "
    "KARTEN.TourismusfahrtenKZ";

} // namespace

// ---------------------------------------------------------------------------------------------

const std::array<TRecHerkunft, 8> &Herkunftstabelle()
{
    // The four numbers are record kinds as GetEreignisSQL binds them. A source with fewer kinds
    // repeats one, which changes nothing inside an SQL "in" list. Four times -1 means no archive
    // records: LeseDaten then skips the archive select.
    static const std::array<TRecHerkunft, 8> tabelle = {{
        {"Fahrerkartendaten von der Fahrzeugeinheit",
         {true, true, true},
         {200, 200, 200, 200},
         false},
        {"Fahrerkartendaten vom Kartenleser", {true, true, true}, {300, 300, 300, 300}, false},
        {"Alle Fahrerkartendaten von FE und Kartenleser",
         {true, true, true},
         {200, 300, 300, 300},
         false},
        {"Fahrerdaten von FE-Download", {true, false, true}, {210, 210, 210, 210}, false},
        {"Fahrerschaublattdaten", {true, true, true}, {-1, -1, -1, -1}, true},
        {"Fahrerdaten sonstige Zeiten (manuell)",
         {true, false, false},
         {400, 400, 400, 400},
         false},
        {"Alle Fahrerdaten", {true, true, false}, {200, 210, 300, 400}, true},
        {"Alle Fahrerkarten- und Schaublattdaten",
         {false, false, true},
         {200, 200, 300, 400},
         true},
    }};
    return tabelle;
}

// The pointers lead into the static table and stay valid until the program ends. A window number
// outside 0 to 2 gives an empty list; window 1 gets five of the eight entries.
std::vector<const TRecHerkunft *> HerkuenfteFuer(int fenster)
{
    std::vector<const TRecHerkunft *> out;
    for (const TRecHerkunft &h : Herkunftstabelle()) {
        if (fenster >= 0 && fenster < 3 && h.Anzeige[std::size_t(fenster)])
            out.push_back(&h);
    }
    return out;
}

QString GetTypText(int typ)
{
    return UniEreignisTypText(typ, 20);
}

QString GetHkText(int herkunft)
{
    return UniEreignisHerkunftText(herkunft);
}

// Reads a list such as ";12;7;" into 12 and 7, keeping order and duplicates. One bad part empties
// the whole result, so a damaged list is never applied in part. An empty text also gives no IDs
// but sets `ok` to true; callers need `ok` to tell the two cases apart.
std::vector<int> ParseSelectedIDs(const QString &liste, bool *ok)
{
    std::vector<int> ids;
    bool gut = true;
    for (const QString &teil : liste.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString wert = teil.trimmed();
        if (wert.isEmpty())
            continue;
        // toInt also fails for numbers beyond the int range, so "99999999999" refuses the list
        // instead of wrapping to another card's ID.
        bool zahl = false;
        const int id = wert.toInt(&zahl);
        // Digits only: "1e3", "+5", "0x10" and SQL text are refused.
        const bool ziffern = std::all_of(
            wert.begin(), wert.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('-'); });
        if (!zahl || !ziffern) {
            gut = false;
            break;
        }
        ids.push_back(id);
    }
    if (!gut)
        ids.clear();
    if (ok)
        *ok = gut;
    return ids;
}

OtherTimesOfDay OtherTimesFromTable(THvbConnection *connection)
{
    // The returned function shares ownership of the table object, so it and its copies can be
    // called after this function has returned.
    auto zeiten = std::make_shared<TObjSonstigeZeiten>(connection);
    return [zeiten](int mandant, int idKarte, TDateTime tag) {
        std::vector<TRecUniEreignis> out;
        for (const auto &satz : zeiten->LeseTag(mandant, idKarte, tag)) {
            TRecUniEreignis e;
            e.Beginn = satz->Rec.Beginn;
            e.Ende = satz->Rec.Ende;
            e.TypText = satz->Gruppenname;
            e.Text1 = satz->Gruppenname;
            e.Zahl1 = satz->Rec.Zeitgruppe;
            out.push_back(std::move(e));
        }
        return out;
    };
}

// The parameter name decides the binding: a key containing "Datum", matched with its case, is
// bound as a date from a double, anything else by its own type. A new date parameter therefore
// needs "Datum" in its name, as in VonDatum1.
void BindSelectParams(THvbQuery &query, const QVariantMap &params)
{
    for (auto it = params.begin(); it != params.end(); ++it) {
        if (it.key().contains(QLatin1String("Datum")))
            query.ParamByName(it.key()).SetAsDateTime(it.value().toDouble());
        else
            query.ParamByName(it.key()).SetValue(it.value());
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

/** A driver part of the keys with its collation key (text order of the locale, any case). */
struct DriverPart
{
    QString text;
    QCollatorSortKey sortKey;
};

// The key of one event in the sorted map. It borrows the driver part from Impl::parts, so a part
// has to live as long as the keys that point to it.
struct EventKey
{
    const DriverPart *driver;
    QByteArray rest; ///< begin and end "yyyymmddhhnn", then the activity kind
};

struct EventKeyLess
{
    bool operator()(const EventKey &a, const EventKey &b) const
    {
        // Equal pointers mean the same driver text and save the collation. Different parts can
        // still collate as equal, for instance "MEIER" and "Meier"; then only the time part
        // decides, and both count as one driver.
        if (a.driver != b.driver) {
            const int c = a.driver->sortKey.compare(b.driver->sortKey);
            if (c != 0)
                return c < 0;
        }
        // A plain byte comparison gives time order because the stamps have a fixed width and run
        // from year to minute.
        return a.rest < b.rest;
    }
};

} // namespace

// Keeps the events, the sorted views on them and the caches that spare repeated work: driver key
// parts, the last driver, and the last card and vehicle unit file read.
struct ActivityGathering::Impl
{
    Impl()
    {
        // The collator has to be set up before the first sort key is made: keys made under other
        // settings do not compare meaningfully with later ones.
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setIgnorePunctuation(false);
    }

    // Gives the one shared part for a driver text and makes it on first use. One part per text is
    // what lets EventKeyLess compare pointers first and run the collation once per text.
    const DriverPart *driverPart(const QString &text)
    {
        auto it = parts.constFind(text);
        if (it != parts.constEnd())
            return it->get();
        auto part = std::make_unique<DriverPart>(DriverPart{text, collator.sortKey(text)});
        // The raw pointer is taken before the move below, which leaves `part` empty. The part
        // itself stays at its place on the heap when the hash grows, so pointers held by keys
        // remain valid.
        const DriverPart *out = part.get();
        parts.insert(text, std::shared_ptr<DriverPart>(std::move(part)));
        return out;
    }

    struct LastDriver
    {
        QString Kartennummer, Nachname, Vorname, PersonalNr;
        // Null means that no driver is remembered yet.
        const DriverPart *part = nullptr;
    };

    QCollator collator;
    QHash<QString, std::shared_ptr<DriverPart>> parts;
    LastDriver last;
    // Owns the events. `ordered` and `orderedKeys` only point into this map, whose nodes do not
    // move when others are inserted.
    std::map<EventKey, std::unique_ptr<TObjUniEreignis>, EventKeyLess> events;
    std::vector<TObjUniEreignis *> ordered;
    std::vector<const EventKey *> orderedKeys;
    bool dirty = false;

    std::unique_ptr<TObjDTGKarte> karte;
    QString karteDatei;
    std::unique_ptr<TObjDTCO> fe;
    QString feDatei;
    std::unique_ptr<TObjSonstigeZeiten> sonstige;
    THvbConnection *connection = nullptr;

    // Rebuilds the two views in map order, but only after an insertion, so that adding many events
    // costs one rebuild at the next access. A merge changes an event in place and leaves its key
    // alone, so it needs no rebuild.
    void order()
    {
        if (!dirty)
            return;
        ordered.clear();
        orderedKeys.clear();
        ordered.reserve(events.size());
        orderedKeys.reserve(events.size());
        for (const auto &[key, obj] : events) {
            ordered.push_back(obj.get());
            orderedKeys.push_back(&key);
        }
        dirty = false;
    }
};

ActivityGathering::ActivityGathering(GatheringVariant variant)
    : m_variant(variant), d(std::make_unique<Impl>())
{
}

ActivityGathering::~ActivityGathering() = default;

// Only marks the data as stale; the events of the former selection stay listed until LeseDaten
// clears them.
void ActivityGathering::SetSelection(const GatheringSelection &auswahl)
{
    m_auswahl = auswahl;
    m_veraltet = true;
    d->last = {}; // the driver part depends on the sort order
}

void ActivityGathering::Clear()
{
    d->events.clear();
    d->ordered.clear();
    d->orderedKeys.clear();
    d->dirty = false;
    d->parts.clear();
    d->last = {};
    // The parsed file objects are kept, but with an empty path name the next row no longer matches
    // them and loads its file afresh.
    d->karteDatei.clear();
    d->feDatei.clear();
    m_fehler.clear();
    m_selektiert = 0;
    m_letztesKennzeichen.clear();
}

// The events stay owned by this object. The pointers end with the next Clear, which a new reading
// also runs, and an added event shows up only after another call.
const std::vector<TObjUniEreignis *> &ActivityGathering::Ereignisliste() const
{
    d->order();
    return d->ordered;
}

std::size_t ActivityGathering::Anzahl() const
{
    return d->events.size();
}

// Gives the driver text and time part joined, in the order of Ereignisliste; an index past the end
// gives an empty text.
QString ActivityGathering::Schluessel(std::size_t index) const
{
    d->order();
    if (index >= d->orderedKeys.size())
        return {};
    const EventKey &k = *d->orderedKeys[index];
    return k.driver->text + QString::fromLatin1(k.rest);
}

// Lists an equal message once, so an unreadable file that many day rows refer to is reported a
// single time.
void ActivityGathering::addFehler(const QString &text)
{
    if (!m_fehler.contains(text))
        m_fehler << text;
}

// Limits the calls of Yield to about one in 250 ms. The time is renewed only when a call is due;
// renewing it on every row would postpone the call for as long as rows arrive quickly.
bool ActivityGathering::yieldDue()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastYield < 250)
        return false;
    m_lastYield = now;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Selects

void ActivityGathering::GetZeitraum(TDateTime &von, TDateTime &bis) const
{
    von = DateOnly(m_auswahl.DatumVon);
    // Adding the end of the day makes the last day count in full, since "between" compares against
    // one point in time.
    bis = DateOnly(m_auswahl.DatumBis) + EndOfDayTime();
    // Local display of 5 to 6 March at one hour ahead of UTC reads from 23:00 on 3 March to
    // shortly before 23:00 on 6 March. The surplus at the start is dropped again in IstImZeitraum.
    if (m_auswahl.Zeitdarstellung == 1) {
        // Stored times are UTC: a local day begins in the UTC day before.
        von = LocalTimeToUTC(von - 1);
        bis = LocalTimeToUTC(bis);
    }
}

namespace {

// Without an access filter the two placeholders have to vanish, because they are not valid SQL.
QString ohneACL(const QString &sql)
{
    QString out = sql;
    out.replace(QLatin1String("{FROMACL}"), QString());
    out.replace(QLatin1String("{WHEREACL}"), QString());
    return out;
}

} // namespace

void ActivityGathering::appendBedingungen(GatheringSelect &sel, bool kartenliste) const
{
    const GatheringSelection &a = m_auswahl;
    const bool einzeln = m_variant == GatheringVariant::Disposition;
    AppendFahrerBereiche(sel, a, QStringLiteral("KARTEN"), einzeln);
    if (einzeln)
        return; // one driver: no groups and no card list
    // A ticked box with an empty list restricts nothing, which matches the meaning "all cards".
    if (kartenliste && a.KartenAuswahl && !a.SelectedFahrerIDs.trimmed().isEmpty()) {
        // Only parsed integers reach the statement, and only as bound values.
        bool ok = true;
        const std::vector<int> ids = ParseSelectedIDs(a.SelectedFahrerIDs, &ok);
        if (!ok) {
            WriteDebug(QStringLiteral("card selection list refused (not a list of IDs): %1")
                           .arg(a.SelectedFahrerIDs.left(80)),
                       DebugError, TDebugSender::Named(QStringLiteral("ActivityGathering")));
            // A refused list must select no card at all. Leaving the condition out would widen the
            // result to every card the other ranges admit.
            sel.sql += QStringLiteral(" and ( 1 = 0 ) ");
        } else if (!ids.empty()) {
            // The IDs 12 and 7 give "KARTEN.ID = :KartenID1 or KARTEN.ID = :KartenID2" with the
            // values bound by name. The brackets keep the "or" chain from swallowing the
            // conditions around it.
            QStringList oder;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const QString name = QStringLiteral("KartenID%1").arg(i + 1);
                oder << QStringLiteral("KARTEN.ID = :") + name;
                sel.params[name] = ids[i];
            }
            sel.sql += QStringLiteral(" and (") + oder.join(QStringLiteral(" or ")) +
                       QStringLiteral(" ) ");
        }
    }
    AppendGruppenBereiche(sel, a, QStringLiteral("KARTEN"));
}

// Disposition ignores the chosen order in its selects; its events are sorted by card number
// through their key.
int ActivityGathering::sortierung() const
{
    return m_variant == GatheringVariant::Disposition ? 0 : m_auswahl.Sortierung;
}

// An access filter receives the statement with both placeholders still in it and has to replace
// them itself.
QString ActivityGathering::fertig(const QString &sql) const
{
    return ReplaceACL ? ReplaceACL(sql) : ohneACL(sql);
}

GatheringSelect ActivityGathering::GetEreignisSQL() const
{
    GatheringSelect s;
    // The left join keeps days without an archive file, such as manually entered times; an inner
    // join would lose them. Card, vehicle unit and other records share this select, and
    // VerarbeiteZeile separates them by Satzart.
    s.sql = QStringLiteral("Select ") + QString::fromLatin1(kKartenFelder) +
            QStringLiteral(", TAGE.ID, TAGE.Satzart, TAGE.ID_Karte, TAGE.ID_Fahrzeug, TAGE.Datum, "
                           "TAGE.Beginn, TAGE.Ende, ARCHIVDATEIEN.Dateiname, "
                           "ARCHIVDATEIEN.Dateipfad, ARCHIVDATEIEN.DTCODatei from TAGE left join "
                           "ARCHIVDATEIEN on ARCHIVDATEIEN.id = TAGE.id_archivdatei, KARTEN "
                           "{FROMACL} where (TAGE.id_karte = KARTEN.id) and (TAGE.Mandant = "
                           ":Mandant ) and (TAGE.Satzart in (:Satzart1, :Satzart2, :Satzart3, "
                           ":Satzart4) ) {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = m_auswahl.Mandant;
    for (int i = 0; i < 4; ++i)
        s.params[QStringLiteral("Satzart%1").arg(i + 1)] = m_auswahl.Satzart[std::size_t(i)];
    appendBedingungen(s, true);
    if (m_auswahl.Datum) {
        TDateTime von = 0, bis = 0;
        GetZeitraum(von, bis);
        s.sql += QStringLiteral("and TAGE.Datum between :VonDatum and :BisDatum ");
        s.params[QStringLiteral("VonDatum")] = von;
        s.params[QStringLiteral("BisDatum")] = bis;
    }
    // The final order comes from the event keys. Sorting here keeps the rows of one driver
    // together, which lets the cached driver part be reused from row to row.
    const int sort = sortierung();
    if (sort == 1)
        s.sql += QStringLiteral("order by KARTEN.Kartennummer, TAGE.Datum ");
    else if (sort == 2)
        s.sql += QStringLiteral("order by KARTEN.PersonalNr, TAGE.Datum ");
    else
        s.sql += QStringLiteral("order by KARTEN.NachVorname, KARTEN.Kartennummer, TAGE.Datum ");
    s.sql = fertig(s.sql);
    return s;
}

GatheringSelect ActivityGathering::GetSchaublattSQL() const
{
    GatheringSelect s;
    // Both joined tables have a GefKM column, so the one of the sheet head is renamed to keep the
    // two apart. The result has one row per sheet event, with the head's fields repeated.
    s.sql = QStringLiteral("Select SBKOPF.Satzart, SBKOPF.ID_Karte, SBKOPF.ID_Fahrzeug, "
                           "SBKOPF.Datum, SBKOPF.Team, SBKOPF.KMBeginn, SBKOPF.KMEnde, "
                           "SBKOPF.GefKM SBGefKM, SBKOPF.AusgewKM, SBEREIGNISSE.Beginn, "
                           "SBEREIGNISSE.Ende, SBEREIGNISSE.Dauer, SBEREIGNISSE.Typ, "
                           "SBEREIGNISSE.GefKM, ") +
            QString::fromLatin1(kKartenFelder) +
            QStringLiteral(", FAHRZEUGE.VIN, FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, "
                           "FAHRZEUGE.FahrzeugNr from SBKOPF, KARTEN, FAHRZEUGE, SBEREIGNISSE "
                           "{FROMACL} Where SBKOPF.id_karte = KARTEN.id and SBKOPF.id_fahrzeug = "
                           "FAHRZEUGE.id and SBKOPF.ID = SBEREIGNISSE.ID_SBKopf and "
                           "SBKOPF.mandant = :Mandant {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = m_auswahl.Mandant;
    appendBedingungen(s, true);
    if (m_auswahl.Datum) {
        TDateTime von = 0, bis = 0;
        GetZeitraum(von, bis);
        s.sql += QStringLiteral("and ( ( SBKOPF.Beginn between :VonDatum1 and :BisDatum1 ) or ( "
                                "SBKOPF.Ende between :VonDatum2 and :BisDatum2 ) ) ");
        // The period appears twice in the condition under different parameter names, so each bound
        // is set twice.
        s.params[QStringLiteral("VonDatum1")] = von;
        s.params[QStringLiteral("VonDatum2")] = von;
        s.params[QStringLiteral("BisDatum1")] = bis;
        s.params[QStringLiteral("BisDatum2")] = bis;
    }
    const int sort = sortierung();
    if (sort == 1)
        s.sql += QStringLiteral("order by KARTEN.Kartennummer, SBKOPF.Datum ");
    else if (sort == 2)
        s.sql += QStringLiteral("order by KARTEN.PersonalNr, SBKOPF.Datum ");
    else
        s.sql += QStringLiteral("order by KARTEN.NachVorname, KARTEN.Kartennummer, SBKOPF.Datum ");
    s.sql = fertig(s.sql);
    return s;
}

GatheringSelect ActivityGathering::GetKorrekturSQL() const
{
    GatheringSelect s;
    s.sql =
        QStringLiteral("Select ") + QString::fromLatin1(kKartenFelder) +
        QStringLiteral(", EDITDIGITALEDATEN.ID, EDITDIGITALEDATEN.Mandant, "
                       "EDITDIGITALEDATEN.Satzart, EDITDIGITALEDATEN.ID_Karte, "
                       "EDITDIGITALEDATEN.Datum, EDITDIGITALEDATEN.Beginn, "
                       "EDITDIGITALEDATEN.Ende, EDITDIGITALEDATEN.LfdNr, EDITDIGITALEDATEN.Typ, "
                       "EDITDIGITALEDATEN.TypEdit, EDITDIGITALEDATEN.TypBeginn, "
                       "EDITDIGITALEDATEN.TypEnde, EDITDIGITALEDATEN.Herkunft, "
                       "EDITDIGITALEDATEN.Bemerkung from EDITDIGITALEDATEN, KARTEN {FROMACL} "
                       "where (EDITDIGITALEDATEN.id_karte = KARTEN.id) and "
                       "(EDITDIGITALEDATEN.Mandant = :Mandant ) {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = m_auswahl.Mandant;
    // The check run restricts the corrections by ranges, not by the card list.
    appendBedingungen(s, m_variant == GatheringVariant::Protokoll);
    if (m_auswahl.Datum) {
        TDateTime von = 0, bis = 0;
        GetZeitraum(von, bis);
        s.sql += QStringLiteral("and (EDITDIGITALEDATEN.Datum between :VonDatum and :BisDatum ) ");
        s.params[QStringLiteral("VonDatum")] = von;
        s.params[QStringLiteral("BisDatum")] = bis;
    }
    // LfdNr comes last, so among corrections with the same date, begin and end the first one
    // reaches AddEreignis before the later ones. The merge depends on this: the first changes the
    // listed event, the later ones find it.
    const QString rest =
        QStringLiteral("EDITDIGITALEDATEN.Datum, EDITDIGITALEDATEN.Beginn, EDITDIGITALEDATEN.Ende, "
                       "EDITDIGITALEDATEN.LfdNr ");
    const int sort = sortierung();
    if (sort == 1)
        s.sql += QStringLiteral("order by KARTEN.Kartennummer, ") + rest;
    else if (sort == 2)
        s.sql += QStringLiteral("order by KARTEN.PersonalNr, ") + rest;
    else
        s.sql += QStringLiteral("order by KARTEN.NachVorname, KARTEN.Kartennummer, ") + rest;
    s.sql = fertig(s.sql);
    return s;
}

// Runs only for Disposition, which looks at one driver. That is why name and card number are
// compared for equality with the "von" values and the "bis" values play no part.
GatheringSelect ActivityGathering::GetSonstigeZeitenSQL() const
{
    const GatheringSelection &a = m_auswahl;
    GatheringSelect s;
    s.sql = QStringLiteral(
        "select SONSTIGEZEITEN.*, KARTEN.kartennummer, KARTEN.nachname, KARTEN.vorname, "
        "KARTEN.PersonalNr, KARTEN.Gruppe1, KARTEN.Gruppe2, KARTEN.Gruppe3 from SONSTIGEZEITEN, "
        "KARTEN Where SONSTIGEZEITEN.Mandant = :Mandant and SONSTIGEZEITEN.id_karte = KARTEN.id ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    if (a.Name) {
        s.sql += QStringLiteral("and upper( KARTEN.NachVorname ) = :NachVorname ");
        s.params[QStringLiteral("NachVorname")] =
            GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname);
    }
    if (a.KartenNr) {
        s.sql += QStringLiteral("and KARTEN.kartennummer = :Kartennummer ");
        s.params[QStringLiteral("Kartennummer")] = a.KartenNrVon;
    }
    if (a.Datum) {
        // Other times are stored in local time: the period is not widened by a day.
        TDateTime von = DateOnly(a.DatumVon);
        TDateTime bis = DateOnly(a.DatumBis) + EndOfDayTime();
        if (a.Zeitdarstellung == 1) {
            von = LocalTimeToUTC(von);
            bis = LocalTimeToUTC(bis);
        }
        s.sql += QStringLiteral("and SONSTIGEZEITEN.Beginn between :VonDatum and :BisDatum ");
        s.params[QStringLiteral("VonDatum")] = von;
        s.params[QStringLiteral("BisDatum")] = bis;
    }
    s.sql +=
        QStringLiteral("order by KARTEN.NachVorname, KARTEN.Kartennummer, SONSTIGEZEITEN.Beginn ");
    return s;
}

// ---------------------------------------------------------------------------------------------
// Reading

bool ActivityGathering::laufe(THvbConnection *connection, const GatheringSelect &select, int art)
{
    // `art` selects the producer: 0 for archive days, 1 for chart sheets, 2 for corrections,
    // anything else for other times.
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(select.sql);
    BindSelectParams(q, select.params);
    // A select that cannot be opened leaves its error text in the list and returns false, which
    // keeps LeseDaten from starting the sources after it.
    if (!q.Open()) {
        addFehler(q.LastErrorText());
        return false;
    }
    m_selektiert += q.RecordCount();
    if (OnSelektiert)
        OnSelektiert(q.RecordCount());
    for (; !q.Eof() && !m_cancel; q.Next()) {
        if (art == 0)
            VerarbeiteZeile(q, false);
        else if (art == 1)
            VerarbeiteZeile(q, true);
        else if (art == 2)
            AddKorrektur(q);
        else
            AddSonstigeZeitenZeile(q);
        // The loop tests m_cancel before the next row, so a cancel set during Yield takes effect
        // without another row being processed.
        if (Yield && yieldDue())
            Yield();
    }
    q.Close();
    return true;
}

bool ActivityGathering::LeseDaten(THvbConnection *connection)
{
    // Repeated calls are cheap: until the selection changes, a complete reading is not repeated.
    if (!m_veraltet)
        return true;
    Clear();
    m_cancel = false;
    d->connection = connection;
    m_lastYield = QDateTime::currentMSecsSinceEpoch();
    const bool archiv = std::any_of(m_auswahl.Satzart.begin(), m_auswahl.Satzart.end(),
                                    [](int s) { return s != -1; });
    bool ok = true;
    if (archiv) {
        ok = laufe(connection, GetEreignisSQL(), 0);
        // Corrections follow the archive records because AddEreignis merges a first correction
        // into the event it corrects; read earlier, it would find nothing to merge into.
        if (ok && !m_cancel && m_auswahl.Korrekturen && m_variant != GatheringVariant::Disposition)
            ok = laufe(connection, GetKorrekturSQL(), 2);
    }
    if (ok && !m_cancel && m_auswahl.Schaublatt)
        ok = laufe(connection, GetSchaublattSQL(), 1);
    if (ok && !m_cancel && m_variant == GatheringVariant::Disposition)
        ok = laufe(connection, GetSonstigeZeitenSQL(), 3);
    // Only a reading that ran to its end makes the data current.
    m_veraltet = !ok || m_cancel;
    // A cancelled reading also returns true, as no select failed, but it stays marked as stale, so
    // the next call starts from the beginning.
    return ok;
}

void ActivityGathering::VerarbeiteZeile(const THvbQuery &row, bool schaublatt)
{
    if (schaublatt) {
        addSchaublattEreignis(row);
        return;
    }
    // Kinds 210, 400 and 1000 have producers of their own; the rest, such as 200 and 300, are read
    // as card files.
    const int satzart = intField(row, "Satzart");
    if (satzart == 210)
        readVuFile(row, satzart);
    else if (satzart == 400)
        addSonstigeZeiten(row, intField(row, "ID_Karte"), timeField(row, "Datum"));
    else if (satzart == 1000)
        addSchaublattEreignis(row);
    else
        readCardFile(row, satzart);
}

void FahrerAusKartenzeile(const THvbQuery &row, TRecUniEreignis &e)
{
    e.Kartennummer = field(row, "Kartennummer");
    e.Nachname = field(row, "Nachname");
    e.Vorname = field(row, "Vorname");
    e.Gruppe1 = field(row, "Gruppe1");
    e.Gruppe2 = field(row, "Gruppe2");
    e.Gruppe3 = field(row, "Gruppe3");
    e.PersonalNr = field(row, "PersonalNr");
}

// The counters record which sources know an event. A merge adds them up, so a span found under
// both 200 and 300 ends with 1 in the first and 1 in the second counter. Other kinds leave all
// three unchanged.
void SetZaehlerFuerSatzart(TRecUniEreignis &e, int satzart)
{
    if (satzart == 200)
        e.Zaehler[0] = 1; // C
    else if (satzart == 300)
        e.Zaehler[1] = 1; // CR
    else if (satzart == 210)
        e.Zaehler[2] = 1; // M
}

namespace {

/** The driver fields every producer takes from its query row. */
void fahrerAusZeile(const THvbQuery &row, TRecUniEreignis &e, bool gebDatum)
{
    FahrerAusKartenzeile(row, e);
    // This date is provisional: AddEreignis sets it again from the begin of the event, after any
    // conversion to local time.
    e.Datum = DateOnly(timeField(row, "Datum"));
    // The select for other times does not fetch KARTEN.GebDatum. It runs only for Disposition,
    // whose producers pass false here.
    if (gebDatum)
        e.GebDatum = timeField(row, "GebDatum");
}

void setRegistration(TRecUniEreignis &e, const QString &text)
{
    e.Uebernahmetext = text;
    e.RegNr = text;
}

} // namespace

/** Loads the row's archive file into an object (blob or disk); false after message 133. */
template <class Objekt, class loadData>
static bool loadArchiveFile(const THvbQuery &row, int archivmodus, const QString &datei,
                            loadData laden)
{
    // Modes 1 and 2 take the file's content from the row, any other mode reads it from disk by its
    // path. An empty content counts as a failed load.
    if (archivmodus == 1 || archivmodus == 2) {
        QByteArray inhalt = GetDTCODateiStream(row);
        if (inhalt.isEmpty())
            return false;
        // Bytes and buffer live only until this block ends, so the loader has to finish reading
        // before it returns and must not keep the device.
        QBuffer puffer(&inhalt);
        puffer.open(QIODevice::ReadOnly);
        return laden(&puffer, QString());
    }
    return laden(nullptr, datei);
}

void ActivityGathering::readCardFile(const THvbQuery &row, int satzart)
{
    const QString datei =
        ExpandArchivPfad(AddBackslash(field(row, "Dateipfad")) + field(row, "Dateiname"));
    // A row stands for one day, and a card file covers many days. The parsed card is therefore
    // kept, and rows that follow with the same path only look up their own day.
    if (datei != d->karteDatei || !d->karte) {
        d->karteDatei = datei;
        if (!d->karte) {
            d->karte = std::make_unique<TObjDTGKarte>();
            d->karte->SetSignaturPruefung(false);
        }
        d->karte->Clear();
        TObjDTGKarte &karte = *d->karte;
        const bool ok = loadArchiveFile<TObjDTGKarte>(
            row, m_auswahl.Archivmodus, datei, [&karte](QIODevice *stream, const QString &pfad) {
                return stream ? karte.LoadFromStream(*stream, false)
                              : karte.LoadFromFile(pfad, false);
            });
        if (!ok) {
            addFehler(MessageText(133, {datei}));
            d->karteDatei.clear(); // the next row of the same file tries again
            return;
        }
        // Belongs to loading, not to the row: it works on the whole list of activities and so runs
        // once per file.
        karte.VervollstaendigeTaetigkeiten(false);
    }
    TObjDTGKarte &karte = *d->karte;
    const TDateTime tag = DateOnly(timeField(row, "Datum"));
    const int anzahl = karte.GetTaetigkeitsAnzahl();
    // From the day's first activity to the next day.
    const int lo = karte.ErsteTaetigkeitAm(tag);
    // Holds what the activities of this day have in common; each event starts as a copy of it.
    TRecUniEreignis basis;
    fahrerAusZeile(row, basis, m_variant != GatheringVariant::Disposition);
    basis.Mandant = m_auswahl.Mandant;
    basis.ID_Karte = intField(row, "id");
    // Card data read by the vehicle unit (200) and by the card reader (300) both get origin 3.
    // Only the counters set below keep them apart.
    basis.Herkunft = 3;
    SetZaehlerFuerSatzart(basis, satzart);
    // Only Protokoll lets the user choose; the other variants show times without an inserted card
    // and hide unknown ones.
    const bool manuell =
        m_variant == GatheringVariant::Protokoll ? m_auswahl.UngesteckteZeiten : true;
    const bool unbekannt =
        m_variant == GatheringVariant::Protokoll ? m_auswahl.UnbekannteZeiten : false;
    for (int i = lo; i < anzahl; ++i) {
        const TFahrerEventsObj *a = karte.GetTaetigkeit(i);
        if (!a)
            continue;
        // Stopping here relies on the activities being in time order; a later day ends the search.
        if (DateOnly(a->Zeit) > tag)
            break;
        if (!TObjDTGKarte::IsEreignisSichtbar(*a, manuell, unbekannt))
            continue;
        TRecUniEreignis e = basis;
        karte.GetSpezifischeBedingungen(e.Bedingung, e.BedingungZeit, a->Zeit, a->Ende);
        const bool gesteckt = a->Kartenstatus == 0;
        // Fahrstatus means different things depending on the card. Without an inserted card, 0
        // marks an unknown activity, listed as Typ 4, while 1 marks a manual entry that keeps its
        // own kind. With an inserted card, 1 means a team, as the Team line below uses it.
        e.Typ = !gesteckt && a->Fahrstatus == 0 ? 4 : a->Aktivitaet;
        e.Beginn = a->Zeit;
        e.Ende = a->Ende;
        e.Dauer = a->Dauer;
        e.Team = gesteckt && a->Fahrstatus == 1 ? 1 : 0;
        e.KarteGesteckt = gesteckt ? 1 : 0;
        if (m_variant == GatheringVariant::Disposition && !gesteckt && a->Fahrstatus == 1)
            e.Flags[0] = 1; // entered by hand
        // A vehicle is taken over only for times with an inserted card. Without a registration the
        // Fahrzeug text stands in; otherwise nation and registration are joined by a blank.
        if (gesteckt) {
            e.RegLand = a->Nation;
            setRegistration(e, a->Kennzeichen.trimmed().isEmpty()
                                   ? a->Fahrzeug.trimmed()
                                   : GetNationText(a->Nation) + QLatin1Char(' ') +
                                         a->Kennzeichen.trimmed());
        }
        AddEreignis(e);
    }
}

void ActivityGathering::readVuFile(const THvbQuery &row, int satzart)
{
    const QString datei =
        ExpandArchivPfad(AddBackslash(field(row, "Dateipfad")) + field(row, "Dateiname"));
    // As with cards, the last file stays loaded for the rows that follow. Here a new object is
    // made for each file instead of clearing the old one.
    if (datei != d->feDatei || !d->fe) {
        d->feDatei = datei;
        d->fe = std::make_unique<TObjDTCO>();
        d->fe->SetSignaturPruefung(false);
        TObjDTCO &fe = *d->fe;
        const bool ok = loadArchiveFile<TObjDTCO>(
            row, m_auswahl.Archivmodus, datei, [&fe](QIODevice *stream, const QString &pfad) {
                return stream ? fe.LoadFromStream(*stream) : fe.LoadFromFile(pfad);
            });
        if (!ok) {
            addFehler(MessageText(133, {datei}));
            // Path and object are dropped together, so the next row of this file tries to load it
            // again instead of using a half-filled object.
            d->feDatei.clear();
            d->fe.reset();
            return;
        }
        fe.BuildLists(1);
    }
    TObjDTCO &fe = *d->fe;
    TDTCO_Rec_CardIdent ident;
    ident.Kartentyp = intField(row, "Kartentyp");
    ident.Nation = intField(row, "Mitgliedsstaat");
    ident.Nummer = field(row, "Identnummer");
    ident.Folgeindex = field(row, "ConsIndex");
    ident.Ersatzindex = field(row, "ReplIndex");
    ident.Erneuerungsindex = field(row, "RenewIndex");
    // The row's card and the cards in the file go through the same key function, so they can be
    // compared as texts.
    const QString schluessel = GetKartenSchluessel(ident);
    const TDateTime tag = DateOnly(timeField(row, "Datum"));
    TRecUniEreignis basis;
    fahrerAusZeile(row, basis, m_variant != GatheringVariant::Disposition);
    basis.Mandant = m_auswahl.Mandant;
    basis.ID_Karte = -1;
    basis.Herkunft = 7;
    SetZaehlerFuerSatzart(basis, satzart);
    setRegistration(basis, fe.GetKennzeichenMitLand());
    const auto &fahrer = fe.GetFahrerListe();
    for (int i = 0; i < fahrer.Count(); ++i) {
        const TObjFahrerEintrag *eintrag = fahrer.Object(i);
        if (!eintrag || !eintrag->Karte)
            continue;
        // The search goes on after a match without the wanted day, because the same card may
        // appear in more than one driver entry.
        if (GetKartenSchluessel(eintrag->Karte->Karte) != schluessel)
            continue;
        for (int t = 0; t < eintrag->Tage.Count(); ++t) {
            const TObjTagesEintrag *tagEintrag = eintrag->Tage.Object(t);
            if (!tagEintrag)
                continue;
            const TDateTime datum = DateOnly(tagEintrag->Datum);
            if (datum < tag)
                continue;
            // Days are expected in ascending order: once a later day is reached, the wanted one is
            // not in the list and the whole search ends.
            if (datum > tag)
                return;
            for (int j = 0; j < tagEintrag->Taetigkeiten.Count(); ++j) {
                const TDTCO_Obj_Taetigkeiten *a = tagEintrag->Taetigkeiten.Object(j);
                // Only times with an inserted card can be assigned to this driver, so
                // KarteGesteckt is 1 for each event made here.
                if (!a || a->Art != DTCOArt::Taetigkeit || a->KarteNichtGesteckt != 0)
                    continue;
                TRecUniEreignis e = basis;
                e.Typ = a->Taetigkeit;
                e.Beginn = a->Beginn;
                e.Ende = a->Ende;
                e.Dauer = a->Dauer;
                e.Team = m_variant != GatheringVariant::Protokoll && a->Team != 0 ? 1 : 0;
                e.KarteGesteckt = 1;
                AddEreignis(e);
            }
            return;
        }
    }
}

void ActivityGathering::addSonstigeZeiten(const THvbQuery &row, int idKarte, TDateTime tag)
{
    // The table object is made on first use and kept for the rows after it, since a reading can
    // ask for many days.
    if (!d->sonstige) {
        d->sonstige = std::make_unique<TObjSonstigeZeiten>(d->connection);
        d->sonstige->SetSprache(m_auswahl.Sprache);
    }
    TObjSonstigeZeiten &sz = *d->sonstige;
    const auto &saetze = sz.LeseTag(m_auswahl.Mandant, idKarte, tag);
    if (saetze.empty())
        return;
    TRecUniEreignis basis;
    fahrerAusZeile(row, basis, m_variant != GatheringVariant::Disposition);
    basis.Datum = DateOnly(tag);
    basis.Herkunft = 9;
    for (const auto &satz : saetze) {
        TRecUniEreignis e = basis;
        // Protokoll lists other times as a kind of their own, Typ 5, whatever their group; the
        // other variants count them as the activity the group stands for.
        if (m_variant == GatheringVariant::Protokoll) {
            e.Typ = 5;
        } else {
            // The group's activity kind (1-based) says what the time counts as; none: skipped.
            const int wert = sz.GetGruppenWert(satz->Rec.Zeitgruppe);
            if (wert <= 0)
                continue;
            // Moves the 1-based group value to the 0-based activity kind: a value of 3 becomes Typ
            // 2.
            e.Typ = wert - 1;
        }
        e.TypText = satz->Gruppenname;
        e.Zahl1 = satz->Rec.Zeitgruppe;
        e.Beginn = satz->Rec.Beginn;
        e.Ende = satz->Rec.Ende;
        e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
        AddEreignis(e);
    }
}

// The row only names card and day, and the records are read by day. Two rows of one day therefore
// deliver the same records twice; the second pass meets the keys of the first and adds no entry.
void ActivityGathering::AddSonstigeZeitenZeile(const THvbQuery &row)
{
    addSonstigeZeiten(row, intField(row, "ID_Karte"), timeField(row, "Datum"));
}

void ActivityGathering::addSchaublattEreignis(const THvbQuery &row)
{
    TRecUniEreignis e;
    fahrerAusZeile(row, e, m_variant != GatheringVariant::Disposition);
    e.Mandant = m_auswahl.Mandant;
    e.ID_Karte = intField(row, "ID_Karte");
    e.Typ = intField(row, "Typ");
    e.Beginn = timeField(row, "Beginn");
    e.Ende = timeField(row, "Ende");
    e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
    const int land = intField(row, "RegLand");
    e.RegLand = land;
    // The separator differs by variant, so the same vehicle reads "D B-XY 1" in Protokoll and
    // "D/B-XY 1" elsewhere, given the nation text "D".
    const QString trenner =
        m_variant == GatheringVariant::Protokoll ? QStringLiteral(" ") : QStringLiteral("/");
    setRegistration(e, GetNationText(land) + trenner + field(row, "RegNr").trimmed());
    if (m_variant == GatheringVariant::Protokoll)
        e.TypText = GetTypText(e.Typ);
    else
        e.Team = intField(row, "Team") == 1 ? 1 : 0;
    // Origin 2 is one of those that never replace the origin of a listed event in a merge.
    e.Herkunft = 2;
    AddEreignis(e);
}

void ActivityGathering::AddKorrektur(const THvbQuery &row)
{
    TRecUniEreignis e;
    fahrerAusZeile(row, e, true);
    e.Mandant = intField(row, "Mandant");
    e.ID_Karte = intField(row, "ID_Karte");
    e.ID = -1; // vehicle
    e.Typ = intField(row, "Typ");
    // Typ keeps the recorded kind, which goes into the key and finds the recorded event; TypEdit
    // is the corrected kind and supplies the displayed text.
    e.TypEdit = intField(row, "TypEdit");
    e.TypText = GetTypText(e.TypEdit);
    e.Beginn = timeField(row, "Beginn");
    e.Ende = timeField(row, "Ende");
    e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
    // The field holds one byte. Clamping maps 300 to 255, where a bare cast would wrap it to 44
    // and so to another origin.
    e.Herkunft = std::uint8_t(std::clamp(intField(row, "Herkunft"), 0, 255));
    e.Bemerkung = field(row, "Bemerkung");
    e.Bearbeitet = 1;
    e.LfdNr = intField(row, "LfdNr");
    e.TypBeginn = timeField(row, "TypBeginn");
    e.TypEnde = timeField(row, "TypEnde");
    if (e.LfdNr > 1) {
        // A later correction counts the file it stands for.
        if (e.Herkunft == 3 || e.Herkunft == 4)
            e.Zaehler[1] += 1;
        else if (e.Herkunft == 5 || e.Herkunft == 6)
            e.Zaehler[0] += 1;
        else if (e.Herkunft == 7 || e.Herkunft == 8)
            e.Zaehler[2] += 1;
    }
    AddEreignis(e);
}

// ---------------------------------------------------------------------------------------------
// Merging

QString ActivityGathering::GetEreignisSchluessel(const TRecUniEreignis &e) const
{
    // Builds the key as text, with the same driver widths as fahrerTeil. The two have to change
    // together, or this text no longer agrees with what Schluessel returns.
    QString fahrer;
    if (m_variant == GatheringVariant::Disposition)
        fahrer = pad(e.Kartennummer, 30);
    else if (m_auswahl.Sortierung == 1)
        fahrer = pad(e.Kartennummer, 30);
    else if (m_auswahl.Sortierung == 2)
        fahrer = pad(e.PersonalNr, 20);
    else
        fahrer = pad(e.Nachname, 36) + pad(e.Vorname, 36) + pad(e.Kartennummer, 20);
    return fahrer + QString::fromLatin1(zeitSchluessel(e));
}

QByteArray ActivityGathering::zeitSchluessel(const TRecUniEreignis &e) const
{
    TDateTime beginn = e.Beginn, ende = e.Ende;
    // A span recorded from 08:00 to 09:00 and corrected to end at 09:30 has TypEnde 09:00. Its key
    // uses 09:00, matches the recorded event, and the merge then moves the end. A missing time is
    // 0 and leaves the correction's own value in place.
    if (e.Bearbeitet != 0 && e.LfdNr == 1 && m_variant != GatheringVariant::Disposition) {
        // A first correction is keyed on the span it corrects.
        if (e.TypBeginn > 0)
            beginn = e.TypBeginn;
        if (e.TypEnde > 0)
            ende = e.TypEnde;
    }
    QByteArray out;
    // Two stamps of 12 characters and two digits for the activity kind make 26.
    out.reserve(26);
    AppendMinuteStamp(out, beginn);
    AppendMinuteStamp(out, ende);
    // Different activities of one span stay apart: none is merged away.
    const int typ = std::clamp(e.Typ, 0, 99);
    // Two digits keep the width fixed, so that byte order equals number order: Typ 4 becomes "04"
    // and sorts before "10".
    out.append(char('0' + typ / 10)).append(char('0' + typ % 10));
    return out;
}

// Tells whether the event belongs to the period. For Disposition it also cuts the event to the
// period, which is why the parameter is not const and AddEreignis compares the times before and
// after. Without a date restriction everything passes unchanged.
bool ActivityGathering::IstImZeitraum(TRecUniEreignis &e) const
{
    if (!m_auswahl.Datum)
        return true;
    const TDateTime von = DateOnly(m_auswahl.DatumVon);
    const TDateTime bis = DateOnly(m_auswahl.DatumBis) + EndOfDayTime();
    if (m_variant == GatheringVariant::Disposition) {
        // The test asks for overlap, not containment. With a period starting on 10 March, an event
        // from 22:00 on the 9th to 06:00 on the 10th is kept, begins at midnight and lasts six
        // hours.
        if (!(von <= e.Ende && e.Beginn <= bis))
            return false;
        e.Beginn = std::max(e.Beginn, von);
        e.Ende = std::min(e.Ende, bis);
        e.Dauer = e.Ende > e.Beginn ? TruncToMinute(false, e.Ende - e.Beginn) : 0;
        e.Datum = DateOnly(e.Beginn);
        return true;
    }
    // The queries read the day before a local period: its events are dropped here.
    if (m_auswahl.Zeitdarstellung != 1)
        return true;
    const TDateTime tag = DateOnly(e.Datum);
    // Relies on AddEreignis having set Datum from the local begin; the UTC day could be the day
    // before.
    return tag >= DateOnly(m_auswahl.DatumVon) && tag <= DateOnly(m_auswahl.DatumBis);
}

// Returns the DriverPart as an untyped pointer, which AddEreignis casts back, because the type is
// known only in this source file.
const void *ActivityGathering::fahrerTeil(const TRecUniEreignis &e)
{
    // Consecutive events mostly belong to one driver: his key part is made once.
    Impl::LastDriver &l = d->last;
    // All four fields are compared because each of them is part of the key in at least one order.
    // The remembered part is reset by SetSelection and Clear.
    if (l.part && l.Kartennummer == e.Kartennummer && l.Nachname == e.Nachname &&
        l.Vorname == e.Vorname && l.PersonalNr == e.PersonalNr)
        return l.part;
    QString fahrer;
    if (m_variant == GatheringVariant::Disposition || m_auswahl.Sortierung == 1)
        fahrer = pad(e.Kartennummer, 30);
    else if (m_auswahl.Sortierung == 2)
        fahrer = pad(e.PersonalNr, 20);
    else
        fahrer = pad(e.Nachname, 36) + pad(e.Vorname, 36) + pad(e.Kartennummer, 20);
    l.Kartennummer = e.Kartennummer;
    l.Nachname = e.Nachname;
    l.Vorname = e.Vorname;
    l.PersonalNr = e.PersonalNr;
    l.part = d->driverPart(fahrer);
    return l.part;
}

// Brings one event into the list. Conversion has to come first, since date, key and period check
// all work with the converted times.
void ActivityGathering::AddEreignis(const TRecUniEreignis &event)
{
    TRecUniEreignis e = event;
    // Origin 9, the other times, is left as stored, and so is origin 0; shifting them would move
    // them by the local offset.
    if (m_auswahl.Zeitdarstellung == 1 && e.Herkunft != 0 && e.Herkunft != 9) {
        e.Beginn = UTCToLocalWenn(true, e.Beginn);
        e.Ende = UTCToLocalWenn(true, e.Ende);
        // The corrected span has to follow into local time as well, because zeitSchluessel builds
        // the key of a first correction from it and the listed events are keyed in local time.
        if (m_variant != GatheringVariant::Disposition) {
            if (e.TypBeginn > 0)
                e.TypBeginn = UTCToLocalWenn(true, e.TypBeginn);
            if (e.TypEnde > 0)
                e.TypEnde = UTCToLocalWenn(true, e.TypEnde);
        }
        if (m_variant == GatheringVariant::Pruefung && e.Bedingung > 0 && e.BedingungZeit > 0)
            e.BedingungZeit = UTCToLocalWenn(true, e.BedingungZeit);
    }
    // An event at 23:30 UTC, shown one hour ahead, belongs to the next day.
    e.Datum = DateOnly(e.Beginn);

    EventKey key{static_cast<const DriverPart *>(fahrerTeil(e)), zeitSchluessel(e)};
    auto it = d->events.find(key);
    const bool protokoll = m_variant == GatheringVariant::Protokoll;
    const bool dispo = m_variant == GatheringVariant::Disposition;
    // Later corrections take this branch even when their key is listed, so that they never merge;
    // the test further down then drops them.
    if (it == d->events.end() || (!dispo && e.LfdNr >= 2)) {
        if (protokoll) {
            // Corrections carry no vehicle of their own. One that is listed as a new entry takes
            // the registration remembered from the last correction merged, and an uncorrected
            // event ends that memory, so it does not reach unrelated corrections.
            if (e.Bearbeitet != 0)
                setRegistration(e, m_letztesKennzeichen);
            else
                m_letztesKennzeichen.clear();
        }
        if (it != d->events.end())
            return; // one entry per key: a later correction of a listed span adds nothing
        // Kept to notice whether the period check has cut the event, in which case the key no
        // longer fits.
        const TDateTime beginn = e.Beginn, ende = e.Ende;
        if (!IstImZeitraum(e))
            return;
        auto obj = std::make_unique<TObjUniEreignis>();
        obj->AssignRec(e);
        if (e.Beginn != beginn || e.Ende != ende) {
            // Clipped to the period: listed under the key of its clipped span.
            key.rest = zeitSchluessel(*obj);
            // Events that differ only outside the period become equal once cut; the first one
            // stays.
            if (d->events.find(key) != d->events.end())
                return;
        }
        d->events.emplace(std::move(key), std::move(obj));
        d->dirty = true;
        return;
    }

    // Merged into the listed event; only the fields the merge changes are touched.
    TObjUniEreignis &r = *it->second;
    // Renews the duration only for an end after the begin; otherwise the former duration stays.
    const auto neueDauer = [&r] {
        if (r.Ende > r.Beginn)
            r.Dauer = TruncToMinute(false, r.Ende - r.Beginn);
    };
    if (dispo) {
        if (r.Uebernahmetext.isEmpty())
            setRegistration(r, e.Uebernahmetext.trimmed());
        if (e.Ende > r.Ende) {
            r.Ende = e.Ende;
            neueDauer();
        }
        // Origins 0, 2 and 9 do not replace what is listed: a card event (3) that meets a chart
        // sheet (2) stays 3, while one that meets vehicle unit data (7) becomes 7.
        if (e.Herkunft != 0 && e.Herkunft != 2 && e.Herkunft != 9)
            r.Herkunft = e.Herkunft;
        return;
    }
    // Counts how often each source reported this span, across all merges.
    for (std::size_t i = 0; i < 3; ++i)
        r.Zaehler[i] += e.Zaehler[i];
    if (r.Uebernahmetext.isEmpty())
        setRegistration(r, e.Uebernahmetext.trimmed());
    const bool ersteKorrektur = e.Bearbeitet != 0 && e.LfdNr == 1;
    // Other events can only extend the end, and only for the same activity. A first correction
    // sets it in either direction, so an event recorded until 09:00 can be shortened to 08:45.
    if ((e.Ende > r.Ende && e.Typ == r.Typ) || ersteKorrektur) {
        r.Ende = e.Ende;
        neueDauer();
    }
    if (e.Herkunft != 0 && e.Herkunft != 2 && e.Herkunft != 9)
        r.Herkunft = e.Herkunft;
    if (e.Bearbeitet != 0) {
        // Starts from a copy of the listed event, so that the summed counters, driver and vehicle
        // survive, and replaces only what the correction says.
        TRecUniEreignis k = r;
        k.Bearbeitet = e.Bearbeitet;
        k.LfdNr = e.LfdNr;
        k.Typ = e.Typ;
        k.TypEdit = e.TypEdit;
        k.TypText = e.TypText;
        k.Bemerkung = e.Bemerkung;
        k.TypBeginn = e.TypBeginn;
        k.TypEnde = e.TypEnde;
        r.AssignRec(k);
        if (protokoll)
            m_letztesKennzeichen = r.Uebernahmetext;
    }
}
