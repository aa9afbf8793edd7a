#pragma once

#include "qr_Listen.h"

struct TRecEingangszustand;

/**
 * The status-input changes of vehicle-unit status files (report type 21), grouped by vehicle
 * and day: the changes of a day, a day summary with on/off counts per input, and after a
 * vehicle's last day a summary of the day and the vehicle; each vehicle after the first starts
 * on a new page. Grid rows from row 1 carry TObjEingangszustand.
 */
class TqrAuswertungSDateiStatus final : public TqrListBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrAuswertungSDateiStatus"); }
    void InitReport() override;
    void SetGrid(THStringGrid *grid);
    void SetZeitdarstellung(int index);

protected:
    void Gestalten() override;

private:
    enum Zustand { Zeilen, Tagessumme, Fahrzeugsumme, Ende };
    struct Zaehler
    {
        int an[2] = {0, 0};
        int aus[2] = {0, 0};
    };

    void zuruecksetzen();
    bool naechsteDaten();
    void detail(ReportBand &band, bool &print);
    void zeile(ReportBand &band, const TRecEingangszustand &e);
    void tagessumme(ReportBand &band);
    void fahrzeugsumme(ReportBand &band);

    Zustand m_zustand = Zeilen;
    const TRecEingangszustand *m_eintrag = nullptr;
    bool m_summeGedruckt = false;
    bool m_neueSeite = false;
    int m_bandZaehler = 0;
    QString m_vin;
    QString m_regNr;
    double m_tag = 0; ///< the day reference; 0 none
    QString m_anText;
    QString m_ausText;
    Zaehler m_tagZaehler;
    Zaehler m_fahrzeugZaehler;
};
