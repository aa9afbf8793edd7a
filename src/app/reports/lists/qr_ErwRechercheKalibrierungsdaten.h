#pragma once

#include "qr_Listen.h"

struct TObjKalibrierungsdaten;

/**
 * The calibration data search report (report type 14): one line per calibration record of
 * workshop cards, a page per card, optionally limited to the card of a search text.
 */
class TqrErwRechercheKalibrierungsdaten final : public TqrListBasis
{
public:
    QString ClassName() const override
    {
        return QStringLiteral("TqrErwRechercheKalibrierungsdaten");
    }
    void InitReport() override;
    void DoOutput() override;
    /** Stores the list of found records and resets the walk. */
    void SetListe(const TDruckListe *liste);
    /** A card number: only that card's records print; empty: all. */
    void SetSuchtext(const QString &suchtext) { m_suchtext = suchtext; }
    void SetZeitdarstellung(int index);

protected:
    void Gestalten() override;
    void FuelleAuswahl() override;

private:
    void zuruecksetzen();
    void fill(ReportBand &band);

    const TDruckListe *m_liste = nullptr;
    int m_index = 0;
    const TObjKalibrierungsdaten *m_obj = nullptr;
    QString m_vorigeKarte;
    QString m_suchtext;
    int m_bandZaehler = 0;
    double m_vinTop = 2;
};
