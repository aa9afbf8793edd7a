#pragma once

#include "qr_MarvennaMonat.h"

/** The customer driver list (report type 28): amplitudes and working days per driver. */
class TqrMarvennaFahrer final : public MarvennaTagesliste
{
public:
    QString ClassName() const override { return QStringLiteral("TqrMarvennaFahrer"); }

protected:
    void Gestalten() override;
    void FuelleTag(ReportBand &band, const TRecFahrerTageswert &r) override;
    void Addiere(TSumme &summe, const TRecFahrerTageswert &r) const override;
    void FuelleSumme(ReportBand &band, const TSumme &summe, bool monat) override;
};
