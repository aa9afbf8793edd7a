#pragma once

// The indeterminate progress bar drawn over a rectangle of a window while long work runs.

#include "ThreadProgressBar_steps.h"

#include <QColor>
#include <QRect>
#include <QWidget>

class QTimer;

/**
 * Draws an indeterminate progress bar into a rectangle of a control, one step per interval.
 * It runs on a timer of the window thread, so the window is only ever painted there; the
 * work it accompanies must let the event loop run (IsIntervallAbgelaufen with messages). It
 * starts at once, and Terminate() ends it: it repaints the control and deletes itself.
 */
class TAnimationThread final : public QWidget
{
    Q_OBJECT
public:
    TAnimationThread(QWidget *Control, const QRect &Rect, const QColor &Hintergrundfarbe,
                     const QColor &Balkenfarbe, int Schritte, int Intervall, int SegmentProzent);

    /** Stops the bar; the control repaints and this object is deleted later. */
    void Terminate();
    /** One drawing step (the timer's; public so tests can step without waiting). */
    void Step();

    const AnimationSteps &Steps() const { return m_steps; }
    bool Terminated() const { return m_terminated; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *m_timer = nullptr;
    QColor m_background;
    QColor m_bar;
    AnimationSteps m_steps;
    bool m_terminated = false;
};
