#pragma once

// What the check run window reads, decides and shows, without a window: the selection check,
// the gathering of the selected drivers' activities, the rule data lists, the check by the
// built-in engine or the outside library, the rows of the activity and result lists with their
// filters, driver navigation and the jump from a result to its activity.

#include "activity_gathering.h"
#include "tu_AZK.h"
#include "un_azk.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class THvbConnection;

/** One failed selection check: the numbered message and the control to focus. */
struct AZSelectionError
{
    int Nummer = 0;
    QString Text;
    QString Control;
};

/** The range checks of the selection in their order: (082), (083), (121)-(123), (050). */
std::vector<AZSelectionError> AZPlausibilitaet(const GatheringSelection &auswahl);

/** "+ 28": date to = date from + 28 days. "- 28": date from = date to - 28 days. */
void Plus28(GatheringSelection &auswahl);
void Minus28(GatheringSelection &auswahl);

/**
 * What the check does with the chosen rule sets: a daily rule set of the regulation valid up to
 * 30.04.2007 (UATyp 0) asks whether the current one is to be taken; a weekly one of that kind
 * alone silently takes the daily row.
 */
struct AZRegelsatzWahl
{
    bool Fragen = false; ///< ask "Eingestellte Überwachungsart ist nicht mehr gültig. ..."
    int Tag = 0;         ///< the daily row to take (on yes, when asked)
    int Woche = 0;       ///< the weekly row to take (on yes, when asked)
};

/**
 * The rows of the rule-set combos for their UATyp values `uaTypen` (one per row). On yes both
 * combos go to the first row of Regulation (EC) No 561/2006 (UATyp 2); without such a row
 * nothing changes.
 */
AZRegelsatzWahl AZRegelsaetzePruefen(const std::vector<int> &uaTypen, int tag, int woche);

/**
 * The rule-set rows to take before a check: with a daily rule set of the regulation valid up
 * to 30.04.2007 the question "Eingestellte Überwachungsart ist nicht mehr gültig. Soll die
 * aktuelle Überwachungsart eingestellt werden ?" (yes: the rows of AZRegelsaetzePruefen, no:
 * the rows as they are); an outdated weekly rule set alone silently takes the daily row.
 */
AZRegelsatzWahl AZRegelsatzWaehlen(const std::vector<int> &uaTypen, int tag, int woche);

/**
 * The period the corrections question covers: with "Datum" the day before date from (00:00)
 * to date to 23:59:59.999, both taken as local times and turned into UTC in local-time mode;
 * without "Datum" from 0 to `jetzt`.
 */
std::pair<TDateTime, TDateTime> AZKorrekturZeitraum(const GatheringSelection &auswahl,
                                                    TDateTime jetzt);

/**
 * Whether corrections of digital data lie in the selection: tenant, the ticked name range (by
 * the name keys NachVorname of the two chosen cards), the ticked card-number range, the card
 * list and the corrections period.
 */
bool AZKorrekturenVorhanden(THvbConnection *connection, const GatheringSelection &auswahl,
                            const QString &nachVornameVon, const QString &nachVornameBis,
                            TDateTime jetzt);

/**
 * The result filters of the result list, texts translated: 0..4 in German, outside German only
 * 0 "Keine Auswahl (alle Daten)" and 1 "nur Verstösse anzeigen", which filter as 0 and 1 do.
 */
QStringList AZErgebnisfilterTexte(bool deutsch = true);

/**
 * A correction remark wrapped for the activity list: up to 20 characters one line; longer texts
 * in lines of at most 45 characters joined by "~", each ending after the last blank at position
 * 26 to 45, after 45 when the next character is a blank, else after 25. `zeilen` gets the count.
 */
QString WrapCheckRemark(const QString &text, int *zeilen = nullptr);

/** One row of the activity list (22 columns) with its colours and images. */
struct AZAktivitaetsZeile
{
    std::array<QString, 22> Zellen;
    bool NeuerFahrer = false; ///< columns 0-2 silver
    bool Gelb = false;        ///< column 13 yellow: known from card-reader data only
    int Bild = 0;             ///< 0 rest, 1 availability, 2 work, 3 driving, 4 unknown, 5 manual
    int BedingungBild = 0;    ///< 1 out of scope begin, 2 end, 3 ferry/train, 0 none
    int Zeilen = 1;           ///< lines of the remark
    const TObjUniEreignis *Ereignis = nullptr;
};

/** One row of the result list (16 columns) with its colours. */
struct AZErgebnisZeile
{
    std::array<QString, 16> Zellen;
    bool Silber = false;  ///< columns 0-3: first row of a driver or begin of the period
    bool Rot = false;     ///< Soll, Ist, Abw.: an infringement
    bool AbwGelb = false; ///< Abw.: a shortened break note whose target lies above the value
    bool Verstoss = false;
    int Ergebnis = -1; ///< index in the result list
};

/** A driver entry of "Anzeigen ab". */
struct AZSprungEintrag
{
    QString Nachname, Vorname, Kartennummer;
    int Zeile = 0;
};

/**
 * The logic of the check run window. Everything runs in the caller's thread; the gathering's
 * Yield and the engine's progress handler keep a window responsive.
 */
class AZPruefungFahrer final
{
public:
    AZPruefungFahrer();
    ~AZPruefungFahrer();
    AZPruefungFahrer(const AZPruefungFahrer &) = delete;
    AZPruefungFahrer &operator=(const AZPruefungFahrer &) = delete;

    /** Takes a selection: any change marks data and check stale. */
    void SetAuswahl(const GatheringSelection &auswahl);
    const GatheringSelection &Auswahl() const { return m_gathering.Selection(); }
    /** The rule sets of the daily and weekly check and the "ohne Toleranz" option. */
    void SetRegeln(const QString &uaNrTag, const QString &uaNrWoche, bool ohneToleranz);
    void ResetErgebnis();
    bool DatenVeraltet() const { return m_gathering.Veraltet(); }
    bool PruefungVeraltet() const { return m_pruefungVeraltet; }

    ActivityGathering &Gathering() { return m_gathering; }
    void Cancel();
    /** Clears the cancel flag: "Auswahl", "Prüfen" and a change of page start afresh. */
    void ClearCancel() { m_cancel = false; }
    /** The next check runs even when the data did not change ("Prüfen" checks again). */
    void SetPruefungVeraltet() { m_pruefungVeraltet = true; }
    bool Cancelled() const { return m_cancel; }

    /** Reads the data when stale; no events: "(111) Keine Daten für Auswahl vorhanden". */
    bool LeseDaten(THvbConnection *connection);
    /** The active rule sets and their parameters; false when reading failed (with a message). */
    bool LeseUAParameter(THvbConnection *connection);
    const QStringList &UAKopfListe() const { return m_uaKopf; }
    const std::vector<TObjUW> &UAParameterListe() const { return m_uaParameter; }

    /**
     * Checks the gathered events with the outside library at `bibliothek` when that file exists,
     * else with the built-in engine. A library that does not bind or rule data that do not read
     * give an error and no results; Modul/ModulText say which engine ran.
     */
    TAZKLaufErgebnis Pruefen(THvbConnection *connection, const QString &bibliothek,
                             std::function<void(TProgressDaten &)> progress = {});
    const TErgebnisListe &Ergebnisliste() const { return m_ergebnisse; }

    /** The activity list's rows and the "Anzeigen ab" entries (first: "Alle Fahrer"). */
    std::vector<AZAktivitaetsZeile> ZeigeDaten(std::vector<AZSprungEintrag> *sprung = nullptr);
    /**
     * The result list's rows for a filter (0..4) with the texts of the result codes read in
     * the language `sprachcode`; `verstoesse` gets the number of infringements listed.
     */
    std::vector<AZErgebnisZeile> ZeigeVerstoesse(THvbConnection *connection, int filter,
                                                 int sprachcode, int *verstoesse = nullptr,
                                                 std::vector<AZSprungEintrag> *sprung = nullptr);
    /**
     * The activity row to show for a result row: the last row of the result's driver and day
     * whose begin is not after the result's begin, or the first of that day; -1 for a note.
     */
    static int SprungZuAktivitaet(const std::vector<AZAktivitaetsZeile> &aktivitaeten,
                                  const AZErgebnisZeile &ergebnis, const TObjUniEreignis &result);

    /**
     * The parameter rows of the daily rule set and, when it differs, of the weekly one (twelve
     * cells each, as the rule-set print shows them); none: "(111) Keine Daten für Auswahl
     * vorhanden" and false.
     */
    bool FuelleUADruckliste(THvbConnection *connection, int sprachcode, QList<QStringList> &zeilen);

    /**
     * Writes the driver information of the listed results per card number (table
     * KartenFahrerInfo): the period from the first to the last result the filter counts, the
     * number of infringements and the language. `modus` 1 all drivers, 2 only drivers with
     * infringements, anything else nothing. Returns the number of rows written.
     */
    int refreshDriverInfo(THvbConnection *connection, const std::vector<AZErgebnisZeile> &zeilen,
                          int filter, int modus, int sprachcode, const QString &benutzer);

    /** The messages of reading and checking, each text once. */
    QStringList Fehler() const;

private:
    ActivityGathering m_gathering{GatheringVariant::Pruefung};
    QString m_uaNrTag, m_uaNrWoche;
    bool m_ohneToleranz = false;
    bool m_pruefungVeraltet = true;
    bool m_cancel = false;
    QStringList m_uaKopf;
    std::vector<TObjUW> m_uaParameter;
    TErgebnisListe m_ergebnisse;
    QStringList m_fehler;
};
