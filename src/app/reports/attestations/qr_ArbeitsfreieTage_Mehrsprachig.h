#pragma once

#include "qr_ArbeitsfreieTage_basis.h"

/**
 * Report form of the national attestation of previous days without working-time records in
 * German with English, French and Italian translations; one page from the record alone; print
 * type 8.
 */
class TqrArbeitsfreieTage_Mehrsprachig final : public ArbeitsfreieTageBasis
{
public:
    QString ClassName() const override
    {
        return QStringLiteral("TqrArbeitsfreieTage_Mehrsprachig");
    }

protected:
    void Gestalten() override;
    void fill(const Werte &werte) override;
    QStringList FussNotiz() const override { return {}; }
    bool NurSatz() const override { return true; }
};
