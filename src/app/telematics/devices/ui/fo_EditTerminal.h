/*
 * Declares the edit dialog for one terminal row, split into building the controls, record steps
 * that override the base class, and handlers that keep dependent controls in step. A row travels
 * from the table object into m_gelesen, from there into the controls, and on taking over into the
 * table object's record, which is then written. The private flag m_zeigeSatz marks the time in
 * which the program itself fills the controls, so that this is not taken for input.
 */
#pragma once

#include "fo_AbsCustomSubEdit.h"

#include <array>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class THvbConnection;
class tuTerminal;
/* These types are just named here. A source file that creates the dialog's vectors or pointers
   needs their full definitions, which is why constructor and destructor are not inline. */
struct TerminalLand;
struct TerminalSprache;
struct TRecTerminal;

/**
 * Edit dialog of one download terminal (a DataSpeed terminal, an FTP server that collects
 * files or an indoor download terminal) with its connection, account, configuration and
 * indoor settings.
 */
class TfoEditTerminal final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditTerminal(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr);
    ~TfoEditTerminal() override;

    /* Fills the lists of terminal types and indoor languages; ZeigeSatz selects rows in them and
       would find none before this has run. */
    void BeforeExecute() override;
    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    /* Calls UebernehmeSatz itself before checking, except when deleting, so the record it judges
       is the current input. */
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;

    /** The folder of the indoor terminal's language files (lng/VDODT of the program). */
    QString IndoorSprachOrdner;

private:
    void baueBasisdaten(QWidget *seite);
    void baueFTP(QWidget *seite);
    void baueRAS(QWidget *seite);
    void baueDataSpeed(QWidget *seite);
    void baueIndoor(QWidget *seite);
    void verbinde();

    /* The handlers run on a choice by the user and are also called directly after the program has
       set a list, since setCurrentIndex does not send the activated signal they are connected to. */
    void cbTerminalTypChange();
    void cbVerbindungstypChange();
    void cbIndoorAbrufMethodeChange();
    void cbCountryTableChange();
    void zeigeSprachcode();
    void zeigeWillkommen();
    void zeigeLogFelder();
    void edIndoorComPortButtonClick();
    void bbUebernahmeDownloadTerminalClick();
    void fuelleLaenderUndSprachen();
    /* Yields 0 when no type is selected, because the empty data converts to 0. */
    int terminalTyp() const;
    int ausrichtung() const;
    void setzeAusrichtung(int wert);
    /* Counterpart of uebernehmeIndoor; a field added to one belongs in the other as well. */
    void zeigeIndoor(const TRecTerminal &r);
    void uebernehmeIndoor(TRecTerminal &r) const;
    bool rechtAendern() const;

    /* Not owned: the dialog does not delete it. It stands before m_tabelle because members are
       initialised in this order and the table object is built from it. */
    THvbConnection *m_connection;
    std::unique_ptr<tuTerminal> m_tabelle;
    /** The row as read: columns the dialog does not show keep their values. */
    std::unique_ptr<TRecTerminal> m_gelesen;
    /* Same order as the rows of cbCountryTable, and m_sprachen likewise for cbLanguageTable; a
       list position is used directly as an index. */
    std::vector<TerminalLand> m_laender;
    std::vector<TerminalSprache> m_sprachen;
    /* True while controls are being filled from a record; changes are then not reported. */
    bool m_zeigeSatz = false;

    QTabWidget *rcDaten = nullptr;
    QWidget *tsBasisdaten = nullptr;
    QWidget *tsFTP = nullptr;
    QWidget *tsRAS = nullptr;
    QWidget *rcKonfiguration = nullptr;
    QScrollArea *tsIndoor = nullptr;

    QLineEdit *edTerminal = nullptr;
    QLineEdit *edTerminalBez = nullptr;
    QComboBox *cbTerminalTyp = nullptr;
    std::array<QSpinBox *, 4> edIPAdresse{};
    QComboBox *cbVerbindungstyp = nullptr;
    QCheckBox *cbRouterWarten = nullptr;
    QTimeEdit *edAbrufZeit1 = nullptr;
    QTimeEdit *edAbrufZeit2 = nullptr;
    QSpinBox *edAbrufIntervall = nullptr;
    QLineEdit *edLtzAbruf = nullptr;
    QLineEdit *edLtzAbrufZeit = nullptr;
    QLineEdit *edErfDatum = nullptr;
    QLineEdit *edErfBenutzer = nullptr;
    QLineEdit *edUpdDatum = nullptr;
    QLineEdit *edUpdBenutzer = nullptr;
    QPushButton *bbUebernahmeDownloadTerminal = nullptr;

    QLineEdit *edFTPBenutzer = nullptr;
    QLineEdit *edFTPPasswort = nullptr;
    QLineEdit *edFTPPfad = nullptr;
    QSpinBox *edFTPPort = nullptr;
    QCheckBox *cbFTPSystemFilesNotUseful = nullptr;

    QLineEdit *edRASVerbindung = nullptr;
    QLineEdit *edRASTelNr = nullptr;
    QLineEdit *edRASBenutzer = nullptr;
    QLineEdit *edRASPasswort = nullptr;

    QSpinBox *edMachineGroupID = nullptr;
    QSpinBox *edMachineID = nullptr;
    QComboBox *cbCountryTable = nullptr;
    QComboBox *cbLanguageTable = nullptr;
    QLineEdit *edShowLanguageID = nullptr;
    QLineEdit *edTrennerDezimal = nullptr;
    QLineEdit *edTrennerTausender = nullptr;
    QComboBox *cbZeitzone = nullptr;
    QComboBox *cbSommerzeit = nullptr;
    QCheckBox *cbWhitelist = nullptr;
    QCheckBox *cbMoveFilesToMemStick = nullptr;
    QCheckBox *cbDownloadkeyAccessAllCards = nullptr;
    QCheckBox *cbDSSystemFilesNotUseful = nullptr;
    QSpinBox *edDoorOpenerActivationTime = nullptr;
    QCheckBox *cbAutoDeleteLogFiles = nullptr;
    QSpinBox *ednLogfilesToBeKept = nullptr;
    QCheckBox *cbExportLogFiles = nullptr;
    std::array<QLineEdit *, 4> edWelcomeScreenLine{};
    /* Button ids: 0 centred, 1 left, 2 right. */
    QButtonGroup *rgAusrichtung = nullptr;
    QPlainTextEdit *mmPreviewWelcomeScreen = nullptr;

    std::array<QLineEdit *, 6> edIndoorMacAdresse{};
    QComboBox *cbIndoorZeitzone = nullptr;
    QComboBox *cbIndoorSommerzeitDelta = nullptr;
    QCheckBox *cbIndoorSommerzeit = nullptr;
    QSpinBox *edIndoorMaxTageArchiv = nullptr;
    QSpinBox *edIndoorMinSpeicherFrei = nullptr;
    QComboBox *cbIndoorSprachKz = nullptr;
    QComboBox *cbIndoorAbrufMethode = nullptr;
    QSpinBox *edIndoorComPort = nullptr;
    QPushButton *bbIndoorComPort = nullptr;
    std::array<QSpinBox *, 4> edIndoorIPAdresse{};
    std::array<QSpinBox *, 4> edIndoorSubnetMaske{};
    std::array<QSpinBox *, 4> edIndoorGateway{};
    /* Shows the column CtrlPort, while the field below it shows IndoorTCPDatenport. */
    QSpinBox *edIndoorTCPDatenport = nullptr;
    QSpinBox *edIndoorTCPDatenportNeu = nullptr;
    QLineEdit *edIndoorGPRSAccessPoint = nullptr;
    QLineEdit *edIndoorGPRSBenutzer = nullptr;
    QLineEdit *edIndoorGPRSPasswort = nullptr;
    QLineEdit *edIndoorGPRSHostAdresse = nullptr;
    QSpinBox *edIndoorGPRSHostPort = nullptr;
    QLineEdit *edIndoorGPRSDnsServer = nullptr;
    QTimeEdit *edIndoorGPRSAccessVon = nullptr;
    QTimeEdit *edIndoorGPRSAccessBis = nullptr;
    QCheckBox *cbIndoorMoveFilesToMemStick = nullptr;
    QCheckBox *cbIndoorSystemFilesNotUseful = nullptr;
    /* Index i stands for bit i of IndoorDisplayOptions. */
    std::array<QCheckBox *, 6> cbIndoorDisplayOption{};
    QSpinBox *edIndoorDisplayDuration = nullptr;
    QSpinBox *edIndoorDisplayNextDL = nullptr;
};
