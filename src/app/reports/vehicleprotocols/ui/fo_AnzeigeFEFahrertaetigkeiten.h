#pragma once

#include "fr_AbsBasis.h"

#include <QHash>
#include <QImage>

#include <memory>
#include <vector>

class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;
class TDTGDaten;
class THStringGrid;
class THStringGridView;
struct FEPrintoutDay;

/**
 * "DRO|VANA Anzeige Fahrzeugeinheit - Fahrertätigkeiten": one day of the held vehicle-unit
 * download as the numbered blocks of the daily printout of driver activities, with buttons
 * that jump to a block, printing and the raw display of the same data.
 */
class TfoAnzeigeFEFahrertaetigkeiten final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** The window on the held download `daten` (not owned). */
    explicit TfoAnzeigeFEFahrertaetigkeiten(const WindowSession &session, TDTGDaten *daten,
                                            QWidget *parent = nullptr);
    ~TfoAnzeigeFEFahrertaetigkeiten() override;

    /** Without vehicle-unit data closes and gives 0 (no message); else fills the days, shows. */
    int Execute() override;
    /** The steps of Execute before showing: false without vehicle-unit data. */
    bool Vorbereiten();
    /** Resets the display and builds all blocks of the picked day. */
    void edTageChange();
    /** Black text for every block button; the clicked one's block row becomes current. */
    void sb1Click(QToolButton *button);
    void bbDruckClick();
    void RohanzeigeFahrerttigkeiten1Click();

    THStringGrid &Grid() const { return *m_grid; }
    /** The pictogram of the name (a blank image for an unknown name). */
    const QImage *Glyph(const QString &name);

protected:
    void FormShow() override;

private:
    void buildLayout();
    void resetDisplay();

    TDTGDaten *const m_daten;
    std::unique_ptr<THStringGrid> m_grid;
    std::vector<FEPrintoutDay> m_tage;
    QHash<QString, QImage> m_glyphs;
    QComboBox *edTage = nullptr;
    QWidget *paDetaildatenButtons = nullptr;
    QList<QToolButton *> m_buttons;
    THStringGridView *sgDaten = nullptr;
    QMenu *pmTest = nullptr;
    QPushButton *bbDruck = nullptr;
};
