#pragma once

// The reduced reader's window that reads the driver card inserted in the vehicle unit over the
// download cable, shows it in the card file view, stores it as container in the local archive
// and copies it into the server folder.

#include "import_card_window_sk.h"

class TDTCOReader;

/** Card reading through the vehicle unit in the reduced reader. */
class TfoImportFKVonFESK : public TfoImportFKSK
{
    Q_OBJECT
public:
    /** `reader`: the download cable's reader (a new one when none is given). */
    TfoImportFKVonFESK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                       std::function<TDateTime()> uhr = {},
                       std::unique_ptr<TDTCOReader> reader = {}, QWidget *parent = nullptr);
    ~TfoImportFKVonFESK() override;

    bool Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer) override;

    void bbKarteAuslesenClick() override;
    void bbFEPruefenClick();

private:
    bool FortschrittMelden(int art, const QString &a, const QString &b, int pos, int max);

    std::unique_ptr<TDTCOReader> m_reader;
    QPushButton *bbFEPruefen = nullptr;
    QLabel *paFortschritt = nullptr;
};
