#pragma once

#include "fo_AbsCustomRPC.h"
#include "side_program_start.h"

#include <memory>

class TfoAbsDMBasis;

/**
 * The main window of the terminal data transfer program. It works with the defaults below
 * until the main program pushes tenant, user and language; when the main program has pushed
 * everything it opens the database of the suite's settings and loads the user's rights.
 */
class TfoDROVANA_TAMain : public TfoAbsCustomRPC
{
    Q_OBJECT
public:
    /** The program's number towards the main program. */
    static constexpr int ProgrammId = 1;

    /**
     * dm: the program's data module, not owned; may be null (no database). programDir: the
     * installation folder (the program's own folder when empty).
     */
    explicit TfoDROVANA_TAMain(TfoAbsDMBasis *dm, const QString &programDir = QString(),
                               QWidget *parent = nullptr);
    ~TfoDROVANA_TAMain() override;

    /** The database is open and checked. */
    bool DatenbankOffen() const { return m_datenbankOffen; }

protected:
    void InitFinished() override;

private:
    bool OeffneDatenbank();

    TfoAbsDMBasis *m_dm;
    QString m_programDir;
    bool m_datenbankOffen = false;
    SideProgramRights m_rechte;
};
