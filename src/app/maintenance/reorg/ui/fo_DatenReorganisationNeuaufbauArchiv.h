#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class ArchiveRebuild;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TfoAbsDMBasis;
class THvbConnection;
class tuBenutzer;

/**
 * Window of the rebuild of the archive rows from the archive folders: all or chosen tenants,
 * an optional backup first, the protocol and the progress over tenants and files.
 */
class TfoDatenReorganisationNeuaufbauArchiv final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoDatenReorganisationNeuaufbauArchiv(const WindowSession &session,
                                                   THvbConnection *connection, TfoAbsDMBasis *dm,
                                                   QWidget *parent = nullptr);
    ~TfoDatenReorganisationNeuaufbauArchiv() override;

    /** Lists the tenants, all ticked, then the window modally. */
    int Execute() override;
    /** The tenant list without showing the window (Execute runs it first). */
    void Init();
    /** "Reorganisation starten": checks, question, then the run. */
    void bbStartClick();
    bool CheckPlausibilitaet() override;
    ArchiveRebuild &Run() { return *m_run; }

private:
    void cbAlleMandantenClick();
    void clbMandantenClickCheck();
    void alleMarkieren(bool an);
    void bbAbbrechenClick();
    void fillRun();

    THvbConnection *m_connection;
    TfoAbsDMBasis *m_dm;
    std::unique_ptr<ArchiveRebuild> m_run;
    std::unique_ptr<tuBenutzer> m_benutzer;
    bool m_initialised = false;

    QGroupBox *gbVorgaben = nullptr;
    QRadioButton *cbAlleMandanten = nullptr;
    QRadioButton *cbEinzelneMandanten = nullptr;
    QListWidget *clbMandanten = nullptr;
    QCheckBox *cbDatenbankBackup = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
    QFrame *paStatus = nullptr;
    QLabel *paStatusText = nullptr;
    QProgressBar *pbGesamt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbAbbrechen = nullptr;
};
