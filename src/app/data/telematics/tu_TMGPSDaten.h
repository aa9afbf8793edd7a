#pragma once
// Positions reported by telematics devices.

#include "telematics_table.h"

/** One row: the common block plus the table's own columns (value X, presence flag XDa). */
struct TRecTMGPSDaten : TRecTMBasis
{
};

class tuTMGPSDaten : public TuTMTabelle<TRecTMGPSDaten>
{
public:
    explicit tuTMGPSDaten(THvbConnection *connection = nullptr);
    QString GetTabellenname() const override { return QStringLiteral("TMGPSDATEN"); }

protected:
    const Columns<TRecTMGPSDaten> &columns() const override;
};
