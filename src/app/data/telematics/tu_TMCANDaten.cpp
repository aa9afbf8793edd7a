#include "tu_TMCANDaten.h"

tuTMCANDaten::tuTMCANDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecTMCANDaten> &tuTMCANDaten::columns() const
{
    using R = TRecTMCANDaten;
    static const Columns<R> list = [] {
        using C = Column<R>;
        Columns<R> s = TelematicsColumns::block<R>(true, false);
        s.push_back(C::number("canTreibstVerbr", &R::canTreibstVerbr));
        s.push_back(C::integer("canTreibstVerbrDa", &R::canTreibstVerbrDa));
        s.push_back(C::number("canTreibstFuellst", &R::canTreibstFuellst));
        s.push_back(C::integer("canTreibstFuellstDa", &R::canTreibstFuellstDa));
        s.push_back(C::integer("canKMStand", &R::canKMStand));
        s.push_back(C::integer("canKMStandDa", &R::canKMStandDa));
        s.push_back(C::integer("canKMStandWerkst", &R::canKMStandWerkst));
        s.push_back(C::integer("canKMStandWerkstDa", &R::canKMStandWerkstDa));
        s.push_back(C::number("canTempMotor", &R::canTempMotor));
        s.push_back(C::integer("canTempMotorDa", &R::canTempMotorDa));
        s.push_back(C::number("canGeschw", &R::canGeschw));
        s.push_back(C::integer("canGeschwDa", &R::canGeschwDa));
        s.push_back(C::number("canUPS", &R::canUPS));
        s.push_back(C::integer("canUPSDa", &R::canUPSDa));
        s.push_back(C::number("canAchsenLast", &R::canAchsenLast));
        s.push_back(C::integer("canAchsenLastDa", &R::canAchsenLastDa));
        s.push_back(C::number("canBetrStunden", &R::canBetrStunden));
        s.push_back(C::integer("canBetrStundenDa", &R::canBetrStundenDa));
        s.push_back(C::integer("canTempomat", &R::canTempomat));
        s.push_back(C::integer("canTempomatDa", &R::canTempomatDa));
        s.push_back(C::integer("canBremse", &R::canBremse));
        s.push_back(C::integer("canBremseDa", &R::canBremseDa));
        s.push_back(C::integer("canKupplung", &R::canKupplung));
        s.push_back(C::integer("canKupplungDa", &R::canKupplungDa));
        s.push_back(C::integer("canGeschwUeberschr", &R::canGeschwUeberschr));
        s.push_back(C::integer("canGeschwUeberschrDa", &R::canGeschwUeberschrDa));
        TelematicsColumns::audit(s);
        return s;
    }();
    return list;
}
