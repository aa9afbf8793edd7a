/*
 * Passes paint, size and mouse events to whichever diagram core is current, the widget's own or
 * one set from outside, and turns the core's OnInvalidate into a repaint.
 */
#include "upspeedviewer.h"

#include <QMouseEvent>
#include <QPainter>

THSpeedViewerClass::THSpeedViewerClass(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    m_core->LabelFont = font();
    m_core->OnInvalidate = [this] { update(); };
    m_core->Resize(rect());
}

// Null switches back to the widget's own core. Font, callback and size are set again because the
// new core may not have met this widget; samples and range stay those of the core.
void THSpeedViewerClass::SetCore(SpeedViewerCore *core)
{
    m_core = core ? core : &m_eigen;
    m_core->LabelFont = font();
    m_core->OnInvalidate = [this] { update(); };
    m_core->Resize(rect());
    update();
}

void THSpeedViewerClass::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_core->Paint(painter, palette().color(backgroundRole()));
}

void THSpeedViewerClass::mousePressEvent(QMouseEvent *event)
{
    m_core->MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mousePressEvent(event);
}

void THSpeedViewerClass::mouseMoveEvent(QMouseEvent *event)
{
    m_core->MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    // Runs after the core has handled the move, so the handler reads the new values. With mouse
    // tracking on, it also runs for moves without a button.
    if (OnGeaendert)
        OnGeaendert();
    QWidget::mouseMoveEvent(event);
}

void THSpeedViewerClass::mouseReleaseEvent(QMouseEvent *event)
{
    m_core->MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
    if (OnGeaendert)
        OnGeaendert();
    QWidget::mouseReleaseEvent(event);
}

void THSpeedViewerClass::resizeEvent(QResizeEvent *event)
{
    m_core->Resize(rect());
    QWidget::resizeEvent(event);
}
