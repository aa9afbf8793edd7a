#pragma once

// The accident evaluation window: the travel-time-over-distance diagram of a vehicle unit's
// speed segments with mouse modes, reset and print.

#include "fo_AbsBasis.h"
#include "fo_DTCOUnfallauswertungGrafik_logic.h"

class QGroupBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;
class THCrashViewerClass;

class TfoDTCOUnfallauswertungGrafik : public TfoAbsCustomSub
{
public:
    explicit TfoDTCOUnfallauswertungGrafik(const WindowSession &session, QWidget *parent = nullptr);
    ~TfoDTCOUnfallauswertungGrafik() override;

    /**
     * Takes the opener's hand-over (run list, range, title lines, interval), sets the labels,
     * loads the diagram and shows the window (modelessly when asked).
     */
    void ShowDiagram(const AccidentState &daten, bool modeless);

    void rbZoomClick();
    void rbVerschiebenClick();
    void rbNullpositionClick();
    void bbUnzoomClick();
    void pmAktualisierenClick();
    /** Prints the diagram with its header and footer onto the device (tag 1 after the dialog). */
    bool printGraphic(QPagedPaintDevice &device, TDateTime jetzt);
    /**
     * After the print dialog: tag 1 prints the diagram, tag 2 the window as shown, landscape
     * and fitted to the page. Failures go into the error list.
     */
    void pmDruckGrafikClick(int tag);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Info(const TCrashViewerInfo &info);
    AccidentState m_daten;
    AccidentState::Texte m_texte;

    THCrashViewerClass *Diagramm = nullptr;
    QLabel *laModus = nullptr;
    QRadioButton *rbZoom = nullptr;
    QRadioButton *rbVerschieben = nullptr;
    QRadioButton *rbNullposition = nullptr;
    QPushButton *bbUnzoom = nullptr;
    QPushButton *bbGrafikDrucken = nullptr;
    QLabel *laGrafikTitel = nullptr;
    QLabel *laGrafikTitelFahrzeug = nullptr;
    QLabel *laGrafikTitelDatum = nullptr;
    QWidget *paGrafik = nullptr;
    QGroupBox *gbAktWerte = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QLabel *laMeterVon = nullptr;
    QLabel *laMeterBis = nullptr;
    QLabel *laDatumZeit = nullptr;
    QLabel *laGeschw = nullptr;
    QLabel *laBeschl = nullptr;
    QLabel *laMeter = nullptr;
};
