#pragma once

// The driver activity protocol window: the activities the archive holds for a selection of
// drivers and a period, merged from card, vehicle-unit, chart-disc, other-time and correction
// sources into one list, shown in a grid and printed as report type 1.

#include "fr_AbsBasis.h"

#include <memory>
#include <vector>

class ActivityGathering;
struct GatheringSelection;
struct ProtokollZeile;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTabWidget;
class THStringGrid;
class THStringGridView;

/** The driver activity protocol window [04030]. */
class TfoTaetigkeitsprotokollFahrer final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoTaetigkeitsprotokollFahrer(QWidget *parent = nullptr);
    ~TfoTaetigkeitsprotokollFahrer() override;

    bool CheckPlausibilitaet() override;
    /** Reads, merges and lists the selection's activities; false when refused or failed. */
    bool LeseDaten();
    void bbAbbruchClick();
    void bbDruckClick();
    /** Column "Bemerkung" is shown only while corrections are read. */
    void cbShowEditDDDClick();
    void cbAnzeigenChange();

    GatheringSelection Auswahl() const;
    THStringGrid *Grid() const { return m_grid.get(); }
    ActivityGathering &Gathering() const { return *m_gathering; }

    QTabWidget *rcDaten = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    QComboBox *cbSortierung = nullptr;
    QComboBox *cbHerkunft = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QCheckBox *cbOptionen = nullptr;
    QCheckBox *cbShowEditDDD = nullptr;
    QCheckBox *cbUngesteckteZeiten = nullptr;
    QCheckBox *cbUnbekannteZeiten = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbDruck = nullptr;
    QComboBox *cbAnzeigen = nullptr;
    THStringGridView *sgDaten = nullptr;

protected:
    void FormShow() override;

private:
    void bauen();
    void fuelleListen();

    std::unique_ptr<ActivityGathering> m_gathering;
    std::unique_ptr<THStringGrid> m_grid;
    std::vector<ProtokollZeile> m_zeilen;
    bool m_gefuellt = false;
    int m_zeitdarstellung = 0;
    int m_archivmodus = 0;
};
