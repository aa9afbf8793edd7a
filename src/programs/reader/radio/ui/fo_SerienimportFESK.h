#pragma once

// The reduced reader's radio series download window: the loop that reads every vehicle whose
// radio module links up, with its radio lamps, the current step and the protocol.

#include "reader_window_sk.h"

#include <functional>
#include <memory>

class FunkSerienabrufSK;
class ModemLine;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class TDTCOReader;
class TDTGDaten;

/** Radio series download window of the reduced reader. */
class TfoSerienImportFESK : public ReaderWindowSK
{
    Q_OBJECT
public:
    /** Runs the options window; true when it saved the options. */
    using Vorgabenfenster = std::function<bool(const TEinstellungen &e)>;

    /**
     * `programmOrdner`: the settings file and the raw downloads; `modul`: the radio module's
     * lines (those of `SerienimportUSBPort` when not given); `reader`: the line's reader.
     */
    TfoSerienImportFESK(const QString &programmOrdner, Einstellungsfenster einstellungen,
                        Vorgabenfenster vorgaben, std::unique_ptr<ModemLine> modul = {},
                        std::unique_ptr<TDTCOReader> reader = {}, QWidget *parent = nullptr);
    ~TfoSerienImportFESK() override;

    /** Prepares the window from copies of the opener's records, as Execute does. */
    void Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    void Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    const TEinstellungen &Einstellungen() const;
    /** The loop's clock and waits (tests). */
    FunkSerienabrufSK &Ablauf() { return *m_ablauf; }
    /** Refreshes the main window's counts after a copy into the server folder. */
    std::function<void(const TEinstellungen &e)> OnAnzahlAktualisieren;

    void bbStartClick();
    void bbAnhaltenClick();
    void bbEinstellungenClick();
    void bbFEEinstellungenClick();

protected:
    void FormShow() override;
    bool mayClose() override;

private:
    void baue();
    void ZeigeFunkstatus(int zustand);
    void Protokoll(const QString &zeile);
    bool FortschrittMelden(int art, const QString &a, const QString &b, int pos, int max);
    void Vergiss();

    QString m_programmOrdner;
    Einstellungsfenster m_einstellungsfenster;
    Vorgabenfenster m_vorgabenfenster;
    std::unique_ptr<ModemLine> m_modul;
    std::unique_ptr<TDTCOReader> m_reader;
    std::unique_ptr<TDTGDaten> m_daten;
    std::unique_ptr<FunkSerienabrufSK> m_ablauf;
    bool m_eigenesModul = false;

    QPushButton *bbStart = nullptr;
    QPushButton *bbAnhalten = nullptr;
    QPushButton *bbEinstellungen = nullptr;
    QPushButton *bbFEEinstellungen = nullptr;
    QLabel *paAktVASchritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paFortschritt = nullptr;
    QLabel *paStatus = nullptr;
    QLabel *laAktStamm1 = nullptr;
    QLabel *paAktStamm1 = nullptr;
    QLabel *laAktStamm2 = nullptr;
    QLabel *paAktStamm2 = nullptr;
    QLabel *paAktUmfang = nullptr;
    QLabel *paAktZeitraum = nullptr;
    QLabel *imGruen = nullptr;
    QLabel *imRot = nullptr;
    QLabel *paFunkmodulStatus = nullptr;
    QPlainTextEdit *meProtokoll = nullptr;
    QTimer *tiLEDRed = nullptr;
    bool m_rotAn = false;
};
