/*
 * Reads vehicle unit files named by the reader's rows and turns the activities of one card and day
 * into events. ConnectTo hooks ProcessFEDatei into the reader; it loads the row's file if it
 * differs from the last one, indexes its records and passes the matching activities back through
 * AddEreignis. The index holds pointers into the objects of m_dtco, so it has to be rebuilt or
 * cleared whenever another file is loaded. Driven kilometres come from the card insertions and the
 * midnight odometer readings of the same file.
 */
#include "vehicle_unit_days.h"

#include "HvbMain.h"
#include "activity_gathering.h"
#include "fo_TagesprotokollFahrer_logic.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "un_UniEreignis.h"

#include <QBuffer>

#include <cmath>

namespace {

std::int64_t dayOf(TDateTime value)
{
    // The small addition absorbs rounding in the floating-point date: 44999.9999999999 counts as
    // day 45000, not 44999.
    return std::int64_t(std::floor(value + 1e-9));
}

QString text(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString();
}

} // namespace

VehicleUnitDays::VehicleUnitDays() = default;
VehicleUnitDays::~VehicleUnitDays() = default;

// Created on first use and then reused for every file, so its contents are valid only until the
// next Clear.
TObjDTCO &VehicleUnitDays::GetDTCO()
{
    if (!m_dtco) {
        m_dtco = std::make_unique<TObjDTCO>();
        m_dtco->SetSignaturPruefung(false);
    }
    return *m_dtco;
}

// Takes tenant and archive mode for the coming run, so it has to be called again before each run.
// The lambdas refer to the reader, and the reader's hook refers to this object; neither may be
// used for reading once the other is gone.
void VehicleUnitDays::ConnectTo(DriverDayProtocol &leser, int archivmodus)
{
    Mandant = leser.Selection().Mandant;
    Archivmodus = archivmodus;
    AddEreignis = [&leser](const TRecUniEreignis &e) { leser.AddEreignis(e); };
    AddFehler = [&leser](const QString &text) { leser.AddFehler(text); };
    leser.AndereSatzart = [this](const THvbQuery &q) { return ProcessFEDatei(q); };
}

// Gives true once the row's file is loaded, even if no activity matched, and false if it could not
// be loaded. Successive rows of the same file share one load, so rows grouped by file are read
// fastest.
bool VehicleUnitDays::ProcessFEDatei(const THvbQuery &q)
{
    const QString datei =
        ExpandArchivPfad(AddBackslash(text(q, "Dateipfad")) + text(q, "Dateiname"));
    if (datei != m_datei) {
        m_datei = datei;
        TObjDTCO &dtco = GetDTCO();
        dtco.Clear();
        bool ok = false;
        if (Archivmodus == 1 || Archivmodus == 2) {
            QByteArray inhalt = GetDTCODateiStream(q);
            if (!inhalt.isEmpty()) {
                QBuffer puffer(&inhalt);
                puffer.open(QIODevice::ReadOnly);
                ok = dtco.LoadFromStream(puffer);
            }
        } else {
            ok = dtco.LoadFromFile(datei);
        }
        ++m_ladungen;
        if (ok) {
            dtco.BuildLists(1);
            IndexiereDatensaetze();
        } else {
            if (AddFehler)
                AddFehler(MessageText(133, {datei}));
            // Forgetting the name makes the next row of this file try again instead of using an
            // empty object. The index must go too, since Clear has already discarded the objects
            // it points to.
            m_datei.clear();
            m_steckdaten.clear();
            m_steckSchluessel.clear();
            m_nullUhr.clear();
        }
    }
    if (m_datei.isEmpty() || m_datei != datei)
        return false;
    AddFEEreignisse(q);
    return true;
}

// m_steckdaten and m_steckSchluessel run in parallel: entry i of one belongs to entry i of the
// other, so both must be filled together. Computing the keys here spares GetFEKmTag doing it for
// each activity.
void VehicleUnitDays::IndexiereDatensaetze()
{
    m_steckdaten.clear();
    m_steckSchluessel.clear();
    m_nullUhr.clear();
    const TObjDTCO &dtco = GetDTCO();
    for (int i = 0; i < dtco.GetObjektAnzahl(); ++i) {
        const TDTCO_Obj_Basis *o = dtco.GetObjekt(i);
        if (!o)
            continue;
        if (o->Art == DTCOArt::Kartensteckdaten) {
            const auto *s = static_cast<const TDTCO_Obj_Kartensteckdaten *>(o);
            m_steckdaten.push_back(s);
            m_steckSchluessel.push_back(GetKartenSchluessel(s->Karte));
        } else if (o->Art == DTCOArt::NullUhr) {
            const auto *h = static_cast<const TDTCO_Obj_Header_NullUhrDaten *>(o);
            m_nullUhr.emplace_back(dayOf(h->Datum), h->KmMitternacht);
        }
    }
}

// Builds the key from the row's columns with the same function that is used for the cards in the
// file, so the two can be compared directly.
QString VehicleUnitDays::GetQueryKartenSchluessel(const THvbQuery &q)
{
    TDTCO_Rec_CardIdent karte;
    karte.Kartentyp = q.FieldByName(QStringLiteral("Kartentyp")).AsInteger();
    karte.Nation = q.FieldByName(QStringLiteral("Mitgliedsstaat")).AsInteger();
    karte.Nummer = text(q, "Identnummer");
    karte.Folgeindex = text(q, "ConsIndex");
    karte.Ersatzindex = text(q, "ReplIndex");
    karte.Erneuerungsindex = text(q, "RenewIndex");
    return GetKartenSchluessel(karte);
}

// Looks for the row's card among the drivers and for its day among that driver's days. Only the
// first driver entry with the key is searched.
void VehicleUnitDays::AddFEEreignisse(const THvbQuery &q)
{
    const QString schluessel = GetQueryKartenSchluessel(q);
    const std::int64_t tag = dayOf(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    const auto &fahrer = m_dtco->GetFahrerListe();
    for (int i = 0; i < fahrer.Count(); ++i) {
        const TObjFahrerEintrag *f = fahrer.Object(i);
        if (!f || !f->Karte || f->Karte->Karte.Nummer.trimmed().isEmpty())
            continue;
        if (GetKartenSchluessel(f->Karte->Karte) != schluessel)
            continue;
        for (int t = 0; t < f->Tage.Count(); ++t) {
            const TObjTagesEintrag *eintrag = f->Tage.Object(t);
            if (!eintrag)
                continue;
            const std::int64_t datum = dayOf(eintrag->Datum);
            if (datum == tag) {
                AddFEAktivitaeten(eintrag->Taetigkeiten, q);
                return;
            }
            // Relies on the days being in ascending order: once a later day appears, the wanted
            // one is not in the list.
            if (datum > tag)
                return;
        }
        return;
    }
}

void VehicleUnitDays::AddFEAktivitaeten(
    const TDTCOListe<TDTCO_Obj_Taetigkeiten, TDTCO_Obj_Taetigkeiten *> &liste, const THvbQuery &q)
{
    // One event object serves the whole loop. The fields set before it are the same for all
    // activities of the row; those set inside must be overwritten each time.
    TRecUniEreignis e;
    e.Mandant = Mandant;
    FahrerAusKartenzeile(q, e);
    e.Datum = DateOnly(q.FieldByName(QStringLiteral("Datum")).AsDateTime());
    e.Uebernahmetext = m_dtco->GetKennzeichen().trimmed();
    e.Herkunft = 7;
    const int satzart = q.FieldByName(QStringLiteral("Satzart")).AsInteger();
    // At most one of the three counters is 1, chosen by the record type: 210 gives {0, 0, 1}, any
    // type other than 200, 300 and 210 gives zeros.
    e.Zaehler = {satzart == 200 ? 1 : 0, satzart == 300 ? 1 : 0, satzart == 210 ? 1 : 0};
    const QString schluessel = GetQueryKartenSchluessel(q);
    for (int i = 0; i < liste.Count(); ++i) {
        const TDTCO_Obj_Taetigkeiten *t = liste.Object(i);
        if (!t || t->KarteNichtGesteckt != 0)
            continue;
        e.Typ = t->Taetigkeit;
        e.Beginn = t->Beginn;
        e.Ende = t->Ende;
        e.Dauer = t->Dauer;
        e.KM = GetFEKmTag(t->Steckplatz, schluessel, e.Datum, t->Beginn, t->Ende);
        if (AddEreignis)
            AddEreignis(e);
    }
}

// Gives 0 if the file has no midnight reading for the day, so callers must treat 0 as "unknown".
std::int32_t VehicleUnitDays::GetNullUhrKM(TDateTime date) const
{
    const std::int64_t tag = dayOf(date);
    for (const auto &[datum, km] : m_nullUhr) {
        if (datum == tag)
            return km;
    }
    return 0;
}

// Finds the first insertion of this card in this slot that reaches past the activity's begin and
// gives the kilometres of the day for it, not those of the activity alone. Inserted at 120000 km
// and withdrawn the same day at 120080 gives 80.
std::int32_t VehicleUnitDays::GetFEKmTag(int slot, const QString &key, TDateTime day,
                                         TDateTime begin, TDateTime end) const
{
    std::int32_t start = 0, ende = 0;
    const std::int64_t beginTag = dayOf(begin);
    for (std::size_t i = 0; i < m_steckdaten.size(); ++i) {
        const TDTCO_Obj_Kartensteckdaten &s = *m_steckdaten[i];
        if (m_steckSchluessel[i] != key || int(s.Steckplatz) != slot)
            continue;
        // A card not withdrawn by the download has no withdrawal time: it is still inserted.
        const TDateTime entnahme = s.Entnahmezeit > 0 ? s.Entnahmezeit : 1e9;
        // A period that ended before the activity is another one (the file holds them all).
        if (entnahme <= begin)
            continue;
        const std::int64_t steckTag = dayOf(s.Einsteckzeit);
        if (steckTag == beginTag) {
            start = s.KmEinstecken;
            // If the card stays in beyond this day, the day's midnight reading closes the
            // distance.
            ende = dayOf(entnahme) == beginTag ? s.KmEntnahme : GetNullUhrKM(day);
            break;
        }
        if (steckTag < beginTag) {
            // Inserted before: the day starts at the previous midnight's odometer.
            start = GetNullUhrKM(day - 1);
            if (start == 0)
                start = GetNullUhrKM(begin);
            // The withdrawal reading applies only if the card is withdrawn by the end of this
            // activity. A start above it is lowered to it, which gives 0 kilometres.
            if (begin <= entnahme && entnahme <= end) {
                ende = s.KmEntnahme;
                if (start > ende)
                    start = ende;
            } else {
                ende = GetNullUhrKM(day);
            }
            break;
        }
        // Inserted on a later day: such a period never covers the activity.
    }
    // A missing reading leaves 0 on one side: with start 120000 and end 0 the result is 0, never a
    // negative distance.
    return start < ende ? ende - start : 0;
}
