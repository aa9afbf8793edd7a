/*
 * Defines the objects that carry one decoded record each, from a common base down to a final class
 * per record kind, plus a small container for speed runs. A concrete constructor passes its fixed
 * DTCOArt code to Art, and code that walks the mixed record list tests that number, either
 * directly before a static_cast or through DTCOAs, which tests and casts in one step. The fields
 * are plain public data, so whoever creates a record fills it before lists and queries read it.
 * TDTCOGeschwKomp stands apart: Add appends items, Komprimieren joins runs, and Count and Item
 * read the result.
 */
#pragma once

#include "un_DTCO_types.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/**
 * Record objects of a first-generation vehicle-unit download (EU Regulation 3821/85 Annex IB,
 * Appendix 7 TREP 01..05, and the status-file blocks 0x11..0x15). One object per record read;
 * the model TObjDTCO owns them in file order. The kind code `Art` is the block type times 1000
 * for a block's header object, plus 10 for the records inside it; the day header of an
 * activity block has 6000 and the records of that block 2010 to 2040.
 */
class TDTCO_Obj_Basis
{
public:
    // Explicit, so that a bare number never turns into a record object by implicit conversion. The
    // intermediate bases inherit this constructor, and the final classes hide the argument by
    // passing their own code.
    explicit TDTCO_Obj_Basis(std::int32_t art) : Art(art) {}
    // Must stay virtual: records are held through base pointers, and deleting one without a
    // virtual destructor is undefined behaviour, quite apart from the QString members that would
    // not be released.
    virtual ~TDTCO_Obj_Basis() = default;

    // A copy made through the base would slice off the derived fields, and lists elsewhere hold
    // plain pointers to these objects, so a record has one identity. Deleting the copy operations
    // also suppresses the implicit moves, which means records are passed around by pointer.
    TDTCO_Obj_Basis(const TDTCO_Obj_Basis &) = delete;
    TDTCO_Obj_Basis &operator=(const TDTCO_Obj_Basis &) = delete;

    // Tag that decides which static_cast is valid for an object. It is const because changing it
    // after construction would make DTCOAs and the switches in the queries cast to a class the
    // object does not have.
    const std::int32_t Art;
};

/** Base of the header objects and of the status-file records. */
class TDTCO_Obj_HeaderBasis : public TDTCO_Obj_Basis
{
public:
    using TDTCO_Obj_Basis::TDTCO_Obj_Basis;
};

/** Base of the data records. */
class TDTCO_Obj_DatenBasis : public TDTCO_Obj_Basis
{
public:
    using TDTCO_Obj_Basis::TDTCO_Obj_Basis;
};

/** Kind codes of the record objects. */
namespace DTCOArt {
// Values must stay unique, because DTCOAs tells the classes apart by this number alone. Since 0 is
// a real kind here, it cannot double as a marker for "no kind"; a null pointer does that job.
constexpr std::int32_t Lesung = 0;
constexpr std::int32_t Ueberblick = 1000;
constexpr std::int32_t Unternehmenssperre = 1010;
constexpr std::int32_t Kontrolle = 1020;
constexpr std::int32_t Kartensteckdaten = 2010;
constexpr std::int32_t Ortsdaten = 2020;
constexpr std::int32_t Taetigkeit = 2030;
constexpr std::int32_t SpecificEvent = 2040;
constexpr std::int32_t EreignisseStoerungen = 3000;
constexpr std::int32_t Stoerung = 3010;
constexpr std::int32_t Ereignis = 3020;
constexpr std::int32_t Ueberschreitung = 3030;
constexpr std::int32_t Zeiteinstellung = 3040;
constexpr std::int32_t Geschwindigkeit = 4000;
constexpr std::int32_t GeschwindigkeitSegment = 4010;
constexpr std::int32_t TechnischeDaten = 5000;
constexpr std::int32_t Kalibrierung = 5010;
constexpr std::int32_t NullUhr = 6000;
// The status-file block types are hexadecimal while the codes are decimal: 0x11 is 17, which gives
// 17000 for the header and 17010 for its records, and 0x15 is 21, which gives 21000 and 21010.
constexpr std::int32_t GeschwProfilKopf = 17000;
constexpr std::int32_t GeschwProfil = 17010;
constexpr std::int32_t UnfallKopf = 18000;
constexpr std::int32_t Unfall = 18010;
constexpr std::int32_t DrehzahlProfilKopf = 19000;
constexpr std::int32_t DrehzahlProfil = 19010;
constexpr std::int32_t EingangszustandKopf = 20000;
constexpr std::int32_t Eingangszustand = 20010;
constexpr std::int32_t SystemlogbuchKopf = 21000;
constexpr std::int32_t Systemlogbuch = 21010;
} // namespace DTCOArt

/** File header object: earliest and latest card or activity time of the file. */
class TDTCO_Obj_Header_Lesung final : public TDTCO_Obj_Basis
{
public:
    TDTCO_Obj_Header_Lesung() : TDTCO_Obj_Basis(DTCOArt::Lesung) {}
    // Times count days from 30 December 1899 with the time of day as the fraction, so 1.5 is noon
    // on 31 December 1899. The start value 0 stands for a time that was not set.
    TDTCODateTime Von = 0;
    TDTCODateTime Bis = 0;
};

/** Overview (TREP 01, Annex IB 2.2.6.1). */
class TDTCO_Obj_Header_Ueberblick final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_Ueberblick() : TDTCO_Obj_HeaderBasis(DTCOArt::Ueberblick) {}
    TDTCO_Rec_Certificate MSZertifikat;
    TDTCO_Rec_Certificate VUZertifikat;
    TDTCO_Rec_VehicleIdent Fahrzeug;
    TDTCODateTime AktuelleZeit = 0;
    TDTCODateTime DownloadVon = 0;
    TDTCODateTime DownloadBis = 0;
    std::int32_t SteckplatzStatus = 0;
    TDTCO_Rec_DownloadActivityData DownloadAktivitaet;
};

/** VuCompanyLocksRecord (Annex IB 2.164). */
class TDTCO_Obj_Unternehmenssperreintrag final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Unternehmenssperreintrag() : TDTCO_Obj_DatenBasis(DTCOArt::Unternehmenssperre) {}
    TDTCODateTime SperreVon = 0;
    TDTCODateTime SperreBis = 0;
    TDTCO_Rec_Adressdata Firma;
    TDTCO_Rec_CardIdent Firmenkarte;
};

/** VuControlActivityRecord (Annex IB 2.160). */
class TDTCO_Obj_Kontrolleintrag final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Kontrolleintrag() : TDTCO_Obj_DatenBasis(DTCOArt::Kontrolle) {}
    // Holds the control type undecoded. The four tests below look at separate bits, so several can
    // be true at once: 0xC0 means card download and vehicle download. GetKontrollArt turns the
    // same tests into a four-character text.
    std::int32_t Kontrolltyp = 0;
    TDTCODateTime Kontrollzeit = 0;
    TDTCO_Rec_CardIdent Kontrollkarte;
    TDTCODateTime ZeitraumVon = 0;
    TDTCODateTime ZeitraumBis = 0;

    // ControlType bits 'cvpdxxxx' (Annex IB 2.53).
    bool IstKartenDownload() const { return (Kontrolltyp & 0x80) != 0; }
    bool IstFahrzeugDownload() const { return (Kontrolltyp & 0x40) != 0; }
    bool IstDruck() const { return (Kontrolltyp & 0x20) != 0; }
    bool IstAnzeige() const { return (Kontrolltyp & 0x10) != 0; }
};

/** VuCardIWRecord: one card insertion and withdrawal (Annex IB 2.148). */
class TDTCO_Obj_Kartensteckdaten final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Kartensteckdaten() : TDTCO_Obj_DatenBasis(DTCOArt::Kartensteckdaten) {}
    // Same effect as writing the public field; the value is not range checked.
    void SetSteckplatz(std::uint8_t n) { Steckplatz = n; }

    std::int32_t Codepage = 0;
    // The queries trim this and Vorname each time they use them, so new code should do the same
    // and not count on text free of padding.
    QString Nachname;
    QString Vorname;
    QString NachnameHex;
    QString VornameHex;
    TDTCO_Rec_CardIdent Karte;
    TDTCODateTime Ablaufdatum = 0;
    TDTCODateTime Einsteckzeit = 0;
    // May hold 0xFFFFFF (16777215), which is not a usable reading. GetKartensteckZeilen turns it
    // into 0 before it calculates a distance, and the same goes for KmEntnahme.
    std::int32_t KmEinstecken = 0;
    std::uint8_t Steckplatz = 0; // 0 driver, 1 co-driver
    // A date from 30 December 2999 on means the card is still inserted; GetKartensteckZeilen
    // writes 0 for it. The overlap test works on the stored value, so such an insertion reaches
    // past the end of any ordinary period.
    TDTCODateTime Entnahmezeit = 0;
    std::int32_t KmEntnahme = 0;
    TDTCO_Rec_VehicleIdent VorherigesFahrzeug;
    TDTCODateTime VorherigeEntnahme = 0;
    std::int32_t ManuelleEingabe = 0;
};

/** VuPlaceDailyWorkPeriodRecord (Annex IB 2.167). */
class TDTCO_Obj_Ortsdaten final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Ortsdaten() : TDTCO_Obj_DatenBasis(DTCOArt::Ortsdaten) {}
    TDTCO_Rec_CardIdent Karte;
    TDTCODateTime Zeit = 0;
    // BuildOrtsdatenListe takes 0 as the begin and 1 as the end of a work period and skips other
    // values.
    std::int32_t Eintragsart = 0;
    std::int32_t Land = 0;
    // Shown as text for 1 to 17; with 0 or a higher value BuildOrtsdatenListe names just the
    // country.
    std::int32_t Region = 0;
    std::int32_t Km = 0;
};

/** ActivityChangeInfo (Annex IB 2.1) with the end the time line gives it. */
class TDTCO_Obj_Taetigkeiten final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Taetigkeiten() : TDTCO_Obj_DatenBasis(DTCOArt::Taetigkeit) {}
    std::uint8_t Steckplatz = 0;
    std::uint8_t KarteNichtGesteckt = 0;
    std::int32_t Team = 0;
    std::uint8_t Taetigkeit = 0;
    std::int32_t Minute = 0;
    TDTCODateTime Beginn = 0;
    // An ActivityChangeInfo carries the minute at which an activity starts but no end, so this
    // value cannot be decoded from the record alone and depends on the neighbouring changes.
    TDTCODateTime Ende = 0;
    TDTCODateTime EndeMinusMinute = 0;
    TDTCODateTime Dauer = 0;
};

/** SpecificConditionRecord (Annex IB 2.152). */
class TDTCO_Obj_SpecficEvent final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_SpecficEvent() : TDTCO_Obj_DatenBasis(DTCOArt::SpecificEvent) {}
    TDTCODateTime Zeit = 0;
    std::int32_t Bedingung = 0;
};

/** Header of the events and faults block (VuOverSpeedingControlData, Annex IB 2.212). */
class TDTCO_Obj_Header_EreignisseStoerungen final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_EreignisseStoerungen() : TDTCO_Obj_HeaderBasis(DTCOArt::EreignisseStoerungen)
    {
    }
    TDTCODateTime LetzteUeberschreitungsKontrolle = 0;
    TDTCODateTime ErsteUeberschreitungSeit = 0;
    std::int32_t AnzahlUeberschreitungen = 0;
};

/** Fields shared by faults and events. */
class TDTCO_Obj_StoerungBasis : public TDTCO_Obj_DatenBasis
{
public:
    using TDTCO_Obj_DatenBasis::TDTCO_Obj_DatenBasis;
    std::int32_t Typ = 0;
    std::int32_t Zweck = 0;
    // Selects the day in BuildEreignisListe and forms the list key there. A record that runs past
    // midnight is therefore listed on the day it began and not on the following one.
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    TDTCO_Rec_CardIdent KarteFahrerBeginn;
    TDTCO_Rec_CardIdent KarteBeifahrerBeginn;
    TDTCO_Rec_CardIdent KarteFahrerEnde;
    TDTCO_Rec_CardIdent KarteBeifahrerEnde;
};

/** VuFaultRecord (Annex IB 2.201). */
class TDTCO_Obj_Stoerung final : public TDTCO_Obj_StoerungBasis
{
public:
    // Faults and events share a base but have separate codes, and DTCOAs is specialised for the
    // two final classes, not for the base. Code that wants both tests both codes and casts to
    // TDTCO_Obj_StoerungBasis itself, as BuildEreignisListe does.
    TDTCO_Obj_Stoerung() : TDTCO_Obj_StoerungBasis(DTCOArt::Stoerung) {}
};

/** VuEventRecord (Annex IB 2.198). */
class TDTCO_Obj_Ereignis final : public TDTCO_Obj_StoerungBasis
{
public:
    TDTCO_Obj_Ereignis() : TDTCO_Obj_StoerungBasis(DTCOArt::Ereignis) {}
    std::int32_t AnzahlAehnliche = 0;
};

/** VuOverSpeedingEventRecord (Annex IB 2.215). */
class TDTCO_Obj_GeschwindigkeitUeberschreitungen final : public TDTCO_Obj_DatenBasis
{
public:
    // Does not derive from TDTCO_Obj_StoerungBasis although many fields look alike, so a cast to
    // that base would be invalid and BuildEreignisListe leaves these records out.
    TDTCO_Obj_GeschwindigkeitUeberschreitungen() : TDTCO_Obj_DatenBasis(DTCOArt::Ueberschreitung) {}
    std::int32_t Typ = 0;
    std::int32_t Zweck = 0;
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    std::int32_t MaxGeschwindigkeit = 0;
    std::int32_t DurchschnittGeschwindigkeit = 0;
    TDTCO_Rec_CardIdent KarteFahrerBeginn;
    std::int32_t AnzahlAehnliche = 0;
};

/** VuTimeAdjustmentRecord (Annex IB 2.221). */
class TDTCO_Obj_Zeiteinstellungen final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Zeiteinstellungen() : TDTCO_Obj_DatenBasis(DTCOArt::Zeiteinstellung) {}
    TDTCODateTime AlteZeit = 0;
    TDTCODateTime NeueZeit = 0;
    TDTCO_Rec_Adressdata Werkstatt;
    TDTCO_Rec_CardIdent Werkstattkarte;
};

/** Header of the detailed speed block. */
class TDTCO_Obj_Header_Geschwindigkeitsaufzeichnung final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_Geschwindigkeitsaufzeichnung()
        : TDTCO_Obj_HeaderBasis(DTCOArt::Geschwindigkeit)
    {
    }
};

/** One segment of equal speed of the detailed speed (VuDetailedSpeedBlock, Annex IB 2.190). */
class TDTCO_Obj_Geschwindigkeitsaufzeichnung final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Geschwindigkeitsaufzeichnung() : TDTCO_Obj_DatenBasis(DTCOArt::GeschwindigkeitSegment)
    {
    }
    TDTCODateTime Beginn = 0;
    // Has the date-time type, unlike TDTCOGeschwItem::Dauer, which is a whole number of seconds;
    // the two cannot be assigned to each other without thought for the unit.
    TDTCODateTime Dauer = 0;
    std::int32_t Geschwindigkeit = 0; // km/h
};

/** Technical data (TREP 05): VuIdentification and SensorPaired (Annex IB 2.205, 2.144). */
class TDTCO_Obj_Header_TechnischeDaten final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_TechnischeDaten() : TDTCO_Obj_HeaderBasis(DTCOArt::TechnischeDaten) {}
    TDTCO_Rec_Adressdata Hersteller;
    QString Teilenummer;
    // A double holds whole numbers exactly up to 2^53, so a serial number above 2147483647, the
    // limit of std::int32_t, is kept without loss. The same holds for SensorSeriennummer.
    double Seriennummer = 0;
    std::int32_t SerieMonat = 0;
    std::int32_t SerieJahr = 0;
    std::int32_t SerieTyp = 0;
    std::int32_t SerieHersteller = 0;
    QString SoftwareVersion;
    TDTCODateTime SoftwareInstallation = 0;
    TDTCODateTime Herstellungsdatum = 0;
    QString Zulassungsnummer;
    double SensorSeriennummer = 0;
    std::int32_t SensorMonat = 0;
    std::int32_t SensorJahr = 0;
    std::int32_t SensorTyp = 0;
    std::int32_t SensorHersteller = 0;
    QString SensorZulassungsnummer;
    TDTCODateTime SensorErstePaarung = 0;
};

/** VuCalibrationRecord (Annex IB 2.174). */
class TDTCO_Obj_Kalibrierungsaufzeichnung final : public TDTCO_Obj_DatenBasis
{
public:
    TDTCO_Obj_Kalibrierungsaufzeichnung() : TDTCO_Obj_DatenBasis(DTCOArt::Kalibrierung) {}
    std::uint8_t Zweck = 0;
    TDTCO_Rec_Adressdata Werkstatt;
    TDTCODateTime KarteAblauf = 0;
    TDTCO_Rec_CardIdent Werkstattkarte;
    TDTCO_Rec_VehicleIdent Fahrzeug;
    std::int32_t W = 0;
    std::int32_t K = 0;
    std::int32_t L = 0;
    QString Reifengroesse;
    std::int32_t ZulGeschwindigkeit = 0;
    std::int32_t KmAlt = 0;
    std::int32_t KmNeu = 0;
    TDTCODateTime ZeitAlt = 0;
    // GetKalibrierungDatum returns an empty text when this is 0, so an unset value does not appear
    // as a date in 1899.
    TDTCODateTime ZeitNeu = 0;
    TDTCODateTime NaechsteKalibrierung = 0;
};

/** Day header of an activity block: date and odometer at midnight. */
class TDTCO_Obj_Header_NullUhrDaten final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_NullUhrDaten() : TDTCO_Obj_HeaderBasis(DTCOArt::NullUhr) {}
    TDTCODateTime Datum = 0;
    std::int32_t KmMitternacht = 0;
};

// Header of a speed profile block, with 16 class bytes. fillStatusDataLists puts it into the same
// list as the profiles, under a key with time 0 because it has no time field.
class TDTCO_Obj_Header_Geschwindigkeitsprofil final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_Geschwindigkeitsprofil() : TDTCO_Obj_HeaderBasis(DTCOArt::GeschwProfilKopf) {}
    // The empty braces zero the array; without them the elements of a new object would be
    // indeterminate until filled.
    std::array<std::uint8_t, 16> Klassen{};
};

// One speed profile of a card over a span of time. Like the other status-file records it derives
// from TDTCO_Obj_HeaderBasis, so that base does not prove that an object is a block header; Art
// does.
class TDTCO_Obj_Geschwindigkeitsprofil final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Geschwindigkeitsprofil() : TDTCO_Obj_HeaderBasis(DTCOArt::GeschwProfil) {}
    TDTCO_Rec_CardIdent Karte;
    // Part of the key in fillStatusDataLists, so it has to be set before the lists are built; a
    // later change does not move the entry.
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    std::array<std::uint16_t, 16> Werte{};
};

// Header of an accident recording. It carries the time, which goes into its list key, while the
// values that follow have none.
class TDTCO_Obj_Header_GeschwAufzeichnungUnfall final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_GeschwAufzeichnungUnfall() : TDTCO_Obj_HeaderBasis(DTCOArt::UnfallKopf) {}
    std::uint8_t Kennung = 0;
    TDTCODateTime Zeit = 0;
};

// A single recorded value without a time of its own. Its place in the recording follows from the
// file order of the records, so that order must be kept.
class TDTCO_Obj_GeschwAufzeichnungUnfall final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_GeschwAufzeichnungUnfall() : TDTCO_Obj_HeaderBasis(DTCOArt::Unfall) {}
    std::uint8_t Wert = 0;
};

// Header of an engine speed profile block. It has 15 classes while a profile has 16 values, so a
// loop over Werte must not use the same index here: index 15 is valid there and out of range in
// Klassen.
class TDTCO_Obj_Header_Drehzahlprofil final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_Drehzahlprofil() : TDTCO_Obj_HeaderBasis(DTCOArt::DrehzahlProfilKopf) {}
    std::array<std::uint16_t, 15> Klassen{};
};

class TDTCO_Obj_Drehzahlprofil final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Drehzahlprofil() : TDTCO_Obj_HeaderBasis(DTCOArt::DrehzahlProfil) {}
    TDTCO_Rec_CardIdent Karte;
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    std::array<std::uint16_t, 16> Werte{};
};

// Carries nothing but its kind code and marks the start of the block. IsSDatei and
// fillStatusDataLists both pass over it.
class TDTCO_Obj_Header_Eingangszustand final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_Eingangszustand() : TDTCO_Obj_HeaderBasis(DTCOArt::EingangszustandKopf) {}
};

// One input state with its time. This is the one kind that fillStatusDataLists collects in both of
// its modes.
class TDTCO_Obj_Eingangszustand final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Eingangszustand() : TDTCO_Obj_HeaderBasis(DTCOArt::Eingangszustand) {}
    TDTCODateTime Zeit = 0;
    std::uint8_t Zustand = 0;
};

class TDTCO_Obj_Header_Systemlogbuch final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Header_Systemlogbuch() : TDTCO_Obj_HeaderBasis(DTCOArt::SystemlogbuchKopf) {}
};

// One system log entry. IsSDatei takes it as proof of a status file, but fillStatusDataLists puts
// it into no list.
class TDTCO_Obj_Systemlogbuch final : public TDTCO_Obj_HeaderBasis
{
public:
    TDTCO_Obj_Systemlogbuch() : TDTCO_Obj_HeaderBasis(DTCOArt::Systemlogbuch) {}
    TDTCODateTime Zeit = 0;
    std::int32_t Wert1 = 0;
    QString Text1;
    std::uint16_t Wert2 = 0;
    std::uint16_t Wert3 = 0;
    std::uint16_t Wert4 = 0;
    QString Text2;
};

/** Casts a record object to its class when the kind code matches, else nullptr. */
template <typename T> T *DTCOAs(TDTCO_Obj_Basis *obj);

// Generates one full specialisation per class. A null object gives nullptr, so results of a search
// can be passed straight in; an object with Art 2020 comes back from DTCOAs<TDTCO_Obj_Ortsdaten>,
// one with 2030 gives nullptr. The inline is required because full specialisations are not
// implicitly inline and the header is included in several places. The general template has no
// body, so using a class without an entry below fails at link time.
#define DTCO_KIND(Class, Kind)                                                                     \
    template <> inline Class *DTCOAs<Class>(TDTCO_Obj_Basis * obj)                                 \
    {                                                                                              \
        return obj && obj->Art == (Kind) ? static_cast<Class *>(obj) : nullptr;                    \
    }
// The code in an entry must be the one the constructor of that class passes to its base. A
// mismatch still compiles, but then the cast either never succeeds or yields a pointer to the
// wrong type. A new record class needs its constant, its constructor and an entry here.
DTCO_KIND(TDTCO_Obj_Header_Lesung, DTCOArt::Lesung)
DTCO_KIND(TDTCO_Obj_Header_Ueberblick, DTCOArt::Ueberblick)
DTCO_KIND(TDTCO_Obj_Unternehmenssperreintrag, DTCOArt::Unternehmenssperre)
DTCO_KIND(TDTCO_Obj_Kontrolleintrag, DTCOArt::Kontrolle)
DTCO_KIND(TDTCO_Obj_Kartensteckdaten, DTCOArt::Kartensteckdaten)
DTCO_KIND(TDTCO_Obj_Ortsdaten, DTCOArt::Ortsdaten)
DTCO_KIND(TDTCO_Obj_Taetigkeiten, DTCOArt::Taetigkeit)
DTCO_KIND(TDTCO_Obj_SpecficEvent, DTCOArt::SpecificEvent)
DTCO_KIND(TDTCO_Obj_Header_EreignisseStoerungen, DTCOArt::EreignisseStoerungen)
DTCO_KIND(TDTCO_Obj_Stoerung, DTCOArt::Stoerung)
DTCO_KIND(TDTCO_Obj_Ereignis, DTCOArt::Ereignis)
DTCO_KIND(TDTCO_Obj_GeschwindigkeitUeberschreitungen, DTCOArt::Ueberschreitung)
DTCO_KIND(TDTCO_Obj_Zeiteinstellungen, DTCOArt::Zeiteinstellung)
DTCO_KIND(TDTCO_Obj_Header_Geschwindigkeitsaufzeichnung, DTCOArt::Geschwindigkeit)
DTCO_KIND(TDTCO_Obj_Geschwindigkeitsaufzeichnung, DTCOArt::GeschwindigkeitSegment)
DTCO_KIND(TDTCO_Obj_Header_TechnischeDaten, DTCOArt::TechnischeDaten)
DTCO_KIND(TDTCO_Obj_Kalibrierungsaufzeichnung, DTCOArt::Kalibrierung)
DTCO_KIND(TDTCO_Obj_Header_NullUhrDaten, DTCOArt::NullUhr)
DTCO_KIND(TDTCO_Obj_Header_Geschwindigkeitsprofil, DTCOArt::GeschwProfilKopf)
DTCO_KIND(TDTCO_Obj_Geschwindigkeitsprofil, DTCOArt::GeschwProfil)
DTCO_KIND(TDTCO_Obj_Header_GeschwAufzeichnungUnfall, DTCOArt::UnfallKopf)
DTCO_KIND(TDTCO_Obj_GeschwAufzeichnungUnfall, DTCOArt::Unfall)
DTCO_KIND(TDTCO_Obj_Header_Drehzahlprofil, DTCOArt::DrehzahlProfilKopf)
DTCO_KIND(TDTCO_Obj_Drehzahlprofil, DTCOArt::DrehzahlProfil)
DTCO_KIND(TDTCO_Obj_Header_Eingangszustand, DTCOArt::EingangszustandKopf)
DTCO_KIND(TDTCO_Obj_Eingangszustand, DTCOArt::Eingangszustand)
DTCO_KIND(TDTCO_Obj_Header_Systemlogbuch, DTCOArt::SystemlogbuchKopf)
DTCO_KIND(TDTCO_Obj_Systemlogbuch, DTCOArt::Systemlogbuch)
#undef DTCO_KIND

/** One run of equal speed: seconds (at least 1) and km/h. */
class TDTCOGeschwItem final
{
public:
    // Starts at 1 to agree with Add, which stores no duration below one second.
    std::int32_t Dauer = 1;
    std::int32_t Wert = 0;
};

/** Compresses one-second speeds into runs of equal (or nearly equal) speed. */
class TDTCOGeschwKomp final
{
public:
    /** Appends an item; a duration of 0 or less is stored as 1 second. */
    void Add(std::int32_t dauer, std::int32_t wert);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // Uses at(), so an index outside 0 to Count() - 1 throws std::out_of_range; a negative one
    // becomes a huge std::size_t and throws as well. The reference may dangle after the next Add,
    // Clear or Komprimieren.
    const TDTCOGeschwItem &Item(int index) const { return m_items.at(std::size_t(index)); }
    /**
     * Merges each run whose values stay within toleranz of the run's first value (both bounds
     * included) into its first item.
     */
    void Komprimieren(std::int32_t toleranz);

private:
    std::vector<TDTCOGeschwItem> m_items;
};
