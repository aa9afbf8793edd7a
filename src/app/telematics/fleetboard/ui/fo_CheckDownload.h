#pragma once

#include "fleetboard_run.h"
#include "fo_AbsBasis.h"

#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

/**
 * The download retry dialog: tells that a FleetBoard download failed and continues by itself
 * after a countdown, unless the user cancels, stops the countdown, or changes the number of
 * failed attempts after which the run gives up.
 */
class TfoCheckDownload final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** `jetzt` is the clock of the countdown (the machine's clock when empty). */
    explicit TfoCheckDownload(const WindowSession &session, const FleetboardRetryFrage &frage,
                              QWidget *parent = nullptr, std::function<TDateTime()> jetzt = {});
    ~TfoCheckDownload() override;

    /** 0 closed without a button, 1 continue, 2 cancel. */
    int Ergebnis() const { return m_ergebnis; }
    /** The maximum of failed attempts when a button closed the dialog. */
    int Maximum() const { return m_maximum; }
    /** One tick of the countdown timer (the timer calls it every second). */
    void tiTimerTimer();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void bbOkClick();
    void bbAbbruchClick();
    void bbStopClick();
    void edAnzVersucheChange();
    TDateTime Jetzt() const;

    FleetboardRetryFrage m_frage;
    std::function<TDateTime()> m_jetzt;
    TDateTime m_deadline = 0;
    int m_ergebnis = 0;
    int m_maximum = 0;
    QLabel *laWebResult = nullptr;
    QLabel *laBereich = nullptr;
    QLabel *laDatei = nullptr;
    QLabel *laHerkunft = nullptr;
    QLabel *laAutoAnmeldung = nullptr;
    QLabel *laAktDatum = nullptr;
    QLabel *laAktUhrzeit = nullptr;
    QSpinBox *edAnzVersuche = nullptr;
    QPushButton *bbOk = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbStop = nullptr;
    QTimer *tiTimer = nullptr;
};

/** Shows the retry dialog modally and hands back its answer. */
FleetboardRetryAntwort showCheckDownload(const WindowSession &session,
                                         const FleetboardRetryFrage &frage, QWidget *parent,
                                         std::function<TDateTime()> jetzt = {});
