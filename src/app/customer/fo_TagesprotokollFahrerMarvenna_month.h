#pragma once

// The day walk of the monthly evaluation of the customer firm Marvenna: the merged events of
// the drivers, in key order, become one day value per driver and day, and each driver gets a
// row for every day of the chosen month. Without a window; the form shows the rows.

#include "fo_TagesprotokollFahrerMarvenna_day.h"
#include "tu_Einstellungen.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

/** One row of the "Monatsliste": the day value, its master data and its column values. */
struct MarvennaZeile
{
    QString Nachname, Vorname, Kartennummer, PersonalNr;
    double Basisgehalt = 0;
    bool Streckenkosten = false, Bonus = false, FahrerZuschlag = false, Tourismus = false;
    MarvennaTageswert Wert;
    MarvennaMonatsWerte Spalten;
    TDateTime Nacht = 0;           ///< night hours of availability, work, driving and other work
    bool Leertag = false;          ///< a day without data, written as a rest day
    bool ErsterDesFahrers = false; ///< the driver's first row (silver name cells)
    bool Uebertragen = false;      ///< the day inherited the kind of a day past midnight
    QString Kennzeichen;           ///< registration of the day's first event
    bool Schaublatt = false;       ///< the day began with a chart-disc event
    // What the follow-up pass (MarvennaNachlauf) sets:
    /** Driving time shown for the day; below 0 the day's own driving time. */
    TDateTime AngezeigteLenkzeit = -1;
    /** Columns "Lenkzeit" and "Arbeitszeit": below 0 as first written, 0 emptied, else shown. */
    TDateTime Spalte9 = -1, Spalte10 = -1;
    /** Supplements added to the day's Sunday or holiday hours. */
    TDateTime Zuschlag = 0;
    /** The combined-day flag of the "Fahrerliste" (the "Monatsliste"'s is Wert.Kombiniert). */
    bool KombiniertFahrerliste = false;
};

/**
 * Builds the month. The events carry, besides the driver and time fields, the day code in
 * `Text1`, the work class of an other time in `Zahl2` (0..3, else none), the record counts
 * of the stored rows in `Zaehler` and, for chart discs, the registration in `Text2`. Pieces end
 * at the next 00:00, exclusive. A day inherits the kind of the driver's previous day when that
 * ran past midnight.
 */
class MarvennaMonat
{
public:
    TRecEinstellungenMarvenna Einstellungen;
    int Jahr = 0, Monat = 0;
    /** Card, unit and disc times are shown in local time (other times always are). */
    bool Lokal = false;
    /** Whether a day of the month is a public holiday of the chosen region. */
    std::function<bool(TDateTime tag)> IstFeiertag;
    /** Asked after each event; true stops the walk (no rows are completed). */
    std::function<bool()> Abbruch;

    /** Walks the events (in key order) and writes the rows; false when stopped. */
    bool BuildZeilen(const std::vector<TRecUniEreignis> &ereignisse);

    const std::vector<MarvennaZeile> &Zeilen() const { return m_zeilen; }
    /** The overlap lines for the protocol tab (header once, then one line per overlap). */
    const QStringList &Ueberschneidungen() const { return m_ueberschneidungen; }

private:
    struct Laufend;
    void neuerTag(Laufend &l, const TRecUniEreignis &piece);
    void addStueck(Laufend &l, const TRecUniEreignis &piece);
    void schreibeTag(const Laufend &l);
    void schreibeLeertag(const MarvennaZeile &vorlage, TDateTime tag);
    void schreibeMonatsrest();
    void addZeile(MarvennaZeile z);

    const std::vector<TRecUniEreignis> *m_ereignisse = nullptr;
    /** Where each card's events lie in the list (in key order a driver's events follow
     *  each other); the night hours look only there. */
    QHash<QString, std::pair<std::size_t, std::size_t>> m_kartenBereich;
    /** The night window of each day in UTC, computed once per day of a UTC run. */
    QHash<qint64, std::array<TDateTime, 4>> m_nachtfenster;
    std::vector<MarvennaZeile> m_zeilen;
    QStringList m_ueberschneidungen;
    int m_tagZaehler = 0;
    TDateTime m_letztesEnde = 0;
};
