#pragma once

#include "qr_Listen.h"
#include "tu_Einstellungen.h"

/** The customer accounting list (report type 29): one line per driver and month. */
class TqrMarvennaBuchhaltung final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrMarvennaBuchhaltung"); }
    void InitReport() override;
    /** Stores the grid; its lines start at row 3 (rows 0-2 are header rows). */
    void SetGrid(THStringGrid *grid);
    void SetZeitdarstellung(int index) { m_zeitdarstellung = index; }
    /** Also captions the two premium columns with thresholds and amounts. */
    void SetEinstellungenMarvenna(const TRecEinstellungenMarvenna &einstellungen);

protected:
    void Gestalten() override;
    void FuelleAuswahl() override;

private:
    void zeile(ReportBand &band, bool &print);

    TRecEinstellungenMarvenna m_einstellungen;
    int m_zeitdarstellung = 0;
    int m_bandZaehler = 0;
};
