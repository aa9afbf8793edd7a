#pragma once

// The scan-and-evaluate window of analog chart discs: one to three disc lines with date,
// driver, vehicle and odometer, the evaluation through the scan module, the checks and the
// saving of each disc in its own transaction, and the way to the import window.

#include "fo_AbsBasis.h"
#include "fo_Schaublattauswertung_logic.h"
#include "un_SBTypes.h"

#include <array>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;
class THvbConnection;

/** What the opener hands the window. */
struct SchaublattauswertungInputs
{
    /** The folder below which "discreader/" lies; empty: the program's own folder. */
    QString Programmordner;
};

/** Window "Schaublattauswertung" [02200]. */
class TfoSchaublattAuswertung final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoSchaublattAuswertung(const WindowSession &session, THvbConnection *connection,
                                     SchaublattauswertungInputs inputs, QWidget *parent = nullptr);
    ~TfoSchaublattAuswertung() override;

    /** LoadEinstellungen, Init, then modal. */
    int Execute() override;
    void LoadEinstellungen();
    void Init();
    bool CheckPlausibilitaet() override;
    /** The disc object of line n (1 to 3), made on first use. */
    TObjSchaublatt &Schaublatt(int n);
    int Empfangen() const { return m_empfangen; }
    int AnzahlSchaublaetter() const { return m_anzahl; }
    /** "Scannen und &Auswerten". */
    void bbAuswertenClick();
    /** "Schaublätter s&peichern". */
    void bbSpeichernClick();
    /** Saves disc n: 0 saved (or saved before in this window), -1 … -4 as the checks decide. */
    int saveDisc(int n);
    SBAuswertung::TAntwort Antwortzustand() const { return m_antwort; }

protected:
    void FormShow() override;

private:
    struct Line
    {
        QWidget *pa = nullptr;
        QToolButton *sbTagPlus = nullptr, *sbDatenWeitergeben = nullptr;
        QToolButton *sbKartenNr = nullptr, *sbVIN = nullptr;
        QDateEdit *edDatum = nullptr;
        QLineEdit *edKartenNr = nullptr, *edVIN = nullptr;
        QSpinBox *edKMBeginn = nullptr, *edKMEnde = nullptr, *edGefKM = nullptr;
        QLabel *paFahrer = nullptr, *paFahrzeug = nullptr, *paStatus = nullptr;
        QPushButton *bbDetails = nullptr;
        QCheckBox *cbTeam = nullptr;
    };
    void buildLayout();
    QWidget *buildLine(int n);
    void sbSB1Click(int k);
    void ResetAuswertung();
    void showRow(int n);
    void checkDriver(int n, bool meldungen);
    void checkVehicle(int n, bool meldungen);
    void edKartenNrButtonClick(int n);
    void edVINButtonClick(int n);
    void edKMChange(int n);
    void edDatumChange(int n);
    void DatenWeitergeben(int n);
    void bbDetailsClick(int n);
    void bbVerwerfenClick();
    void bbSBImportClick();
    /** "TWAIN..." and Ctrl+Alt+F2 (level 9000 or more): the scan module's source selection. */
    void bbTwainClick();
    void updateButtonsAfterSave(bool alleGespeichert);

    THvbConnection *m_connection;
    SchaublattauswertungInputs m_inputs;
    TRecParamDiscReader m_param;
    TRecSBEinstellungen m_sb;
    TRecTaetigkeitsFarben m_farben;
    int m_anzahl = 1;
    int m_empfangen = 0;
    SBAuswertung::TAntwort m_antwort = SBAuswertung::TAntwort::Start;
    std::array<std::unique_ptr<TObjSchaublatt>, 3> m_discs;
    std::array<bool, 3> m_gespeichert{};
    std::array<bool, 3> m_nichtAusgewertet{};
    std::array<Line, 3> m_lines;
    QPushButton *bbAuswerten = nullptr, *bbSpeichern = nullptr, *bbVerwerfen = nullptr,
                *bbTwain = nullptr, *bbSBImport = nullptr;
    std::array<QToolButton *, 3> sbSB{};
    QCheckBox *cbLetzteGescannte = nullptr;
    QLabel *paVerarbeitung = nullptr;
};
