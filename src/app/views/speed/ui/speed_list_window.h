#pragma once

// The frame the speed list windows of the program and of the reduced reader share: the
// navigation buttons, the grid with its menu (overspeeds only, print) and the print itself.

#include "fo_AbsBasis.h"

#include <memory>
#include <vector>

class QAction;
class QToolButton;
class THStringGrid;
class THStringGridView;

/** The base of the speed list windows; the navigation and the filling are each window's own. */
class TfoSpeedListWindow : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    ~TfoSpeedListWindow() override;

    THStringGrid &Grid() { return *m_grid; }
    /** The current row. */
    int Zeile() const { return m_zeile; }

    virtual void FuelleListe() = 0;
    virtual void sbAnfangClick() = 0;
    virtual void sbZurueckClick() = 0;
    virtual void sbWeiterClick() = 0;
    virtual void sbEndeClick() = 0;
    virtual void sbSearchKMHClick() = 0;
    virtual void sgDatenClick(int zeile) = 0;
    /** "nur Geschwindigkeitsüberschreitungen": the search is off while it is on. */
    void pmListeNurKmHClick();
    /** Asks for a printer and prints the list into its file. */
    void pmListeDruckenClick();
    /** Prints the list through the grid printer (landscape fit, shaded header). */
    bool printList(const QString &pdfDatei);

protected:
    /** The window's controls; `spaltenBreiten`, when given, the grid's columns and widths. */
    explicit TfoSpeedListWindow(const WindowSession &session, QWidget *parent,
                                const std::vector<int> &spaltenBreiten = {});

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
