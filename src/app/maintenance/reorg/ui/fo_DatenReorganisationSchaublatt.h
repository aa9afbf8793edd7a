/*
 * Declares the chart disc variant of ReorgWindow: the base drives the sequence and calls the
 * private overrides, which translate this window's own controls into the input of m_run and start
 * its count and its run.
 */
#pragma once

#include "reorg_window.h"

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
class TfoDatenReorganisationSchaublatt final : public ReorgWindow
{
    Q_OBJECT
public:
    /** `dm` compacts the embedded database; null offers no compaction. */
    explicit TfoDatenReorganisationSchaublatt(const WindowSession &session,
                                              THvbConnection *connection, TfoAbsDMBasis *dm,
                                              QWidget *parent = nullptr);
    ~TfoDatenReorganisationSchaublatt() override;

private:
    void initCriteria() override;
    void updateCriteria() override;
    ReorgRange::Kind rangeKind() const override;
    void fillOwnInput() override;
    int choose() override;
    const char *cancelQuestion() const override;
    QString runText() const override;
    void runReorganisation() override;

    /* Not owned: the destructor does not delete it, so it has to stay valid while the window uses
       it. */
    TfoAbsDMBasis *m_dm;
    /* The type is only forward declared here, which is why the destructor is defined in the source
       file. */
    std::unique_ptr<ChartDiscReorganisation> m_run;

    QCheckBox *cbFahrerFahrzeug = nullptr;
    QRadioButton *cbName = nullptr;
    QRadioButton *cbRegNr = nullptr;
    QLabel *laUmfang = nullptr;
    QComboBox *cbUmfang = nullptr;
    QCheckBox *cbDatenbankKomprimieren = nullptr;
};
