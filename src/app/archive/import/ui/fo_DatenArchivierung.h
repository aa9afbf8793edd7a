#pragma once

#include "fr_AbsBasis.h"

#include <memory>

class ArchivingRun;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class THvbConnection;
class TDTGDaten;

/**
 * The archiving dialog: archives what the download holder of its opener holds, writes every
 * status and error line into its protocol and ends with a message and, on success, the
 * "Archiviert" stamp and a sound.
 */
class TfoDatenArchivierung : public TfoVANCustomSub
{
    Q_OBJECT
public:
    /**
     * The dialog for the opener's download holder `held` and the database of the settings
     * (both not owned; the opener keeps them alive while the dialog exists).
     */
    explicit TfoDatenArchivierung(const WindowSession &session, TDTGDaten &held,
                                  THvbConnection *connection, QWidget *parent = nullptr);
    ~TfoDatenArchivierung() override;

    /** Prepares the window and shows it modally; with `autoStart` the run starts once shown. */
    int Ausfuehren(bool autoStart);
    void Vorbereiten();
    /** Appends a protocol line, with the date and time in front when asked. */
    void Protokoll(bool mitZeit, const QString &text);
    /** The holder's status callback while a run lasts. */
    void StatusAnzeige(const QString &status, const QString &fehler);
    void bbStartClick() { Start(); }
    void Start();
    /** How many times the stamp sound was played (the sound is the system beep). */
    int Stempeltoene() const { return m_toene; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TDTGDaten &m_held;
    THvbConnection *const m_connection;
    bool m_autoStart = false;
    bool m_gestartet = false;
    int m_toene = 0;

    QPushButton *bbStart = nullptr;
    QLabel *paVorgang = nullptr;
    QLabel *paStatus = nullptr;
    QLabel *paLtzFehler = nullptr;
    QFrame *paStempel = nullptr;
    QPlainTextEdit *reProtokoll = nullptr;
};
