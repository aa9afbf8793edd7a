#pragma once

#include "fr_AbsBasis.h"

#include <memory>
#include <vector>

class DigitalDataReorganisation;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class ReorgRangeControls;
class TDatumEdit;
class THvbConnection;
struct TObjDatei;

/**
 * Window of the reorganisation of digital data: the archive files of the tenant up to a cut-off
 * day are listed, optionally packed and deleted with their rows.
 */
class TfoDatenReorganisation final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoDatenReorganisation(const WindowSession &session, THvbConnection *connection,
                                    QWidget *parent = nullptr);
    ~TfoDatenReorganisation() override;

    /** Presets, lists and the window modally. */
    int Execute() override;
    /** The presets and range lists without showing the window (Execute runs it first). */
    void Init();
    /** "Daten auswählen": checks, then the listing. */
    void bbAuswahlClick();
    /** "Reorganisation starten": question, then the run. */
    void bbStartClick();
    bool CheckPlausibilitaet() override;
    const DigitalDataReorganisation &Run() const { return *m_run; }

protected:
    void FormShow() override;

private:
    void cbFahrerFahrzeugClick();
    void cbNameClick();
    void criteriaChanged();
    void clearList();
    void updateStart();
    void showProtocol();

    THvbConnection *m_connection;
    std::unique_ptr<DigitalDataReorganisation> m_run;
    std::vector<TObjDatei> m_files;
    bool m_loaded = false;
    bool m_initialised = false;

    QGroupBox *gbVorgaben = nullptr;
    QLabel *laBisDatum = nullptr;
    TDatumEdit *edBisDatum = nullptr;
    QLabel *laHinweis = nullptr;
    QCheckBox *cbArchivdateienSichern = nullptr;
    QCheckBox *cbFahrerFahrzeug = nullptr;
    QRadioButton *cbName = nullptr;
    QRadioButton *cbRegNr = nullptr;
    ReorgRangeControls *m_ranges = nullptr;
    QTabWidget *rcSeiten = nullptr;
    QTreeWidget *lvDateien = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
    QFrame *paStatus = nullptr;
    QLabel *paStatusInfo = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbStart = nullptr;
};
