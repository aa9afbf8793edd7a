#pragma once

// The export program's one window: the selection pages, the data grid and the protocol, the
// status panel and bar, the menu, and the start of the program (single instance, installation,
// settings, database, login and rights).

#include "fo_AbsBasis.h"
#include "side_program_login.h"
#include "un_ExpAuswahl.h"
#include "un_ExpEinstellungen.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class TDatumEdit;
class THStringGrid;
class THStringGridView;
class THValComboBox;
class TLimitMe;
namespace DrovanaExp {
class ExportLeselauf;
class ExportTageszeilen;
} // namespace DrovanaExp
class TMonatJahrEdit;
class TObjACL;
class TReiterControl;
class TReiterSheet;
class TVersionLabel;
class TfoAbsDMBasis;
class TfoDROVANA_EXP_Main;
class tuMandant;

/** What the program hands the window beside the data module. */
struct ExportWindowOptions
{
    /** The program folder (drovana, drovana.ini and DROVANA_EXP.INI lie there). */
    QString programDir;
    /** The program version text; empty: the file version of the program file. */
    QString version;
    /** The program file whose version block is read (empty: the running program). */
    QString programFile;
    /** The clock of the window (settings dates, log names, protocol head). */
    std::function<TDateTime()> now;
    /** Where the first login's switches and a piped password come from. */
    SideProgramLoginSource login;
    /**
     * The export of one tenant's rows of the time-recording protocol, right after they are
     * read (the export run); unset, the rows stay in the grid.
     */
    std::function<void(TfoDROVANA_EXP_Main &window, int mandant)> exportTenant;
    /** The countdown before an automatic run (unset: the dialog); true when cancelled. */
    std::function<bool(const DrovanaExp::TRecEinstellungen &)> autoStartDialog;
    /** The name the single-instance guard holds (the program's own unless a test sets one). */
    QString instanceName = QStringLiteral("DROVANA_EXP");
};

/** The main window of the archive export program. */
class TfoDROVANA_EXP_Main final : public TfoAbsCustom
{
    Q_OBJECT

public:
    TfoDROVANA_EXP_Main(TfoAbsDMBasis *dm, ExportWindowOptions options, QWidget *parent = nullptr);
    ~TfoDROVANA_EXP_Main() override;

    /**
     * The start: -1 when the window is to be shown, else the exit code of a refused start
     * (4 second instance, 6 no installation, 3 database, 2 login).
     */
    int FormCreate();

    // State the other parts of the program read and write.
    bool Angemeldet = false;
    bool ErsteAnmeldung = true;
    bool Abbruch = false;
    bool ManuellGestartet = false;
    bool NeuEinlesen = false;
    int AnzahlGelesen = 0;
    int AnzahlGesamt = 0;
    int AnzahlZeilen = 0;
    int AnzahlExportiert = 0;
    int AnzahlDatensaetze = 0;
    bool LokaleZeit = true;
    bool ZeitenOhneKarte = false;
    int ArchivSpeicherart = 0;
    QString FEDateiPfad, FKDateiPfad;

    const DrovanaExp::TRecEinstellungen &Einstellungen() const { return m_einstellungen; }
    /** The selection the pages hold now. */
    ExportSelection Auswahl() const;

    void ZeigeStatus(int art, const QString &text);
    void ZeigeStatusleiste(int index, const QString &text);
    void ZeigeBenutzer();
    void ZeigeModus();
    /** 1 begins a transaction unless one is open, 2 commits, 3 rolls back. */
    void Transaktion(int schritt);
    bool MitExportKennzeichnung(int anzahl) const;
    void SetzeTimerStatus(bool an);

    // Selection pages.
    void ZeigeAuswahlseite();
    void FuelleSortierungen();
    void LadeAuswahllisten();
    void LadeZeitbasis();
    void SetzeAuswahl();
    void SpeichereAuswahl();
    void AuswahlGeaendert();
    bool CheckPlausibilitaet() override;

    // Reading runs: variants 1 and 2; 4 and 6.
    void LeseDatenStandard();
    void readEventData();
    void LeseDatenTERVO();
    void LeseDatenTachoKm();
    /** The mileage page of an unattended run: all vehicles of the month before, both sources. */
    void applyMileagePreset();
    /**
     * The page of an unattended run of variants 4 and 6: no name, card, registration or date
     * limit, so that the run covers its whole scope; variant 6 also takes the first sort order
     * and the edited digital data.
     */
    void applyEventPreset(int variante);
    /** Keeps the selection as stored before an unattended run's preset changes the window. */
    void keepStoredSelection();
    /** The export keys ("kind;ID") of the rows the last reading run covers. */
    const QStringList &ExportSchluessel() const { return m_exportSchluessel; }

    // Protocol and grid.
    void Protokoll(const QString &text);
    void SchreibeProtokollKopf();
    void SpeichereProtokoll();
    void InitDatenGrid();
    void LoescheDatenGrid(bool mitZellen);
    QStringList ProtokollZeilen() const;

    // Menu and buttons.
    void mmExtrasEinstellungenClick(bool vomMenue);
    void bbAbbruchClick();
    /** The reading run of the configured variant; a click marks the run as started by hand. */
    void bbAuswahlClick(bool vonKlick = true);
    /** The export run of the read rows; a click marks the run as started by hand. */
    void bbExportClick(bool vonKlick = true);
    /** One export file (the tenant names the file of variant 3); true when committed. */
    bool ExportDurchfuehren(int mandant);
    /** The name of the file the last export run wrote. */
    const QString &LetzteExportdatei() const { return m_letzteExportdatei; }

    // Automatic and timed runs.
    void tiAutoStartTimer();
    void StarteModus(bool erster);
    void StarteAutomatik();
    bool ZeigeAutoStartDialog();
    void FuehreAutoExportAus();
    void tiAutoExportTimer();
    bool AutoExportAktiv() const;
    /** The day of the next timed export (moves on after each run that was not cancelled). */
    TDateTime NaechsterExporttag() const { return m_einstellungen.Datum; }
    void mmHilfeInfoClick();
    void pmDatenexportClick();
    void pmInfoInternetClick();
    /** " beta" when the program file's version flags mark a pre-release, else empty. */
    QString GetBetaZusatz() const;

    /** Whether the start timer has ticked (the settings dialog comes before it). */
    bool StartTimerAktiv() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void FormResize() override;
    void showEvent(QShowEvent *event) override;

private:
    bool Anmeldung();
    void LimitMe1BeforeTerminate();
    void BuildWindow();
    void BuildGeneralPage();
    void BuildTervoPage();
    void BuildLinviaPage();
    void BuildDriverPage();
    void FormShowSchritte();
    bool PageChanging(TReiterSheet *neu);
    void FuelleVonBisListen(THValComboBox *von, THValComboBox *bis, int liste, const QString &haupt,
                            const QString &zweit, bool land);
    QStringList AuswahlProtokoll() const;
    void LeseGridZeile();
    /** The opening steps of a reading run; false when nothing is to be read again. */
    bool BeginneLeselauf();
    /** The outcome and the closing steps of a reading run. */
    void finishReadRun(int zeilen, const std::vector<int> &hoehen);
    /** Manual mode, or a run started by a click. */
    bool VonHand() const;
    /** An unattended run of variant 3: every tenant and the period counted from today. */
    void applyAutomaticSelection();
    /** Closes the window once the current run has returned. */
    void SchliesseNachLauf();
    /** The end of an unattended run that exported by itself: close or re-arm the timer. */
    void finishUnattended();
    /** The card overview as a picker: the combo takes the chosen card's driver or number. */
    void chooseCardFor(THValComboBox *ziel, const QString &suchfeld);
    /**
     * The vehicle overview as a picker: the combo takes the chosen vehicle's `feld` (VIN,
     * Matchcode, FahrzeugNr, else RegNr), found by `suchfeld`.
     */
    void chooseVehicleFor(THValComboBox *ziel, const QString &feld, const QString &suchfeld);

    TfoAbsDMBasis *m_dm;
    ExportWindowOptions m_opt;
    DrovanaExp::TRecEinstellungen m_einstellungen;
    std::unique_ptr<TLimitMe> m_limit;
    std::unique_ptr<tuBenutzer> m_benutzer;
    std::unique_ptr<tuMandant> m_mandant;
    std::unique_ptr<TObjACL> m_acl;
    std::unique_ptr<THStringGrid> m_grid;
    std::unique_ptr<DrovanaExp::ExportLeselauf> m_lauf;
    std::unique_ptr<DrovanaExp::ExportTageszeilen> m_tage;
    /** The selection as stored, while an unattended run's preset stands in the window. */
    std::optional<ExportSelection> m_storedSelection;
    QString m_versionText;
    bool m_strukturAktiv = false;
    bool m_schonGezeigt = false;
    QStringList m_exportSchluessel;
    QString m_letzteExportdatei;
    int m_autoExportTag = 0; ///< the first-start mark of the automatic mode

    // Window.
    QMenuBar *m_menu = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbExport = nullptr;
    TReiterControl *pcSeiten = nullptr;
    TReiterSheet *rsAuswahl = nullptr;
    TReiterSheet *rsAuswahlTERVO = nullptr;
    TReiterSheet *rsAuswahlLinvia = nullptr;
    TReiterSheet *rsAuswahlFahrer = nullptr;
    TReiterSheet *rsDaten = nullptr;
    TReiterSheet *rsProtokoll = nullptr;
    THStringGridView *sgDaten = nullptr;
    QPlainTextEdit *meProtokoll = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschrittMandant = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QTimer *tiAutoStart = nullptr;
    QTimer *tiAutoExport = nullptr;
    TVersionLabel *vlVersion = nullptr;
    TVersionLabel *vlVersionFlags = nullptr;

    // General page.
    THValComboBox *cbSortierung = nullptr;
    QCheckBox *cbName = nullptr;
    THValComboBox *cbNameVon = nullptr;
    THValComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    THValComboBox *cbKartenNrVon = nullptr;
    THValComboBox *cbKartenNrBis = nullptr;
    QCheckBox *cbDatum = nullptr;
    TDatumEdit *edDatumVon = nullptr;
    TDatumEdit *edDatumBis = nullptr;
    QCheckBox *cbRegNr = nullptr;
    THValComboBox *cbRegNrVon = nullptr;
    THValComboBox *cbRegNrBis = nullptr;
    QComboBox *cbMandant = nullptr;
    QGroupBox *gbOptionen = nullptr;
    QComboBox *cbMitKarten = nullptr;
    QCheckBox *cbMitBeifahrer = nullptr;
    QCheckBox *cbAuswertungInLokalerZeit = nullptr;
    QCheckBox *cbShowEditDDD = nullptr;

    // Variant-3 page.
    THValComboBox *cbAuswahlTERVOSortierung = nullptr;
    QCheckBox *cbAuswahlTERVOMandanten = nullptr;
    QListWidget *clbAuswahlTERVOMandanten = nullptr;
    QCheckBox *cbAuswahlTERVODatum = nullptr;
    TDatumEdit *edAuswahlTERVODatumVon = nullptr;
    TDatumEdit *edAuswahlTERVODatumBis = nullptr;
    QCheckBox *cbAuswahlTERVOAuswertungInLokalerZeit = nullptr;
    QCheckBox *cbAuswahlTERVOShowEditDDD = nullptr;
    QCheckBox *cbAuswahlTERVOTestAusgabe = nullptr;

    // Variant-5 page.
    THValComboBox *cbAuswahlLinviaSortierung = nullptr;
    QCheckBox *cbRegNrAuswahlLinvia = nullptr;
    QCheckBox *cbVINAuswahlLinvia = nullptr;
    QCheckBox *cbMatchcodeAuswahlLinvia = nullptr;
    QCheckBox *cbFahrzeugNrAuswahlLinvia = nullptr;
    THValComboBox *cbLinviaVon[4] = {};
    THValComboBox *cbLinviaBis[4] = {};
    TMonatJahrEdit *edMonatJahrAuswahlLinVia = nullptr;
    QCheckBox *cbKMStandKartendatenAuswahlLinvia = nullptr;
    QCheckBox *cbKMStandMassenspeicherdatenAuswahlLinvia = nullptr;
    QComboBox *cbKMStandHerkunftAuswahlLinvia = nullptr;

    // Driver page.
    THValComboBox *cbAuswahlFahrerSortierung = nullptr;
    QCheckBox *cbAuswahlFahrerName = nullptr;
    THValComboBox *cbAuswahlFahrerNameVon = nullptr;
    THValComboBox *cbAuswahlFahrerNameBis = nullptr;
    QCheckBox *cbAuswahlFahrerKartenNr = nullptr;
    THValComboBox *cbAuswahlFahrerKartenNrVon = nullptr;
    THValComboBox *cbAuswahlFahrerKartenNrBis = nullptr;
    QCheckBox *cbAuswahlFahrerDatum = nullptr;
    TDatumEdit *edAuswahlFahrerDatumVon = nullptr;
    TDatumEdit *edAuswahlFahrerDatumBis = nullptr;
    QComboBox *cbAuswahlFahrerMandant = nullptr;
    QCheckBox *cbAuswahlFahrerZeit = nullptr;
    QCheckBox *cbAuswahlFahrerEditDDD = nullptr;
};
