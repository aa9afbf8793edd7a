#pragma once

#include "fo_AbsBasis.h"

#include <QString>

#include <functional>
#include <memory>

class BatchDownloadRun;
class ModemLine;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QTimer;
class QToolButton;
class TDTCOReader;
class TDTGDaten;
class THvbConnection;

/**
 * The window of the batch download of vehicle units through a radio module: starts and stops
 * the loop, shows the module's lamps, the vehicle unit or card being served and the protocol.
 * The loop itself is `BatchDownloadRun`.
 */
class TfoSerienImportFE final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** What the window works with, handed to its constructor; empty members take defaults. */
    struct Inputs
    {
        THvbConnection *connection = nullptr;
        /** Makes the line of the radio module for a port (none: the serial port). */
        std::function<std::unique_ptr<ModemLine>(int port)> moduleFactory = {};
        /** A device opened by the reader in place of the numbered port (empty: the port). */
        QString devicePath = {};
        /** Where the downloads are written (empty: the user's temporary folder). */
        QString workFolder = {};
        /** Where files are put aside (empty: the import folder). */
        QString importFolder = {};
        /**
         * Shows the settings window; true when it was saved (none: the window runs modally;
         * tests answer it without a modal loop).
         */
        std::function<bool(class TfoSerienimportFEEinstellungen &)> runSettings = {};
        /**
         * Opens the general settings window on the named page and returns when it is closed
         * ("Fahrzeugeinheit einstellen" is enabled only when it is set).
         */
        std::function<void(const QString &page)> openSettings = {};
    };

    explicit TfoSerienImportFE(const WindowSession &session, Inputs inputs,
                               QWidget *parent = nullptr);
    ~TfoSerienImportFE() override;

    /** Resets the window, reads the port and the settings, and shows it modally. */
    int Ausfuehren();
    /** Resets the window and reads the port and the settings, without showing it. */
    void Vorbereiten();

    /** The serial port read from the settings (0: none). */
    int Port() const { return m_port; }
    BatchDownloadRun *Lauf() const { return m_lauf.get(); }
    TDTGDaten *Halter() const { return m_halter.get(); }
    TDTCOReader *Reader() const { return m_reader.get(); }

    /** The lamp state shown (0 to 4). */
    int Funkstatus() const { return m_funkstatus; }

public Q_SLOTS:
    void bbStartClick();
    void bbAnhaltenClick();
    void bbEinstellungenClick();
    void bbFEEinstellungenClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QPushButton *bbStart = nullptr;
    QPushButton *bbAnhalten = nullptr;
    QPushButton *bbEinstellungen = nullptr;
    QPushButton *bbFEEinstellungen = nullptr;
    QLabel *paAktVASchritt = nullptr;
    QLabel *paFortschritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paStatus = nullptr;
    QLabel *laAktStamm1 = nullptr;
    QLabel *paAktStamm1 = nullptr;
    QLabel *laAktStamm2 = nullptr;
    QLabel *paAktStamm2 = nullptr;
    QLabel *laAktZeitraum = nullptr;
    QLabel *paAktZeitraum = nullptr;
    QLabel *paAktUmfang = nullptr;
    QGroupBox *gbFunkmodul = nullptr;
    QToolButton *sbLEDGreen = nullptr;
    QToolButton *sbLEDRed = nullptr;
    QToolButton *sbGreenOn = nullptr;
    QToolButton *sbGreenOff = nullptr;
    QToolButton *sbRedOn = nullptr;
    QToolButton *sbRedOff = nullptr;
    QLabel *paFunkmodulStatus = nullptr;
    QPlainTextEdit *meProtokoll = nullptr;
    QTimer *tiLEDRed = nullptr;

    /** Reads the port from the settings and enables "Start" when there is one. */
    void LesePort();
    void SetzeFunkstatus(int zustand);
    void tiLEDRedTimer();
    void clearDisplay();

    THvbConnection *m_connection;
    const Inputs m_inputs;
    int m_port = 0;
    std::unique_ptr<TDTGDaten> m_halter;
    std::unique_ptr<TDTCOReader> m_reader;
    std::unique_ptr<ModemLine> m_modul;
    std::unique_ptr<BatchDownloadRun> m_lauf;
    int m_funkstatus = 0;
    bool m_rotAn = false;
};
