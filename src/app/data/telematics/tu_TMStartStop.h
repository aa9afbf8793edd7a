#pragma once
// Engine start and stop events reported by telematics devices.

#include "telematics_table.h"

/** One row: the common block plus the table's own columns (value X, presence flag XDa). */
struct TRecTMStartStop : TRecTMBasis
{
    int sstStartStop = 0;
    int sstKMStand = 0;
};

class tuTMStartStop : public TuTMTabelle<TRecTMStartStop>
{
public:
    explicit tuTMStartStop(THvbConnection *connection = nullptr);
    QString GetTabellenname() const override { return QStringLiteral("TMSTARTSTOP"); }

protected:
    const Columns<TRecTMStartStop> &columns() const override;
};
