#pragma once

#include "qr_TagesprotokollFahrer.h"

/**
 * The driver shift protocol: one line per shift of a driver (each grid row carries a
 * TObjFahrerTageswert describing the shift: begin and end, span, odometer at begin and end
 * and distance in Werte, the registration in Zusatztext1 and the places of shift begin and
 * end in Zusatztexte4), each driver on pages of his own with a "Fahrersumme", and a
 * "Gesamtsumme" at the end.
 */
class TqrSchaublattprotokollFahrer : public TqrFahrerSummenBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrSchaublattprotokollFahrer"); }

    void InitReport() override;
    void DoOutput() override;

    ReportBand *qbSpalten = nullptr;

private:
    const std::vector<Fahrerprotokoll::AuswahlZeile> &selectionLines() const override;
    void reset() override;
    bool needData() override;
    void beforePrint(ReportBand &band, bool &print) override;
    void schichtzeile();
    bool summenzeile(int state);

    QString m_card;
    TSumme m_fahrer, m_gesamt;
    int m_state = 0;
    bool m_summeGedruckt = false;
    bool m_newPagePending = false;
    bool m_schichtzeile = false;
};
