/*
 * Keeps a modal window open during a wait and polls for its end four times a second. Each tick of
 * tmAlive first asks the wait condition, then refreshes message and caption through the callbacks
 * and passes them to ShowText, which lays the window out again only when the text changed. Closing
 * is barred until CloseRequest sets m_canClose. The ticks need a running event loop, such as that
 * of exec().
 */
#include "HvbDBSvcP0.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// m_lastShown starts as the text plus a space, so that it differs from the text and the first
// ShowText does the layout.
Tfo_Supervisor_PopupForm::Tfo_Supervisor_PopupForm(QWidget *owner, const QString &text)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_message(text),
      m_caption(QStringLiteral("Information")), m_lastShown(text + QLatin1Char(' ')),
      m_shownAt(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("fo_Supervisor_PopupForm"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    paBorder = new QFrame(this);
    paBorder->setObjectName(QStringLiteral("paBorder"));
    outer->addWidget(paBorder);
    auto *borderLayout = new QVBoxLayout(paBorder);
    borderLayout->setContentsMargins(20, 20, 20, 20);
    paText = new QFrame(paBorder);
    paText->setObjectName(QStringLiteral("paText"));
    borderLayout->addWidget(paText);
    auto *textLayout = new QVBoxLayout(paText);
    lbText = new QLabel(paText);
    lbText->setObjectName(QStringLiteral("lbText"));
    lbText->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lbText->setWordWrap(true);
    lbText->setFont(QFont(QStringLiteral("Arial"), 14));
    textLayout->addWidget(lbText);
    tmAlive = new QTimer(this);
    tmAlive->setObjectName(QStringLiteral("tmAlive"));
    tmAlive->setInterval(250);
    connect(tmAlive, &QTimer::timeout, this, &Tfo_Supervisor_PopupForm::tmAliveTimer);
    tmAlive->start();
    // Fills the window at once instead of after the first 250 ms. No condition or callback is set
    // yet, so the constructor's text is shown.
    tmAliveTimer();
}

void Tfo_Supervisor_PopupForm::SetTextCallbacks(std::function<QString()> message,
                                                std::function<QString()> caption)
{
    m_messageCallback = std::move(message);
    m_captionCallback = std::move(caption);
}

QString Tfo_Supervisor_PopupForm::ShownText() const
{
    return lbText->text();
}

void Tfo_Supervisor_PopupForm::tmAliveTimer()
{
    if (m_condition && m_condition()) {
        CloseRequest();
        return;
    }
    if (m_messageCallback)
        m_message = m_messageCallback();
    if (m_captionCallback)
        m_caption = m_captionCallback();
    ShowText(m_message, Qt::yellow, m_caption, Qt::red, Qt::black);
}

void Tfo_Supervisor_PopupForm::ShowText(const QString &text, const QColor &panelColor,
                                        const QString &caption, const QColor &formColor,
                                        const QColor &fontColor)
{
    // A clock set back during the wait would give a negative time, which counts as 0; 95000 ms
    // read 00:01:35.
    const qint64 elapsedMs = m_shownAt.msecsTo(QDateTime::currentDateTime());
    const QString elapsed =
        QTime(0, 0).addMSecs(int(qMax<qint64>(0, elapsedMs))).toString(QStringLiteral("HH:mm:ss"));
    setWindowTitle(caption.isEmpty() ? elapsed
                                     : caption + QStringLiteral(" (") + elapsed + QLatin1Char(')'));
    // The title above follows the time on every tick, but an unchanged text ends here. That spares
    // the style sheets and the layout, and it also leaves the colours as they were.
    if (text == m_lastShown)
        return;
    setStyleSheet(
        QStringLiteral("Tfo_Supervisor_PopupForm { background: %1; }").arg(formColor.name()));
    const QString panel =
        QStringLiteral("background: %1; color: %2;").arg(panelColor.name(), fontColor.name());
    paBorder->setStyleSheet(panel);
    paText->setStyleSheet(panel);
    lbText->setText(text);
    // A text block about six times as wide as it is high.
    const QFontMetrics metrics(lbText->font());
    // From width = 6 * height and width * height = area follows width = sqrt(6 * area): a text
    // 1200 wide and 24 high has the area 28800 and gets the width 415, which makes it about 69
    // high.
    const int area = metrics.horizontalAdvance(text) * metrics.height();
    const int width = qBound(200, int(std::sqrt(double(area) * 6.0)), 900);
    lbText->setFixedWidth(width);
    adjustSize();
    m_lastShown = text;
}

void Tfo_Supervisor_PopupForm::CloseRequest()
{
    // Set before accept(), so that neither closeEvent nor reject holds the window back.
    m_canClose = true;
    tmAlive->stop();
    accept();
}

void Tfo_Supervisor_PopupForm::closeEvent(QCloseEvent *event)
{
    if (m_canClose)
        event->accept();
    else
        event->ignore();
}

void Tfo_Supervisor_PopupForm::reject()
{
    // Escape does not close the window while the wait lasts.
    if (m_canClose)
        QDialog::reject();
}

void Tfo_Supervisor_PopupForm::showEvent(QShowEvent *event)
{
    // Counts the time from the window's appearance, not from its construction.
    m_shownAt = QDateTime::currentDateTime();
    QDialog::showEvent(event);
}
