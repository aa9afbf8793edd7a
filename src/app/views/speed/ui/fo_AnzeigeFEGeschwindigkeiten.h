#pragma once

// The speed data window: runs of constant speed of a chosen period of a vehicle-unit file with
// vehicle, day, times, duration, speed, distance and driver, and their export.

#include "fo_AbsBasis.h"
#include "fo_AnzeigeFEGeschwindigkeiten_logic.h"

#include <memory>

class QAction;
class QDateEdit;
class QPushButton;
class QTimeEdit;
class THStringGrid;
class THStringGridView;

class TfoAnzeigeFEGeschwindigkeiten : public TfoAbsCustomSub
{
public:
    explicit TfoAnzeigeFEGeschwindigkeiten(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoAnzeigeFEGeschwindigkeiten() override;

    void SetDTCO(TObjDTCO *dtco);
    /** Only with a model: fills the periods, sets up the grid and shows the window modally. */
    int Execute() override;
    /** Fills the periods and the grid's columns (what Execute does before showing). */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    void bbAnzeigeClick();
    void pmDatenexportClick();

    SpeedDataState Daten;
    THStringGrid &Grid() { return *m_grid; }

private:
    TObjDTCO *m_dtco = nullptr;
    std::unique_ptr<THStringGrid> m_grid;

    QDateEdit *edDatumMin = nullptr;
    QTimeEdit *edZeitMin = nullptr;
    QDateEdit *edDatumMax = nullptr;
    QTimeEdit *edZeitMax = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QTimeEdit *edZeitVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QTimeEdit *edZeitBis = nullptr;
    THStringGridView *sgDaten = nullptr;
    QPushButton *bbAnzeige = nullptr;
    QPushButton *bbExport = nullptr;
    QAction *pmDatenexport = nullptr;
};
