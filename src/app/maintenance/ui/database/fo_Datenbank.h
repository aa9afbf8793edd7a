#pragma once

#include "fo_DatenbankAuswahl.h"

#include <QString>

class QPushButton;
class TfoAbsDMBasis;

/**
 * The database window of the main program: shows the database parameters and changes the
 * database kind through the database administration program.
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

private:
    bool UebernehmeParameter();

    TfoAbsDMBasis *m_dm;
    int m_displayMode;
    bool m_changed = false;
    QPushButton *bbChangeDatabase = nullptr;
};
