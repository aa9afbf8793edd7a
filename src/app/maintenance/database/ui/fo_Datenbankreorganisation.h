#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class DatabaseReorganisationRun;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TfoAbsDMBasis;
class tuBenutzer;

/**
 * Window of the reorganisation of the embedded database: puts the database into exclusive mode
 * when it opens, repairs and compacts it into a new file on request and puts that in place.
 */
class TfoDatenbankreorganisation : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** users: the user table in which the run logs the user out and in again (may be null). */
    explicit TfoDatenbankreorganisation(const WindowSession &session, TfoAbsDMBasis &dm,
                                        tuBenutzer *users, QWidget *parent = nullptr);
    ~TfoDatenbankreorganisation() override;

    int Execute() override;
    DatabaseReorganisationRun &Run() { return *m_run; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Reorganisation();

    std::unique_ptr<DatabaseReorganisationRun> m_run;
    tuBenutzer *m_users;
    QString m_address;
    QPushButton *bbStart = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
    QProgressBar *pbFortschritt = nullptr;
};
