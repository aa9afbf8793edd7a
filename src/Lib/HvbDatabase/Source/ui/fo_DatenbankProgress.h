/*
 * Declares the progress window as both a Qt dialog and an implementation of DatabaseProgress, so
 * database code can drive it through that interface alone.
 */
#pragma once

#include "databasewindows.h"

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;

/** The small window that shows progress while the database is checked, created or updated. */
class TfoDatenbankProgress final : public QDialog, public DatabaseProgress
{
    Q_OBJECT

public:
    explicit TfoDatenbankProgress(QWidget *parent = nullptr);

    void ShowProgress() override;
    void SetMax(int maximum) override;
    void SetPosition(int position) override;
    void SetText(const QString &text) override;
    void SetSubText(const QString &text) override;
    /* Only hides: texts, range and position stay, and ShowProgress brings the window back with
       them. */
    void CloseProgress() override { hide(); }

    int Position() const;
    int Maximum() const override;
    QString Text() const;
    QString SubText() const;

private:
    void Refresh();

    QProgressBar *pbFortschritt = nullptr;
    QFrame *paProgressTextU = nullptr;
    QLabel *paProgressText = nullptr;
    QLabel *paProgressSubText = nullptr;
};
