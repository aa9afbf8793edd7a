#pragma once

// The reduced reader's speed list: the entries of one day (or of all days) with begin,
// duration and speed, the overspeed marks, their filter and search, and the print.

#include "fo_AbsBasis.h"
#include "fo_DROVANA_SK_MainTy.h"
#include "fo_DTCOGeschwindigkeitsListeSK_logic.h"

#include <memory>

class QAction;
class QToolButton;
class THStringGrid;
class THStringGridView;

/** Speed list window of the reduced reader. */
class TfoDTCOGeschwindigkeitslisteSK : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    TfoDTCOGeschwindigkeitslisteSK(const SpeedListStateSK &daten, const TEinstellungen &e,
                                   QWidget *parent = nullptr);
    ~TfoDTCOGeschwindigkeitslisteSK() override;

    THStringGrid &Grid() { return *m_grid; }
    int Zeile() const { return m_zeile; }

    void FuelleListe();
    void GeheZuStartdatum();
    void sbAnfangClick();
    void sbZurueckClick();
    void sbWeiterClick();
    void sbEndeClick();
    void sbSearchKMHClick();
    void pmListeNurKmHClick();
    void sgDatenClick(int zeile);
    void pmListeDruckenClick();
    /** Prints the grid (title the caption, fit mode 2, shaded header) into the PDF file. */
    bool printList(const QString &pdfDatei);

protected:
    void showEvent(QShowEvent *event) override;
    void FormResize() override;

private:
    void waehle(int zeile, bool aktuell);
    void knoepfe(const SpeedListStateSK::Zustand &z);

    SpeedListStateSK m_daten;
    TEinstellungen m_einstellungen;
    std::unique_ptr<THStringGrid> m_grid;
    int m_zeile = 0;
    int m_auswahl = 1;

    QToolButton *sbAnfang = nullptr;
    QToolButton *sbZurueck = nullptr;
    QToolButton *sbWeiter = nullptr;
    QToolButton *sbEnde = nullptr;
    QToolButton *sbSearchKMH = nullptr;
    THStringGridView *sgDaten = nullptr;
    QAction *pmListeNurKmH = nullptr;
    QAction *pmListeDrucken = nullptr;
};
