#include "TimedMessageBox.h"

#include <QRegularExpression>
#include <QTimer>

QString FormatCountdownText(const QString &text, int seconds)
{
    // Exactly one "%d" and no other conversion; "%%" is a percent sign.
    static const QRegularExpression conversion(QStringLiteral("%(?!%)."));
    QString rest = text;
    rest.replace(QLatin1String("%%"), QString());
    const auto matches = conversion.globalMatch(rest);
    int count = 0;
    bool onlyD = true;
    for (auto it = matches; it.hasNext();) {
        const QString m = it.next().captured();
        onlyD = onlyD && m == QLatin1String("%d");
        ++count;
    }
    if (count != 1 || !onlyD || rest.endsWith(u'%'))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size()) {
            out += text[i + 1] == u'%' ? QString(u'%') : QString::number(seconds);
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

TimedMessageBox::TimedMessageBox(const QString &text, const QString &caption, int seconds,
                                 QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                 QWidget *parent)
    : QMessageBox(icon, caption.isEmpty() ? QStringLiteral("???") : caption,
                  FormatCountdownText(text, seconds), buttons, parent),
      m_format(text), m_remaining(seconds), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("TimedMessageBox"));
    // Precise: a coarse timer may fire up to 5 % early, and five early seconds add up.
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &TimedMessageBox::tick);
}

void TimedMessageBox::SetTickInterval(int ms)
{
    m_timer->setInterval(ms);
}

int TimedMessageBox::Run()
{
    m_ranOut = false;
    m_timer->start();
    const int result = exec();
    m_timer->stop();
    if (m_ranOut)
        return 0;
    // A button that belongs to no standard role gives no standard button: counted as no choice.
    const QMessageBox::StandardButton pressed = standardButton(clickedButton());
    return pressed == QMessageBox::NoButton ? result : int(pressed);
}

void TimedMessageBox::tick()
{
    --m_remaining;
    setText(FormatCountdownText(m_format, m_remaining));
    Q_EMIT Ticked(m_remaining);
    if (m_remaining <= 0) {
        m_ranOut = true;
        m_timer->stop();
        done(0);
    }
}

int ShowTimedMessageBox(const QString &text, const QString &caption, int seconds,
                        QMessageBox::StandardButtons buttons, QMessageBox::Icon icon)
{
    TimedMessageBox box(text, caption, seconds, buttons, icon);
    return box.Run();
}
