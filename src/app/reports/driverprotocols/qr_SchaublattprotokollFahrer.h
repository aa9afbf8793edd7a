#pragma once

#include "qr_TagesprotokollFahrer.h"

/**
 * The driver shift protocol: one line per shift of a driver (each grid row carries a
 * TObjFahrerTageswert describing the shift: begin and end, span, odometer at begin and end
 * and distance in Werte, the registration in Zusatztext1 and the places of shift begin and
 * end in Zusatztexte4), each driver on pages of his own with a "Fahrersumme", and a
 * "Gesamtsumme" at the end.
 */
class TqrSchaublattprotokollFahrer : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrSchaublattprotokollFahrer"); }

    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int modus);

    void InitReport() override;
    void DoOutput() override;

    ReportBand *qbTitle = nullptr;
    ReportBand *qbSpalten = nullptr;
    ReportBand *qbDetail = nullptr;

private:
    void reset();
    bool needData();
    void beforePrint(ReportBand &band, bool &print);
    void schichtzeile();
    bool summenzeile(int state);

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    const TObjFahrerTageswert *m_wert = nullptr;
    QString m_card;
    TSumme m_fahrer, m_gesamt;
    int m_state = 0;
    bool m_summeGedruckt = false;
    bool m_newPagePending = false;
    int m_lastSummed = -1;
    int m_bands = 0;
    bool m_schichtzeile = false;
    double m_designHeight = 16;
    TRecAuswahl m_auswahl;
    int m_zeit = 0;
};
