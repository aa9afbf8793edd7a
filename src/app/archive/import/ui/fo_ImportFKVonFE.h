#pragma once

#include "vu_cable_window.h"

#include <functional>
#include <memory>

class CardViaVuFlow;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class TfrFKDateiLesen;

/**
 * The window that downloads the driver card inserted in a vehicle unit over the download
 * cable, shows it and archives it through the archiving dialog, at once on request.
 */
class TfoImportFKVonFE : public VuCableWindow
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
    CardViaVuFlow &Logik();
    TfrFKDateiLesen *GetDateiLesen();
    void bbKarteAuslesenClick(bool archivieren);
    void bbArchivierungClick();

private:
    const std::function<void(TfoAbsBasis &, int, const QString &, double)> m_openDisposition;

    void Knoepfe();

    std::unique_ptr<CardViaVuFlow> m_logik;
    TfrFKDateiLesen *m_frame = nullptr;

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
