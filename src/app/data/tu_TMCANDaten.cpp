/*
 * Gives tuTMCANDaten its column list: after the constructor has set the connection and initialised
 * the object, Spalten() returns a list that ties column names to fields of TRecTMCANDaten. The
 * list begins with what TMSpalten::Block supplies, continues with the can columns and passes
 * through TMSpalten::Audit. Each can value is directly followed by its Da column, so a new
 * measurement takes two entries.
 */
#include "tu_TMCANDaten.h"

tuTMCANDaten::tuTMCANDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const TSpalten<TRecTMCANDaten> &tuTMCANDaten::Spalten() const
{
    using R = TRecTMCANDaten;
    // The lambda runs on the first call only, and a concurrent first call waits for it; later
    // calls return the same object by reference.
    static const TSpalten<R> spalten = [] {
        using S = TSpalte<R>;
        TSpalten<R> s = TMSpalten::Block<R>(true, false);
        s.push_back(S::Z("canTreibstVerbr", &R::canTreibstVerbr));
        s.push_back(S::I("canTreibstVerbrDa", &R::canTreibstVerbrDa));
        s.push_back(S::Z("canTreibstFuellst", &R::canTreibstFuellst));
        s.push_back(S::I("canTreibstFuellstDa", &R::canTreibstFuellstDa));
        s.push_back(S::I("canKMStand", &R::canKMStand));
        s.push_back(S::I("canKMStandDa", &R::canKMStandDa));
        s.push_back(S::I("canKMStandWerkst", &R::canKMStandWerkst));
        s.push_back(S::I("canKMStandWerkstDa", &R::canKMStandWerkstDa));
        s.push_back(S::Z("canTempMotor", &R::canTempMotor));
        s.push_back(S::I("canTempMotorDa", &R::canTempMotorDa));
        s.push_back(S::Z("canGeschw", &R::canGeschw));
        s.push_back(S::I("canGeschwDa", &R::canGeschwDa));
        s.push_back(S::Z("canUPS", &R::canUPS));
        s.push_back(S::I("canUPSDa", &R::canUPSDa));
        s.push_back(S::Z("canAchsenLast", &R::canAchsenLast));
        s.push_back(S::I("canAchsenLastDa", &R::canAchsenLastDa));
        s.push_back(S::Z("canBetrStunden", &R::canBetrStunden));
        s.push_back(S::I("canBetrStundenDa", &R::canBetrStundenDa));
        s.push_back(S::I("canTempomat", &R::canTempomat));
        s.push_back(S::I("canTempomatDa", &R::canTempomatDa));
        s.push_back(S::I("canBremse", &R::canBremse));
        s.push_back(S::I("canBremseDa", &R::canBremseDa));
        s.push_back(S::I("canKupplung", &R::canKupplung));
        s.push_back(S::I("canKupplungDa", &R::canKupplungDa));
        s.push_back(S::I("canGeschwUeberschr", &R::canGeschwUeberschr));
        s.push_back(S::I("canGeschwUeberschrDa", &R::canGeschwUeberschrDa));
        // Audit must come after the last push_back to be handed the full list.
        TMSpalten::Audit(s);
        return s;
    }();
    return spalten;
}
