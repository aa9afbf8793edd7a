#pragma once

// The reduced reader's speed display: the main program's window of the periods of constant
// speed under the reader's caption.

#include "fo_AnzeigeFEGeschwindigkeiten.h"
#include "fo_DROVANA_SK_MainTy.h"

/** Speed display window of the reduced reader. */
class TfoAnzeigeFEGeschwindigkeitenSK : public TfoAnzeigeFEGeschwindigkeiten
{
    Q_OBJECT
public:
    explicit TfoAnzeigeFEGeschwindigkeitenSK(const TEinstellungen &e, QWidget *parent = nullptr);
    /** Does nothing without a vehicle-unit object. */
    int Execute() override;

private:
    TEinstellungen m_einstellungen;
};
