#pragma once

// The reduced reader's window that reads the driver card inserted in the vehicle unit over the
// download cable, shows it in the card file view, stores it as container in the local archive
// and copies it into the server folder.

#include "fo_AbsBasis.h"
#include "fo_DROVANA_SK_MainTy.h"

#include <functional>
#include <memory>

class FKLesenSK;
class QLabel;
class QProgressBar;
class QPushButton;
class TDTCOReader;
class TDTGDaten;
class TfrFKDateiLesenSK;

/** Card reading through the vehicle unit in the reduced reader. */
class TfoImportFKVonFESK : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** Runs the settings window on the window's settings and writes the settings file. */
    using Einstellungsfenster = std::function<void(TEinstellungen &e, const TRecBenutzer &b)>;

    /** `reader`: the download cable's reader (a new one when none is given). */
    TfoImportFKVonFESK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                       std::function<TDateTime()> uhr = {},
                       std::unique_ptr<TDTCOReader> reader = {}, QWidget *parent = nullptr);
    ~TfoImportFKVonFESK() override;

    void SetKopierenServerVisible(bool sichtbar);
    /** Prepares the window from copies of the opener's records, as Execute does. */
    bool Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** Shown modally; the card data were loaded. */
    bool Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** The window's settings with its counters. */
    const TEinstellungen &Einstellungen() const;

    void bbKarteAuslesenClick();
    void bbFEPruefenClick();
    void bbArchivierungClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void baue();
    bool FortschrittMelden(int art, const QString &a, const QString &b, int pos, int max);
    void Status(const QString &text, const QColor &farbe);

    TDTGDaten *m_daten;
    Einstellungsfenster m_einstellungsfenster;
    std::unique_ptr<TDTCOReader> m_reader;
    std::unique_ptr<FKLesenSK> m_ablauf;
    TfrFKDateiLesenSK *m_ansicht = nullptr;

    QPushButton *bbKarteAuslesen = nullptr;
    QPushButton *bbFEPruefen = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QWidget *paFKDateiLesen = nullptr;
    QWidget *paGesamtStatus = nullptr;
    QLabel *paFortschritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paStatus = nullptr;
};
