#pragma once

#include "qr_AbsBasis.h"
#include "un_DruckTypes.h"

#include <QRectF>

#include <vector>

class THStringGrid;

/** A running sum of day values: the number of days and the summed values. */
struct TSumme
{
    std::int32_t Anzahl = 0;
    TRecFahrerTageswert Wert;
};

/** Adds a day value to a sum: count, span, the seven slots and the four night durations. */
void AddTageswert(TSumme &summe, const TRecFahrerTageswert &wert);

/**
 * The driver day protocol: one line per driver and day of the grid (each row carries a
 * TObjFahrerTageswert), between the drivers and ISO weeks the sum lines "Wochensumme"
 * (optional), "Fahrersumme" and at the end "Gesamtsumme".
 */
class TqrTagesprotokollFahrer : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTagesprotokollFahrer"); }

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
    /** Places the columns for the page and the names of the grid. */
    void arrangeColumns();
    /** The name of a day or driver sum line, its band as high as its lines need. */
    void setName(const QString &name);
    bool needData();
    void beforePrint(ReportBand &band, bool &print);
    void tageszeile();
    /** Fills the sum line of state 1 (week), 2 (driver) or 3 (total); false when empty. */
    bool summenzeile(int state);
    void werte(const TRecFahrerTageswert &wert, TDateTime spanne);

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    const TObjFahrerTageswert *m_wert = nullptr;
    TRecFahrerTageswert m_prev;
    bool m_prevGesetzt = false;
    QString m_lastCard;
    int m_lastWeek = 0;
    TSumme m_woche, m_fahrer, m_gesamt;
    int m_state = 0;
    bool m_printed = false;
    int m_lastSummed = -1;
    int m_bands = 0;
    bool m_tageszeile = false;
    double m_designHeight = 16;
    std::vector<QRectF> m_plaetze;
    TRecAuswahl m_auswahl;
    int m_zeit = 0;
};
