#pragma once

#include "fo_AbsBasis.h"
#include "fo_LogbuchFSSichtkontrolle_logic.h"
#include "fo_Logbuch_logic.h"

#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class THvbConnection;

/**
 * The recorded driving-licence visual checks by tenant, recording user, acceptance and time
 * span; they are printed and exported, and in the acceptance layout marked read.
 */
class TfoLogbuchFSSichtkontrolle final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoLogbuchFSSichtkontrolle(const WindowSession &session, QWidget *parent = nullptr,
                                        THvbConnection *connection = nullptr);
    ~TfoLogbuchFSSichtkontrolle() override;

    // What the opener sets before Execute with the preset.
    QString VorgabeBenutzer;
    int VorgabeMandant = 0;
    double VorgabeVon = 0;
    double VorgabeBis = 0;
    int VorgabeUmfang = 0;

    int Execute() override { return Execute(false); }
    /** Shows the window; with the preset it reads the user's open checks for acceptance. */
    int Execute(bool Vorgabe);
    bool CheckPlausibilitaet() override;
    /** Reads the selection into the grid ((111) when nothing is found, (067) when stopped). */
    bool LeseDaten();
    /** Marks every listed check accepted after asking. */
    void Akzeptieren();
    int Zeilen() const { return int(m_zeilen.size()); }

private:
    SichtkontrolleAuswahl auswahl() const;
    void vorbereiten();
    void auswahlGeaendert();
    void fuelleGrid();
    void bbAbbrechenClick();
    void bbDruckenClick();
    void pmExportClick();

    THvbConnection *m_connection;
    std::vector<SichtkontrolleZeile> m_zeilen;
    std::vector<LogbuchEintrag> m_benutzer;
    bool m_geaendert = true;
    bool m_liest = false;
    bool m_abbrechen = false;
    bool m_vorgabe = false; ///< the preset fills the filters: no selection change
    QTabWidget *pcAuswahl = nullptr;
    QWidget *gbAuswahl = nullptr;
    QCheckBox *cbMandant = nullptr;
    QComboBox *edMandant = nullptr;
    QComboBox *cbSortierung = nullptr;
    QCheckBox *cbBenutzer = nullptr;
    QListWidget *lbBenutzer = nullptr;
    QCheckBox *cbUmfang = nullptr;
    QComboBox *edUmfang = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateTimeEdit *edVon = nullptr;
    QDateTimeEdit *edBis = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbrechen = nullptr;
    QPushButton *bbDrucken = nullptr;
    QPushButton *bbAkzeptieren = nullptr;
    QTableWidget *sgDaten = nullptr;
    QAction *pmExport = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
};
