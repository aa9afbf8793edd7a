/*
 * Declares the record and the table class for vehicle bus values, where the record adds value and
 * flag pairs to the common block and the class supplies the table name and column list.
 */
#pragma once
// Vehicle bus values reported by telematics devices.

#include "telematics_table.h"

/** One row: the common block plus the table's own columns (value X, presence flag XDa). */
struct TRecTMCANDaten : TRecTMBasis
{
    // A value of 0 can be a real reading or just the default, so look at the flag field beside it
    // first.
    double canTreibstVerbr = 0;
    int canTreibstVerbrDa = 0;
    double canTreibstFuellst = 0;
    int canTreibstFuellstDa = 0;
    int canKMStand = 0;
    int canKMStandDa = 0;
    int canKMStandWerkst = 0;
    int canKMStandWerkstDa = 0;
    double canTempMotor = 0;
    int canTempMotorDa = 0;
    double canGeschw = 0;
    int canGeschwDa = 0;
    double canUPS = 0;
    int canUPSDa = 0;
    double canAchsenLast = 0;
    int canAchsenLastDa = 0;
    double canBetrStunden = 0;
    int canBetrStundenDa = 0;
    int canTempomat = 0;
    int canTempomatDa = 0;
    int canBremse = 0;
    int canBremseDa = 0;
    int canKupplung = 0;
    int canKupplungDa = 0;
    int canGeschwUeberschr = 0;
    int canGeschwUeberschrDa = 0;
};

class tuTMCANDaten : public TuTMTabelle<TRecTMCANDaten>
{
public:
    explicit tuTMCANDaten(THvbConnection *connection = nullptr);
    QString GetTabellenname() const override { return QStringLiteral("TMCANDATEN"); }

protected:
    // Must name fields of the record above, since each entry holds a pointer to a member.
    const Columns<TRecTMCANDaten> &columns() const override;
};
