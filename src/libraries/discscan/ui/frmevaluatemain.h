#pragma once

#include "discclock.h"
#include "disctables.h"
#include "disctrace.h"
#include "evaluatemain_logic.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct TRecCalibrateInfo;
struct TRecDiscResults;
struct TRecDiscOptions;
class QAction;
class QCheckBox;
class QGroupBox;
class QTimeEdit;
class QLabel;
class QMenu;
class QMenuBar;
class QProgressBar;
class QTabWidget;
class QTableView;
class QTimer;
class QPrinter;
class QPushButton;
class SkinManager;
class TDiscView;
class THDBNavigator;
class TCodeComboBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;
class TprgImgPatternDb;
class TprgImgPatternMatch;
class TPrgImgFilePatternStorage;
enum class FilterAction;
namespace DiscEval {
struct OffsetSettings;
}

/**
 * The modal evaluation window of the scan module: it scans or reads the discs, cuts and
 * calibrates them, evaluates them, lets the user edit the activities on the disc view and
 * hands the results back on "Fertig" (modal result 1) or drops them on "Abbrechen" (2).
 */
class TfrmEvaluateMain final : public QDialog
{
    Q_OBJECT

public:
    /** The records of one execute call; they must outlive the window. */
    TfrmEvaluateMain(TRecCalibrateInfo &calibrateInfo, TRecDiscResults &results,
                     TRecDiscOptions &options, QWidget *parent = nullptr);
    ~TfrmEvaluateMain() override;

    /** The start action execute chose: run through a queued call once the window is shown. */
    void SetStartAction(QAction *action) { m_startAction = action; }
    /** The start action the calibration info asks for (by mode and the read-from-file byte). */
    QAction *StartActionFor() const;

    /** How a print is made: the printer is set up; false cancels (the print dialog by default). */
    using PrintSetup = std::function<bool(QPrinter &printer)>;
    void SetPrintSetup(PrintSetup setup) { m_printSetup = std::move(setup); }

    /** The overlay as the view shows it now, rendered into a picture of the view's size. */
    QImage RenderView();
    /** The current disc picture with its activity band and speed peaks, as it is printed. */
    QImage RenderDiscForPrint();

    /** Prints a picture with text lines above it (first line bold), fitted to the page. */
    void PrintBitmap(const QImage &picture, const QStringList &lines, int fontSize,
                     const QString &fontName, int y);

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct DiscData
    {
        std::vector<DiscEval::Activity> Rows;
        std::vector<DiscEval::Section> Sections;
        std::vector<DiscEval::SpeedPeak> Peaks;
        DiscEval::ColumnState Columns;
    };

    // Frame.
    void BuildActions();
    void BuildMenus();
    void BuildLayout();
    QAction *NewAction(const char *name, const QString &text, const QKeySequence &key = {},
                       const QString &hint = {});
    void AutoExecute();
    void UpdateActions();
    void UpdateCaption();
    void ApplyOptions();
    void ApplySkin();
    void SetBlattNumber(int n);
    void ShowStatus(bool visible, const QString &text, int progress);
    void ShowBitmap(const QImage &picture);
    void ShowError(const QString &text);
    void RefreshTables();
    DiscData &Current();
    DiscEval::TRecBlattState &State();
    int RowCount(int n) const;
    void DisableAllActions();
    void EnableAllActions();
    /** The click of the section creation at the pointer (the limit mode's click). */
    void actLimitingModeExecute();
    /** Shows the page whose clicks the mode belongs to, or leaves the mode. */
    void SetLimitMode(bool on);
    void SetMaxSpeedMode(bool on);

    // Commands of the frame.
    void actBlattExecute(int n);
    void actCloseOKExecute();
    void actCloseCancelExecute();
    void actOptionsExecute();
    void actShowVersionExecute();
    void actSubmitBugExecute();
    void actShowScannedImgExecute();
    void actShowFlatViewExecute();

    // The time offset of the hand-back.
    void BuildOffsetPanel(QVBoxLayout *evaluation);
    void ShowOffsetSettings();
    void cbOffsetActiveClick();
    void edOffsetTimeChange();
    /** The offset settings as the panel shows them now. */
    DiscEval::OffsetSettings OffsetFromControls() const;

    // Acquisition (frmevaluatemain_files.cpp).
    void actScanExecute();
    void actSelectDSExecute();
    void PostscanExecute();
    void actReadFromFileExecute();
    void actLoadFromJPEGExecute();
    void actReadFromBitmapExecute();
    void ImportPicture(const QString &path, bool jpeg);
    void actReadFromEmptyFileExecute();
    void actReadFromPartFileExecute();
    void actSpeedAnalysisOnlyExecute();
    void actFindBlatterExecute();
    /** Finds the discs on the part image; false when it failed (the error was shown). */
    bool FindDiscs();
    /** Chooses the device that scans (the caption names it). */
    void ResolveDevice();
    void CropBlocks(int count);
    void EnableFirstDisc();
    void ClearDiscStates();

    // Calibration and evaluation.
    void actCalibrateExecute();
    void CalibrateFromFingerPrint();
    void SaveFingerPrint();
    void DetectDiscType();
    void AutoFindPlotArea();
    void SaveBlattPosition();
    void actEvaluateExecute();
    void actEvaluateAllExecute();

    // View interaction (frmevaluatemain_view.cpp).
    void ConnectView();
    double DiscAngle() const;
    QPointF CentreInView() const;
    void ImgViewMouseMove(QPoint position);
    void ImgViewMouseDown(Qt::MouseButton button, QPoint position);
    void ImgViewMouseUp(Qt::MouseButton button, QPoint position);
    void ImgViewClick();
    void ImgViewKeyPress(const QString &text);
    bool FormMouseWheel(int delta);
    void InsertSelection(const QString &code);
    void ReplaceType(const QString &code);
    void FindRecord();
    void UpdateAutoScroll(QPoint previous, QPoint current);
    void PageControlChange();
    void Zoom(double scale);
    void actZoomOptimalExecute();
    void Invalidate();

    // Tools on the disc picture (frmevaluatemain_tools.cpp).
    void BuildToolActions();
    void BuildToolMenus(QMenuBar *bar, QMenu *options, QMenu *info, QMenu *popup);
    void UpdateToolActions();
    void actDoManuel_KM_EvalExecute();
    /** The km line r_k of the current disc: 0 without a valid disc (setting is ignored then). */
    float GetKmLineRadius() const;
    void SetKmLineRadius(float radius);
    void MoveEvalStartY(int step);
    void RunFilter(FilterAction action);
    void ShowProcessedImage(const QImage &picture);
    void actCreateEvalBmpExecute();

    // Deleting and correcting rows of the data sets (frmevaluatemain_grid.cpp).
    void BuildGridCommands(QMenu *viewPopup);
    void UpdateGridActions();
    void UpdateLimitCommands();
    void SetGridEditing(bool on);
    std::vector<std::size_t> ChosenRows(QTableView *grid) const;
    void actDeleteSelectedExecute();
    void actDeleteAllExecute();
    void ActivitiesDeleted();
    bool EditActivityCell(int row, int column, const QVariant &value);
    bool EditSpeedPeakCell(int row, const QVariant &value);
    void actDeleteEvaluationLimitExecute();
    void actDeleteSectionExecute();
    void SectionsDeleted();
    void actDeleteMaxSpeedRecExecute();
    void actDeleteAllMaxSpeedRecordExecute();

    // The edit rows and navigators of the activities and speed peaks (frmevaluatemain_edit.cpp).
    enum class EditState { Browse, Edit, Insert };
    void BuildEditRows(QVBoxLayout *evaluation, QVBoxLayout *speed);
    void ShowActivityRow();
    void ShowPeakRow();
    void UpdateNavigators();
    void NavigateActivities(int button);
    void NavigatePeaks(int button);
    bool PostActivity();
    bool PostPeak();
    void cbxBlattTypeChange(int item);

    // Painting and printing (frmevaluatemain_paint.cpp).
    void PaintOverlay(QPainter &painter, const QSize &viewport);
    void PaintDiscOutline(QPainter &painter, const QSize &viewport);
    void PaintPointer(QPainter &painter, const QSize &viewport);
    void PaintSpeedScale(QPainter &painter, const QSize &viewport);
    void PaintStatusText(QPainter &painter, const QSize &viewport);
    void DrawSelection(QImage &target, const DiscEval::Selection &selection, QPointF origin,
                       double scale);
    void DrawSpeedPeaks(QPainter &painter, QPointF origin, double scale, bool forPrint);
    void actPrintExecute();
    void actHardcopyExecute();
    bool ValidDisc() const;

    TRecCalibrateInfo &m_info;
    TRecDiscResults &m_results;
    TRecDiscOptions &m_options;
    QString m_libraryDir;
    QString m_workDir;
    QString m_captionText;
    QString m_caller;
    QString m_scannerName;
    QString m_deviceName;    ///< the device that scans, once chosen
    QString m_deviceCaption; ///< how the caption names it
    bool m_deviceResolved = false;
    int m_discCount = 0;
    int m_currentBlatt = 1;
    int m_rememberedBlatt = 1;
    QPointF m_currentCentre;
    bool m_scanRunning = false;
    int m_scanBackgroundLevel = 0;
    bool m_calibratedDisc = false;
    bool m_evaluatedDisc = false;
    bool m_evaluationChanged = false;
    bool m_manualCalibration = false;
    bool m_limitChecked = false;
    int m_timeFormat = 0;
    double m_holeDiameter = 184.0;
    double m_noseDistance = 115.0;
    double m_smallHole = 93.0;
    QImage m_partImage;
    QImage m_flatImage;
    DiscEval::BlattStates m_states;
    std::array<DiscData, 6> m_discs;
    DiscEval::PageModes m_modes;
    QPoint m_pointer;
    bool m_pointerSeen = false; ///< the pointer has moved over the view
    double m_pointerTime = -1.0;
    double m_markerTime = -1.0;
    QPoint m_scrollSteps;
    QString m_statusText;
    bool m_overlayDirty = true;
    QImage m_overlayCache;
    bool m_printing = false;
    QAction *m_startAction = nullptr;
    PrintSetup m_printSetup;
    std::unique_ptr<SkinManager> m_skin;
    std::unique_ptr<TPrgImgFilePatternStorage> m_patternStorage;
    std::unique_ptr<TprgImgPatternDb> m_patternDb;
    std::unique_ptr<TprgImgPatternMatch> m_patternMatch;

    TDiscView *ImgView = nullptr;
    QTabWidget *PageControl = nullptr;
    QWidget *m_pageSections = nullptr;   ///< page 0 "Bereiche"
    QWidget *m_pageEvaluation = nullptr; ///< page 1 "Auswertung"
    QWidget *m_pageSpeed = nullptr;      ///< page 2 "Geschwindigkeit"
    QTableView *grData = nullptr;
    QTableView *grSum = nullptr;
    QTableView *grSections = nullptr;
    QTableView *grMaxSpeed = nullptr;
    DiscEval::ActivityModel *m_activityModel = nullptr;
    DiscEval::SummaryModel *m_summaryModel = nullptr;
    DiscEval::SectionModel *m_sectionModel = nullptr;
    DiscEval::SpeedPeakModel *m_peakModel = nullptr;
    THDBNavigator *DBNavigator1 = nullptr;
    THDBNavigator *DBNavigator2 = nullptr;
    TCodeComboBox *dbxOp = nullptr;
    QLineEdit *dbeBegin = nullptr, *dbeEnd = nullptr, *dbeKM = nullptr;
    QLineEdit *dbeMaxSpeedTime = nullptr, *dbeMaxSpeedVal = nullptr;
    QComboBox *cbxBlattType = nullptr;
    EditState m_activityEdit = EditState::Browse;
    EditState m_peakEdit = EditState::Browse;
    bool m_showingRow = false; ///< the edit row is being filled, not typed into
    QWidget *paOffset = nullptr;
    QCheckBox *cbOffsetActive = nullptr;
    QGroupBox *gbOffset = nullptr;
    QGroupBox *gbZeitraum = nullptr;
    QLabel *lblOffsetBis = nullptr;
    QTimeEdit *edOffsetTime = nullptr;
    QTimeEdit *edOffsetTimeFrom = nullptr;
    QTimeEdit *edOffsetTimeTo = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblLimitBegin = nullptr;
    QLabel *lblLimitEnd = nullptr;
    QWidget *pnlStatus = nullptr;
    QLabel *lblStatus = nullptr;
    QProgressBar *pbStatus = nullptr;
    QTimer *TimerAutoFindRecord = nullptr;
    QTimer *timerAutoScroll = nullptr;
    QMenu *miDebug = nullptr;
    QMenu *pmGrid = nullptr;

    QAction *actScan, *actSelectDS, *actCloseOK, *actCloseCancel, *actOptions, *actShowVersion,
        *actSubmitBug, *actLoadFromJPEG, *actReadFromBitmap, *actShowScannedImg, *actShowFlatView,
        *actAutoFindPlotArea, *actFindBlatter, *actCalibrate, *actManualCalibration, *actShiftLeft,
        *actShiftRight, *actShiftUp, *actShiftDown, *actRotateCW, *actRotateCCW, *actReadFromFile,
        *actReadFromEmptyFile, *actReadFromPartFile, *actSpeedAnalysisOnly, *actEvaluate,
        *actEvaluateAll, *actLZ, *actBZ, *actPA, *actSO, *actSelLenkzeit, *actSelBereitschaft,
        *actSelArbeit, *actSelPause, *actSelectionInsertMode, *actSelectionReplaceMode,
        *actClearSelection, *actReplaceToLZ, *actReplaceToBZ, *actReplaceToSO, *actReplaceToPA,
        *actAutoFindRec, *actFindRec, *actAutoScroll, *actZoomIn, *actZoomOut, *actZoomActual,
        *actZoomOptimal, *actRotateBitmap, *actSaveFingerPrint, *actLimitingMode,
        *actBegrenzungModus, *actSetMaxSpeedMode, *actPrint, *actHardcopy;
    QAction *actEvaluateBtn, *actEvaulateAll1, *actZoomInBtn, *actZoomOutBtn, *actHardcopyBtn,
        *actDisableAllActions, *actEnableAllActions, *actInitBlattCount, *actFilterTooShortActions,
        *actHi_Quality_Evaluation, *actPreciseEval, *actSaveFlatBitmap, *actSelectionDelete,
        *actSelectionConvertToEvalLimit, *actIsAnimated;
    QAction *actSchauBlattMenu = nullptr, *actOptionsMenu = nullptr, *actFilterMenu = nullptr;
    QAction *actDoManuel_KM_Eval, *actKmLineExpand, *actKmLineShrink, *actIncEvalStartY,
        *actDecEvalStartY, *actShowPlotArea, *actCreateEvalBmp, *actAutoLevels, *actSharpen,
        *actSmooth, *actNoiseFilter, *actIncContrast, *actCrop3Block, *actCrop6Block,
        *actCalibrateFromFingerPrint, *actSaveScannedImg;
    QAction *actDeleteSelected = nullptr, *actDeleteAll = nullptr, *actEnableGridEditing = nullptr,
            *actDeleteEvaluationLimit = nullptr, *actDeleteAllEvaluationsLimits = nullptr,
            *actDeleteSection = nullptr, *actDeleteAllSections = nullptr,
            *actDeleteMaxSpeedRec = nullptr, *actDeleteAllMaxSpeedRecord = nullptr;
    QAction *m_limitSeparator = nullptr;   ///< above the disc submenu of the view's popup
    QPushButton *m_cancelButton = nullptr; ///< gives Alt+B up while the limit commands have it
    std::array<QAction *, 6> actBlatt{};
    std::array<QPushButton *, 6> sbBlatt{};
};
