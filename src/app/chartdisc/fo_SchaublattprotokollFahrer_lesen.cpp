// The selection, the selects and the readers of the driver shift protocol.

#include "fo_SchaublattprotokollFahrer_logic.h"

#include "HvbMain.h"
#include "activity_gathering.h"
#include "fo_EditSchaublattdaten_logic.h"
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
#include "un_UniEreignis.h"

#include <QBuffer>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace Schichtprotokoll {

namespace {

// One minute as a fraction of a day, the unit of the date values; half of it is the tolerance when
// activities are matched to a period.
constexpr double kMinute = 1.0 / 1440.0;

// Cuts a time down to its full minute. The small addend catches full minutes stored a hair too
// low: 479.9999999 minutes become 480 instead of 479.
double aufMinute(double zeit)
{
    return std::floor(zeit * 1440.0 + 1e-6) / 1440.0;
}

const char *const kKartenFelder =
    "Karten.Nachname, Karten.Vorname, Karten.Kartennummer, Karten.Kartentyp, "
    "Karten.Mitgliedsstaat, Karten.Identnummer, Karten.ConsIndex, Karten.ReplIndex, "
    "Karten.RenewIndex, Karten.Gruppe1, Karten.Gruppe2, Karten.Gruppe3, Karten.PersonalNr";

// The reference stays valid after the local vector is gone, because the vector holds pointers into
// the table. An index outside the list is clamped to its first or last entry, so 9 selects
// position 6.
const TRecFahrerHerkunft &herkunft(const ShiftSelection &a)
{
    const auto h = Herkuenfte();
    return *h[std::size_t(std::clamp<int>(a.Herkunft, 0, int(h.size()) - 1))];
}

} // namespace

// The position in this list is the value of ShiftSelection::Herkunft, which HerkunftInfoTexte,
// nachKarte and ladeFahrzeugeinheit test as plain numbers. Reordering the list means changing them
// too. Table entry 6 is not offered.
std::vector<const TRecFahrerHerkunft *> Herkuenfte()
{
    // The window's order: card data, the vehicle unit's driver data, discs, other times, all.
    const auto &t = FahrerHerkunftTabelle();
    return {&t[0], &t[1], &t[2], &t[3], &t[5], &t[4], &t[7]};
}

// The position of a text is the value of HerkunftInfo: 0 cuts shifts by places, 1 by the driver
// card or, for source 3, by the card insertions. Sources 4 and 5 have a single way and so a single
// text.
QStringList HerkunftInfoTexte(int h)
{
    switch (h) {
    case 0:
    case 1:
    case 2:
        return {TranslateText("Schicht lt. Ortsdaten"), TranslateText("Schicht lt. Fahrerkarte")};
    case 3:
        return {TranslateText("Schicht lt. Ortsdaten"), TranslateText("Schicht lt. Steckdaten")};
    case 4:
        return {TranslateText("Schicht lt. Schaublatt")};
    case 5:
        return {TranslateText("Schicht lt. Eingabe")};
    default:
        return {TranslateText("Schicht lt. Herkunft"), TranslateText("Schicht lt. Fahrerkarte")};
    }
}

std::vector<SelectionError> CheckSchichtAuswahl(const ShiftSelection &a, THvbConnection *connection)
{
    // The shared check runs on a copy with date and groups switched off; the period is judged
    // below instead, because here it includes times of day.
    DriverProtocolSelection ohneDatum = a;
    ohneDatum.Datum = false;
    ohneDatum.Gruppe = {};
    std::vector<SelectionError> fehler = ::CheckPlausibilitaet(ohneDatum, connection);
    if (a.RegNr && a.RegNrVon > a.RegNrBis)
        fehler.push_back({91, MessageText(91), QStringLiteral("cbRegNrVon")});
    if (a.Datum) {
        // The days are compared first so that the error names the right field: 10th to 9th points
        // to the date, 10th 08:00 to 10th 06:00 to the time. At most one of the two is reported.
        if (std::floor(a.DatumBis) < std::floor(a.DatumVon))
            fehler.push_back({50, MessageText(50), QStringLiteral("edDatumVon")});
        else if (std::floor(a.DatumVon) + a.ZeitVon > std::floor(a.DatumBis) + a.ZeitBis)
            fehler.push_back({50, MessageText(50), QStringLiteral("edZeitVon")});
    }
    return fehler;
}

void Zeitraum(const ShiftSelection &a, TDateTime &von, TDateTime &bis)
{
    von = std::floor(a.DatumVon) + a.ZeitVon;
    bis = std::floor(a.DatumBis) + a.ZeitBis;
    // In this mode the entered times are local and both bounds are converted to UTC. The start
    // also moves back one day: from the 10th at 00:00, reading begins on the 9th at 00:00 local
    // time.
    if (a.Zeitdarstellung == 1) {
        von = LocalTimeToUTC(std::floor(a.DatumVon) - 1 + a.ZeitVon);
        bis = LocalTimeToUTC(bis);
    }
}

ProtocolSelect TageSelect(const ShiftSelection &a, const ProtocolAccessList &acl)
{
    // The conditions are appended behind {WHEREACL}, each opening with "and", and the ordering has
    // to come after the last of them. The access list is worked in at the end, on the finished
    // text.
    ProtocolSelect s;
    s.sql = QStringLiteral("Select ") + QString::fromLatin1(kKartenFelder) +
            QStringLiteral(", Tage.ID, Tage.Satzart, Tage.ID_Karte, Tage.ID_Fahrzeug, Tage.Datum, "
                           "Tage.Beginn, Tage.Ende, Archivdateien.Dateiname, "
                           "Archivdateien.Dateipfad, Archivdateien.DTCODatei from Tage left join "
                           "Archivdateien on Archivdateien.ID = Tage.ID_Archivdatei, Karten "
                           "{FROMACL} where (Tage.ID_Karte = Karten.ID) and (Tage.Mandant = "
                           ":Mandant) and (Tage.Satzart in (:Satzart1, :Satzart2, :Satzart3, "
                           ":Satzart4)) {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    const TRecFahrerHerkunft &h = herkunft(a);
    // All four parameters are bound in each case because the statement names all four; a source
    // with fewer record types has -1 in the spare places.
    for (int i = 0; i < 4; ++i)
        s.params[QStringLiteral("Satzart%1").arg(i + 1)] = h.Satzart[std::size_t(i)];
    DriverProtocolSelection ohneGruppen = a;
    ohneGruppen.Gruppe = {};
    AppendDriverConditions(ohneGruppen, s);
    if (a.Datum) {
        TDateTime von = 0, bis = 0;
        Zeitraum(a, von, bis);
        // A row has to lie wholly inside the period; one that starts before it or ends after it is
        // not read.
        s.sql += QStringLiteral("and Tage.Beginn >= :VonDatum and Tage.Ende <= :BisDatum ");
        s.params[QStringLiteral("VonDatum")] = von;
        s.params[QStringLiteral("BisDatum")] = bis;
    }
    // Each ordering keeps a driver's days in date sequence, so rows of the same download tend to
    // follow one another, which is what the one-file memory of ladeDownload needs to save loads.
    if (a.Sortierung == 1)
        s.sql += QStringLiteral("order by Karten.Kartennummer, Tage.Datum ");
    else if (a.Sortierung == 2)
        s.sql += QStringLiteral("order by Karten.PersonalNr, Tage.Datum ");
    else
        s.sql += QStringLiteral("order by Karten.NachVorname, Karten.Kartennummer, Tage.Datum ");
    s.sql = WithProtocolAccessList(s.sql, acl);
    return s;
}

ProtocolSelect SchaublattSelect(const ShiftSelection &a, const ProtocolAccessList &acl)
{
    ProtocolSelect s;
    // The join with SBEreignisse gives one row per activity, with the disc's own values repeated
    // in each; a disc without activities gives no row. Card and vehicle are left joins, so a disc
    // lacking either is still found.
    s.sql = QStringLiteral("Select SBKopf.ID, SBKopf.Satzart, SBKopf.ID_Karte, "
                           "SBKopf.ID_Fahrzeug, SBKopf.Datum, SBKopf.KMBeginn, SBKopf.KMEnde, "
                           "SBKopf.GefKM, SBKopf.AusgewKM, SBKopf.Team, SBEreignisse.Beginn, "
                           "SBEreignisse.Ende, SBEreignisse.Dauer, SBEreignisse.Typ, ") +
            QString::fromLatin1(kKartenFelder) +
            QStringLiteral(", Fahrzeuge.VIN, Fahrzeuge.RegLand, Fahrzeuge.RegNr, "
                           "Fahrzeuge.FahrzeugNr from SBKopf left join Karten on Karten.ID = "
                           "SBKopf.ID_Karte left join Fahrzeuge on Fahrzeuge.ID = "
                           "SBKopf.ID_Fahrzeug join SBEreignisse on SBEreignisse.ID_SBKopf = "
                           "SBKopf.ID {FROMACL} where SBKopf.Mandant = :Mandant {WHEREACL} ");
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    DriverProtocolSelection ohneGruppen = a;
    ohneGruppen.Gruppe = {};
    AppendDriverConditions(ohneGruppen, s);
    // This filter exists for discs alone, as TageSelect does not join the vehicles. It also drops
    // discs without a vehicle, since a NULL number is not between the bounds.
    if (a.RegNr) {
        s.sql += QStringLiteral("and Fahrzeuge.RegNr between :VonRegNr and :BisRegNr ");
        s.params[QStringLiteral("VonRegNr")] = a.RegNrVon;
        s.params[QStringLiteral("BisRegNr")] = a.RegNrBis;
    }
    if (a.Datum) {
        TDateTime von = 0, bis = 0;
        Zeitraum(a, von, bis);
        SBVerwaltung::AppendDiscPeriodAndOrder(s, a.Sortierung, &von, &bis);
    } else {
        SBVerwaltung::AppendDiscPeriodAndOrder(s, a.Sortierung);
    }
    s.sql = WithProtocolAccessList(s.sql, acl);
    return s;
}

// The events are held by reference, so the target has to outlive the reader.
ShiftReader::ShiftReader(ShiftEvents &events) : m_events(events) {}
ShiftReader::~ShiftReader() = default;

// Called after each row, but passes control to the callback at most once per 250 ms so that long
// reads are not slowed by it. The time is noted before the call, so a nested call within that span
// returns at once.
void ShiftReader::pump()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastPump < 250)
        return;
    m_lastPump = now;
    if (Pump)
        Pump();
}

// True when a card day is taken whole instead of being cut by its place periods. It covers the
// three card sources and source 6, the ones whose second text reads "lt. Fahrerkarte".
bool ShiftReader::nachKarte() const
{
    return (m_auswahl.Herkunft < 3 || m_auswahl.Herkunft == 6) && m_auswahl.HerkunftInfo == 1;
}

// Runs the archive select and then the disc select as the chosen source demands; the events go to
// m_events row by row. False means a select could not be opened. A cancelled run returns true, and
// files that fail to load leave a message without ending it.
bool ShiftReader::LeseDaten(THvbConnection *connection)
{
    m_cancelled = false;
    m_total = 0;
    m_loads = 0;
    m_meldungen.clear();
    // Forgetting the loaded files forces a fresh load. It is needed for the vehicle unit, whose
    // period list is built during loading according to the selection; a kept one would still be
    // cut the old way.
    m_karteDatei.clear();
    m_dtcoDatei.clear();
    // A callback set beforehand is kept; the table is the default source.
    if (!SonstigeZeiten)
        SonstigeZeiten = OtherTimesFromTable(connection);
    const TRecFahrerHerkunft &h = herkunft(m_auswahl);
    // A source whose record types are all -1 has nothing in the archive, so that select is
    // skipped.
    const bool archiv =
        std::any_of(h.Satzart.begin(), h.Satzart.end(), [](int s) { return s != -1; });
    const auto lauf = [&](const ProtocolSelect &select, bool schaublatt) {
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(select.sql);
        BindProtocolSelect(q, select);
        if (!q.Open()) {
            m_meldungen << q.LastErrorText();
            return false;
        }
        // Added up over both selects, so the total grows once more when the disc select starts.
        m_total += q.RecordCount();
        for (; !q.Eof() && !m_cancelled; q.Next()) {
            VerarbeiteSatz(q, schaublatt);
            pump();
        }
        return true;
    };
    if (archiv && !lauf(TageSelect(m_auswahl, ReplaceACL), false))
        return false;
    if (h.Schaublatt && !m_cancelled && !lauf(SchaublattSelect(m_auswahl, ReplaceACL), true))
        return false;
    return true;
}

void ShiftReader::VerarbeiteSatz(const THvbQuery &q, bool schaublatt)
{
    // Disc rows come from another table and get the fixed type 1000 without a look at their own
    // Satzart. Types not listed below are passed over silently.
    const int satzart = schaublatt ? 1000 : q.FieldByName(QStringLiteral("Satzart")).AsInteger();
    switch (satzart) {
    case 200:
    case 300:
        leseKarte(q);
        break;
    case 210:
        leseFahrzeugeinheit(q);
        break;
    case 400:
        leseSonstigeZeiten(q);
        break;
    case 1000:
        leseSchaublatt(q);
        break;
    default:
        break;
    }
}

// The part of an event that depends on the driver and the row but not on the activity. The readers
// copy it per activity and fill in times, type, places and kilometres.
TRecUniEreignis ShiftReader::basis(const THvbQuery &q) const
{
    const auto text = [&q](const char *name) {
        return q.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
    };
    TRecUniEreignis e;
    e.Mandant = m_auswahl.Mandant;
    e.Kartennummer = text("Kartennummer");
    e.Nachname = text("Nachname");
    e.Vorname = text("Vorname");
    e.Name = UniEreignisName(e.Nachname, e.Vorname);
    e.Gruppe1 = text("Gruppe1");
    e.Gruppe2 = text("Gruppe2");
    e.Gruppe3 = text("Gruppe3");
    e.PersonalNr = text("PersonalNr");
    e.ID_Karte = q.FieldByName(QStringLiteral("ID_Karte")).AsInteger();
    e.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
    return e;
}

namespace {

/** Loads a download of the row into `load` once per file; the loaded name in `datei`. */
template <typename Load>
bool ladeDownload(const THvbQuery &q, int archivmodus, QString &datei, QStringList &meldungen,
                  int &loads, Load &&load)
{
    const QString name =
        ExpandArchivPfad(AddBackslash(q.FieldByName(QStringLiteral("Dateipfad")).AsString()) +
                         q.FieldByName(QStringLiteral("Dateiname")).AsString());
    // Consecutive day rows often share one download, which then stays loaded. The second test
    // keeps an empty path from matching the state in which nothing is loaded.
    if (name == datei && !datei.isEmpty())
        return true;
    // Cleared before the attempt, so a failed load is not taken for a loaded file. The next row of
    // that file tries again and adds its own message.
    datei.clear();
    bool ok = false;
    // `load` gets either a file name or the content from the database row, and the other pointer
    // is null. In modes 1 and 2 empty content counts as a failure without calling it.
    if (archivmodus == 1 || archivmodus == 2) {
        QByteArray inhalt = GetDTCODateiStream(q);
        ok = !inhalt.isEmpty() && load(nullptr, &inhalt);
    } else {
        ok = load(&name, nullptr);
    }
    // Counts attempts, failed ones included, but not rows served by the file already loaded.
    ++loads;
    if (!ok) {
        meldungen << MessageText(133, {name});
        return false;
    }
    datei = name;
    return true;
}

} // namespace

bool ShiftReader::ladeKarte(const THvbQuery &q)
{
    if (!m_karte) {
        m_karte = std::make_unique<TObjDTGKarte>();
        m_karte->SetSignaturPruefung(false);
    }
    return ladeDownload(q, m_auswahl.Archivmodus, m_karteDatei, m_meldungen, m_loads,
                        [this](const QString *datei, QByteArray *inhalt) {
                            // One card object is reused for all files, so the previous card's data
                            // has to go before the next is read.
                            m_karte->Clear();
                            bool ok = false;
                            if (datei) {
                                ok = m_karte->LoadFromFile(*datei, false);
                            } else {
                                QBuffer puffer(inhalt);
                                puffer.open(QIODevice::ReadOnly);
                                ok = m_karte->LoadFromStream(puffer, false);
                            }
                            if (ok)
                                m_karte->VervollstaendigeTaetigkeiten(false);
                            return ok;
                        });
}

void ShiftReader::leseKarte(const THvbQuery &q)
{
    if (!ladeKarte(q))
        return;
    readCardDay(*m_karte, std::floor(q.FieldByName(QStringLiteral("Datum")).AsDateTime()),
                basis(q));
}

// Adds the events of one card day. With place periods, a shift that begins on the day is followed
// past midnight; otherwise the calendar day is the limit. Both ways rely on activities sorted by
// time, since they stop at the first one too late.
void ShiftReader::readCardDay(TObjDTGKarte &k, TDateTime tag, const TRecUniEreignis &fahrer)
{
    const bool perKarte = nachKarte();
    if (!perKarte)
        k.BuildOrtsdaten();
    const int anzahl = k.GetTaetigkeitsAnzahl();
    int erste = 0;
    while (erste < anzahl && std::floor(k.GetTaetigkeit(erste)->Zeit) < tag)
        ++erste;
    const auto ereignis = [&](TFahrerEventsObj &a, const QString &ortBeginn,
                              const QString &ortEnde) {
        // All events get the day's date, even those after midnight: in a shift from the 10th 22:00
        // to the 11th 06:00, an activity at 02:00 is filed under the 10th.
        TRecUniEreignis e = fahrer;
        e.Typ = a.Kartenstatus == 1 && a.Fahrstatus == 0 ? 4 : a.Aktivitaet;
        e.Beginn = a.Zeit;
        e.Ende = a.Ende;
        e.Dauer = TruncToMinute(false, a.Ende - a.Zeit);
        e.Datum = tag;
        e.Herkunft = Fahrerkarte;
        k.GetKennzeichen(0, a.Zeit, e.RegNr);
        e.Text1 = ortBeginn;
        e.Text2 = ortEnde;
        return e;
    };
    // A day without a work period of its own (no place entered on it, or a card that holds
    // none) is cut by the card's activities: the periods of the other days never cover it, so
    // cutting it by place entries would lose the day's activities.
    bool ortAmTag = false;
    // With `perKarte` the loop does not run, so the flag stays false and the day is taken whole.
    for (int o = 0; !perKarte && o < k.GetOrtsdatenAnzahl() && !ortAmTag; ++o)
        ortAmTag = std::floor(k.GetOrtsdaten(o)->BeginnZeit) == tag;
    if (!ortAmTag) {
        k.OrdneFahrzeugeZu();
        const std::int32_t distanz = k.GetDistanz(tag);
        for (int i = erste; i < anzahl; ++i) {
            TFahrerEventsObj &a = *k.GetTaetigkeit(i);
            if (std::floor(a.Zeit) > tag)
                break;
            if (!TObjDTGKarte::IsEreignisSichtbar(a, m_auswahl.UngesteckteZeiten,
                                                  m_auswahl.UnbekannteZeiten))
                continue;
            QString beginn, ende;
            k.GetLandRegionText(1, a.Zeit, beginn);
            k.GetLandRegionText(2, a.Zeit, ende);
            TRecUniEreignis e = ereignis(a, beginn, ende);
            e.KMBeginn = a.KMBeginn;
            e.KMEnde = a.KMEnde;
            e.KM = e.AusgewKM = a.Distanz;
            // The day's distance from the card, unless negative, replaces the activity's own. With
            // a begin of 1000 km, an own distance of 80 and a day distance of 120, the event gets
            // 120 km and an end of 1120. Events of one day thus repeat the day's figure and must
            // not be added up.
            if (distanz >= 0 && distanz != e.KM) {
                e.KM = e.AusgewKM = distanz;
                e.KMEnde = e.KMBeginn + distanz;
            }
            m_events.AddEreignis(e, m_auswahl.Sortierung);
        }
        return;
    }
    for (int o = 0; o < k.GetOrtsdatenAnzahl(); ++o) {
        const DTGKarte::TFahrerOrtsdatenObj &ort = *k.GetOrtsdaten(o);
        if (std::floor(ort.BeginnZeit) < tag)
            continue;
        if (std::floor(ort.BeginnZeit) > tag)
            break;
        // The bounds are cut to minutes: 06:00:40 to 14:30:20 becomes 06:00 to 14:30, so an
        // activity starting at 06:00 still belongs to the period.
        const double von = aufMinute(ort.BeginnZeit), bis = aufMinute(ort.EndeZeit);
        for (int i = erste; i < anzahl; ++i) {
            TFahrerEventsObj &a = *k.GetTaetigkeit(i);
            if (a.Zeit > bis + kMinute / 2)
                break;
            // An activity has to lie inside the period as a whole; one that reaches past the end
            // by more than half a minute is left out, not shortened.
            if (a.Zeit < von - kMinute / 2 || a.Ende > bis + kMinute / 2)
                continue;
            if (!TObjDTGKarte::IsEreignisSichtbar(a, m_auswahl.UngesteckteZeiten,
                                                  m_auswahl.UnbekannteZeiten))
                continue;
            TRecUniEreignis e = ereignis(a, ort.BeginnOrt, ort.EndeOrt);
            e.KMBeginn = ort.BeginnKM;
            e.KMEnde = ort.EndeKM;
            // Every activity carries the kilometres of the whole period. An end reading below the
            // begin gives 0 instead of a negative distance.
            e.KM = e.AusgewKM = std::max(0, ort.EndeKM - ort.BeginnKM);
            m_events.AddEreignis(e, m_auswahl.Sortierung);
        }
    }
}

bool ShiftReader::ladeFahrzeugeinheit(const THvbQuery &q)
{
    return ladeDownload(q, m_auswahl.Archivmodus, m_dtcoDatei, m_meldungen, m_loads,
                        [this](const QString *datei, QByteArray *inhalt) {
                            // A new object per file, unlike the card, so no list built for the
                            // previous unit remains.
                            m_dtco = std::make_unique<TObjDTCO>();
                            const bool ok = datei ? m_dtco->LoadFromFile(*datei, false)
                                                  : m_dtco->LoadFromBytes(*inhalt, false);
                            if (ok) {
                                m_dtco->BuildLists(1);
                                // Shifts of the unit cut by its work periods or by the card
                                // insertions; otherwise whole days are converted.
                                if (m_auswahl.Herkunft == 3 && m_auswahl.HerkunftInfo == 0)
                                    m_dtco->BuildOrtsdatenListe();
                                else if (m_auswahl.Herkunft == 3)
                                    m_dtco->BuildOrtsdatenAusKarten();
                            }
                            return ok;
                        });
}

void ShiftReader::leseFahrzeugeinheit(const THvbQuery &q)
{
    if (!ladeFahrzeugeinheit(q))
        return;
    const TDateTime tag = std::floor(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    TDTCO_Rec_CardIdent ident;
    ident.Kartentyp = q.FieldByName(QStringLiteral("Kartentyp")).AsInteger();
    ident.Nation = q.FieldByName(QStringLiteral("Mitgliedsstaat")).AsInteger();
    ident.Nummer = q.FieldByName(QStringLiteral("Identnummer")).AsString();
    ident.Folgeindex = q.FieldByName(QStringLiteral("ConsIndex")).AsString();
    ident.Ersatzindex = q.FieldByName(QStringLiteral("ReplIndex")).AsString();
    ident.Erneuerungsindex = q.FieldByName(QStringLiteral("RenewIndex")).AsString();
    // The key is built from the identity fields of the card row in the same way as for the cards
    // in the unit, so both sides can be compared as text.
    readVehicleUnitDay(*m_dtco, tag, GetKartenSchluessel(ident), basis(q));
}

void ShiftReader::readVehicleUnitDay(const TObjDTCO &dtco, TDateTime tag, const QString &schluessel,
                                     const TRecUniEreignis &fahrer)
{
    const QString kennzeichen = dtco.GetKennzeichenMitLand();
    const auto &liste = dtco.GetFahrerListe();
    // The unit may list the same card more than once, so all matching entries are gathered;
    // entries without a card cannot be matched and are skipped.
    std::vector<const TObjFahrerEintrag *> eintraege; // the driver's entries in the unit
    for (int f = 0; f < liste.Count(); ++f) {
        const TObjFahrerEintrag &eintrag = *liste.Object(f);
        if (eintrag.Karte && GetKartenSchluessel(eintrag.Karte->Karte) == schluessel)
            eintraege.push_back(&eintrag);
    }
    const auto umwandeln = [&](const TDTCO_Obj_Taetigkeiten &a) {
        TRecUniEreignis e = fahrer;
        e.Typ = a.Taetigkeit;
        e.Beginn = a.Beginn;
        e.Ende = a.Ende;
        e.Dauer = TruncToMinute(false, a.Ende - a.Beginn);
        e.Datum = tag;
        e.RegNr = kennzeichen;
        e.Herkunft = Fahrzeugeinheit;
        return e;
    };

    const auto &orte = dtco.GetOrtsdatenListe();
    // No periods were built for sources other than 3, and a unit may also yield none; the calendar
    // day is then converted whole. The loop relies on day entries in ascending order.
    if (orte.Count() == 0) {
        for (const TObjFahrerEintrag *fahrerEintrag : eintraege)
            for (int t = 0; t < fahrerEintrag->Tage.Count(); ++t) {
                const TObjTagesEintrag &tagEintrag = *fahrerEintrag->Tage.Object(t);
                if (std::floor(tagEintrag.Datum) > tag)
                    break;
                if (std::floor(tagEintrag.Datum) != tag)
                    continue;
                // The whole day: the first activity carries the day's midnight odometer.
                bool erste = true;
                for (int i = 0; i < tagEintrag.Taetigkeiten.Count(); ++i) {
                    const TDTCO_Obj_Taetigkeiten &a = *tagEintrag.Taetigkeiten.Object(i);
                    if (a.KarteNichtGesteckt)
                        continue;
                    TRecUniEreignis e = umwandeln(a);
                    // The reading goes to the first activity with an inserted card, not simply to
                    // the first in the list; the later ones get 0.
                    const int km = erste ? tagEintrag.KmEnde : 0;
                    // Readings from 16777215 upwards are passed on as 0.
                    e.KMEnde = km >= 16777215 ? 0 : km;
                    erste = false;
                    m_events.AddEreignis(e, m_auswahl.Sortierung);
                }
            }
        return;
    }

    // Each work period (or card insertion) of the driver that begins on the day: the
    // activities inside it, with its places and odometers.
    for (int o = 0; o < orte.Count(); ++o) {
        const TFahrerOrtsdatenObj &ort = *orte.Object(o);
        // The begin alone decides: a period that started the evening before belongs to that day's
        // row. If the list has periods but none of this driver on the day, no event is added.
        if (ort.Beginn.KartenSchluessel != schluessel || std::floor(ort.Beginn.Zeit) != tag)
            continue;
        const double von = aufMinute(ort.Beginn.Zeit), bis = aufMinute(ort.Ende.Zeit);
        for (const TObjFahrerEintrag *fahrerEintrag : eintraege)
            for (int t = 0; t < fahrerEintrag->Tage.Count(); ++t) {
                const TObjTagesEintrag &tagEintrag = *fahrerEintrag->Tage.Object(t);
                // A period can cross midnight, so neighbouring days are searched: from the 10th
                // 20:00 to the 11th 05:00, the entries of the 9th to the 11th are looked at, and
                // the time test below picks the activities.
                if (std::floor(tagEintrag.Datum) > std::floor(bis))
                    break;
                if (std::floor(tagEintrag.Datum) < std::floor(von) - 1)
                    continue;
                for (int i = 0; i < tagEintrag.Taetigkeiten.Count(); ++i) {
                    const TDTCO_Obj_Taetigkeiten &a = *tagEintrag.Taetigkeiten.Object(i);
                    if (a.KarteNichtGesteckt)
                        continue;
                    if (a.Beginn < von - kMinute / 2 || a.Ende > bis + kMinute / 2)
                        continue;
                    TRecUniEreignis e = umwandeln(a);
                    e.Text1 = ort.Beginn.Ort;
                    e.Text2 = ort.Ende.Ort;
                    e.KMBeginn = ort.Beginn.Km >= 16777215 ? 0 : ort.Beginn.Km;
                    e.KMEnde = ort.Ende.Km >= 16777215 ? 0 : ort.Ende.Km;
                    // An end reading replaced by 0 would make the difference negative; the
                    // distance then becomes 0.
                    e.KM = e.AusgewKM = std::max(0, e.KMEnde - e.KMBeginn);
                    m_events.AddEreignis(e, m_auswahl.Sortierung);
                }
            }
    }
}

void ShiftReader::leseSonstigeZeiten(const THvbQuery &q)
{
    const TRecUniEreignis fahrer = basis(q);
    const TDateTime tag = std::floor(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    // The row itself supplies just the driver and the day; the times come from the callback,
    // possibly several per row. Of each, begin, end and first text are taken, the rest stays as in
    // `basis`.
    for (const TRecUniEreignis &zeit : SonstigeZeiten(m_auswahl.Mandant, fahrer.ID_Karte, tag)) {
        TRecUniEreignis e = fahrer;
        e.Typ = 5;
        e.Beginn = zeit.Beginn;
        e.Ende = zeit.Ende;
        e.Dauer = TruncToMinute(false, zeit.Ende - zeit.Beginn);
        e.Datum = tag;
        e.Herkunft = Manuell;
        e.Text1 = zeit.Text1;
        m_events.AddEreignis(e, m_auswahl.Sortierung);
    }
}

void ShiftReader::leseSchaublatt(const THvbQuery &q)
{
    TRecUniEreignis e = basis(q);
    e.Typ = q.FieldByName(QStringLiteral("Typ")).AsInteger();
    e.Beginn = q.FieldByName(QStringLiteral("Beginn")).AsDateTime();
    e.Ende = q.FieldByName(QStringLiteral("Ende")).AsDateTime();
    // Worked out from begin and end like the other sources, so the stored duration in the row is
    // not used.
    e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
    e.Datum = std::floor(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    e.RegNr = GetNationText(q.FieldByName(QStringLiteral("RegLand")).AsInteger()) +
              QLatin1Char(' ') + q.FieldByName(QStringLiteral("RegNr")).AsString().trimmed();
    e.Herkunft = Schaublatt;
    // These are the disc's totals, repeated in the event of each of its activities.
    e.KMBeginn = q.FieldByName(QStringLiteral("KMBeginn")).AsInteger();
    e.KMEnde = q.FieldByName(QStringLiteral("KMEnde")).AsInteger();
    e.KM = q.FieldByName(QStringLiteral("GefKM")).AsInteger();
    e.AusgewKM = q.FieldByName(QStringLiteral("AusgewKM")).AsInteger();
    m_events.AddEreignis(e, m_auswahl.Sortierung);
}

} // namespace Schichtprotokoll
