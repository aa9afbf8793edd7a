#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QTimer;

/**
 * The waiting window of the supervisor: shows the outside tool's message in a yellow panel on
 * a red window while the program's statements wait, with the elapsed time in the caption.
 * The user cannot close it; it closes itself once its wait condition holds (or on CloseRequest).
 */
class Tfo_Supervisor_PopupForm final : public QDialog
{
    Q_OBJECT

public:
    Tfo_Supervisor_PopupForm(QWidget *owner, const QString &text);

    void SetTextCallbacks(std::function<QString()> message, std::function<QString()> caption);
    /** Polled by the timer; when it returns true the window closes. */
    void SetWaitCondition(std::function<bool()> condition) { m_condition = std::move(condition); }
    void ShowText(const QString &text, const QColor &panelColor, const QString &caption,
                  const QColor &formColor, const QColor &fontColor);
    /** Allows closing and closes (the window message 6624). */
    void CloseRequest();
    QString ShownText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;

private:
    void tmAliveTimer();

    QFrame *paBorder = nullptr;
    QFrame *paText = nullptr;
    QLabel *lbText = nullptr;
    QTimer *tmAlive = nullptr;
    std::function<QString()> m_messageCallback;
    std::function<QString()> m_captionCallback;
    std::function<bool()> m_condition;
    bool m_canClose = false;
    QString m_message;
    QString m_caption;
    QString m_lastShown;
    QDateTime m_shownAt;
};
