#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class DatabaseResetRun;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class TfoAbsDMBasis;

/**
 * Window of the reset of the database: with both boxes ticked and the reset script present it
 * empties the data of all tenants and deletes their archive files.
 */
class TfoDBReset : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoDBReset(const WindowSession &session, TfoAbsDMBasis &dm, QWidget *parent = nullptr);
    ~TfoDBReset() override;

    /** Checks the script, then shows the window modally. */
    int Execute() override;
    void Init();
    DatabaseResetRun &Run() { return *m_run; }

private:
    void cbDBResetClick();
    void bbStartClick();

    std::unique_ptr<DatabaseResetRun> m_run;
    QCheckBox *cbDBReset = nullptr;
    QCheckBox *cbArchivLoeschen = nullptr;
    QPushButton *bbStart = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
};
