#pragma once

#include "archive_view_inputs.h"
#include "fr_AbsBasis.h"
#include "un_ArchivAnzeige.h"

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class TArchivKalender;
class TArchivKalenderModel;
class TArchivTagMenue;
class TDatumEdit;
class TDTGDaten;
class THvbConnection;
class TObjSchaublatt;
class TfoSchaublattDetailansicht;

/**
 * The archived data of one card or vehicle, month by month: one cell per day coloured by what
 * the archive holds, with deadline marks, day details while the mouse moves, and a day menu
 * that loads the day's archive files into the file viewer.
 */
class TfoShowArchiv : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoShowArchiv(const WindowSession &session, QWidget *parent = nullptr,
                           THvbConnection *connection = nullptr, ArchiveViewInputs inputs = {});
    ~TfoShowArchiv() override;

    /** The opener's download holder (not owned); "Laden" needs it. */
    void SetAnzeigedaten(const TRecAnzeigedaten &daten);
    const TRecAnzeigedaten &Anzeigedaten() const { return m_daten; }
    /** The months 180 days before to 180 days after the date (not stored), then Aktualisieren. */
    int SetDatum(double datum);
    /** Reads the settings, sets the menu, and shows the window modally; loads when shown. */
    int Aktualisieren();
    /** (050) or (051) in the error list; true when the period passes. */
    bool CheckPlausibilitaet() override;
    /** Rebuilds the grid and runs the loaders ("&Anzeigen" after the check). */
    bool DatenAnzeigen();
    void bbAnzeigenClick();
    /** Set when chart discs or other times were changed through the window. */
    bool GeaenderteDaten() const { return m_geaendert; }

    /** The day details of a cell (the mouse moved over it). */
    void showDetails(int zeile, int spalte);
    /** Prepares the day menu for a cell; true when the cell is a day cell. */
    bool prepareMenu(int zeile, int spalte);
    /** "Disposition" on the current cell: the four weeks up to its day. */
    void pmDispositionClick();
    /** "Tätigkeitsprotokoll" (tag 0) and "Digitale Daten ändern" (tag 1) on the current cell. */
    void pmTaetigkeitsprotokollClick(int tag);
    /** "Auswertung S-Dateien" on the current cell: the window's vehicle for that day. */
    void pmAuswertungSDateienClick();
    void pmAuswertungGPSDatenClick();
    /** "Laden": asks (008) over unarchived data, then shows the file in the file viewer. */
    void LadeDatei(int herkunft, const QString &pfad);
    /**
     * "Schaublatt" → "Anzeigen" (mode 0) or "Löschen" (1): the stored disc in the chart-disc
     * view, shown modally when `anzeigen`; a deleted disc reloads the view.
     */
    void ZeigeSchaublatt(int id, int modus, bool anzeigen = true);
    /** "als Schaublatt anzeigen": the day of an archived download file as a disc. */
    void ZeigeDateiAlsSB(int herkunft, const QString &pfad, bool anzeigen, double datum);
    /** The chart-disc view, made on first use and kept while this window lives. */
    TfoSchaublattDetailansicht &Detailansicht();

    /**
     * The navigation callback of the chart-disc view: from the day of `datum` in the grid's
     * current row, the first day with data in the direction becomes the current cell. 0 when one
     * was found, -1 when none was or the start is no day cell, -2 after an error.
     */
    int Navigiere(int richtung, double datum);

    void SetPeriode(double von, double bis);
    const TArchivKalender &Kalender() const { return *m_kalender; }
    const ArchivAnzeige::TTempKopien &Kopien() const { return m_kopien; }

    TArchivTagMenue &Menue() { return *m_menue; }

    /** Closes the window; the temporary copies of stored files go with it. */
    void done(int result) override;

protected:
    void FormShow() override;

private:
    void buildLegend(QWidget *parent);
    bool Recht(int art) const;
    void Aufraeumen();

    THvbConnection *m_connection;
    const ArchiveViewInputs m_inputs;
    TRecAnzeigedaten m_daten;
    std::unique_ptr<TArchivKalender> m_kalender;
    TArchivKalenderModel *m_model = nullptr;
    ArchivAnzeige::TTempKopien m_kopien;
    std::unique_ptr<TArchivTagMenue> m_menue;
    std::unique_ptr<TfoSchaublattDetailansicht> m_detail;
    std::unique_ptr<TObjSchaublatt> m_schaublatt; // the stored disc the view shows
    bool m_ladenBeiAnzeige = false;
    bool m_geaendert = false;
    bool m_lokal = false;
    int m_speichermodus = 0;
    bool m_periodeFest = false;
    double m_startzeit = 0;
    QList<QWidget *> m_kartenLegende;
    QList<QWidget *> m_fahrzeugLegende;

    QLabel *paBereich = nullptr;
    QLabel *laInfo1Caption = nullptr;
    QLabel *laInfo1Text = nullptr;
    QLabel *laInfo2Caption = nullptr;
    QLabel *laInfo2Text = nullptr;
    TDatumEdit *edDatumVon = nullptr;
    TDatumEdit *edDatumBis = nullptr;
    QPushButton *bbAnzeigen = nullptr;
    QTableView *sgArchiv = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paWochentag = nullptr;
    QLabel *paBeginn = nullptr;
    QLabel *paEnde = nullptr;
    QLabel *paHinweis = nullptr;
    QLabel *laArchivdateien = nullptr;
    QLabel *paFE_SDateien = nullptr;
    QLabel *stArchivdateiNichtEUkonform = nullptr;
};
