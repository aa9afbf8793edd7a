#include "tu_TMTemperatur.h"

tuTMTemperatur::tuTMTemperatur(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMTemperatur> &tuTMTemperatur::columns() const
{
    using R = TRecTMTemperatur;
    static const Columns<R> list = [] {
        using C = Column<R>;
        Columns<R> s = TelematicsColumns::block<R>(true, false);
        s.push_back(C::number("tmpTemp1", &R::tmpTemp1));
        s.push_back(C::integer("tmpTemp1Da", &R::tmpTemp1Da));
        s.push_back(C::number("tmpTemp2", &R::tmpTemp2));
        s.push_back(C::integer("tmpTemp2Da", &R::tmpTemp2Da));
        s.push_back(C::number("tmpTemp3", &R::tmpTemp3));
        s.push_back(C::integer("tmpTemp3Da", &R::tmpTemp3Da));
        s.push_back(C::number("tmpTemp4", &R::tmpTemp4));
        s.push_back(C::integer("tmpTemp4Da", &R::tmpTemp4Da));
        TelematicsColumns::audit(s);
        return s;
    }();
    return list;
}
