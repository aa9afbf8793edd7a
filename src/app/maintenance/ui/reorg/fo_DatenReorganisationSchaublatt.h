#pragma once

#include "fr_AbsBasis.h"
#include "reorg_run_controls.h"

#include <memory>

class ChartDiscReorganisation;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class ReorgRangeControls;
class TDatumEdit;
class TfoAbsDMBasis;
class THvbConnection;

/** Window of the reorganisation of chart discs: pictures only, or the discs with their data. */
class TfoDatenReorganisationSchaublatt final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** `dm` compacts the embedded database; null offers no compaction. */
    explicit TfoDatenReorganisationSchaublatt(const WindowSession &session,
                                              THvbConnection *connection, TfoAbsDMBasis *dm,
                                              QWidget *parent = nullptr);
    ~TfoDatenReorganisationSchaublatt() override;

    int Execute() override;
    void Init();
    void bbAuswahlClick();
    void bbStartClick();
    void bbAbbrechenClick();
    bool CheckPlausibilitaet() override;

private:
    void criteriaChanged();
    void fillInput();
    int rangeKind() const;

    THvbConnection *m_connection;
    TfoAbsDMBasis *m_dm;
    std::unique_ptr<ChartDiscReorganisation> m_run;
    bool m_initialised = false;
    int m_count = 0;

    QGroupBox *gbVorgaben = nullptr;
    QCheckBox *cbFahrerFahrzeug = nullptr;
    QRadioButton *cbName = nullptr;
    QRadioButton *cbRegNr = nullptr;
    ReorgRangeControls *m_ranges = nullptr;
    QCheckBox *cbZeitraum = nullptr;
    TDatumEdit *edZeitraumVon = nullptr;
    TDatumEdit *edZeitraumBis = nullptr;
    QLabel *laUmfang = nullptr;
    QComboBox *cbUmfang = nullptr;
    QCheckBox *cbDatenbankKomprimieren = nullptr;
    ReorgRunControls m_runControls;
};
