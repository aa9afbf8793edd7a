#pragma once

// The speed list window: the segments of the speed diagram's range as text, with overspeed
// marks, navigation, the search for the next overspeed, the overspeed filter and a print.

#include "fo_AbsBasis.h"
#include "fo_DTCOGeschwindigkeitsListe_logic.h"

#include <memory>

class QAction;
class QToolButton;
class THStringGrid;
class THStringGridView;

class TfoDTCOGeschwindigkeitsliste : public TfoAbsCustomSub
{
public:
    /** The list of the opener's hand-over `daten`: run list, limit and range. */
    explicit TfoDTCOGeschwindigkeitsliste(const SpeedListState &daten, QWidget *parent = nullptr);
    ~TfoDTCOGeschwindigkeitsliste() override;

    THStringGrid &Grid() { return *m_grid; }
    /** The current row. */
    int Zeile() const { return m_zeile; }

    void FuelleListe();
    void sbAnfangClick();
    void sbZurueckClick();
    void sbWeiterClick();
    void sbEndeClick();
    void sbSearchKMHClick();
    void pmListeNurKmHClick();
    void sgDatenClick(int zeile);
    void pmListeDruckenClick();
    /** Prints the list through the grid printer (landscape fit, shaded header). */
    bool printList(const QString &pdfDatei);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void choose(int zeile);
    SpeedListState m_daten;
    std::unique_ptr<THStringGrid> m_grid;
    int m_zeile = 0;

    QToolButton *sbAnfang = nullptr;
    QToolButton *sbZurueck = nullptr;
    QToolButton *sbWeiter = nullptr;
    QToolButton *sbEnde = nullptr;
    QToolButton *sbSearchKMH = nullptr;
    THStringGridView *sgDaten = nullptr;
    QAction *pmListeNurKmH = nullptr;
    QAction *pmListeDrucken = nullptr;
};
