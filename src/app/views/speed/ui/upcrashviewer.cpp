/*
 * Ties the diagram core to a Qt widget: size and mouse events go down to the core in widget
 * coordinates, and the core's OnInvalidate asks for a repaint, which comes back through
 * paintEvent.
 */
#include "upcrashviewer.h"

#include <QMouseEvent>
#include <QPainter>

THCrashViewerClass::THCrashViewerClass(QWidget *parent) : QWidget(parent)
{
    // Without tracking Qt reports moves only while a button is held, and the values under a
    // hovering mouse would no longer be reported.
    setMouseTracking(true);
    m_core.LabelFont = font();
    m_core.OnInvalidate = [this] { update(); };
    m_core.Resize(rect());
}

void THCrashViewerClass::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_core.Paint(painter, palette().color(backgroundRole()));
}

void THCrashViewerClass::mousePressEvent(QMouseEvent *event)
{
    m_core.MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mousePressEvent(event);
}

void THCrashViewerClass::mouseMoveEvent(QMouseEvent *event)
{
    m_core.MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseMoveEvent(event);
}

void THCrashViewerClass::mouseReleaseEvent(QMouseEvent *event)
{
    m_core.MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseReleaseEvent(event);
}

void THCrashViewerClass::resizeEvent(QResizeEvent *event)
{
    m_core.Resize(rect());
    QWidget::resizeEvent(event);
}
