/*
 * Binds the TMSTARTSTOP table to its record: the 14 block columns, two integer columns without
 * presence flags, and the audit columns.
 */
#include "tu_TMStartStop.h"

tuTMStartStop::tuTMStartStop(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMStartStop> &tuTMStartStop::columns() const
{
    using R = TRecTMStartStop;
    using C = Column<R>;
    static const Columns<R> list = TelematicsColumns::table<R>(
        true, false,
        {C::integer("sstStartStop", &R::sstStartStop), C::integer("sstKMStand", &R::sstKMStand)});
    return list;
}
