#pragma once

#include "qr_TagesprotokollFahrer.h"

/**
 * The night hours protocol: one line per driver and day with the day values and the night
 * hours of rest, work and driving, a driver sum after each driver and a grand total at the
 * end; with the new-page flag every later driver and the grand total begin a page.
 */
class TqrNachtstundenprotokollFahrer : public TqrFahrerSummenBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrNachtstundenprotokollFahrer"); }

    void InitReport() override;
    void DoOutput() override;

    ReportBand *qbColHeader = nullptr;

private:
    const std::vector<Fahrerprotokoll::AuswahlZeile> &selectionLines() const override;
    void selectionSet() override;
    void reset() override;
    bool needData() override;
    void beforePrint(ReportBand &band, bool &print) override;
    void tageszeile();
    bool summenzeile(int state);
    void werte(const TRecFahrerTageswert &wert);

    TRecFahrerTageswert m_prev;
    bool m_prevGesetzt = false;
    QString m_card;
    TSumme m_fahrer, m_gesamt;
    int m_state = 0;
    bool m_printed = false;
    bool m_pageBreak = false;
    bool m_tageszeile = false;
};
