#pragma once

// The disposition overview window: one driver's activities day by day on time lines with the
// day and week sums against their targets, the activity list, and what the driver may still
// drive and work (disposition help, time disposition), with the screen print of its pages.

#include "fo_SchaublattUebersicht_datei.h"
#include "fo_SchaublattUebersicht_dispo.h"
#include "fo_SchaublattUebersicht_results.h"
#include "fr_AbsBasis.h"
#include "un_UniEreignis.h"

#include <QPointer>
#include <QRgb>

#include <array>
#include <map>
#include <memory>
#include <vector>

class ActivityGathering;
class QButtonGroup;
class QComboBox;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;
class TAnimationThread;
class TfoAZPruefungFahrerStatus;
struct TProgressDaten;
class TfrSchaublattUebersicht;
class TfrShowZeitdisposition;
class TObjZeitDispositionInfos;
class TObjZeitdisposition;
class THvbConnection;
class TZeitStrahl;

/** Disposition overview window [04044]. */
class TfoSchaublattUebersicht final : public TfoVANCustomSub
{
public:
    /**
     * The overview on the database of the rule sets `connection` (not owned; none: the default
     * limit values); with `automatischerStart` it reads and checks as soon as it shows.
     */
    explicit TfoSchaublattUebersicht(const WindowSession &session,
                                     THvbConnection *connection = nullptr,
                                     bool automatischerStart = false, QWidget *parent = nullptr);
    ~TfoSchaublattUebersicht() override;

    bool AutomatischerStart() const { return m_autoStart; }
    /** The configured language is German (empty language code): "Zeitdisposition". */
    bool Deutsch = true;
    /** The daily rule set (UANr) whose limits the time line takes. */
    QString UANrTag;
    /** The weekly rule set of the check; empty: the daily one. */
    QString UANrWoche;
    /**
     * The outside check library; empty: "librestcheck.so" in the program folder. When that
     * file does not exist the built-in engine checks; "laModul" names the engine that ran.
     */
    QString Bibliothek;
    int KZAZG = 0;
    int TageLimit = 365;
    /** The five activity colours of the time bars. */
    std::array<QRgb, 5> Farben{};

    /** Prepares the window for the selection mode; with a preset the preset is taken. */
    void VorbereitenAuswahl(bool preset);
    /** Prepares the window for the archive-file mode (365 days back, at most 28 rows). */
    void VorbereitenDatei();
    /** Prepares and shows the window modally in the selection mode. */
    int ExecuteAuswahl(bool preset);
    /** Prepares and shows the window modally in the archive-file mode. */
    int ExecuteDatei();
    /** Keeps the archive file; a missing file is told with (068) and kept all the same. */
    void SetDTGDaten(const DispositionArchiveFile &datei);
    const DispositionArchiveFile &DTGDaten() const { return m_datei; }
    /** The preset: the driver's card (by row ID when known, else by card number) and period. */
    void SetVorgabe(const QString &kartennummer, TDateTime von, TDateTime bis, int kartenID = 0);

    /** Replaces the driver's events (begin order) and rebuilds the time line. */
    void SetEreignisse(std::vector<TObjUniEreignis> ereignisse);
    const std::vector<TObjUniEreignis> &Ereignisliste() const { return m_ereignisse; }

    bool CheckPlausibilitaet() override;
    /** Fills the driver choices (by name, by card number) and the rule-set choices. */
    void FuelleAuswahl();
    /** "Name" or "Kartennummer" chooses the driver: its combo is enabled, the other's not. */
    void cbNameClick();
    /**
     * A lookup button (tag 1 by name, 3 by card number): the card overview picks a driver
     * card, which the driver combo of the tag then selects.
     */
    void sbSucheClick(int tag);
    /** The card number of the chosen driver (by name or by card number); empty: none. */
    QString GewaehlteKartennummer() const;
    /** Sets the cancel flag (the progress window's cancel button). */
    void SetAbbruch(bool abbruch);
    /** The engines' progress: shown in the progress window; takes the cancel flag. */
    void StatusCallback(TProgressDaten &daten);
    /** The progress window of the check (made on first use). */
    TfoAZPruefungFahrerStatus *Status() const { return m_status; }
    /** The animation in pbFortschrittVS while data are read; null otherwise. */
    TAnimationThread *Animation() const;
    /** How many times an animation ran while reading (a reading shows one). */
    int Animationen() const { return m_animationen; }
    /**
     * Selection mode: reads the driver's events of the period from the archive (card days,
     * chart discs, other times by the origin) when the data are stale, and builds the time
     * line. False (and (111)) when nothing was read.
     */
    bool LeseDaten();
    /** Archive-file mode: the events of the kept card file and the time line. */
    void ZeigeDatei();
    /** "Auswahl"/"Aktualisieren": rebuilds the time line on its page, else reads. */
    void bbAuswahlClick();
    /**
     * Checks the driver's activities against the daily and weekly rule set, lists the
     * infringements and computes the disposition pages. A check that cannot run (rule data
     * unreadable or missing, library not bindable) is reported in the error list.
     */
    bool Pruefen();
    /** Writes the infringements of the last check into the result grid, latest first. */
    void ZeigePruefergebnis();
    /** Selects the activity row of the result in the selected result row. */
    void sgVerstoesseDblClick();
    const TErgebnisListe &Ergebnisliste() const { return m_ergebnisse; }
    /** Builds the header, the limit values, the activity grid, the day rows and their sums. */
    void ZeigeZeitstrahl();
    /** The disposition pages after a check: help values and, in German, the disposition. */
    void ZeigeDisposition();
    void InitDispositionshilfe();
    void BerechneDispositionshilfe();
    void RechneZeitdisposition();
    TObjZeitdisposition *GetZeitdisposition();
    TfrShowZeitdisposition *GetZeitdispositionFrame();

    void bbAdd28Click();
    void bbSub28Click();
    void bbAbbruchClick();
    void bbUpdateClick();
    void bbDruckenClick();
    /**
     * Renders the current page (time line or disposition help) onto one page of the device,
     * scaled to fit, with the window caption above it. False for another page.
     */
    bool printPage(QPagedPaintDevice &device);
    /** The lines report 22 prints for the time disposition page. */
    QStringList ZeitdispositionZeilen() const;

    const DayTimeline &Zeitstrahl() const { return m_timeline; }
    const std::vector<TimelineEvent> &MasterEreignisse() const { return m_joined; }
    const DispositionHelpValues &Dispositionshilfe() const { return m_hilfe; }
    const DispositionLimits &Grenzwerte() const { return m_limits; }
    std::vector<TfrSchaublattUebersicht *> Tageszeilen() const;
    bool Abbruch() const { return m_abbruch; }

    /**
     * "Daten exportieren" of a grid's popup: hands the grid (the result grid on the page
     * "§ Prüfergebnis", else the activity grid) to the export window. The popup exists only
     * with the export right.
     */
    void pmDatenexportClick(QTableWidget *grid);
    /** The grids have the export popup (right 80 of function 120, or no rights layer). */
    bool HatExportRecht() const;

    /** A label of the disposition help page by its control name; none when unknown. */
    QLabel *DispoLabel(const QString &name) const;
    /** A gauge of the disposition help page by name; null if there is none. */
    QProgressBar *DispoGauge(const QString &name) const;

protected:
    /** After the saved control values: an unset weekly rule set takes the daily one. */
    void FormShow() override;

private:
    THvbConnection *const m_connection;
    const bool m_autoStart;
    void buildLayout();
    void startAnimation();
    void stoppeAnimation();
    QWidget *buildSelectionPage();
    QWidget *buildTimeLinePage();
    QWidget *buildDispositionPage();
    /** Shows the state (StatusPanel kind) and text in the status panel and repaints it. */
    void SetStatus(int zustand, const QString &text);
    void vorbereiten();
    void removeDayRows();
    void fillDataGrid();
    void showRows();
    void showRulers();
    void rgArbeitszeitClick();
    void rgSortierungClick();
    void edBeginnChange();
    void setDisposition(const QString &name, const QString &text, bool alarm = false,
                        bool enabled = true);
    TimelineOptions optionen() const;
    QString zeitpunkt(TDateTime value) const;

    void takeOverEvents();
    void selektionGeaendert();
    void fillRuleSets();
    void regelwerkGewaehlt();

    std::vector<TObjUniEreignis> m_ereignisse;
    std::unique_ptr<ActivityGathering> m_sammlung;
    bool m_veraltet = true;
    bool m_liest = false;
    TErgebnisListe m_ergebnisse;
    std::vector<const TObjUniEreignis *> m_zeilenErgebnis; // result of each result-grid row
    std::vector<TObjUW> m_parameter;
    std::vector<TimelineEvent> m_events; // Ereignisliste as time-line events
    std::vector<TimelineEvent> m_joined; // the master bar's list
    DayTimeline m_timeline;
    DispositionLimits m_limits;
    DispositionHelpValues m_hilfe;
    DispositionArchiveFile m_datei;
    std::vector<TfrSchaublattUebersicht *> m_zeilen;
    QVBoxLayout *m_zeilenLayout = nullptr;
    std::map<QString, QLabel *> m_dispoLabels;
    std::map<QString, QProgressBar *> m_dispoGauges;
    std::unique_ptr<TObjZeitDispositionInfos> m_infos;
    std::unique_ptr<TObjZeitdisposition> m_dispo;
    TfrShowZeitdisposition *m_dispoFrame = nullptr;
    QString m_vorgabeKarte;
    TDateTime m_vorgabeVon = 0, m_vorgabeBis = 0;
    bool m_dateiModus = false;
    bool m_abbruch = false;
    bool m_baut = false;
    int m_vorgabeID = 0;
    TfoAZPruefungFahrerStatus *m_status = nullptr;
    QPointer<TAnimationThread> m_animation;
    int m_animationen = 0;
    bool m_ersterStatus = false;

    QTabWidget *pcSeiten = nullptr;
    QWidget *tsAuswahl = nullptr, *tsZeitstrahl = nullptr, *tsDaten = nullptr;
    QWidget *tsVerstoesse = nullptr, *tsDispo = nullptr, *tsZeitDispo = nullptr;
    QPushButton *bbAuswahl = nullptr, *bbAbbruch = nullptr, *bbAnzeigen = nullptr;
    QPushButton *bbPruefen = nullptr, *bbDrucken = nullptr, *bbAdd28 = nullptr, *bbSub28 = nullptr,
                *bbUpdate = nullptr;
    QRadioButton *cbName = nullptr, *cbKartenNr = nullptr;
    QComboBox *cbNameVon = nullptr, *cbKartenNrVon = nullptr;
    QToolButton *sbNameVon = nullptr, *sbKartenNrVon = nullptr, *sbUWVonBis = nullptr;
    QLabel *laModul = nullptr;
    QCheckBox *cbDatum = nullptr, *cbUngesteckteZeiten = nullptr;
    QComboBox *cbHerkunft = nullptr;
    QComboBox *cbUWTag = nullptr, *cbUWWoche = nullptr;
    QDateEdit *edDatumVon = nullptr, *edDatumBis = nullptr;
    QButtonGroup *rgArbeitszeit = nullptr, *rgSortierung = nullptr;
    QTimeEdit *edBeginn = nullptr, *edEnde = nullptr, *edDispoZeit = nullptr;
    QLabel *laFahrername = nullptr, *laKartenNr = nullptr, *laZeitraumVon = nullptr,
           *laZeitraumBis = nullptr;
    QLabel *laSZVon = nullptr, *laSZBis = nullptr, *laSZDauer = nullptr, *laSZAktZeit = nullptr,
           *laSZTyp = nullptr, *laSZDatum = nullptr;
    QScrollArea *sbZeitstrahl = nullptr;
    QWidget *paZeitstrahl = nullptr;
    TZeitStrahl *zsLinealO = nullptr, *zsLinealU = nullptr;
    QTableWidget *sgDaten = nullptr, *sgVerstoesse = nullptr;
    QWidget *paDispo = nullptr;
    QLabel *paStatus = nullptr;
    QLabel *imLegende = nullptr;
    QProgressBar *pbFortschrittVS = nullptr;
};

/**
 * Opens the window modally in the selection mode for the user and tenant of the caller, over
 * `parent` where one is given (the lookup buttons pick through the host that runs it).
 */
void showDispositionOverview(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                             QWidget *parent = nullptr);
/**
 * Opens the window modally with a preset driver and period (archive views; with automatic start
 * after a web-server takeover, which loads at once), over `parent` where one is given.
 */
void showDispositionOverviewPreset(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                                   const QString &kartennummer, TDateTime von, TDateTime bis,
                                   bool automatischerStart, QWidget *parent = nullptr);
/**
 * The follow-up of a web-server takeover: when cards were taken over, opens the window modally
 * with the first taken-over card preset for today - 28 days .. today, reading at once and
 * without the saved control values. Nothing taken over opens nothing (false).
 */
bool showDispositionOverviewAfterTakeover(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                                          const std::vector<int> &kartenIDs);
/**
 * Opens the window modally in the archive-file mode for an imported card's archive file, over
 * `parent` where one is given.
 */
void showDispositionOverviewFile(const TfoAbsBasis &aufrufer, THvbConnection *verbindung,
                                 const DispositionArchiveFile &datei, QWidget *parent = nullptr);
