#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class CreateDatabaseRun;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class TfoAbsDMBasis;

/**
 * Window of the re-creation of the embedded database: shown while a new database file receives
 * a copy of every table and takes the current file's place, with the protocol, a status line
 * and the progress over the tables and within the current one.
 */
class TfoCreateDatabase : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoCreateDatabase(const WindowSession &session, TfoAbsDMBasis &dm,
                               QWidget *parent = nullptr);
    ~TfoCreateDatabase() override;

    /** Shows the window, runs ErstelleDatenbank and closes it; 1 when the database was made. */
    int Execute() override;
    /** The re-creation; true when the new database is in place. */
    bool ErstelleDatenbank();
    CreateDatabaseRun &Lauf() { return *m_lauf; }

private:
    void SetStatus(int art, const QString &text);
    std::unique_ptr<CreateDatabaseRun> m_lauf;

    QPlainTextEdit *edProtokoll = nullptr;
    QLabel *paStatusText = nullptr;
    QProgressBar *pbGesamt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
};
