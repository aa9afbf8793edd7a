#pragma once

#include <QDialog>

#include <functional>

struct TRecDiscOptions;
class QCheckBox;
class QLabel;
class QSlider;
class QSpinBox;

/**
 * Settings dialog of the evaluation window ("Einstellungen"): scanner brightness, contrast,
 * progress display and colour depth, the recognition difference, the filters before the
 * evaluation, the minimal activity duration and the display quality of the options record.
 */
class TfrmOptions final : public QDialog
{
    Q_OBJECT

public:
    /** The dialog filled from `options`. */
    explicit TfrmOptions(const TRecDiscOptions &options, QWidget *parent = nullptr);

    /** Writes every control into its option. */
    void WriteTo(TRecDiscOptions &options) const;

private:
    QSlider *tbMinDiff;
    QLabel *lblMinDiffVal;
    QSpinBox *udMinActionDuration;
    QSlider *tbBrightness;
    QLabel *lblBrightness;
    QSlider *tbContrast;
    QLabel *lblContrast;
    QCheckBox *cbShowIndicators;
    QCheckBox *cbForce24Bit;
    QCheckBox *cbAutoContrast;
    QCheckBox *cbDistortionFilter;
    QCheckBox *cbMoreKontrast;
    QCheckBox *cbSharpen;
    QSlider *tbInterpolator;
};

/**
 * Shows the settings dialog for `options` (through `run`, the dialog's exec by default); on OK
 * writes the controls back, sets the time display (seconds when the minimal duration is 0) and
 * returns true. On cancel the record is left as it was.
 */
bool ExecuteOptions(TRecDiscOptions &options, QWidget *parent,
                    const std::function<int(TfrmOptions &)> &run = {});
