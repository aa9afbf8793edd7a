#include "tu_TMStartStop.h"

tuTMStartStop::tuTMStartStop(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMStartStop> &tuTMStartStop::columns() const
{
    using R = TRecTMStartStop;
    static const Columns<R> list = [] {
        using C = Column<R>;
        Columns<R> s = TelematicsColumns::block<R>(true, false);
        s.push_back(C::integer("sstStartStop", &R::sstStartStop));
        s.push_back(C::integer("sstKMStand", &R::sstKMStand));
        TelematicsColumns::audit(s);
        return s;
    }();
    return list;
}
