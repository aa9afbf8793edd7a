/*
 * Describes the columns of TRecTMDTCDaten as one list that is built on first use and then shared
 * by all tuTMDTCDaten objects. The entries from TMSpalten::Block come first, then the dtc columns,
 * and TMSpalten::Audit sees the result before it is stored.
 */
#include "tu_TMDTCDaten.h"

tuTMDTCDaten::tuTMDTCDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const TSpalten<TRecTMDTCDaten> &tuTMDTCDaten::Spalten() const
{
    using R = TRecTMDTCDaten;
    static const TSpalten<R> spalten = [] {
        using S = TSpalte<R>;
        // Both flags are true here, while the CAN, start/stop and temperature lists pass true,
        // false and the GPS list passes false, false, so this call cannot be copied between the
        // classes unchanged.
        TSpalten<R> s = TMSpalten::Block<R>(true, true);
        // Every dtc value has its Da partner right behind it. Name and member pointer are spelled
        // separately: the compiler checks that the field exists, but not that the string matches
        // it.
        s.push_back(S::D("dtcDatumUTC", &R::dtcDatumUTC));
        s.push_back(S::I("dtcDatumUTCDa", &R::dtcDatumUTCDa));
        s.push_back(S::D("dtcDatumETA", &R::dtcDatumETA));
        s.push_back(S::I("dtcDatumETADa", &R::dtcDatumETADa));
        s.push_back(S::I("dtcKMStand", &R::dtcKMStand));
        s.push_back(S::I("dtcKMStandDa", &R::dtcKMStandDa));
        s.push_back(S::Z("dtcGeschw", &R::dtcGeschw));
        s.push_back(S::I("dtcGeschwDa", &R::dtcGeschwDa));
        s.push_back(S::Z("dtcUPS", &R::dtcUPS));
        s.push_back(S::I("dtcUPSDa", &R::dtcUPSDa));
        s.push_back(S::S("dtcKNrFahrer1", &R::dtcKNrFahrer1, 16));
        s.push_back(S::I("dtcKNrFahrer1Da", &R::dtcKNrFahrer1Da));
        s.push_back(S::S("dtcKNrFahrer2", &R::dtcKNrFahrer2, 16));
        s.push_back(S::I("dtcKNrFahrer2Da", &R::dtcKNrFahrer2Da));
        s.push_back(S::I("dtcAFahrer1", &R::dtcAFahrer1));
        s.push_back(S::I("dtcAFahrer1Da", &R::dtcAFahrer1Da));
        s.push_back(S::I("dtcAFahrer2", &R::dtcAFahrer2));
        s.push_back(S::I("dtcAFahrer2Da", &R::dtcAFahrer2Da));
        s.push_back(S::I("dtcFahrzBewegung", &R::dtcFahrzBewegung));
        s.push_back(S::I("dtcFahrzBewegungDa", &R::dtcFahrzBewegungDa));
        s.push_back(S::I("dtcLZF1Status", &R::dtcLZF1Status));
        s.push_back(S::I("dtcLZF1StatusDa", &R::dtcLZF1StatusDa));
        s.push_back(S::I("dtcKFahrer1Vorh", &R::dtcKFahrer1Vorh));
        s.push_back(S::I("dtcKFahrer1VorhDa", &R::dtcKFahrer1VorhDa));
        s.push_back(S::I("dtcGeschwUeberschr", &R::dtcGeschwUeberschr));
        s.push_back(S::I("dtcGeschwUeberschrDa", &R::dtcGeschwUeberschrDa));
        s.push_back(S::I("dtcLZF2Status", &R::dtcLZF2Status));
        s.push_back(S::I("dtcLZF2StatusDa", &R::dtcLZF2StatusDa));
        s.push_back(S::I("dtcKFahrer2Vorh", &R::dtcKFahrer2Vorh));
        s.push_back(S::I("dtcKFahrer2VorhDa", &R::dtcKFahrer2VorhDa));
        TMSpalten::Audit(s);
        return s;
    }();
    return spalten;
}
