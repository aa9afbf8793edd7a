#pragma once

#include "un_DTCO_types.h"

#include <QString>

#include <array>
#include <cstdint>

/**
 * Universal events: one period of one activity or status of one driver or vehicle, in a form
 * independent of its source (vehicle unit, card, chart disc, manual entry, GPS). Evaluations,
 * day values, time bars and reports exchange them as TRecUniEreignis and keep them as
 * TObjUniEreignis. Fields without a name of their own are filled and read by other
 * subsystems; this unit only carries them and copies them unchanged.
 */
struct TRecUniEreignis
{
    std::uint8_t Kennung = 0; // not copied into the object
    std::int32_t Mandant = 0;
    QString Kartennummer;
    std::int32_t ID = 0;
    QString VIN;
    QString Nachname;
    QString Vorname;
    QString Name;
    std::int32_t RegLand = 0;
    QString RegNr;
    QString Gruppe1;
    QString Gruppe2;
    QString Gruppe3;
    QString Matchcode;
    TDTCODateTime Datum = 0;
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    TDTCODateTime Dauer = 0;
    std::int32_t Typ = 0; // 0 rest, 1 availability, 2 work, 3 driving, 4 unknown, 5..14 further
    QString TypText;
    QString Uebernahmetext;                // taken over from the newer event when merging
    std::array<std::int32_t, 3> Zaehler{}; // added up when merging
    std::uint8_t Herkunft = 0;
    std::int32_t ID_Karte = 0;
    QString Text1;
    QString Text2;
    std::int32_t Zahl1 = 0;
    std::uint8_t Team = 0;
    std::uint8_t Beifahrer = 0;
    std::uint8_t KarteGesteckt = 0;
    QString Text3;
    TDTCODateTime GebDatum = 0;
    std::array<std::uint8_t, 28> Auswertungswerte{}; // filled by the driving-time evaluation
    std::array<std::uint8_t, 16> Daten1{};
    QString Text4;
    std::int32_t KMBeginn = 0;
    std::int32_t KMEnde = 0;
    std::int32_t KM = 0;
    std::int32_t AusgewKM = 0;
    std::int32_t Zahl2 = 0; // -1 where a producer marks it unset
    std::int32_t Zahl3 = 0;
    std::array<QString, 5> Texte;
    QString PersonalNr;
    std::int32_t Bedingung = 0;
    TDTCODateTime BedingungZeit = 0;
    double Basisgehalt = 0;
    double ArbeitsstundenTag = 0;
    double StreckenkostenKZ = 0;
    double BonusKZ = 0;
    double FahrerZuschlagKZ = 0;
    double TourismusfahrtenKZ = 0;
    QString Text5;
    QString Text6;
    QString Bemerkung;
    std::uint8_t Bearbeitet = 0;
    std::int32_t TypEdit = 0;
    std::int32_t LfdNr = 0;
    TDTCODateTime TypBeginn = 0;
    TDTCODateTime TypEnde = 0;
    QString Text7;
    std::int32_t Zahl4 = 0;
    std::int32_t Zahl5 = 0;
    std::array<std::uint8_t, 16> Daten2{};
    QString Text8;
    std::int32_t Zahl6 = 0; // -1 in a new object
    std::int32_t Zahl7 = 0;
    std::array<std::uint8_t, 3> Flags{};
};

/** Sets every number, flag and date of the record to 0 and every text to empty. */
void ClearRecUniEreignis(TRecUniEreignis &rec);

/** The name of an event: the trimmed last name, with ", " and the first name when there is one. */
QString UniEreignisName(const QString &nachname, const QString &vorname);

/** Short text of an activity kind 0..4 ("RZ", "BE", "AR", "LZ", "??"), translated. */
QString UniEreignisTypKurztext(int typ);

/**
 * The text of an event kind as the protocols list it, translated: the activities "RZ", "BE",
 * "AR", "LZ", "??", "Man", then "Sum", "LZ", "SZ", the monitor states from "Ok." (9) to
 * "keine Ereignisse vorhanden" (19) and the check results "Ok.", "Warnung", "nicht Ok." (20
 * to 22). Only the first `bekannt` kinds have a text there; any other shows its number.
 */
QString UniEreignisTypText(int typ, int bekannt = 23);

/**
 * The short text of an event's origin, translated: "SB" chart disc (1, 2), "DTG" tachograph
 * (3 to 8, 12), "Man" entered by hand (9), "VS" (10), "24h" (11), "GPS" (13), else "n/a".
 */
QString UniEreignisHerkunftText(int herkunft);

/** A universal event held in a list; the record's fields under the same names. */
class TObjUniEreignis final : public TRecUniEreignis
{
public:
    TObjUniEreignis();

    /** Every field zero or empty, Zahl6 -1. */
    void Clear();

    /**
     * Copies the record: names trimmed, Name formed, Dauer from Beginn and Ende, Typ checked,
     * TypText from a manual change; the record's first byte is not copied.
     */
    void AssignRec(const TRecUniEreignis &rec);

    std::int32_t Objektwert = 0; // the object's own member
};

/** One period at one speed (overspeed and speed views). */
struct TRecGeschwindigkeitsEreignis
{
    QString VIN;
    std::int32_t RegLand = 0;
    QString RegNr;
    std::array<QString, 4> Texte; // left empty by the vehicle-unit views
    TDTCODateTime Datum = 0;
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    std::int32_t Zahl = 0; // not copied by AssignRec
    QString Nachname;
    QString Vorname;
    QString Kartennummer;
    std::int32_t Geschwindigkeit = 0; // km/h
};

/** A driver found for a period: flag set when one was found, names and card key. */
struct TRecFahrerdaten
{
    std::uint8_t Gefunden = 0;
    QString Nachname;
    QString Vorname;
    QString Text;
    QString Kartennummer;
};

/** An overspeed or speed period with its computed duration, name and distance. */
class TObjGeschwindigkeitsEreignis final
{
public:
    TObjGeschwindigkeitsEreignis() = default;

    void Clear();
    void AssignRec(const TRecGeschwindigkeitsEreignis &rec);
    /** Moves the end later (never earlier) and recomputes Dauer and Strecke. */
    void SetEnde(TDTCODateTime zeit);
    /** Takes the driver's names and card key when the record's flag is set. */
    void SetFahrerdaten(const TRecFahrerdaten &rec);

    std::int32_t Objektwert = 0;
    QString VIN;
    std::int32_t RegLand = 0;
    QString RegNr;
    std::array<QString, 4> Texte;
    TDTCODateTime Datum = 0;
    TDTCODateTime Beginn = 0;
    TDTCODateTime Ende = 0;
    TDTCODateTime Dauer = 0;
    std::int32_t Zahl = 0;
    QString Nachname;
    QString Vorname;
    QString Kartennummer;
    QString Name;
    std::int32_t Geschwindigkeit = 0;
    std::int32_t Strecke = 0; // metres

private:
    void computeDistance();
};

/** Per-channel values of an input-state record, filled by the status-file evaluation. */
struct TRecEingangskanal
{
    std::uint8_t Flag1 = 0;
    std::int32_t Wert = 0;
    std::array<QString, 4> Texte;
    std::uint8_t Flag2 = 0;
    std::array<std::int32_t, 3> Werte{};
};

/** One input-state record of a status file as the status-file evaluation keeps it. */
struct TRecEingangszustand
{
    std::int32_t ID_Fahrzeug = 0;
    QString VIN;
    std::int32_t RegLand = 0;
    QString RegNr;
    QString Gruppe1;
    QString Gruppe2;
    QString Gruppe3;
    QString Abteilung;
    QString Kostenstelle;
    QString Hauptgruppe;
    QString Text;
    QString Matchcode;
    TDTCODateTime Zeit = 0;
    std::int32_t Zustand = 0;
    std::array<TRecEingangskanal, 2> Kanaele;
};

/** Holder of one TRecEingangszustand. */
class TObjEingangszustand final
{
public:
    TObjEingangszustand() = default;
    void Clear() { Daten = TRecEingangszustand{}; }

    TRecEingangszustand Daten;
};
