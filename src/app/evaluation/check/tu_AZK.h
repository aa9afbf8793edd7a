#pragma once

#include "un_UniEreignis.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/**
 * One rule-set parameter row as the checks receive it: the position of a rule set together with
 * the properties of its rule set. Sollwert and Toleranz are hours, counts for 1020 and 3040.
 */
struct TObjUW
{
    QString UANr;
    int ParameterNr = 0;
    double Sollwert = 0;
    double Toleranz = 0;
    int TypPruefung = 0;
    int TypToleranz = 0;
    int KZAktiv = 1;
    int UATyp = 0;
    int KZAZG = 0;
    int KZPersBefoerd = 0;
};

/** One block of a driver's time line as the check engine hands it out and evaluates it. */
struct TEreignis
{
    std::int32_t Nummer = 0;
    TDateTime Beginn = 0;
    TDateTime Ende = 0;
    TDateTime Dauer = 0;
    QString Text1;
    QString Fahrzeug;
    std::uint8_t Team = 0;
    std::uint8_t Typ = 0; // 0 rest, 1 availability, 2 work, 3 driving, 4, 5, 6 end of the line
    std::uint8_t Bedingung = 0;
    TDateTime BedingungZeit = 0;
    std::int32_t Unterbrechungen = 0;
    TDateTime Unterbrechungszeit = 0;
};

/** Progress of a check, handed to the caller's progress handler. */
struct TProgressDaten
{
    QString Nachname;
    QString Vorname;
    TDateTime GebDatum = 0;
    std::int32_t AnzEreignisse = 0;
    std::int32_t AnzVerstoesse = 0;
    std::uint8_t Gestartet = 0;
    TDateTime Zeit = 0;
    bool Abbruch = false; // set by the handler to stop loading a driver
};

/** The events handed to the engine: one or more drivers, each contiguous and in time order. */
using TEreignisListe = std::vector<const TObjUniEreignis *>;

/** A list of check results in the order they were found, each with its entry text. */
class TErgebnisListe
{
public:
    void Add(const QString &text, std::unique_ptr<TObjUniEreignis> result);
    int Count() const { return int(m_results.size()); }
    const TObjUniEreignis &At(int index) const { return *m_results[std::size_t(index)]; }
    const QString &Text(int index) const { return m_texts[std::size_t(index)]; }
    void Clear();

private:
    std::vector<QString> m_texts;
    std::vector<std::unique_ptr<TObjUniEreignis>> m_results;
};

/**
 * The values a check result carries beside the driver's fields. They travel inside the universal
 * event: limit, value, kind, code and qualifier in `Auswertungswerte`, the driving interval in
 * `Daten1` (little-endian), the rule-set number in `Text3`.
 */
struct TAZKErgebnisWerte
{
    double Grenzwert = 0; // days, or a count
    double Istwert = 0;   // days, or a count
    std::int32_t Art = 0; // 1 infringement, 0 information
    std::int32_t Code = 0;
    std::int32_t Qualifier = 0;
    TDateTime IntervallBeginn = 0;
    TDateTime IntervallEnde = 0;
    QString UANr;
};

void SetAZKErgebnisWerte(TRecUniEreignis &rec, const TAZKErgebnisWerte &werte);
TAZKErgebnisWerte GetAZKErgebnisWerte(const TRecUniEreignis &rec);

/** Membership of a result code in the working-time group 1. */
bool IstVerstossGruppe1(int code);
/** Membership of a result code in the working-time group 2. */
bool IstVerstossGruppe2(int code);
/** True when a result of this kind and code passes the result filter 0..4 (others pass nothing). */
bool ErgebnisPasstFilter(int filter, int art, int code);

/**
 * The built-in working-time and driving-time check engine. It lays each driver's activities out
 * on a gap-free time line, walks it block by block and checks every block against a daily and a
 * weekly rule set (Regulation (EC) 561/2006, AETR, the older Regulation 3820/85, optionally the
 * German or Austrian working-time law). As an event source it only builds the time line and hands
 * out its blocks.
 */
class TAZKDaten final
{
public:
    TAZKDaten();
    ~TAZKDaten();
    TAZKDaten(const TAZKDaten &) = delete;
    TAZKDaten &operator=(const TAZKDaten &) = delete;

    // Settings of a run.
    void SetUANrTag(const QString &uaNr);
    void SetUANrWoche(const QString &uaNr);
    void SetOhneToleranz(bool ohne);
    /** The parameter rows; the list must outlive the run. */
    void SetParameterListe(const std::vector<TObjUW> *liste);
    /** The list that receives the results; it must outlive the run. */
    void SetErgebnisListe(TErgebnisListe *liste);
    void SetEreignisquelle(bool ein);
    void SetProgressHandler(std::function<void(TProgressDaten &)> handler);
    /** Stores the option characters, right-padded with "0" to 20 characters. */
    void SetOptions(const QString &optionen);
    QString Options() const;
    void SetMinBlocklaenge(int minuten);

    /**
     * Builds the time line of the driver whose first event is at index; on return index is the
     * last event of that driver that was entered (or looked at). False for an empty list, an
     * index outside it, or a failure while loading.
     */
    bool LoadDriver(const TEreignisListe &liste, int &index);
    /** Blocks entered by the last LoadDriver, fillers included, before neighbours were joined. */
    int EventCount() const;
    /** Resets the driver's check state and reads the first block. */
    bool FirstEvent(TEreignis &ereignis);
    /** Evaluates one block (checker role). */
    void CheckEvent(const TEreignis &ereignis);
    /** Reads the next block; at the end hands out a block of kind 6 and sets the end flag. */
    bool NextEvent(TEreignis &ereignis, bool endauswertung);
    bool Ende() const;

    const TProgressDaten &Progress() const;

    class Impl;

private:
    std::unique_ptr<Impl> d;
};
