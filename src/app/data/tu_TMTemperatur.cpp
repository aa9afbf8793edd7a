/*
 * Supplies the column list of tuTMTemperatur, built once on first use: the shared block, then four
 * temperatures, each followed by its Da column.
 */
#include "tu_TMTemperatur.h"

tuTMTemperatur::tuTMTemperatur(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const TSpalten<TRecTMTemperatur> &tuTMTemperatur::Spalten() const
{
    using R = TRecTMTemperatur;
    static const TSpalten<R> spalten = [] {
        using S = TSpalte<R>;
        TSpalten<R> s = TMSpalten::Block<R>(true, false);
        s.push_back(S::Z("tmpTemp1", &R::tmpTemp1));
        s.push_back(S::I("tmpTemp1Da", &R::tmpTemp1Da));
        s.push_back(S::Z("tmpTemp2", &R::tmpTemp2));
        s.push_back(S::I("tmpTemp2Da", &R::tmpTemp2Da));
        s.push_back(S::Z("tmpTemp3", &R::tmpTemp3));
        s.push_back(S::I("tmpTemp3Da", &R::tmpTemp3Da));
        s.push_back(S::Z("tmpTemp4", &R::tmpTemp4));
        s.push_back(S::I("tmpTemp4Da", &R::tmpTemp4Da));
        // Runs inside the initialiser, so the list is audited once per program run and not on each
        // call of Spalten().
        TMSpalten::Audit(s);
        return s;
    }();
    return spalten;
}
