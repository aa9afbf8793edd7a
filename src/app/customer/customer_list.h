#pragma once

// What the customer lists over a grid of day values share: the walk wired to the engine, the
// state of its phases and the page change a band asks for once it printed.

#include "qr_Listen.h"

/**
 * A customer list over a grid of day values: the engine asks for the next band
 * (naechsteDaten) and has the detail band filled (detail); a band that sets m_neueSeite ends
 * its page once it printed.
 */
class TqrKundenliste : public TqrListBasis
{
public:
    void InitReport() override;
    /** Stores the grid and starts the walk anew. */
    void SetGrid(THStringGrid *grid);

protected:
    virtual bool naechsteDaten() = 0;
    virtual void detail(ReportBand &band, bool &print) = 0;
    /** The list's own state, anew for each walk (after the walk's shared state). */
    virtual void resetWalk() {}
    /** Before the first band of a run, once the walk started anew. */
    virtual void beforeRun() {}
    /** A printed band ends its page: what the next page needs before it starts. */
    virtual void beforeNewPage() {}

    int m_summiert = -1; ///< the last row added to the sums
    int m_phase = 0;
    bool m_summeGedruckt = false;
    bool m_fahrerwechsel = false;
    bool m_neueSeite = false;
    int m_bandZaehler = 0;
};
