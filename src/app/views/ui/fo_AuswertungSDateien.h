#pragma once

// The status-file evaluation window: the selection of vehicles, designations and period, the
// evaluation of the archived status files into the grid, its print (type 21) and export.

#include "fo_AbsBasis.h"
#include "fo_AuswertungSDateien_logic.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class THStringGrid;
class THStringGridView;
class THvbConnection;

class TfoAuswertungSDateien : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoAuswertungSDateien(QWidget *parent = nullptr);
    ~TfoAuswertungSDateien() override;

    THvbConnection *Verbindung = nullptr;
    /** Presets of an archive window: vehicle ID and period. */
    int VorgabeFahrzeug = 0;
    TDateTime VorgabeVon = 0;
    TDateTime VorgabeBis = 0;

    /** Applies the presets (message 5031): VIN range at the vehicle, the period ticked. */
    void VorgabenAnwenden(const QString &vin);
    /** The selection from the controls. */
    SDateiAuswahl Auswahl() const;
    bool CheckPlausibilitaet() override;
    /** Runs the evaluation when needed; false when the checks fail. */
    bool bbAuswahlClick();
    /** Hands the grid to the print window as type 21. */
    void bbDruckClick();
    void Geaendert();

    THStringGrid &Grid() { return *m_grid; }
    const SDateiAuswertung::Ergebnis &Ergebnis() const { return m_ergebnis; }
    bool AuswertungNoetig() const { return m_noetig; }

    QTabWidget *pcAuswahl = nullptr;
    QCheckBox *cbKennzeichen = nullptr;
    QLineEdit *cbRegNrVon = nullptr;
    QLineEdit *cbRegNrBis = nullptr;
    QCheckBox *cbFEKennung = nullptr;
    QLineEdit *cbVINVon = nullptr;
    QLineEdit *cbVINBis = nullptr;
    QCheckBox *cbSuchfeld = nullptr;
    QLineEdit *cbMatchcodeVon = nullptr;
    QLineEdit *cbMatchcodeBis = nullptr;
    /** The group criteria: Gruppe 1-3, Abteilung, Kostenstelle, Hauptgruppe, Untergruppe. */
    QCheckBox *cbGruppe[7] = {};
    QLineEdit *edGruppeVon[7] = {};
    QLineEdit *edGruppeBis[7] = {};
    QCheckBox *cbEingangszustand = nullptr;
    QLineEdit *cbEingangszustandVon = nullptr;
    QLineEdit *cbEingangszustandBis = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QComboBox *cbSortierung = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbrechen = nullptr;
    QPushButton *bbDruck = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    THStringGridView *sgDaten = nullptr;
    /** Tenant number and time mode copied in by the opener. */
    int MandantNr = 0;
    int Zeitmodus = 0;
    int Archivort = 0;

private:
    std::unique_ptr<THStringGrid> m_grid;
    SDateiAuswertung m_auswertung;
    SDateiAuswertung::Ergebnis m_ergebnis;
    bool m_noetig = true;
    bool m_abbrechen = false;
};
