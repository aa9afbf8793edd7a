/*
 * Reads the events of vehicles from up to three database selects, merges them under one text key
 * and turns the merged events into grid rows. LeseDaten drives it: it opens the selects in a fixed
 * order, hands each event to AddEreignis and lets buildRows run last over the sorted map. Stored
 * vehicle-unit days hold no events themselves, so each one loads its archived download and
 * AddVehicleUnitDay picks that day's events from it. Local time is applied while merging, so the
 * key, the date and the period filter all see the shifted times. The rows point to the events in
 * m_events and are usable only as long as those live.
 */
#include "fo_TaetigkeitsprotokollFahrzeug_logic.h"

#include "HvbMain.h"
#include "activity_protocol.h"
#include "qr_AbsBasis.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_EditDigitaleDaten.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_NationTexte.h"
#include "vehicle_selection_lists.h"

#include <algorithm>

namespace {

// FAHRZEUGE.ID comes out as the column "ID", which LeseDaten reads as the vehicle's ID for days
// and corrections. The disc select does not use this list: its "ID" is that of SBKOPF, so the
// vehicle is read from ID_Fahrzeug there.
const QString kFahrzeugSpalten = QStringLiteral(
    "FAHRZEUGE.ID, FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, FAHRZEUGE.Gruppe1, "
    "FAHRZEUGE.Gruppe2, FAHRZEUGE.Gruppe3, FAHRZEUGE.Matchcode, FAHRZEUGE.FahrzeugNr");

} // namespace

// Runs the check shared with the day protocol; the search-field range is passed separately as its
// switch, from and to.
std::vector<SelectionError> CheckVehicleActivitySelection(const VehicleActivitySelection &a,
                                                          THvbConnection *connection)
{
    return CheckVehicleDaySelection(a, connection, {a.Matchcode, a.MatchcodeVon, a.MatchcodeBis});
}

// Probes for corrections without reading them. The from-date is moved back one day in both time
// displays, whereas VehicleDayPeriod does so only for local time.
bool HatFahrzeugKorrekturen(const VehicleActivitySelection &a, THvbConnection *connection,
                            TDateTime jetzt)
{
    TDateTime von = 0, bis = jetzt;
    if (a.Datum) {
        von = DateOnly(a.DatumVon) - 1;
        bis = DateOnly(a.DatumBis) + EndOfDayTime();
        if (a.Zeitdarstellung == 1) {
            von = LocalTimeToUTC(von);
            bis = LocalTimeToUTC(bis);
        }
    }
    // A criterion that is not ticked is passed as empty text, so a range still standing in the
    // selection from earlier input does not narrow the probe.
    const auto teil = [](bool an, const QString &text) { return an ? text : QString(); };
    tuEditDigitaleDaten t(connection);
    return t.HatFahrzeugKorrekturenImZeitraum(
        a.Mandant, von, bis, teil(a.RegNr, a.RegNrVon), teil(a.RegNr, a.RegNrBis),
        teil(a.VIN, a.VINVon), teil(a.VIN, a.VINBis), teil(a.Matchcode, a.MatchcodeVon),
        teil(a.Matchcode, a.MatchcodeBis), QString());
}

ProtocolSelect VehicleActivityDaysSelect(const VehicleActivitySelection &a,
                                         const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s = VehicleUnitDaysSelect(
        a, kFahrzeugSpalten + QStringLiteral(", TAGE.ID ID_Tag, TAGE.Datum, TAGE.Beginn, "
                                             "TAGE.Ende, ARCHIVDATEIEN.ID ID_Archiv, "
                                             "ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad"));
    // The shared select still carries the {FROMACL} and {WHEREACL} placeholders; they are resolved
    // last, when the conditions and the sort order are already in the text.
    s.sql = WithProtocolAccessList(s.sql, replaceACL);
    return s;
}

// Joins the corrections to their vehicles. LeseDaten recognises this select by the alias
// ID_Korrektur, so the alias must stay and must not appear in the other selects.
ProtocolSelect VehicleActivityCorrectionsSelect(const VehicleActivitySelection &a,
                                                const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s;
    s.sql = QStringLiteral("Select ") + kFahrzeugSpalten +
            QStringLiteral(
                ", EDITDIGITALEDATEN.ID ID_Korrektur, EDITDIGITALEDATEN.Mandant, "
                "EDITDIGITALEDATEN.Satzart, EDITDIGITALEDATEN.ID_Karte, EDITDIGITALEDATEN.Datum, "
                "EDITDIGITALEDATEN.Beginn, EDITDIGITALEDATEN.Ende, EDITDIGITALEDATEN.LfdNr, "
                "EDITDIGITALEDATEN.Typ, EDITDIGITALEDATEN.TypEdit, EDITDIGITALEDATEN.TypBeginn, "
                "EDITDIGITALEDATEN.TypEnde, EDITDIGITALEDATEN.Herkunft, "
                "EDITDIGITALEDATEN.Bemerkung from EDITDIGITALEDATEN, FAHRZEUGE {FROMACL} where "
                "EDITDIGITALEDATEN.ID_Fahrzeug = FAHRZEUGE.ID and EDITDIGITALEDATEN.Mandant = "
                ":Mandant and EDITDIGITALEDATEN.Satzart = 2 {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    // The stored vehicle list applies to the days and the discs only.
    AppendVehicleConditions(a, s, {a.Matchcode, a.MatchcodeVon, a.MatchcodeBis}, false);
    if (a.Datum) {
        TDateTime von = 0, bis = 0;
        VehicleDayPeriod(a, von, bis);
        s.sql += QStringLiteral("and EDITDIGITALEDATEN.Datum between :VonDatum and :BisDatum ");
        s.params[QStringLiteral("VonDatum")] = von;
        s.params[QStringLiteral("BisDatum")] = bis;
    }
    s.sql += VehicleOrderBy(a, QStringLiteral("EDITDIGITALEDATEN.Datum, EDITDIGITALEDATEN.Beginn, "
                                              "EDITDIGITALEDATEN.Ende, EDITDIGITALEDATEN.LfdNr "));
    s.sql = WithProtocolAccessList(s.sql, replaceACL);
    return s;
}

ProtocolSelect VehicleActivityDiscsSelect(const VehicleActivitySelection &a,
                                          const ProtocolAccessList &replaceACL)
{
    // The table name SBEREIGNISSE in this text is what makes LeseDaten treat the rows as disc
    // events.
    ProtocolSelect s = VehicleDiscSelect(
        a, QStringLiteral(
               "SBKOPF.ID, SBKOPF.Satzart, SBKOPF.ID_Karte, SBKOPF.ID_Fahrzeug, SBKOPF.Datum, "
               "SBKOPF.KMBeginn, SBKOPF.KMEnde, SBKOPF.Team, SBEREIGNISSE.Beginn, "
               "SBEREIGNISSE.Ende, SBEREIGNISSE.Dauer, SBEREIGNISSE.Typ, SBEREIGNISSE.GefKM, "
               "KARTEN.Nachname, KARTEN.Vorname, KARTEN.Kartennummer, FAHRZEUGE.VIN, "
               "FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.Gruppe1, FAHRZEUGE.Gruppe2, "
               "FAHRZEUGE.Gruppe3, FAHRZEUGE.Matchcode, FAHRZEUGE.FahrzeugNr"));
    s.sql = WithProtocolAccessList(s.sql, replaceACL);
    return s;
}

std::vector<VehicleActivityColumn> VehicleActivityColumns(bool matchcode, bool korrekturen)
{
    // The order matches the cells filled in zeile, and the indexes 2 and 18 below refer to it; a
    // column inserted here has to be followed in both places.
    std::vector<VehicleActivityColumn> s = {
        {"Land", 4, 0, 9},      {"Kennzeichen", 12, 0, 9}, {"FE-Kennung", 19, 0, 9},
        {"Datum", 8, 0, 4},     {"Tg", 3, 2, 9},           {"", 5, 2, 9},
        {"Typ", 3, 2, 9},       {"Nr", 3, 2, 0},           {"von", 5, 1, 5},
        {"bis", 5, 1, 5},       {"Dauer", 5, 1, 8},        {"Karte", 4, 2, 9},
        {"Beif.", 4, 2, 9},     {"Fahrer", 20, 0, 9},      {"Hk", 3, 2, 9},
        {"Gruppe 1", 15, 0, 9}, {"Gruppe 2", 15, 0, 9},    {"Gruppe 3", 15, 0, 9},
        {"Bemerkung", 30, 0, 9}};
    if (matchcode)
        s[2] = {"Suchfeld", 36, 0, 9};
    // The remark column keeps its place with width 0, so every row still has 19 cells.
    if (!korrekturen)
        s[18].Breite = 0;
    return s;
}

QString VehicleActivityTypText(int typ)
{
    return UniEreignisTypText(typ);
}

QString VehicleActivityHerkunftText(int herkunft)
{
    // Codes outside 0 to 13 give no text; for example the 255 to which LeseDaten limits larger
    // stored values ends here as an empty cell.
    if (herkunft < 0 || herkunft > 13)
        return QString();
    return UniEreignisHerkunftText(herkunft);
}

// Names the recorded type e.Typ, not the corrected one, because the type column already shows the
// correction. zeilen may be null; without a remark it is set to 1, so the row keeps one line.
QString VehicleActivityBemerkung(const TRecUniEreignis &e, int *zeilen)
{
    if (e.Bemerkung.isEmpty()) {
        if (zeilen)
            *zeilen = 1;
        return QString();
    }
    // Both arguments are replaced in one pass, so a "%1" or "%2" typed into a remark stays as it
    // is.
    const QString text = QStringLiteral("%1: %2").arg(
        TranslateText("Ursprünglicher Typ %s")
            .replace(QLatin1String("%s"), VehicleActivityTypText(e.Typ)),
        e.Bemerkung);
    return UmbrecheBemerkung(text, zeilen);
}

// ---------------------------------------------------------------------------------------------
VehicleActivityProtocol::VehicleActivityProtocol() = default;
VehicleActivityProtocol::~VehicleActivityProtocol() = default;

// Rows hold plain pointers into m_events, so both are emptied together.
void VehicleActivityProtocol::Clear()
{
    m_zeilen.clear();
    m_events.clear();
    clearRun();
}

// The order of the sources decides the merge: unit days fill the keys first, corrections then
// change them, and discs come last and mainly add what is absent. After a failed select the events
// read so far stay in the list but no rows are built; a cancelled reading returns true, also
// without rows.
bool VehicleActivityProtocol::LeseDaten(THvbConnection *connection)
{
    Clear();
    if (!startRead(connection))
        return false;
    std::vector<ProtocolSelect> selects{VehicleActivityDaysSelect(m_auswahl, ReplaceACL)};
    if (m_auswahl.Korrekturen)
        selects.push_back(VehicleActivityCorrectionsSelect(m_auswahl, ReplaceACL));
    selects.push_back(VehicleActivityDiscsSelect(m_auswahl, ReplaceACL));
    for (std::size_t quelle = 0; quelle < selects.size(); ++quelle) {
        const ProtocolSelect &s = selects[quelle];
        // The kind of a source is read from its SQL text, since the corrections are not always in
        // the list and the index alone would not tell. The days contain neither marker and take
        // the last branch.
        const bool korrekturen = s.sql.contains(QLatin1String("ID_Korrektur"));
        const bool scheiben = s.sql.contains(QLatin1String("SBEREIGNISSE"));
        THvbQuery q;
        if (!OpenProtocolSelect(q, connection, s)) {
            m_run.AddMessage(q.LastErrorText());
            return false;
        }
        m_recordTotal += q.RecordCount();
        for (; !q.Eof() && !m_run.Cancelled(); q.Next()) {
            const auto text = [&q](const char *feld) {
                return q.FieldByName(QString::fromLatin1(feld)).AsString().trimmed();
            };
            const auto zahl = [&q](const char *feld) {
                return q.FieldByName(QString::fromLatin1(feld)).AsInteger();
            };
            const auto zeit = [&q](const char *feld) {
                return q.FieldByName(QString::fromLatin1(feld)).AsDateTime();
            };
            TRecUniEreignis e;
            e.Mandant = m_auswahl.Mandant;
            e.VIN = text("VIN");
            e.RegLand = zahl("RegLand");
            e.RegNr = text("RegNr");
            e.Gruppe1 = text("Gruppe1");
            e.Gruppe2 = text("Gruppe2");
            e.Gruppe3 = text("Gruppe3");
            e.Matchcode = text("Matchcode");
            if (korrekturen) {
                e.ID = zahl("ID");
                e.Mandant = zahl("Mandant");
                e.Datum = DateOnly(zeit("Datum"));
                e.Typ = zahl("Typ");
                e.Beginn = zeit("Beginn");
                e.Ende = zeit("Ende");
                e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
                e.TypEdit = zahl("TypEdit");
                e.TypText = VehicleActivityTypText(e.TypEdit);
                // Limited before narrowing to eight bits: 300 becomes 255, where a plain cast
                // would give 44 and thus another code.
                e.Herkunft = std::uint8_t(std::clamp(zahl("Herkunft"), 0, 255));
                e.Bemerkung = q.FieldByName(QStringLiteral("Bemerkung")).AsString();
                // This flag makes AddEreignis overwrite the type and remark of an existing event,
                // and lets the key use the replaced begin for piece 1.
                e.Bearbeitet = 1;
                e.LfdNr = zahl("LfdNr");
                e.TypBeginn = zeit("TypBeginn");
                e.TypEnde = zeit("TypEnde");
                AddEreignis(e);
            } else if (scheiben) {
                // "ID" would be the disc header here, see the column list of the disc select.
                e.ID = zahl("ID_Fahrzeug");
                e.Datum = DateOnly(zeit("Datum"));
                e.Typ = zahl("Typ");
                e.Beginn = zeit("Beginn");
                e.Ende = zeit("Ende");
                e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
                e.Kartennummer = text("Kartennummer");
                e.Nachname = text("Nachname");
                e.Vorname = text("Vorname");
                e.Beifahrer = zahl("Team") != 0 ? 1 : 0;
                // Origin 2 marks a disc event; when it meets an existing event, AddEreignis keeps
                // the origin already there.
                e.Herkunft = 2;
                AddEreignis(e);
            } else {
                // From here e is only a carrier of the vehicle's tenant, ID, groups and search
                // field; the events themselves come from the download.
                e.ID = zahl("ID");
                const QString pfad =
                    ExpandArchivPfad(AddBackslash(text("Dateipfad")) + text("Dateiname"));
                // Without its download the day adds nothing; the message list keeps one entry
                // per text.
                if (!loadDownload(connection, zahl("ID_Archiv"), pfad, true)) {
                    m_run.Pump();
                    continue;
                }
                AddVehicleUnitDay(m_download.Dtco(), e, DateOnly(zeit("Datum")));
            }
            m_run.Pump();
        }
    }
    // A cancelled reading leaves the row list empty instead of showing part of the period.
    if (!m_run.Cancelled())
        buildRows();
    return true;
}

// Takes the events that begin on the given day, compared in the times of the model's list before
// any shift to local time. An event from 22:00 to 02:00 therefore belongs to the day of its 22:00
// and is added whole.
void VehicleActivityProtocol::AddVehicleUnitDay(TObjDTCO &dtco, const TRecUniEreignis &fahrzeug,
                                                TDateTime tag)
{
    const auto &liste = dtco.GetUniEreignisListe();
    for (int i = 0; i < liste.Count(); ++i) {
        const TObjUniEreignis *quelle = liste.Object(i);
        if (!quelle || !m_auswahl.Takes(*quelle))
            continue;
        const TDateTime t = DateOnly(quelle->Beginn);
        if (t < tag)
            continue;
        // Stopping here relies on the list being in ascending order of begin.
        if (t > tag)
            break;
        // Works on a copy, because the model's list is const here and the event needs the
        // vehicle's data from the database row as well as reset correction fields.
        TRecUniEreignis e = *quelle;
        e.Mandant = fahrzeug.Mandant;
        e.ID = fahrzeug.ID;
        e.Gruppe1 = fahrzeug.Gruppe1;
        e.Gruppe2 = fahrzeug.Gruppe2;
        e.Gruppe3 = fahrzeug.Gruppe3;
        e.Matchcode = fahrzeug.Matchcode;
        e.Herkunft = 7;
        e.Bearbeitet = 0;
        e.TypEdit = 0;
        e.Bemerkung.clear();
        e.LfdNr = 0;
        e.TypBeginn = 0;
        e.TypEnde = 0;
        // Only events of the co-driver slot with a card inserted ask the model for the names; the
        // end is passed before the begin.
        if (e.KarteGesteckt && e.Beifahrer)
            dtco.GetFahrerImZeitraum(e.Nachname, e.Vorname, e.Ende, e.Beginn);
        AddEreignis(e);
    }
}

// Builds a text whose plain sorting gives vehicle, time and slot. The parts are padded to fixed
// widths: 20 for the VIN, or 4 plus 20 for nation and registration, then 12 digits and the slot.
// Driver and co-driver events starting at 08:07 both end their time part in "0807" and differ only
// in the final 0 or 1. Every sort except 1, including the one by search field, uses nation and
// registration.
QString VehicleActivityProtocol::GetEreignisSchluessel(const TRecUniEreignis &e) const
{
    QString k = m_auswahl.Sortierung == 1
                    ? PadRight(e.VIN.left(20), QLatin1Char(' '), 20)
                    : PadRight(GetNationText(e.RegLand).left(4), QLatin1Char(' '), 4) +
                          PadRight(e.RegNr.left(20), QLatin1Char(' '), 20);
    // The first piece of a correction is filed under the begin it replaces: if a period recorded
    // from 08:00 is corrected to start at 08:15, the key still says 0800 and meets the recorded
    // event. Later pieces are filed under their own begin.
    const TDateTime zeit = e.Bearbeitet && e.LfdNr == 1 && e.TypBeginn > 0 ? e.TypBeginn : e.Beginn;
    k += FormatDateTimePattern(QStringLiteral("yyyymmddhhnn"), zeit);
    k += e.Beifahrer ? QLatin1Char('1') : QLatin1Char('0');
    return k;
}

// Inserts the event or merges it with the one under the same key. All times must be shifted before
// the key is built, or the same period would get different keys from different sources.
void VehicleActivityProtocol::AddEreignis(const TRecUniEreignis &event)
{
    TRecUniEreignis n = event;
    // Events of origin 0 and 9 keep their times as they are, even with local time selected.
    if (n.Herkunft != 0 && n.Herkunft != 9 && m_auswahl.Zeitdarstellung == 1) {
        n.Beginn = UTCToLocalWenn(true, n.Beginn);
        n.Ende = UTCToLocalWenn(true, n.Ende);
        // The times a correction replaces move with the period, so that its key meets the
        // period shown in local time.
        if (n.TypBeginn > 0)
            n.TypBeginn = UTCToLocalWenn(true, n.TypBeginn);
        if (n.TypEnde > 0)
            n.TypEnde = UTCToLocalWenn(true, n.TypEnde);
    }
    // The date follows the shifted begin: 23:30 UTC shown as 00:30 belongs to the next day, and
    // buildRows filters by that date.
    n.Datum = DateOnly(n.Beginn);
    const QString key = GetEreignisSchluessel(n);
    const auto it = m_events.find(key);
    if (it != m_events.end() && n.LfdNr <= 1) {
        TRecUniEreignis e = *it->second;
        // Names go with the card number: they are taken over only while the existing event has no
        // card number, and then all three together.
        if (e.Kartennummer.trimmed().isEmpty()) {
            e.Kartennummer = n.Kartennummer;
            e.Nachname = n.Nachname;
            e.Vorname = n.Vorname;
        }
        // A later end of the same type extends the event, so 08:00 to 09:00 and 08:00 to 09:30
        // become one event up to 09:30. The first piece of a correction sets the end in any case,
        // also to an earlier one.
        if ((n.Ende > e.Ende && n.Typ == e.Typ) || (n.Bearbeitet && n.LfdNr == 1)) {
            e.Ende = n.Ende;
            e.Dauer = n.Dauer;
        }
        if (n.Herkunft != 0 && n.Herkunft != 2 && n.Herkunft != 9)
            e.Herkunft = n.Herkunft;
        if (n.Bearbeitet) {
            e.Bearbeitet = n.Bearbeitet;
            e.LfdNr = n.LfdNr;
            e.Typ = n.Typ;
            e.TypEdit = n.TypEdit;
            e.TypText = n.TypText;
            e.Bemerkung = n.Bemerkung;
            e.TypBeginn = n.TypBeginn;
            e.TypEnde = n.TypEnde;
        }
        it->second->AssignRec(e);
        return;
    }
    // A second or later piece of a correction does not change an event that already has its key;
    // it is dropped.
    if (it != m_events.end())
        return;
    auto obj = std::make_unique<TObjUniEreignis>();
    obj->AssignRec(n);
    m_events.emplace(key, std::move(obj));
}

// The pointers stay owned by m_events and end with the next Clear or LeseDaten; merging changes an
// event in place and keeps them valid.
std::vector<const TObjUniEreignis *> VehicleActivityProtocol::Ereignisse() const
{
    std::vector<const TObjUniEreignis *> liste;
    liste.reserve(m_events.size());
    for (const auto &[k, e] : m_events)
        liste.push_back(e.get());
    return liste;
}

// Fills the cells in the order of VehicleActivityColumns. Although const, it changes the event:
// the finished remark is written back, so it expects an event whose remark is still the one that
// was read.
VehicleActivityRow VehicleActivityProtocol::zeile(TObjUniEreignis *e, bool neueGruppe) const
{
    VehicleActivityRow z;
    z.Ereignis = e;
    z.Silber = neueGruppe;
    // A corrected event shows its new type in picture and text; the recorded one appears only in
    // the remark.
    const int art = e->Bearbeitet ? e->TypEdit : e->Typ;
    z.Bild = art >= 0 && art <= 3 ? art : 4;
    const auto janein = [](bool b) { return TranslateText(b ? "Ja" : "Nein"); };
    const QString bemerkung = VehicleActivityBemerkung(*e, &z.Zeilen);
    z.Zellen = {GetNationText(e->RegLand),
                e->RegNr,
                m_auswahl.OptionMatchcode ? e->Matchcode : e->VIN,
                DatumToStr(e->Datum),
                Fahrerprotokoll::TagKurz(e->Datum),
                QString(),
                VehicleActivityTypText(art),
                QString::number(e->LfdNr),
                ZeitToStr(e->Beginn),
                ZeitToStr(e->Ende),
                FormatDurationHM(QStringLiteral("%2.1d:%2.2d"), e->Dauer),
                janein(e->KarteGesteckt),
                janein(e->Beifahrer),
                e->Name,
                VehicleActivityHerkunftText(e->Herkunft),
                e->Gruppe1,
                e->Gruppe2,
                e->Gruppe3,
                bemerkung};
    // The printed protocol shows the remark as the row does.
    e->Bemerkung = bemerkung;
    return z;
}

void VehicleActivityProtocol::buildRows()
{
    m_zeilen.clear();
    m_sprung.clear();
    // For local time VehicleDayPeriod reads from a day earlier, so the surplus days are taken out
    // again here. Without local time the selects already match the period.
    const bool filtern = m_auswahl.Zeitdarstellung == 1 && m_auswahl.Datum;
    for (auto &[k, e] : m_events) {
        if (m_run.Cancelled())
            break;
        if (filtern &&
            (e->Datum < DateOnly(m_auswahl.DatumVon) || e->Datum > DateOnly(m_auswahl.DatumBis)))
            continue;
        // The first row always opens a group. Later rows open one when the field of the chosen
        // sort differs from the last jump entry, which describes the current group.
        bool neu = true;
        if (!m_sprung.empty()) {
            const VehicleActivityJump &l = m_sprung.back();
            if (m_auswahl.Sortierung == 0)
                neu = l.RegNr != e->RegNr;
            else if (m_auswahl.Sortierung == 1)
                neu = l.VIN != e->VIN;
            else if (m_auswahl.Sortierung == 2)
                neu = l.Matchcode != e->Matchcode;
        }
        m_zeilen.push_back(zeile(e.get(), neu));
        // The size after the push gives row numbers counted from 1.
        if (neu)
            m_sprung.push_back({e->RegNr, e->VIN, e->Matchcode, int(m_zeilen.size())});
        m_run.Pump();
    }
}

TRecAuswahl VehicleActivityProtocol::GetAuswahl(const PrintTexts &t,
                                                const QStringList &captions) const
{
    // The date text is taken ready from the print texts, whereas the day protocol composes it from
    // the two dates.
    return VehicleDayCriteria(m_auswahl, t, captions, t.Datum);
}
