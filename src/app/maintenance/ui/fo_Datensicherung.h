#pragma once

#include "fr_AbsBasis.h"

#include <functional>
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
class THVerzeichnisEdit;

/**
 * Window of the database backup: the target directories, the repair option, the protocol, a
 * status line and the progress of one or more backup runs.
 */
class TfoDatensicherung final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoDatensicherung(const WindowSession &session, TfoAbsDMBasis &dm,
                               QWidget *parent = nullptr);
    ~TfoDatensicherung() override;

    /** Hands the last zip to the e-mail window: parent, attachment, subject and body. */
    using MailSender = std::function<void(QWidget *parent, const QString &zip,
                                          const QString &subject, const QString &body)>;
    /**
     * The upload of the archive files after the zips (0 on success), with what it writes into
     * the protocol and its progress; the option is offered only with it.
     */
    using WebBackupRunner = std::function<int(const std::function<void(const QString &)> &log,
                                              const std::function<void(int)> &progress,
                                              const std::function<void()> &archivtabelle)>;

    /** Interactive run: Init, then the window modally. */
    int Execute() override;
    /**
     * Unattended run: 0 on success, -1 when an error line was written or the backup could not
     * start (the window then shows why until it is closed).
     */
    int ExecuteAutomatisch(bool webBackupAllowed);
    /** The start button: the checks, then one run when they pass; false when nothing ran. */
    bool Start();
    /** The directories the window starts with (before Execute). */
    void SetDirectories(const QString &backup, const QString &additional);
    /** Enables the mail button of a finished run. */
    void SetMailSender(MailSender sender) { m_mailSender = std::move(sender); }
    /** Offers the web backup option where a tenant has web backup switched on. */
    void SetWebBackup(WebBackupRunner runner) { m_webBackup = std::move(runner); }
    /** The mail button: the last zip to the e-mail window; false without zip or sender. */
    bool SendMail();
    const BackupRun &Run() const { return *m_run; }

    void AfterPropertiesLoaded() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Prepare();
    void SetStatus(int kind, const QString &text);
    void OfferWebBackup(bool allowed);
    void TakeInputs();

    std::unique_ptr<BackupRun> m_run;
    TfoAbsDMBasis &m_dm;
    MailSender m_mailSender;
    WebBackupRunner m_webBackup;
    bool m_directoriesGiven = false;
    THVerzeichnisEdit *edBackupverzeichnis = nullptr;
    THVerzeichnisEdit *edZusBackupVerzeichnis = nullptr;
    QCheckBox *cbOptionRepair = nullptr;
    QCheckBox *cbOptionWebBackup = nullptr;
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
    explicit TfoAnzeigeSicherungsdatei(const WindowSession &session, QWidget *parent = nullptr);

    /** Lists the zip's files with name, stored path and remark; false when it is unreadable. */
    bool ZeigeInhalt(const QString &zipFile);
    /** The listed rows, each as "name|path|remark" (for the caller's checks). */
    QStringList Rows() const;

private:
    QLineEdit *edBackupdatei = nullptr;
    QTreeWidget *lvZipFile = nullptr;
};
