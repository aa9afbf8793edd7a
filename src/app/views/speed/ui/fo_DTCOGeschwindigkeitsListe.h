#pragma once

// The speed list window: the segments of the speed diagram's range as text, with overspeed
// marks, navigation, the search for the next overspeed, the overspeed filter and a print.

#include "fo_DTCOGeschwindigkeitsListe_logic.h"
#include "speed_list_window.h"

class TfoDTCOGeschwindigkeitsliste : public TfoSpeedListWindow
{
public:
    /** The list of the opener's hand-over `daten`: run list, limit and range. */
    explicit TfoDTCOGeschwindigkeitsliste(const WindowSession &session, const SpeedListState &daten,
                                          QWidget *parent = nullptr);
    ~TfoDTCOGeschwindigkeitsliste() override;

    void FuelleListe() override;
    void sbAnfangClick() override;
    void sbZurueckClick() override;
    void sbWeiterClick() override;
    void sbEndeClick() override;
    void sbSearchKMHClick() override;
    void sgDatenClick(int zeile) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose(int zeile);
    SpeedListState m_daten;
};
