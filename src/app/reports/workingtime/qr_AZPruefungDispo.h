#pragma once

#include "qr_AbsBasis.h"

#include <QStringList>

/**
 * Report form of the time disposition of one driver (print type 22): the texts the disposition
 * display shows, handed as ";"-separated lines of line types 1 to 7, placed into their fields
 * on one page. The report computes nothing.
 */
class TqrAZPruefungDispo final : public TqrAbsBasis
{
public:
    QString ClassName() const override { return QStringLiteral("TqrAZPruefungDispo"); }

    /** Empties every value field and fills the fields from the lines. */
    void SetDispositionsliste(const QStringList &liste);

    void InitReport() override;

    ReportBand *qbTitle = nullptr;
};
