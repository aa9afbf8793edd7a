#pragma once

#include "qr_MarvennaMonat.h"

/** The customer driver list (report type 28): amplitudes and working days per driver. */
class TqrMarvennaFahrer final : public MarvennaTagesliste
{
public:
    QString ClassName() const override { return QStringLiteral("TqrMarvennaFahrer"); }

protected:
    void Gestalten() override;
    void fillDay(ReportBand &band, const TRecFahrerTageswert &r) override;
    void addUp(TSumme &summe, const TRecFahrerTageswert &r) const override;
    void fillSum(ReportBand &band, const TSumme &summe, bool monat) override;
};
