#pragma once

#include "upcrashviewer_core.h"

#include <QWidget>

/**
 * The accident diagram control: driving time over the distance before the end of the data,
 * with zoom, panning and a movable zero position. The drawing and the decisions are those of
 * CrashViewerCore; the control forwards its events.
 */
class THCrashViewerClass : public QWidget
{
public:
    explicit THCrashViewerClass(QWidget *parent = nullptr);

    CrashViewerCore &Core() { return m_core; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CrashViewerCore m_core;
};
