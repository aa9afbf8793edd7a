#pragma once

#include <QFrame>
#include <QPointer>
#include <QString>

#include <cstdint>

/**
 * A panel that shows two integer values through a format text in an attached control (any
 * widget with a "text" property, such as a label). The form translation finds it by its class
 * name and rewrites `FormatText`, so the control shows the translated wording at once.
 */
class THProgressPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString FormatText READ GetFormatText WRITE SetFormatText)

public:
    explicit THProgressPanel(QWidget *parent = nullptr);

    QString GetFormatText() const { return m_formatText; }
    /** Stores the text and updates the control, also when the text is unchanged. */
    void SetFormatText(const QString &text);

    void SetValues(std::int32_t first, std::int32_t second);
    std::int32_t FirstValue() const { return m_first; }
    std::int32_t SecondValue() const { return m_second; }

    /** Attaches the control that shows the text (not owned); none detaches. */
    void SetControl(QWidget *control);
    QWidget *Control() const { return m_control; }

    /**
     * Formats the two values printf-style (%d, %u, %x with optional "n:" index, "-", width and
     * precision; "%%") and shows the result in the control, repainting it at once. Does nothing
     * without a control. A format that does not fit two integers leaves the control's text and
     * gives false.
     */
    bool UpdateText();

    /** The formatting used by UpdateText; false for a format that does not fit two integers. */
    static bool FormatTwoIntegers(const QString &format, std::int32_t first, std::int32_t second,
                                  QString *result);

private:
    std::int32_t m_first = 0;
    std::int32_t m_second = 0;
    QString m_formatText = QStringLiteral("%d / %d");
    QPointer<QWidget> m_control;
};
