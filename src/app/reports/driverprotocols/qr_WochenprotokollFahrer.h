#pragma once

#include "qr_TagesprotokollFahrer.h"
#include "tu_Einstellungen.h"

#include <QRectF>

#include <vector>

/**
 * The driver week protocol: the day lines of the week protocol window's grid as it formatted
 * them, a week sum after each ISO week of a driver with the weekly overtime over the minimum
 * weekly hours and its running balance per driver, a driver sum after each driver and a
 * grand total. The sum lines are computed from the rows' day values.
 */
class TqrWochenprotokollFahrer : public TqrFahrerSummenBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrWochenprotokollFahrer"); }

    /** The tenant's other-time groups (ArrangeHeader reads them when a database is open). */
    void SetZeitGruppen(const TRecZeitGruppen &gruppen) { m_gruppen = gruppen; }

    void InitReport() override;
    void ArrangeHeader() override;
    void DoOutput() override;

    ReportBand *qbColHeader = nullptr;

private:
    const std::vector<Fahrerprotokoll::AuswahlZeile> &selectionLines() const override;
    void reset() override;
    bool needData() override;
    void beforePrint(ReportBand &band, bool &print) override;
    void tageszeile();
    void summenzeile(int art);
    int gruppenArt(const TRecFahrerTageswert &wert) const;

    QString m_card;
    int m_week = 0;
    TSumme m_woche, m_fahrer, m_gesamt;
    int m_art = 0; ///< 0 day lines, 1 driver sum due, 2 week sum due, 3 grand total due
    bool m_printed = false;
    bool m_fahrerwechsel = false;
    bool m_seitenwechsel = false;
    bool m_tageszeile = false;
    TDateTime m_saldo = 0;
    TRecZeitGruppen m_gruppen;
    std::vector<QRectF> m_plaetze; ///< the detail columns' places, fitted to their values
};
