#pragma once

#include <QMessageBox>
#include <QString>

class QTimer;

/**
 * A message box whose text counts down the remaining seconds and which closes itself when the
 * count reaches 0. The countdown changes this box only, whatever other windows are called.
 */
class TimedMessageBox final : public QMessageBox
{
    Q_OBJECT

public:
    /** text: a format with one "%d" for the remaining seconds. */
    TimedMessageBox(const QString &text, const QString &caption, int seconds,
                    QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                    QWidget *parent = nullptr);

    /** Shows the box modally: the pressed button, or 0 when the count ran out. */
    int Run();
    /** Seconds still to count. */
    int Remaining() const { return m_remaining; }
    /** Length of one counted second in ms (1000; shorter only to try the countdown out). */
    void SetTickInterval(int ms);

Q_SIGNALS:
    /** After each count, with the remaining seconds and the box's new text. */
    void Ticked(int remaining);

private:
    void tick();

    QString m_format;
    int m_remaining = 0;
    bool m_ranOut = false;
    QTimer *m_timer = nullptr;
};

/** The text formatted with the seconds; the text unchanged when it holds not exactly one "%d". */
QString FormatCountdownText(const QString &text, int seconds);

/**
 * Shows a timed box (caption "???" when none is given) and waits for it: the pressed button, or
 * 0 when the count ran out.
 */
int ShowTimedMessageBox(const QString &text, const QString &caption, int seconds,
                        QMessageBox::StandardButtons buttons, QMessageBox::Icon icon);
