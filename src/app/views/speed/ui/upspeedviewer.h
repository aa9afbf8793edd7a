#pragma once

#include "upspeedviewer_core.h"

#include <QWidget>

/**
 * The speed diagram control: speed over time as a step curve with the limit line, zoom by a
 * mouse selection, panning, the last stop and printing. The drawing and the decisions are
 * those of SpeedViewerCore; the control forwards its events.
 */
class THSpeedViewerClass : public QWidget
{
public:
    explicit THSpeedViewerClass(QWidget *parent = nullptr);

    SpeedViewerCore &Core() { return *m_core; }
    /** Draws and drives the owner's diagram state instead of its own (not owned). */
    void SetCore(SpeedViewerCore *core);
    /** Called after a gesture changed the range or the values under the mouse. */
    std::function<void()> OnGeaendert;
    void AddSample(std::int32_t speed, TDateTime start, TDateTime ende)
    {
        m_core->AddSample(speed, start, ende);
    }
    void ClearSamples() { m_core->ClearSamples(); }
    void SetSpeedLimit(std::uint8_t kmh) { m_core->SetSpeedLimit(kmh); }
    void ShowAll() { m_core->ShowAll(); }
    void SetRange(TDateTime start, TDateTime ende) { m_core->SetRange(start, ende); }
    void ZoomBack() { m_core->ZoomBack(); }
    void SetMouseMode(std::uint8_t mode) { m_core->SetMouseMode(mode); }
    void ShowLastStop(TDateTime t) { m_core->ShowLastStop(t); }
    TDateTime GetViewStart() const { return m_core->GetViewStart(); }
    TDateTime GetViewEnd() const { return m_core->GetViewEnd(); }
    QStringList &HeaderLines() { return m_core->HeaderLines; }
    QStringList &FooterLines() { return m_core->FooterLines; }
    bool PrintDiagram(QPagedPaintDevice &device) { return m_core->PrintDiagram(device); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SpeedViewerCore m_eigen;
    SpeedViewerCore *m_core = &m_eigen;
};
