/*
 * Reads driver activities from archived card files, manually entered times and disc records, and
 * sums them into day values for a grid or for further use. LeseDaten builds the selects from the
 * selection, and readSelect turns their rows into events that point into shared driver tables.
 * BaueTageswerte needs these events: it has arrange sort and merge them, cuts them at midnight and
 * adds the pieces to one open day value until card or day changes. A new event marks the sorted
 * list and the night index as outdated, and both are rebuilt on demand. The free functions check
 * the selection and build selects without the class.
 */
#include "fo_TagesprotokollFahrer_logic.h"

#include "DebugOutput.h"
#include "HvbMain.h"
#include "activity_gathering.h"
#include "c1030c.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTGKarte.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"

#include <QBuffer>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using DayClock::dayNumber;
using DayClock::floorDiv;
using DayClock::fromMs;
using DayClock::kMsPerDay;
using DayClock::toMs;

// Keeps the comma even when the first name is empty; the driver table builds its own name, which
// leaves it out.
QString nameVorname(const QString &nachname, const QString &vorname)
{
    return nachname + QStringLiteral(", ") + vorname;
}

QString keineAuswahl()
{
    return TranslateText("Keine Auswahl (alle Daten)");
}

QString zeitText(TDateTime zeit)
{
    return FormatDateTimePattern(QStringLiteral("hh:nn"), zeit);
}

/** The driver day columns with the activities and their sum, then `nacht` and the groups. */
std::vector<TRecGridColumn> protokollSpalten(std::initializer_list<TRecGridColumn> nacht)
{
    // writeDayValue addresses cells by position and depends on this order: the day columns take 0
    // to 7, the six activities 8 to 13, the sum 14, and the night columns, if there are some, 15
    // to 17. The groups and the personnel number follow. A column added or moved here has to be
    // followed there.
    std::vector<TRecGridColumn> spalten = TagesSpalten({}, {{"", 0, 5, 1, 8},
                                                            {"", 1, 5, 1, 8},
                                                            {"", 2, 5, 1, 8},
                                                            {"", 3, 5, 1, 8},
                                                            {"", 4, 5, 1, 8},
                                                            {"", 5, 5, 1, 8},
                                                            {"Summe", -1, 5, 1, 8}});
    spalten.insert(spalten.end(), nacht);
    spalten.insert(spalten.end(), {{"Gruppe 1", -1, 15, 0, 9},
                                   {"Gruppe 2", -1, 15, 0, 9},
                                   {"Gruppe 3", -1, 15, 0, 9},
                                   {"Personalnummer", -1, 15, 0, 9}});
    return spalten;
}

// The tables hold untranslated captions; spaltenKopf translates them when a header is built.
const std::vector<TRecGridColumn> kTagesSpalten = protokollSpalten({});
const std::vector<TRecGridColumn> kNachtSpalten =
    protokollSpalten({{"", 6, 5, 1, 8}, {"", 7, 5, 1, 8}, {"", 8, 5, 1, 8}});

/** The short name of a grid column's activity index (night columns: rest, work, driving). */
QString spaltenKopf(const TRecGridColumn &spalte)
{
    if (spalte.Taetigkeit < 0)
        return TranslateText(spalte.Caption);
    // The indexes 6 to 8 are night columns and lead back to the activity kinds 0, 2 and 3: index 7
    // takes night[1] and gets the short name of kind 2. An index above 8 would read past the
    // array.
    static const int night[] = {0, 2, 3};
    const int index = spalte.Taetigkeit <= 5 ? spalte.Taetigkeit : night[spalte.Taetigkeit - 6];
    return Fahrerprotokoll::TaetigkeitKurztext(index);
}

/**
 * The pictures of the activity column headers: the six activity kinds, and the night columns
 * of rest, work and driving, named as the window's hidden images.
 */
struct KopfBilder
{
    Fahrerprotokoll::TaetigkeitsBilder taetigkeiten;
    QImage imEventNachtRZ = Fahrerprotokoll::NachtBild(0);
    QImage imEventNachtAZ = Fahrerprotokoll::NachtBild(2);
    QImage imEventNachtLZ = Fahrerprotokoll::NachtBild(3);

    /** The picture of a column's activity index (0 to 5 the kinds, 6 to 8 the night columns). */
    const QImage *Bild(int taetigkeit) const
    {
        // Returns a pointer into this object, so the object has to live as long as the picture is
        // in use.
        const QImage *nacht[] = {&imEventNachtRZ, &imEventNachtAZ, &imEventNachtLZ};
        return taetigkeit >= 6 && taetigkeit <= 8 ? nacht[taetigkeit - 6]
                                                  : taetigkeiten.Bild(taetigkeit);
    }
};

} // namespace

// The archive select binds four record kinds each time, so an entry with fewer kinds repeats one
// of them to fill the places. Four times -1 means no archive records at all, and LeseDaten then
// skips that select. The Schaublatt flag adds the disc select, alone or next to the archive.
const std::array<TRecFahrerHerkunft, 8> &FahrerHerkunftTabelle()
{
    static const std::array<TRecFahrerHerkunft, 8> tabelle = {{
        {"Fahrerkartendaten von der Fahrzeugeinheit",
         true,
         true,
         true,
         {200, 200, 200, 200},
         false},
        {"Fahrerkartendaten vom Kartenleser", true, true, true, {300, 300, 300, 300}, false},
        {"Alle Fahrerkartendaten von FE und Kartenleser",
         true,
         true,
         true,
         {200, 300, 300, 300},
         false},
        {"Fahrerdaten von FE-Download", true, false, true, {210, 210, 210, 210}, false},
        {"Fahrerdaten sonstige Zeiten (manuell)", true, false, false, {400, 400, 400, 400}, false},
        {"Fahrerschaublattdaten", true, true, true, {-1, -1, -1, -1}, true},
        {"Alle Fahrerkarten- und Schaublattdaten", true, false, true, {200, 300, 300, 300}, true},
        {"Alle Fahrerdaten", true, true, true, {200, 210, 300, 400}, true},
    }};
    return tabelle;
}

// The pointers lead into the static table and stay valid. DriverProtocolSelection::Herkunft counts
// positions in this filtered list, not in the full table.
std::vector<const TRecFahrerHerkunft *> TagesprotokollHerkuenfte()
{
    std::vector<const TRecFahrerHerkunft *> out;
    for (const TRecFahrerHerkunft &h : FahrerHerkunftTabelle()) {
        if (h.Tagesprotokoll)
            out.push_back(&h);
    }
    return out;
}

// An explicit entry wins over the index. The index is forced into the list, so -1 gives the first
// entry and a number too high the last. The list must not be empty, or the upper bound would be
// -1.
const TRecFahrerHerkunft &GewaehlteHerkunft(const DriverProtocolSelection &a)
{
    if (a.HerkunftEintrag)
        return *a.HerkunftEintrag;
    const auto herkuenfte = TagesprotokollHerkuenfte();
    return *herkuenfte[std::size_t(std::clamp<int>(a.Herkunft, 0, int(herkuenfte.size()) - 1))];
}

std::vector<int> ParseFahrerIDs(const QString &liste, bool *ok)
{
    return ParseSelectedIDs(liste, ok);
}

std::vector<SelectionError> CheckPlausibilitaet(const DriverProtocolSelection &a,
                                                THvbConnection *connection)
{
    std::vector<SelectionError> fehler;
    auto add = [&](int nummer, const char *control) {
        fehler.push_back({nummer, MessageText(nummer), QString::fromLatin1(control)});
    };
    // The union drops equal rows, so a single row means that the number of all cards equals the
    // number of cards without a personnel number, and sorting by it makes no sense. With 120
    // cards, 120 without a number give one row and error 368, while 30 without a number give two
    // rows and no error.
    if (a.Deutsch && (a.Sortierung == 2 || a.PersonalNrJedeSortierung) && connection) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select count(*) Anzahl from KARTEN union Select count(*) Anzahl "
                                "from KARTEN where PersonalNr is Null"));
        if (q.Open() && q.RecordCount() == 1)
            add(368, "cbSortierung");
    }
    // Each range is checked only when its switch is on, and equal bounds pass. Names are compared
    // by a key of last and first name, not by the last name alone.
    if (a.Name && GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname) >
                      GetNamensSchluessel(a.NameBisNachname, a.NameBisVorname))
        add(82, "cbNameVon");
    if (a.KartenNr && a.KartenNrVon > a.KartenNrBis)
        add(83, "cbKartenNrVon");
    static const char *const gruppen[] = {"edGruppe1Von", "edGruppe2Von", "edGruppe3Von"};
    // The error number and the control follow the group: for i = 1 the message is 122 and the
    // control "edGruppe2Von".
    for (int i = 0; i < 3; ++i) {
        if (a.Gruppe[std::size_t(i)] && a.GruppeVon[std::size_t(i)] > a.GruppeBis[std::size_t(i)])
            add(121 + i, gruppen[i]);
    }
    // Only the days count, so a period within one day passes whatever times the two values carry.
    if (a.Datum && DateOnly(a.DatumBis) < DateOnly(a.DatumVon))
        add(50, "edDatumVon");
    return fehler;
}

namespace {

/** The conditions both selects share, in their order; the period and the order follow. */
void bedingungen(const DriverProtocolSelection &a, ProtocolSelect &s)
{
    AppendFahrerBereiche(s, a, QStringLiteral("Karten"));
    if (a.KartenAuswahl) {
        // The stored list never becomes statement text: only parsed integers do.
        bool ok = true;
        const std::vector<int> ids = ParseFahrerIDs(a.SelectedFahrerIDs, &ok);
        if (!ok)
            WriteDebug(QStringLiteral("card selection list dropped (not a list of IDs): %1")
                           .arg(a.SelectedFahrerIDs.left(80)),
                       DebugError, TDebugSender::Named(QStringLiteral("TfoTagesprotokollFahrer")));
        // An empty list adds no condition, so the select then takes the cards that the other
        // conditions admit. GetAuswahl shows "Alle" for this case.
        if (!ids.empty()) {
            QStringList texte;
            for (int id : ids)
                texte << QString::number(id);
            s.sql += QStringLiteral(" and ( KARTEN.ID in (") + texte.join(QLatin1Char(',')) +
                     QStringLiteral(") ) ");
        }
    }
    AppendGruppenBereiche(s, a, QStringLiteral("Karten"));
}

// Writes the bounds without looking at the Datum switch, which the callers ask first. The end
// covers the whole last day.
void zeitraum(const DriverProtocolSelection &a, TDateTime &von, TDateTime &bis)
{
    von = DateOnly(a.DatumVon);
    bis = DateOnly(a.DatumBis) + EndOfDayTime();
    // Local time needs a day of lead, because an activity from the evening before can reach into
    // the first local day. Without night hours the bounds are also turned into UTC: for 10 March
    // at UTC+1 the start is midnight of 9 March, which is 23:00 UTC on 8 March. writeDayValue
    // drops the surplus days again.
    if (a.Zeitdarstellung == 1) {
        if (a.Nachtstunden) {
            von -= 1;
        } else {
            von = LocalTimeToUTC(von - 1);
            bis = LocalTimeToUTC(bis);
        }
    }
}

QString mitACL(QString sql, const ProtocolAccessList &replaceACL)
{
    // Table names in upper case, as the tables are created: servers on case-sensitive file
    // systems tell "Karten" from "KARTEN".
    static const QRegularExpression tabellen(
        QStringLiteral("\\b(Karten|Tage|Archivdateien|SBKopf|SBEreignisse|Fahrzeuge)\\b"));
    QString out;
    qsizetype pos = 0;
    // Rebuilds the text from the pieces between the matches, with pos at the end of the last one.
    // Only whole words match: "Karten.Kartennummer" becomes "KARTEN.Kartennummer", and the column
    // name keeps its case.
    for (auto it = tabellen.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        out += sql.mid(pos, m.capturedStart() - pos) + m.captured().toUpper();
        pos = m.capturedEnd();
    }
    sql = out + sql.mid(pos);
    // Runs after the upper-casing, so the callback sees the final table names, and before the
    // placeholders are removed, so it can still find them.
    if (replaceACL)
        sql = replaceACL(sql);
    // Without the rights layer the placeholders stand for nothing.
    sql.replace(QLatin1String("{FROMACL}"), QString());
    sql.replace(QLatin1String("{WHEREACL}"), QString());
    return sql;
}

// Both selects return the same card columns, so FahrerAusKartenzeile can fill the driver fields
// from a row of either.
const char *const kKartenFelder =
    "Karten.id, Karten.Nachname, Karten.Vorname, Karten.NachVorname, Karten.GebDatum, "
    "Karten.Kartennummer, Karten.Kartentyp, Karten.Mitgliedsstaat, Karten.Identnummer, "
    "Karten.ConsIndex, Karten.ReplIndex, Karten.RenewIndex, Karten.Gruppe1, Karten.Gruppe2, "
    "Karten.Gruppe3, Karten.PersonalNr, Karten.Basisgehalt, Karten.ArbeitsstundenTag, "
    "Karten.StreckenkostenKZ, Karten.BonusKZ, Karten.FahrerZuschlagKZ, Karten.TourismusfahrtenKZ";

} // namespace

void AppendDriverConditions(const DriverProtocolSelection &auswahl, ProtocolSelect &select)
{
    bedingungen(auswahl, select);
}

void DriverSelectionPeriod(const DriverProtocolSelection &auswahl, TDateTime &von, TDateTime &bis)
{
    zeitraum(auswahl, von, bis);
}

void BindProtocolSelect(THvbQuery &query, const ProtocolSelect &select)
{
    BindSelectParams(query, select.params);
}

// The caller owns the query and reads it after a true return. Connection and text are set before
// the parameters are bound.
bool OpenProtocolSelect(THvbQuery &query, THvbConnection *connection, const ProtocolSelect &select)
{
    query.SetConnection(connection);
    query.SetSQL(select.sql);
    BindProtocolSelect(query, select);
    return query.Open();
}

QString WithProtocolAccessList(QString sql, const ProtocolAccessList &replaceACL)
{
    return mitACL(std::move(sql), replaceACL);
}

// A disc belongs to the period as soon as its begin or its end lies in it. Both dates are bound
// under two names each, so no parameter name occurs twice in the statement. The fragment starts
// with "and" and needs a condition before it.
void AppendDiscHeaderPeriod(ProtocolSelect &s, const QString &table, TDateTime von, TDateTime bis)
{
    s.sql += QStringLiteral("and ( ( ") + table +
             QStringLiteral(".Beginn between :VonDatum1 and :BisDatum1 ) or ( ") + table +
             QStringLiteral(".Ende between :VonDatum2 and :BisDatum2 ) ) ");
    s.params[QStringLiteral("VonDatum1")] = von;
    s.params[QStringLiteral("VonDatum2")] = von;
    s.params[QStringLiteral("BisDatum1")] = bis;
    s.params[QStringLiteral("BisDatum2")] = bis;
}

namespace {

/**
 * The order of a select of days of `tabelle`: an export run's rows of its export mark by
 * personnel number and `exportOrder`, else by the chosen sort and the day.
 */
void appendOrder(const DriverProtocolSelection &a, ProtocolSelect &s, const QString &tabelle,
                 const QString &exportOrder)
{
    // A mark of 0 or more means an export run, which wins over the chosen sort. This branch adds a
    // condition as well as an order, so the call has to come after all other conditions.
    if (a.Export6 >= 0) {
        s.sql +=
            QStringLiteral(" and %1.Export6 = :Export6 order by Karten.PersonalNr, ").arg(tabelle) +
            exportOrder;
        // The order matters beyond the select: arrange keeps the arrival order among events with
        // the same key, so the row read first becomes the base of a merged event.
        s.params[QStringLiteral("Export6")] = a.Export6;
    } else if (a.NachPersonalNr || a.Sortierung == 2) {
        s.sql += QStringLiteral("order by Karten.PersonalNr, %1.Datum ").arg(tabelle);
    } else if (a.Sortierung == 1) {
        s.sql += QStringLiteral("order by Karten.Kartennummer, %1.Datum ").arg(tabelle);
    } else {
        s.sql += QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, %1.Datum ")
                     .arg(tabelle);
    }
}

} // namespace

ProtocolSelect ArchivTageSelect(const DriverProtocolSelection &a,
                                const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s;
    // The left join keeps days that have no archive file; an inner join would lose them. The two
    // placeholders mark where the rights layer may add tables and conditions, and mitACL removes
    // what is left of them.
    s.sql = QStringLiteral("Select ") + QString::fromLatin1(kKartenFelder) +
            QStringLiteral(
                ", Tage.ID, Tage.Satzart, Tage.ID_Karte, Tage.ID_Fahrzeug, Tage.Datum, "
                "Tage.Beginn, Tage.Ende, Archivdateien.Dateiname, Archivdateien.Dateipfad, "
                "Archivdateien.DTCODatei from Tage left join Archivdateien on Archivdateien.id = "
                "Tage.id_archivdatei, Karten {FROMACL} where (Tage.id_karte = Karten.id) and "
                "(Tage.Mandant = :Mandant) and (Tage.Satzart in (:Satzart1, :Satzart2, "
                ":Satzart3, :Satzart4) ) {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    const TRecFahrerHerkunft &h = GewaehlteHerkunft(a);
    // Binds :Satzart1 to :Satzart4 from the places 0 to 3. An entry 200, 300, 300, 300 asks for
    // two kinds; the repeats change nothing inside the "in" list.
    for (int i = 0; i < 4; ++i)
        s.params[QStringLiteral("Satzart%1").arg(i + 1)] = h.Satzart[std::size_t(i)];
    bedingungen(a, s);
    // Without the switch the select has no time limit and takes all days of the chosen cards.
    if (a.Datum) {
        TDateTime von = 0, bis = 0;
        zeitraum(a, von, bis);
        s.sql += QStringLiteral("and Tage.Datum between :VonDatum and :BisDatum ");
        s.params[QStringLiteral("VonDatum")] = von;
        s.params[QStringLiteral("BisDatum")] = bis;
    }
    appendOrder(a, s, QStringLiteral("Tage"), QStringLiteral("Tage.Beginn "));
    s.sql = mitACL(s.sql, replaceACL);
    return s;
}

ProtocolSelect SchaublattSelect(const DriverProtocolSelection &a,
                                const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s;
    // Gives one row for each event of a disc, with the disc's header values repeated in every row.
    // A disc without events gives no row because the tables are joined by equality.
    s.sql =
        QStringLiteral("Select SBKopf.Satzart, SBKopf.ID_Karte, SBKopf.ID_Fahrzeug, SBKopf.Datum, "
                       "SBKopf.Team, SBKopf.KMBeginn, SBKopf.KMEnde, SBKopf.GefKM SBGefKM, "
                       "SBKopf.AusgewKM, SBEreignisse.Beginn, SBEreignisse.Ende, "
                       "SBEreignisse.Dauer, SBEreignisse.Typ, SBEreignisse.GefKM, ") +
        QString::fromLatin1(kKartenFelder) +
        QStringLiteral(", Fahrzeuge.VIN, Fahrzeuge.RegLand, Fahrzeuge.RegNr, Fahrzeuge.FahrzeugNr "
                       "from SBKopf, Karten, Fahrzeuge, SBEreignisse {FROMACL} Where "
                       "SBKopf.id_karte = Karten.id and SBKopf.id_fahrzeug = Fahrzeuge.id and "
                       "SBKopf.ID = SBEreignisse.ID_SBKopf and SBKopf.mandant = :Mandant "
                       "{WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    bedingungen(a, s);
    if (a.Datum) {
        TDateTime von = 0, bis = 0;
        zeitraum(a, von, bis);
        AppendDiscHeaderPeriod(s, QStringLiteral("SBKopf"), von, bis);
    }
    appendOrder(a, s, QStringLiteral("SBKopf"), QStringLiteral("SBKopf.Beginn, Fahrzeuge.RegNr "));
    s.sql = mitACL(s.sql, replaceACL);
    return s;
}

// Puts the eight common day columns between the two lists. Entries in vorne shift their positions,
// so a grid that is filled by fixed column numbers, as the day protocol is, has to leave vorne
// empty.
std::vector<TRecGridColumn> TagesSpalten(std::initializer_list<TRecGridColumn> vorne,
                                         std::initializer_list<TRecGridColumn> hinten)
{
    std::vector<TRecGridColumn> spalten(vorne);
    spalten.insert(spalten.end(), {{"Nachname", -1, 25, 0, 9},
                                   {"Vorname", -1, 25, 0, 9},
                                   {"Karte", -1, 16, 0, 9},
                                   {"Datum", -1, 8, 0, 4},
                                   {"Tg", -1, 3, 2, 9},
                                   {"von", -1, 5, 1, 5},
                                   {"bis", -1, 5, 1, 5},
                                   {"Dauer", -1, 5, 1, 8}});
    spalten.insert(spalten.end(), hinten);
    return spalten;
}

// The grid needs at least as many columns as the list; buildGridHeader sets the column count
// before it calls this.
void SetzeSpaltenBreiten(THStringGrid &grid, const std::vector<TRecGridColumn> &spalten)
{
    for (std::size_t c = 0; c < spalten.size(); ++c)
        grid.SetColWidthInM(int(c), spalten[c].Breite);
}

const std::vector<TRecGridColumn> &TagesprotokollSpalten()
{
    return kTagesSpalten;
}

const std::vector<TRecGridColumn> &NachtstundenSpalten()
{
    return kNachtSpalten;
}

// ---------------------------------------------------------------------------------------------

DriverDayProtocol::DriverDayProtocol() = default;
DriverDayProtocol::~DriverDayProtocol() = default;

// Hands Yield over at each call, so a callback set or changed during a run takes effect at once.
// The loops call this after each record or event and ask for cancellation on their next turn.
void DriverDayProtocol::Pump()
{
    m_run.Yield = Yield;
    m_run.Pump();
}

// The tables have to be emptied together: events hold positions in m_drivers, and drivers hold
// positions in m_sortTeile and m_karten. A remembered m_letzterFahrer would point to a driver that
// is gone, hence -1.
void DriverDayProtocol::Clear()
{
    m_drivers.clear();
    m_driverIndex.clear();
    m_sortTeile.clear();
    m_karten.clear();
    m_sortTeilIndex.clear();
    m_kartenIndex.clear();
    m_events.clear();
    m_geordnet = false;
    m_letzterFahrer = -1;
    m_tageswerte.clear();
    m_aktuell.reset();
    m_run.ClearMessages();
    m_sprung.clear();
    m_gruppe.clear();
    m_rows = 0;
    m_nacht.clear();
    m_nachtIndex = false;
}

// Returns false only when a select does not open. A cancelled run returns true with the events
// read so far, so the caller has to ask for cancellation separately.
bool DriverDayProtocol::LeseDaten(THvbConnection *connection)
{
    Clear();
    m_run.Start();
    m_recordTotal = 0;
    // Forgetting the file name makes the first card row load its file again, although the card
    // object of an earlier run may still exist.
    m_datei.clear();
    // A source set by the caller is kept. The default works on this connection and stays set for
    // later runs.
    if (!SonstigeZeiten)
        SonstigeZeiten = OtherTimesFromTable(connection);
    const TRecFahrerHerkunft &h = GewaehlteHerkunft(m_auswahl);
    // One kind other than -1 is enough to run the archive select.
    const bool archiv =
        std::any_of(h.Satzart.begin(), h.Satzart.end(), [](int s) { return s != -1; });
    auto lauf = [&](const ProtocolSelect &select, bool schaublatt) {
        THvbQuery q;
        if (!OpenProtocolSelect(q, connection, select))
            return false;
        m_recordTotal += q.RecordCount();
        // The 16 events per record are only a guess that saves repeated growth; the list still
        // grows when there are more.
        m_events.reserve(m_events.size() + std::size_t(q.RecordCount()) * 16);
        // Tells readSelect which of the two selects it reads, since their columns differ.
        q.Tag = schaublatt ? 1000 : 0;
        readSelect(q);
        q.Close();
        return true;
    };
    // The archive comes before the discs, so where both hold an event for the same card and
    // minute, the archive event is the base of the merge.
    if (archiv && !lauf(ArchivTageSelect(m_auswahl, ReplaceACL), false))
        return false;
    if (h.Schaublatt && !m_run.Cancelled() && !lauf(SchaublattSelect(m_auswahl, ReplaceACL), true))
        return false;
    return true;
}

void DriverDayProtocol::readSelect(THvbQuery &q)
{
    const bool schaublatt = q.Tag == 1000;
    auto text = [&q](const char *name) {
        return q.FieldByName(QString::fromLatin1(name)).AsString();
    };
    for (; !q.Eof() && !m_run.Cancelled(); q.Next()) {
        // Disc rows are treated as 1000 whatever their own Satzart column says.
        const int satzart =
            schaublatt ? 1000 : q.FieldByName(QStringLiteral("Satzart")).AsInteger();
        if (satzart == 200 || satzart == 300) {
            const bool gelesen = processCardDay(q);
            if (SatzGelesen)
                SatzGelesen(q, satzart, gelesen);
        } else if (satzart == 400 && SonstigeZeiten) {
            const TDateTime tag = q.FieldByName(QStringLiteral("Datum")).AsDateTime();
            const std::vector<TRecUniEreignis> zeiten = SonstigeZeiten(
                m_auswahl.Mandant, q.FieldByName(QStringLiteral("ID_Karte")).AsInteger(), tag);
            // A day without manual times is not reported as read.
            if (!zeiten.empty() && SatzGelesen)
                SatzGelesen(q, satzart, true);
            for (const TRecUniEreignis &zeit : zeiten) {
                TRecUniEreignis e;
                FahrerAusKartenzeile(q, e);
                e.Name = nameVorname(e.Nachname, e.Vorname);
                e.Datum = DateOnly(tag);
                // With ZeitgruppeAlsArt each time group becomes a kind of its own, so Zahl1 = 3
                // gives kind 8. AddEreignis accepts kinds up to 14, so groups above 9 end up as
                // kind 4.
                e.Typ = m_auswahl.ZeitgruppeAlsArt ? 5 + zeit.Zahl1 : 5;
                e.TypText = zeit.TypText;
                e.Zahl1 = zeit.Zahl1;
                e.Beginn = zeit.Beginn;
                e.Ende = zeit.Ende;
                e.Dauer = TruncToMinute(false, zeit.Ende - zeit.Beginn);
                // Origin 9 marks times that BaueTageswerte and writeDayValue leave as they are
                // instead of turning them from UTC into local time. Discs carry 2 and card
                // activities 3.
                e.Herkunft = 9;
                AddEreignis(e);
            }
        } else if (satzart == 1000) {
            TRecUniEreignis e;
            FahrerAusKartenzeile(q, e);
            e.Name = nameVorname(e.Nachname, e.Vorname);
            e.Datum = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
            e.Typ = q.FieldByName(QStringLiteral("Typ")).AsInteger();
            e.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
            e.Ende = q.FieldByName(QStringLiteral("Ende")).AsDateTime();
            e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
            e.Uebernahmetext = GetNationText(q.FieldByName(QStringLiteral("RegLand")).AsInteger()) +
                               QLatin1Char(' ') + text("RegNr");
            e.Herkunft = 2;
            e.KMBeginn = q.FieldByName(QStringLiteral("KMBeginn")).AsInteger();
            e.KMEnde = q.FieldByName(QStringLiteral("KMEnde")).AsInteger();
            // With SchaublattKopfKM each event of a disc carries the distance of the whole disc,
            // so these values must not be added up over its events.
            e.KM = q.FieldByName(QLatin1String(m_auswahl.SchaublattKopfKM ? "SBGefKM" : "GefKM"))
                       .AsInteger();
            e.AusgewKM = q.FieldByName(QStringLiteral("AusgewKM")).AsInteger();
            e.Text1 = text("FahrzeugNr");
            AddEreignis(e);
            if (SatzGelesen)
                SatzGelesen(q, satzart, true);
        } else if (satzart != 200 && satzart != 300 && satzart != 400 && AndereSatzart) {
            // Remaining kinds, such as 210, are left to the caller's handler, which also decides
            // whether the row counts as read. Without a handler they are passed over.
            const bool gelesen = AndereSatzart(q);
            if (SatzGelesen)
                SatzGelesen(q, satzart, gelesen);
        }
        Pump();
    }
}

// Returns false only when the file does not load; a day without visible activities still counts as
// read.
bool DriverDayProtocol::processCardDay(const THvbQuery &q)
{
    const QString datei =
        ExpandArchivPfad(AddBackslash(q.FieldByName(QStringLiteral("Dateipfad")).AsString()) +
                         q.FieldByName(QStringLiteral("Dateiname")).AsString());
    // Rows of the same file that follow each other share one loaded card, so a file is not parsed
    // again for each of its days.
    if (datei != m_datei || !m_karte) {
        m_datei = datei;
        if (!m_karte) {
            m_karte = std::make_unique<TObjDTGKarte>();
            m_karte->SetSignaturPruefung(false);
        }
        m_karte->Clear();
        bool ok = false;
        // Archive modes 1 and 2 take the file content from the query row, the other modes read the
        // file from its path. Empty content leaves ok false and counts as a failed load. The
        // buffer works directly on inhalt, so inhalt has to live until loading is done.
        if (m_auswahl.Archivmodus == 1 || m_auswahl.Archivmodus == 2) {
            QByteArray inhalt = GetDTCODateiStream(q);
            if (!inhalt.isEmpty()) {
                QBuffer puffer(&inhalt);
                puffer.open(QIODevice::ReadOnly);
                ok = m_karte->LoadFromStream(puffer, false);
            }
        } else {
            ok = m_karte->LoadFromFile(datei, false);
        }
        if (ok)
            m_karte->VervollstaendigeTaetigkeiten(false);
        else {
            // Once per file: the next row of the same file tries again and fails alike.
            AddFehler(MessageText(133, {datei}));
            m_datei.clear();
            return false;
        }
    }
    const TDateTime tag = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    const int anzahl = m_karte->GetTaetigkeitsAnzahl();
    // From the day's first activity to the next day.
    const int lo = m_karte->ErsteTaetigkeitAm(tag);
    auto text = [&q](const char *name) {
        return q.FieldByName(QString::fromLatin1(name)).AsString();
    };
    TRecUniEreignis basis;
    FahrerAusKartenzeile(q, basis);
    basis.Name = nameVorname(basis.Nachname, basis.Vorname);
    basis.Herkunft = 3;
    // The driver is looked up once for the whole day, and the events go straight to addEvent
    // without the detour over a universal event.
    const int fahrer = fahrerIndex(basis);
    for (int i = lo; i < anzahl; ++i) {
        const TFahrerEventsObj &a = *m_karte->GetTaetigkeit(i);
        // The loop relies on activities in time order: it starts at the day's first one and stops
        // at the first one of a later day.
        if (DateOnly(a.Zeit) > tag)
            break;
        if (!TObjDTGKarte::IsEreignisSichtbar(a, m_auswahl.UngesteckteZeiten,
                                              m_auswahl.UnbekannteZeiten))
            continue;
        Event e;
        e.fahrer = fahrer;
        // Fahrstatus is read in two ways, depending on Kartenstatus. With Kartenstatus 1 a
        // Fahrstatus of 0 turns the activity into kind 4, the undetermined one; with Kartenstatus
        // 0 a Fahrstatus of 1 marks team driving.
        e.Typ = a.Kartenstatus == 1 && a.Fahrstatus == 0 ? 4 : a.Aktivitaet;
        e.Beginn = a.Zeit;
        e.Ende = a.Ende;
        e.Dauer = a.Dauer;
        e.Herkunft = 3;
        e.Team = a.Kartenstatus == 0 && a.Fahrstatus == 1 ? 1 : 0;
        e.Beifahrer = a.Slot == 1 ? 1 : 0;
        if (m_auswahl.Fahrzeugwerte)
            fahrzeugwerte(i, e);
        addEvent(std::move(e));
    }
    return true;
}

void DriverDayProtocol::fahrzeugwerte(int index, Event &e)
{
    // The vehicle in use at the begin, its odometers assigned to the activity; the card's
    // distance of the day wins where it differs from theirs.
    QString kennzeichen;
    m_karte->GetKennzeichen(1, e.Beginn, kennzeichen);
    kennzeichen = kennzeichen.trimmed();
    e.Uebernahmetext = kennzeichen;
    // Without a registration there is no vehicle to assign, and the distance fields keep their
    // initial values.
    if (kennzeichen.isEmpty())
        return;
    // Has to come before the activity is read, because it puts the odometer values into that
    // activity.
    m_karte->OrdneFahrzeugZu(index, kennzeichen, e.Beginn);
    const TFahrerEventsObj &a = *m_karte->GetTaetigkeit(index);
    e.KMBeginn = a.KMBeginn;
    e.KMEnde = a.KMEnde;
    e.KM = a.KMEnde - a.KMBeginn;
    e.AusgewKM = e.KM;
    const std::int32_t tag = m_karte->GetDistanz(DateOnly(e.Beginn));
    // A negative value means that the card holds no distance for the day. Example: odometers 1000
    // and 1080 give 80, the card says 95, so the distance becomes 95 and the end 1095. The 95
    // belongs to the whole day, so each activity of the day with this vehicle gets a day value,
    // not its own share.
    if (tag >= 0 && tag != e.KM) {
        e.KM = tag;
        e.AusgewKM = tag;
        e.KMEnde = e.KMBeginn + tag;
    }
}

// Each text is kept once, however many rows of a broken file report it.
void DriverDayProtocol::AddFehler(const QString &text)
{
    if (!m_run.Messages().contains(text))
        m_run.AddMessage(text);
}

// The parts are padded to fixed widths so that the joined text sorts by last name first. Without
// it "ROTHE" + "ADAM" would come before "ROTH" + "ZOE", because E sorts before Z; the padding puts
// a space there, and ROTH comes first.
QString DriverDayProtocol::sortTeil(const TRecUniEreignis &e) const
{
    switch (m_auswahl.Sortierung) {
    case 1:
        return PadRight(e.Kartennummer, QLatin1Char(' '), 30);
    case 2:
        return PadRight(e.PersonalNr, QLatin1Char(' '), 20);
    default:
        return PadRight(e.Nachname, QLatin1Char(' '), 36) +
               PadRight(e.Vorname, QLatin1Char(' '), 36) +
               PadRight(e.Kartennummer, QLatin1Char(' '), 20);
    }
}

int DriverDayProtocol::fahrerIndex(const TRecUniEreignis &e)
{
    // Rows of one driver tend to follow each other, so the last driver is compared before a key is
    // built. A value with outer spaces differs from the trimmed one stored here and takes the way
    // over the map, with the same result.
    if (m_letzterFahrer >= 0) {
        const Driver &d = m_drivers[std::size_t(m_letzterFahrer)];
        if (d.Kartennummer == e.Kartennummer && d.Nachname == e.Nachname &&
            d.Vorname == e.Vorname && d.PersonalNr == e.PersonalNr && d.Gruppe1 == e.Gruppe1 &&
            d.Gruppe2 == e.Gruppe2 && d.Gruppe3 == e.Gruppe3)
            return m_letzterFahrer;
    }
    // The separator keeps the parts apart, so that "ab" + "c" and "a" + "bc" give different keys.
    const QChar sep(0x1F);
    const QString id = e.Kartennummer + sep + e.Nachname + sep + e.Vorname + sep + e.PersonalNr +
                       sep + e.Gruppe1 + sep + e.Gruppe2 + sep + e.Gruppe3;
    auto it = m_driverIndex.find(id);
    if (it == m_driverIndex.end()) {
        Driver d;
        d.Kartennummer = e.Kartennummer.trimmed();
        d.Nachname = e.Nachname.trimmed();
        d.Vorname = e.Vorname.trimmed();
        d.Name = d.Vorname.isEmpty() ? d.Nachname : d.Nachname + QStringLiteral(", ") + d.Vorname;
        d.Gruppe1 = e.Gruppe1;
        d.Gruppe2 = e.Gruppe2;
        d.Gruppe3 = e.Gruppe3;
        d.PersonalNr = e.PersonalNr;
        // The sort part is fixed when the driver is first seen. A sort chosen after reading
        // therefore does not reach arrange until the data are read again.
        const QByteArray teil = sortTeil(e).toUtf8();
        auto st = m_sortTeilIndex.find(teil);
        if (st == m_sortTeilIndex.end()) {
            st = m_sortTeilIndex.emplace(teil, int(m_sortTeile.size())).first;
            m_sortTeile.push_back(teil);
        }
        d.sortId = st->second;
        // Each card number is stored once, and drivers who differ only in group, name or personnel
        // number share its cardId. The night hours of a card are found through this shared number.
        auto ka = m_kartenIndex.find(d.Kartennummer);
        if (ka == m_kartenIndex.end()) {
            ka = m_kartenIndex.emplace(d.Kartennummer, int(m_karten.size())).first;
            m_karten.push_back(d.Kartennummer.toUtf8());
        }
        d.cardId = ka->second;
        it = m_driverIndex.emplace(id, int(m_drivers.size())).first;
        m_drivers.push_back(std::move(d));
    }
    m_letzterFahrer = it->second;
    return it->second;
}

// The event's own Datum is not taken over; fill derives the day from Beginn again.
void DriverDayProtocol::AddEreignis(const TRecUniEreignis &event)
{
    Event e;
    e.fahrer = fahrerIndex(event);
    e.Beginn = event.Beginn;
    e.Ende = event.Ende;
    e.Dauer = event.Dauer;
    // Kinds the universal event does not know count as undetermined.
    e.Typ = (event.Typ >= 0 && event.Typ <= 14) ? event.Typ : 4;
    e.Herkunft = event.Herkunft;
    e.Team = event.Team;
    e.Beifahrer = event.Beifahrer;
    e.Zaehler = event.Zaehler;
    e.Zahl1 = event.Zahl1;
    e.Mandant = event.Mandant;
    e.KMBeginn = event.KMBeginn;
    e.KMEnde = event.KMEnde;
    e.KM = event.KM;
    e.AusgewKM = event.AusgewKM;
    e.TypText = event.TypText;
    e.Uebernahmetext = event.Uebernahmetext;
    e.Text1 = event.Text1;
    addEvent(std::move(e));
}

// The begin is cut down to its minute, so 08:15:00 and 08:15:40 of one card get the same key and
// merge later.
void DriverDayProtocol::addEvent(Event &&e)
{
    // Collected as they come; duplicates merge when the list is put in key order (arrange), in
    // the order they arrived, which gives what merging on arrival would give.
    e.minute = floorDiv(toMs(e.Beginn), 60000);
    m_events.push_back(std::move(e));
    // The new event stands at the end, outside the order, and the night index refers to events by
    // position, so both have to be rebuilt.
    m_geordnet = false;
    m_nachtIndex = false;
}

void DriverDayProtocol::arrange()
{
    // Everything that reads the events calls this first, so repeated calls without a new event
    // have to be cheap.
    if (m_geordnet)
        return;
    // The key is sort part, begin minute and card number: it ends with the card number, so two
    // drivers sharing a sort part (no personnel number) never merge their events. Sort parts
    // and card numbers compare by their ranks in byte order (UTF-8 keeps the character order).
    auto ranks = [](const std::vector<QByteArray> &werte) {
        // Sorts the positions by value and then inverts the result, so that rang[i] is the place
        // of value i. For C, A, B the sorted positions are 1, 2, 0 and the ranks 2, 0, 1.
        std::vector<int> index(werte.size());
        for (std::size_t i = 0; i < index.size(); ++i)
            index[i] = int(i);
        std::sort(index.begin(), index.end(),
                  [&](int a, int b) { return werte[std::size_t(a)] < werte[std::size_t(b)]; });
        std::vector<int> rang(werte.size());
        for (std::size_t r = 0; r < index.size(); ++r)
            rang[std::size_t(index[r])] = int(r);
        return rang;
    };
    const std::vector<int> sortRang = ranks(m_sortTeile);
    const std::vector<int> kartenRang = ranks(m_karten);
    struct Eintrag
    {
        std::uint64_t schluessel;
        int index;
    };
    std::vector<Eintrag> eintraege(m_events.size());
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const Event &e = m_events[i];
        const Driver &d = m_drivers[std::size_t(e.fahrer)];
        // Packs the key into one number that compares like its parts in order: sort rank in the
        // top 16 bits, minute in the middle 32, card rank in the low 16. Sort rank 2, minute 100
        // and card rank 5 give (2 << 48) + (100 << 16) + 5. The ranks have room for 65536
        // different values each.
        eintraege[i] = {(std::uint64_t(std::uint16_t(sortRang[std::size_t(d.sortId)])) << 48) |
                            (std::uint64_t(std::uint32_t(e.minute)) << 16) |
                            std::uint64_t(std::uint16_t(kartenRang[std::size_t(d.cardId)])),
                        int(i)};
    }
    // Has to be stable: events with the same key stay in the order they arrived, and the first one
    // becomes the base of the merge.
    std::stable_sort(eintraege.begin(), eintraege.end(), [](const Eintrag &a, const Eintrag &b) {
        return a.schluessel < b.schluessel;
    });
    std::vector<Event> geordnet;
    geordnet.reserve(eintraege.size());
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        Event &e = m_events[std::size_t(eintraege[i].index)];
        // Compares the packed keys and not the events, since the previous event has already been
        // moved out. A run of equal keys folds into one event: 08:00 to 09:00 followed by 08:00 to
        // 10:30 ends at 10:30 with the later duration but keeps the kind of the first.
        if (i > 0 && eintraege[i].schluessel == eintraege[i - 1].schluessel) {
            // Same driver key and begin minute: counters add up, the registration text is
            // taken over, a later end wins with its duration; the rest stays.
            Event &stored = geordnet.back();
            for (std::size_t k = 0; k < 3; ++k)
                stored.Zaehler[k] += e.Zaehler[k];
            stored.Uebernahmetext = e.Uebernahmetext;
            if (e.Ende > stored.Ende) {
                stored.Ende = e.Ende;
                stored.Dauer = e.Dauer;
            }
            continue;
        }
        geordnet.push_back(std::move(e));
    }
    m_events = std::move(geordnet);
    m_geordnet = true;
    // Sorting changes the positions that the night index holds, so it has to be built again.
    m_nachtIndex = false;
}

// Builds a full record for each event, with the driver fields copied in. DurchlaufeEreignisse does
// the same with a single record and suits long lists.
std::vector<TRecUniEreignis> DriverDayProtocol::Ereignisse()
{
    arrange();
    std::vector<TRecUniEreignis> out;
    out.reserve(m_events.size());
    for (const Event &e : m_events) {
        TRecUniEreignis r;
        fillDriver(r, e.fahrer);
        fill(r, e);
        out.push_back(std::move(r));
    }
    return out;
}

// The visitor gets the same record each time with new content, so it has to copy what it wants to
// keep; returning false ends the walk. It must not add events, because that can move the list
// being walked. Driver fields are refilled only when the driver changes.
void DriverDayProtocol::DurchlaufeEreignisse(
    const std::function<bool(const TRecUniEreignis &)> &visit)
{
    arrange();
    TRecUniEreignis r;
    int fahrer = -1;
    for (const Event &e : m_events) {
        if (e.fahrer != fahrer) {
            fahrer = e.fahrer;
            fillDriver(r, fahrer);
        }
        fill(r, e);
        if (!visit(r))
            return;
    }
}

void DriverDayProtocol::fillDriver(TRecUniEreignis &r, int fahrer) const
{
    const Driver &d = m_drivers[std::size_t(fahrer)];
    r.Kartennummer = d.Kartennummer;
    r.Nachname = d.Nachname;
    r.Vorname = d.Vorname;
    r.Name = d.Name;
    r.Gruppe1 = d.Gruppe1;
    r.Gruppe2 = d.Gruppe2;
    r.Gruppe3 = d.Gruppe3;
    r.PersonalNr = d.PersonalNr;
}

// Overwrites each event field, so nothing of the previous event stays in a reused record. The day
// comes from the stored begin without a change to local time.
void DriverDayProtocol::fill(TRecUniEreignis &r, const Event &e) const
{
    r.Datum = DateOnly(e.Beginn);
    r.Beginn = e.Beginn;
    r.Ende = e.Ende;
    r.Dauer = e.Dauer;
    r.Typ = e.Typ;
    r.Herkunft = e.Herkunft;
    r.Team = e.Team;
    r.Beifahrer = e.Beifahrer;
    r.Zaehler = e.Zaehler;
    r.Zahl1 = e.Zahl1;
    r.Mandant = e.Mandant;
    r.KMBeginn = e.KMBeginn;
    r.KMEnde = e.KMEnde;
    r.KM = e.KM;
    r.AusgewKM = e.AusgewKM;
    r.TypText = e.TypText;
    r.Uebernahmetext = e.Uebernahmetext;
    r.Text1 = e.Text1;
}

void DriverDayProtocol::buildGridHeader(THStringGrid &grid) const
{
    const auto &spalten = m_auswahl.Nachtstunden ? kNachtSpalten : kTagesSpalten;
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(spalten.size()));
    // Old rows go first, so no row object or text of an earlier run remains. Two rows are the
    // smallest grid: the header and one empty row.
    grid.DeleteRowsFrom(0);
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < spalten.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Text = spaltenKopf(spalten[c]);
        cell->Alignment = std::uint8_t(spalten[c].Ausrichtung);
        cell->Kind = std::uint8_t(spalten[c].Zellart);
        // An activity column's header shows the kind's picture at the left.
        static const KopfBilder bilder;
        // The pointer leads into the static object and so stays valid after this method returns.
        cell->Graphic = bilder.Bild(spalten[c].Taetigkeit);
        cell->PictureAlignment = 0;
    }
    SetzeSpaltenBreiten(grid, spalten);
}

// Files the events by card and day, so that the night hours of a day need not search the whole
// list. An event is filed under the day it begins and, if different, the day it ends: 22:00 to
// 02:00 appears under both.
void DriverDayProtocol::buildNightIndex()
{
    arrange();
    m_nacht.clear();
    const bool lokal = m_auswahl.Zeitdarstellung == 1;
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        const Event &e = m_events[i];
        const int db = dayNumber(UTCToLocalWenn(lokal, e.Beginn));
        const int de = dayNumber(UTCToLocalWenn(lokal, e.Ende));
        auto &tage = m_nacht[m_drivers[std::size_t(e.fahrer)].cardId];
        tage[db].push_back(int(i));
        if (de != db)
            tage[de].push_back(int(i));
    }
    m_nachtIndex = true;
}

// Needs only card number and day of wert and reads the events themselves, not the sums of the day
// value. The result is returned and also stored in wert.Nacht, which is indexed by kind, while the
// periods in the selection are indexed 0 to 2.
TDateTime DriverDayProtocol::BerechneNachtstunden(TRecFahrerTageswert &wert, int kind)
{
    // Night periods exist for the kinds 0, 2 and 3; another kind gives -1 and a sum of 0.
    const int index = kind == 0 ? 0 : kind == 2 ? 1 : kind == 3 ? 2 : -1;
    TDateTime summe = 0;
    if (index >= 0 && m_auswahl.Nacht[std::size_t(index)].aktiv && !m_run.Cancelled()) {
        if (!m_nachtIndex)
            buildNightIndex();
        const NightPeriod &p = m_auswahl.Nacht[std::size_t(index)];
        const std::int64_t d = std::int64_t(dayNumber(wert.Datum)) * kMsPerDay;
        // Only the time of day of the period counts, so a date in von or bis is cut off.
        const std::int64_t s = toMs(p.von - std::floor(p.von)), e = toMs(p.bis - std::floor(p.bis));
        std::int64_t strecken[2][2];
        int anzahl = 0;
        // A period over midnight becomes two stretches of the same calendar day. For 22:00 to
        // 06:00 the day gets its own 00:00 to 06:00 and its own 22:00 to 24:00; the hours after
        // midnight belong to the next day's value.
        if (s > e) {
            // The evening stretch runs to midnight, exclusive: 23:15 to 24:00 is 0:45.
            strecken[anzahl][0] = d + s;
            strecken[anzahl++][1] = d + kMsPerDay;
            strecken[anzahl][0] = d;
            strecken[anzahl++][1] = d + e;
        } else {
            strecken[anzahl][0] = d + s;
            strecken[anzahl++][1] = d + e;
        }
        const bool lokal = m_auswahl.Zeitdarstellung == 1;
        const auto kartenId = m_kartenIndex.find(wert.Kartennummer);
        const auto karte =
            kartenId == m_kartenIndex.end() ? m_nacht.end() : m_nacht.find(kartenId->second);
        if (karte != m_nacht.end()) {
            const auto tag = karte->second.find(dayNumber(wert.Datum));
            if (tag != karte->second.end()) {
                std::int64_t ms = 0;
                for (int index : tag->second) {
                    const Event *ev = &m_events[std::size_t(index)];
                    if (ev->Typ != kind)
                        continue;
                    const std::int64_t b = toMs(UTCToLocalWenn(lokal, ev->Beginn));
                    const std::int64_t en = toMs(UTCToLocalWenn(lokal, ev->Ende));
                    for (int i = 0; i < anzahl; ++i) {
                        const std::int64_t S = strecken[i][0], F = strecken[i][1];
                        // An event inside the stretch counts with its stored duration, another one
                        // with its overlap. For 00:00 to 06:00 an event from 05:00 to 08:00 gives
                        // 06:00 - 05:00 = 1:00; one outside would give a negative value and counts
                        // as 0.
                        if (S <= b && en <= F)
                            ms += toMs(ev->Dauer);
                        else
                            ms += std::max<std::int64_t>(0, std::min(en, F) - std::max(b, S));
                    }
                }
                summe = fromMs(ms);
            }
        }
    }
    if (kind >= 0 && kind < 4)
        wert.Nacht[std::size_t(kind)] = summe;
    return summe;
}

void DriverDayProtocol::BaueTageswerte(THStringGrid &grid)
{
    BaueTageswerte(&grid);
}

void DriverDayProtocol::BaueTageswerte(THStringGrid *grid)
{
    if (grid)
        buildGridHeader(*grid);
    m_tageswerte.clear();
    m_aktuell.reset();
    m_sprung.clear();
    m_gruppe.clear();
    m_rows = 0;
    // Without events the grid stays as buildGridHeader left it, with the header and one empty row.
    if (m_events.empty())
        return;
    arrange();
    const int maximum = int(m_events.size());
    // With night hours the times become local before they are cut, so the days end at local
    // midnight. Without them the cut is made on the stored times, and writeDayValue converts only
    // the finished day value.
    const bool nachtLokal = m_auswahl.Nachtstunden && m_auswahl.Zeitdarstellung == 1;
    int position = 0;
    for (const Event &event : m_events) {
        if (m_run.Cancelled())
            break;
        TDateTime von = event.Beginn, bis = event.Ende;
        if (nachtLokal && event.Herkunft != 9) {
            von = UTCToLocalWenn(true, von);
            bis = UTCToLocalWenn(true, bis);
        }
        // Pieces end at the next midnight, exclusive, so that 22:00-02:00 gives 2:00 + 2:00.
        const std::int64_t ende = toMs(bis);
        std::int64_t beginn = toMs(von);
        while (true) {
            const std::int64_t tagEnde = (floorDiv(beginn, kMsPerDay) + 1) * kMsPerDay;
            const std::int64_t stueckEnde = std::min(ende, tagEnde);
            // An event without length, or with an end before its begin, adds no piece and leaves
            // the loop on its first turn.
            if (stueckEnde > beginn)
                addPiece(grid, event, fromMs(beginn), fromMs(stueckEnde));
            if (stueckEnde >= ende)
                break;
            beginn = stueckEnde;
        }
        ++position;
        if (Progress)
            Progress(position, maximum);
        Pump();
    }
    // A day value is written only when the next one starts, so the last one is still open here.
    // After a cancellation it is incomplete and is not written.
    if (!m_run.Cancelled() && m_aktuell) {
        writeDayValue(grid);
        m_aktuell.reset();
    }
    // The grid grew ahead of need, so it is cut to the header and the rows written, with two rows
    // as the least.
    if (grid)
        grid->SetRowCount(std::max(2, m_rows + 1));
}

void DriverDayProtocol::addPiece(THStringGrid *grid, const Event &event, TDateTime beginn,
                                 TDateTime endeExklusiv)
{
    const Driver &p = m_drivers[std::size_t(event.fahrer)];
    const TDateTime tag = fromMs(floorDiv(toMs(beginn), kMsPerDay) * kMsPerDay);
    auto init = [&](TRecFahrerTageswert &w) {
        w.Kartennummer = p.Kartennummer;
        w.Nachname = p.Nachname;
        w.Vorname = p.Vorname;
        w.Name = p.Name;
        w.Gruppe1 = p.Gruppe1;
        w.Gruppe2 = p.Gruppe2;
        w.Gruppe3 = p.Gruppe3;
        w.PersonalNr = p.PersonalNr;
        w.Datum = tag;
        w.Beginn = beginn;
        w.Werte = {0, 0, 0};
        w.Quelle = event.Herkunft;
    };
    // Compares with the open day value only and relies on the events arriving in key order. The
    // first piece sets begin, day, origin and driver fields; later pieces move the end and add to
    // the sums.
    if (!m_aktuell) {
        m_aktuell = std::make_unique<TObjFahrerTageswert>();
        init(m_aktuell->Rec);
    } else if (m_aktuell->Rec.Kartennummer != p.Kartennummer ||
               dayNumber(m_aktuell->Rec.Datum) != dayNumber(tag)) {
        writeDayValue(grid);
        m_aktuell->Clear();
        init(m_aktuell->Rec);
    }
    TRecFahrerTageswert &w = m_aktuell->Rec;
    // A piece ending at midnight shows 23:59 as its end; the span counts to midnight.
    const bool mitternacht = toMs(endeExklusiv) % kMsPerDay == 0;
    // One millisecond is taken off, so 24:00 becomes 23:59:59.999 and does not show as 00:00 of
    // the next day. A piece from 22:00 to midnight shows 23:59 as its end and still counts 2:00.
    w.Ende = mitternacht ? endeExklusiv - 1.0 / kMsPerDay : endeExklusiv;
    m_aktuellEnde = endeExklusiv;
    // The span runs from the first begin to the latest piece's end and includes gaps between the
    // activities, so it can be larger than their sum.
    w.Spanne = TruncToMinute(false, endeExklusiv - w.Beginn);
    m_stueck.Typ = event.Typ;
    m_stueck.Dauer = TruncToMinute(false, endeExklusiv - beginn);
    AddTageswertEreignis(w, m_stueck);
}

void DriverDayProtocol::writeCell(THStringGrid &grid, int col, int row, const QString &text) const
{
    const auto &spalten = m_auswahl.Nachtstunden ? kNachtSpalten : kTagesSpalten;
    THColumnInfo *cell = grid.GetCell(col, row);
    cell->Text = text;
    cell->Alignment = std::uint8_t(spalten[std::size_t(col)].Ausrichtung);
    cell->Kind = std::uint8_t(spalten[std::size_t(col)].Zellart);
}

void DriverDayProtocol::writeDayValue(THStringGrid *grid)
{
    const TRecFahrerTageswert &w = m_aktuell->Rec;
    // A day shorter than one minute gives neither a row nor a stored day value.
    if (TruncToMinute(false, w.Spanne) <= 0)
        return;
    // Drops the days that zeitraum adds in front for local time: with a period from 10 March, the
    // value of 9 March ends here. The test comes before the row is counted, so no gap appears in
    // the grid.
    if (m_auswahl.Zeitdarstellung == 1 && m_auswahl.Datum &&
        (DateOnly(w.Datum) < DateOnly(m_auswahl.DatumVon) ||
         DateOnly(w.Datum) > DateOnly(m_auswahl.DatumBis)))
        return;
    // Row 0 is the header, so the first day value gets row 1.
    const int row = ++m_rows;
    // The grid grows in steps, so that a view on it is not reset for every row.
    if (grid && grid->RowCount() < row + 1)
        grid->SetRowCount(std::max(row + 1, grid->RowCount() * 2));
    // A copy is needed because m_aktuell is used again for the next day. m_tageswerte owns the
    // copies and the grid holds only plain pointers to them, so the grid's row objects become
    // invalid when that list is cleared.
    auto kopie = std::make_unique<TObjFahrerTageswert>();
    kopie->Rec = w;
    TRecFahrerTageswert &k = kopie->Rec;
    // The day follows the local begin: 23:30 UTC on 9 March at UTC+1 becomes 00:30 on 10 March.
    // With night hours the times are already local, and origin 9 is left as it is.
    if (!m_auswahl.Nachtstunden && k.Quelle != 9 && m_auswahl.Zeitdarstellung == 1) {
        k.Beginn = UTCToLocalWenn(true, k.Beginn);
        k.Ende = UTCToLocalWenn(true, k.Ende);
        k.Datum = DateOnly(k.Beginn);
    }
    QString gruppe;
    // The group follows the chosen sort, so a new group starts where the sorted value changes. In
    // the default case the separator keeps last and first name apart.
    switch (m_auswahl.Sortierung) {
    case 1:
        gruppe = k.Kartennummer;
        break;
    case 2:
        gruppe = k.PersonalNr;
        break;
    default:
        gruppe = k.Nachname + QChar(1) + k.Vorname;
        break;
    }
    // The first row has to start a group even when its text is empty, as with a missing personnel
    // number; comparing it with the empty m_gruppe alone would miss it.
    const bool start = m_sprung.empty() || gruppe != m_gruppe;
    if (start) {
        m_gruppe = gruppe;
        m_sprung.push_back({k.Nachname, k.Vorname, k.Kartennummer,
                            m_auswahl.Nachtstunden ? QString() : k.PersonalNr, row});
    }
    // With a grid the night hours are calculated while the cells are written; without one they
    // have to be calculated here, or the stored day value would lack them.
    if (!grid) {
        // Day values only (no window): the night hours still go into the copy.
        if (m_auswahl.Nachtstunden) {
            for (int kind : {0, 2, 3})
                BerechneNachtstunden(k, kind);
        }
        m_tageswerte.push_back(std::move(kopie));
        return;
    }
    using Fahrerprotokoll::DauerText;
    writeCell(*grid, 0, row, k.Nachname);
    writeCell(*grid, 1, row, k.Vorname);
    writeCell(*grid, 2, row, k.Kartennummer);
    // The first row of a group is marked grey in its name and card cells.
    for (int c = 0; c < 3; ++c)
        grid->GetCell(c, row)->Color = start ? QColor(192, 192, 192) : QColor(Qt::white);
    writeCell(*grid, 3, row, DatumToStr(k.Datum));
    writeCell(*grid, 4, row, Fahrerprotokoll::TagKurz(k.Datum));
    writeCell(*grid, 5, row, ZeitToStr(k.Beginn));
    writeCell(*grid, 6, row, ZeitToStr(k.Ende));
    writeCell(*grid, 7, row, DauerText(k.Spanne));
    // The kinds 0 to 5 go to the columns 8 to 13, and entry 6, the total, goes to column 14.
    for (int i = 0; i < 6; ++i)
        writeCell(*grid, 8 + i, row, DauerText(k.Summe[std::size_t(i)].Dauer));
    writeCell(*grid, 14, row, DauerText(k.Summe[6].Dauer));
    int c = 15;
    if (m_auswahl.Nachtstunden) {
        // The call also stores the hours in k, so the kept day value and the cells agree.
        for (int kind : {0, 2, 3})
            writeCell(*grid, c++, row, DauerText(BerechneNachtstunden(k, kind)));
    }
    writeCell(*grid, c++, row, k.Gruppe1);
    writeCell(*grid, c++, row, k.Gruppe2);
    writeCell(*grid, c++, row, k.Gruppe3);
    writeCell(*grid, c, row, k.PersonalNr);
    // The pointer has to be taken before the move, which leaves kopie empty. The object itself
    // does not move when m_tageswerte grows.
    grid->SetRowObject(row, kopie.get());
    m_tageswerte.push_back(std::move(kopie));
}

// Describes the selection as pairs of caption and text for printing or display, each at a fixed
// criterion number; numbers without a setting here stay empty.
TRecAuswahl DriverDayProtocol::GetAuswahl(const QStringList &captions) const
{
    const DriverProtocolSelection &a = m_auswahl;
    // The captions are addressed by criterion number, so a short list or an empty entry falls back
    // to the translated standard text.
    auto caption = [&](int i, const char *standard) {
        return i < captions.size() && !captions.at(i).isEmpty() ? captions.at(i)
                                                                : TranslateText(standard);
    };
    TRecAuswahl r;
    const auto herkuenfte = TagesprotokollHerkuenfte();
    r.Kriterium(0) = {
        caption(0, "Herkunft"),
        TranslateText(
            herkuenfte[std::size_t(std::clamp<int>(a.Herkunft, 0, int(herkuenfte.size()) - 1))]
                ->Text)};
    r.Kriterium(1) = {caption(1, "Sortierung"), a.SortierungText};
    r.Kriterium(2) = {caption(2, "Name"), a.Name
                                              ? nameVorname(a.NameVonNachname, a.NameVonVorname) +
                                                    QStringLiteral(" - ") +
                                                    nameVorname(a.NameBisNachname, a.NameBisVorname)
                                              : keineAuswahl()};
    r.Kriterium(3) = {caption(3, "Kartennummer"),
                      a.KartenNr ? a.KartenNrVon + QStringLiteral(" - ") + a.KartenNrBis
                                 : keineAuswahl()};
    for (int i = 0; i < 3; ++i) {
        r.Kriterium(7 + i) = {caption(7 + i, i == 0   ? "Gruppe 1"
                                             : i == 1 ? "Gruppe 2"
                                                      : "Gruppe 3"),
                              a.Gruppe[std::size_t(i)]
                                  ? a.GruppeVon[std::size_t(i)] + QStringLiteral(" - ") +
                                        a.GruppeBis[std::size_t(i)]
                                  : keineAuswahl()};
    }
    r.Kriterium(14) = {caption(14, "Datum"),
                       a.Datum
                           ? DatumToStr(a.DatumVon) + QStringLiteral(" - ") + DatumToStr(a.DatumBis)
                           : keineAuswahl()};
    bool ok = true;
    // The list is parsed by the same function as for the select, so "laut Auswahl" appears only
    // when IDs really limit it.
    const bool liste = a.KartenAuswahl && !ParseFahrerIDs(a.SelectedFahrerIDs, &ok).empty();
    r.Kriterium(17) = {caption(17, "Auswahl"),
                       a.KartenAuswahl
                           ? (liste ? TranslateText("laut Auswahl") : TranslateText("Alle"))
                           : keineAuswahl()};
    // Criterion 18 changes its meaning: options with the page break for night hours, the weekly
    // sum otherwise. The criteria 19 to 21 with the three night periods are set only in the first
    // case.
    if (a.Nachtstunden) {
        r.Kriterium(18) = {
            caption(18, "Optionen"),
            QStringLiteral("%1: %2").arg(TranslateText("Neue Seite bei Fahrerwechsel"),
                                         JaNeinText(a.NeueSeite))};
        r.Option = a.NeueSeite ? 1 : 0;
        static const char *const namen[] = {"Ruhezeit", "Arbeitszeit", "Lenkzeit"};
        for (int i = 0; i < 3; ++i) {
            const NightPeriod &p = a.Nacht[std::size_t(i)];
            r.Kriterium(19 + i) = {caption(19 + i, namen[i]),
                                   p.aktiv
                                       ? zeitText(p.von) + QStringLiteral(" - ") + zeitText(p.bis)
                                       : keineAuswahl()};
        }
    } else {
        r.Kriterium(18) = {caption(18, "Wochensumme"), JaNeinText(a.Wochensumme)};
        r.Abschnitt = a.Wochensumme ? 1 : 0;
    }
    return r;
}
