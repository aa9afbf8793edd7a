/*
 * Describes the TMCANDATEN table to its base classes as a list of columns, each bound to a record
 * field. The constructor attaches the connection and initialises the object, and columns()
 * supplies the list, which the shared helper assembles from the position block, the columns given
 * here and the audit columns.
 */
#include "tu_TMCANDaten.h"

tuTMCANDaten::tuTMCANDaten(THvbConnection *connection)
{
    // Done here and not in a base constructor, where virtual calls would not yet reach this
    // class's table name and columns.
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMCANDaten> &tuTMCANDaten::columns() const
{
    using R = TRecTMCANDaten;
    using C = Column<R>;
    // The list is built once and shared by all instances. The flags true and false include
    // gpsDatenDa and put gpsRC directly after gpsStatus. With 14 block columns, 26 of its own and
    // 4 for the audit, it has 44 entries. A new field needs an entry here as well as in the
    // record, or it takes no part in the list.
    static const Columns<R> list =
        TelematicsColumns::table<R>(true, false,
                                    {C::number("canTreibstVerbr", &R::canTreibstVerbr),
                                     C::integer("canTreibstVerbrDa", &R::canTreibstVerbrDa),
                                     C::number("canTreibstFuellst", &R::canTreibstFuellst),
                                     C::integer("canTreibstFuellstDa", &R::canTreibstFuellstDa),
                                     C::integer("canKMStand", &R::canKMStand),
                                     C::integer("canKMStandDa", &R::canKMStandDa),
                                     C::integer("canKMStandWerkst", &R::canKMStandWerkst),
                                     C::integer("canKMStandWerkstDa", &R::canKMStandWerkstDa),
                                     C::number("canTempMotor", &R::canTempMotor),
                                     C::integer("canTempMotorDa", &R::canTempMotorDa),
                                     C::number("canGeschw", &R::canGeschw),
                                     C::integer("canGeschwDa", &R::canGeschwDa),
                                     C::number("canUPS", &R::canUPS),
                                     C::integer("canUPSDa", &R::canUPSDa),
                                     C::number("canAchsenLast", &R::canAchsenLast),
                                     C::integer("canAchsenLastDa", &R::canAchsenLastDa),
                                     C::number("canBetrStunden", &R::canBetrStunden),
                                     C::integer("canBetrStundenDa", &R::canBetrStundenDa),
                                     C::integer("canTempomat", &R::canTempomat),
                                     C::integer("canTempomatDa", &R::canTempomatDa),
                                     C::integer("canBremse", &R::canBremse),
                                     C::integer("canBremseDa", &R::canBremseDa),
                                     C::integer("canKupplung", &R::canKupplung),
                                     C::integer("canKupplungDa", &R::canKupplungDa),
                                     C::integer("canGeschwUeberschr", &R::canGeschwUeberschr),
                                     C::integer("canGeschwUeberschrDa", &R::canGeschwUeberschrDa)});
    return list;
}
