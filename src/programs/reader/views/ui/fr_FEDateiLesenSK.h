#pragma once

// The reduced reader's vehicle-unit file frame: the section tree and either the list of the
// selected section or the speed diagram with its tools.

#include "fo_DROVANA_SK_MainTy.h"
#include "fr_AbsBasis.h"

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;
class QTreeView;
class QTreeWidget;
class THSpeedViewerClass;
class TObjDTCO;
class ViewListModel;
class VuDisplaySK;

/** Vehicle-unit file frame of the reduced reader. */
class TfrFEDateiLesenSK : public TfrAbsCustom
{
    Q_OBJECT
public:
    /** `besitzer`: the window a hardcopy prints; `drucktext`: the line printed under a diagram. */
    explicit TfrFEDateiLesenSK(QWidget *owner = nullptr, QWidget *besitzer = nullptr,
                               QString drucktext = {});
    ~TfrFEDateiLesenSK() override;

    void SetDTCO(TObjDTCO *dtco);
    bool LoadFromFile(const QString &dateiname, bool flag);
    void Clear();
    /** The settings record the speed windows get a copy of. */
    TEinstellungen Einstellungen;
    VuDisplaySK &Logik() { return *m_logik; }

    /** "Detaildaten...": the speed list of the selected section over the tree. */
    void tbDetaildatenClick();
    /** "&Exportieren...": the speed display of the file. */
    void pmExportierenClick();
    /** Prints the diagram with its heading and footer lines. */
    bool printGraphic(QPagedPaintDevice &device);

    void LoadProperties(const QString &, const QString &) override {}
    void SaveProperties() override {}

private:
    void refresh();
    void refreshGraphic();
    void tvDatenChange();
    void setZoom(bool zoom);
    void druckeGrafik(bool hardcopy);

    std::unique_ptr<VuDisplaySK> m_logik;
    QWidget *m_besitzer = nullptr;
    QString m_drucktext;
    ViewListModel *m_modell = nullptr;
    QGroupBox *gbFrameFEDateiLesen = nullptr;
    QTreeWidget *tvDaten = nullptr;
    QGroupBox *gbDetaildaten = nullptr;
    QTreeView *lvDaten = nullptr;
    QWidget *scGrafik = nullptr;
    QRadioButton *rbZoom = nullptr;
    QRadioButton *rbVerschieben = nullptr;
    QPushButton *bbUnzoom = nullptr;
    QPushButton *bbUnfall = nullptr;
    QPushButton *bbDrucken = nullptr;
    QPushButton *bbDetaildaten = nullptr;
    QLabel *laTitel = nullptr;
    QLabel *laFahrzeug = nullptr;
    QLabel *laDatum = nullptr;
    QWidget *paGrafik = nullptr;
    THSpeedViewerClass *Diagramm = nullptr;
    QLabel *laAktKmH = nullptr;
    QLabel *laAktUhrzeit = nullptr;
    QMenu *pmGrafik = nullptr;
    QAction *pmZoom = nullptr;
    QAction *pmVerschieben = nullptr;
    QAction *pmUnfall = nullptr;
};
