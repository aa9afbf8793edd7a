#pragma once

#include "qr_Listen.h"

/**
 * The control card report (report type 7): the controls recorded on control cards, one page
 * per control card, one line per control. The caller's hidden grid holds per row: control card
 * number, its name, control date, controlled card, registration, activities, period begin and
 * period end (columns 0-7, row 0 the header).
 */
class TqrDTCOKontrollkartenDruck final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrDTCOKontrollkartenDruck"); }
    void InitReport() override;
    void DoOutput() override;
    /** Stores the grid and resets the walk (the band counter runs on). */
    void SetGrid(THStringGrid *grid);
    void SetZeitdarstellung(int index);

protected:
    void Gestalten() override;

private:
    void fill();
    void setColumns();

    QString m_vorigeKarte;
    int m_seitenZeilen = 0;
    int m_bandZaehler = 0;
    int m_zeitdarstellung = 0;
};
