// Status-file lists and the queries on a parsed vehicle-unit download.
#include "un_DTCO.h"

#include "tachotexts_p.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Cuts a time down to its day number. The added 1e-9 days, about 0.09 milliseconds, lifts a
// midnight that rounding left just below the whole number: 44999.9999999999 gives 45000, not
// 44999.
TDTCODateTime wholeDay(TDTCODateTime t)
{
    return std::floor(t + 1e-9);
}

QString nameWithFirstName(const TDTCO_Obj_Kartensteckdaten *k)
{
    // Null means that no such card was read and gives an empty text. A record whose names are both
    // blank gives a single space instead, because the separator is added regardless.
    if (!k)
        return {};
    return k->Nachname.trimmed() + QLatin1Char(' ') + k->Vorname.trimmed();
}

QString nameWithAddress(const TDTCO_Rec_Adressdata &a)
{
    return a.Name.trimmed() + QLatin1Char(' ') + a.Adresse.trimmed();
}

bool overlaps(const TDTCO_Obj_Kartensteckdaten *k, TDTCODateTime von, TDTCODateTime bis)
{
    // Three cases: inserted within the period, withdrawn within it, or inserted for all of it. The
    // third is needed for a stay such as 9 to 13 against a period of 10 to 12, where neither end
    // falls inside. The bounds count as inside, and k must not be null.
    return (k->Einsteckzeit >= von && k->Einsteckzeit <= bis) ||
           (k->Entnahmezeit >= von && k->Entnahmezeit <= bis) ||
           (k->Einsteckzeit <= von && k->Entnahmezeit >= bis);
}

/** A card key without its three-digit nation code matches the card number asked for. */
bool matchesCard(const TDTCO_Obj_Kartensteckdaten *k, const QString &kartennummer)
{
    // The nation is not compared, so cards of two countries with the same number both match. The
    // number asked for must come without the nation code.
    return GetKartenSchluessel(k->Karte).mid(3) == kartennummer;
}

} // namespace

// --- status-file data (lists refer to objects owned by the record list) --------------------

void TObjDTCO::fillStatusDataLists(bool nurEingangszustaende)
{
    // All four lists are emptied in both modes, so BuildEingangszustandListe also drops the
    // profiles and accident data that an earlier BuildSDatenListen collected.
    m_drehzahlprofile.Clear();
    m_geschwindigkeitsprofile.Clear();
    m_unfallaufzeichnungen.Clear();
    m_eingangszustaende.Clear();
    // The kind code leads the key. The status codes all have five digits, so comparing them as
    // text gives the numeric order, and a header key such as 19000 comes before its records with
    // 19010.
    const auto key = [](std::int32_t art, TDTCODateTime zeit) {
        return QString::number(art) + TachoStempel(zeit);
    };
    // First and Next move the record cursor of the model itself. A search begun with
    // FindeOrtsdaten cannot be continued after this walk.
    for (TDTCO_Obj_Basis *obj = First(); !m_eof; obj = Next()) {
        if (obj->Art == DTCOArt::Eingangszustand) {
            m_eingangszustaende.Add(
                key(obj->Art, static_cast<TDTCO_Obj_Eingangszustand *>(obj)->Zeit), obj);
            continue;
        }
        if (nurEingangszustaende)
            continue;
        switch (obj->Art) {
        case DTCOArt::DrehzahlProfilKopf:
            m_drehzahlprofile.Add(key(obj->Art, 0), obj);
            break;
        case DTCOArt::DrehzahlProfil:
            m_drehzahlprofile.Add(
                key(obj->Art, static_cast<TDTCO_Obj_Drehzahlprofil *>(obj)->Beginn), obj);
            break;
        case DTCOArt::GeschwProfilKopf:
            m_geschwindigkeitsprofile.Add(key(obj->Art, 0), obj);
            break;
        case DTCOArt::GeschwProfil:
            m_geschwindigkeitsprofile.Add(
                key(obj->Art, static_cast<TDTCO_Obj_Geschwindigkeitsprofil *>(obj)->Beginn), obj);
            break;
        case DTCOArt::UnfallKopf:
            m_unfallaufzeichnungen.Add(
                key(obj->Art, static_cast<TDTCO_Obj_Header_GeschwAufzeichnungUnfall *>(obj)->Zeit),
                obj);
            break;
        case DTCOArt::Unfall:
            // These values have no time, so they all get the same key and differ only by the order
            // in which they are added.
            m_unfallaufzeichnungen.Add(key(obj->Art, 0), obj);
            break;
        default:
            break;
        }
    }
}

void TObjDTCO::BuildSDatenListen()
{
    fillStatusDataLists(false);
}

void TObjDTCO::BuildEingangszustandListe()
{
    fillStatusDataLists(true);
}

bool TObjDTCO::IsSDatei()
{
    // Stops at the first status record and leaves the cursor there. Two block headers,
    // EingangszustandKopf and SystemlogbuchKopf, are not accepted as proof, so a file with nothing
    // else from those blocks gives false.
    for (TDTCO_Obj_Basis *obj = First(); !m_eof; obj = Next()) {
        switch (obj->Art) {
        case DTCOArt::Eingangszustand:
        case DTCOArt::DrehzahlProfilKopf:
        case DTCOArt::DrehzahlProfil:
        case DTCOArt::GeschwProfilKopf:
        case DTCOArt::GeschwProfil:
        case DTCOArt::UnfallKopf:
        case DTCOArt::Unfall:
        case DTCOArt::Systemlogbuch:
            return true;
        default:
            break;
        }
    }
    return false;
}

// --- overview, vehicle and card getters ---------------------------------------------------

QString TObjDTCO::GetVIN() const
{
    // Without an overview record the getters of this group return an empty text or 0 and do not
    // fail.
    return Ueberblick ? Ueberblick->Fahrzeug.VIN.trimmed() : QString();
}

std::int32_t TObjDTCO::GetZulassungsland() const
{
    return Ueberblick ? Ueberblick->Fahrzeug.Nation : 0;
}

QString TObjDTCO::GetKennzeichen() const
{
    // Returned as stored, padding included, whereas GetKennzeichenMitLand trims it; comparing the
    // two results needs a trim first.
    return Ueberblick ? Ueberblick->Fahrzeug.Kennzeichen : QString();
}

QString TObjDTCO::GetKennzeichenMitLand() const
{
    if (!Ueberblick)
        return {};
    return GetNationText(Ueberblick->Fahrzeug.Nation) + QLatin1Char(' ') +
           Ueberblick->Fahrzeug.Kennzeichen.trimmed();
}

QString TObjDTCO::GetNameFahrer() const
{
    return nameWithFirstName(LetzteKarteFahrer);
}

QString TObjDTCO::GetNameBeifahrer() const
{
    return nameWithFirstName(LetzteKarteBeifahrer);
}

TDTCO_Rec_CardIdent TObjDTCO::GetKarteFahrer() const
{
    return LetzteKarteFahrer ? LetzteKarteFahrer->Karte : TDTCO_Rec_CardIdent{};
}

TDTCO_Rec_CardIdent TObjDTCO::GetKarteBeifahrer() const
{
    return LetzteKarteBeifahrer ? LetzteKarteBeifahrer->Karte : TDTCO_Rec_CardIdent{};
}

QString TObjDTCO::GetSperreFirmenkarte() const
{
    // Keeps the first 13 characters; left() returns a shorter number whole.
    return LetzteSperre ? LetzteSperre->Firmenkarte.Nummer.left(13) : QString();
}

QString TObjDTCO::GetHersteller() const
{
    return TechnischeDaten ? nameWithAddress(TechnischeDaten->Hersteller) : QString();
}

QString TObjDTCO::GetTeilenummer() const
{
    return TechnischeDaten ? TechnischeDaten->Teilenummer : QString();
}

TDTCODateTime TObjDTCO::GetKalibrierungZeitNeu() const
{
    return LetzteKalibrierung ? LetzteKalibrierung->ZeitNeu : 0;
}

QString TObjDTCO::GetKalibrierungDatum() const
{
    const TDTCODateTime zeit = GetKalibrierungZeitNeu();
    // Without a calibration GetKalibrierungZeitNeu gives 0, which would otherwise be formatted as
    // a date in 1899.
    return zeit > 0 ? TachoDatumToStr(zeit) : QString();
}

QString TObjDTCO::GetWerkstatt() const
{
    return LetzteKalibrierung ? nameWithAddress(LetzteKalibrierung->Werkstatt) : QString();
}

TDTCO_Rec_CardIdent TObjDTCO::GetWerkstattkarte() const
{
    return LetzteKalibrierung ? LetzteKalibrierung->Werkstattkarte : TDTCO_Rec_CardIdent{};
}

QString TObjDTCO::GetKontrollArt() const
{
    // Each position belongs to one kind of control and keeps its dot when the bit is clear. A type
    // of 0xA0 has bits 0x80 and 0x20 set and gives "K.D."; no control at all gives four dots.
    QString art = QStringLiteral("....");
    if (!LetzteKontrolle)
        return art;
    if (LetzteKontrolle->IstKartenDownload())
        art[0] = QLatin1Char('K');
    if (LetzteKontrolle->IstFahrzeugDownload())
        art[1] = QLatin1Char('F');
    if (LetzteKontrolle->IstDruck())
        art[2] = QLatin1Char('D');
    if (LetzteKontrolle->IstAnzeige())
        art[3] = QLatin1Char('A');
    return art;
}

QString TObjDTCO::GetKontrollZeit() const
{
    return LetzteKontrolle ? TachoDatumZeitToStr(LetzteKontrolle->Kontrollzeit) : QString();
}

TDTCO_Rec_CardIdent TObjDTCO::GetKontrollkarte() const
{
    return LetzteKontrolle ? LetzteKontrolle->Kontrollkarte : TDTCO_Rec_CardIdent{};
}

// --- events of a day ----------------------------------------------------------------------

void TObjDTCO::BuildEreignisListe(bool alle, TDTCODateTime tag)
{
    m_ereignisse.Clear();
    AlleEreignisse = alle ? 1 : 0;
    const TDTCODateTime tagDatum = wholeDay(tag);
    // Walks from the end of the file, so the limit of five below keeps the records stored last.
    // The loop relies on m_eof being set at the front end too.
    for (TDTCO_Obj_Basis *obj = Last(); !m_eof; obj = Prior()) {
        if (obj->Art != DTCOArt::Ereignis && obj->Art != DTCOArt::Stoerung)
            continue;
        auto *e = static_cast<TDTCO_Obj_StoerungBasis *>(obj);
        if (wholeDay(e->Beginn) != tagDatum)
            continue;
        // With alle the kind digit leads the key, which groups events (0) before faults (1);
        // otherwise the time leads and the digit merely separates an event and a fault that began
        // together. The day filter applies either way.
        const QChar art = QLatin1Char(obj->Art == DTCOArt::Ereignis ? '0' : '1');
        const QString stempel = TachoStempel(e->Beginn);
        m_ereignisse.Add(alle ? art + stempel : stempel + art, e);
        if (!alle && m_ereignisse.Count() >= 5)
            break;
    }
}

TDTCO_Obj_StoerungBasis *TObjDTCO::FirstEreignis()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    m_ereignisPosition = 0;
    // Preset to true; NextEreignis clears it as soon as there is an entry. BuildEreignisListe does
    // not reset the position, so a new list has to be read from FirstEreignis on.
    m_ereignisEof = true;
    return NextEreignis();
}

TDTCO_Obj_StoerungBasis *TObjDTCO::NextEreignis()
{
    m_fehlerCode = 0;
    m_fehlerText.clear();
    // The end flag is set by the call after the last entry, not together with it, and the position
    // stays put, so further calls keep returning nullptr.
    if (m_ereignisPosition >= m_ereignisse.Count()) {
        m_ereignisEof = true;
        return nullptr;
    }
    TDTCO_Obj_StoerungBasis *obj = m_ereignisse.Object(m_ereignisPosition++);
    m_ereignisEof = false;
    return obj;
}

// --- places -------------------------------------------------------------------------------

void TObjDTCO::BuildOrtsdatenListe()
{
    m_ortsdaten.Clear();
    bool offen = false;
    TRecOrtsdaten beginn;
    // Iterates over the records directly and leaves the cursor of First and Next alone, unlike
    // BuildOrtsdatenAusKarten, which fills the same list.
    for (const auto &satz : GelesenerSatzbestand()) {
        auto *o = DTCOAs<TDTCO_Obj_Ortsdaten>(satz.get());
        if (!o)
            continue;
        TRecOrtsdaten ort;
        ort.KartenSchluessel = GetKartenSchluessel(o->Karte);
        ort.Zeit = o->Zeit;
        ort.Eintragsart = o->Eintragsart;
        const QString nation = GetNationText(o->Land);
        if (o->Region != 0 && o->Region <= 17)
            ort.Ort = QStringLiteral("%1 (%2)").arg(nation, TachoTr(GetRegionText(o->Region)));
        else
            ort.Ort = nation;
        // 0xFFFFFF is not a usable reading and becomes 0.
        ort.Km = o->Km == 0xFFFFFF ? 0 : o->Km;
        if (o->Eintragsart == 0) {
            // A second begin before any end replaces the first, which then never reaches the list.
            beginn = ort;
            offen = true;
        } else if (o->Eintragsart == 1) {
            // An end without an open begin is dropped, and so is one whose begin lacks a card key
            // or a time, since both are needed for the key.
            if (offen && !beginn.KartenSchluessel.isEmpty() && beginn.Zeit > 0) {
                auto eintrag = std::make_unique<TFahrerOrtsdatenObj>();
                eintrag->Beginn = beginn;
                eintrag->Ende = ort;
                m_ortsdaten.Add(beginn.KartenSchluessel + TachoStempel(beginn.Zeit),
                                std::move(eintrag));
                offen = false;
                // Closing the pair makes a repeated end record find nothing open, so it cannot
                // create a second entry.
                beginn = TRecOrtsdaten{};
            }
        }
    }
}

void TObjDTCO::BuildOrtsdatenAusKarten()
{
    // Replaces the contents of the list that BuildOrtsdatenListe fills, so the later of the two
    // calls decides what it holds. Entries made here have no place text, because a card insertion
    // records none.
    m_ortsdaten.Clear();
    for (TDTCO_Obj_Basis *obj = First(); !m_eof; obj = Next()) {
        auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(obj);
        if (!k)
            continue;
        auto eintrag = std::make_unique<TFahrerOrtsdatenObj>();
        const QString schluessel = GetKartenSchluessel(k->Karte);
        eintrag->Beginn.KartenSchluessel = schluessel;
        eintrag->Beginn.Zeit = k->Einsteckzeit;
        eintrag->Beginn.Km = k->KmEinstecken;
        eintrag->Ende.KartenSchluessel = schluessel;
        eintrag->Ende.Zeit = k->Entnahmezeit;
        eintrag->Ende.Km = k->KmEntnahme;
        m_ortsdaten.Add(schluessel + TachoStempel(k->Einsteckzeit), std::move(eintrag));
    }
}

TDTCO_Obj_Ortsdaten *TObjDTCO::FindeOrtsdaten(const QString &kartenSchluessel)
{
    // Remembered for FindeNaechsteOrtsdaten, which takes no argument.
    OrtKartenSchluessel = kartenSchluessel;
    for (TDTCO_Obj_Basis *obj = First(); !m_eof; obj = Next()) {
        auto *o = DTCOAs<TDTCO_Obj_Ortsdaten>(obj);
        if (o && GetKartenSchluessel(o->Karte) == kartenSchluessel)
            return o;
    }
    return nullptr;
}

TDTCO_Obj_Ortsdaten *TObjDTCO::FindeNaechsteOrtsdaten()
{
    // Continues from where the cursor stands, so FindeOrtsdaten must have run and nothing else may
    // have moved the cursor since: IsSDatei, BuildEreignisListe and the status lists all do.
    for (TDTCO_Obj_Basis *obj = Next(); !m_eof; obj = Next()) {
        auto *o = DTCOAs<TDTCO_Obj_Ortsdaten>(obj);
        if (o && GetKartenSchluessel(o->Karte) == OrtKartenSchluessel)
            return o;
    }
    return nullptr;
}

// --- card insertions of a driver in a period ----------------------------------------------

void TObjDTCO::GetKartensteckZeilen(const QString &kartennummer, QStringList &zeilen,
                                    TDTCODateTime bis, TDTCODateTime von)
{
    zeilen.clear();
    // Day number of 30 December 2999, which is 401767 when counted from 30 December 1899.
    const TDTCODateTime offenAb = double(QDate(1899, 12, 30).daysTo(QDate(2999, 12, 30)));
    for (const auto &satz : GelesenerSatzbestand()) {
        auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(satz.get());
        if (!k || !matchesCard(k, kartennummer))
            continue;
        if (!overlaps(k, von, bis)) {
            // With no overlap, a withdrawal after bis means the whole stay lies after the period.
            // The search ends there, which presumes that the records of a card follow one another
            // in time.
            if (k->Entnahmezeit > bis)
                break;
            continue;
        }
        const TDTCODateTime entnahme = k->Entnahmezeit >= offenAb ? 0 : k->Entnahmezeit;
        const std::int32_t kmEin = k->KmEinstecken > 0xFFFFFE ? 0 : k->KmEinstecken;
        const std::int32_t kmAus = k->KmEntnahme > 0xFFFFFE ? 0 : k->KmEntnahme;
        // A withdrawal reading replaced by 0 would give a negative distance: 0 - 120000 becomes 0
        // here.
        const std::int32_t strecke = std::max(0, kmAus - kmEin);
        // "%f": two decimals with the locale's decimal separator, no digit grouping.
        QLocale locale;
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
        // Each arg call fills the lowest markers still open, so the calls must keep the order of
        // the columns. A stay from 120000 to 120350 km ends in ";120000;120350;350"; a card still
        // inserted has 0 as its withdrawal time.
        zeilen.append(
            QStringLiteral("%1;%2;%3;%4;%5;%6;%7")
                .arg(TachoStempel(k->Einsteckzeit) + TachoStempel(entnahme))
                .arg(k->Steckplatz)
                .arg(locale.toString(k->Einsteckzeit, 'f', 2), locale.toString(entnahme, 'f', 2))
                .arg(kmEin)
                .arg(kmAus)
                .arg(strecke));
    }
}

void TObjDTCO::GetKmImZeitraum(const QString &kartennummer, std::int32_t &kmVon,
                               std::int32_t &kmBis, TDTCODateTime bis, TDTCODateTime von)
{
    for (const auto &satz : GelesenerSatzbestand()) {
        auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(satz.get());
        if (!k || !matchesCard(k, kartennummer))
            continue;
        if (!overlaps(k, von, bis)) {
            if (k->Entnahmezeit > bis)
                break;
            continue;
        }
        // A card inserted on an earlier day has a reading from before the period, so the midnight
        // reading for the day before von is looked up instead.
        if (wholeDay(k->Einsteckzeit) < wholeDay(von))
            KmMitternachtAm(von - 1.0, kmVon);
        else
            kmVon = k->KmEinstecken;
        // The card stayed in beyond the last day, so its withdrawal reading would include later
        // driving. The midnight reading for bis is used, and no later record can matter.
        if (wholeDay(bis) < wholeDay(k->Entnahmezeit)) {
            KmMitternachtAm(bis, kmBis);
            break;
        }
        kmBis = k->KmEntnahme;
    }
    // Both values are in and out parameters. The caller has to pass 0 in both for this fallback to
    // work when no insertion matches; other start values would be returned as they are.
    if (kmVon == 0 && kmBis == 0) {
        KmMitternachtAm(von, kmVon);
        KmMitternachtAm(bis, kmBis);
    }
}

void TObjDTCO::GetFahrerImZeitraum(QString &nachname, QString &vorname, TDTCODateTime bis,
                                   TDTCODateTime von)
{
    // The first match in file order wins. Without one, both names keep what the caller put in
    // them.
    for (const auto &satz : GelesenerSatzbestand()) {
        auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(satz.get());
        if (k && k->Steckplatz == 1 && overlaps(k, von, bis)) {
            nachname = k->Nachname.trimmed();
            vorname = k->Vorname.trimmed();
            return;
        }
    }
}
