#pragma once

#include "qr_ArbeitsfreieTage_basis.h"

/**
 * Report form of the national attestation of days to be disregarded under the German drivers'
 * ordinance (items 1 to 18), one page per attestation; print type 11.
 */
class TqrArbeitsfreieTage_National final : public ArbeitsfreieTageBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrArbeitsfreieTage_National"); }

protected:
    void Gestalten() override;
    void fill(const Werte &werte) override;
    QStringList FussNotiz() const override;
};
