/*
 * Declares the record and the table class for tachograph state, where the record adds value and
 * flag pairs to the common block and the class supplies the table name and column list.
 */
#pragma once
// Tachograph state reported by telematics devices.

#include "telematics_table.h"

/** One row: the common block plus the table's own columns (value X, presence flag XDa). */
struct TRecTMDTCDaten : TRecTMBasis
{
    // Dates are plain doubles like Datum in the common block. The default 0 is itself a date
    // value, so the flag has to tell whether one was reported.
    double dtcDatumUTC = 0;
    int dtcDatumUTCDa = 0;
    double dtcDatumETA = 0;
    int dtcDatumETADa = 0;
    int dtcKMStand = 0;
    int dtcKMStandDa = 0;
    double dtcGeschw = 0;
    int dtcGeschwDa = 0;
    double dtcUPS = 0;
    int dtcUPSDa = 0;
    // Listed in columns() as text with a length of 16.
    QString dtcKNrFahrer1;
    int dtcKNrFahrer1Da = 0;
    QString dtcKNrFahrer2;
    int dtcKNrFahrer2Da = 0;
    int dtcAFahrer1 = 0;
    int dtcAFahrer1Da = 0;
    int dtcAFahrer2 = 0;
    int dtcAFahrer2Da = 0;
    int dtcFahrzBewegung = 0;
    int dtcFahrzBewegungDa = 0;
    int dtcLZF1Status = 0;
    int dtcLZF1StatusDa = 0;
    int dtcKFahrer1Vorh = 0;
    int dtcKFahrer1VorhDa = 0;
    int dtcGeschwUeberschr = 0;
    int dtcGeschwUeberschrDa = 0;
    int dtcLZF2Status = 0;
    int dtcLZF2StatusDa = 0;
    int dtcKFahrer2Vorh = 0;
    int dtcKFahrer2VorhDa = 0;
};

class tuTMDTCDaten : public TuTMTabelle<TRecTMDTCDaten>
{
public:
    explicit tuTMDTCDaten(THvbConnection *connection = nullptr);
    QString GetTabellenname() const override { return QStringLiteral("TMDTCDATEN"); }

protected:
    const Columns<TRecTMDTCDaten> &columns() const override;
};
