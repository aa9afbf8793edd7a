#pragma once

#include <functional>

#include "download_inputs.h"
#include "fr_AbsBasis.h"

#include <memory>

class CardReaderImport;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class THvbConnection;
class TDTGDaten;
class TfoDatenArchivierung;
class TfrFKDateiLesen;

/**
 * The window that reads a tachograph card in the configured PC/SC reader, writes it as a card
 * download file into the user's temporary folder, shows it and archives it through the
 * archiving dialog, at once or after looking at it.
 */
class TfoImportFKVonKartenleser : public TfoVANCustomSub
{
    Q_OBJECT
public:
    explicit TfoImportFKVonKartenleser(const WindowSession &session,
                                       const DownloadWindowInputs &inputs,
                                       QWidget *parent = nullptr);
    ~TfoImportFKVonKartenleser() override;

    /**
     * Mode 1: the card row the control activities were stored for (the one given, or the one
     * chosen after the read; 0 when none).
     */
    int KartenID() const { return m_kartenID; }

    /** Prepares the window, shows it modally; whether card data are held afterwards. */
    bool Ausfuehren();
    /** The preparation of Ausfuehren without showing the window. */
    bool Vorbereiten();
    bool PruefeKartenleser();
    TfrFKDateiLesen *GetKartenFrame();
    void bbKarteAuslesenClick(bool archivieren);
    void bbArchivierungClick();
    /**
     * Mode 1: stores the held card's control activities for the card row (chosen first when
     * there is none yet); on success says so and closes the window.
     */
    void SpeichereKontrollkarte();

    CardReaderImport &Logik();

    void done(int result) override;

private:
    // The opener's download holder, archiving dialog and database (not owned).
    TDTGDaten *const m_held;
    TfoDatenArchivierung *const m_archiving;
    THvbConnection *const m_connection;
    // The way to the settings window (none: its button stays disabled).
    const std::function<void(const QString &page)> m_openSettings;
    const std::function<void(TfoAbsBasis &, int, const QString &, double)> m_openDisposition;
    // 0 driver and workshop cards, 1 control and company cards.
    const int m_modus;
    // Mode 1: the card row stored for, and its chooser.
    int m_kartenID;
    const std::function<int(TfoAbsBasis &, int)> m_karteWaehlen;

    void Knoepfe(bool an);

    std::unique_ptr<CardReaderImport> m_logik;
    TfrFKDateiLesen *m_frame = nullptr;
    bool m_leserOk = false;

    QPushButton *bbKarteAuslesen = nullptr;
    QPushButton *bbKarteAuslesenArchivieren = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QPushButton *bbZeitstrahl = nullptr;
    QPushButton *bbLeserpruefen = nullptr;
    QWidget *paKartenDateiLesen = nullptr;
    QLabel *paStatus = nullptr;
    QGroupBox *gbFortschritt = nullptr;
    QProgressBar *pbBereich = nullptr;
    QProgressBar *pbGesamt = nullptr;
};
