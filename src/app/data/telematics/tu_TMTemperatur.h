#pragma once
// Temperatures reported by telematics devices (four sensors).

#include "telematics_table.h"

/** One row: the common block plus the table's own columns (value X, presence flag XDa). */
struct TRecTMTemperatur : TRecTMBasis
{
    double tmpTemp1 = 0;
    int tmpTemp1Da = 0;
    double tmpTemp2 = 0;
    int tmpTemp2Da = 0;
    double tmpTemp3 = 0;
    int tmpTemp3Da = 0;
    double tmpTemp4 = 0;
    int tmpTemp4Da = 0;
};

class tuTMTemperatur : public TuTMTabelle<TRecTMTemperatur>
{
public:
    explicit tuTMTemperatur(THvbConnection *connection = nullptr);
    QString GetTabellenname() const override { return QStringLiteral("TMTEMPERATUR"); }

protected:
    const Columns<TRecTMTemperatur> &columns() const override;
};
