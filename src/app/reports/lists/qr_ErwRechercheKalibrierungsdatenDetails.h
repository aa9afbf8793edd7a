#pragma once

#include "qr_Listen.h"

/** The detail lines (number, designation, value) of one calibration record (type 15). */
class TqrErwRechercheKalibrierungsdatenDetails final : public TqrListBasis
{
public:
    QString ClassName() const override
    {
        return QStringLiteral("TqrErwRechercheKalibrierungsdatenDetails");
    }
    void InitReport() override;
    /** Stores the grid; every row from row 0 on prints. */
    void SetGrid(THStringGrid *grid);
    void SetZeitdarstellung(int index);

protected:
    void Gestalten() override;

private:
    QString m_texte[3];
    int m_bandZaehler = 0;
};
