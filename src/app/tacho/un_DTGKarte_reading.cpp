// Reading a first-generation tachograph card through a PC/SC card reader into the card data
// object: the fixed order of the EFs per card type, the refusal of card types by mode, the
// protocol lines, the status texts and progress of a reading window, and the download marker.

#include "un_DTGKarte.h"

#include "tu_hlib.h"
#include "un_DTGKarte_p.h"

#include <QCoreApplication>

using namespace DTGKarte;

namespace {

constexpr int ControlCard = 3;
constexpr int CompanyCard = 4;
// Upper bound for the record loops of both protocol methods below. The first record with time zero
// ends them earlier.
constexpr int MaxControlRecords = 520;

// Card type texts by typeOfTachographCardId (Annex IB 2.67 EquipmentType), untranslated as
// the protocol shows them.
const char *const CardTypeTexts[8] = {"reserviert",      "Fahrerkarte",       "Werkstattkarte",
                                      "Kontrollkarte",   "Unternehmenskarte", "Herstellerkarte",
                                      "Fahrzeugeinheit", "Bewegungssensor"};

// Handles pending Qt events in the middle of a reading, so that a window can repaint and show
// progress. Handlers may run inside this call, so the object's state has to be consistent before
// it. Without an application object there is no event queue to serve and the call does nothing.
void LetMessagesRun()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

/** A message of the numbered table, translated, with %s filled. */
QString Meldung(const char *text, const QString &argument = QString())
{
    // The text is translated first and filled afterwards, so the look-up key stays the constant
    // German text and a translation has to keep its %s. With the default argument a %s simply
    // disappears.
    return Tr(text).replace(QLatin1String("%s"), argument);
}

/** Date, time and seconds of a TimeReal in the configured formats. */
QString DateTimeSecondsText(std::uint32_t zeitReal)
{
    const TDateTime zeit = TimeRealToDateTime(zeitReal);
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, z = 0;
    // A time that cannot be split into its parts gives an empty text, and the protocol line then
    // ends after its label.
    if (!DecodeDateTime(zeit, y, m, d, h, n, s, z))
        return QString();
    // Only the date part comes from DatumText. The time is padded to two digits here, so 7, 5 and
    // 9 become " 07:05:09".
    return DatumText(zeit) + QStringLiteral(" %1:%2:%3")
                                 .arg(h, 2, 10, QLatin1Char('0'))
                                 .arg(n, 2, 10, QLatin1Char('0'))
                                 .arg(s, 2, 10, QLatin1Char('0'));
}

/** `count` bytes of text, ending early at a zero byte (Latin-1 as stored). */
QString Characters(TByteReader &reader, int count)
{
    // The full field width is requested before the search for the zero byte. A 13-byte field
    // holding "AB 12" and zero padding gives "AB 12", a field without a zero byte is used in full.
    const QByteArrayView bytes = reader.ReadView(count);
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.first(end));
}

} // namespace

QStringList TObjDTGKarte::GetLeserListe()
{
    return GetCard().ReaderList();
}

// Brings a reading window back to its start: status 0 with no text, and both progress values at 0.
// Each callback is optional and therefore tested before the call.
void TObjDTGKarte::ClearStatus()
{
    SetStatus(0, QString());
    m_Gesamtfortschritt = 0;
    if (OnEFFortschritt)
        OnEFFortschritt(0, 0);
    if (OnGesamtFortschritt)
        OnGesamtFortschritt(0);
}

// The status is only passed on to the callback and not kept here, so without a handler it is lost.
void TObjDTGKarte::SetStatus(int art, const QString &text)
{
    if (OnStatus)
        OnStatus(art, text);
}

// Announces a reading to the window: it resets the display, reports the card type held at this
// moment and sets the reading flag before telling the handler about it. Events run last, so that
// handlers find the new state complete.
void TObjDTGKarte::PrepareRead()
{
    ClearStatus();
    if (OnKartentyp)
        OnKartentyp(m_Kartentyp);
    m_Lesestatus = true;
    if (OnDatenVorhanden)
        OnDatenVorhanden(m_Lesestatus);
    LetMessagesRun();
}

// Moves the total progress on by one step and shows the step's text. Control and company cards
// pass fewer steps than driver and workshop cards, so each of their steps weighs more (15 or 20
// instead of 7). A null or empty text advances the progress and leaves the last status text
// standing.
void TObjDTGKarte::Schritt(const char *text)
{
    m_Gesamtfortschritt += m_Kartentyp == ControlCard ? 15 : m_Kartentyp == CompanyCard ? 20 : 7;
    if (OnGesamtFortschritt)
        OnGesamtFortschritt(m_Gesamtfortschritt);
    if (text && *text)
        SetStatus(2, Tr(text));
}

void TObjDTGKarte::Protokolliere(const QString &zeile)
{
    m_Protokoll << zeile;
}

// Adds a protocol line with the card's current error text in place of %s. It belongs directly
// after the failed card call, while that error is still the current one, and needs m_Card to be
// set. The line is not translated.
void TObjDTGKarte::ProtokolliereFehler(const char *format)
{
    Protokolliere(QString::fromUtf8(format).replace(QLatin1String("%s"), m_Card->GetFehlerText()));
}

// Opens the reader, activates the card and hands over to ReadAllEFs. A failure before that point
// reports a message, closes the reader and returns false. From the hand-over on, ReadAllEFs is
// responsible for closing.
bool TObjDTGKarte::ReadCard()
{
    m_UngueltigeDaten = 0;
    ClearStatus();
    // Drops the previous card object together with what it had read, so that nothing of an earlier
    // card mixes with this one. ReadAllEFs dereferences m_Card, so it relies on GetCard below
    // having filled it again.
    m_Card.reset();
    m_Lesestatus = false;

    TCTCard &card = GetCard();
    m_LeserIndex = card.GetReaderIndex(m_LeserName);
    if (!card.OpenReader(m_LeserIndex)) {
        // The error text is copied before the reader is closed, because closing is a further card
        // operation that could replace it.
        const QString text = card.GetFehlerText();
        card.CloseReader(); // gives back a PC/SC context opened on the way
        Fehler(Meldung("(058) Fehler beim Öffnen der Karte: %s", text));
        return false;
    }
    // Here the message is built before CloseReader for the same reason: it needs the error of the
    // activation.
    if (!card.ActivateCard()) {
        Fehler(Meldung("(057) Fehler beim Aktivieren der Karte: %s (evtl. Karte nicht korrekt "
                       "eingesteckt).",
                       card.GetFehlerText()));
        card.CloseReader();
        return false;
    }
    SetStatus(2, Tr("Karte wird gelesen! Bitte warten ..."));
    // The flag is raised only once the card is active, so the failure paths above leave it false.
    // Events run once more before the long blocking read starts.
    m_Lesestatus = true;
    if (OnDatenVorhanden)
        OnDatenVorhanden(m_Lesestatus);
    LetMessagesRun();
    return ReadAllEFs();
}

// Reads the EFs in a fixed order that depends on the card type. A failed login, a failed
// application identification or a refused card type ends the reading at once. Later failures are
// logged and the next EF is still tried, so the object can hold partial data although the result
// is false.
bool TObjDTGKarte::ReadAllEFs()
{
    TCTCard &card = *m_Card;
    // Card times are UTC (Annex IB 2.162 TimeReal), so is the download time written back.
    const TDateTime start = GetUTCNow();
    // Failure is the preset, so the early exits need not set it. Within this method only the
    // refusal of a card type replaces it.
    m_LadeStatus = LadeFehler;
    // The return value. It is kept apart from alleEFs: if only ReadICC fails, the method still
    // returns true, but the download marker on the card stays untouched.
    bool ergebnis = true;
    // Every EF of the card was read: only then may the card be marked as downloaded. EFs whose
    // failure the result forgives (ICC, IC, Identification) count here as well.
    bool alleEFs = true;
    bool abgelehnt = false;

    // The card is finished and the reader closed on every path from here on.
    const auto schliessen = [&card] {
        // FinishCard needs the connection to the card, so it comes before CloseReader. Nothing
        // calls this closure automatically, so a new return statement below has to call it first.
        card.FinishCard();
        card.CloseReader();
    };

    // ICC and IC lie outside the tachograph application, so they are read before
    // SelectTachographDF changes the directory. A failure is logged and the reading goes on.
    if (!card.ReadICC()) {
        ProtokolliereFehler("Card_ICC: %s");
        alleEFs = false;
    }
    if (!card.ReadIC()) {
        ProtokolliereFehler("Card_IC: %s");
        alleEFs = false;
    }
    Schritt("Allgemeine Daten");

    // The EFs read from here on belong to the tachograph application, so without its selection
    // there is nothing left to read.
    if (!card.SelectTachographDF()) {
        // The error code is cut to its low 16 bits and shown as four upper-case hexadecimal
        // digits: 0x6A82 gives "6A82", 0x0F gives "000F".
        Protokolliere(QStringLiteral("Card_Login: %1 %2")
                          .arg(QString::number(std::uint32_t(card.LastError()) & 0xFFFF, 16)
                                   .toUpper()
                                   .rightJustified(4, QLatin1Char('0')),
                               card.GetFehlerText()));
        Fehler(Meldung("(059) Fehler beim Karten-Login: %s", card.GetFehlerText()));
        schliessen();
        return false;
    }
    // The card type comes from this EF. Without it the EFs to read cannot be chosen, so the
    // reading ends, here with a protocol line and no message.
    if (!card.ReadApplicationIdentification()) {
        ProtokolliereFehler("Card_EF_Application_Identification: %s");
        schliessen();
        return false;
    }
    // Set before the next step, because Schritt takes its weight from this member and the protocol
    // of control records passes it to a callback.
    m_Kartentyp = card.Kartentyp();
    const bool fahrer = m_Kartentyp == 1;
    const bool werkstatt = m_Kartentyp == 2;

    // Mode 0 refuses control and company cards (3 and 4), mode 1 refuses driver and workshop cards
    // (1 and 2). Other combinations pass. Both refusals share the exit below, which sets a load
    // status of its own so that a caller can tell a refusal from a read error.
    if (m_Modus == 0 && (m_Kartentyp == ControlCard || m_Kartentyp == CompanyCard)) {
        Fehler(Meldung("(060) ACHTUNG: Archivierung von Kontroll- und Unternehmenskarten wird "
                       "nicht unterstützt!\\n\\nAuslesen wird abgebrochen !"));
        abgelehnt = true;
    } else if (m_Modus == 1 && (fahrer || werkstatt)) {
        Fehler(Meldung("(315) ACHTUNG: Auswertung einer Fahrer- bzw. Werkstattkarte nicht "
                       "möglich !\\n\\nAuslesen wird abgebrochen !"));
        abgelehnt = true;
    }
    if (abgelehnt) {
        m_LadeStatus = LadeKarteAbgelehnt;
        schliessen();
        return false;
    }

    // Runs one parameterless read method of the card. A failure is logged and clears both flags,
    // and the caller carries on with the next EF. The returned value matters only where something
    // is built from the EF just read.
    const auto lies = [&](bool (TCTCard::*leser)(), const char *fehlerzeile) {
        if ((card.*leser)())
            return true;
        ProtokolliereFehler(fehlerzeile);
        ergebnis = false;
        alleEFs = false;
        return false;
    };

    Schritt("Anwendungsdaten");
    // Not read through lies, because a failure here must block the download marker without turning
    // the result false.
    if (!card.ReadIdentification()) {
        ProtokolliereFehler("Card_EF_Identification: %s");
        alleEFs = false;
    }
    // Most step calls stand outside the card type conditions, so the progress also moves on for
    // cards on which the EF in question is not read.
    Schritt("Kartenidentifikation");
    if (fahrer)
        lies(&TCTCard::ReadDrivingLicenceInfo, "Card_EF_Driving_Licence_Info: %s");
    Schritt("Führerscheininformationen");
    lies(&TCTCard::ReadCardCertificate, "Card_EF_Card_Certificate: %s");
    Schritt("Kartenzertifizierung");
    lies(&TCTCard::ReadCACertificate, "Card_EF_CA_Certificate: %s");
    Schritt("Herkunftslandzertifizierung");

    // Both branches read the same two EFs. They differ in the status text and in the extra
    // protocol line for driver cards. Control and company cards skip both.
    if (fahrer) {
        lies(&TCTCard::ReadEventsData, "Card_EF_Events_Data: %s");
        Schritt("Ereignisse");
        Protokolliere(QStringLiteral("--EF_Faults_Data--"));
        lies(&TCTCard::ReadFaultsData, "Card_EF_Faults_Data: %s");
    } else if (werkstatt) {
        lies(&TCTCard::ReadEventsData, "Card_EF_Events_Data: %s");
        Schritt("Störungen");
        lies(&TCTCard::ReadFaultsData, "Card_EF_Faults_Data: %s");
    }

    Schritt("Fahrertätigkeiten");
    if (fahrer || werkstatt) {
        // The activities are built only from an image that was read successfully. Places and
        // vehicles used are read later, so BuildTaetigkeiten cannot rely on them at this point.
        if (lies(&TCTCard::ReadDriverActivityData, "Card_EF_Driver_Activity_Data: %s"))
            BuildTaetigkeiten();
        Schritt("Ortsdaten");
        lies(&TCTCard::ReadPlaces, "Card_EF_Places: %s");
        Schritt("Daten aktuelles Fahrzeug");
        lies(&TCTCard::ReadCurrentUsage, "Card_EF_Current_Usage: %s");
        Schritt("Letzte Kontrollen");
        lies(&TCTCard::ReadControlActivityData, "Card_EF_Control_Activity_Data: %s");
        Schritt("Spezifische Bedingungen");
        lies(&TCTCard::ReadSpecificConditions, "Card_EF_Specific_Conditions: %s");
    }

    Schritt("Fahrzeuge");
    if (fahrer || werkstatt)
        lies(&TCTCard::ReadVehiclesUsed, "Card_EF_Vehicles_Used: %s");

    Schritt("Kalibrierungsdaten");
    if (werkstatt)
        lies(&TCTCard::ReadCalibration, "Card_EF_Calibration: %s");
    Schritt("Unternehmensaktivitäten");
    if (m_Kartentyp == CompanyCard)
        lies(&TCTCard::ReadCompanyActivityData, "Card_EF_Company_Activity_Data: %s");
    Schritt("Kontrollaktivitäten");
    if (m_Kartentyp == ControlCard)
        lies(&TCTCard::ReadControllerActivityData, "Card_EF_Controller_Activity_Data: %s");

    Protokolliere(QStringLiteral("--EF_Card_Download"));
    // A failure to read or write the marker is logged and does not change the result. The time
    // written is the one taken before the first EF was read, so the marker never claims a later
    // moment than the data covers.
    if (card.ReadCardDownload()) {
        // Taken before the write below, so the protocol shows the time of the previous download.
        const std::uint32_t gespeichert = card.ImageReader(efCardDownload).ReadU32BE();
        Protokolliere(QStringLiteral("CardDownload: %1").arg(DateTimeSecondsText(gespeichert)));
        // The marker tells the card that it was downloaded: only a download that holds every
        // EF may set it, else the data it did not get would count as archived.
        if (alleEFs && !card.WriteCardDownload(0, start))
            ProtokolliereFehler("Card_EF_Card_Download: %s");
    } else {
        ProtokolliereFehler("Card_EF_Card_Download: %s");
    }

    Schritt(nullptr);
    Schritt("Unternehmensaktivitäten");
    if (m_Kartentyp == CompanyCard) {
        Protokolliere(QStringLiteral("--EF_Company_Activity_Data--"));
        // This read supplies the protocol lines. The result for a company card was already settled
        // by the read through lies above, so a failure here is only logged.
        if (card.ReadCompanyActivityData())
            FirmenProtokoll();
        else
            ProtokolliereFehler("Card_EF_Company_Activity_Data: %s");
    }
    Schritt("Kontrollaktivitäten");
    if (m_Kartentyp == ControlCard) {
        Protokolliere(QStringLiteral("--EF_Controller_Activity_Data--"));
        if (card.ReadControllerActivityData()) {
            KontrollProtokoll();
        } else {
            // Unlike the company branch, a failure here also sends status 9 to the window and
            // turns the result false.
            ProtokolliereFehler("Card_EF_Controller_Activity_Data: %s");
            SetStatus(9, Tr("Error Controller Activity Data: %s")
                             .replace(QLatin1String("%s"), card.GetFehlerText()));
            ergebnis = false;
        }
    }
    Schritt(nullptr);
    schliessen();
    return ergebnis;
}

namespace {

/** The card lines of one company or controller record (FullCardNumber next in `reader`). */
QStringList CardLines(int n, TByteReader reader)
{
    // The reader comes by value, so reading on here does not move a position of the caller.
    QStringList zeilen;
    const int typ = reader.ReadU8();
    const int nation = reader.ReadU8();
    // CardTypeTexts has eight entries, so a type above 7 must not be used as an index. Such a type
    // is printed as a number, followed by 14 characters of the card number.
    if (typ > 7) {
        zeilen << QStringLiteral("%1 cardType: %2").arg(n).arg(typ)
               << QStringLiteral("%1 cardIssuingMemberState: %2").arg(n).arg(nation)
               << QStringLiteral("%1 cardNumber: %2").arg(n).arg(Characters(reader, 14));
        return zeilen;
    }
    zeilen << QStringLiteral("%1 cardType: %2").arg(n).arg(QString::fromUtf8(CardTypeTexts[typ]))
           << QStringLiteral("%1 cardIssuingMemberState: %2").arg(n).arg(nation);
    // A driver identification has 14 characters, an owner identification 13. The index characters
    // that fill the 16 bytes of the number are not printed.
    if (typ == 1)
        zeilen << QStringLiteral("%1 driverIdentification: %2").arg(n).arg(Characters(reader, 14));
    else
        zeilen << QStringLiteral("%1 ownerIdentification: %2").arg(n).arg(Characters(reader, 13));
    return zeilen;
}

} // namespace

// Annex IB 2.12 CompanyActivityData: pointer (2), then records of 46 bytes: type (1), time (4),
// FullCardNumber (18), VehicleRegistrationIdentification (nation 1, code page 1, number 13),
// download period begin (4) and end (4).
void TObjDTGKarte::FirmenProtokoll()
{
    // The records are listed in the order of storage. The pointer to the newest one is printed but
    // does not steer the loop.
    Protokolliere(QStringLiteral("companyPointerNewestRecord: %1")
                      .arg(m_Card->ImageReader(efCompanyActivityData).ReadU16BE()));
    for (int n = 0; n < MaxControlRecords; ++n) {
        // Record n starts behind the 2-byte pointer: 0 at byte 2, 1 at byte 48, 2 at byte 94.
        const qsizetype r = 2 + qsizetype(n) * 46;
        // Offsets count from the start of the record: 1 is the time, 38 the period begin (1 + 4 +
        // 18 + 15) and 42 the period end.
        const auto u32 = [this, n](int offset) {
            return m_Card->ImageReader(efCompanyActivityData, 2 + qsizetype(n) * 46 + offset)
                .ReadU32BE();
        };
        const std::uint32_t zeit = u32(1);
        // A zero time marks an unused record and ends the list, so records behind it are not
        // printed.
        if (zeit == 0)
            break;
        static const char *const Arten[5] = {nullptr, "card downloading", "VU downloading",
                                             "VU lock-in", "VU lock-out"};
        // Arten has no text at index 0, so only 1 to 4 may index it. Other values are printed as
        // numbers.
        const int art = m_Card->ImageReader(efCompanyActivityData, r).ReadU8();
        if (art >= 1 && art <= 4)
            Protokolliere(
                QStringLiteral("%1 companyType: %2").arg(n).arg(QLatin1String(Arten[art])));
        else
            Protokolliere(QStringLiteral("%1 companyType: %2").arg(n).arg(art));
        Protokolliere(QStringLiteral("%1 companyTime: %2").arg(n).arg(DateTimeSecondsText(zeit)));
        m_Protokoll << CardLines(n, m_Card->ImageReader(efCompanyActivityData, r + 5));
        Protokolliere(QStringLiteral("%1 vehicleRegistrationNation: %2")
                          .arg(n)
                          .arg(GetNationMitNummer(
                              m_Card->ImageReader(efCompanyActivityData, r + 23).ReadU8())));
        // Byte 23 of the record is the nation and byte 24 the code page, so the 13 characters of
        // the number start at 25.
        TByteReader registration = m_Card->ImageReader(efCompanyActivityData, r + 25);
        Protokolliere(QStringLiteral("%1 vehicleRegistrationNumber: %2")
                          .arg(n)
                          .arg(Characters(registration, 13)));
        Protokolliere(QStringLiteral("%1 companyDownloadPeriodBegin: %2")
                          .arg(n)
                          .arg(DateTimeSecondsText(u32(38))));
        Protokolliere(QStringLiteral("%1 companyDownloadPeriodEnd: %2")
                          .arg(n)
                          .arg(DateTimeSecondsText(u32(42))));
    }
}

// Annex IB 2.15 ControllerActivityData: pointer (2), then records of 46 bytes: control type (1),
// time (4), FullCardNumber (18), VehicleRegistrationIdentification (15), download period (4+4).
void TObjDTGKarte::KontrollProtokoll()
{
    Protokolliere(QStringLiteral("controlPointerNewestRecord: %1")
                      .arg(m_Card->ImageReader(efControllerActivityData).ReadU16BE()));
    for (int n = 0; n < MaxControlRecords; ++n) {
        const qsizetype r = 2 + qsizetype(n) * 46;
        const auto u32 = [this, n](int offset) {
            return m_Card->ImageReader(efControllerActivityData, 2 + qsizetype(n) * 46 + offset)
                .ReadU32BE();
        };
        const std::uint32_t zeit = u32(1);
        if (zeit == 0)
            break;
        const int art = m_Card->ImageReader(efControllerActivityData, r).ReadU8();
        // The control type is a set of bits, so one record can give several lines: 0xC0 prints
        // both Card Download and VU Download. With none of the four bits set there is no type
        // line.
        if (art & 0x80)
            Protokolliere(QStringLiteral("%1 controlType: Card Download").arg(n));
        if (art & 0x40)
            Protokolliere(QStringLiteral("%1 controlType: VU Download").arg(n));
        if (art & 0x20)
            Protokolliere(QStringLiteral("%1 controlType: Print Data").arg(n));
        if (art & 0x10)
            Protokolliere(QStringLiteral("%1 controlType: Show Data").arg(n));
        Protokolliere(QStringLiteral("%1 controlTime: %2").arg(n).arg(DateTimeSecondsText(zeit)));
        m_Protokoll << CardLines(n, m_Card->ImageReader(efControllerActivityData, r + 5));
        Protokolliere(QStringLiteral("%1 vehicleRegistrationNation: %2")
                          .arg(n)
                          .arg(GetNationMitNummer(
                              m_Card->ImageReader(efControllerActivityData, r + 23).ReadU8())));
        TByteReader registration = m_Card->ImageReader(efControllerActivityData, r + 25);
        Protokolliere(QStringLiteral("%1 vehicleRegistrationNumber: %2")
                          .arg(n)
                          .arg(Characters(registration, 13)));
        Protokolliere(QStringLiteral("%1 controlDownloadPeriodBegin: %2")
                          .arg(n)
                          .arg(DateTimeSecondsText(u32(38))));
        Protokolliere(QStringLiteral("%1 controlDownloadPeriodEnd: %2")
                          .arg(n)
                          .arg(DateTimeSecondsText(u32(42))));
        // The callback stands inside the loop: it runs once for each printed record, and not at
        // all when the first time is zero.
        if (OnKarteUebernommen)
            OnKarteUebernommen(m_Kartentyp);
    }
}
