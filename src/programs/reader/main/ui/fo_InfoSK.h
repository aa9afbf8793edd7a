#pragma once

// The reduced reader's information window: edition logo, file version and compile date.

#include "fo_AbsBasis.h"

class QLabel;

/** Information window of the reduced reader. */
class TfoInfoSK : public TfoAbsCustom
{
    Q_OBJECT
public:
    explicit TfoInfoSK(int edition, QWidget *parent = nullptr);
    QString Version() const;
    QString Erstellt() const;

private:
    QLabel *imLogo = nullptr;
    QLabel *laVersion = nullptr;
    QLabel *laErstellt = nullptr;
};
