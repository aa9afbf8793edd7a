/*
 * Describes the TMDTCDATEN table as a list of columns bound to record fields. The constructor
 * attaches the connection and initialises the object; columns() supplies the list, with this
 * table's own columns between the position block and the audit columns.
 */
#include "tu_TMDTCDaten.h"

tuTMDTCDaten::tuTMDTCDaten(THvbConnection *connection)
{
    // Both calls belong in this constructor, because only now do virtual calls arrive at the
    // overrides of this class.
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMDTCDaten> &tuTMDTCDaten::columns() const
{
    using R = TRecTMDTCDaten;
    using C = Column<R>;
    // The second true selects the different block order: after gpsStatus come gpsDatenDa,
    // tmeTelemetrie, gpsRC and tmeDatenDa, while the other tables have gpsRC first. The first flag
    // has no effect in that order, as gpsDatenDa is then included in any case. 14 block columns,
    // 30 of its own and 4 audit columns make 48 entries, built on the first call and reused by
    // every instance afterwards.
    static const Columns<R> list =
        TelematicsColumns::table<R>(true, true,
                                    {C::dateTime("dtcDatumUTC", &R::dtcDatumUTC),
                                     C::integer("dtcDatumUTCDa", &R::dtcDatumUTCDa),
                                     C::dateTime("dtcDatumETA", &R::dtcDatumETA),
                                     C::integer("dtcDatumETADa", &R::dtcDatumETADa),
                                     C::integer("dtcKMStand", &R::dtcKMStand),
                                     C::integer("dtcKMStandDa", &R::dtcKMStandDa),
                                     C::number("dtcGeschw", &R::dtcGeschw),
                                     C::integer("dtcGeschwDa", &R::dtcGeschwDa),
                                     C::number("dtcUPS", &R::dtcUPS),
                                     C::integer("dtcUPSDa", &R::dtcUPSDa),
                                     C::text("dtcKNrFahrer1", &R::dtcKNrFahrer1, 16),
                                     C::integer("dtcKNrFahrer1Da", &R::dtcKNrFahrer1Da),
                                     C::text("dtcKNrFahrer2", &R::dtcKNrFahrer2, 16),
                                     C::integer("dtcKNrFahrer2Da", &R::dtcKNrFahrer2Da),
                                     C::integer("dtcAFahrer1", &R::dtcAFahrer1),
                                     C::integer("dtcAFahrer1Da", &R::dtcAFahrer1Da),
                                     C::integer("dtcAFahrer2", &R::dtcAFahrer2),
                                     C::integer("dtcAFahrer2Da", &R::dtcAFahrer2Da),
                                     C::integer("dtcFahrzBewegung", &R::dtcFahrzBewegung),
                                     C::integer("dtcFahrzBewegungDa", &R::dtcFahrzBewegungDa),
                                     C::integer("dtcLZF1Status", &R::dtcLZF1Status),
                                     C::integer("dtcLZF1StatusDa", &R::dtcLZF1StatusDa),
                                     C::integer("dtcKFahrer1Vorh", &R::dtcKFahrer1Vorh),
                                     C::integer("dtcKFahrer1VorhDa", &R::dtcKFahrer1VorhDa),
                                     C::integer("dtcGeschwUeberschr", &R::dtcGeschwUeberschr),
                                     C::integer("dtcGeschwUeberschrDa", &R::dtcGeschwUeberschrDa),
                                     C::integer("dtcLZF2Status", &R::dtcLZF2Status),
                                     C::integer("dtcLZF2StatusDa", &R::dtcLZF2StatusDa),
                                     C::integer("dtcKFahrer2Vorh", &R::dtcKFahrer2Vorh),
                                     C::integer("dtcKFahrer2VorhDa", &R::dtcKFahrer2VorhDa)});
    return list;
}
