#pragma once

#include <functional>

#include "download_inputs.h"
#include "fr_AbsBasis.h"

#include <memory>

class CardViaVuFlow;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class THvbConnection;
class TDTCOReader;
class TDTGDaten;
class TfoDatenArchivierung;
class TfrFKDateiLesen;

/**
 * The window that downloads the driver card inserted in a vehicle unit over the download
 * cable, shows it and archives it through the archiving dialog, at once on request.
 */
class TfoImportFKVonFE : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoImportFKVonFE(const WindowSession &session, const DownloadWindowInputs &inputs,
                              QWidget *parent = nullptr);
    ~TfoImportFKVonFE() override;

    /** Prepares the window, shows it modally; whether card data are held afterwards. */
    bool Ausfuehren();
    /** The preparation without showing the window; false without holder. */
    bool Vorbereiten();
    bool LeseVUPort();
    TDTCOReader &GetReader();
    CardViaVuFlow &Logik();
    TfrFKDateiLesen *GetDateiLesen();
    void bbKarteAuslesenClick(bool archivieren);
    void bbArchivierungClick();

    void done(int result) override;

private:
    // The opener's download holder, archiving dialog and database (not owned).
    TDTGDaten *const m_held;
    TfoDatenArchivierung *const m_archiving;
    THvbConnection *const m_connection;
    // The way to the settings window (none: its button stays disabled).
    const std::function<void(const QString &page)> m_openSettings;
    const std::function<void(TfoAbsBasis &, int, const QString &, double)> m_openDisposition;
    // The device read in place of the numbered port, and the working file (empty: defaults).
    const QString m_devicePath;
    const QString m_workFile;

    void Knoepfe();

    std::unique_ptr<TDTCOReader> m_reader;
    std::unique_ptr<CardViaVuFlow> m_logik;
    TfrFKDateiLesen *m_frame = nullptr;
    int m_port = 0;

    QPushButton *bbKarteAuslesen = nullptr;
    QPushButton *bbKarteAuslesenArchivieren = nullptr;
    QPushButton *bbFEPruefen = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QPushButton *bbZeitstrahl = nullptr;
    QWidget *paKartenDateiLesen = nullptr;
    QGroupBox *paGesamtStatus = nullptr;
    QLabel *paFortschritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paStatus = nullptr;
};
