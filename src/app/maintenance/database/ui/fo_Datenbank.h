#pragma once

#include "fo_DatenbankAuswahl.h"

#include <QString>

class QPushButton;
class TfoAbsDMBasis;

/**
 * The database window of the main program: shows the database parameters and changes the
 * database kind through the database administration program. At start-up, when there is no
 * usable database, it sets one up: kind and parameters stay editable, choosing a kind proposes
 * its database, and saving ends the window; the start-up then opens or creates the database.
 */
class TfoDatenbank : public TfoDatenbankAuswahl
{
    Q_OBJECT
public:
    /** displayMode 2 from the start-up, 3 from the menu "Datenbank". */
    TfoDatenbank(TfoAbsDMBasis *dm, int displayMode, QWidget *parent = nullptr);

    /** The database administration program (program directory + "drovana_db"). */
    QString Program;
    /** Skin, saturation and hue offset of the user, handed to the program. */
    int Skin = 0, Saturation = 0, HueOffset = 0;
    /** Set when the database was changed; the window's settings are then the new ones. */
    bool Changed() const { return m_changed; }

    void ZeigeModus();
    void bbChangeDatabaseClick();

protected:
    void BeforeShow() override;
    bool AcceptParameters() override;
    bool SetsUp() const override { return m_displayMode == 2; }

private:
    bool UebernehmeParameter();

    TfoAbsDMBasis *m_dm;
    int m_displayMode;
    bool m_changed = false;
    QPushButton *bbChangeDatabase = nullptr;
};

/**
 * Makes the start-up's database selection (when the configured database is missing or cannot
 * be reached) this window in its start-up display; the other database windows stay installed.
 */
void InstallStartupDatabaseChoice();
