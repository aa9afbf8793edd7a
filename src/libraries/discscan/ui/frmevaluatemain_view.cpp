// The pointer, keys and zoom on the disc view of the evaluation window: the time under the
// pointer, the selection and its insertion, the code changes, the record under the pointer,
// the automatic scrolling and the click mode of each page.
#include "frmevaluatemain.h"

#include "DiscReader.h"
#include "discdistance.h"
#include "discview.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <cmath>

// Hands the view its callbacks and layer painters. They capture this window, so it has to exist
// for as long as the view can call them.
void TfrmEvaluateMain::ConnectView()
{
    ImgView->MouseMoved = [this](QPoint p) { ImgViewMouseMove(p); };
    ImgView->MousePressed = [this](Qt::MouseButton b, QPoint p) { ImgViewMouseDown(b, p); };
    ImgView->MouseReleased = [this](Qt::MouseButton b, QPoint p) { ImgViewMouseUp(b, p); };
    ImgView->Clicked = [this] { ImgViewClick(); };
    ImgView->KeyTyped = [this](const QString &text) { ImgViewKeyPress(text); };
    // Outside the view no more moves arrive to correct the scroll steps, so the timer would go on
    // scrolling with the last ones.
    ImgView->MouseLeft = [this] { timerAutoScroll->stop(); };
    ImgView->Wheel = [this](int delta) { return FormMouseWheel(delta); };
    // The cached overlay is held in view coordinates, so after scrolling it no longer fits the
    // picture even though its size is unchanged.
    ImgView->Scrolled = [this] { m_overlayDirty = true; };
    ImgView->Resized = [this] {
        m_overlayDirty = true;
        actZoomOptimalExecute();
    };
    ImgView->SetLayerPaint(TDiscView::Overlay,
                           [this](QPainter &p, const QSize &s) { PaintOverlay(p, s); });
    ImgView->SetLayerPaint(TDiscView::DiscOutline,
                           [this](QPainter &p, const QSize &s) { PaintDiscOutline(p, s); });
    ImgView->SetLayerPaint(TDiscView::Pointer,
                           [this](QPainter &p, const QSize &s) { PaintPointer(p, s); });
    ImgView->SetLayerPaint(TDiscView::SpeedScale,
                           [this](QPainter &p, const QSize &s) { PaintSpeedScale(p, s); });
    ImgView->SetLayerPaint(TDiscView::StatusText,
                           [this](QPainter &p, const QSize &s) { PaintStatusText(p, s); });
}

// An angle set by hand takes precedence over the calculated one as soon as the disc is marked as
// rotated. Without a disc the angle is 0.
double TfrmEvaluateMain::DiscAngle() const
{
    if (m_currentBlatt < 1)
        return 0.0;
    const DiscEval::TRecBlattState &state = m_states[static_cast<std::size_t>(m_currentBlatt - 1)];
    return state.Rotated ? state.ManualAngle : state.Angle();
}

// The mapping from picture to view used by all layers: picture point times scale plus offset. A
// centre at (700, 700) with scale 0.5 and offset (10, 0) appears at (360, 350).
QPointF TfrmEvaluateMain::CentreInView() const
{
    return m_currentCentre * ImgView->Scale() + ImgView->Offset();
}

// True only when the view shows one of the discs 1 to 6. The scanned image and the flat view have
// another geometry, so overlays and time readings based on the disc's centre would not fit them.
bool TfrmEvaluateMain::ValidDisc() const
{
    return m_currentBlatt >= 1 && m_currentBlatt <= 6 && std::isfinite(ImgView->Scale()) &&
           !actShowScannedImg->isChecked() && !actShowFlatView->isChecked();
}

// For changes that affect the overlay or the state of the actions. Where only the pointer layer
// changes, updating the viewport is enough and keeps the cache.
void TfrmEvaluateMain::Invalidate()
{
    m_overlayDirty = true;
    UpdateActions();
    ImgView->viewport()->update();
}

void TfrmEvaluateMain::ImgViewMouseMove(QPoint position)
{
    // Taking the focus on a move lets keys and the mouse wheel work without a click first; during
    // a scan the focus is left where it is.
    if (!ImgView->hasFocus() && !m_scanRunning)
        ImgView->setFocus();
    if (m_currentBlatt > 0 && !m_manualCalibration && actAutoFindRec->isChecked() &&
        !TimerAutoFindRecord->isActive())
        TimerAutoFindRecord->start();
    if (m_manualCalibration) {
        // The centre moves twice as far on screen as the pointer: 10 view pixels are doubled to 20
        // and, at scale 0.5, become 40 picture pixels. This needs the previous m_pointer, which is
        // replaced only further down.
        const QPointF moved = QPointF(position - m_pointer) * 2.0;
        m_currentCentre += moved / ImgView->Scale();
        m_overlayDirty = true;
    } else if (m_currentBlatt > 0 && State().DiscSelection.Selecting) {
        State().DiscSelection.MoveTo(DiscEval::PointerTime(position, CentreInView(), DiscAngle()));
    }
    if (actAutoScroll->isChecked())
        UpdateAutoScroll(m_pointer, position);
    m_pointer = position;
    m_pointerSeen = true;
    UpdateLimitCommands();
    ImgView->viewport()->update();
}

// Starts a selection only for the left button on the evaluation page, and not during a scan, in
// the other two views or while the search outline is shown.
void TfrmEvaluateMain::ImgViewMouseDown(Qt::MouseButton button, QPoint position)
{
    if (m_scanRunning || actShowFlatView->isChecked() || actShowScannedImg->isChecked() ||
        ImgView->LayerVisible(TDiscView::DiscOutline) || button != Qt::LeftButton ||
        m_currentBlatt < 1)
        return;
    // Stored before the page is checked, because a click on the other pages also reads its time
    // from m_pointer.
    m_pointer = position;
    if (PageControl->currentWidget() != m_pageEvaluation)
        return;
    State().DiscSelection.Start(DiscEval::PointerTime(position, CentreInView(), DiscAngle()));
    Invalidate();
}

void TfrmEvaluateMain::ImgViewMouseUp(Qt::MouseButton button, QPoint position)
{
    if (m_scanRunning || actShowFlatView->isChecked() || actShowScannedImg->isChecked() ||
        ImgView->LayerVisible(TDiscView::DiscOutline) || button != Qt::LeftButton ||
        m_currentBlatt < 1)
        return;
    // A release counts only if a press in the view has started a selection; a button pressed
    // elsewhere and released here is ignored.
    if (PageControl->currentWidget() != m_pageEvaluation || !State().DiscSelection.Selecting)
        return;
    State().DiscSelection.Finish(DiscEval::PointerTime(position, CentreInView(), DiscAngle()));
    Invalidate();
}

void TfrmEvaluateMain::ImgViewClick()
{
    if (m_currentBlatt < 1 || m_scanRunning || actShowScannedImg->isChecked() ||
        actShowFlatView->isChecked() || ImgView->LayerVisible(TDiscView::DiscOutline))
        return;
    ImgView->setFocus();
    // During manual calibration a click means that the centre is now right: the mode ends, the
    // position is saved and no peak or limit is set.
    if (m_manualCalibration) {
        actManualCalibration->setChecked(false);
        SaveBlattPosition();
        Invalidate();
        return;
    }
    const double t = DiscEval::PointerTime(m_pointer, CentreInView(), DiscAngle());
    DiscData &disc = Current();
    const double date = m_info.Discs[m_currentBlatt - 1].Date;
    // Limit mode is checked first, so with both modes on a click sets a limit and not a speed
    // peak.
    if (m_modes.LimitMode) {
        actLimitingModeExecute();
    } else if (m_modes.SpeedPeakMode) {
        // Converted to picture pixels, so the same spot on the disc gives the same speed at any
        // zoom and the stored radius stays valid.
        const double radius =
            std::hypot(m_pointer.x() - CentreInView().x(), m_pointer.y() - CentreInView().y()) /
            ImgView->Scale();
        const std::optional<float> speed =
            DiscEval::PendingSpeed(State().DiscType, radius, State().SpeedScaleRadius);
        // Without a speed for this radius no peak is added.
        if (speed)
            DiscEval::AddSpeedPeak(disc.Peaks, disc.Sections, date, t, *speed,
                                   static_cast<float>(radius));
        RefreshTables();
    }
    ImgView->viewport()->update();
}

// Only the capital letters count, and other text is ignored. InsertSelection checks whether a
// selection is present.
void TfrmEvaluateMain::ImgViewKeyPress(const QString &text)
{
    if (text == QLatin1String("B"))
        InsertSelection(QStringLiteral("BZ"));
    else if (text == QLatin1String("L"))
        InsertSelection(QStringLiteral("LZ"));
    else if (text == QLatin1String("P"))
        InsertSelection(QStringLiteral("PA"));
    else if (text == QLatin1String("S"))
        InsertSelection(QStringLiteral("SO"));
}

bool TfrmEvaluateMain::FormMouseWheel(int delta)
{
    if (m_manualCalibration) {
        // One wheel notch is usually 120 units, which turns the disc by a quarter of a degree (120
        // / 480), converted here to radians.
        State().ManualAngle += -delta / 480.0 * M_PI / 180.0;
        Invalidate();
        return true;
    }
    if (!ImgView->hasFocus())
        return false;
    const double scale = ImgView->Scale();
    // Above scale 5 further zooming in is swallowed by returning true, while zooming out still
    // works.
    if (delta < 0 && scale > 5.0)
        return true;
    // A notch of 120 multiplies the scale by 0.94 and one of -120 by 1.06, so the step is relative
    // to the current zoom.
    Zoom(scale * (1.0 - delta / 2000.0));
    return true;
}

// Does nothing without a selection. If the insertion fails, the error is shown and neither the
// marker nor the evaluated and changed flags are touched.
void TfrmEvaluateMain::InsertSelection(const QString &code)
{
    if (m_currentBlatt < 1 || !State().DiscSelection.Present)
        return;
    DiscData &disc = Current();
    const DiscEval::InsertResult result =
        DiscEval::InsertSelection(disc.Rows, code, State().DiscSelection, disc.Sections,
                                  m_info.Discs[m_currentBlatt - 1].Date);
    if (!result.Ok) {
        ShowError(result.Error);
        return;
    }
    m_markerTime = -1.0;
    State().Evaluated = true;
    m_evaluationChanged = true;
    RefreshTables();
    ImgView->viewport()->update();
}

// Works in three ways depending on the focus: with a selection on the view it inserts, in the
// table it changes all selected rows, and otherwise it changes the one current row.
void TfrmEvaluateMain::ReplaceType(const QString &code)
{
    if (m_currentBlatt < 1)
        return;
    // Shift+B, L and P are also the capital letters that insert a selection: on the view with
    // a selection present they insert it.
    if (ImgView->hasFocus() && State().DiscSelection.Present) {
        InsertSelection(code);
        return;
    }
    DiscData &disc = Current();
    if (grData->hasFocus()) {
        const QModelIndexList rows = grData->selectionModel()->selectedRows();
        for (const QModelIndex &index : rows) {
            if (index.row() < static_cast<int>(disc.Rows.size()))
                disc.Rows[static_cast<std::size_t>(index.row())].fldType = code;
        }
    } else {
        // With automatic search on, the timer started by mouse moves already looks for the record;
        // without it the record under the pointer has to be found now.
        if (!actAutoFindRec->isChecked())
            FindRecord();
        const int row = grData->currentIndex().row();
        if (row >= 0 && row < static_cast<int>(disc.Rows.size()))
            disc.Rows[static_cast<std::size_t>(row)].fldType = code;
    }
    // Remembered before the refresh and set again afterwards, so that the user stays on the same
    // row.
    const QModelIndex current = grData->currentIndex();
    RefreshTables();
    grData->setCurrentIndex(current);
}

void TfrmEvaluateMain::FindRecord()
{
    if (m_currentBlatt < 1)
        return;
    const double t = DiscEval::PointerTime(m_pointer, CentreInView(), DiscAngle());
    const int row = DiscEval::FindRecord(Current().Rows, grData->currentIndex().row(), t);
    // A negative row means that no record was found, and the current row is then kept. Setting the
    // index only when it differs avoids needless selection changes in the table.
    if (row >= 0 && row != grData->currentIndex().row())
        grData->setCurrentIndex(m_activityModel->index(row, 0));
}

void TfrmEvaluateMain::UpdateAutoScroll(QPoint previous, QPoint current)
{
    m_scrollSteps = DiscEval::AutoScrollSteps(previous, current, ImgView->Visible());
    // Steps of zero in both directions end the scrolling. A running timer is left alone and uses
    // the new steps at its next tick.
    if (m_scrollSteps.isNull())
        timerAutoScroll->stop();
    else if (!timerAutoScroll->isActive())
        timerAutoScroll->start();
}

void TfrmEvaluateMain::PageControlChange()
{
    const QWidget *page = PageControl->currentWidget();
    // ModesForPage expects 0 for the sections and 2 for the speeds; any other page counts as 1.
    // The actions and the speed scale are then set from the modes it returns, which replace the
    // previous ones as a whole.
    const int index = page == m_pageSpeed ? 2 : page == m_pageSections ? 0 : 1;
    m_modes = DiscEval::ModesForPage(index);
    actAutoScroll->setChecked(m_modes.AutoScroll);
    actSetMaxSpeedMode->setChecked(m_modes.SpeedPeakMode);
    actBegrenzungModus->setChecked(m_modes.LimitMode);
    ImgView->SetLayerVisible(TDiscView::SpeedScale, m_modes.SpeedPeakMode);
    m_overlayDirty = true;
    ImgView->viewport()->update();
}

void TfrmEvaluateMain::SetLimitMode(bool on)
{
    m_modes.LimitMode = on;
    actBegrenzungModus->setChecked(on);
    if (on) {
        PageControl->setCurrentWidget(m_pageSections);
        // Called directly because QTabWidget reports no change when the sections page is already
        // in front, and the modes must be taken over in that case too.
        PageControlChange();
    }
    Invalidate();
}

void TfrmEvaluateMain::SetMaxSpeedMode(bool on)
{
    // A window that offers no speed page leaves the mode as it is.
    if (PageControl->indexOf(on ? m_pageSpeed : m_pageEvaluation) < 0) {
        // A click has already switched the action's mark, so it is set back to the mode that still
        // applies.
        actSetMaxSpeedMode->setChecked(m_modes.SpeedPeakMode);
        return;
    }
    PageControl->setCurrentWidget(on ? m_pageSpeed : m_pageEvaluation);
    PageControlChange();
}

// The action's mark always ends up equal to m_limitChecked. Without a valid disc a click is undone
// this way and no section is touched.
void TfrmEvaluateMain::actLimitingModeExecute()
{
    if (m_currentBlatt < 1 || !ValidDisc()) {
        actLimitingMode->setChecked(m_limitChecked);
        return;
    }
    const double t = DiscEval::PointerTime(m_pointer, CentreInView(), DiscAngle());
    DiscEval::LimitingModeClick(Current().Sections, m_info.Discs[m_currentBlatt - 1].Date, t,
                                m_limitChecked);
    actLimitingMode->setChecked(m_limitChecked);
    RefreshTables();
}

void TfrmEvaluateMain::Zoom(double scale)
{
    // Set before the scale changes, so that a repaint caused by SetScale already draws the overlay
    // in the new size.
    m_overlayDirty = true;
    ImgView->SetScale(scale);
}

void TfrmEvaluateMain::actZoomOptimalExecute()
{
    const double scale =
        DiscEval::OptimalScale(ImgView->viewport()->size(), ImgView->Picture().size());
    // A scale of zero or less cannot be shown, so the current zoom is kept.
    if (scale <= 0.0)
        return;
    Zoom(scale);
}
