#pragma once

#include "qr_ArbeitsfreieTage_basis.h"

/**
 * Report form of the EU attestation of activities in German, French and Dutch side by side
 * (items 1 to 17), one page per attestation; print type 9.
 */
class TqrArbeitsfreieTage_Mehrsprachig_EU final : public ArbeitsfreieTageBasis
{
public:
    QString ClassName() const override
    {
        return QStringLiteral("TqrArbeitsfreieTage_Mehrsprachig_EU");
    }

protected:
    void Gestalten() override;
    void fill(const Werte &werte) override;
    QStringList FussNotiz() const override;
};
