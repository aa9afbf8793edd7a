// The evaluation window's tools on the disc picture: the manual km evaluation, the km line
// and the plot-area start row, the plot-area circles, the five image filters, the fixed cuts,
// the calibration from a fingerprint and the developers' intermediate pictures.
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "discevaluate.h"
#include "discimage.h"
#include "discstrip.h"
#include "discview.h"
#include "prgImageProcessing.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

#include <algorithm>

// Has to run before BuildToolMenus, which puts these actions into the menus, and before
// UpdateToolActions, which sets their state.
void TfrmEvaluateMain::BuildToolActions()
{
    actDoManuel_KM_Eval = NewAction("actDoManuel_KM_Eval", tr("Km Auswertung"));
    actKmLineExpand = NewAction("actKmLineExpand", {}, QKeySequence(Qt::SHIFT | Qt::Key_Up));
    actKmLineShrink = NewAction("actKmLineShrink", {}, QKeySequence(Qt::SHIFT | Qt::Key_Down));
    actIncEvalStartY = NewAction("actIncEvalStartY", tr("Increase Start Y"),
                                 QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    actDecEvalStartY = NewAction("actDecEvalStartY", tr("Decrease Start Y"),
                                 QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    actShowPlotArea = NewAction("actShowPlotArea", tr("Ereignis-Bereich zeigen"));
    actShowPlotArea->setCheckable(true);
    actShowPlotArea->setChecked(true);
    actCreateEvalBmp = NewAction("actCreateEvalBmp", tr("actCreateEvalBmp"));
    actAutoLevels = NewAction("actAutoLevels", tr("Auto Kontrast"));
    actSharpen = NewAction("actSharpen", tr("Scharf Filter"));
    actSmooth = NewAction("actSmooth", tr("Unsharf Filter"));
    actNoiseFilter = NewAction("actNoiseFilter", tr("Störung Filter"));
    actIncContrast = NewAction("actIncContrast", tr("Mehr Kontrast"));
    actCrop3Block = NewAction("actCrop3Block", tr("Crop 3 Blocks"));
    actCrop6Block = NewAction("actCrop6Block", tr("Crop 6 Blocks"));
    actCalibrateFromFingerPrint =
        NewAction("actCalibrateFromFingerPrint", tr("Calibrate from Fingerprint"));
    actSaveScannedImg = NewAction("actSaveScannedImg", tr("Save Scanned Image"));
    actSaveScannedImg->setCheckable(true);
    actSaveScannedImg->setChecked(false);

    connect(actDoManuel_KM_Eval, &QAction::triggered, this,
            &TfrmEvaluateMain::actDoManuel_KM_EvalExecute);
    // Each key press moves the radius by one picture pixel. Without a valid disc GetKmLineRadius
    // gives 0 and SetKmLineRadius ignores the new value, so the shortcut changes nothing.
    connect(actKmLineExpand, &QAction::triggered, this, [this] {
        SetKmLineRadius(GetKmLineRadius() + 1.0F);
        Invalidate();
    });
    connect(actKmLineShrink, &QAction::triggered, this, [this] {
        SetKmLineRadius(GetKmLineRadius() - 1.0F);
        Invalidate();
    });
    connect(actIncEvalStartY, &QAction::triggered, this, [this] { MoveEvalStartY(1); });
    connect(actDecEvalStartY, &QAction::triggered, this, [this] { MoveEvalStartY(-1); });
    // Connected to triggered, which setChecked does not emit, so UpdateToolActions can set the
    // mark from the options without coming back here.
    connect(actShowPlotArea, &QAction::triggered, this, [this](bool checked) {
        m_options.ShowPlotArea = checked ? 1 : 0;
        Invalidate();
    });
    connect(actCreateEvalBmp, &QAction::triggered, this,
            &TfrmEvaluateMain::actCreateEvalBmpExecute);
    const struct
    {
        QAction *action;
        FilterAction filter;
    } filters[] = {{actAutoLevels, FilterAction::AutoLevels},
                   {actSharpen, FilterAction::Sharpen},
                   {actSmooth, FilterAction::Smooth},
                   {actNoiseFilter, FilterAction::NoiseFilter},
                   {actIncContrast, FilterAction::IncContrast}};
    for (const auto &f : filters) {
        // The lambda runs long after the loop and the local table are gone, so it captures its own
        // copy of the filter and not a reference to the entry.
        const FilterAction filter = f.filter;
        connect(f.action, &QAction::triggered, this, [this, filter] { RunFilter(filter); });
    }
    connect(actCrop3Block, &QAction::triggered, this, [this] {
        CropBlocks(3);
        UpdateActions();
    });
    connect(actCrop6Block, &QAction::triggered, this, [this] {
        CropBlocks(6);
        UpdateActions();
    });
    connect(actCalibrateFromFingerPrint, &QAction::triggered, this, [this] {
        if (m_currentBlatt < 1 || m_partImage.isNull())
            return;
        CalibrateFromFingerPrint();
        Invalidate();
    });
}

// Expects the actions from BuildToolActions as well as actAutoFindRec, miDebug and pmGrid to exist
// already.
void TfrmEvaluateMain::BuildToolMenus(QMenuBar *bar, QMenu *options, QMenu *info, QMenu *popup)
{
    options->insertAction(actAutoFindRec, actShowPlotArea);
    miDebug->addActions(
        {actCalibrateFromFingerPrint, actSaveScannedImg, actCrop6Block, actCreateEvalBmp});
    const QList<QAction *> filters{actAutoLevels, actSharpen, actSmooth, actNoiseFilter,
                                   actIncContrast};
    auto *filterMenu = new QMenu(tr("Filter"), bar);
    filterMenu->setObjectName(QStringLiteral("miFilter"));
    filterMenu->addActions(filters);
    bar->insertMenu(info->menuAction(), filterMenu);
    // Kept so that UpdateToolActions can show or hide the whole menu through its action.
    actFilterMenu = filterMenu->menuAction();
    actFilterMenu->setObjectName(QStringLiteral("actFilterMenu"));
    // The popup receives the same QAction objects as the menu bar, so both entries share state and
    // handler.
    popup->addMenu(tr("Filter"))->addActions(filters);

    // The activity list's popup begins with the km evaluation.
    pmGrid->insertAction(pmGrid->actions().value(0), actDoManuel_KM_Eval);
}

// Carries the options over to the marks of the actions. The options are the source here, so a mark
// that differs from them is overwritten.
void TfrmEvaluateMain::UpdateToolActions()
{
    actShowPlotArea->setChecked(m_options.ShowPlotArea != 0);
    // Rounding to whole minutes needs the short events filtered out.
    const bool rounding = m_options.MinActionDuration != 0;
    // While rounding is on, the filter is switched on and cannot be changed. When rounding goes
    // off it becomes available again and keeps the mark it has.
    actFilterTooShortActions->setEnabled(!rounding);
    if (rounding)
        actFilterTooShortActions->setChecked(true);
    actHi_Quality_Evaluation->setChecked(m_options.HighQuality != 0);
    actPreciseEval->setChecked(m_options.Precise != 0);
    actIsAnimated->setChecked(m_options.AnimateSearches != 0);
    const bool menus = m_info.Mode != 3;
    // A menu that has not been built leaves a null pointer here, which is skipped.
    for (QAction *head : {actSchauBlattMenu, actOptionsMenu, actFilterMenu})
        if (head)
            head->setVisible(menus);
}

// Runs the km evaluation on the picture as it is now, including filters applied before, and then
// refreshes the tables from the disc's rows.
void TfrmEvaluateMain::actDoManuel_KM_EvalExecute()
{
    if (m_currentBlatt < 1 || m_partImage.isNull())
        return;
    DiscEval::EvaluateKm(m_partImage, m_currentCentre, DiscAngle(),
                         DiscEval::OptionsFromRecord(m_options), Current().Rows);
    RefreshTables();
}

float TfrmEvaluateMain::GetKmLineRadius() const
{
    if (!ValidDisc())
        return 0.0F;
    // Disc numbers start at 1 and the state list at 0. ValidDisc has already ruled out a number
    // outside 1 to 6.
    return m_states[static_cast<std::size_t>(m_currentBlatt - 1)].SpeedScaleRadius;
}

void TfrmEvaluateMain::SetKmLineRadius(float radius)
{
    if (ValidDisc())
        State().SpeedScaleRadius = radius;
}

void TfrmEvaluateMain::MoveEvalStartY(int step)
{
    if (m_currentBlatt < 1)
        return;
    // The row stays where the evaluation can read it: an unsigned row below 0 would wrap.
    TRecCalibrateDisc &entry = m_info.Discs[m_currentBlatt - 1];
    // The sum is calculated as int, so row 0 with step -1 gives -1, which is clamped to 0 before
    // it goes back into the 16-bit field.
    entry.PlotAreaRow = static_cast<std::uint16_t>(
        std::clamp(entry.PlotAreaRow + step, 0, DiscEval::MaxPlotAreaRow));
    Invalidate();
}

// Filters add up, since each works on the result of the one before. A null result means failure:
// the error is shown and the picture stays as it was.
void TfrmEvaluateMain::RunFilter(FilterAction action)
{
    if (m_partImage.isNull())
        return;
    QString error;
    const QImage filtered = ApplyFilterAction(m_partImage, action, &error);
    if (filtered.isNull()) {
        ShowError(error);
        return;
    }
    ShowProcessedImage(filtered);
}

// Replaces the picture in both places, m_partImage for evaluation and printing and ImgView for
// display. Setting only one of them would let the user see something other than what is evaluated.
void TfrmEvaluateMain::ShowProcessedImage(const QImage &picture)
{
    m_partImage = picture;
    ImgView->SetPicture(picture);
    Invalidate();
}

void TfrmEvaluateMain::actCreateEvalBmpExecute()
{
    if (ImgView->Picture().isNull())
        return;
    // Starts from the picture in the view and not from m_partImage, so the intermediate pictures
    // belong to what is displayed at the moment.
    const DiscEval::EvalBitmaps pictures =
        DiscEval::CreateEvalBitmaps(ImgView->Picture(), m_currentCentre);
    const QDir here(QDir::currentPath());
    // The entries refer to the images in `pictures` without copying them, which works because
    // `pictures` lives until the method ends.
    const struct
    {
        const QImage &picture;
        const char *name;
    } files[] = {{pictures.Enlarged, "tmp1.bmp"},
                 {pictures.Sharpened, "tmp2.bmp"},
                 {pictures.Unrolled, "result1.bmp"},
                 {pictures.Shrunk, "result2.bmp"},
                 {pictures.Result, "result3.bmp"}};
    for (const auto &file : files) {
        QString error;
        // Files go to the current directory in the order of the table. The first failure ends the
        // method: files written before it remain and the result is not displayed.
        if (!DiscImage::SaveGreyBmp(file.picture, here.filePath(QLatin1String(file.name)),
                                    &error)) {
            ShowError(error);
            return;
        }
    }
    ShowBitmap(pictures.Result);
}
