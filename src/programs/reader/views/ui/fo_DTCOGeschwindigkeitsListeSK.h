#pragma once

// The reduced reader's speed list: the entries of one day (or of all days) with begin,
// duration and speed, the overspeed marks, their filter and search, and the print.

#include "fo_DROVANA_SK_MainTy.h"
#include "fo_DTCOGeschwindigkeitsListeSK_logic.h"
#include "speed_list_window.h"

/** Speed list window of the reduced reader. */
class TfoDTCOGeschwindigkeitslisteSK : public TfoSpeedListWindow
{
    Q_OBJECT
public:
    TfoDTCOGeschwindigkeitslisteSK(const SpeedListStateSK &daten, const TEinstellungen &e,
                                   QWidget *parent = nullptr);
    ~TfoDTCOGeschwindigkeitslisteSK() override;

    void FuelleListe() override;
    void GeheZuStartdatum();
    void sbAnfangClick() override;
    void sbZurueckClick() override;
    void sbWeiterClick() override;
    void sbEndeClick() override;
    void sbSearchKMHClick() override;
    void sgDatenClick(int zeile) override;

protected:
    void showEvent(QShowEvent *event) override;
    void FormResize() override;

private:
    void waehle(int zeile, bool aktuell);
    void knoepfe(const SpeedListStateSK::Zustand &z);

    SpeedListStateSK m_daten;
    TEinstellungen m_einstellungen;
    int m_auswahl = 1;
};
