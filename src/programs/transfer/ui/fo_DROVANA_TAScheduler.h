#pragma once

#include "fo_AbsBasis.h"

#include <functional>

class QPushButton;
class QTableWidget;
class QTimer;
class THSchedule;

/**
 * Works off a recall schedule: once per tick it asks the schedule what fell due and hands each
 * entry to its owner; between checks it lists every scheduled terminal with its next recall,
 * the time left and the reason, and shows the shortest time left in the application title. It
 * closes itself when the schedule is empty.
 */
class TfoDROVANA_TAScheduler final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** The owner's handler of a due entry (this window, terminal, kind). */
    using TFaellig = std::function<void(TfoDROVANA_TAScheduler *, const QString &, int)>;

    /**
     * schedule: not owned. onFaellig: the due handler; an error it throws goes to onFehler and
     * the schedule goes on. tickMs: the check interval (one second in the program).
     */
    explicit TfoDROVANA_TAScheduler(const WindowSession &session, THSchedule *schedule,
                                    TFaellig onFaellig,
                                    std::function<void(const QString &)> onFehler = {},
                                    int tickMs = 1000, QWidget *parent = nullptr);
    ~TfoDROVANA_TAScheduler() override;

    /** Runs the window modally for the schedule; nothing without one. */
    int Execute() override;

protected:
    void FormClose() override;

private:
    void tiRefreshTimer();
    void AktualisiereAnzeige();
    void DoFaellig(const QString &terminal, int kind);

    THSchedule *m_schedule;
    TFaellig m_onFaellig;
    std::function<void(const QString &)> m_onFehler;
    int m_tickMs;
    QString m_titel;
    QString m_titelAnfang;
    QTableWidget *sgAbrufZeit;
    QPushButton *bbMinimieren;
    QPushButton *bbAbbrechen;
    QTimer *tiRefresh;
};
