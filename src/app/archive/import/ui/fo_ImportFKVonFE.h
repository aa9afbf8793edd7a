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
    explicit TfoImportFKVonFE(const DownloadWindowInputs &inputs, QWidget *parent = nullptr);
    ~TfoImportFKVonFE() override;

    /**
     * Opens the settings window on the named page (set by the main window); the button that
     * leads there is enabled only when it is set.
     */
    std::function<void(const QString &seite)> OnEinstellungen;
    /** A device opened by the reader in place of the numbered port (empty: the port). */
    QString Geraetepfad;
    /** The working file (empty: "C_Download.DDD" in the user's temporary folder). */
    QString Arbeitsdatei;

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
