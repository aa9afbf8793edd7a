#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QFrame;
class QLabel;
class QProgressBar;
struct TRouterCountdown;

/**
 * A small progress window: text lines above a bar. In counting mode the bar counts Steps steps;
 * in proximity mode each step closes a fixed share of the rest, so the bar nears its end and
 * never reaches it before Finish.
 */
class TfoProxGauge final : public QDialog
{
    Q_OBJECT
public:
    explicit TfoProxGauge(QWidget *parent = nullptr);
    ~TfoProxGauge() override;

    int Steps = 1;
    bool Proximity = false;
    QStringList Lines;
    bool AnimateFinish = true;

    void Start();
    void Step();
    void Finish();
    void SetPosition(int value);
    void ShowGauge();
    void ArrangeLines();

    /** The window's size as designed, before any line was added. */
    QSize DesignSize() const { return {m_designWidth, m_designHeight}; }

private:
    QFrame *paDaten;
    QFrame *paLabels;
    QFrame *paProgress;
    QFrame *paLeftMargin;
    QFrame *paRightMargin;
    QProgressBar *gaFortschritt;
    QList<QLabel *> m_labels;
    double m_position = 0;
    double m_increment = 0;
    int m_designHeight = 0;
    int m_designWidth = 0;
    int m_progressTop = 0;
    int m_counter = 0;
};

/**
 * The countdown of a recall job before a router connection shown in the gauge: counting
 * steps of one second, its line above the bar with the seconds left and an empty line.
 */
TRouterCountdown RouterCountdownFenster(TfoProxGauge &gauge);
