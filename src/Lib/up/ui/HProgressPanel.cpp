/*
 * Keeps a format text and two integers and writes their formatted combination into an attached
 * widget. Each setter stores its value and then calls UpdateText, which runs the printf-like
 * FormatTwoIntegers and sets the widget's "text" property. A setter does not report a format that
 * fails; only a direct call of UpdateText shows it.
 */
#include "HProgressPanel.h"

#include <QVariant>

THProgressPanel::THProgressPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("THProgressPanel"));
    setFrameShape(QFrame::StyledPanel);
}

void THProgressPanel::SetFormatText(const QString &text)
{
    m_formatText = text;
    UpdateText();
}

void THProgressPanel::SetValues(std::int32_t first, std::int32_t second)
{
    m_first = first;
    m_second = second;
    UpdateText();
}

void THProgressPanel::SetControl(QWidget *control)
{
    m_control = control;
    UpdateText();
}

bool THProgressPanel::UpdateText()
{
    // The QPointer turns null when the control is destroyed elsewhere, so this also covers a
    // control that is gone.
    if (!m_control)
        return true;
    QString text;
    if (!FormatTwoIntegers(m_formatText, m_first, m_second, &text))
        return false;
    m_control->setProperty("text", text);
    // Paints immediately instead of through the event loop, so the values also appear during a
    // long operation that does not return to the loop.
    m_control->repaint();
    return true;
}

bool THProgressPanel::FormatTwoIntegers(const QString &format, std::int32_t first,
                                        std::int32_t second, QString *result)
{
    const std::int32_t args[2] = {first, second};
    int next = 0;
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (++i >= format.size())
            return false;
        if (format[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        // [index:][-][width][.precision]type
        qsizetype j = i;
        // Digits may be an index or a width, and only a following colon tells which. They are read
        // with j, so without a colon i still stands on them and they are read again as the width.
        QString number;
        while (j < format.size() && format[j].isDigit())
            number += format[j++];
        if (j < format.size() && format[j] == QLatin1Char(':')) {
            // An index also moves the running position: "%1:d / %0:d" with 3 and 7 gives "7 / 3",
            // while a plain "%d" after "%1:d" would ask for a third value and fail.
            next = number.toInt();
            i = j + 1;
        }
        bool left = false;
        if (i < format.size() && format[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < format.size() && format[i].isDigit())
            width = width * 10 + format[i++].digitValue();
        int precision = -1;
        if (i < format.size() && format[i] == QLatin1Char('.')) {
            precision = 0;
            ++i;
            while (i < format.size() && format[i].isDigit())
                precision = precision * 10 + format[i++].digitValue();
        }
        if (i >= format.size() || next > 1)
            return false;
        const QChar type = format[i].toLower();
        const std::int32_t value = args[next++];
        QString field;
        // The sign is added after the zero padding, so precision counts digits only: -5 with
        // "%6.3d" becomes "005", "-005", then "  -005". The 64-bit step lets the smallest 32-bit
        // value be negated without overflow.
        if (type == QLatin1Char('d'))
            field = QString::number(std::abs(qint64(value)));
        else if (type == QLatin1Char('u'))
            field = QString::number(quint32(value));
        else if (type == QLatin1Char('x'))
            field = QString::number(quint32(value), 16).toUpper();
        else
            return false; // a text, float or pointer placeholder does not take an integer
        if (precision > field.size())
            field = QString(precision - field.size(), QLatin1Char('0')) + field;
        if (type == QLatin1Char('d') && value < 0)
            field.prepend(QLatin1Char('-'));
        if (field.size() < width)
            field = left ? field + QString(width - field.size(), QLatin1Char(' '))
                         : QString(width - field.size(), QLatin1Char(' ')) + field;
        out += field;
    }
    *result = out;
    return true;
}
