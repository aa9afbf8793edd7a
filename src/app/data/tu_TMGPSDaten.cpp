/*
 * Supplies tuTMGPSDaten with a column list made solely of the TMSpalten::Block entries, built once
 * and audited before first use.
 */
#include "tu_TMGPSDaten.h"

tuTMGPSDaten::tuTMGPSDaten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const TSpalten<TRecTMGPSDaten> &tuTMGPSDaten::Spalten() const
{
    using R = TRecTMGPSDaten;
    static const TSpalten<R> spalten = [] {
        TSpalten<R> s = TMSpalten::Block<R>(false, false);

        TMSpalten::Audit(s);
        return s;
    }();
    return spalten;
}
