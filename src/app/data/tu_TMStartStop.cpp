/*
 * Supplies the column list of tuTMStartStop: the shared block plus sstStartStop and sstKMStand,
 * two columns that, unlike those of the CAN list, have no Da partner.
 */
#include "tu_TMStartStop.h"

tuTMStartStop::tuTMStartStop(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const TSpalten<TRecTMStartStop> &tuTMStartStop::Spalten() const
{
    using R = TRecTMStartStop;
    static const TSpalten<R> spalten = [] {
        using S = TSpalte<R>;
        TSpalten<R> s = TMSpalten::Block<R>(true, false);
        s.push_back(S::I("sstStartStop", &R::sstStartStop));
        s.push_back(S::I("sstKMStand", &R::sstKMStand));
        TMSpalten::Audit(s);
        return s;
    }();
    return spalten;
}
