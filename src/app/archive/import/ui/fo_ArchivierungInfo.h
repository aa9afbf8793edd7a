#pragma once

#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

/**
 * The small notice that slides up from the lower right corner of the screen after a run of the
 * automatic import, says how many files were archived, and slides away after ten seconds.
 */
class TfoArchivierungInfo : public QWidget
{
    Q_OBJECT
public:
    explicit TfoArchivierungInfo(QWidget *parent = nullptr);
    ~TfoArchivierungInfo() override;

    /**
     * The language of the program, set by the owner before each showing (the notice is kept
     * for the session): empty for the default language.
     */
    void SetLanguage(const QString &languageCode) { m_languageCode = languageCode; }

    void SetAnzahlArchiviert(int anzahl);
    void SetAnzahlNichtArchiviert(int anzahl);
    void SetAnzahlBereitsVorhanden(int anzahl);
    void SetAnzahlNichtInWhitelist(int anzahl);
    /** Slides the window in and starts the timer. */
    void Zeige();
    /** The timer: slides the window out and closes it. */
    void tiInfoTimer();

    /** The time one pixel of sliding takes (5 ms). */
    static constexpr int PixelZeit = 5;

private:
    QRect Bildschirm() const;

    QString m_languageCode;
    QLabel *edArchivDatum = nullptr;
    QLabel *edAnzArchiv = nullptr;
    QLabel *edAnzArchivErr = nullptr;
    QLabel *edAnzArchivDup = nullptr;
    QLabel *edAnzArchivWhitelist = nullptr;
    QLabel *laAnzArchivDup = nullptr;
    QLabel *laAnzArchivWhitelist = nullptr;
    QTimer *tiInfo = nullptr;
    QPropertyAnimation *Gleiten = nullptr;
};
