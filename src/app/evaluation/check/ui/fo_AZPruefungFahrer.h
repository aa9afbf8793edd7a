#pragma once

// The check run window: a selection of drivers is read from the archive, listed, checked by the
// built-in engine or the outside library and the results listed, filtered and printed.

#include "fr_AbsBasis.h"
#include "gathering_window.h"

#include <QDialog>

#include <functional>

#include <memory>
#include <vector>

class AZPruefungFahrer;
struct AZAktivitaetsZeile;
struct AZErgebnisZeile;
class DriverSelectionBox;
struct GatheringSelection;
struct TProgressDaten;
struct TRecAuswahl;
class QCheckBox;
class QMenuBar;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class THStringGrid;
class THStringGridView;
class QToolButton;

/** The progress window of a check run, with its cancel button. */
class TfoAZPruefungFahrerStatus final : public QDialog
{
public:
    explicit TfoAZPruefungFahrerStatus(QWidget *parent = nullptr);

    void SetFortschrittFahrer(int prozent);
    void SetFortschrittGesamt(int prozent);
    void ZeigeGesamt(bool zeigen);
    /** Shows one progress record of the engines. */
    void Zeige(const TProgressDaten &daten);

    std::function<void(bool)> OnAbbruch;

protected:
    /** Esc and closing the window cancel the check (it closes when the check has ended). */
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *edStatus = nullptr;
    QLineEdit *edFahrer = nullptr;
    QLineEdit *edAnzahl = nullptr;
    QLineEdit *edAnzVerstoesse = nullptr;
    QLineEdit *edAktDatum = nullptr;
    QProgressBar *pbFahrer = nullptr;
    QProgressBar *pbGesamt = nullptr;
    QPushButton *bbClose = nullptr;
};

/** The check run window of the drivers' working and driving times. */
class TfoAZPruefungFahrer final : public TfoVANCustomSub
{
    Q_OBJECT
    // The selection box hands its controls to the members of the same names.
    friend class DriverSelectionBox;

public:
    /**
     * `openTextModules` opens the text modules of the driver information over the window for
     * editing ("Bausteine..." of the options menu; none: the entry does nothing).
     */
    explicit TfoAZPruefungFahrer(const WindowSession &session,
                                 std::function<void(TfoAbsBasis &window)> openTextModules = {},
                                 QWidget *parent = nullptr);
    ~TfoAZPruefungFahrer() override;

    int Execute() override;
    /** Opens the window; with `preset` it starts with the selection given by SetPreset. */
    int Execute(bool preset);
    /** The card and period a preset selection shows. */
    void SetPreset(int kartenId, TDateTime von, TDateTime bis);
    /**
     * The preset selection: the last origin, sort order by name, the card's number in both
     * card-number combos and the whole days of the period.
     */
    void PresetAuswahl();
    bool CheckPlausibilitaet() override;
    /** Reads the stored card selection list and shows "laut Auswahl" or "Alle". */
    void AfterPropertiesLoaded() override;

    /** Reads the selected drivers' data when stale and lists them; false when refused. */
    bool LeseDaten();
    /** Checks the read data and lists the results; false when nothing was checked. */
    bool Pruefen();
    void bbAdd28Click();
    /**
     * The status panel: 2 aqua/blue, 3 blue/yellow, 4 yellow/blue, 9 red/yellow, any other
     * silver/black; repainted at once.
     */
    void SetStatus(int zustand, const QString &text);
    /**
     * A change of the page: to "Daten" only when the selection passes and reads, to
     * "Prüfergebnis" only when it also checks; otherwise the page stays.
     */
    void rcDatenChanging(int seite);
    /** The weekly rule set takes the daily one. */
    void sbUWTagClick();
    /** Column 20 of the activity list is 20 letters wide with corrections read, else hidden. */
    void cbShowEditDDDClick();
    /** The user may export the lists (right 80 of function 120); no rights object: yes. */
    bool DarfExportieren() const;
    void bbSub28Click();
    void bbAbbruchClick();
    void cbNurVerstoesseChange();
    /** Shows the activity of the selected infringement on the page "Daten". */
    void sgVerstoesseDblClick();
    void bbDruckClick();
    void bbDruckVerstosslisteClick();
    /**
     * Prints the driver information (report type 23) in the language of cbSprache and then
     * writes the driver information rows as cbFahrerInfoStammdaten says.
     */
    void bbDruckFahrerinfoClick();
    /** The export window for the list of the page shown (results or activities). */
    void pmDatenexportClick();
    /** "Anzeigen ab": the first row of the chosen driver in the activity or result list. */
    void cbAnzeigenChange();
    void cbAnzeigenVerstoesseChange();
    /** Prints the parameters of the chosen rule sets (report type 25). */
    void mmDateiDruckVerstossParamClick();
    /** "Bausteine...": the text modules of the driver information, for editing. */
    void mmOptionenBausteineClick();
    /** Marks data and check stale after a change of the selection. */
    void ResetErgebnis();

    GatheringSelection Auswahl() const;
    /** The selection pairs the prints show (origin, sort order, ranges, card list, rule sets). */
    TRecAuswahl FuelleDruckAuswahl() const;
    AZPruefungFahrer &Logik() const { return *m_logik; }
    THStringGrid *GridDaten() const { return m_daten.get(); }
    THStringGrid *GridVerstoesse() const { return m_verstoesse.get(); }
    TfoAZPruefungFahrerStatus *Status() const { return m_status; }
    /** The outside library's path; empty: "librestcheck.so" in the program folder. */
    QString Bibliothek;
    /** The folder of the language files; empty: "lng" in the program folder. */
    QString SprachVerzeichnis;

    /** The stored card selection list (";id;id;", empty for all cards). */
    QString fSelectedFahrerIDs;

protected:
    void FormShow() override;
    void showEvent(QShowEvent *event) override;

private:
    /** The width the result grid's viewport has in the window's present size. */
    int ErgebnisSichtbar() const;
    /** The width of the result grid's columns up to "Hinweis". */
    int ErgebnisBisHinweis() const;
    void buildLayout();
    void fillLists();
    void showData();
    void showInfringements();
    void datumUmschalten();
    /** Shows a page without running what a change by the user runs. */
    void showPage(int seite);

    std::unique_ptr<AZPruefungFahrer> m_logik;
    const std::function<void(TfoAbsBasis &window)> m_openTextModules;
    std::unique_ptr<THStringGrid> m_daten;
    std::unique_ptr<THStringGrid> m_verstoesse;
    std::vector<AZAktivitaetsZeile> m_datenZeilen;
    std::vector<AZErgebnisZeile> m_ergebnisZeilen;
    TfoAZPruefungFahrerStatus *m_status = nullptr;
    DriverSelectionBox *m_auswahlBox = nullptr;
    bool m_gezeigt = false;
    bool m_hinweisEingepasst = false;
    GatheringWindow::Settings m_einstellungen;
    int m_presetKarte = 0;
    int m_seite = 0;
    bool m_seitenwechsel = false;
    TDateTime m_presetVon = 0, m_presetBis = 0;

    QTabWidget *rcDaten = nullptr;
    QGroupBox *gbAuswahl = nullptr;
    QComboBox *cbHerkunft = nullptr;
    QComboBox *cbSortierung = nullptr;
    QCheckBox *cbName = nullptr;
    QComboBox *cbNameVon = nullptr;
    QComboBox *cbNameBis = nullptr;
    QCheckBox *cbKartenNr = nullptr;
    QComboBox *cbKartenNrVon = nullptr;
    QComboBox *cbKartenNrBis = nullptr;
    QToolButton *sbNameVon = nullptr, *sbNameBis = nullptr;
    QToolButton *sbKartenNrVon = nullptr, *sbKartenNrBis = nullptr;
    QCheckBox *cbGruppe1 = nullptr, *cbGruppe2 = nullptr, *cbGruppe3 = nullptr;
    QComboBox *edGruppe1Von = nullptr, *edGruppe1Bis = nullptr;
    QComboBox *edGruppe2Von = nullptr, *edGruppe2Bis = nullptr;
    QComboBox *edGruppe3Von = nullptr, *edGruppe3Bis = nullptr;
    QCheckBox *cbKartenAuswahl = nullptr;
    QLineEdit *edKartenAuswahl = nullptr;
    QToolButton *sbKartenAuswahl = nullptr;
    QCheckBox *cbDatum = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QPushButton *bbAdd28 = nullptr;
    QPushButton *bbSub28 = nullptr;
    QComboBox *cbUWTag = nullptr;
    QComboBox *cbUWWoche = nullptr;
    QToolButton *sbUWTag = nullptr;
    QCheckBox *cbOhneToleranz = nullptr;
    QCheckBox *cbShowEditDDD = nullptr;
    QComboBox *cbNurVerstoesse = nullptr;
    QPushButton *bbAuswahl = nullptr;
    QPushButton *bbPruefen = nullptr;
    QMenuBar *mmMenue = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QCheckBox *cbWochensumme = nullptr;
    QPushButton *bbDruck = nullptr;
    QPushButton *bbDruckVerstossliste = nullptr;
    QPushButton *bbDruckFahrerinfo = nullptr;
    QPushButton *bbDruckVerstossParam = nullptr;
    QComboBox *cbSprache = nullptr;
    QComboBox *cbFahrerInfoStammdaten = nullptr;
    QLabel *laFahrerInfoStammdaten = nullptr;
    THStringGridView *sgDaten = nullptr;
    THStringGridView *sgVerstoesse = nullptr;
    QComboBox *cbAnzeigen = nullptr;
    QComboBox *cbAnzeigenVerstoesse = nullptr;
    QLabel *laModul = nullptr;
    QLabel *laAnzahl = nullptr;
    QLabel *paStatus = nullptr;
};
