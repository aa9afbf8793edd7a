#pragma once

#include <functional>

#include "download_inputs.h"
#include "fr_AbsBasis.h"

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
class THvbConnection;
class TDTCOReader;
class TDTGDaten;
class TfoDatenArchivierung;
class TfrFEDateiLesen;
class VuDownloadFlow;

/**
 * The window that reads a vehicle unit over the download cable in two stages, first its
 * overview, then the chosen blocks and period, and hands the download to archiving.
 */
class TfoImportFE : public TfoVANCustomSub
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
    TDTCOReader &GetReader();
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

    void done(int result) override;

private:
    // The opener's download holder, archiving dialog and database (not owned).
    TDTGDaten *const m_held;
    TfoDatenArchivierung *const m_archiving;
    THvbConnection *const m_connection;
    // The way to the settings window (none: its button stays disabled).
    const std::function<void(const QString &page)> m_openSettings;
    // The device read in place of the numbered port, and the working file (empty: defaults).
    const QString m_devicePath;
    const QString m_workFile;

    void Zeitraumoptionen();
    void Fortschritt(int status, const QString &text, int maximum, int position);

    std::unique_ptr<TDTCOReader> m_reader;
    std::unique_ptr<VuDownloadFlow> m_logik;
    TfrFEDateiLesen *m_frame = nullptr;
    int m_port = 0;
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
