#pragma once

// What the reduced reader's two card-reading windows share: the buttons to read, to set the
// source and to copy to the server, the card file view, the progress area and the status
// line; the question before unarchived data are dropped, the settings window and the copy.

#include "reader_window_sk.h"

#include <functional>
#include <memory>

class FKLesenSK;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TDTGDaten;
class TfrFKDateiLesenSK;

/** The base of the reduced reader's card-reading windows; the reading is each window's own. */
class TfoImportFKSK : public ReaderWindowSK
{
    Q_OBJECT
public:
    ~TfoImportFKSK() override;

    void SetKopierenServerVisible(bool sichtbar);
    /** Prepares the window from copies of the opener's records, as Execute does. */
    virtual bool Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer) = 0;
    /** Shown modally; the card data were loaded. */
    bool Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** The window's settings with its counters. */
    const TEinstellungen &Einstellungen() const;

    virtual void bbKarteAuslesenClick() = 0;
    void bbArchivierungClick();

protected:
    TfoImportFKSK(TDTGDaten *daten, Einstellungsfenster einstellungen, QWidget *parent);

    /**
     * Builds the window: "Karte auslesen", the source's setting button (`einstellenName`,
     * `einstellenText`, on its panel `einstellenPanel`) and "Kopieren Server", the card file view,
     * the progress area with the label `fortschrittName` over pbFortschritt, and the status line.
     * Gives the progress area's layout for more bars.
     */
    QVBoxLayout *baue(QPushButton *&einstellen, const char *einstellenPanel,
                      const char *einstellenName, const char *einstellenText, QLabel *&fortschritt,
                      const char *fortschrittName);
    /** The card file view, made on first use, on the data's card. */
    void zeigeAnsicht();
    /** The start of a read: the progress shows, every button is off, the view is empty. */
    void leseBeginn(QPushButton *einstellen, const QString &status);
    /** The end of a read: the buttons but the copy are on again. */
    void leseEnde(QPushButton *einstellen);
    /** The settings window; the tenant of the settings becomes the user's and the file's. */
    void einstellungenAendern();
    /** The status line's text (a null text keeps it) on its colour. */
    void Status(const QString &text, const QColor &farbe);
    /** No unarchived data, or the user lets them go (message 8). */
    bool mayClose() override;
    /** Sees the window shown (true) and closed again (false). */
    virtual void angezeigt(bool) {}

    TDTGDaten *m_daten;
    Einstellungsfenster m_einstellungsfenster;
    std::unique_ptr<FKLesenSK> m_ablauf;
    TfrFKDateiLesenSK *m_ansicht = nullptr;

    QPushButton *bbKarteAuslesen = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QWidget *paFKDateiLesen = nullptr;
    QWidget *paGesamtStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paStatus = nullptr;
};
