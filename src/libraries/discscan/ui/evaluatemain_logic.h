#pragma once

#include "evaluateview_logic.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct TRecCalibrateInfo;

/**
 * What the frame of the evaluation window decides without widgets: the working state of each
 * disc, the discs found as part files, which disc commands and "Fertig" are enabled, the time
 * format the options ask for, the display resampler, the caption and the version text.
 */
namespace DiscEval {

/** Working state of one disc of the evaluation window. */
struct TRecBlattState
{
    bool Calibrated = false;
    bool Evaluated = false;
    float CentreX = 0.0F;
    float CentreY = 0.0F;
    double ManualAngle = 0.0;   ///< radians
    double DetectedAngle = 0.0; ///< radians
    Selection DiscSelection;
    float SpeedScaleRadius = 478.0F;
    bool Rotated = false;
    int DiscType = 0; ///< nominal top speed, km/h
    float ScaleFactor = 1.0F;
    int BackgroundLevel = 0; ///< grey level of the scan's background
    /** Spread over the full turn when found: the calibration takes the spreading's centre. */
    bool Adjusted = false;
    float AdjustedCentreX = 0.0F;
    float AdjustedCentreY = 0.0F;

    /** The angle in force: the manual correction plus the detected angle. */
    double Angle() const { return ManualAngle + DetectedAngle; }
};

/** The six discs' states, numbered 1 to 6 as index 0 to 5. */
using BlattStates = std::array<TRecBlattState, 6>;

/** File name of the part picture of disc n. */
QString PartFileName(int n);

/** Number of consecutive part pictures "part1.bmp", "part2.bmp" … (at most six) in `dir`. */
int CountPartFiles(const QString &dir);

/** Disc command n (1 .. 6) is enabled: not in mode 3, disc n in use and n within the count. */
bool BlattEnabled(const TRecCalibrateInfo &info, int discCount, int n);

/**
 * "Fertig" is enabled: no scan runs, at least one disc, and every disc in use among the first
 * `discCount` has rows; `rowCounts[i]` is disc i + 1's count of evaluation rows (in mode 5 its
 * speed peaks).
 */
bool CanFinish(const TRecCalibrateInfo &info, int discCount, const std::vector<int> &rowCounts,
               bool scanRunning);

/** "Scannen" is enabled: not in modes 3, 4 and 5, no scan running, not reading from file. */
bool CanScan(const TRecCalibrateInfo &info, bool scanRunning);

/** The time format byte: 1 (with seconds) when the minimal activity duration is 0, else 0. */
int TimeFormatFor(int minimalDuration);

/** "hh:nn" for format 0, "hh:nn:ss" for format 1, as the times of the tables show them. */
QString TimeDisplayPattern(int timeFormat);

/** Smooth display for the resamplers 2 to 6 (linear and the kernels); 0 and 1 are nearest. */
bool SmoothResampler(int resampler);

/**
 * The window caption: the design caption with its article number replaced by `label` (the
 * design caption itself without a label), then " - " and the scanner name when one is given.
 */
QString MakeCaption(const QString &designCaption, const QString &articleNumber,
                    const QString &label, const QString &scannerName);

/**
 * A setting of the scan module from the user's registry (key SOFTWARE\\HVB\\DROVANA\\DiscReader),
 * `fallback` when it is not set: "SupportAddress" (the problem report's recipient) and
 * "ScannerOptions".
 */
QString ModuleSetting(const QString &name, const QString &fallback = {});

/**
 * The further device options of a scan, "name=value" each, from the setting "ScannerOptions"
 * (separated by ";"); empty parts are left out.
 */
QStringList ScannerExtraOptions();

/**
 * The device that scans when none is named like the scanner name of the call: the one chosen
 * last in the window (setting "Scanner"), else the library's default device
 * (SANE_DEFAULT_DEVICE); empty when neither is set.
 */
QString PreferredScanner();
/** Keeps `device` as the one chosen last; false when the setting cannot be written. */
bool SetPreferredScanner(const QString &device);

/** "DiscReader: 3.2.0.249", with " (" + caller + ")" when a calling program is named. */
QString VersionText(const QString &caller);

} // namespace DiscEval
