/*
 * Binds the TMGPSDATEN table to the common block without gpsDatenDa, plus audit columns: 17 in
 * all.
 */
#include "tu_TMGPSDaten.h"

tuTMGPSDaten::tuTMGPSDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMGPSDaten> &tuTMGPSDaten::columns() const
{
    using R = TRecTMGPSDaten;
    static const Columns<R> list = TelematicsColumns::table<R>(false, false);
    return list;
}
