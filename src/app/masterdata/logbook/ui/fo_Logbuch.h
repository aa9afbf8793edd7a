#pragma once

#include "fo_AbsBasis.h"
#include "fo_Logbuch_logic.h"
#include "tu_Einstellungen.h"

#include <memory>
#include <vector>

class QCheckBox;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTabWidget;
class THStringGrid;
class THvbConnection;

/**
 * The logbook window: lists the logbook rows by tenant, user, area, level and time span,
 * deletes the selected rows and, in the acceptance mode, marks the open rows of one area read.
 */
class TfoLogbuch final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoLogbuch(const WindowSession &session, QWidget *parent = nullptr,
                        THvbConnection *connection = nullptr);
    ~TfoLogbuch() override;

    // What the opener sets before an Execute operation.
    TRecEinstellungenLogbuch Einstellungen;
    QString VorgabeBereich;
    QString VorgabeBenutzer;
    int VorgabeMandant = 0;
    double VorgabeVon = 0;
    double VorgabeBis = 0;
    bool AkzeptierModus = false;

    /** True: the window may be minimised; false: system menu and maximise only. */
    void SetMinimierbar(bool value);
    int Execute() override { return Execute(false); }
    /** Prepares the window and shows it; with the preset the filters come from the fields. */
    int Execute(bool Vorgabe);
    /** The acceptance mode: shows the window only when there is an open row of the area. */
    int ExecuteAkzeptieren();
    bool CheckPlausibilitaet() override;

    /** Prepares the lists and the grid (as both Execute operations do before showing). */
    void Vorbereiten();
    /** Reads the selection into the grid; false only in acceptance mode without a row. */
    bool LeseDaten();
    /** The variant "Reorganisation": deletes the selected rows after asking. */
    void Reorganisation();
    /** Marks every listed row read after asking. */
    void Akzeptieren();
    /** "Abbrechen" (while reading): asks, then the read stops before the next row. */
    void bbAbbrechenClick();
    /** "Anzeige/Druck": the listed rows as the logbook report with the selection. */
    void bbDruckenClick();
    /** "Daten exportieren" of the grid's pop-up (level 5000 or more). */
    void pmExportClick();

    int Zeilen() const { return int(m_zeilen.size()); }
    QString Zelle(int zeile, int spalte) const;

private:
    LogbuchAuswahl auswahl() const;
    void fuelleGrid();
    void auswahlGeaendert();
    void schreibeReorgLogbuch(int geloescht);
    void komprimiere();

    std::unique_ptr<THStringGrid> alsGrid() const;
    /** Shows new rows (or none). */
    void setzeZeilen(std::vector<LogbuchZeile> zeilen);

    /** The grid's table: the texts of the rows, made as they are shown. */
    class Tabelle;

    THvbConnection *m_connection;
    std::vector<LogbuchZeile> m_zeilen;
    Tabelle *m_tabelle = nullptr;
    bool m_abbrechen = false;
    bool m_liest = false;
    std::vector<LogbuchEintrag> m_mandanten, m_benutzer;
    bool m_geaendert = true;

    QTabWidget *pcAuswahl = nullptr;
    QCheckBox *cbMandant = nullptr;
    QComboBox *edMandant = nullptr;
    QComboBox *cbSortierung = nullptr;
    QCheckBox *cbBenutzer = nullptr;
    QListWidget *lbBenutzer = nullptr;
    QCheckBox *cbBereich = nullptr;
    QListWidget *lbBereich = nullptr;
    QCheckBox *cbStufe = nullptr;
    QListWidget *lbStufe = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateTimeEdit *edVon = nullptr;
    QDateTimeEdit *edBis = nullptr;
    QComboBox *rgOptionen = nullptr;
    QCheckBox *cbKomprimieren = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbAbbrechen = nullptr;
    QPushButton *bbDrucken = nullptr;
    QPushButton *bbReorganisation = nullptr;
    QPushButton *bbAkzeptieren = nullptr;
    QTableView *sgDaten = nullptr;
    QAction *pmExport = nullptr;
};
