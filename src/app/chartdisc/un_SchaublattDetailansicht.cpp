#include "un_SchaublattDetailansicht.h"

#include "C0201C_events.h"
#include "C2000C_core.h"
#include "DebugOutput.h"
#include "tu_Fahrzeuge.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"
#include "un_UniEreignis.h"
#include "upZipAES.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <stdexcept>

namespace {

void WriteSBDebug(const QString &text, int art)
{
    DebugLog(text, std::uint8_t(art));
}

/** The file's content, decrypted when its name asks for it; empty when it cannot be read. */
QByteArray DateiInhalt(const QString &datei)
{
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    if (!FileToDecryptedStream(datei, &puffer, false))
        return {};
    return inhalt;
}

/** A date-time as a number that keeps it to the millisecond, locale-free. */
QString ZeitZahl(double zeit)
{
    return QString::number(zeit, 'f', 8);
}

/**
 * A card insertion row of the vehicle unit with its two times taken from the row's key (which
 * holds them to the second) instead of the shorter numbers.
 */
QString SteckzeileMitSekunden(const QString &zeile)
{
    QStringList f = zeile.split(QLatin1Char(';'));
    if (f.size() < 7 || f[0].size() != 28)
        return zeile;
    const double ein = StampStrToDateTime(f[0].left(14), -1);
    const double aus = StampStrToDateTime(f[0].mid(14), -1);
    if (ein >= 0)
        f[2] = ZeitZahl(ein);
    if (aus >= 0)
        f[3] = aus < 1 ? QStringLiteral("0") : ZeitZahl(aus);
    return f.join(QLatin1Char(';'));
}

} // namespace

bool SchneideAufTag(double &beginn, double &ende, double tag)
{
    const double tagBeginn = std::floor(tag);
    const double tagEnde = tagBeginn + 1.0;
    if (!(beginn < tagEnde && ende > tagBeginn))
        return false;
    beginn = std::max(beginn, tagBeginn);
    ende = std::min(ende, tagEnde);
    return true;
}

bool IsTaetigkeitRelevant(const TFahrerEventsObj &taetigkeit, bool mitUngesteckt, int bedingung)
{
    if (taetigkeit.Kartenstatus == 0)
        return true;
    if (taetigkeit.Kartenstatus == 1 && (taetigkeit.Fahrstatus == 1 || mitUngesteckt))
        return true;
    return bedingung != 0;
}

QString GetVINzuKennzeichen(const QString &kennzeichen, THvbConnection *connection)
{
    const QString reg = kennzeichen.trimmed();
    const QString na = TranslateText(QStringLiteral("n/a"));
    if (reg.isEmpty())
        return na;
    tuFahrzeuge fahrzeuge(connection);
    if (fahrzeuge.FindSatz({QStringLiteral("RegNr")}, {reg}) < 0)
        return na;
    return fahrzeuge.Rec.VIN;
}

std::unique_ptr<TObjSchaublatt> GetSchaublattAusKartendatei(TObjDTGKarte &karte, int zeitanzeige,
                                                            bool mitUngesteckt, double tag,
                                                            THvbConnection *connection)
{
    const bool lokal = zeitanzeige == 1;
    tag = std::floor(tag);
    auto sb = std::make_unique<TObjSchaublatt>(-1);
    TRecSBHeader &h = sb->Header;
    h = TRecSBHeader();
    h.Datum = tag;
    h.Kartennummer = karte.GetKartennummer();
    h.Name = karte.GetNachname();
    h.Vorname = karte.GetVorname();

    WriteSBDebug(QStringLiteral("LadeTaetigkeiten"), 1);
    QString letztesKennzeichen;
    bool vinBekannt = false;
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i) {
        const TFahrerEventsObj *a = karte.GetTaetigkeit(i);
        if (!a)
            continue;
        std::int32_t bedingung = 0;
        TDTCODateTime bedingungZeit = 0;
        karte.GetSpezifischeBedingungen(bedingung, bedingungZeit, a->Zeit, a->Ende);
        if (!IsTaetigkeitRelevant(*a, mitUngesteckt, bedingung))
            continue;
        double beginn = UTCToLocalWenn(lokal, a->Zeit);
        double ende = UTCToLocalWenn(lokal, a->Ende);
        const bool spaeterTag = std::floor(beginn) > tag;
        if (SchneideAufTag(beginn, ende, tag)) {
            const double dauer = TruncToMinute(false, ende - beginn);
            if (dauer > 0) {
                TRecSBTaetigkeit t;
                t.Typ = a->Kartenstatus == 1 && a->Fahrstatus == 0 ? 4 : a->Aktivitaet;
                if (t.Typ != 4) {
                    WriteSBDebug(QStringLiteral("aDaten.GetFahrzeugFuerDatum(1)"), 1);
                    QString reg;
                    karte.GetKennzeichen(1, a->Zeit, reg);
                    h.Kennzeichen = reg.trimmed();
                    WriteSBDebug(QStringLiteral("GetVIN"), 1);
                    if (!vinBekannt || h.Kennzeichen != letztesKennzeichen) {
                        h.VIN = GetVINzuKennzeichen(h.Kennzeichen, connection);
                        letztesKennzeichen = h.Kennzeichen;
                        vinBekannt = true;
                    }
                }
                t.Beginn = beginn;
                t.Ende = ende;
                t.Dauer = dauer;
                t.Kennzeichen = h.Kennzeichen;
                t.Team = a->Fahrstatus == 1;
                t.MarkerTyp = bedingung;
                t.MarkerZeit = bedingungZeit;
                sb->AddTaetigkeit(t);
            }
        }
        if (spaeterTag)
            break;
    }

    WriteSBDebug(QStringLiteral("LadeFahrzeuge"), 1);
    QStringList fahrzeuge;
    karte.GetFahrzeugeDesTages(fahrzeuge, tag);
    for (const QString &z : std::as_const(fahrzeuge))
        TObjSchaublatt::AddSortiert(sb->GetFahrzeugListe(), z);

    WriteSBDebug(QStringLiteral("LadeTagesKilometerstand"), 1);
    WriteSBDebug(QStringLiteral("CalcKilometerstand"), 1);
    karte.OrdneFahrzeugeZu();
    karte.OrdneKilometerstaendeZu();
    const std::int32_t distanz = karte.GetDistanz(tag);
    for (int i = 0; i < karte.GetTaetigkeitsAnzahl(); ++i) {
        const TFahrerEventsObj *a = karte.GetTaetigkeit(i);
        if (!a || std::floor(a->Zeit) != tag)
            continue;
        if (h.KMBeginn == 0)
            h.KMBeginn = a->KMBeginn;
        std::int32_t strecke = a->Distanz;
        if (a->KMBeginn >= a->KMEnde) {
            strecke = 0;
            h.KMEnde = a->KMBeginn;
        } else {
            h.KMEnde = a->KMEnde;
        }
        h.GefKM = strecke;
        if (distanz >= 0) {
            if (h.KMBeginn + distanz > h.KMEnde)
                h.KMEnde = h.KMBeginn + distanz;
            h.GefKM = distanz;
            h.AusgewKM = distanz;
        }
        if (a->KMBeginn > 0)
            break;
    }

    karte.BuildOrtsdaten();
    karte.GetLandRegionText(1, h.Datum, h.Bemerkung1);
    karte.GetLandRegionText(2, h.Datum, h.Bemerkung2);
    sb->CalcBeginnEnde();
    return sb;
}

std::unique_ptr<TObjSchaublatt> GetSchaublattAusFEDatei(TObjDTCO &dtco, int zeitanzeige, double tag)
{
    const bool lokal = zeitanzeige == 1;
    tag = std::floor(tag);
    auto sb = std::make_unique<TObjSchaublatt>(-1);
    TRecSBHeader &h = sb->Header;
    h = TRecSBHeader();
    h.Datum = tag;
    h.VIN = dtco.GetVIN();
    h.Kennzeichen = dtco.GetKennzeichen().trimmed();

    const auto &ereignisse = dtco.GetUniEreignisListe();
    for (int i = 0; i < ereignisse.Count(); ++i) {
        const TObjUniEreignis *e = ereignisse.Object(i);
        if (!e)
            continue;
        const bool spaeterTag = std::floor(UTCToLocalWenn(lokal, e->Beginn)) > tag;
        if (e->Beifahrer == 0) {
            double beginn = UTCToLocalWenn(lokal, e->Beginn);
            double ende = UTCToLocalWenn(lokal, e->Ende);
            if (SchneideAufTag(beginn, ende, tag)) {
                const double dauer = TruncToMinute(false, ende - beginn);
                if (IstFEZeitraumSichtbar(dauer, e->Bedingung)) {
                    TRecSBTaetigkeit t;
                    t.Typ = e->Typ;
                    t.Beginn = beginn;
                    t.Ende = ende;
                    t.Dauer = dauer;
                    t.Team = e->Team != 0;
                    t.MarkerTyp = e->Bedingung;
                    t.MarkerZeit = e->BedingungZeit;
                    if (h.Beginn == 0)
                        h.Beginn = beginn;
                    h.Ende = ende;
                    if (h.Kartennummer.isEmpty() && (t.Typ == 2 || t.Typ == 3)) {
                        h.Kartennummer = e->Kartennummer.mid(3);
                        h.Name = e->Nachname;
                        h.Vorname = e->Vorname;
                    }
                    sb->AddTaetigkeit(t);
                }
            }
        }
        if (spaeterTag)
            break;
    }
    sb->CalcBeginnEnde();

    // The drivers whose cards were inserted during the disc's period.
    QSet<QString> gefragt;
    for (int i = 0; i < ereignisse.Count(); ++i) {
        const TObjUniEreignis *e = ereignisse.Object(i);
        if (!e || std::floor(e->Datum) != tag || e->Nachname.trimmed().isEmpty())
            continue;
        const QString name = UniEreignisName(e->Nachname, e->Vorname);
        const QString nummer = e->Kartennummer.mid(3);
        const QString paar = name + QLatin1Char('\n') + nummer;
        if (gefragt.contains(paar))
            continue;
        gefragt.insert(paar);
        QStringList zeilen;
        dtco.GetKartensteckZeilen(nummer, zeilen, h.Ende, h.Beginn);
        for (const QString &z : std::as_const(zeilen))
            TObjSchaublatt::AddSortiert(sb->GetFahrerListe(), SteckzeileMitSekunden(z) +
                                                                  QLatin1Char(';') + name +
                                                                  QLatin1Char(';') + nummer);
    }

    std::int32_t kmVon = 0, kmBis = 0;
    dtco.GetKmImZeitraum(h.Kartennummer, kmVon, kmBis, h.Ende, h.Beginn);
    h.KMBeginn = kmVon;
    h.KMEnde = kmBis;
    h.GefKM = kmBis - kmVon;
    h.AusgewKM = h.GefKM;

    dtco.BuildOrtsdatenListe();
    const auto &orte = dtco.GetOrtsdatenListe();
    for (int i = 0; i < orte.Count(); ++i) {
        const TFahrerOrtsdatenObj *o = orte.Object(i);
        if (!o)
            continue;
        if (std::floor(o->Beginn.Zeit) == tag && h.Bemerkung1.isEmpty())
            h.Bemerkung1 = o->Beginn.Ort;
        if (std::floor(o->Ende.Zeit) == tag)
            h.Bemerkung2 = o->Ende.Ort;
    }
    return sb;
}

namespace {

/**
 * The file object the holder keeps (`gehalten`, may be null or empty), else a new one owned by
 * `eigene`; either way with the signature check off.
 */
template <typename Objekt, typename Gehalten>
Objekt &gehaltenOderEigen(Gehalten *gehalten, std::unique_ptr<Objekt> &eigene)
{
    Objekt *objekt = gehalten ? gehalten->get() : nullptr;
    if (!objekt) {
        eigene = std::make_unique<Objekt>();
        objekt = eigene.get();
    }
    objekt->SetSignaturPruefung(false);
    return *objekt;
}

} // namespace

std::unique_ptr<TObjSchaublatt> GetDTGDateiAsSchaublatt(const TRecDTGDaten &rec, int zeitanzeige,
                                                        bool mitUngesteckt, TDTGDaten *halter,
                                                        THvbConnection *connection)
{
    WriteSBDebug(QStringLiteral("GetDTGDateiAsSchaublatt"), 0);
    std::unique_ptr<TObjSchaublatt> sb;
    if (IstKartenArt(rec.Art)) {
        WriteSBDebug(QStringLiteral("ReadDatei FK"), 1);
        std::unique_ptr<TObjDTGKarte> eigene;
        TObjDTGKarte &karte = gehaltenOderEigen(halter ? &halter->Karte : nullptr, eigene);
        karte.Clear();
        QByteArray inhalt = DateiInhalt(rec.Dateiname);
        QBuffer puffer(&inhalt);
        if (!inhalt.isEmpty() && puffer.open(QIODevice::ReadOnly) &&
            karte.LoadFromStream(puffer, false)) {
            WriteSBDebug(QStringLiteral("BerechneEvents FK"), 1);
            karte.VervollstaendigeTaetigkeiten(false);
            WriteSBDebug(QStringLiteral("GetSchaublattAusKartendatei"), 1);
            sb =
                GetSchaublattAusKartendatei(karte, zeitanzeige, mitUngesteckt, rec.Tag, connection);
        }
    } else if (IstFEArt(rec.Art)) {
        WriteSBDebug(QStringLiteral("ReadDatei FE"), 1);
        std::unique_ptr<TObjDTCO> eigene;
        TObjDTCO &dtco = gehaltenOderEigen(halter ? &halter->DTCO : nullptr, eigene);
        const QByteArray inhalt = DateiInhalt(rec.Dateiname);
        if (!inhalt.isEmpty() && dtco.LoadFromBytes(inhalt)) {
            WriteSBDebug(QStringLiteral("SortFahrertaetigkeiten(0)"), 1);
            dtco.BuildLists(0);
            WriteSBDebug(QStringLiteral("GetSchaublattAusFEDatei"), 1);
            sb = GetSchaublattAusFEDatei(dtco, zeitanzeige, rec.Tag);
        }
    }
    WriteSBDebug(QStringLiteral("GetDTGDateiAsSchaublatt"), 2);
    return sb;
}

void AddSBTaetigkeitToTimeBar(TimeViewCore *bar, const TObjSBTaetigkeit &taetigkeit)
{
    if (!bar)
        throw std::invalid_argument("Wrong Timebarbase !!!");
    const TRecSBTaetigkeit &t = taetigkeit.Rec;
    AddEventEx(*bar, t.Typ, 0, t.Beginn, t.Ende, t.GefKM, QString(), t.Kennzeichen, t.Team,
               t.MarkerTyp, t.MarkerZeit);
}

void ShowSchaublattInTimeBar(const TObjSchaublatt &schaublatt, TimeViewCore *bar)
{
    if (!bar)
        throw std::invalid_argument("Wrong Timebarbase !!!");
    bar->ClearEvents();
    for (const auto &[schluessel, t] : schaublatt.GetTaetigkeiten())
        AddSBTaetigkeitToTimeBar(bar, *t);
    bar->RecalcBlocks();
}
