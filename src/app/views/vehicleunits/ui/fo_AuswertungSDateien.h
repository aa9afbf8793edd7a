#pragma once

// The status-file evaluation window: the selection of tenant, vehicles, designations and
// period from value lists of the database, the evaluation of the archived status files into
// the grid, its print (type 21) and export.

#include "fo_AbsBasis.h"
#include "fo_AuswertungSDateien_logic.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class THComboBox;
class THStringGrid;
class THStringGridView;
class THValComboBox;
class THvbConnection;

/** Window of the status-file evaluation ("Auswertung S-Dateien"). */
class TfoAuswertungSDateien : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /**
     * The evaluation on the database `connection` (not owned) for tenant `mandantNr` (0: the
     * tenant of the session the opener copies in).
     */
    explicit TfoAuswertungSDateien(const WindowSession &session, THvbConnection *connection,
                                   int mandantNr = 0, QWidget *parent = nullptr);
    ~TfoAuswertungSDateien() override;

    /** The preset of an archive window, before the window is shown: vehicle ID and period. */
    void SetVorgabe(int fahrzeug, TDateTime von, TDateTime bis);
    /** The time mode of the tenant's settings (1 local time, 0 UTC), read when prepared. */
    int Zeitmodus() const { return m_zeitmodus; }

    /**
     * Reads the tenant's time mode and archive place, fills the lists and shows the window
     * modally; with a preset the presets are applied once the window shows.
     */
    int Ausfuehren(bool vorgabe);
    /** The steps of Ausfuehren before the window is shown. */
    void Vorbereiten();
    /** Fills the vehicle, status-text and group lists for the selected tenant. */
    void FuelleListen();
    /**
     * Applies the presets: VIN range at the preset vehicle, period ticked, the other criteria
     * off; the user's stored selection is not overwritten when the window closes.
     */
    void VorgabenAnwenden();
    /** The selection from the controls. */
    SDateiAuswahl Auswahl() const;
    bool CheckPlausibilitaet() override;
    /** Runs the evaluation when needed; false when the checks fail. */
    bool bbAuswahlClick();
    /** Hands the grid to the print window as type 21. */
    void bbDruckClick();
    void pmDatenexportClick();
    void Geaendert();
    /** The tenant number the lists and the evaluation use. */
    int GewaehlterMandant() const;
    /** The grid's export: right 80 of object 110 in the structure, else a level of 5000. */
    bool ExportErlaubt() const;

    THStringGrid &Grid() { return *m_grid; }
    const SDateiAuswertung::Ergebnis &Ergebnis() const { return m_ergebnis; }
    bool AuswertungNoetig() const { return m_noetig; }

private:
    /** The lists the choose buttons pick in. */
    enum class Auswahlliste { Kennzeichen, FEKennung, Suchfeld, Eingangszustand };
    /**
     * A choose button: the vehicle overview (in the list's search column) or the status text
     * overview picks, and `ziel` is located at the chosen record; the evaluation is needed.
     */
    void sbWaehlenClick(THValComboBox *ziel, Auswahlliste liste);

    THvbConnection *const m_connection;
    int m_mandantNr = 0;
    int m_zeitmodus = 0;
    int m_archivort = 0;
    int m_vorgabeFahrzeug = 0;
    TDateTime m_vorgabeVon = 0;
    TDateTime m_vorgabeBis = 0;

    /** The status panel in its colours: 1 silver/black, 2 aqua/blue, 3 blue/yellow, 9 red. */
    void SetzeStatus(const QString &text, int art);

    std::unique_ptr<THStringGrid> m_grid;
    SDateiAuswertung m_auswertung;
    SDateiAuswertung::Ergebnis m_ergebnis;
    QLabel *m_panelSaetze = nullptr;
    bool m_noetig = true;
    bool m_abbrechen = false;
    bool m_fuellt = false;

    QTabWidget *pcAuswahl = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    QCheckBox *cbKennzeichen = nullptr;
    THValComboBox *cbRegNrVon = nullptr;
    THValComboBox *cbRegNrBis = nullptr;
    QToolButton *sbRegNrVon = nullptr;
    QToolButton *sbRegNrBis = nullptr;
    QToolButton *sbRegNrVonBis = nullptr;
    QCheckBox *cbFEKennung = nullptr;
    THValComboBox *cbVINVon = nullptr;
    THValComboBox *cbVINBis = nullptr;
    QToolButton *sbVINVon = nullptr;
    QToolButton *sbVINBis = nullptr;
    QToolButton *sbVINVonBis = nullptr;
    QCheckBox *cbSuchfeld = nullptr;
    THValComboBox *cbMatchcodeVon = nullptr;
    THValComboBox *cbMatchcodeBis = nullptr;
    QToolButton *sbMatchcodeVon = nullptr;
    QToolButton *sbMatchcodeBis = nullptr;
    QToolButton *sbMatchcodeVonBis = nullptr;
    /** The group criteria: Gruppe 1-3, Abteilung, Kostenstelle, Hauptgruppe, Untergruppe. */
    QCheckBox *cbGruppe[7] = {};
    THComboBox *edGruppeVon[7] = {};
    THComboBox *edGruppeBis[7] = {};
    QCheckBox *cbEingangszustand = nullptr;
    THValComboBox *cbEingangszustandVon = nullptr;
    THValComboBox *cbEingangszustandBis = nullptr;
    QToolButton *sbEingangszustandVon = nullptr;
    QToolButton *sbEingangszustandBis = nullptr;
    QToolButton *sbEingangszustandVonBis = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    THValComboBox *edMandant = nullptr;
    THComboBox *cbSortierung = nullptr;
    QLabel *paStatus = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbrechen = nullptr;
    QPushButton *bbDruck = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    THStringGridView *sgDaten = nullptr;
    QMenu *pmDaten = nullptr;
};
