#pragma once
// The text input dialog of the tracking monitor: a prompt, one line and OK.

#include <QDialog>

class QLabel;
class QLineEdit;

/** Text input dialog: Enter or OK keeps the text, Escape empties it. */
class TfoInput_String final : public QDialog
{
    Q_OBJECT

public:
    explicit TfoInput_String(QWidget *parent = nullptr);

    void SetDescription(const QString &text);
    void SetText(const QString &text);
    QString GetText() const;

protected:
    void reject() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *laBeschreibung;
    QLineEdit *edText;
};
