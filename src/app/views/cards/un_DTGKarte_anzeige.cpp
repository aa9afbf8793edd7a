// Sections, day view, day tree and activity summary of a card (layouts of EU Regulation
// 3821/85 Annex IB, Appendix 2: the generation-1 card elementary files).

#include "un_DTGKarte_anzeige.h"

#include "activitycode.h"
#include "c1030c.h"
#include "event_type_names.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_CTCard.h"
#include "un_DTGKarte.h"
#include "un_KartenDecoder.h"
#include "un_NationTexte.h"
#include "upByteReader.h"
#include "upCodepage.h"
#include "uplang.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The literal is decoded as UTF-8 because many of the German texts contain umlauts; the decoded
// text is what gets looked up for translation.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** Formats by a configured pattern, read again only when the setting changed. */
QString MitMuster(const QString &muster, TDateTime t)
{
    // A cache of one format per thread. The optional is tested as well, because an empty pattern
    // would equal the initial value of gelesen. Callers that alternate patterns rebuild it on each
    // change: a row in Bereich7 formats date, time, time, which normally makes two rebuilds.
    static thread_local QString gelesen;
    static thread_local std::optional<ZeitFormat> format;
    if (!format || muster != gelesen) {
        gelesen = muster;
        format.emplace(muster);
    }
    return (*format)(t);
}

// The configured patterns, read at the start of each view.
thread_local QString g_zeitSekMuster;
thread_local QString g_zeitMuster;

// Has to run before ZeitSek or ZeitOhneSek in a view, since both format with whatever these
// thread-local patterns hold. ZeigeBereich and Aktivitaeten call it; the day view formats with
// ZeitToStr and does without.
void readPattern()
{
    g_zeitSekMuster = GetDatumZeitSekFormat();
    g_zeitMuster = GetDatumZeitFormat();
}

QString ZeitSek(TDateTime t)
{
    return MitMuster(g_zeitSekMuster, t);
}

QString ZeitOhneSek(TDateTime t)
{
    return MitMuster(g_zeitMuster, t);
}

// Takes four bytes, big-endian seconds since 1970, and moves the reader on. A raw 0 is not treated
// specially here; Bereich7 and Bereich8 therefore read the raw number and test it before they
// convert it.
TDateTime Zeitwert(TByteReader &r)
{
    return TimeRealToDateTime(r.ReadU32BE());
}

// Takes n bytes as Latin-1 and leaves padding blanks in place; a caller that wants them gone trims
// the result, as Bereich2 does for the card number.
QString Zeichen(TByteReader &r, int n)
{
    return QString::fromLatin1(r.ReadView(n));
}

/** Name (Annex IB 2.99): code page and 35 characters, trimmed. */
QString NameText(TByteReader &r)
{
    // Read in a statement of its own: the code page byte stands before the text, and the order in
    // which function arguments are evaluated is not fixed.
    const int codepage = r.ReadU8();
    return CodepageTextToStr(codepage, r.ReadBytes(35)).trimmed();
}

/** VehicleRegistrationIdentification: nation, code page and 13 characters. */
struct Kennzeichen
{
    int Nation = 0;
    QString Nummer;
};

// Consumes 15 bytes: nation 1, code page 1, text 13. The record lengths tested in Bereich6 and
// Bereich7 count on this.
Kennzeichen KennzeichenLesen(TByteReader &r)
{
    Kennzeichen k;
    k.Nation = r.ReadU8();
    const int codepage = r.ReadU8();
    k.Nummer = CodepageTextToStr(codepage, r.ReadBytes(13)).trimmed();
    return k;
}

/** FullCardNumber: type, issuing nation, 16 characters of number and indices. */
struct Kartennummer
{
    int Typ = 0;
    int Nation = 0;
    QString Nummer; // 16 characters
};

// Consumes 18 bytes: type 1, nation 1, number 16. Bereich7 uses the same 18 to jump over a card
// number in the control record.
Kartennummer KartennummerLesen(TByteReader &r)
{
    Kartennummer k;
    k.Typ = r.ReadU8();
    k.Nation = r.ReadU8();
    k.Nummer = Zeichen(r, 16);
    return k;
}

QString ShortWeekday(TDateTime tag)
{
    return ShortDayName(tag);
}

/** Lines with a sort key: sorted by key, newest first. */
template <typename T> void NeuesteZuerst(std::vector<std::pair<TDateTime, T>> &zeilen)
{
    // Stable, so that lines with the same time keep their order on the card.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
}

constexpr TDateTime Minute = 1.0 / 1440.0;
constexpr TDateTime KurzePause = 15 * Minute;
/** 4 h 30 min 59.099 s: a driving period counts as long above this. */
constexpr TDateTime LangeLenkzeit = (270 * 60 + 59.099) / 86400.0;
/** 1 September 2006, from when availability no longer counts as working time. */
const TDateTime Stichtag2006 = EncodeDateTime(2006, 9, 1);

bool Mitternacht(TDateTime t)
{
    return std::abs(t - std::floor(t)) < 1e-9;
}

/** Ends on a later day than it begins, or at 23:59 or later. */
bool EndetAmTagesende(const TFahrerEventsObj &e)
{
    // The tolerance lifts an end that rounding left just below midnight onto the next day, so it
    // still counts as reaching the day's end.
    if (std::floor(e.Ende + 1e-9) > std::floor(e.Zeit + 1e-9))
        return true;
    // 23:59 is minute 1439. An activity recorded up to the last full minute thus counts as
    // reaching midnight and can be joined with one starting at 0:00.
    return e.Ende - std::floor(e.Ende) >= (23 * 60 + 59) * Minute - 1e-9;
}

/** Kind of an activity for joining: card not inserted counts as kind 4. */
int JoinArt(const TFahrerEventsObj &e)
{
    // With the card not inserted the recorded activity is ignored, so such a stretch joins only
    // with another of kind 4, even if it was entered manually as rest or driving.
    return e.Kartenstatus == 1 ? 4 : e.Aktivitaet;
}

// The rows, the day sums and the lengths joined over midnight in the day view all use this value,
// so they agree with each other. Zusammenfassung adds e.Dauer as stored instead.
TDateTime GeschnitteneDauer(const TFahrerEventsObj &e)
{
    return TruncToMinute(false, e.Ende - e.Zeit);
}

} // namespace

QString CardDisplay::EreignisTypText(int code)
{
    const char *name = EreignisTypName(code);
    return name ? QString::fromUtf8(name) : QString();
}

void CardDisplay::Keine()
{
    Liste->AddZeilePaar(Tr("Keine Daten vorhanden"), QString());
}

// Without a day list the mode stays as it is, and values other than 1 and 2 are ignored. Mode 1 is
// set at the start of a section or day view; Zusammenfassung switches to 2.
void CardDisplay::SetAnzeigeModus(int modus)
{
    if (!Tagesliste)
        return;
    if (modus == 1 || modus == 2)
        m_anzeigeModus = modus;
}

// Entry point for the sections 0 to 10. It reads the patterns and sets pictures and mode before
// the section runs, so the Bereich methods rely on being called from here and on Liste being set.
void CardDisplay::ZeigeBereich(int bereich)
{
    if (!Liste)
        return;
    readPattern();
    Liste->AddSpalte(0);
    Liste->Images = bereich == 5   ? ViewImages::imSpezifischeBedingungen
                    : bereich == 8 ? ViewImages::imOrtsdaten
                                   : ViewImages::imBitmaps;
    Liste->FontSize = 8;
    SetAnzeigeModus(1);
    // Section 9 is let through without a card because its counts come from m_karte itself and not
    // from the card image. The other known sections get the no-data row; an unknown number gets no
    // row at all.
    if (!m_karte.HatKarte() && bereich != 9) {
        if (bereich >= 0 && bereich <= 10) {
            Liste->AddSpalte(20);
            Liste->AddSpalte(200, Tr("Bereich"));
            Liste->AddSpalte(500, Tr("Daten"));
            Keine();
        }
        return;
    }
    switch (bereich) {
    case 0:
        Bereich0();
        break;
    case 1:
        Bereich1();
        break;
    case 2:
        Bereich2();
        break;
    case 3:
        Bereich34(false);
        break;
    case 4:
        Bereich34(true);
        break;
    case 5:
        Bereich5();
        break;
    case 6:
        Bereich6();
        break;
    case 7:
        Bereich7();
        break;
    case 8:
        Bereich8();
        break;
    case 9:
        Bereich9();
        break;
    case 10:
        Bereich10();
        break;
    default:
        break;
    }
}

namespace {
void PaarSpalten(ViewList &l)
{
    l.AddSpalte(20);
    l.AddSpalte(200, Tr("Bereich"));
    l.AddSpalte(500, Tr("Daten"));
}
} // namespace

void CardDisplay::Bereich0()
{
    PaarSpalten(*Liste);
    const TCTCard &card = m_karte.GetCard();
    if (card.DatenVorhanden(efCardDownload) && m_karte.Kartentyp() != 2) {
        TByteReader r = card.ImageReader(efCardDownload);
        Liste->AddZeilePaar(Tr("Letzter Download mit Karte"), ZeitSek(Zeitwert(r)));
    } else if (card.DatenVorhanden(efCardDownload) && m_karte.GetLetzterDownload() > 0) {
        // Reached with data present only for kind 2, where the file content is not read as a time
        // and the value kept by m_karte is used. A value of 0 there ends in the no-data row.
        Liste->AddZeilePaar(Tr("Letzter Download mit Karte"),
                            ZeitSek(m_karte.GetLetzterDownload()));
    } else {
        Keine();
    }
}

void CardDisplay::Bereich1()
{
    PaarSpalten(*Liste);
    TByteReader r = m_karte.GetCard().ImageReader(efDrivingLicenceInfo);
    // Each read moves the reader on, so the values are fetched in card order: authority from bytes
    // 0 to 35, nation from byte 36, licence number from bytes 37 to 52.
    const QString behoerde = NameText(r);
    const int nation = r.ReadU8();
    const QString nummer = Zeichen(r, 16);
    Liste->AddZeilePaar(Tr("Ausstellende Behörde"), behoerde);
    Liste->AddZeilePaar(Tr("Nation"), TObjDTGKarte::GetNationMitNummer(nation));
    Liste->AddZeilePaar(Tr("Führerschein-Nr."), nummer);
}

void CardDisplay::Bereich2()
{
    PaarSpalten(*Liste);
    TByteReader r = m_karte.GetCard().ImageReader(efControlActivityData);
    const int typ = r.ReadU8();
    const TDateTime zeit = Zeitwert(r);
    const Kartennummer karte = KartennummerLesen(r);
    const Kennzeichen fahrzeug = KennzeichenLesen(r);
    // The control type is a bit field and several rows can say yes: 0xA0 is 0x80 + 0x20, so card
    // download and printing are marked and the other two stay empty.
    const auto ja = [typ](int bit) { return (typ & bit) ? Tr("Ja") : QString(); };
    Liste->AddZeilePaar(Tr("Uhrzeit"), ZeitSek(zeit));
    Liste->AddZeilePaar(Tr("Download Karte"), ja(0x80));
    Liste->AddZeilePaar(Tr("Download FE"), ja(0x40));
    Liste->AddZeilePaar(Tr("Drucken"), ja(0x20));
    Liste->AddZeilePaar(Tr("Anzeige"), ja(0x10));
    // A type above 7, such as 255, blanks the three card rows, while the time and the vehicle rows
    // are still written.
    const bool bekannt = karte.Typ <= 7;
    Liste->AddZeilePaar(Tr("Kartentyp"), bekannt ? EquipmentTypeText(karte.Typ) : QString());
    Liste->AddZeilePaar(Tr("Kartenherkunft"), bekannt ? QString::number(karte.Nation) : QString());
    // A driver card number has 14 characters and two indices, the others 13 and three: both
    // fill the 16 characters of the field.
    Liste->AddZeilePaar(Tr("Kartennummer"), bekannt ? karte.Nummer.trimmed() : QString());
    Liste->AddZeilePaar(Tr("Kennzeichen"), fahrzeug.Nummer);
    Liste->AddZeilePaar(Tr("Zul.Land"), TObjDTGKarte::GetNationMitNummer(fahrzeug.Nation));
}

void CardDisplay::Bereich34(bool fehler)
{
    Liste->AddSpalte(20);
    Liste->AddSpalte(350, Tr("Typ"));
    Liste->AddSpalte(150, Tr("Beginn"), 2);
    Liste->AddSpalte(150, Tr("Ende"), 2);
    const TCTCard &card = m_karte.GetCard();
    // Offset 3 passes the card type (1 byte) and the structure version (2 bytes); the number of
    // events per type and then of faults per type follow.
    TByteReader app = card.ImageReader(efApplicationIdentification, 3);
    const int ereignisse = app.ReadU8();
    const int stoerungen = app.ReadU8();
    // The card reserves records per type, for six event types and two fault types. With 12 events
    // per type that makes 72 records of 24 bytes, or 1728 bytes.
    const int anzahl = fehler ? 2 * stoerungen : 6 * ereignisse;
    TByteReader r = card.ImageReader(fehler ? efFaultsData : efEventsData);
    std::vector<std::pair<TDateTime, QStringList>> zeilen;
    // A record is 1 + 4 + 4 + 15 bytes, the last 15 being the vehicle registration, which is not
    // shown. The test on the remaining bytes ends the loop when the image is shorter than the
    // announced number.
    for (int i = 0; i < anzahl && r.Remaining() >= 24; ++i) {
        const int typ = r.ReadU8();
        const TDateTime beginn = Zeitwert(r);
        const TDateTime ende = Zeitwert(r);
        r.Skip(15);
        // Type 0 marks an unused slot. It is dropped only after the whole record has been
        // consumed, so that the next one starts at the right byte.
        if (typ == 0)
            continue;
        zeilen.emplace_back(beginn,
                            QStringList{EreignisTypText(typ), ZeitSek(beginn), ZeitSek(ende)});
    }
    NeuesteZuerst(zeilen);
    for (const auto &z : zeilen)
        Liste->AddZeile(z.second);
    if (zeilen.empty())
        Keine();
}

void CardDisplay::Bereich5()
{
    Liste->AddSpalte(45);
    Liste->AddSpalte(170, Tr("Datum/Uhrzeit"));
    Liste->AddSpalte(400, Tr("Typ"));
    static const char *const texte[] = {"unbekannt", "Kontrollgerät nicht erforderlich - Anfang",
                                        "Kontrollgerät nicht erforderlich - Ende",
                                        "Fährüberfahrt/Zugfahrt"};
    TByteReader r = m_karte.GetCard().ImageReader(efSpecificConditions);
    struct Satz
    {
        TDateTime Zeit;
        int Typ;
    };
    std::vector<Satz> saetze;
    // At most 56 records of five bytes: time 4, type 1. Slots of type 0 are unused and left out.
    for (int i = 0; i < 56 && r.Remaining() >= 5; ++i) {
        const TDateTime zeit = Zeitwert(r);
        const int typ = r.ReadU8();
        if (typ != 0)
            saetze.push_back({zeit, typ});
    }
    std::stable_sort(saetze.begin(), saetze.end(),
                     [](const Satz &a, const Satz &b) { return a.Zeit > b.Zeit; });
    for (const Satz &s : saetze) {
        const QString text = s.Typ <= 3 ? Tr(texte[s.Typ]) : QString();
        // Types 1, 2 and 3 take pictures 0, 1 and 2. A higher type keeps its row and time, but
        // gets neither text nor picture.
        const int bild = s.Typ >= 1 && s.Typ <= 3 ? s.Typ - 1 : -1;
        Liste->AddZeile(ZeitSek(s.Zeit) + QLatin1Char(';') + text, nullptr, bild);
    }
    if (saetze.empty())
        Keine();
}

void CardDisplay::Bereich6()
{
    PaarSpalten(*Liste);
    static const char *const gruende[] = {
        "Aktivierung: Aufzeichnung von bekannten Kalibrierungsparametern zum Zeitpunkt der "
        "FE-Aktivierung",
        "Ersteinbau: Erste Kalibrierung der FE nach ihrer Aktivierung",
        "Einbau: Erste Kalibrierung der FE im derzeitigen Fahrzeug", "regelmäßige Nachprüfung"};
    TByteReader r = m_karte.GetCard().ImageReader(efCalibration);
    Liste->AddZeilePaar(Tr("Anzahl"), QString::number(r.ReadU16BE()));
    r.Skip(1); // pointer to the newest record
    // Three bytes of 0xFF mean that no odometer value was recorded.
    const auto km = [](std::uint32_t v) {
        return v >= 0xFFFFFF ? QStringLiteral("n/a") : QString::number(v);
    };
    const TDateTime jahr3000 = EncodeDateTime(3000, 1, 1);
    const auto seriennummer = [](const QByteArray &bytes) {
        TCard_ExtendedSerialNumberEncoded s;
        DecodeExtendedSerialNumber(bytes, s);
        // Pads with zeros: serial number 1234, month 3 and year 7 give "00001234 03/07 ", followed
        // by equipment type and manufacturer.
        return QString::asprintf("%8.8d %2.2d/%2.2d ", int(s.SerialNumber), int(s.Month),
                                 int(s.Year)) +
               s.EquipmentTypeText + QLatin1Char(' ') + s.ManufacturerName;
    };
    // A record has 105 bytes: reason 1, VIN 17, registration 15, three constants of 2, tyre size
    // 15, speed 1, two odometers of 3, three times of 4, part number 16 and two serial numbers of
    // 8.
    for (int i = 0; i < 255 && r.Remaining() >= 105; ++i) {
        const int grund = r.ReadU8();
        if (grund == 0) {
            // Reason 0 is an empty slot. Its first byte is already read, so the other 104 are
            // skipped to reach the next record.
            r.Skip(104);
            continue;
        }
        const QString vin = Zeichen(r, 17);
        const Kennzeichen fahrzeug = KennzeichenLesen(r);
        const int w = r.ReadU16BE();
        const int k = r.ReadU16BE();
        const int l = r.ReadU16BE();
        const QString reifen = Zeichen(r, 15);
        const int geschwindigkeit = r.ReadU8();
        const std::uint32_t kmAlt = r.ReadU24BE();
        const std::uint32_t kmNeu = r.ReadU24BE();
        const TDateTime alt = Zeitwert(r);
        const TDateTime neu = Zeitwert(r);
        const TDateTime naechste = Zeitwert(r);
        const QString teil = Zeichen(r, 16);
        const QByteArray vuSerie = r.ReadBytes(8);
        const QByteArray sensorSerie = r.ReadBytes(8);
        Liste->AddZeilePaar(QStringLiteral(" "), QStringLiteral(" "));
        // Reasons 1 to 4 index the table at 0 to 3 and carry the number behind the text, as in "
        // (3)"; a higher one shows the bare number.
        Liste->AddZeilePaar(Tr("Grund"),
                            grund <= 4 ? Tr(gruende[grund - 1]) + QStringLiteral(" (%1)").arg(grund)
                                       : QString::number(grund));
        Liste->AddZeilePaar(Tr("VIN"), vin);
        Liste->AddZeilePaar(Tr("Zul.Land/Kennzeichen"),
                            GetNationText(fahrzeug.Nation) + QLatin1Char('/') + fahrzeug.Nummer);
        Liste->AddZeilePaar(Tr("Wegdrehzahl"), QString::number(w));
        Liste->AddZeilePaar(Tr("Kontrollgerätekonstante"), QString::number(k));
        // The card stores eighths of a millimetre and the integer division drops the remainder:
        // 25007 is shown as "25007 (3125 mm)".
        Liste->AddZeilePaar(Tr("Radumfang in 1/8 mm"),
                            QStringLiteral("%1 (%2 mm)").arg(l).arg(l / 8));
        Liste->AddZeilePaar(Tr("Reifengröße"), reifen);
        Liste->AddZeilePaar(Tr("Zul. Höchstgeschwindigkeit"), QString::number(geschwindigkeit));
        Liste->AddZeilePaar(Tr("Alter KM-Stand"), km(kmAlt));
        Liste->AddZeilePaar(Tr("Neuer KM-Stand"), km(kmNeu));
        Liste->AddZeilePaar(Tr("Datum/Zeit (alt)"), ZeitSek(alt));
        Liste->AddZeilePaar(Tr("Datum/Zeit (neu)"), ZeitSek(neu));
        Liste->AddZeilePaar(Tr("Nächste Kalibrierung"),
                            naechste >= jahr3000 ? QStringLiteral("n/a") : ZeitSek(naechste));
        Liste->AddZeilePaar(Tr("VU Teile-Nummer"), teil);
        Liste->AddZeilePaar(Tr("VU Seriennummer"), seriennummer(vuSerie));
        Liste->AddZeilePaar(Tr("Sensor Seriennummer"), seriennummer(sensorSerie));
    }
}

void CardDisplay::Bereich7()
{
    Liste->AddSpalte(20);
    Liste->AddSpalte(70, Tr("Zul.Land"));
    Liste->AddSpalte(110, Tr("Kennzeichen"));
    Liste->AddSpalte(75, Tr("Beginn KM"), 1);
    Liste->AddSpalte(75, Tr("Ende KM"), 1);
    Liste->AddSpalte(60, Tr("gef.KM"), 1);
    Liste->AddSpalte(90, Tr("Datum"), 2);
    Liste->AddSpalte(50, Tr("von"), 2);
    Liste->AddSpalte(50, Tr("bis"), 2);
    // The lines of the card's vehicle list (key, nation, registration, odometers, distance,
    // date and times of use), decoded here straight from EF Vehicles_Used (Annex IB 2.37):
    // odometer begin and end (3 bytes each), first and last use, registration, block counter.
    const TCTCard &card = m_karte.GetCard();
    TByteReader app = card.ImageReader(efApplicationIdentification, 7);
    // Offset 7 is the number of vehicle records the card is laid out for, capped at 200 here.
    const int anzahl = std::min<int>(app.ReadU16BE(), 200);
    // Offset 2 passes the pointer to the newest record. The pointer is not needed because the rows
    // are sorted by first use below.
    TByteReader r = card.ImageReader(efVehiclesUsed, 2);
    struct Satz
    {
        std::uint32_t Erste;
        QStringList Zeile;
    };
    std::vector<Satz> saetze;
    const QString zeitMuster = GetZeitFormat();
    const QString datumMuster = GetDatumFormat();
    const TDateTime nie = EncodeDateTime(2999, 12, 30);
    // 31 bytes are 3 + 3 for the odometers, 4 + 4 for the times, 15 for the registration and 2 for
    // the block counter, which is skipped.
    for (int i = 0; i < anzahl && r.Remaining() >= 31; ++i) {
        const std::uint32_t kmBeginn = r.ReadU24BE();
        const std::uint32_t kmEnde = r.ReadU24BE();
        const std::uint32_t erste = r.ReadU32BE();
        const std::uint32_t letzte = r.ReadU32BE();
        const Kennzeichen fahrzeug = KennzeichenLesen(r);
        r.Skip(2);
        if (erste == 0)
            continue;
        const std::int32_t beginn = kmBeginn >= 0xFFFFFF ? 0 : std::int32_t(kmBeginn);
        // An unknown end falls back to the begin value: begin 1000 with no end shows 1000 and 1000
        // and a distance of 0.
        const std::int32_t ende = std::int32_t(kmEnde >= 0xFFFFFF ? kmBeginn : kmEnde);
        // An unknown or zero begin gives distance 0; otherwise the whole odometer reading would
        // appear as driven.
        const std::int32_t strecke = beginn > 0 ? ende - beginn : 0;
        const TDateTime von = TimeRealToDateTime(erste);
        const TDateTime bis = TimeRealToDateTime(letzte);
        saetze.push_back({erste,
                          {TObjDTGKarte::GetNationMitNummer(fahrzeug.Nation), fahrzeug.Nummer,
                           QString::number(beginn), QString::number(ende), QString::number(strecke),
                           von >= nie ? QString() : MitMuster(datumMuster, von),
                           MitMuster(zeitMuster, von), MitMuster(zeitMuster, bis)}});
    }
    std::stable_sort(saetze.begin(), saetze.end(),
                     [](const Satz &a, const Satz &b) { return a.Erste > b.Erste; });
    // Moving the cells out leaves the number of entries unchanged, so the test for an empty list
    // below still holds.
    for (Satz &z : saetze)
        Liste->AddZeile(std::move(z.Zeile));
    if (!saetze.empty())
        return;
    // With no vehicle record at all, the list shows one row in different columns: the vehicle in
    // current use or, failing that, the one noted at the last control.
    Liste->AddSpalte(0);
    Liste->AddSpalte(20);
    Liste->AddSpalte(120, Tr("Zul.Land"));
    Liste->AddSpalte(110, Tr("Kennzeichen"));
    Liste->AddSpalte(250, Tr("Hinweis"));
    // Offset 4 passes the time at which the current session was opened.
    TByteReader nutzung = m_karte.GetCard().ImageReader(efCurrentUsage, 4);
    const Kennzeichen aktuell = KennzeichenLesen(nutzung);
    if (!aktuell.Nummer.isEmpty()) {
        Liste->AddZeile(TObjDTGKarte::GetNationMitNummer(aktuell.Nation) + QLatin1Char(';') +
                        aktuell.Nummer + QLatin1Char(';') + Tr("aktuelles Fahrzeug"));
        return;
    }
    // Offset 23 passes control type 1, time 4 and card number 18. The row is written even if this
    // registration is empty, then without the note.
    TByteReader kontrolle = m_karte.GetCard().ImageReader(efControlActivityData, 1 + 4 + 18);
    const Kennzeichen letztes = KennzeichenLesen(kontrolle);
    Liste->AddZeile(TObjDTGKarte::GetNationMitNummer(letztes.Nation) + QLatin1Char(';') +
                    letztes.Nummer + QLatin1Char(';') +
                    (letztes.Nummer.isEmpty() ? QString() : Tr("letztes kontrolliertes Fahrzeug")));
}

void CardDisplay::Bereich8()
{
    Liste->AddSpalte(40);
    Liste->AddSpalte(150, Tr("Datum/Uhrzeit"));
    Liste->AddSpalte(200, Tr("Typ"));
    Liste->AddSpalte(80, Tr("Land"));
    Liste->AddSpalte(125, Tr("Region"));
    Liste->AddSpalte(100, Tr("Beginn KM"), 1);
    static const char *const deutsch[] = {"Beginn (Karte gesteckt)",
                                          "Ende (Karte entnommen)",
                                          "Beginn (Manuelle Eingabe: Startzeit)",
                                          "Ende (Manuelle Eingabe: Ende Arbeitszeit)",
                                          "Beginn (Fahrzeugeinheit)",
                                          "Ende (Fahrzeugeinheit)"};
    static const char *const englisch[] = {
        "Begin, related time = card insertion time or time of entry (0)",
        "End, related time = card withdrawal time or time of entry (1)",
        "Begin, related time manually entered (start time) (2)",
        "End, related time manually entered (end of work period) (3)",
        "Begin, related time assumed by VU (4)",
        "End, related time assumed by VU (5)"};
    // These texts do not go through Tr: an empty language code selects the German set, any other
    // code the English one.
    const bool standard = GetLanguageCode().isEmpty();
    TByteReader r = m_karte.GetCard().ImageReader(efPlaces, 1);
    struct Satz
    {
        TDateTime Zeit;
        int Bild;
        QStringList Zeile;
    };
    std::vector<Satz> saetze;
    // A place record is 4 + 1 + 1 + 1 + 3 = 10 bytes. The reader starts at offset 1, behind the
    // pointer to the newest record.
    for (int i = 0; i < 112 && r.Remaining() >= 10; ++i) {
        const std::uint32_t roh = r.ReadU32BE();
        const int typ = r.ReadU8();
        const int land = r.ReadU8();
        const int region = r.ReadU8();
        const std::uint32_t km = r.ReadU24BE();
        // Tested on the raw number, because 0 marks an unused slot and would turn into a real date
        // once converted.
        if (roh == 0)
            continue;
        const TDateTime zeit = TimeRealToDateTime(roh);
        const QString typText = typ >= 0 && typ <= 5
                                    ? QString::fromUtf8(standard ? deutsch[typ] : englisch[typ])
                                    : QString();
        const QString regionText = region >= 1 && region <= 17 ? GetRegionText(region) : QString();
        // Even types are begins and take picture 0, odd types are ends and take picture 1, so type
        // 3 gives 1. Types above 5 get none.
        saetze.push_back({zeit, typ <= 5 ? typ % 2 : -1,
                          QStringList{ZeitSek(zeit), typText, GetNationText(land), regionText,
                                      QString::number(km >= 0xFFFFFF ? 0 : km)}});
    }
    std::stable_sort(saetze.begin(), saetze.end(),
                     [](const Satz &a, const Satz &b) { return a.Zeit > b.Zeit; });
    for (const Satz &s : saetze)
        Liste->AddZeile(s.Zeile, nullptr, s.Bild);
    if (saetze.empty())
        Keine();
}

void CardDisplay::Bereich9()
{
    Liste->AddSpalte(20);
    Liste->AddSpalte(200, Tr("Bereich"));
    Liste->AddSpalte(150, Tr("Daten"));
    Liste->AddZeilePaar(Tr("Anzahl Tage"), QString::number(m_karte.GetTageAnzahl()));
    Liste->AddZeilePaar(Tr("Anzahl Ereignisse"), QString::number(m_karte.GetTaetigkeitsAnzahl()));
    // The day list is filled only when there are days and a grid to hold them; otherwise the two
    // counts are the whole section and the mode stays 1.
    if (m_karte.GetTageAnzahl() > 0 && Tagesliste)
        Zusammenfassung();
}

namespace {
// The position is the EFIndex of a signature result, so the order must not change: Zusammenfassung
// looks for index 8, the driver activities, and Bereich10 accepts indexes below 17.
const char *const EFNamen[] = {"Application Identifikation",
                               "Kartenzertifikat",
                               "CA-Zertifikat",
                               "Identifikation",
                               "Kartendownload",
                               "Führerscheininformationen",
                               "Ereignisse",
                               "Fehler/Störungen",
                               "Fahreraktivitäten",
                               "Benutzte Fahrzeuge",
                               "Orte",
                               "Aktuelle Nutzung",
                               "Kontrollaktivitäten",
                               "Spezifische Bedingungen",
                               "Kalibrierung",
                               "Unternehmensaktivitäten",
                               "Kontrolleraktivitäten"};
const char *const Ergebnistexte[] = {"OK", "Signatur fehlerhaft", "Keine Signatur",
                                     "Prüfbibliothek konnte nicht geladen werden",
                                     "Unbekannter Fehler"};

QString Ergebnistext(int art)
{
    return art >= 0 && art <= 4 ? Tr(Ergebnistexte[art]) : QString();
}
} // namespace

void CardDisplay::Bereich10()
{
    Liste->AddSpalte(20);
    Liste->AddSpalte(250, Tr("Bereich"));
    Liste->AddSpalte(350, Tr("Signaturfehler"));
    const TCardSignatures &s = m_karte.GetCard().Signaturen();
    for (int i = 0; i < s.GetSignaturfehlerAnzahl(); ++i) {
        const TCardSignaturPruefergebnis &e = s.GetSignaturPruefergebnis(i);
        const QString name = e.EFIndex < 17 ? Tr(EFNamen[e.EFIndex]) : QString();
        Liste->AddZeilePaar(name, Ergebnistext(e.Art));
    }
    // When there is no single result but the card object raises its general signature hint, all
    // names are listed as faulty.
    if (s.GetSignaturfehlerAnzahl() == 0 && m_karte.SignaturHinweis()) {
        for (const char *name : EFNamen)
            Liste->AddZeilePaar(Tr(name), Tr("Signatur fehlerhaft"));
    }
}

// Fills the day list with one row per day, last day first, and adds a signature line to the list
// above it. It relies on the activities of a day standing next to each other, because a new row
// starts whenever the day changes.
void CardDisplay::Zusammenfassung()
{
    Liste->AddSpalte(200, Tr("Hinweis"));
    QString signatur = Tr("Nein");
    const TCardSignatures &s = m_karte.GetCard().Signaturen();
    bool gefunden = false;
    for (int i = 0; i < s.GetSignaturfehlerAnzahl() && !gefunden; ++i) {
        const TCardSignaturPruefergebnis &e = s.GetSignaturPruefergebnis(i);
        if (e.EFIndex == 8) {
            signatur = Ergebnistext(e.Art);
            gefunden = true;
        }
    }
    // The general hint counts only if no result for the driver activities was found; a found
    // result shows its own text.
    if (!gefunden && m_karte.SignaturHinweis())
        signatur = Tr("Ja");
    Liste->AddZeile(Tr("Fahreraktivitäten") + QLatin1Char(';') + Tr("Signaturfehler") +
                    QLatin1Char(';') + signatur);
    SetAnzeigeModus(2);

    THStringGrid &g = *Tagesliste;
    const int anzahl = m_karte.GetTaetigkeitsAnzahl();
    // Count the days first so that the grid is sized once.
    int tage = 0;
    TDateTime letzter = -1;
    // Walks in the same direction and with the same change test as the summing loop, so the count
    // matches the rows written there. Three days give four grid rows, row 0 being kept free of day
    // data.
    for (int i = anzahl - 1; i >= 0; --i) {
        const TDateTime tag = m_karte.GetTaetigkeit(i)->Tag;
        if (tag != letzter) {
            ++tage;
            letzter = tag;
        }
    }
    g.SetRowCount(tage + 1);

    struct Summen
    {
        TDateTime Art[5] = {0, 0, 0, 0, 0};
        TDateTime Kurz = 0;
        int KurzAnzahl = 0;
        TDateTime Lang = 0;
        int LangAnzahl = 0;
    } summe;
    int zeile = 0;
    letzter = -1;
    bool vorStichtag = false;
    const QString datumFormat = GetDatumFormat();
    const QColor gelb(Qt::yellow);
    const QColor rot(Qt::red);
    const QColor keine(Qt::white);
    const auto setItemText = [&g](int spalte, int z, const QString &text, const QColor &farbe) {
        THColumnInfo *c = g.GetCell(spalte, z);
        c->Text = text;
        c->Alignment = 2;
        // The colour is written for plain cells too, so that a yellow or red cell from an earlier
        // filling does not stay behind.
        c->Color = farbe;
    };
    // The row of a day is written once all its activities are summed (the last write of
    // the row after each activity gives the same cells).
    TDateTime zeilenTag = 0;
    const auto schreibe = [&]() {
        // At the first activity no day has been summed yet and row 0 must not be overwritten.
        if (zeile == 0)
            return;
        const bool alt = zeilenTag < Stichtag2006;
        vorStichtag = vorStichtag || alt;
        setItemText(0, zeile, ShortWeekday(zeilenTag), keine);
        setItemText(1, zeile, MitMuster(datumFormat, zeilenTag), keine);
        for (int k = 0; k < 5; ++k)
            setItemText(2 + k, zeile, DauerText(summe.Art[k]), keine);
        // With 4 h driving, 2 h work and 1 h availability, a day before the key date has 7 h of
        // working time, a later one 6 h.
        const TDateTime arbeitszeit =
            summe.Art[2] + summe.Art[3] + (alt ? summe.Art[1] : TDateTime(0));
        setItemText(7, zeile, DauerText(arbeitszeit), keine);
        const bool kurz = summe.Kurz != 0;
        setItemText(8, zeile, kurz ? DauerText(summe.Kurz) : QString(), kurz ? gelb : keine);
        setItemText(9, zeile, kurz ? QString::number(summe.KurzAnzahl) : QString(),
                    kurz ? gelb : keine);
        const bool lang = summe.Lang != 0;
        setItemText(10, zeile, lang ? DauerText(summe.Lang) : QString(), lang ? rot : keine);
        setItemText(11, zeile, lang ? QString::number(summe.LangAnzahl) : QString(),
                    lang ? rot : keine);
    };
    for (int i = anzahl - 1; i >= 0; --i) {
        const TFahrerEventsObj &e = *m_karte.GetTaetigkeit(i);
        if (e.Tag != letzter) {
            // The finished day is written before row, date and sums move on to the new one.
            schreibe();
            ++zeile;
            letzter = e.Tag;
            zeilenTag = e.Tag;
            summe = Summen();
        }
        // Counts when the card is inserted, when the time was entered manually, or when the card
        // object is set to count unknown times. All other activities go to sum 4.
        const bool zaehlt = e.Kartenstatus == 0 || (e.Kartenstatus == 1 && e.Fahrstatus == 1) ||
                            (e.Kartenstatus == 1 && m_karte.UnbekannteZeitenZaehlen());
        if (zaehlt && IsRecordedActivity(e.Aktivitaet)) {
            summe.Art[e.Aktivitaet] += e.Dauer;
            // Exactly 15 minutes is not short; the tolerance keeps rounding from making it so.
            // Each activity is judged by itself here, without the joining over midnight that the
            // day view does.
            if (e.Aktivitaet == ActivityCode::Rest && e.Dauer < KurzePause - 1e-9) {
                summe.Kurz += e.Dauer;
                ++summe.KurzAnzahl;
            } else if (e.Aktivitaet == ActivityCode::Driving && e.Dauer > 270 * Minute + 1e-9) {
                summe.Lang += e.Dauer;
                ++summe.LangAnzahl;
            }
        } else {
            summe.Art[4] += e.Dauer;
        }
    }
    // The last day has no following day to trigger its row, so it is written here.
    schreibe();
    g.Repaint();
    if (m_karte.OnArbeitszeitRegel)
        m_karte.OnArbeitszeitRegel(vorStichtag ? 1 : 2);
}

bool CardDisplay::BuildTagesKnoten()
{
    m_tage.clear();
    if (m_karte.Kartentyp() != 1 && m_karte.Kartentyp() != 2)
        return false;
    // Has to come before the loop, which takes the days from the completed list of activities.
    m_karte.VervollstaendigeTaetigkeiten(false);
    QString letzter;
    for (int i = m_karte.GetTaetigkeitsAnzahl() - 1; i >= 0; --i) {
        const QString tag = m_karte.GetTaetigkeit(i)->TagText();
        if (tag != letzter && !tag.isEmpty()) {
            m_tage.append(tag);
            letzter = tag;
        }
    }
    // The loop above drops only neighbouring repeats; this catches a day that turns up again later
    // and keeps its first position.
    m_tage.removeDuplicates();
    return !m_tage.isEmpty();
}

// Shows the activities whose day text equals the given one, the same text BuildTagesKnoten
// collects. One pass fills the rows, the sums and both time bars; alleZeiten decides whether
// unknown times get rows and enter the total.
void CardDisplay::ZeigeTagesTaetigkeiten(const QString &tag, bool alleZeiten)
{
    if (!Liste)
        return;
    SetAnzeigeModus(1);
    Liste->AddSpalte(0);
    Liste->Images = ViewImages::imBitmaps;
    Liste->AddSpalte(20);
    Liste->AddSpalte(155, Tr("Ereignis"));
    Liste->AddSpalte(60, Tr("Beginn"), 2);
    Liste->AddSpalte(60, Tr("Ende"), 2);
    Liste->AddSpalte(63, Tr("Dauer"), 2);
    Liste->AddSpalte(120, Tr("Kartenstatus"));
    Liste->AddSpalte(120, Tr("Fahrzeugführung"));
    Liste->AddSpalte(98, Tr("Steckplatz"));
    Liste->AddSpalte(150, Tr("Bemerkung"));
    TDateTime summen[5] = {0, 0, 0, 0, 0};
    int anzahl[5] = {0, 0, 0, 0, 0};
    if (Tagessumme) {
        // Cleared up front, so that no sums of the previously shown day remain in the grid.
        for (int k = 0; k < Tagessumme->ColCount(); ++k)
            Tagessumme->GetCell(k, 0)->Text.clear();
    }
    const int n = m_karte.GetTaetigkeitsAnzahl();
    const bool balken = Zeitstrahl1 && Zeitstrahl2;
    if (n > 0 && balken) {
        Zeitstrahl1->ClearEvents();
        Zeitstrahl2->ClearEvents();
    }
    const QString gesteckt = Tr("Gesteckt");
    const QString nichtGesteckt = Tr("Nicht gesteckt");
    for (int i = 0; i < n; ++i) {
        const TFahrerEventsObj &e = *m_karte.GetTaetigkeit(i);
        if (e.TagText() != tag)
            continue;
        int art = e.Aktivitaet;
        QString name = e.AktivitaetName();
        QString karte = gesteckt;
        QString fuehrung;
        bool zaehlt = true;
        if (e.Kartenstatus == 0) {
            fuehrung = e.Fahrstatus == 0 ? Tr("Einmannbetrieb") : Tr("Team");
        } else {
            karte = nichtGesteckt;
            if (e.Fahrstatus == 0) {
                // Card not inserted and nothing entered manually: whatever was recorded, the
                // stretch is treated as kind 4, unknown.
                art = 4;
                name = Tr("unbekannte Tätigkeit");
                fuehrung = Tr("unbekannt");
                zaehlt = false;
            } else {
                fuehrung = Tr("man. eingegeben");
            }
        }
        const QString slot = e.Slot == 0 ? Tr("Fahrer") : Tr("Beifahrer");
        const TDateTime dauer = GeschnitteneDauer(e);
        if (art >= 0 && art <= 4) {
            // Summed even when the row is hidden: the sum of kind 4 appears in its own column
            // regardless of alleZeiten.
            summen[art] += dauer;
            ++anzahl[art];
        }
        if (zaehlt || alleZeiten) {
            std::unique_ptr<TObjItemData> daten;
            if (art == 0 || art == 3) {
                // A rest or driving period may run over midnight although it is stored as one
                // piece per day. Rest from 23:50 to 24:00 and from 0:00 to 0:10 is 10 minutes on
                // each side, but 20 when joined, and so is not marked as short.
                TDateTime gesamt = dauer;
                int flag = 0;
                // Looks back: the neighbour must be of the same joining kind, lie on an earlier
                // day and reach its end. Flag 1 records that the length includes the day before.
                if (Mitternacht(e.Zeit) && i > 0) {
                    const TFahrerEventsObj &v = *m_karte.GetTaetigkeit(i - 1);
                    if (JoinArt(v) == JoinArt(e) && v.Tag < e.Tag && EndetAmTagesende(v)) {
                        gesamt += GeschnitteneDauer(v);
                        flag = 1;
                    }
                }
                // Looks ahead only if nothing was joined from the day before, so at most one
                // neighbour is added. Flag 2 stands for the following day.
                if (flag == 0 && EndetAmTagesende(e) && i + 1 < n) {
                    const TFahrerEventsObj &f = *m_karte.GetTaetigkeit(i + 1);
                    if (JoinArt(f) == JoinArt(e) && f.Tag > e.Tag && Mitternacht(f.Zeit)) {
                        gesamt += GeschnitteneDauer(f);
                        flag = 2;
                    }
                }
                int marke = 0;
                // Mark 1 is a rest under 15 minutes, mark 2 driving above 4 h 30 min 59.099 s. In
                // whole minutes, 270 stays unmarked and 271 is marked.
                if (art == 0 && gesamt < KurzePause - 1e-9)
                    marke = 1;
                else if (art == 3 && gesamt > LangeLenkzeit + 1e-9)
                    marke = 2;
                if (marke != 0) {
                    // Only marked rows carry item data; for all others the pointer passed on is
                    // null.
                    daten = std::make_unique<TObjItemData>();
                    daten->Aktivitaet = art;
                    daten->Dauer = gesamt;
                    daten->Markierung = marke;
                    daten->Mitternacht = flag;
                }
            }
            const QStringList werte{
                name, ZeitToStr(e.Zeit), ZeitToStr(e.Ende), DauerText(dauer), karte, fuehrung,
                slot, QString()};
            Liste->AddZeile(werte.join(QLatin1Char(';')), std::move(daten), art);
        }
        if (balken) {
            ViewTimeBar *bar = e.Slot == 0 ? Zeitstrahl1 : Zeitstrahl2;
            // The first event of the day sets the range of the bar, from the start of that day to
            // its last moment; slot 0 goes to the first bar, any other slot to the second.
            if (bar->Events.empty()) {
                bar->AnzVon = e.Tag;
                bar->AnzBis = e.Tag + EndOfDayTime();
            }
            bar->Events.push_back({art, e.Zeit, e.Ende,
                                   GetNationText(e.Nation) + QStringLiteral("  ") + e.Kennzeichen,
                                   e.Kartenstatus == 1 && e.Fahrstatus == 1, false});
        }
    }
    if (Tagessumme) {
        const int spalten = Tagessumme->ColCount();
        TDateTime gesamt = 0;
        for (int k = 0; k < 4; ++k)
            gesamt += summen[k];
        // Unknown time enters the total only when its rows are shown too, so the total matches the
        // visible list.
        if (alleZeiten)
            gesamt += summen[4];
        // Column 0 is left alone and the last column takes the total: with seven columns, 1 to 5
        // hold sums 0 to 4 and column 6 the total.
        for (int k = 1; k <= spalten - 2; ++k) {
            THColumnInfo *c = Tagessumme->GetCell(k, 0);
            c->Text = k - 1 < 5 ? DauerText(summen[k - 1]) : QString();
            c->Alignment = 1;
        }
        if (spalten >= 2) {
            THColumnInfo *c = Tagessumme->GetCell(spalten - 1, 0);
            c->Text = DauerText(gesamt);
            c->Alignment = 1;
        }
        Tagessumme->Repaint();
    }
}

void CardDisplay::ZeigeKontrollkarteBereich(int index)
{
    // Control and company cards share one activity list, whichever index is asked for.
    Aktivitaeten();
    (void)index;
}

void CardDisplay::ZeigeUnternehmenskarteBereich(int index)
{
    Aktivitaeten();
    (void)index;
}

void CardDisplay::Aktivitaeten()
{
    if (!Liste)
        return;
    // Needed here because the control and company card views do not pass through ZeigeBereich.
    readPattern();
    Liste->AddSpalte(0);
    Liste->Images = ViewImages::imBitmaps;
    Liste->AddSpalte(20);
    Liste->AddSpalte(125, Tr("Kontrolldatum"));
    Liste->AddSpalte(170, Tr("Karte"));
    Liste->AddSpalte(125, Tr("Kennzeichen"));
    Liste->AddSpalte(270, Tr("Kontrollaktivitäten"));
    Liste->AddSpalte(125, Tr("Zeitraum von"));
    Liste->AddSpalte(125, Tr("Zeitraum bis"));
    // A period limit of 0 means that none was recorded and leaves the cell empty.
    const auto zeitraum = [](TDateTime t) { return t == 0 ? QString() : ZeitOhneSek(t); };
    QStringList zeilen;
    for (const TKontrollaktivitaet &a : m_karte.GetKontrollaktivitaeten())
        zeilen.append(QStringList{ZeitOhneSek(a.Zeit), a.Kartennummer, a.Kennzeichen, a.Aktivitaet,
                                  zeitraum(a.ZeitraumVon), zeitraum(a.ZeitraumBis)}
                          .join(QLatin1Char(';')));
    // Written back to front, so the entry that m_karte lists last comes first.
    for (auto it = zeilen.crbegin(); it != zeilen.crend(); ++it)
        Liste->AddZeile(*it);
    if (zeilen.isEmpty())
        Keine();
}
