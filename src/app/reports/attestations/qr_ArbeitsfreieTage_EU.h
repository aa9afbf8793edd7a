#pragma once

#include "qr_ArbeitsfreieTage_basis.h"

/**
 * Report form of the EU attestation of activities (Regulation (EC) No 561/2006 or AETR,
 * items 1 to 22), one page per attestation; print types 10 and 30.
 */
class TqrArbeitsfreieTage_EU final : public ArbeitsfreieTageBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrArbeitsfreieTage_EU"); }

protected:
    void Gestalten() override;
    void fill(const Werte &werte) override;
    QStringList FussNotiz() const override;
};
