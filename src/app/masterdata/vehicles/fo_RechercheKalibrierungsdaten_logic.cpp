/*
 * Finds calibration records on archived workshop cards and prepares them for display.
 * KalibrierungSuche::Run queries the tenant's files, loads each into one reused card object and
 * passes it to ScanKalibrierungen, which decodes the records and keeps those that match the VIN
 * and date filter. Hits leave through the Gefunden callback one by one, so a caller can show them
 * while the search is still running. The remaining functions turn a finished record into grid
 * cells, sort keys or detail rows and need no connection.
 */
#include "fo_RechercheKalibrierungsdaten_logic.h"

#include "HvbMain.h"
#include "access_list.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_CTCard.h"
#include "un_DTGKarte.h"
#include "un_KartenDecoder.h"
#include "un_NationTexte.h"
#include "upByteReader.h"
#include "upCodepage.h"

#include <QBuffer>

#include <algorithm>

namespace {

// WorkshopCardCalibrationData (Annex IB 2.179): calibrationTotalNumber (2), pointer (1), then
// the records.
constexpr int CalibrationStart = 3;
constexpr int MaxCalibrations = 255;

// WorkshopCardHolderIdentification (Annex IB 2.181) after CardIdentification (2.17): workshop
// name and address (code page and 35 bytes each), holder surname and first names.
constexpr int OffWorkshopName = 65;
constexpr int OffWorkshopAddress = 101;
constexpr int OffSurname = 137;
constexpr int OffFirstNames = 173;
// One code page byte plus 35 text bytes. The four fields lie back to back, which gives the offsets
// 65, 65 + 36 = 101, 137 and 173.
constexpr int NameLength = 36;

// The odometer (OdometerShort, Annex IB 2.113) has three bytes; from 0xFFFFFF on it holds no
// value.
constexpr std::uint32_t OdometerNone = 0xFFFFFF;

// Returns an empty text unless the image holds the whole field; the surname, for example, needs at
// least 137 + 36 = 173 bytes.
QString NameAus(QByteArrayView image, int offset)
{
    if (image.size() < offset + NameLength)
        return QString();
    return CodepageNameToStr(image.sliced(offset, NameLength).toByteArray());
}

QString Text(const char *key)
{
    return TranslateText(QString::fromUtf8(key));
}

/** An IA5 text (VIN, tyre size, part number): its bytes, cut at the first zero byte. */
QString Ia5(QByteArrayView bytes)
{
    const qsizetype end = bytes.indexOf('\0');
    return Windows1252ToStr(end >= 0 ? bytes.first(end) : bytes);
}

// Splits an eight-byte extended serial number into display texts. Padding keeps the widths fixed:
// serial number 1234 becomes "00001234", and month 3 with year 9 becomes "03/09".
void SerienNr(const QByteArray &bytes, QString &nr, QString &monatJahr, QString &typ,
              QString &hersteller)
{
    TCard_ExtendedSerialNumberEncoded s;
    DecodeExtendedSerialNumber(bytes, s);
    nr = QString::asprintf("%8.8d", s.SerialNumber);
    monatJahr = QString::asprintf("%2.2d/%2.2d", int(s.Month), int(s.Year));
    typ = QStringLiteral("%1 (%2)").arg(s.EquipmentTypeText).arg(int(s.EquipmentType));
    // The manufacturer code is the last byte. The unsigned cast keeps codes from 128 up positive
    // where char is signed: 0xA1 shows as 161, not -95.
    const int code = bytes.size() >= 8 ? std::uint8_t(bytes[7]) : 0;
    hersteller = QStringLiteral("%1 (%2)").arg(s.ManufacturerName).arg(code);
}

bool AbJahr3000(double zeit)
{
    return zeit >= EncodeDateTime(3000, 1, 1);
}

QString ZeitText(double zeit)
{
    return DatumZeitToStr(zeit);
}

} // namespace

// The purpose is the index into the text table, so the order of the texts must not change. A value
// outside 0 to 4 is shown as its number, 7 as "7".
QString KalibrierungsgrundKurz(int zweck)
{
    static const char *const texte[] = {"reserviert", "Aktivierung", "Ersteinbau", "Einbau",
                                        "Nachprüfung"};
    return zweck >= 0 && zweck <= 4 ? Text(texte[zweck]) : QString::number(zweck);
}

QString KalibrierungsgrundLang(int zweck)
{
    static const char *const texte[] = {
        "reservierter Wert",
        "Aktivierung: Aufzeichnung von bekannten Kalibrierungsparametern zum Zeitpunkt der "
        "FE-Aktivierung",
        "Ersteinbau: Erste Kalibrierung der FE nach ihrer Aktivierung",
        "Einbau: Erste Kalibrierung der FE im derzeitigen Fahrzeug", "regelmäßige Nachprüfung"};
    return zweck >= 0 && zweck <= 4 ? Text(texte[zweck]) : QString::number(zweck);
}

// The comparison is case sensitive. Asterisks are removed wherever they stand and do not act as
// gaps: "*1234*" looks for "1234", and "WDB*12" looks for "WDB12" in one piece. A lone "*" leaves
// an empty term, which every VIN contains, while an empty search without "*" matches only an empty
// VIN.
bool KalibrierungVinPasst(const QString &suche, const QString &vin)
{
    const QString s = suche.trimmed();
    const QString v = vin.trimmed();
    if (!s.contains(QLatin1Char('*')))
        return s == v;
    return v.contains(QString(s).remove(QLatin1Char('*')).trimmed());
}

bool KalibrierungZeitPasst(const KalibrierungsFilter &filter, double zeitAlt)
{
    if (!filter.MitDatum)
        return true;
    // floor drops any time of day from the end date before the end-of-day time is added, so a
    // calibration on the afternoon of the last day still counts. The start date is compared as it
    // is.
    return zeitAlt >= filter.VonDatum && zeitAlt <= std::floor(filter.BisDatum) + EndOfDayTime();
}

// The holder's data is read once and copied into each record, because the card stores it apart
// from the calibrations. The total and the pointer at the start of the calibration image are
// skipped, not evaluated; the end is found from the image size and the purpose byte.
std::vector<TObjKalibrierungsdaten> DecodeKalibrierungen(QByteArrayView identification,
                                                         QByteArrayView calibration,
                                                         const QString &kartennummer)
{
    std::vector<TObjKalibrierungsdaten> liste;
    const QString name = NameAus(identification, OffWorkshopName);
    const QString adresse = NameAus(identification, OffWorkshopAddress);
    const QString nachname = NameAus(identification, OffSurname);
    const QString vorname = NameAus(identification, OffFirstNames);
    TByteReader reader(calibration);
    for (int i = 0; i < MaxCalibrations; ++i) {
        // Only a whole record the image holds is read: the image may end inside the file's
        // capacity.
        if (!reader.Seek(CalibrationStart + qsizetype(i) * KalibrierungSatzLaenge) ||
            !reader.CanHold(1, KalibrierungSatzLaenge))
            break;
        const QByteArrayView r = reader.ReadView(KalibrierungSatzLaenge);
        // The reads below follow the byte layout and each one moves the reader on, so none may be
        // left out or reordered. Their lengths add up to the 105 bytes of a record: the VIN takes
        // bytes 1 to 17, the nation byte 18, the code page byte 19 and the plate bytes 20 to 32.
        TByteReader f(r);
        TObjKalibrierungsdaten k;
        k.Kalibrierungszweck = f.ReadU8();
        // An invalid purpose ends the whole list, not just this record; a slot starting with 0xFF
        // (255) therefore stops the decoding.
        if (k.Kalibrierungszweck > 4)
            break;
        k.Kartennummer = kartennummer;
        k.Werkstattname = name;
        k.Werkstattadresse = adresse;
        k.Nachname = nachname;
        k.Vorname = vorname;
        k.VIN = Ia5(f.ReadView(17));
        k.RegLand = f.ReadU8();
        const int codepage = f.ReadU8();
        k.RegNr = CodepageTextToStr(codepage, f.ReadBytes(13));
        k.WFaktor = f.ReadU16BE();
        k.KKonstante = f.ReadU16BE();
        k.LUmfang = f.ReadU16BE();
        k.Reifengroesse = Ia5(f.ReadView(15));
        k.Geschwindigkeit = f.ReadU8();
        k.KmAlt = std::int32_t(f.ReadU24BE());
        k.KmNeu = std::int32_t(f.ReadU24BE());
        k.ZeitAlt = TimeRealToDateTime(f.ReadU32BE());
        k.ZeitNeu = TimeRealToDateTime(f.ReadU32BE());
        k.NaechsteKalibrierung = TimeRealToDateTime(f.ReadU32BE());
        k.FETeilenummer = Ia5(f.ReadView(16));
        SerienNr(f.ReadBytes(8), k.FESerienNr, k.FEMonatJahr, k.FETyp, k.FEHersteller);
        SerienNr(f.ReadBytes(8), k.SensorSerienNr, k.SensorMonatJahr, k.SensorTyp,
                 k.SensorHersteller);
        liste.push_back(std::move(k));
    }
    return liste;
}

std::vector<TObjKalibrierungsdaten> ScanKalibrierungen(TObjDTGKarte &karte,
                                                       const KalibrierungsFilter &filter)
{
    std::vector<TObjKalibrierungsdaten> treffer;
    // Both checks come before GetCard, so the card is only fetched when a workshop card is loaded.
    if (karte.Kartentyp() != 2 || !karte.HatKarte())
        return treffer;
    TCTCard &card = karte.GetCard();
    // The decoded list is a temporary that lives until the loop ends, so its records can be moved
    // out instead of copied.
    for (TObjKalibrierungsdaten &k :
         DecodeKalibrierungen(card.ImageBytes(efIdentification), card.ImageBytes(efCalibration),
                              karte.GetKartennummer()))
        if (KalibrierungVinPasst(filter.VIN, k.VIN) && KalibrierungZeitPasst(filter, k.ZeitAlt))
            treffer.push_back(std::move(k));
    return treffer;
}

// The cell order is the column order of the grid. The last cell repeats the old time as year-first
// digits, because the readable date in column 7 would not sort by time as text. An unset new
// odometer reading or new time shows "n/a".
QStringList KalibrierungZeile(const TObjKalibrierungsdaten &k)
{
    return {k.VIN.trimmed(),
            k.Kartennummer.trimmed(),
            k.Werkstattname.trimmed() + QLatin1Char(' ') + k.Werkstattadresse.trimmed(),
            k.Nachname.trimmed() + QLatin1Char(' ') + k.Vorname.trimmed(),
            KalibrierungsgrundKurz(k.Kalibrierungszweck),
            QString::number(k.KmAlt),
            std::uint32_t(k.KmNeu) >= OdometerNone ? QStringLiteral("n/a")
                                                   : QString::number(k.KmNeu),
            ZeitText(k.ZeitAlt),
            AbJahr3000(k.ZeitNeu) ? QStringLiteral("n/a") : ZeitText(k.ZeitNeu),
            DateTimeToStampStr(k.ZeitAlt)};
}

// Only the first 15 characters of the trimmed VIN count, so VINs that differ only in characters 16
// and 17 are sorted together by time. The year-first time stamps compare correctly as text, and
// the stable sort keeps the previous order for equal stamps. The list must not hold empty
// pointers, as each entry is dereferenced.
void sortCalibrations(std::vector<std::unique_ptr<TObjKalibrierungsdaten>> &liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const auto &a, const auto &b) {
        const QString va = a->VIN.trimmed().left(15), vb = b->VIN.trimmed().left(15);
        if (va != vb)
            return va < vb;
        return DateTimeToStampStr(a->ZeitAlt) < DateTimeToStampStr(b->ZeitAlt);
    });
}

std::vector<KalibrierungDetail> KalibrierungDetails(const TObjKalibrierungsdaten &k)
{
    const auto z = [](const char *titel, const QString &wert) {
        return KalibrierungDetail{Text(titel), wert};
    };
    return {
        z("Fahrzeugkennung", k.VIN),
        z("Zul.Land/Kennzeichen", GetNationText(k.RegLand) + QLatin1Char('/') + k.RegNr),
        z("Kalibrierungsgrund", KalibrierungsgrundLang(k.Kalibrierungszweck)),
        z("Kartennummer", k.Kartennummer),
        z("Werkstattname 1", k.Werkstattname.trimmed()),
        z("Werkstattname 2", k.Werkstattadresse.trimmed()),
        z("Name", k.Nachname.trimmed() + QLatin1Char(' ') + k.Vorname.trimmed()),
        z("Wegdrehzahl", QString::number(k.WFaktor)),
        z("Kontrollgerätekonstante", QString::number(k.KKonstante)),
        z("Radumfang in 1/8 mm",
          QStringLiteral("%1 (%2 %3)").arg(k.LUmfang).arg(k.LUmfang / 8).arg(Text("mm"))),
        z("Reifengröße", k.Reifengroesse),
        z("Zul. Höchstgeschwindigkeit", QString::number(k.Geschwindigkeit)),
        z("Alter KM-Stand", QString::number(k.KmAlt)),
        z("Neuer KM-Stand", std::uint32_t(k.KmNeu) >= OdometerNone ? QStringLiteral("n/a")
                                                                   : QString::number(k.KmNeu)),
        z("Datum/Zeit (alt)", ZeitText(k.ZeitAlt)),
        z("Datum/Zeit (neu)", AbJahr3000(k.ZeitNeu) ? QStringLiteral("n/a") : ZeitText(k.ZeitNeu)),
        z("Nächste Kalibrierung", ZeitText(k.NaechsteKalibrierung)),
        z("VU Teile-Nummer", k.FETeilenummer),
        z("VU Seriennummer", k.FESerienNr),
        z("   - Hersteller", k.FEHersteller),
        z("   - Typ", k.FETyp),
        z("   - Baujahr (Monat/Jahr)", k.FEMonatJahr),
        z("Sensor Seriennummer", k.SensorSerienNr),
        z("   - Hersteller", k.SensorHersteller),
        z("   - Typ", k.SensorTyp),
        z("   - Baujahr (Monat/Jahr)", k.SensorMonatJahr),
    };
}

// One file can have many TAGE rows; grouping by name and path reduces them to one result row, and
// max(ID) picks the highest archive ID of that group. {FROMACL} and {WHEREACL} are placeholders,
// so the text has to go through AccessListFilter::Apply before it can be executed.
QString KalibrierungDateienSQL()
{
    return QStringLiteral("Select ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.DateiPfad, "
                          "max(ARCHIVDATEIEN.ID) ID_Archivdatei from TAGE "
                          "left join ARCHIVDATEIEN on ARCHIVDATEIEN.ID = TAGE.ID_Archivdatei "
                          "join KARTEN on KARTEN.ID = TAGE.ID_Karte {FROMACL} "
                          "where KARTEN.Kartentyp = 2 and TAGE.Satzart in (200, 300) and "
                          "KARTEN.Mandant = :Mandant {WHEREACL} "
                          "group by ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.DateiPfad ");
}

KalibrierungSuche::KalibrierungSuche(THvbConnection *connection) : m_connection(connection) {}

KalibrierungSuche::~KalibrierungSuche() = default;

// Only a failed file query gives false. A stop through Abbrechen also returns true, with Anzahl()
// holding the hits so far, so a caller that must tell the two apart has to remember its own
// request.
bool KalibrierungSuche::Run(int mandant, int archivierung, const KalibrierungsFilter &filter,
                            const AccessListFilter &acl)
{
    m_fehler.clear();
    m_anzahl = 0;
    // The card object is created on the first run and kept for later ones; the signature check is
    // switched off once, at creation.
    if (!m_karte) {
        m_karte = std::make_unique<TObjDTGKarte>();
        m_karte->SetSignaturPruefung(false);
    }
    THvbQuery dateien;
    dateien.SetConnection(m_connection);
    // Workshop cards are read with the card list right (group 120, right 230: calibration).
    dateien.SetSQL(acl.Apply(KalibrierungDateienSQL(), QStringLiteral("KARTEN"), 4, 120, 230));
    dateien.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!dateien.Open()) {
        m_fehler = dateien.LastErrorText();
        return false;
    }
    THvbQuery inhalt;
    inhalt.SetConnection(m_connection);
    inhalt.SetSQL(QStringLiteral("Select DTCODatei from ARCHIVDATEIEN where ID = :ID"));
    for (dateien.First(); !dateien.Eof(); dateien.Next()) {
        if (Abbrechen && Abbrechen())
            break;
        // Clearing first keeps the records of the previous file from being taken for this one's.
        m_karte->Clear();
        bool geladen = false;
        // With archiving location 0 the file is read from disk. A separator is added only when the
        // path is not empty and does not already end in one, so "archiv" becomes "archiv/" before
        // it is expanded and the file name appended.
        if (archivierung == 0) {
            QString pfad = dateien.FieldByName(QStringLiteral("DateiPfad")).AsString();
            if (!pfad.isEmpty() && !pfad.endsWith(QLatin1Char('\\')) &&
                !pfad.endsWith(QLatin1Char('/')))
                pfad += QLatin1Char('/');
            pfad = ExpandArchivPfad(pfad) +
                   dateien.FieldByName(QStringLiteral("Dateiname")).AsString();
            geladen = m_karte->LoadFromFile(pfad, false);
        } else {
            // Otherwise the content comes from the archive row itself, fetched by ID for one file
            // at a time. The query is closed after each file so that it can be opened again with
            // the next ID.
            inhalt.ParamByName(QStringLiteral("ID"))
                .SetAsInteger(dateien.FieldByName(QStringLiteral("ID_Archivdatei")).AsInteger());
            if (inhalt.Open() && !inhalt.Eof()) {
                QBuffer puffer;
                puffer.setData(inhalt.FieldByName(QStringLiteral("DTCODatei")).AsBytes());
                puffer.open(QIODevice::ReadOnly);
                geladen = m_karte->LoadFromStream(puffer, false);
            }
            inhalt.Close();
        }
        if (!geladen)
            continue; // a file that cannot be loaded is passed over
        for (TObjKalibrierungsdaten &k : ScanKalibrierungen(*m_karte, filter)) {
            // Numbers run on across files in the order found and count even without a Gefunden
            // callback. The callback receives ownership of the record.
            k.LfdNr = ++m_anzahl;
            if (Gefunden)
                Gefunden(std::make_unique<TObjKalibrierungsdaten>(std::move(k)));
        }
    }
    dateien.Close();
    return true;
}
