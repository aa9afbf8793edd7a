#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class RestoreRun;
class TfoAbsDMBasis;
class THDateiEdit;

/** Window of the database restore from a backup zip: one restore per opening. */
class TfoDatenruecksicherung final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoDatenruecksicherung(const WindowSession &session, TfoAbsDMBasis &dm,
                                    QWidget *parent = nullptr);
    ~TfoDatenruecksicherung() override;

    /** Init, then the window modally. */
    int Execute() override;
    /** The backup file the window starts with (before Execute). */
    void SetBackupFile(const QString &zipFile);
    /** The start button: the check of the file, then the restore; false when nothing ran. */
    bool Start();
    /** The content button: the content window for the chosen file, or (102). */
    void ShowContent();
    const RestoreRun &Run() const { return *m_run; }

    void AfterPropertiesLoaded() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<RestoreRun> m_run;
    TfoAbsDMBasis &m_dm;
    bool m_fileGiven = false;
    THDateiEdit *edBackupDatei = nullptr;
    QPushButton *bbZIPFileInhalt = nullptr;
    QPushButton *bbStart = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
};
