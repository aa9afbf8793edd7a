/*
 * Binds the TMTEMPERATUR table to its record: between the 14 block columns and the 4 audit columns
 * stand four temperatures, each followed by its presence flag, which makes 26 columns built once
 * for all instances.
 */
#include "tu_TMTemperatur.h"

tuTMTemperatur::tuTMTemperatur(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMTemperatur> &tuTMTemperatur::columns() const
{
    using R = TRecTMTemperatur;
    using C = Column<R>;
    static const Columns<R> list = TelematicsColumns::table<R>(
        true, false,
        {C::number("tmpTemp1", &R::tmpTemp1), C::integer("tmpTemp1Da", &R::tmpTemp1Da),
         C::number("tmpTemp2", &R::tmpTemp2), C::integer("tmpTemp2Da", &R::tmpTemp2Da),
         C::number("tmpTemp3", &R::tmpTemp3), C::integer("tmpTemp3Da", &R::tmpTemp3Da),
         C::number("tmpTemp4", &R::tmpTemp4), C::integer("tmpTemp4Da", &R::tmpTemp4Da)});
    return list;
}
