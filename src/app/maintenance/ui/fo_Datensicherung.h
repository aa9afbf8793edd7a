#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class BackupRun;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TfoAbsDMBasis;

/**
 * Window of the database backup: the target directories, the repair option, the protocol, a
 * status line and the progress of one or more backup runs.
 */
class TfoDatensicherung final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoDatensicherung(TfoAbsDMBasis &dm, QWidget *parent = nullptr);
    ~TfoDatensicherung() override;

    /** Interactive run: Init, then the window modally. */
    int Execute() override;
    /** Unattended run: 0 on success, -1 when an error line was written. */
    int ExecuteAutomatisch(bool webBackupAllowed);
    /** The start button: the checks, then one run when they pass; false when nothing ran. */
    bool Start();
    /** The directories the window starts with (before Execute). */
    void SetDirectories(const QString &backup, const QString &additional);
    const BackupRun &Run() const { return *m_run; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Prepare();
    void SetStatus(int kind, const QString &text);

    std::unique_ptr<BackupRun> m_run;
    TfoAbsDMBasis &m_dm;
    QLineEdit *edBackupverzeichnis = nullptr;
    QLineEdit *edZusBackupVerzeichnis = nullptr;
    QCheckBox *cbOptionRepair = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbEmailVersand = nullptr;
};

/** Window that lists the files of a backup zip. */
class TfoAnzeigeSicherungsdatei final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoAnzeigeSicherungsdatei(QWidget *parent = nullptr);

    /** Lists the zip's files with name, stored path and remark; false when it is unreadable. */
    bool ZeigeInhalt(const QString &zipFile);
    /** The listed rows, each as "name|path|remark" (for the caller's checks). */
    QStringList Rows() const;

private:
    QLineEdit *edBackupdatei = nullptr;
    QTreeWidget *lvZipFile = nullptr;
};
