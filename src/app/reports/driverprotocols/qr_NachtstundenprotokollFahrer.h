#pragma once

#include "qr_TagesprotokollFahrer.h"

/**
 * The night hours protocol: one line per driver and day with the day values and the night
 * hours of rest, work and driving, a driver sum after each driver and a grand total at the
 * end; with the new-page flag every later driver and the grand total begin a page.
 */
class TqrNachtstundenprotokollFahrer : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrNachtstundenprotokollFahrer"); }

    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int modus);

    void InitReport() override;
    void DoOutput() override;

    ReportBand *qbTitle = nullptr;
    ReportBand *qbColHeader = nullptr;
    ReportBand *qbDetail = nullptr;

private:
    void reset();
    bool needData();
    void beforePrint(ReportBand &band, bool &print);
    void tageszeile();
    bool summenzeile(int state);
    void werte(const TRecFahrerTageswert &wert);

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    const TObjFahrerTageswert *m_wert = nullptr;
    TRecFahrerTageswert m_prev;
    bool m_prevGesetzt = false;
    QString m_card;
    TSumme m_fahrer, m_gesamt;
    int m_state = 0;
    bool m_printed = false;
    bool m_pageBreak = false;
    int m_lastSummed = -1;
    int m_bands = 0;
    bool m_tageszeile = false;
    double m_lineHeight = 16;
    TRecAuswahl m_auswahl;
    int m_zeit = 0;
};
