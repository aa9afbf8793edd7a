#pragma once

// The gathering of recorded driver activities from the archive: archived card days (card
// reader and vehicle-unit downloads of the card), the drivers' activities inside vehicle-unit
// downloads, chart discs, other times and manual corrections become universal events, keyed by
// driver and time span and merged into one sorted list. The activity protocol, the check run
// and the disposition overview share it; what differs between them is chosen by a variant.

#include "tu_Karten.h"
#include "tu_hlibTy.h"
#include "un_UniEreignis.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class THvbConnection;
class THvbQuery;
class TObjDTCO;
class TObjDTGKarte;
class TObjSonstigeZeiten;

/** Which window gathers: each has its own key, merge rules, producers and selects. */
enum class GatheringVariant {
    /** Activity protocol: sort-order key; kind 5 other times; corrections with remarks. */
    Protokoll,
    /** Check run: sort-order key; other times by their group's activity kind. */
    Pruefung,
    /** Disposition overview: one driver, key by card number, events clipped to the period. */
    Disposition,
};

/** The selection a gathering reads: ranges, period, origin, options and settings. */
struct GatheringSelection
{
    int Mandant = 1;
    int Sortierung = 0;                         ///< 0 name, 1 card number, 2 personnel number
    std::array<int, 4> Satzart{-1, -1, -1, -1}; ///< record kinds of Tage; all -1: no day query
    bool Schaublatt = false;                    ///< the origin includes chart discs
    bool Korrekturen = false;                   ///< corrections (EditDigitaleDaten) are read
    bool Name = false;
    QString NameVonNachname, NameVonVorname, NameBisNachname, NameBisVorname;
    bool KartenNr = false;
    QString KartenNrVon, KartenNrBis;
    std::array<bool, 3> Gruppe{};
    std::array<QString, 3> GruppeVon, GruppeBis;
    bool KartenAuswahl = false; ///< the card list is shown, ticked and "laut Auswahl" chosen
    QString SelectedFahrerIDs;  ///< ";12;7;" as the selection window delivers it
    bool Datum = false;
    TDateTime DatumVon = 0, DatumBis = 0;
    bool UngesteckteZeiten = true; ///< manual entries without an inserted card
    bool UnbekannteZeiten = true;  ///< undetermined times without an inserted card
    int Zeitdarstellung = 0;       ///< 0 times as stored (UTC), 1 local time
    int Archivmodus = 0;           ///< 1, 2: archive files from the blob DTCODatei
    /** The other-time groups' language; -1 the program's language. */
    int Sprache = -1;
};

/** A select text with its parameters (dates as date-time doubles). */
struct GatheringSelect
{
    QString sql;
    QVariantMap params;
};

/**
 * Appends the name (upper NachVorname) and card-number ranges a selection ticks to a select
 * of the card table `karten` and binds their values; for a single driver (`einzeln`) each
 * range ends where it begins.
 */
template <typename Select, typename Selection>
void AppendFahrerBereiche(Select &s, const Selection &a, const QString &karten,
                          bool einzeln = false)
{
    if (a.Name) {
        s.sql += QStringLiteral("and upper( %1.NachVorname ) between :VonNachVorname and "
                                ":BisNachVorname ")
                     .arg(karten);
        const QString von = GetNamensSchluessel(a.NameVonNachname, a.NameVonVorname);
        s.params[QStringLiteral("VonNachVorname")] = von;
        s.params[QStringLiteral("BisNachVorname")] =
            einzeln ? von : GetNamensSchluessel(a.NameBisNachname, a.NameBisVorname);
    }
    if (a.KartenNr) {
        s.sql += QStringLiteral("and %1.Kartennummer between :VonKartennummer and "
                                ":BisKartennummer ")
                     .arg(karten);
        s.params[QStringLiteral("VonKartennummer")] = a.KartenNrVon;
        s.params[QStringLiteral("BisKartennummer")] = einzeln ? a.KartenNrVon : a.KartenNrBis;
    }
}

/**
 * The driver fields of a card row (Kartennummer, Nachname, Vorname, Gruppe1 to Gruppe3 and
 * PersonalNr) into an event, as the row holds them.
 */
void FahrerAusKartenzeile(const THvbQuery &row, TRecUniEreignis &e);
/** The reconciliation counter of a day's record kind: C (200), CR (300) or M (210). */
void SetZaehlerFuerSatzart(TRecUniEreignis &e, int satzart);

/** Appends the group ranges a selection ticks to a select of the card table `karten`. */
template <typename Select, typename Selection>
void AppendGruppenBereiche(Select &s, const Selection &a, const QString &karten)
{
    for (int i = 0; i < 3; ++i) {
        if (!a.Gruppe[std::size_t(i)])
            continue;
        const QString n = QString::number(i + 1);
        s.sql +=
            QStringLiteral("and %1.Gruppe%2 between :VonGruppe%2 and :BisGruppe%2 ").arg(karten, n);
        s.params[QStringLiteral("VonGruppe") + n] = a.GruppeVon[std::size_t(i)];
        s.params[QStringLiteral("BisGruppe") + n] = a.GruppeBis[std::size_t(i)];
    }
}

/**
 * The origin table of the driver data: text, the three window flags (activity protocol, day
 * protocol, check run), the four record kinds (-1 none) and the chart-disc flag.
 */
struct TRecHerkunft
{
    const char *Text;
    std::array<bool, 3> Anzeige;
    std::array<int, 4> Satzart;
    bool Schaublatt;
};
const std::array<TRecHerkunft, 8> &Herkunftstabelle();
/** The rows offered by the window of flag 0, 1 or 2, in table order. */
std::vector<const TRecHerkunft *> HerkuenfteFuer(int fenster);

/** Short text of an activity code ("RZ", "BE", ..., translated); other codes as a number. */
QString GetTypText(int typ);

/** Short text of an origin code for the "Hk" columns ("n/a", "SB", "DTG", "Man", ...). */
QString GetHkText(int herkunft);

/**
 * The card IDs of a selection list (";12;7;"): integers only. A list holding anything else
 * gives ok false and no IDs; the gathering then selects no card rather than all cards.
 */
std::vector<int> ParseSelectedIDs(const QString &liste, bool *ok = nullptr);

/** The other times of a card and day, each as an event of its span and group. */
using OtherTimesOfDay =
    std::function<std::vector<TRecUniEreignis>(int mandant, int idKarte, TDateTime tag)>;
/**
 * The other times from the table through one other-times object for a whole reading (its time
 * groups are read once): Beginn, Ende, the group's name as TypText and Text1, its number as Zahl1.
 */
OtherTimesOfDay OtherTimesFromTable(THvbConnection *connection);

/** Binds a select's parameters to the query: those named "...Datum..." as date-times. */
void BindSelectParams(THvbQuery &query, const QVariantMap &params);

/**
 * One gathering: reads the selection's sources into the sorted event list. Everything runs in
 * the caller's thread; Yield is called at most every 250 ms while reading so that a window can
 * process a click on "Abbrechen" (which calls Cancel).
 */
class ActivityGathering final
{
public:
    explicit ActivityGathering(GatheringVariant variant = GatheringVariant::Protokoll);
    ~ActivityGathering();
    ActivityGathering(const ActivityGathering &) = delete;
    ActivityGathering &operator=(const ActivityGathering &) = delete;

    GatheringVariant Variant() const { return m_variant; }
    void SetSelection(const GatheringSelection &auswahl);
    const GatheringSelection &Selection() const { return m_auswahl; }

    /** Called at most every 250 ms while reading. */
    std::function<void()> Yield;
    /** Replaces "{FROMACL}" and "{WHEREACL}" (rights layer); unset: both are removed. */
    std::function<QString(const QString &sql)> ReplaceACL;
    /** Told the record count of every opened select. */
    std::function<void(int records)> OnSelektiert;

    void Cancel() { m_cancel = true; }
    bool Cancelled() const { return m_cancel; }
    /** Marks the data stale (a selection change): the next LeseDaten reads again. */
    void SetVeraltet() { m_veraltet = true; }
    /** True until a reading ran to its end; a cancelled reading leaves the data stale. */
    bool Veraltet() const { return m_veraltet; }

    /**
     * Reads all sources of the selection when the data are stale: the day query (and the
     * corrections), the chart discs and, for the disposition, the other times of the period.
     * False on a database error (the events read until then stay).
     */
    bool LeseDaten(THvbConnection *connection);

    // The selects, as the reading opens them (the ACL placeholders replaced).
    GatheringSelect GetEreignisSQL() const;
    GatheringSelect GetSchaublattSQL() const;
    GatheringSelect GetKorrekturSQL() const;
    GatheringSelect GetSonstigeZeitenSQL() const;
    /** The queries' period (local-time mode: from the day before "von", converted to UTC). */
    void GetZeitraum(TDateTime &von, TDateTime &bis) const;

    /** Hands one row of the day or chart-disc query to its producer by "Satzart". */
    void VerarbeiteZeile(const THvbQuery &row, bool schaublatt);
    /** One correction row. */
    void AddKorrektur(const THvbQuery &row);
    /** One row of the other-times period query (disposition). */
    void AddSonstigeZeitenZeile(const THvbQuery &row);

    /** Adds or merges one event (times converted, keyed, period test). */
    void AddEreignis(const TRecUniEreignis &event);
    /** The key text of an event whose times are already converted. */
    QString GetEreignisSchluessel(const TRecUniEreignis &event) const;
    /**
     * The period test of the variant: check run (local time, "Datum" ticked) the day within
     * the period; disposition ("Datum" ticked) overlap with the period and clipping to it.
     */
    bool IstImZeitraum(TRecUniEreignis &event) const;

    /** Frees the events, the messages and the loaded files. */
    void Clear();
    /** The events in key order; the list owns them. */
    const std::vector<TObjUniEreignis *> &Ereignisliste() const;
    std::size_t Anzahl() const;
    /** The key of the event at a position of Ereignisliste. */
    QString Schluessel(std::size_t index) const;
    /** The messages of the reading (133 per unloadable archive file), each text once. */
    const QStringList &Fehler() const { return m_fehler; }
    /** The sum of the opened selects' record counts. */
    int Selektiert() const { return m_selektiert; }

private:
    struct Impl;
    void appendBedingungen(GatheringSelect &sel, bool kartenliste) const;
    int sortierung() const;
    QString fertig(const QString &sql) const;
    /** Begin and end "yyyymmddhhnn" (a first correction: the span it corrects), the kind. */
    QByteArray zeitSchluessel(const TRecUniEreignis &event) const;
    /** The event's driver part of the key (interned; the last driver's is reused). */
    const void *fahrerTeil(const TRecUniEreignis &event);
    void addFehler(const QString &text);
    void readCardFile(const THvbQuery &row, int satzart);
    void readVuFile(const THvbQuery &row, int satzart);
    void addSonstigeZeiten(const THvbQuery &row, int idKarte, TDateTime tag);
    void addSchaublattEreignis(const THvbQuery &row);
    bool laufe(THvbConnection *connection, const GatheringSelect &select, int art);
    bool yieldDue();

    GatheringVariant m_variant;
    GatheringSelection m_auswahl;
    std::unique_ptr<Impl> d;
    bool m_cancel = false;
    bool m_veraltet = true;
    int m_selektiert = 0;
    QStringList m_fehler;
    qint64 m_lastYield = 0;
    QString m_letztesKennzeichen;
};
