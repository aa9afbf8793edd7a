#pragma once
// Common shape of the telematics tables: one row per device report, stamped with the device and
// the time, with the position block first, the table's own columns and the audit columns last.
// Statement parameters are named "P" + column so that they never clash with a column name.

#include "Tu_AbsBasis.h"
#include "table_columns.h"

#include <initializer_list>

/** The position and telemetry block every telematics row begins with. */
struct TRecTMBasis
{
    int ID_Geraete = 0;
    double Datum = 0;
    double gpsLat = 0;
    double gpsLng = 0;
    double gpsAlt = 0;
    double gpsDatum = 0;
    double gpsGeschw = 0;
    double gpsGrad = 0;
    int gpsSateliten = 0;
    int gpsStatus = 0;
    int gpsRC = 0;
    int gpsDatenDa = 0;
    int tmeTelemetrie = 0;
    int tmeDatenDa = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

namespace TelematicsColumns {

/** The block's columns up to tmeDatenDa (gpsDatenDa left out for TMGPSDaten, reordered for
 * TMDTCDaten). */
template <class R> Columns<R> block(bool withDatenDa, bool dtcOrder)
{
    using C = Column<R>;
    Columns<R> s = {C::integer("ID_Geraete", &R::ID_Geraete),
                    C::dateTime("Datum", &R::Datum),
                    C::number("gpsLat", &R::gpsLat),
                    C::number("gpsLng", &R::gpsLng),
                    C::number("gpsAlt", &R::gpsAlt),
                    C::dateTime("gpsDatum", &R::gpsDatum),
                    C::number("gpsGeschw", &R::gpsGeschw),
                    C::number("gpsGrad", &R::gpsGrad),
                    C::integer("gpsSateliten", &R::gpsSateliten),
                    C::integer("gpsStatus", &R::gpsStatus)};
    if (dtcOrder) {
        s.push_back(C::integer("gpsDatenDa", &R::gpsDatenDa));
        s.push_back(C::integer("tmeTelemetrie", &R::tmeTelemetrie));
        s.push_back(C::integer("gpsRC", &R::gpsRC));
        s.push_back(C::integer("tmeDatenDa", &R::tmeDatenDa));
    } else {
        s.push_back(C::integer("gpsRC", &R::gpsRC));
        if (withDatenDa)
            s.push_back(C::integer("gpsDatenDa", &R::gpsDatenDa));
        s.push_back(C::integer("tmeTelemetrie", &R::tmeTelemetrie));
        s.push_back(C::integer("tmeDatenDa", &R::tmeDatenDa));
    }
    return s;
}

template <class R> void audit(Columns<R> &s)
{
    using C = Column<R>;
    s.push_back(C::dateTime("ErfDatum", &R::ErfDatum));
    s.push_back(C::text("ErfBenutzer", &R::ErfBenutzer, 10));
    s.push_back(C::dateTime("UpdDatum", &R::UpdDatum));
    s.push_back(C::text("UpdBenutzer", &R::UpdBenutzer, 10));
}

/** A table's whole list: the block, the table's own columns, the audit columns. */
template <class R>
Columns<R> table(bool withDatenDa, bool dtcOrder, std::initializer_list<Column<R>> own = {})
{
    Columns<R> s = block<R>(withDatenDa, dtcOrder);
    s.insert(s.end(), own);
    audit(s);
    return s;
}

} // namespace TelematicsColumns

/** Base of the five telematics table classes over their record type and column list. */
template <class R> class TuTMTabelle : public ColumnTable<R>
{
public:
    QString GetExistsSQL() override { return this->GetSelectSQL(); }

protected:
    QString parameterPrefix() const override { return QStringLiteral("P"); }
};
