#pragma once

#include "fr_FileFrame.h"

#include <functional>
#include <memory>

class QAction;
class QFrame;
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
class TfrFEDateiLesen : public TfrFileFrame<VuDisplay>
{
    Q_OBJECT
public:
    explicit TfrFEDateiLesen(QWidget *owner = nullptr, ViewFrame::Inputs inputs = {});
    ~TfrFEDateiLesen() override;

    void SetDTCO(TObjDTCO *dtco);
    void SetListenModus(std::uint8_t modus);
    bool LoadFromFile(const QString &dateiname, bool nurInfo);
    void ZeigeDTCO();

    /** Copied in by the host: tenant number and database (for the vehicle check). */
    void SetMandant(int mandant, THvbConnection *verbindung);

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

protected:
    void refresh() override;

private:
    void refreshGraphic();
    TfoDTCOUnfallauswertungGrafik *m_unfall = nullptr;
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
    QFrame *paGrafikSDateiOO = nullptr;
    QLabel *laGrafikSDateiTitel = nullptr, *laGrafikSDateiFahrzeug = nullptr,
           *laGrafikSDateiKartennummer = nullptr, *laGrafikSDateiFahrername = nullptr,
           *laGrafikSDateiBeginn = nullptr, *laGrafikSDateiEnde = nullptr;
    QWidget *paProfil = nullptr;
    QWidget *paProfilSummen = nullptr;
    THStringGridView *sgProfilliste = nullptr;
    THStringGridView *sgProfillisteSummen = nullptr;
    /** The popup menus of the diagram and of the status-file profile. */
    QMenu *pmGrafik = nullptr;
    QMenu *pmDruckenSDatei = nullptr;
    QAction *pmDruckHardcopy = nullptr;
};
