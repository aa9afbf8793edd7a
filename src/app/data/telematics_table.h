#pragma once
// Common shape of the telematics tables: one row per device report, stamped with the device and
// the time, with the position block first, the table's own columns and the audit columns last.
// Statement parameters are named "P" + column so that they never clash with a column name.

#include "Tu_AbsBasis.h"
#include "fo_DM_tables.h"
#include "table_columns.h"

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

namespace TMSpalten {

/** The block's columns up to tmeDatenDa (gpsDatenDa left out for TMGPSDaten, reordered for
 * TMDTCDaten). */
template <class R> TSpalten<R> Block(bool mitDatenDa, bool dtcReihenfolge)
{
    using S = TSpalte<R>;
    TSpalten<R> s = {S::I("ID_Geraete", &R::ID_Geraete),
                     S::D("Datum", &R::Datum),
                     S::Z("gpsLat", &R::gpsLat),
                     S::Z("gpsLng", &R::gpsLng),
                     S::Z("gpsAlt", &R::gpsAlt),
                     S::D("gpsDatum", &R::gpsDatum),
                     S::Z("gpsGeschw", &R::gpsGeschw),
                     S::Z("gpsGrad", &R::gpsGrad),
                     S::I("gpsSateliten", &R::gpsSateliten),
                     S::I("gpsStatus", &R::gpsStatus)};
    if (dtcReihenfolge) {
        s.push_back(S::I("gpsDatenDa", &R::gpsDatenDa));
        s.push_back(S::I("tmeTelemetrie", &R::tmeTelemetrie));
        s.push_back(S::I("gpsRC", &R::gpsRC));
        s.push_back(S::I("tmeDatenDa", &R::tmeDatenDa));
    } else {
        s.push_back(S::I("gpsRC", &R::gpsRC));
        if (mitDatenDa)
            s.push_back(S::I("gpsDatenDa", &R::gpsDatenDa));
        s.push_back(S::I("tmeTelemetrie", &R::tmeTelemetrie));
        s.push_back(S::I("tmeDatenDa", &R::tmeDatenDa));
    }
    return s;
}

template <class R> void Audit(TSpalten<R> &s)
{
    using S = TSpalte<R>;
    s.push_back(S::D("ErfDatum", &R::ErfDatum));
    s.push_back(S::S("ErfBenutzer", &R::ErfBenutzer, 10));
    s.push_back(S::D("UpdDatum", &R::UpdDatum));
    s.push_back(S::S("UpdBenutzer", &R::UpdBenutzer, 10));
}

} // namespace TMSpalten

/** Base of the five telematics table classes over their record type and column list. */
template <class R> class TuTMTabelle : public TuAbsFBasis
{
public:
    R Rec;

    QString GetUpdateSQL() override
    {
        QStringList sets;
        for (const auto &s : Spalten())
            sets << s.Name + QStringLiteral(" = :P") + s.Name;
        return QStringLiteral("UPDATE %1 SET %2 WHERE ( ID = :ID ) ")
            .arg(GetTabellenname(), sets.join(QStringLiteral(", ")));
    }
    QString GetInsertSQL() override
    {
        const QStringList namen = SpaltenNamen(Spalten());
        return QStringLiteral("INSERT INTO %1 ( ID, %2 ) VALUES ( :ID, :P%3 )")
            .arg(GetTabellenname(), namen.join(QStringLiteral(", ")),
                 namen.join(QStringLiteral(", :P")));
    }
    QString GetExistsSQL() override { return GetSelectSQL(); }
    QString GetCreateSQL() override
    {
        const TRecTabellen *t = FindeTabelle(GetTabellenname());
        return t ? t->CreateSQL : QString();
    }
    void InitSatz() override
    {
        ID = 0;
        Rec = R();
    }
    void ClearSatz() override { InitSatz(); }
    void GetSatz(THvbQuery &query) override
    {
        ID = GetFeldInteger(query, QStringLiteral("ID"));
        LeseSpalten(query, Rec, Spalten());
        SetFehlercode(0);
    }
    void SetSatz(THvbQuery &query) override
    {
        for (const auto &s : Spalten()) {
            THvbParam &p = query.ParamByName(QStringLiteral("P") + s.Name);
            if (s.Art == TSpalte<R>::Int)
                p.SetAsInteger(Rec.*std::get<int R::*>(s.Feld));
            else if (s.Art == TSpalte<R>::Text)
                p.SetAsString(ParamString(Rec.*std::get<QString R::*>(s.Feld), s.Breite));
            else if (s.Art == TSpalte<R>::Zahl)
                p.SetAsFloat(Rec.*std::get<double R::*>(s.Feld));
            else
                p.SetAsDateTime(Rec.*std::get<double R::*>(s.Feld));
        }
        SetFehlercode(0);
    }

protected:
    /** Every column but ID in column order. */
    virtual const TSpalten<R> &Spalten() const = 0;
};
