#pragma once

// The settings window of the main program: general settings, e-mail and appointment list, card
// reader, vehicle-unit port, scanner and chart discs, terminal recall, other-time groups,
// logbook, monthly evaluation and telematics, for one tenant or all tenants of a user at once.

#include "fo_AbsBasis.h"
#include "tu_Einstellungen.h"

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class QWidget;
class TGanzzahlEdit;
class THvbConnection;

/** What the opener hands the settings window in its constructor. */
struct SettingsWindowInputs
{
    /** Shows the page "Terminalstamm" (the main window does). */
    bool TerminalSeite = false;
    /**
     * Called after a save that changed the archive place and whose question was answered with
     * Yes, with the archive reorganisation asked for (1 take over, 2 export, 3 both).
     */
    std::function<void(int art)> OnArchivReorganisation;
    /** The readers PC/SC lists; without them the window asks PC/SC. */
    std::optional<QStringList> Kartenleser;
};

/** Window "DRO|VANA Verwaltung Einstellungen [05010]". */
class TfoEditEinstellungen : public TfoAbsCustomSub
{
    Q_OBJECT

public:
    explicit TfoEditEinstellungen(const WindowSession &session,
                                  THvbConnection *connection = nullptr, QWidget *parent = nullptr,
                                  SettingsWindowInputs inputs = {});

    /**
     * The page shown first: 0 and 3 Allgemein, 1 Kartenleser, 2 Fahrzeugeinheit, 4 Definition
     * Sonstige Zeiten, 5 Scanner, 6 Logbuch, 7 Monatsauswertung; other numbers change nothing.
     */
    void SetStartSeite(int seite);
    /** Sets up pages, rights, the user and tenant lists and reads the settings (Execute does). */
    void loadData();
    int Execute() override;
    /** The check before saving (import folder given and present). */
    bool CheckPlausibilitaet() override;
    /** Saves to the tenant ticked, or to every tenant of the list; false when nothing was. */
    bool bbSpeichernClick();
    /** Another user chosen: his tenants are listed. */
    void cbBenutzerChange();
    /** Reads the settings of the tenant chosen in cbMandant for the user chosen. */
    void bbEinlesenClick();
    /** The port test of the vehicle unit at the port in edFEPortDirekt. */
    bool bbFEDirektPruefenClick();
    /** Calibrating (false) or cleaning (true) of the OpticSlim M12 by its maker's program. */
    void ScannerWartung(bool reinigen);
    /**
     * Whether the window may close: with unsaved changes (the save button enabled) only after
     * "(027) Eingaben verwerfen?" was answered with Yes.
     */
    bool FormCloseQuery();
    /** The tenant whose settings are shown and written. */
    int GezeigterMandant() const { return m_mandant; }
    /** Shows the page of that object name ("rsKartenleser" ...); an unknown name changes nothing.
     */
    void ShowPage(const QString &objectName);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    /** Restores the saved control values; the save button stays disabled. */
    void FormShow() override;

private:
    /**
     * The page "Allgemein": display, archiving, automatic import, serial letter, e-mail and the
     * appointment list at the start, with the supervisor's port.
     */
    void buildGeneralPage();
    /** The page "Kartenleser": the card reader used. */
    void buildCardReaderPage();
    /** The page "Fahrzeugeinheit": the port of a vehicle unit and its test. */
    void buildVehicleUnitPage();
    /** The page "Scanner": the chart-disc scanner, its upkeep, the saved image and the offset. */
    void buildScannerPage();
    /** The page "Terminalstamm": waiting times and attempts of the terminal recall. */
    void buildTerminalPage();
    /** The page "Definition Sonstige Zeiten": the ten groups of other times. */
    void buildOtherTimesPage();
    /** The page "Logbuch": its display and its reorganisation. */
    void buildLogbookPage();
    /** The page "Monatsauswertung": month list, driver list and accounting list. */
    void buildMonthlyEvaluationPage();
    /** The page "Telematik": the telematics service's server. */
    void buildTelematicsPage();

    void Geaendert();
    void InitSeiten();
    void fillUsers();
    void fillTenants();
    void LeseEinstellungen();
    void SetSeiteSichtbar(const char *name, bool sichtbar);
    QString GewaehlterBenutzer() const;
    int GewaehlteStufe() const;

    THvbConnection *m_connection;
    const SettingsWindowInputs m_inputs;
    /** The readers offered: the given ones, or those PC/SC lists. */
    QStringList m_readers;
    int m_mandant = 0;
    int m_startSeite = -1;
    int m_geladenerOrt = 0;
    bool m_laden = false;
    bool m_abbruch = false;
    bool m_suche = false; ///< a port search runs: Esc stops it
    TRecZeitGruppen m_zeitGruppen;
    TRecEinstellungenTerminal m_terminal;

    // Selection
    QComboBox *cbBenutzer = nullptr;
    QCheckBox *cbAuswahlMandant = nullptr;
    QComboBox *cbMandant = nullptr;
    QTabWidget *rcEinstellungen = nullptr;
    // Allgemein
    QCheckBox *cbAnzeigeUngesteckterFahrerereignisse = nullptr;
    QCheckBox *cbAuswertungenInLokalerZeit = nullptr;
    QCheckBox *cbAutoreorgImportdateien = nullptr;
    QSpinBox *edAutoReorgTage = nullptr;
    TGanzzahlEdit *edAutoimportSek = nullptr;
    QComboBox *cbArchivierenMandant = nullptr;
    QCheckBox *cbShowFormAutoImport = nullptr;
    QComboBox *cbArchivierenOrt = nullptr;
    QComboBox *cbSerienbrief = nullptr;
    QCheckBox *cbShowArchivierungInfo = nullptr;
    QSpinBox *edSerienbriefRandOben = nullptr;
    QSpinBox *edSerienbriefRandUnten = nullptr;
    QCheckBox *cbCreateFahrerStammsatzFE = nullptr;
    QComboBox *cbHintergrund = nullptr;
    QCheckBox *cbAutoimport = nullptr;
    QLineEdit *edAutoImportVerzeichnis = nullptr;
    QComboBox *cbEMailTyp = nullptr;
    QLineEdit *edEmailServer = nullptr;
    QCheckBox *cbTerminlisteAutoStart = nullptr;
    QSpinBox *edTerminlisteTageRueckwaerts = nullptr;
    QSpinBox *edTerminlisteTageVorwaerts = nullptr;
    QCheckBox *cbTerminlisteKompletteMonate = nullptr;
    // Kartenleser, Fahrzeugeinheit
    QComboBox *cbKartenleser = nullptr;
    QSpinBox *edFEPortDirekt = nullptr;
    QPushButton *bbFEDirektPruefen = nullptr;
    QLabel *paPruefStatusDirekt = nullptr;
    QLabel *paSupervisor = nullptr; // the supervisor's port, and a port taken by another program
    // Scanner
    QComboBox *cbDiscReaderScannerTyp = nullptr;
    QPushButton *bbCalibrateOpticSlim = nullptr;
    QPushButton *bbCleanOpticSlim = nullptr;
    QCheckBox *cbSBBildSpeichern = nullptr;
    QWidget *paOffset = nullptr;
    QCheckBox *cbOffsetActive = nullptr;
    QTimeEdit *edOffsetTime = nullptr;
    QTimeEdit *edOffsetTimeFrom = nullptr;
    QTimeEdit *edOffsetTimeTo = nullptr;
    QCheckBox *cbShowOffsetDlg = nullptr;
    // Terminalstamm
    QSpinBox *edRouterWartezeit = nullptr;
    QSpinBox *edRASWarteZeit = nullptr;
    QSpinBox *edRASGesamtZeit = nullptr;
    QSpinBox *edErrAnzVersuche = nullptr;
    QSpinBox *edErrWartenUebertragung = nullptr;
    QWidget *paTerminalAllgemein = nullptr;
    QCheckBox *cbTerminalDataSpeed = nullptr;
    QCheckBox *cbTerminalFTPServer = nullptr;
    QCheckBox *cbTerminalIndoor = nullptr;
    // Definition Sonstige Zeiten
    std::array<QLineEdit *, 10> edZeitart{};
    std::array<QLineEdit *, 10> edKuerzel{};
    std::array<QComboBox *, 10> edSymbol{};
    QCheckBox *cbSZErfassungInUTC = nullptr;
    // Logbuch
    QCheckBox *cbLogbuchAnzeigeDruck = nullptr;
    QCheckBox *cbLogbuchManuellReorg = nullptr;
    QCheckBox *cbLogbuchAutoReorg = nullptr;
    QSpinBox *edLogbuchAutoReorgInterval = nullptr;
    QComboBox *cbLogbuchAutoReorgZeitpunkt = nullptr;
    QComboBox *cbLogbuchAutoReorgUmfang = nullptr;
    QSpinBox *edLogbuchMinAnzTage = nullptr;
    QLineEdit *edLogbuchLtzReorgAm = nullptr;
    QLineEdit *edLogbuchLtzReorgBis = nullptr;
    QCheckBox *cbLogbuchFleetBoard = nullptr;
    // Monatsauswertung
    QTimeEdit *edAmplitude = nullptr;
    QTimeEdit *edAmplitudeStd = nullptr;
    QTimeEdit *edMehrzeitAmplitude = nullptr;
    QSpinBox *edAnzWoche = nullptr;
    QTimeEdit *edMaxStunden = nullptr;
    QTimeEdit *edMehrzeitAmplitudeMin = nullptr;
    QTimeEdit *edNachtstundenVon = nullptr;
    QTimeEdit *edNachtstundenBis = nullptr;
    QTimeEdit *edBeiKrankheit = nullptr;
    QLineEdit *edBeiKrankheitKZ = nullptr;
    QTimeEdit *edBeiUrlaub = nullptr;
    QLineEdit *edBeiUrlaubKZ1 = nullptr;
    QLineEdit *edBeiUrlaubKZ2 = nullptr;
    QTimeEdit *edBeiFeiertagen = nullptr;
    QLineEdit *edBeiFeiertagenKZ = nullptr;
    QLineEdit *edNormaleArbeitszeitKZ = nullptr;
    QLineEdit *edRuhetagKZ = nullptr;
    QTimeEdit *edStreckenkostenAb = nullptr;
    QDoubleSpinBox *edStreckenkosten = nullptr;
    QTimeEdit *edPraemie1Ab = nullptr;
    QDoubleSpinBox *edPraemie1 = nullptr;
    QTimeEdit *edPraemie2Ab = nullptr;
    QDoubleSpinBox *edPraemie2 = nullptr;
    // Telematik
    QLineEdit *edTMKundenServerName = nullptr;
    QSpinBox *edTMKundenServerPort = nullptr;

    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbEinlesen = nullptr;
};
