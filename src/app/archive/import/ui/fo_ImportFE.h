#pragma once

#include "vu_cable_window.h"

#include <cstdint>
#include <memory>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;
class TfrFEDateiLesen;
class VuDownloadFlow;

/**
 * The window that reads a vehicle unit over the download cable in two stages, first its
 * overview, then the chosen blocks and period, and hands the download to archiving.
 */
class TfoImportFE : public VuCableWindow
{
    Q_OBJECT
public:
    explicit TfoImportFE(const WindowSession &session, const DownloadWindowInputs &inputs,
                         QWidget *parent = nullptr);
    ~TfoImportFE() override;

    /** Prepares the window and shows it modally. */
    int Ausfuehren();
    /** The preparation of Ausfuehren without showing the window; false without holder. */
    bool Vorbereiten();
    bool LeseVUPort();
    VuDownloadFlow &Logik();
    TfrFEDateiLesen *GetDateiLesen();
    /** A finding of the view; not archivable blocks archiving. */
    void DateiHinweis(const QString &text, bool archivierbar);
    bool SucheFahrzeug(const QString &vin, double &ltzAktivitaet);
    void SetStufe(std::uint8_t stufe);
    std::uint8_t Stufe() const;

    void bbEinlesenClick();
    void bbAbbrechenClick();
    void bbArchivierungClick();

private:
    void Zeitraumoptionen();
    void Fortschritt(int status, const QString &text, int maximum, int position);

    std::unique_ptr<VuDownloadFlow> m_logik;
    TfrFEDateiLesen *m_frame = nullptr;
    bool m_portGefunden = false;

    QCheckBox *cbBlock1 = nullptr;
    QCheckBox *cbBlock2 = nullptr;
    QCheckBox *cbBlock3 = nullptr;
    QCheckBox *cbBlock4 = nullptr;
    QCheckBox *cbBlock5 = nullptr;
    QLineEdit *edFahrzeugIdentNo = nullptr;
    QLineEdit *edLtzDownload = nullptr;
    QLineEdit *edFELtzAktivitaet = nullptr;
    QRadioButton *cbAnzahlTage = nullptr;
    QRadioButton *cbLtzDownloadFe = nullptr;
    QRadioButton *cbLtzDownloadStamm = nullptr;
    QSpinBox *edAnzTage = nullptr;
    QDateEdit *edEndDatum = nullptr;
    QDateEdit *edVonDatumFE = nullptr;
    QDateEdit *edBisDatumFE = nullptr;
    QDateEdit *edVonDatumStamm = nullptr;
    QDateEdit *edBisDatumStamm = nullptr;
    QPushButton *bbEinlesen = nullptr;
    QPushButton *bbAbbrechen = nullptr;
    QPushButton *bbFEPruefen = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QLabel *paStatus = nullptr;
    QLabel *paFortschritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QWidget *paFEDaten = nullptr;
};
