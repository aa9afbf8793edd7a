#pragma once

// The reorganisation of chart discs without a window: the discs of a tenant, optionally of a
// driver or vehicle range and a period, lose their scanned pictures (scope 0) or are deleted
// with their activities (scope 1), all in one transaction; afterwards the embedded database
// can be compacted while no other user is active.

#include "reorg_common.h"

#include <functional>

class THvbConnection;
class TfoAbsDMBasis;

/** The criteria and header texts of one run. */
struct DiscReorgInput : ReorgCriteria
{
    /** 0 only the pictures, 1 the discs with their activities. */
    int Umfang = 0;
    bool Komprimieren = false;
    QString NameCaption, RegNrCaption, UmfangCaption, UmfangText, KomprimierenCaption;
    QString VonText, BisText;
};

/** The count and the run of the chart-disc reorganisation. */
class ChartDiscReorganisation
{
public:
    /** `dm` compacts the embedded database after a run; null: never compacted. */
    ChartDiscReorganisation(THvbConnection *connection, TfoAbsDMBasis *dm = nullptr);

    DiscReorgInput Input;
    ReorgProtocol Protocol;
    std::function<void(int done)> OnProgress;
    std::function<void()> ProcessEvents;
    bool Abbrechen = false;

    /** The discs the run would change; writes the selection lines into the protocol. */
    int Zaehle();
    enum class Result { Done, Cancelled, Failed };
    /** The run; `changed` gets pictures removed plus discs deleted. */
    Result Run(int &changed);

    /** Counters of the last run. */
    int Selektiert = 0, BilderGeloescht = 0, ScheibenGeloescht = 0, NichtVerarbeitet = 0;

private:
    QString fromWhere() const;
    void bind(class THvbQuery &q) const;
    int reorganisiere();
    void komprimiere();
    void events();

    THvbConnection *m_connection;
    TfoAbsDMBasis *m_dm;
};
