/*
 * Reads the rows of an export and turns them into events for the grid or the file. Every reading
 * method goes through one shared loop, which builds the select, binds it, counts the rows and
 * hands each of them to a callback. The callbacks add events to the common event list and, for
 * most kinds of rows, the row's key to the list from which the export flags are later set. Variant
 * 0 collects events by vehicle, the other variants mostly by driver.
 */
#include "un_ExpLeselauf.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_DTCO.h"
#include "un_ExpProtokoll.h"
#include "un_NationTexte.h"
#include "un_SonstigeZeiten.h"
#include "un_UniEreignis.h"

#include <cmath>

namespace DrovanaExp {

namespace {

constexpr qint64 PumpenTakt = 250;

QString Text(const THvbQuery &q, const char *feld)
{
    return q.FieldByName(QString::fromLatin1(feld)).AsString();
}

int Zahl(const THvbQuery &q, const char *feld)
{
    return q.FieldByName(QString::fromLatin1(feld)).AsInteger();
}

TDateTime Zeitwert(const THvbQuery &q, const char *feld)
{
    return q.FieldByName(QString::fromLatin1(feld)).AsDateTime();
}

/** The driver columns of a row of the card-based selects. */
TRecUniEreignis Fahrer(const THvbQuery &q)
{
    TRecUniEreignis e;
    e.Mandant = Zahl(q, "Mandant");
    e.Kartennummer = Text(q, "Kartennummer");
    e.Nachname = Text(q, "Nachname");
    e.Vorname = Text(q, "Vorname");
    e.Name = UniEreignisName(e.Nachname, e.Vorname);
    e.Gruppe1 = Text(q, "Gruppe1");
    e.Gruppe2 = Text(q, "Gruppe2");
    e.Gruppe3 = Text(q, "Gruppe3");
    e.PersonalNr = Text(q, "PersonalNr");
    return e;
}

} // namespace

// The reader gets a pointer to this object's own key list, so keys noted by the reader and by the
// methods here end up in one list. The object must stay where it is as long as the reader is used.
ExportLeselauf::ExportLeselauf(THvbConnection *verbindung) : m_verbindung(verbindung)
{
    Leser.ExportSchluessel = &ExportSchluessel;
    m_takt.start();
}

// Defined here because deleting the owned TObjSonstigeZeiten needs its complete type.
ExportLeselauf::~ExportLeselauf() = default;

// Events and keys are emptied together; keys left over from an earlier run would set flags for
// rows that are no longer in the list. The last error text stays.
void ExportLeselauf::Clear()
{
    Ereignisse.Clear();
    ExportSchluessel.clear();
    AnzahlGelesen = 0;
}

void ExportLeselauf::Pumpen()
{
    if (Pumpe && m_takt.elapsed() >= PumpenTakt) {
        Pumpe();
        m_takt.restart();
    }
}

// False only when the select failed, with its text in `m_fehler`. A cancel ends the loop but still
// gives true, so the caller has to ask for it separately. The callback runs only inside this call,
// which lets callers capture their arguments by reference.
bool ExportLeselauf::Lies(ExportSelect art, int mandant, const QString &label,
                          const QString &einheit,
                          const std::function<void(const THvbQuery &)> &zeile, bool mitBreite)
{
    const ExportStatement st = BuildExportStatement(Kontext, Auswahl, art, mandant, true);
    THvbQuery q;
    q.SetConnection(m_verbindung);
    q.SetSQL(st.sql);
    if (art == ExportSelect::EditedData)
        SetzeParameter(q, Kontext, Auswahl, false, mandant, false);
    else
        SetzeParameter(q, Kontext, Auswahl, art == ExportSelect::ChartDiscs, mandant,
                       art == ExportSelect::Days);
    if (!q.Open()) {
        m_fehler = q.LastErrorText();
        q.Close();
        return false;
    }
    const int anzahl = q.RecordCount();
    // Added before the loop, so the total counts the rows selected, including those a cancel
    // leaves unread or a callback drops.
    AnzahlGelesen += anzahl;
    // The padded form lines up the numbers of several protocol lines: 42 becomes four blanks, "42"
    // and the unit.
    if (Protokoll && mitBreite)
        Protokoll(ProtokollZeile(TranslateText(label), QStringLiteral("%1 %2").arg(anzahl, 6).arg(
                                                           TranslateText(einheit))));
    else if (Protokoll)
        Protokoll(ProtokollZeile(TranslateText(label), QString::number(anzahl)));
    for (; q.Active() && !q.Eof(); q.Next()) {
        if (Abbruch && Abbruch())
            break;
        zeile(q);
        Pumpen();
    }
    q.Close();
    return true;
}

bool ExportLeselauf::LeseTage(int mandant)
{
    if (Protokoll)
        Protokoll(TranslateText(QStringLiteral("Ausgewählte Daten")));
    return Lies(ExportSelect::Days, mandant, QStringLiteral("Archivdaten"), QStringLiteral("Tage"),
                [this](const THvbQuery &q) {
                    // Variant 0 has to branch off before the switch: its rows are vehicle days,
                    // whatever their record kind.
                    if (Kontext.variante == 0) {
                        takeVehicleDay(q);
                        return;
                    }
                    switch (Zahl(q, "Satzart")) {
                    case 210:
                        Leser.takeVehicleUnitDay(q, Ereignisse);
                        break;
                    case 400:
                        LadeSonstigeZeiten(q);
                        break;
                    // Every other record kind is taken as a card day.
                    default:
                        Leser.takeCardDay(q, Ereignisse);
                    }
                });
}

bool ExportLeselauf::LeseSchaublaetter(int mandant)
{
    return Lies(ExportSelect::ChartDiscs, mandant, QStringLiteral("Schaublätter/Tätigkeiten"),
                QStringLiteral("Tage"), [this](const THvbQuery &q) { UebernehmeSchaublatt(q); });
}

bool ExportLeselauf::LeseEditDigitaleDaten(int mandant)
{
    return Lies(ExportSelect::EditedData, mandant, QStringLiteral("Editierte Digitale Daten"),
                QStringLiteral("Datensätze"),
                [this](const THvbQuery &q) { UebernehmeEditDigitaleDaten(q); });
}

bool ExportLeselauf::LeseFahrzeuge(const TachoKmMonat &monat, int sortierung)
{
    // Uses the chart-disc kind of select with tenant 0; the meaning of the rows here comes from
    // the callback, not from the kind.
    return Lies(
        ExportSelect::ChartDiscs, 0, QStringLiteral("Aktive Fahrzeuge"), QString(),
        [this, &monat, sortierung](const THvbQuery &q) {
            UebernehmeFahrzeug(q, monat, sortierung, m_verbindung, Ereignisse);
        },
        false);
}

void ExportLeselauf::takeVehicleDay(const THvbQuery &q)
{
    // A day whose file does not load gives neither an event nor a key, so it is not flagged as
    // exported.
    if (!Leser.LadeFEDatei(q))
        return;
    const TObjDTCO &dtco = *Leser.DTCO();
    const TDateTime tag = std::floor(Zeitwert(q, "Datum"));
    const int id = Zahl(q, "ID");
    const ExportGeneralPage &seite = Auswahl.general;
    // The odometer of the day's midnight record starts the day; all bits set means none.
    std::int32_t km = 0;
    const bool mitternacht = dtco.KmMitternachtAm(tag, km);
    bool erstes = true;
    const auto &liste = dtco.GetUniEreignisListe();
    for (int i = 0; i < liste.Count(); ++i) {
        const TObjUniEreignis *x = liste.Object(i);
        if (!x)
            continue;
        // 1 keeps only events with an inserted card, 2 only those without one; any other value
        // keeps both.
        if ((seite.timesIndex == 1 && !x->KarteGesteckt) ||
            (seite.timesIndex == 2 && x->KarteGesteckt))
            continue;
        if (x->Beifahrer && !seite.withCoDriver)
            continue;
        const ExportEventKey schluessel{x->Nachname, x->Vorname, x->Kartennummer};
        if (!IstNameImBereich(0, Auswahl, schluessel) || !IstKarteImBereich(0, Auswahl, schluessel))
            continue;
        const TDateTime beginnTag = std::floor(x->Beginn);
        // An event belongs to the day it begins on: one that started at 23:00 the day before is
        // skipped here even if it runs past midnight. The break below relies on the list being in
        // order of begin.
        if (beginnTag < tag)
            continue;
        if (beginnTag > tag)
            break;
        // Works on a copy, so the changes below do not touch the event list of the loaded file.
        TRecUniEreignis e = *x;
        e.ID = id;
        e.Mandant = Zahl(q, "Mandant");
        e.Gruppe1 = Text(q, "Gruppe1");
        e.Gruppe2 = Text(q, "Gruppe2");
        e.Gruppe3 = Text(q, "Gruppe3");
        if (e.VIN.isEmpty())
            e.VIN = Text(q, "VIN");
        // What the file says comes first, and the database row only fills gaps. Nation and number
        // are replaced together so that they belong to the same registration.
        if (e.RegNr.isEmpty()) {
            e.RegLand = Zahl(q, "RegLand");
            e.RegNr = Text(q, "RegNr").trimmed();
        }
        e.Datum = beginnTag;
        e.Herkunft = 7;
        e.Bearbeitet = 0;
        e.LfdNr = 0;
        e.Bemerkung.clear();
        e.Zaehler = {};
        e.KMEnde = -1;
        // Only the first event that passed the filters carries the midnight odometer: 120500 and
        // three events give 120500, -1, -1. The 24-bit value 0xFFFFFF gives -1 there too. Without
        // a midnight record every event gets 0, so 0 and -1 are different cases.
        if (!mitternacht)
            e.KMBeginn = 0;
        else if (erstes)
            e.KMBeginn = km == 0xFFFFFF ? -1 : km;
        else
            e.KMBeginn = -1;
        erstes = false;
        Ereignisse.UebernehmeFahrzeugEreignis(e);
        // Called only for kept events, so a day whose events were all filtered out is not
        // remembered for flagging.
        Leser.MerkeExportSatz(1, id);
    }
}

void ExportLeselauf::UebernehmeSchaublatt(const THvbQuery &q)
{
    const int v = Kontext.variante;
    // These variants take no chart discs. The rows were still counted as read, but they leave no
    // event and no key.
    if (v == 4 || v == 5)
        return;
    if (v == 0) {
        TRecUniEreignis e = Fahrer(q);
        const ExportEventKey schluessel{e.Nachname, e.Vorname, e.Kartennummer};
        // The name and card ranges are checked here for the vehicle-based variant only; the driver
        // branch below takes every row the select delivers.
        if (!IstNameImBereich(0, Auswahl, schluessel) || !IstKarteImBereich(0, Auswahl, schluessel))
            return;
        e.ID = Zahl(q, "ID");
        e.VIN = Text(q, "VIN");
        e.RegLand = Zahl(q, "RegLand");
        e.RegNr = Text(q, "RegNr").trimmed();
        e.Datum = Zeitwert(q, "Datum");
        e.Typ = Zahl(q, "Typ");
        e.Beginn = Zeitwert(q, "Beginn");
        e.Ende = Zeitwert(q, "Ende");
        e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
        e.KMBeginn = Zahl(q, "KMBeginn");
        e.KMEnde = Zahl(q, "KMEnde");
        e.Herkunft = 2;
        Ereignisse.UebernehmeFahrzeugEreignis(e);
        Leser.MerkeExportSatz(2, e.ID);
        return;
    }
    TRecUniEreignis e = Fahrer(q);
    e.ID = Zahl(q, "ID");
    e.Datum = Zeitwert(q, "Datum");
    e.Typ = Zahl(q, "Typ");
    e.Beginn = Zeitwert(q, "Beginn");
    e.Ende = Zeitwert(q, "Ende");
    e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
    e.RegLand = Zahl(q, "RegLand");
    e.RegNr = Text(q, "RegNr").trimmed();
    e.Text1 = GetNationText(e.RegLand) + QLatin1Char(' ') + e.RegNr;
    e.Herkunft = 2;
    e.KMBeginn = Zahl(q, "KMBeginn");
    e.KMEnde = Zahl(q, "KMEnde");
    e.KM = Zahl(q, "GefKM");
    e.AusgewKM = Zahl(q, "AusgewKM");
    Ereignisse.UebernehmeFahrerEreignis(e);
    Leser.MerkeExportSatz(2, e.ID);
}

void ExportLeselauf::LadeSonstigeZeiten(const THvbQuery &q)
{
    // Created at the first row that needs it and then reused, so its tenant, card and day must all
    // be set anew before each LeseSaetze().
    if (!m_sonstigeZeiten)
        m_sonstigeZeiten = std::make_unique<TObjSonstigeZeiten>(m_verbindung);
    // The logged-in tenant's other times of the row's card and day.
    m_sonstigeZeiten->Mandant = Kontext.mandant;
    m_sonstigeZeiten->ID_Karte = Zahl(q, "ID_Karte");
    m_sonstigeZeiten->Datum = Zeitwert(q, "Datum");
    if (!m_sonstigeZeiten->LeseSaetze())
        return;
    const int id = Zahl(q, "ID");
    // One day row can give several events. They all carry the row's ID, as the flag belongs to the
    // day and not to the single entry.
    for (const auto &satz : m_sonstigeZeiten->GetListe()) {
        TRecUniEreignis e = Fahrer(q);
        e.ID = id;
        e.ID_Karte = satz->Rec.ID_Karte;
        e.Datum = Zeitwert(q, "Datum");
        e.Typ = 5;
        e.TypText = satz->Gruppenname;
        e.Beginn = satz->Rec.Beginn;
        e.Ende = satz->Rec.Ende;
        e.Dauer = TruncToMinute(false, e.Ende - e.Beginn);
        e.Herkunft = 9;
        Ereignisse.UebernehmeFahrerEreignis(e);
        // Only these two variants remember the day here, as kind 1: that leads to TAGE.Export5 in
        // variant 4 and TAGE.Export7 in variant 6. In the other variants the events appear without
        // a key from this method.
        if (Kontext.variante == 4 || Kontext.variante == 6)
            Leser.MerkeExportSatz(1, id);
    }
}

void ExportLeselauf::UebernehmeEditDigitaleDaten(const THvbQuery &q)
{
    TRecUniEreignis e = Fahrer(q);
    e.ID_Karte = Zahl(q, "ID_Karte");
    e.Datum = Zeitwert(q, "Datum");
    e.Typ = Zahl(q, "Typ");
    e.TypEdit = Zahl(q, "TypEdit");
    // The text follows the corrected activity `TypEdit`, while `Typ` is kept beside it.
    e.TypText = GetTaetigkeitText(e.TypEdit);
    e.Beginn = Zeitwert(q, "Beginn");
    e.Ende = Zeitwert(q, "Ende");
    e.Dauer = e.Ende - e.Beginn;
    e.Herkunft = std::uint8_t(Zahl(q, "Herkunft"));
    e.Bemerkung = Text(q, "Bemerkung");
    // Marks the event as a correction; takeVehicleDay() sets 0 for events straight from a file.
    e.Bearbeitet = 1;
    e.LfdNr = Zahl(q, "LfdNr");
    e.TypBeginn = Zeitwert(q, "TypBeginn");
    e.TypEnde = Zeitwert(q, "TypEnde");
    if (Kontext.variante == 0) {
        // The day protocol's select is vehicle-based: the groups are the vehicle's, and the
        // correction lands on the vehicle's event of its driver.
        e.VIN = Text(q, "VIN");
        e.RegLand = Zahl(q, "RegLand");
        e.RegNr = Text(q, "RegNr").trimmed();
        Ereignisse.UebernehmeFahrzeugEreignis(e);
    } else {
        Ereignisse.UebernehmeFahrerEreignis(e);
    }
    // The key needs the ID of the correction record, as kind 12 flags EDITDIGITALEDATEN: in
    // variant 3 its column Export4.
    Leser.MerkeExportSatz(12, Zahl(q, "EditDDD_ID"));
}

} // namespace DrovanaExp
