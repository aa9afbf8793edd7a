#pragma once

// The reduced reader's window that reads a driver card in a PC/SC card reader, shows it in the
// card file view, stores it as container in the local archive and copies it into the server
// folder.

#include "fo_AbsBasis.h"
#include "fo_DROVANA_SK_MainTy.h"

#include <QStringList>

#include <functional>
#include <memory>

class FKLesenSK;
class QLabel;
class QProgressBar;
class QPushButton;
class TDTGDaten;
class TfrFKDateiLesenSK;

/** Card reading through a card reader in the reduced reader. */
class TfoImportFKVonKartenleserSK : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** Runs the settings window on the window's settings and writes the settings file. */
    using Einstellungsfenster = std::function<void(TEinstellungen &e, const TRecBenutzer &b)>;
    /** The names of the attached card readers. */
    using Leserliste = std::function<QStringList()>;

    /** Without `leser` the card object's PC/SC layer lists the readers. */
    TfoImportFKVonKartenleserSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                                std::function<TDateTime()> uhr = {}, Leserliste leser = {},
                                QWidget *parent = nullptr);
    ~TfoImportFKVonKartenleserSK() override;

    void SetKopierenServerVisible(bool sichtbar);
    /** Prepares the window from copies of the opener's records, as Execute does. */
    bool Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** Shown modally; the card data were loaded. */
    bool Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** The window's settings with its counters. */
    const TEinstellungen &Einstellungen() const;
    /** The reader found by the last check. */
    const QString &Kartenleser() const { return m_leser; }

    bool PruefeKartenleser();
    void bbKarteAuslesenClick();
    void bbLeserpruefenClick();
    void bbArchivierungClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void baue();
    void BindeKarte(bool an);
    void Status(const QString &text, const QColor &farbe);

    TDTGDaten *m_daten;
    Einstellungsfenster m_einstellungsfenster;
    std::function<TDateTime()> m_uhr;
    Leserliste m_leserliste;
    std::unique_ptr<FKLesenSK> m_ablauf;
    TfrFKDateiLesenSK *m_ansicht = nullptr;
    QString m_leser;

    QPushButton *bbKarteAuslesen = nullptr;
    QPushButton *bbLeserpruefen = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QWidget *paFKDateiLesen = nullptr;
    QWidget *paGesamtStatus = nullptr;
    QLabel *paBereichFortschritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QProgressBar *pbFortschrittGesamt = nullptr;
    QLabel *paStatus = nullptr;
};
