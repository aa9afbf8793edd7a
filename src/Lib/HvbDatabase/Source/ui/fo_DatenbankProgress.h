#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

/** The small window that shows progress while the database is checked, created or updated. */
class TfoDatenbankProgress final : public QDialog
{
    Q_OBJECT

public:
    explicit TfoDatenbankProgress(QWidget *parent = nullptr);

    void ShowProgress();
    void SetMax(int maximum);
    void SetPosition(int position);
    void SetText(const QString &text);
    void SetSubText(const QString &text);

    int Position() const;
    int Maximum() const;
    QString Text() const;
    QString SubText() const;

private:
    void Refresh();

    QProgressBar *pbFortschritt = nullptr;
    QLabel *paProgressText = nullptr;
    QLabel *paProgressSubText = nullptr;
};
