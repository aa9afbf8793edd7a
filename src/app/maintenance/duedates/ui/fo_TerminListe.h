#pragma once

#include "fr_AbsBasis.h"
#include "tu_Einstellungen.h"

#include <functional>
#include <memory>

class DueDateList;
class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabBar;
class TDatumEdit;
class THStringGrid;
class THStringGridView;
class THvbConnection;

/**
 * Window of the due-date list: downloads, expiries and calibrations, or licence dates, of the
 * tenant in a period, coloured by urgency, printable and exportable.
 */
class TfoTerminListe final : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoTerminListe(const WindowSession &session, THvbConnection *connection,
                            QWidget *parent = nullptr);
    ~TfoTerminListe() override;

    /** The clock of the list; tests set a fixed one. */
    void SetNow(std::function<double()> now);
    /** The three autostart values (days back, days ahead, whole months). */
    void SetAutostartWerte(const TRecEinstellungenTerminliste &werte);
    /** Without minimise button (the autostart window). */
    void SetMinimierbar(bool value);
    /**
     * Without autostart the window shows modally and computes after its first showing; with
     * autostart it computes first and shows only when there are entries (else returns 0).
     */
    int Execute(bool autostart);
    int Execute() override { return Execute(false); }
    /** Computes the entries of the tab, scope and period; their number. */
    int Berechne();
    /** Fills the grid with the entries. */
    void ZeigeListe();
    /** "&Anzeigen". */
    void bbAnzeigenClick();
    /** Sorts by a column as a double click on its header does. */
    void sortByColumn(int column);
    void pmTerminDruckClick();
    void pmTerminExportClick();
    THStringGrid &Grid() const { return *m_grid; }
    const DueDateList &Liste() const { return *m_liste; }

protected:
    void showEvent(QShowEvent *event) override;
    void AfterPropertiesLoaded() override;

private:
    void prepare();
    void clearGrid();
    void tabChanged();
    void writeHeaders();
    void bereichDefaults();

    THvbConnection *m_connection;
    std::unique_ptr<DueDateList> m_liste;
    THStringGrid *m_grid = nullptr;
    TRecEinstellungenTerminliste m_autostartWerte;
    bool m_autostart = false;
    bool m_firstShow = true;
    bool m_prepared = false;

    QTabBar *tcSeiten = nullptr;
    TDatumEdit *edDatumVon = nullptr;
    TDatumEdit *edDatumBis = nullptr;
    QLabel *laUmfang = nullptr;
    QComboBox *cbUmfang = nullptr;
    QComboBox *cbUmfangFS = nullptr;
    QPushButton *bbAnzeigen = nullptr;
    THStringGridView *sgTermine = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QAction *pmTerminDruck = nullptr;
    QAction *pmTerminExport = nullptr;
};
