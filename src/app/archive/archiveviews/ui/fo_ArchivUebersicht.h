#pragma once

#include "archive_day_window.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QSpinBox;
class QTabBar;
class TArchivUebersichtGitter;
class TArchivUebersichtLader;
class TArchivUebersichtModel;
class TMonatJahrEdit;
class THvbConnection;
struct TObjStammsatz;
struct TUebersichtAuswahl;

/**
 * The archive overview of a tenant's month: one row per archived vehicle, driver card or
 * workshop card, one column per day with five days on each side, deadline marks and day cells,
 * pages with tabs, a search, the day menu and the calendar of a row on a double click.
 */
class TfoArchivUebersicht : public ArchiveDayWindow
{
    Q_OBJECT
public:
    explicit TfoArchivUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                 THvbConnection *connection = nullptr,
                                 ArchiveViewInputs inputs = {});
    ~TfoArchivUebersicht() override;

    void SetBereich(int bereich);
    int Bereich() const { return m_bereich; }
    void SetMonatJahr(double datum);
    /** Prepares an empty display and shows the window modally. */
    int Aktualisieren();
    /** Prepares an empty display (what Aktualisieren does before showing). */
    void Vorbereiten();
    /** (082), (091), (121) to (123) in the error list; true when the selection passes. */
    bool CheckPlausibilitaet() override;
    /** Checks the selection and fills the grid; true when rows are shown. */
    bool DatenAnzeigen();
    /** Shows page `seite` (the tab of that index). */
    void showPage(int seite);
    /** Runs the search for the entry chosen in cbSuchen; true when the row was found. */
    bool search();
    void showDetails(int zeile, int spalte) override;
    /** Prepares the day menu for a cell; false off the day cells of data rows. */
    bool prepareMenu(int zeile, int spalte) override;
    /** "Laden" of a file entry. */
    void LadeDatei(int herkunft, const QString &pfad) override;
    /** Opens the calendar of the row of a cell (double click). */
    void openCalendar(int zeile, int spalte);

    const TArchivUebersichtGitter &Gitter() const { return *m_gitter; }
    const TArchivUebersichtLader &Lader() const { return *m_lader; }
    /** The selection as the controls hold it. */
    TUebersichtAuswahl Auswahl() const;
    /** Set whenever the rows must be read again. */
    bool NeuLaden() const { return m_neuLaden; }
    /** What the opener handed over: the download holder and the windows opened with a preset. */
    const ArchiveViewInputs &Inputs() const { return m_inputs; }

protected:
    void FormShow() override;
    void FormClose() override;
    bool currentDay(DayCell &cell) const override;
    bool isVehicle() const override;
    /** The changed data shown anew on the current page. */
    void reloadAfterChange() override;
    /** Along the grid's current row; 0 when the start is no day cell of a data row. */
    int navigate(int richtung, double datum) override;

private:
    void FuelleAuswahllisten();
    void loadDays();
    void SeitenKnoepfe();
    void Auffrischen();
    void Zuruecksetzen();
    void SetzeNeuLaden() { m_neuLaden = true; }
    void Ausgrauen();
    /** Picks a card or vehicle in the master-data overview into cbVon (1), cbBis (2) or
     *  cbSuchen (3). */
    void sbAuswahlClick(int tag);

    int m_bereich = 0;
    bool m_neuLaden = true;
    bool m_wiederherstellen = false;
    double m_anzeigeStart = 0;
    double m_gezeigt = 0;
    QString m_caption;
    std::unique_ptr<TArchivUebersichtGitter> m_gitter;
    std::unique_ptr<TArchivUebersichtLader> m_lader;
    TArchivUebersichtModel *m_model = nullptr;
    QWidget *m_gpsLegende = nullptr;

    QCheckBox *cbAuswahl = nullptr;
    QComboBox *cbVon = nullptr;
    QComboBox *cbBis = nullptr;
    QPushButton *sbVonBis = nullptr;
    QToolButton *sbVon = nullptr;
    QToolButton *sbBis = nullptr;
    QToolButton *sbAuswahlSuchen = nullptr;
    TMonatJahrEdit *edMonatJahr = nullptr;
    QSpinBox *edAnzZeilenProSeite = nullptr;
    QSpinBox *edSeitenInfo = nullptr;
    QComboBox *cbSortierung = nullptr;
    std::array<QCheckBox *, 3> cbGruppe{};
    std::array<QComboBox *, 3> edGruppeVon{};
    std::array<QComboBox *, 3> edGruppeBis{};
    QComboBox *cbSuchen = nullptr;
    QPushButton *sbSuchen = nullptr;
    QPushButton *bbAnzeigen = nullptr;
    QLabel *laAuswahl = nullptr;
    QTabBar *tcSeiten = nullptr;
    QPushButton *sbErste = nullptr;
    QPushButton *sbZurueck = nullptr;
    QPushButton *sbVor = nullptr;
    QPushButton *sbLetzte = nullptr;
};
