// The frame of the evaluation window: its actions and menus, the layout, showing and the start
// action, the disc switch, the options, skin and version, the problem report and closing.
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "discfinding.h"
#include "discimage.h"
#include "discresults.h"
#include "discview.h"
#include "evaluatecells.h"
#include "frmoptions.h"
#include "prgImgPatternMatching.h"
#include "problemreport_logic.h"
#include "skins.h"
#include "tu_hcomplib_text.h"
#include "uplang.h"
#include "uplang_forms.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

namespace {

QString WideText(const TRecWideBuffer &buffer)
{
    if (!buffer.Text || buffer.Capacity < 0)
        return {};
    int length = 0;
    while (length <= buffer.Capacity && buffer.Text[length] != 0)
        ++length;
    return QString::fromUtf16(buffer.Text, length);
}

// The caption as designed: the article number stands where a caller's label goes.
const QString ArticleNumber = QStringLiteral("DR-32000");
const QString DesignCaption =
    QStringLiteral(" ") + ArticleNumber + QStringLiteral(" DiscReader-Auswertung");

double Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return QDate(1899, 12, 30).daysTo(now.date()) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

/**
 * Shows the date-time values of a grid column in a pattern of the date formatter; with an
 * input mask an editable cell is corrected as that text, which goes to the model as typed.
 */
class TimeDelegate final : public TCellColourDelegate
{
public:
    TimeDelegate(QString pattern, QString mask, QObject *parent)
        : TCellColourDelegate(parent), m_pattern(std::move(pattern)), m_mask(std::move(mask))
    {
    }
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.typeId() != QMetaType::Double)
            return QStyledItemDelegate::displayText(value, locale);
        return FormatDateTimePattern(m_pattern, value.toDouble());
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (m_mask.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("edCell"));
        editor->setInputMask(m_mask);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && !m_mask.isEmpty())
            line->setText(displayText(index.data(Qt::EditRole), QLocale()));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && !m_mask.isEmpty())
            model->setData(index, line->text());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    QString m_pattern;
    QString m_mask;
};

void SetTimeColumns(QTableView *grid, std::initializer_list<int> columns, const QString &pattern,
                    const QString &mask = {})
{
    for (const int column : columns) {
        QAbstractItemDelegate *old = grid->itemDelegateForColumn(column);
        grid->setItemDelegateForColumn(column, new TimeDelegate(pattern, mask, grid));
        delete old;
    }
}

} // namespace

TfrmEvaluateMain::TfrmEvaluateMain(TRecCalibrateInfo &calibrateInfo, TRecDiscResults &results,
                                   TRecDiscOptions &options, QWidget *parent)
    : QDialog(parent), m_info(calibrateInfo), m_results(results), m_options(options)
{
    setObjectName(QStringLiteral("frmEvaluateMain"));
    setWindowTitle(DesignCaption);
    m_libraryDir = WideText(m_info.LibraryDir);
    m_workDir = WideText(m_info.WorkDir);
    m_caller = WideText(m_info.Caller);
    m_scannerName = WideText(m_info.CaptionSuffix);
    for (DiscEval::TRecBlattState &state : m_states)
        state = {};
    BuildActions();
    BuildLayout();
    BuildMenus();
    ConnectView();
    ImgView->SetBackground(Qt::black);
    ImgView->SetLayerVisible(TDiscView::StatusText, false);
    pnlStatus->setVisible(false);
    // Without a start action the discs are those whose part pictures lie in the working folder.
    actInitBlattCount->trigger();
    miDebug->menuAction()->setVisible(false);
    PageControl->setCurrentIndex(0);
    PageControlChange();
    ApplyOptions();
    UpdateActions();
    resize(1200, 820);
}

TfrmEvaluateMain::~TfrmEvaluateMain() = default;

void TfrmEvaluateMain::DetectDiscType()
{
    if (m_info.MaxSpeedAvailable == 0 || m_partImage.isNull())
        return;
    if (!m_patternMatch) {
        m_patternStorage = std::make_unique<TPrgImgFilePatternStorage>();
        m_patternStorage->patternDbDir = QDir(m_libraryDir).filePath(QStringLiteral("db"));
        m_patternDb = std::make_unique<TprgImgPatternDb>();
        m_patternDb->SetStorage(m_patternStorage.get());
        m_patternDb->Load(); // a missing database knows no label: every disc reads as 125
        m_patternMatch = std::make_unique<TprgImgPatternMatch>();
        m_patternMatch->patterns = m_patternDb.get();
    }
    State().DiscType =
        DiscFinding::DetectDiscType(m_partImage, m_currentCentre, *m_patternMatch).Type;
}

void TfrmEvaluateMain::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (property("shown").toBool())
        return;
    setProperty("shown", true);
    const QString language = WideText(m_info.Language);
    if (!language.isEmpty()) {
        SetLanguageCode(language);
        SetLanguageDir(WideText(m_info.LanguageDir));
        TranslateForm(this);
    }
    const QString label = WideText(m_info.Label);
    if (!label.isEmpty()) {
        m_captionText = DiscEval::MakeCaption(DesignCaption, ArticleNumber, label, {});
        UpdateCaption();
    }
    ShowOffsetSettings();
    ApplySkin();
    QMetaObject::invokeMethod(this, &TfrmEvaluateMain::AutoExecute, Qt::QueuedConnection);
}

QAction *TfrmEvaluateMain::StartActionFor() const
{
    if (m_info.Mode == 3)
        return actReadFromEmptyFile;
    if (m_info.Mode == 4)
        return actReadFromPartFile;
    if (m_info.Mode == 5)
        return actSpeedAnalysisOnly;
    if (m_info.ReadFromFile != 0)
        return actReadFromFile;
    return actScan;
}

void TfrmEvaluateMain::AutoExecute()
{
    // A window closed before its start action came to run starts nothing.
    if (m_startAction && isVisible())
        m_startAction->trigger();
    UpdateActions();
}

void TfrmEvaluateMain::UpdateCaption()
{
    QString caption = m_captionText.isEmpty() ? windowTitle().section(QStringLiteral(" - "), 0, 0)
                                              : m_captionText;
    // The device that scans, once it is chosen; never the scanner name of the call, which
    // names a model, not a device of this machine.
    if (!m_deviceCaption.isEmpty())
        caption += QStringLiteral(" - ") + m_deviceCaption;
    setWindowTitle(caption);
}

void TfrmEvaluateMain::ApplySkin()
{
    if (!m_skin)
        m_skin = std::make_unique<SkinManager>();
    SetSkin(m_skin.get(), m_info.Skin, static_cast<std::int8_t>(m_info.SkinSaturation),
            static_cast<std::int8_t>(m_info.SkinHue));
}

void TfrmEvaluateMain::ApplyOptions()
{
    m_timeFormat = DiscEval::TimeFormatFor(m_options.MinActionDuration);
    m_options.TimeDisplay = static_cast<std::uint8_t>(m_timeFormat);
    m_activityModel->SetColumns(DiscEval::ActivityColumns(m_timeFormat));
    const QString time = DiscEval::TimeDisplayPattern(m_timeFormat);
    SetTimeColumns(grData, {1, 2}, time, DiscEval::TimeEditMask(m_timeFormat));
    SetTimeColumns(grData, {3}, time);
    SetTimeColumns(grSum, {1}, time);
    SetTimeColumns(grSections, {1, 2}, GetDatumFormat() + QLatin1Char(' ') + time);
    SetTimeColumns(grMaxSpeed, {0}, GetDatumFormat() + QLatin1Char(' ') + time);
    SetTimeColumns(grMaxSpeed, {2}, time);
    const bool speeds = m_info.MaxSpeedAvailable != 0;
    actSetMaxSpeedMode->setVisible(speeds);
    actSetMaxSpeedMode->setEnabled(speeds);
    PageControl->setTabVisible(PageControl->indexOf(m_pageSpeed), speeds || m_info.Mode == 5);
    ImgView->SetSmooth(DiscEval::SmoothResampler(m_options.Resampler));
    m_overlayDirty = true;
    ImgView->viewport()->update();
}

DiscEval::TRecBlattState &TfrmEvaluateMain::State()
{
    const int n = m_currentBlatt >= 1 && m_currentBlatt <= 6 ? m_currentBlatt : 1;
    return m_states[static_cast<std::size_t>(n - 1)];
}

TfrmEvaluateMain::DiscData &TfrmEvaluateMain::Current()
{
    const int n = m_currentBlatt >= 1 && m_currentBlatt <= 6 ? m_currentBlatt : 1;
    return m_discs[static_cast<std::size_t>(n - 1)];
}

int TfrmEvaluateMain::RowCount(int n) const
{
    const DiscData &disc = m_discs[static_cast<std::size_t>(n - 1)];
    return static_cast<int>(m_info.Mode == 5 ? disc.Peaks.size() : disc.Rows.size());
}

void TfrmEvaluateMain::RefreshTables()
{
    if (m_currentBlatt < 1) {
        m_activityModel->SetRows({});
        m_summaryModel->SetRows({});
        m_sectionModel->SetRows({});
        m_peakModel->SetRows({});
    } else {
        DiscData &disc = Current();
        m_activityModel->SetRows(disc.Rows);
        m_summaryModel->SetRows(DiscEval::BuildSummary(disc.Rows));
        m_sectionModel->SetRows(disc.Sections);
        m_peakModel->SetRows(disc.Peaks);
    }
    m_overlayDirty = true;
    UpdateActions();
    ShowActivityRow();
    ShowPeakRow();
}

void TfrmEvaluateMain::UpdateActions()
{
    std::vector<int> counts;
    for (int n = 1; n <= 6; ++n)
        counts.push_back(RowCount(n));
    const int mode = m_info.Mode;
    actCloseOK->setEnabled(DiscEval::CanFinish(m_info, m_discCount, counts, m_scanRunning));
    actCloseCancel->setEnabled(!m_scanRunning);
    actScan->setEnabled(DiscEval::CanScan(m_info, m_scanRunning));
    actScan->setVisible(mode != 3);
    for (int n = 1; n <= 6; ++n) {
        const bool on = DiscEval::BlattEnabled(m_info, m_discCount, n);
        actBlatt[n - 1]->setEnabled(on);
        sbBlatt[n - 1]->setEnabled(on);
        sbBlatt[n - 1]->setChecked(actBlatt[n - 1]->isChecked());
    }
    actSubmitBug->setEnabled(mode != 3);
    actLoadFromJPEG->setVisible(mode != 3);
    actReadFromBitmap->setVisible(mode != 3);
    actAutoFindPlotArea->setVisible(mode != 3);
    actFindBlatter->setEnabled(m_currentBlatt == -1);
    actCalibrate->setEnabled(m_currentBlatt > 0);
    actCalibrate->setVisible(mode != 3);
    actManualCalibration->setEnabled(m_currentBlatt > 0);
    for (QAction *evaluate : {actEvaluate, actEvaluateBtn}) {
        evaluate->setEnabled(mode != 3 && m_discCount >= 1 && m_currentBlatt > 0 && mode != 5);
        evaluate->setVisible(mode != 3);
    }
    int inUse = 0;
    for (const TRecCalibrateDisc &disc : m_info.Discs)
        inUse += disc.InUse != 0 ? 1 : 0;
    actEvaluateAll->setEnabled(inUse >= 2 && m_discCount >= 1 && mode != 5 && mode != 3);
    actEvaluateAll->setVisible(mode != 3);
    const bool selection = m_currentBlatt > 0 && State().DiscSelection.Present;
    for (QAction *action :
         {actLZ, actBZ, actPA, actSO, actSelLenkzeit, actSelBereitschaft, actSelArbeit, actSelPause,
          actSelectionInsertMode, actSelectionReplaceMode, actSelectionDelete,
          actSelectionConvertToEvalLimit})
        action->setEnabled(selection);
    if (!m_scanRunning)
        actClearSelection->setEnabled(selection);
    const bool rows = m_currentBlatt > 0 && !Current().Rows.empty();
    for (QAction *action : {actReplaceToLZ, actReplaceToBZ, actReplaceToSO, actReplaceToPA})
        action->setEnabled(rows);
    actFindRec->setEnabled(!actAutoFindRec->isChecked());
    for (QAction *action : {actZoomIn, actZoomOut, actZoomInBtn, actZoomOutBtn}) {
        action->setEnabled(!m_scanRunning);
        action->setVisible(mode != 3);
    }
    actShowFlatView->setEnabled(m_currentBlatt > 0 && State().Evaluated);
    for (QAction *hardcopy : {actHardcopy, actHardcopyBtn}) {
        hardcopy->setEnabled(!m_scanRunning && mode != 3);
        hardcopy->setVisible(mode != 3);
    }
    actPrint->setEnabled(!m_scanRunning && m_currentBlatt > 0);
    UpdateToolActions();
    UpdateGridActions();
}

void TfrmEvaluateMain::DisableAllActions()
{
    for (QAction *action :
         {actScan, actSelectDS, actZoomIn, actZoomInBtn, actZoomOut, actZoomOutBtn, actZoomActual,
          actCalibrate, actEvaluate, actEvaluateBtn, actCloseOK, actCloseCancel})
        action->setEnabled(false);
    for (QAction *action : actBlatt)
        action->setEnabled(false);
}

void TfrmEvaluateMain::EnableAllActions()
{
    for (QAction *action : {actScan, actSelectDS, actZoomIn, actZoomOut, actZoomActual,
                            actCalibrate, actEvaluate, actEvaluateBtn, actCloseOK, actCloseCancel})
        action->setEnabled(true);
    UpdateActions();
}

void TfrmEvaluateMain::ShowStatus(bool visible, const QString &text, int progress)
{
    if (progress >= 0)
        pbStatus->setValue(progress);
    else
        pbStatus->setValue(pbStatus->value() - progress);
    if (text != QLatin1String("~~~"))
        lblStatus->setText(text);
    pnlStatus->setVisible(visible);
    m_statusText = visible ? lblStatus->text() : QString();
    ImgView->SetLayerVisible(TDiscView::StatusText, visible);
    QCoreApplication::processEvents();
}

void TfrmEvaluateMain::ShowBitmap(const QImage &picture)
{
    ImgView->SetPicture(picture);
    actZoomOptimalExecute();
}

void TfrmEvaluateMain::ShowError(const QString &text)
{
    ShowUserMessage(text, mtError, {mbOK});
}

void TfrmEvaluateMain::actBlattExecute(int n)
{
    for (int i = 1; i <= 6; ++i)
        actBlatt[i - 1]->setChecked(i == n);
    SetBlattNumber(n);
    UpdateActions();
}

void TfrmEvaluateMain::SetBlattNumber(int n)
{
    m_overlayDirty = true;
    m_calibratedDisc = false;
    m_evaluatedDisc = false;
    ImgView->SetLayerVisible(TDiscView::Overlay, false);
    ImgView->SetLayerVisible(TDiscView::Pointer, false);
    if (m_currentBlatt > 0) {
        State().CentreX = static_cast<float>(m_currentCentre.x());
        State().CentreY = static_cast<float>(m_currentCentre.y());
        TRecCalibrateDisc &entry = m_info.Discs[m_currentBlatt - 1];
        entry.CentreX = State().CentreX;
        entry.CentreY = State().CentreY;
    }
    m_currentBlatt = n;
    m_activityEdit = EditState::Browse;
    m_peakEdit = EditState::Browse;
    DiscEval::TRecBlattState &state = State();
    const TRecCalibrateDisc &entry = m_info.Discs[n - 1];
    // "dddd, dd.mm.yyyy": the weekday's German name, then the date.
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(entry.Date)));
    lblDate->setText(QLocale(QLocale::German).dayName(date.dayOfWeek()) + QStringLiteral(", ") +
                     FormatDateTimePattern(QStringLiteral("dd'.'mm'.'yyyy"), entry.Date));
    lblLimitBegin->setText(FormatDateTimePattern(GetZeitFormat(), entry.LimitBegin));
    lblLimitEnd->setText(FormatDateTimePattern(GetZeitFormat(), entry.LimitEnd));
    ImgView->SetBackground(state.BackgroundLevel < 128 ? Qt::black : Qt::white);

    const QString path = QDir(m_workDir).filePath(DiscEval::PartFileName(n));
    QString error;
    m_partImage = DiscImage::LoadGreyImage(path, &error);
    if (m_partImage.isNull()) {
        RefreshTables();
        ShowError(QFileInfo::exists(path)
                      ? error
                      : TranslateText("(001) Datei %s konnte nicht gefunden werden.")
                            .replace(QLatin1String("%s"), path));
        return;
    }
    m_currentCentre = QPointF(m_partImage.width() / 2.0, m_partImage.height() / 2.0);
    DiscData &disc = Current();
    const int mode = m_info.Mode;
    if (mode != 0 && mode != 3) {
        if (state.Calibrated) {
            m_currentCentre = QPointF(state.CentreX, state.CentreY);
            m_evaluatedDisc = state.Evaluated;
            state.Rotated = false;
            m_calibratedDisc = true;
            ShowBitmap(m_partImage);
        } else {
            m_currentCentre = QPointF(entry.CentreX, entry.CentreY);
            state.ManualAngle = entry.Angle;
            ShowBitmap(m_partImage);
            disc.Rows.clear();
            state.Rotated = false;
            CalibrateFromFingerPrint();
            state.Calibrated = true;
            m_calibratedDisc = true;
            state.CentreX = static_cast<float>(m_currentCentre.x());
            state.CentreY = static_cast<float>(m_currentCentre.y());
        }
    } else if (state.Calibrated) {
        m_currentCentre = QPointF(state.CentreX, state.CentreY);
        ShowBitmap(m_partImage);
        state.Rotated = true; // the saved part picture is the upright one
        m_calibratedDisc = true;
    } else {
        ShowBitmap(m_partImage);
        disc.Rows.clear();
        state.Rotated = false;
        actCalibrateExecute();
    }
    actShowScannedImg->setChecked(false);
    actShowFlatView->setChecked(false);
    ImgView->SetLayerVisible(TDiscView::Overlay, true);
    ImgView->SetLayerVisible(TDiscView::Pointer, !m_manualCalibration);
    if (!state.Evaluated && mode != 3) {
        PageControl->setCurrentIndex(0);
        PageControlChange();
    }
    if (state.DiscType == 0)
        state.DiscType = 125;
    DetectDiscType();
    state.SpeedScaleRadius = state.DiscType == 180 ? 420.0F : 478.0F;
    ImgView->SetLayerVisible(TDiscView::SpeedScale, m_modes.SpeedPeakMode);
    if (entry.PlotAreaRow == DiscEval::DefaultPlotAreaRow)
        AutoFindPlotArea();
    RefreshTables();
    if (m_info.OffsetActive != 0)
        edOffsetTimeChange();
}

void TfrmEvaluateMain::actCloseOKExecute()
{
    if (!actCloseOK->isEnabled())
        return;
    std::vector<std::vector<DiscEval::Activity>> rows;
    std::vector<DiscEval::DiscResult> results;
    const int count = std::min(m_discCount, 6);
    for (int i = 0; i < count; ++i) {
        const DiscData &disc = m_discs[static_cast<std::size_t>(i)];
        rows.push_back(disc.Rows);
        DiscEval::DiscResult result;
        const DiscEval::TRecBlattState &state = m_states[static_cast<std::size_t>(i)];
        result.Evaluated = state.Calibrated && state.Evaluated;
        result.Activities = disc.Rows;
        result.SpeedPeaks = disc.Peaks;
        results.push_back(std::move(result));
    }
    const DiscEval::OffsetSettings offset = OffsetFromControls();
    if (!DiscEval::ConfirmOffset(m_info, offset, rows, [](const QString &question) {
            return ShowUserMessage(question, mtConfirmation, {mbYes, mbNo}) == mrYes;
        }))
        return;
    PageControl->setVisible(false);
    for (const QString &message : DiscEval::WriteResults(m_results, m_info, results, Now()))
        ShowUserMessage(message, mtWarning, {mbOK});
    done(1);
}

void TfrmEvaluateMain::actCloseCancelExecute()
{
    if (m_scanRunning &&
        ShowUserMessage(TranslateText("Scanvorgang ist immer noch aktiv. Das Programm kann "
                                      "dadurch instabil werden. Wollen Sie trotzdem abbrechen ?"),
                        mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    done(2);
}

void TfrmEvaluateMain::reject()
{
    actCloseCancelExecute();
}

void TfrmEvaluateMain::keyPressEvent(QKeyEvent *event)
{
    // The window's key presses are the view's: the capital letters insert the selection.
    if (!event->text().isEmpty() && event->modifiers() == Qt::ShiftModifier) {
        ImgViewKeyPress(event->text());
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmEvaluateMain::actOptionsExecute()
{
    if (!ExecuteOptions(m_options, this))
        return;
    ApplyOptions();
    RefreshTables();
}

void TfrmEvaluateMain::actShowVersionExecute()
{
    const QString text = DiscEval::VersionText(m_caller);
    QMessageBox::information(this, windowTitle(), text);
}

void TfrmEvaluateMain::actSubmitBugExecute()
{
    const DiscEval::ProblemReportResult result = DiscEval::SubmitProblemReport(
        m_workDir, m_info.Mode, m_currentBlatt, DiscEval::VersionText(m_caller),
        DiscEval::ModuleSetting(QStringLiteral("SupportAddress"),
                                QStringLiteral("support@drovana.de")));
    if (result.Code != 0)
        ShowError(result.Error);
}

void TfrmEvaluateMain::actShowScannedImgExecute()
{
    if (actShowScannedImg->isChecked()) {
        for (auto layer : {TDiscView::SpeedScale, TDiscView::Pointer, TDiscView::Overlay})
            ImgView->SetLayerVisible(layer, false);
        m_partImage =
            DiscImage::LoadGreyImage(QDir(m_workDir).filePath(QStringLiteral("scan.bmp")));
        ShowBitmap(m_partImage);
        m_rememberedBlatt = m_currentBlatt;
        m_currentBlatt = -1;
        RefreshTables();
    } else if (m_rememberedBlatt > 0) {
        SetBlattNumber(m_rememberedBlatt);
    }
}

void TfrmEvaluateMain::actShowFlatViewExecute()
{
    if (actShowFlatView->isChecked()) {
        ShowBitmap(m_flatImage);
        for (auto layer : {TDiscView::SpeedScale, TDiscView::Pointer, TDiscView::Overlay})
            ImgView->SetLayerVisible(layer, false);
    } else if (m_currentBlatt > 0) {
        SetBlattNumber(m_currentBlatt);
    }
}
