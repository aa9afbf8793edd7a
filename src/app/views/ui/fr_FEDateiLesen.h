#pragma once

#include "fr_AbsBasis.h"
#include "viewframe.h"

#include <functional>
#include <memory>

class QAction;
namespace ViewFrame {
template <typename Display> class FileFrameActions;
}
class QGroupBox;
class QMenu;
class QSplitter;
class QTabWidget;
class QTreeView;
class QTreeWidget;
class THStringGridView;
class THvbConnection;
class TObjDTCO;
class TZeitStrahl;
class THSpeedViewerClass;
class TfoDTCOUnfallauswertungGrafik;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;
class ViewListModel;
class VuDisplay;
struct TDruckAuftrag;

/**
 * The embeddable view of one vehicle-unit download: the section tree, the section list and,
 * for the driver activities, the day list, the day sums and the time line. What it shows is
 * decided by `VuDisplay`; the frame mirrors it into its controls.
 */
class TfrFEDateiLesen : public TfrAbsCustom
{
    Q_OBJECT
public:
    explicit TfrFEDateiLesen(QWidget *owner = nullptr, ViewFrame::Inputs inputs = {});
    ~TfrFEDateiLesen() override;

    void SetDTCO(TObjDTCO *dtco);
    void SetListenModus(std::uint8_t modus);
    bool LoadFromFile(const QString &dateiname, bool nurInfo);
    void ZeigeDTCO();
    QString Fehlertext() const;

    /** Copied in by the host: tenant number and database (for the vehicle check). */
    void SetMandant(int mandant, THvbConnection *verbindung);

    void LoadProperties(const QString &Formular, const QString &Benutzer) override;
    void SaveProperties() override;

    void printShownList();
    bool printTableList(const QString &pdfDatei);

    VuDisplay &Logik() { return *m_logik; }
    void tvDatenChange();

    /** The accident evaluation window, created on first use. */
    TfoDTCOUnfallauswertungGrafik *Unfallfenster() const { return m_unfall; }

    void bbCrashViewerClick();
    void tbDetaildatenClick();
    void mmGeschwExportierenClick();
    /**
     * After the print dialog: the diagram (tag 1), the host window as shown, landscape and
     * fitted to the page (tag 2), or the selected profile (tag 3).
     */
    void pmDruckGrafikClick(int tag);
    /** Prints the diagram (tag 1) or the selected profile (tag 3) onto the device. */
    bool printGraphic(int tag, QPagedPaintDevice &device);

private:
    void refreshGraphic();
    TfoDTCOUnfallauswertungGrafik *m_unfall = nullptr;
    void refresh();
    void sgTageslisteDblClick();
    void lvDatenDblClick();

    std::unique_ptr<VuDisplay> m_logik;
    ViewListModel *m_modell = nullptr;
    ViewFrame::Controls m_controls;
    const ViewFrame::Inputs m_inputs;
    std::unique_ptr<ViewFrame::FileFrameActions<VuDisplay>> m_actions;

    QGroupBox *gbFrameFEDateiLesen = nullptr;
    QTreeWidget *tvDaten = nullptr;
    QSplitter *spMain = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QTreeView *lvDaten = nullptr;
    THStringGridView *sgTagesliste = nullptr;
    THStringGridView *sgTagessumme = nullptr;
    QSplitter *spDaten = nullptr;
    QTabWidget *pcZeitstrahl = nullptr;
    TZeitStrahl *szZeitstrahl1 = nullptr;
    TZeitStrahl *szZeitstrahl2 = nullptr;
    QMenu *pmDruckenListView = nullptr;
    QMenu *pmDruckenProfilliste = nullptr;
    // Speed diagram with its titles and commands; the status-file profile.
    QWidget *paGrafik = nullptr;
    QLabel *laGrafikTitel = nullptr;
    QLabel *laGrafikTitelFahrzeug = nullptr;
    QLabel *laGrafikTitelDatum = nullptr;
    QLabel *laAktKmH = nullptr;
    QLabel *laAktUhrzeit = nullptr;
    QRadioButton *rbZoom = nullptr;
    QRadioButton *rbVerschieben = nullptr;
    QPushButton *bbUnzoom = nullptr;
    QPushButton *bbUnfall = nullptr;
    QPushButton *bbCrashViewer = nullptr;
    QPushButton *bbDetaildaten = nullptr;
    QPushButton *bbGrafikDrucken = nullptr;
    QPushButton *bbExportieren = nullptr;
    THSpeedViewerClass *Diagramm = nullptr;
    QWidget *paGrafikSDatei = nullptr;
    THStringGridView *sgProfilliste = nullptr;
    THStringGridView *sgProfillisteSummen = nullptr;
    /** The popup menus of the diagram and of the status-file profile. */
    QMenu *pmGrafik = nullptr;
    QMenu *pmDruckenSDatei = nullptr;
    QAction *pmDruckHardcopy = nullptr;
};
