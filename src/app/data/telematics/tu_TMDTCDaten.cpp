#include "tu_TMDTCDaten.h"

tuTMDTCDaten::tuTMDTCDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMDTCDaten> &tuTMDTCDaten::columns() const
{
    using R = TRecTMDTCDaten;
    static const Columns<R> list = [] {
        using C = Column<R>;
        Columns<R> s = TelematicsColumns::block<R>(true, true);
        s.push_back(C::dateTime("dtcDatumUTC", &R::dtcDatumUTC));
        s.push_back(C::integer("dtcDatumUTCDa", &R::dtcDatumUTCDa));
        s.push_back(C::dateTime("dtcDatumETA", &R::dtcDatumETA));
        s.push_back(C::integer("dtcDatumETADa", &R::dtcDatumETADa));
        s.push_back(C::integer("dtcKMStand", &R::dtcKMStand));
        s.push_back(C::integer("dtcKMStandDa", &R::dtcKMStandDa));
        s.push_back(C::number("dtcGeschw", &R::dtcGeschw));
        s.push_back(C::integer("dtcGeschwDa", &R::dtcGeschwDa));
        s.push_back(C::number("dtcUPS", &R::dtcUPS));
        s.push_back(C::integer("dtcUPSDa", &R::dtcUPSDa));
        s.push_back(C::text("dtcKNrFahrer1", &R::dtcKNrFahrer1, 16));
        s.push_back(C::integer("dtcKNrFahrer1Da", &R::dtcKNrFahrer1Da));
        s.push_back(C::text("dtcKNrFahrer2", &R::dtcKNrFahrer2, 16));
        s.push_back(C::integer("dtcKNrFahrer2Da", &R::dtcKNrFahrer2Da));
        s.push_back(C::integer("dtcAFahrer1", &R::dtcAFahrer1));
        s.push_back(C::integer("dtcAFahrer1Da", &R::dtcAFahrer1Da));
        s.push_back(C::integer("dtcAFahrer2", &R::dtcAFahrer2));
        s.push_back(C::integer("dtcAFahrer2Da", &R::dtcAFahrer2Da));
        s.push_back(C::integer("dtcFahrzBewegung", &R::dtcFahrzBewegung));
        s.push_back(C::integer("dtcFahrzBewegungDa", &R::dtcFahrzBewegungDa));
        s.push_back(C::integer("dtcLZF1Status", &R::dtcLZF1Status));
        s.push_back(C::integer("dtcLZF1StatusDa", &R::dtcLZF1StatusDa));
        s.push_back(C::integer("dtcKFahrer1Vorh", &R::dtcKFahrer1Vorh));
        s.push_back(C::integer("dtcKFahrer1VorhDa", &R::dtcKFahrer1VorhDa));
        s.push_back(C::integer("dtcGeschwUeberschr", &R::dtcGeschwUeberschr));
        s.push_back(C::integer("dtcGeschwUeberschrDa", &R::dtcGeschwUeberschrDa));
        s.push_back(C::integer("dtcLZF2Status", &R::dtcLZF2Status));
        s.push_back(C::integer("dtcLZF2StatusDa", &R::dtcLZF2StatusDa));
        s.push_back(C::integer("dtcKFahrer2Vorh", &R::dtcKFahrer2Vorh));
        s.push_back(C::integer("dtcKFahrer2VorhDa", &R::dtcKFahrer2VorhDa));
        TelematicsColumns::audit(s);
        return s;
    }();
    return list;
}
