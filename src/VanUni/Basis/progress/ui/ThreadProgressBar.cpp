/*
 * Lays an animated bar over a control as a child widget. Each timer tick moves the AnimationSteps
 * edges and requests a repaint, and paintEvent draws from those edges.
 */
#include "ThreadProgressBar.h"

#include <QPainter>
#include <QTimer>

TAnimationThread::TAnimationThread(QWidget *Control, const QRect &Rect,
                                   const QColor &Hintergrundfarbe, const QColor &Balkenfarbe,
                                   int Schritte, int Intervall, int SegmentProzent)
    : QWidget(Control), m_background(Hintergrundfarbe), m_bar(Balkenfarbe),
      m_steps(Rect.width(), Schritte, SegmentProzent)
{
    setObjectName(QStringLiteral("TAnimationThread"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Promises Qt that paintEvent covers the whole widget, which its background fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(Rect);
    m_timer = new QTimer(this);
    m_timer->setInterval(std::max(Intervall, 1));
    connect(m_timer, &QTimer::timeout, this, &TAnimationThread::Step);
    // A child created after its parent became visible stays hidden until shown.
    show();
    raise();
    m_timer->start();
}

void TAnimationThread::Step()
{
    if (m_terminated)
        return;
    m_steps.Step();
    update();
}

void TAnimationThread::Terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_timer->stop();
    hide();
    if (QWidget *control = parentWidget())
        control->update();
    // Deferred, because the call may come from within one of this object's own signals or events;
    // callers must drop their pointer.
    deleteLater();
}

void TAnimationThread::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    // The edges can lie outside the widget during a segment's turn.
    const int left = std::max(m_steps.Left(), 0);
    const int right = std::min(m_steps.Right(), width());
    if (right > left)
        painter.fillRect(QRect(left, 0, right - left, height()), m_bar);
}
