#pragma once

// The reduced reader's vehicle-unit download window: the overview over the download cable, the
// choice of blocks and period, the download stored as container in the local archive and the
// copy into the server folder.

#include "reader_window_sk.h"

#include <functional>
#include <memory>

class FEDownloadSK;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TDTCOReader;
class TDTGDaten;
class TfrFEDateiLesenSK;

/** Vehicle-unit download window of the reduced reader. */
class TfoImportFESK : public ReaderWindowSK
{
    Q_OBJECT
public:
    /** `reader`: the download cable's reader (a new one when none is given). */
    TfoImportFESK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                  std::function<TDateTime()> uhr = {}, std::unique_ptr<TDTCOReader> reader = {},
                  QWidget *parent = nullptr);
    ~TfoImportFESK() override;

    void SetKopierenServerVisible(bool sichtbar);
    /** Prepares the window from copies of the opener's records, as Execute does. */
    void Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    void Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** The window's settings with its counters. */
    const TEinstellungen &Einstellungen() const;

    void bbEinlesenClick();
    void bbAbbrechenClick();
    void bbFEPruefenClick();
    void bbArchivierungClick();

protected:
    bool mayClose() override;
    void FormResize() override;

private:
    void baue();
    void SetZustand(int stufe);
    void Zeitraum();
    bool LeseUebersicht();
    bool LeseDaten();
    /** The end of a read: its errors listed, the status line cleared, closing allowed. */
    bool leseEnde(bool ok);
    bool Fortschritt(int art, const QString &a, const QString &b, int pos, int max);

    TDTGDaten *m_daten;
    Einstellungsfenster m_einstellungsfenster;
    std::function<TDateTime()> m_uhr;
    std::unique_ptr<TDTCOReader> m_reader;
    std::unique_ptr<FEDownloadSK> m_ablauf;
    TfrFEDateiLesenSK *m_ansicht = nullptr;
    bool m_portsGesucht = false;

    QPushButton *bbEinlesen = nullptr;
    QPushButton *bbAbbrechen = nullptr;
    QPushButton *bbFEPruefen = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QGroupBox *gbUmfang = nullptr;
    QCheckBox *cbBlock1 = nullptr;
    QLabel *laBlock1 = nullptr;
    QCheckBox *cbBlock2 = nullptr;
    QCheckBox *cbBlock3 = nullptr;
    QCheckBox *cbBlock4 = nullptr;
    QCheckBox *cbBlock5 = nullptr;
    QLineEdit *edFahrzeugIdentNo = nullptr;
    QDateEdit *edLtzDownload = nullptr;
    QRadioButton *cbLtzDownloadFe = nullptr;
    QDateEdit *edVonDatumFE = nullptr;
    QLabel *laBisFE = nullptr;
    QDateEdit *edBisDatumFE = nullptr;
    QRadioButton *cbAnzahlTage = nullptr;
    QSpinBox *edAnzTage = nullptr;
    QLabel *laTage = nullptr;
    QLabel *laVorDem = nullptr;
    QDateEdit *edEndDatum = nullptr;
    QWidget *paFEDateiLesen = nullptr;
    QLabel *paFortschritt = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QLabel *paStatus = nullptr;
};
