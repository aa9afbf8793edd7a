#pragma once

#include "qr_AbsBasis.h"
#include "un_DruckTypes.h"

class THStringGrid;

/**
 * Report form of the vehicle day protocol (print type 5): one line per vehicle and day with
 * times, odometer, distance and the durations per activity kind, a two-line heading whenever
 * the vehicle changes or a page begins, a vehicle sum after each vehicle and a grand total.
 * The grid's rows carry TObjFahrzeugTageswert objects; the report only reads them.
 */
class TqrTagesprotokollFahrzeug final : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrTagesprotokollFahrzeug"); }

    void SetGrid(THStringGrid *grid);
    void SetAuswahl(const TRecAuswahl &auswahl);
    void SetZeitdarstellung(int index);

    void InitReport() override;
    void DoOutput() override;

    ReportBand *qbTitle = nullptr;
    ReportBand *qbColHeader = nullptr;
    ReportBand *qbDetail = nullptr;

private:
    /** Count of days and the summed values of a vehicle or of the whole print. */
    struct Summe
    {
        int Anzahl = 0;
        TRecFahrzeugTageswert Wert;
    };

    void reset();
    bool needData();
    void detail(ReportBand &band, bool &print);
    void tageszeile(ReportBand &band);
    void summenzeile(ReportBand &band, const Summe &summe, bool gesamt);
    void clearLabels(ReportBand &band);
    void setTop(double top);
    QString dauer(double value) const;

    THStringGrid *m_grid = nullptr;
    int m_row = 0;
    TObjFahrzeugTageswert *m_objekt = nullptr;
    TRecFahrzeugTageswert m_vorher;
    bool m_vorherGesetzt = false;
    QString m_letztesFahrzeug;
    bool m_fahrzeugGesetzt = false;
    Summe m_fahrzeug;
    Summe m_gesamt;
    int m_state = 0;
    bool m_summeGedruckt = false;
    int m_letzteSummierteZeile = -1;
    int m_bandZaehler = 0;
    TRecAuswahl m_auswahl;
    int m_zeitdarstellung = 0;
    double m_designHoehe = 0;
    double m_designTop = 0;
};
