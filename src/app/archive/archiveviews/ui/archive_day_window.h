#pragma once

#include "archive_view_inputs.h"
#include "fr_AbsBasis.h"
#include "un_ArchivAnzeige.h"

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QLabel;
class QProgressBar;
class QTableView;
class QVBoxLayout;
class QWidget;
class TArchivTagMenue;
class THvbConnection;
class TObjSchaublatt;
class TObjTag;
class TfoSchaublattDetailansicht;
struct ArchivLegende;

/**
 * What the archive overview and the calendar of one card or vehicle share: a grid of day cells
 * with the day details under the mouse and the day menu with its actions, the settings of the
 * times and the archive target, the legend's entries of cards and of vehicles, the status line
 * with the duration of a display, and the chart-disc view that pages along the grid's current
 * row.
 */
class ArchiveDayWindow : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /** The temporary copies of stored files go with the window. */
    ~ArchiveDayWindow() override;

    /** The day details of a cell (the mouse moved over it). */
    virtual void showDetails(int zeile, int spalte) = 0;
    /** Prepares the day menu for a cell; whether the cell's day offers it. */
    virtual bool prepareMenu(int zeile, int spalte) = 0;
    /** "Disposition" on the current cell: the four weeks up to its day; a card's. */
    void pmDispositionClick();
    /**
     * "Tätigkeitsprotokoll" (tag 0), "Digitale Daten ändern" (tag 1) and a card's
     * "Sonstige Zeiten" (tag 2) on the current cell.
     */
    void pmTaetigkeitsprotokollClick(int tag);
    /** "Auswertung S-Dateien" on the current cell: the vehicle for that day. */
    void pmAuswertungSDateienClick();
    void pmAuswertungGPSDatenClick();
    /** "Laden": asks (008) over unarchived data, then shows the file in the file viewer. */
    virtual void LadeDatei(int herkunft, const QString &pfad);
    /**
     * "Schaublatt" → "Anzeigen" (mode 0) or "Löschen" (1): the stored disc in the chart-disc
     * view, shown modally when `anzeigen`; a deleted disc shows the window's data anew.
     */
    void ZeigeSchaublatt(int id, int modus, bool anzeigen = true);
    /** "als Schaublatt anzeigen": the day of an archived download file as a disc. */
    void ZeigeDateiAlsSB(int herkunft, const QString &pfad, bool anzeigen, double datum);
    /** The chart-disc view, made on first use and kept while this window lives. */
    TfoSchaublattDetailansicht &Detailansicht();
    /**
     * The navigation callback of the chart-disc view: from the day of `datum` in the grid's
     * current row, the first day with data in the direction becomes the current cell, its first
     * disc or suitable file shown: 0 when one was found (or, in the overview, the start is no
     * day cell), -1 when none was, -2 after an error.
     */
    int Navigiere(int richtung, double datum);

    TArchivTagMenue &Menue() { return *m_menue; }
    const ArchivAnzeige::TTempKopien &Kopien() const { return m_kopien; }

protected:
    /** The height of a grid row and of the legend's pictures. */
    static constexpr int Zeilenhoehe = 20;

    ArchiveDayWindow(const WindowSession &session, QWidget *parent, THvbConnection *connection,
                     ArchiveViewInputs inputs);

    /** The record and the day of the grid's current cell. */
    struct DayCell
    {
        int ID = 0;
        QString Schluessel;
        double Datum = 0;
        const TObjTag *Tag = nullptr;
    };
    /** The current cell's record and day; false off a data row's day. */
    virtual bool currentDay(DayCell &cell) const = 0;
    /** Whether the rows are vehicles (else cards). */
    virtual bool isVehicle() const = 0;
    /** The window's data changed through it (a disc deleted, other times saved). */
    virtual void reloadAfterChange() = 0;
    /** The row's days for the paging of the chart-disc view; see navigateRow. */
    virtual int navigate(int richtung, double datum) = 0;

    /** Whether the user's rights allow the day action `art` for the window's kind of rows. */
    bool Recht(int art) const;
    /**
     * The status line and, below it, the day grid over `model` in `layout`: the day details
     * follow the mouse, a right click makes the cell current and opens the day menu, off the
     * day cells only with `menuOffDays`.
     */
    void buildDayGrid(QVBoxLayout *layout, QAbstractItemModel *model, bool menuOffDays);
    /** The day menu with its actions connected. */
    void buildDayMenu();
    /** The labels of the day details, eliding their texts with `elided`; laid out by the window. */
    void buildDetailLabels(bool elided);
    /** The entries of cards, of vehicles, of status files and of the EU conformity. */
    void takeLegend(const ArchivLegende &legende);
    /** The card or vehicle entries of the legend, the status-file entry hidden. */
    void showLegendFor(bool vehicle);
    /** The user's settings: local or UTC times (status panel 1) and the archive target. */
    void readSettings();
    /** The progress of a load on the progress bar, the window kept responsive. */
    std::function<void(int)> progress();
    /** The minutes and seconds since `start` in status panel 2. */
    void showDuration(double start);
    /** The details of the day `datum` of a cell with the archive's `tag` and cell `text`. */
    void showDayDetails(const TObjTag *tag, double datum, const QString &text,
                        bool ohneArchivdaten);
    void clearDayDetails();
    /**
     * Fills the day menu for a cell: its entries for `tag`, the file and disc entries, the
     * fixed entries as the inputs allow; a file shown as disc takes the day `datum` gives.
     */
    void fillDayMenu(bool tageszelle, const TObjTag *tag, const std::function<double()> &datum);
    /**
     * Pages from column `spalte` of grid row `zeile`, whose days are `tage`, in the direction;
     * `datumVonSpalte` gives a column's day.
     */
    int navigateRow(const std::vector<const TObjTag *> &tage, int zeile, int spalte, int richtung,
                    const std::function<double(int)> &datumVonSpalte);

    THvbConnection *m_connection;
    const ArchiveViewInputs m_inputs;
    bool m_lokal = false;
    int m_speichermodus = 0;
    ArchivAnzeige::TTempKopien m_kopien;
    std::unique_ptr<TArchivTagMenue> m_menue;
    QList<QWidget *> m_kartenLegende;
    QList<QWidget *> m_fahrzeugLegende;
    QWidget *m_euLegende = nullptr;

    QTableView *sgArchiv = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    // The day details under the grid.
    QLabel *paWochentag = nullptr, *paBeginn = nullptr, *paEnde = nullptr, *paHinweis = nullptr,
           *laArchivdateien = nullptr;
    QLabel *paFE_SDateien = nullptr;

private:
    std::unique_ptr<TfoSchaublattDetailansicht> m_detail;
    std::unique_ptr<TObjSchaublatt> m_schaublatt; // the stored disc the view shows
};
