#include "tu_TMGPSDaten.h"

tuTMGPSDaten::tuTMGPSDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMGPSDaten> &tuTMGPSDaten::columns() const
{
    using R = TRecTMGPSDaten;
    static const Columns<R> list = [] {
        Columns<R> s = TelematicsColumns::block<R>(false, false);

        TelematicsColumns::audit(s);
        return s;
    }();
    return list;
}
