#pragma once

#include "archive_view_inputs.h"
#include "fr_AbsBasis.h"
#include "un_ArchivAnzeige.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTableView;
class TArchivTagMenue;
class TArchivUebersichtGitter;
class TArchivUebersichtLader;
class TArchivUebersichtModel;
class TMonatJahrEdit;
class TDTGDaten;
class TObjSchaublatt;
class TfoSchaublattDetailansicht;
class THvbConnection;
struct TObjStammsatz;
struct TUebersichtAuswahl;

/**
 * The archive overview of a tenant's month: one row per archived vehicle, driver card or
 * workshop card, one column per day with five days on each side, deadline marks and day cells,
 * pages with tabs, a search, the day menu and the calendar of a row on a double click.
 */
class TfoArchivUebersicht : public TfoVANCustomSub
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
    void showDetails(int zeile, int spalte);
    /** Prepares the day menu for a cell; false off the day cells of data rows. */
    bool prepareMenu(int zeile, int spalte);
    /** "Disposition" on the current cell: the four weeks up to its day. */
    void pmDispositionClick();
    /** "Tätigkeitsprotokoll" (tag 0) and "Digitale Daten ändern" (tag 1) on the current cell. */
    void pmTaetigkeitsprotokollClick(int tag);
    /** "Auswertung S-Dateien" on the current cell: the row's vehicle for that day. */
    void pmAuswertungSDateienClick();
    void pmAuswertungGPSDatenClick();
    /** "Laden" of a file entry. */
    void LadeDatei(int herkunft, const QString &pfad);
    /** "Schaublatt" → "Anzeigen" (mode 0) or "Löschen" (1): the stored disc in the detail view. */
    void ZeigeSchaublatt(int id, int modus, bool anzeigen = true);
    /** "als Schaublatt anzeigen": the day of an archived download file as a disc. */
    void ZeigeDateiAlsSB(int herkunft, const QString &pfad, bool anzeigen, double datum);
    /**
     * Paging of the detail view along the current row from the day of `datum`: 0 when a day
     * with data was found (its first disc or suitable file shown, or nothing), -1 when none
     * was, -2 after an error.
     */
    int Navigiere(int richtung, double datum);
    /** The chart-disc view, made on first use and kept while this window lives. */
    TfoSchaublattDetailansicht &Detailansicht();
    /** Opens the calendar of the row of a cell (double click). */
    void openCalendar(int zeile, int spalte);

    const TArchivUebersichtGitter &Gitter() const { return *m_gitter; }
    const TArchivUebersichtLader &Lader() const { return *m_lader; }
    TArchivTagMenue &Menue() { return *m_menue; }
    const ArchivAnzeige::TTempKopien &Kopien() const { return m_kopien; }
    /** The selection as the controls hold it. */
    TUebersichtAuswahl Auswahl() const;
    /** Set whenever the rows must be read again. */
    bool NeuLaden() const { return m_neuLaden; }
    /** What the opener handed over: the download holder and the windows opened with a preset. */
    const ArchiveViewInputs &Inputs() const { return m_inputs; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void FuelleAuswahllisten();
    void loadDays();
    void SeitenKnoepfe();
    void Auffrischen();
    void Zuruecksetzen();
    bool Recht(int art) const;
    void SetzeNeuLaden() { m_neuLaden = true; }
    void Ausgrauen();
    /** The record of the current cell's row and the cell's day; null off a data row's day. */
    const TObjStammsatz *SatzDerZelle(double &datum) const;

    THvbConnection *m_connection;
    const ArchiveViewInputs m_inputs;
    int m_bereich = 0;
    bool m_neuLaden = true;
    bool m_wiederherstellen = false;
    bool m_lokal = false;
    int m_speichermodus = 0;
    double m_anzeigeStart = 0;
    double m_gezeigt = 0;
    QString m_caption;
    std::unique_ptr<TArchivUebersichtGitter> m_gitter;
    std::unique_ptr<TArchivUebersichtLader> m_lader;
    TArchivUebersichtModel *m_model = nullptr;
    std::unique_ptr<TArchivTagMenue> m_menue;
    std::unique_ptr<TfoSchaublattDetailansicht> m_detail;
    std::unique_ptr<TObjSchaublatt> m_schaublatt; // the stored disc the view shows
    ArchivAnzeige::TTempKopien m_kopien;
    QList<QWidget *> m_kartenLegende;
    QList<QWidget *> m_fahrzeugLegende;
    QWidget *m_gpsLegende = nullptr;
    QWidget *m_euLegende = nullptr;

    QCheckBox *cbAuswahl = nullptr;
    QComboBox *cbVon = nullptr;
    QComboBox *cbBis = nullptr;
    QPushButton *sbVonBis = nullptr;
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
    QTableView *sgArchiv = nullptr;
    QTabBar *tcSeiten = nullptr;
    QPushButton *sbErste = nullptr;
    QPushButton *sbZurueck = nullptr;
    QPushButton *sbVor = nullptr;
    QPushButton *sbLetzte = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paWochentag = nullptr;
    QLabel *paBeginn = nullptr;
    QLabel *paEnde = nullptr;
    QLabel *paHinweis = nullptr;
    QLabel *laArchivdateien = nullptr;
    QLabel *paFE_SDateien = nullptr;
};
