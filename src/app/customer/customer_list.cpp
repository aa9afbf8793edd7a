#include "customer_list.h"

#include <utility>

void TqrKundenliste::InitReport()
{
    TqrListBasis::InitReport();
    Engine().BeforeReport = [this] {
        SetGrid(m_grid);
        m_bandZaehler = 0;
        beforeRun();
    };
    Engine().NeedData = [this] { return naechsteDaten(); };
    qbDetail->BeforePrint = [this](ReportBand &band, bool &print) { detail(band, print); };
    qbDetail->AfterPrint = [this](ReportBand &) {
        if (!std::exchange(m_neueSeite, false))
            return;
        beforeNewPage();
        Engine().NewPage();
    };
}

void TqrKundenliste::SetGrid(THStringGrid *grid)
{
    TqrListBasis::SetGrid(grid);
    m_summiert = -1;
    m_phase = 0;
    m_summeGedruckt = false;
    m_fahrerwechsel = false;
    m_neueSeite = false;
    resetWalk();
}
