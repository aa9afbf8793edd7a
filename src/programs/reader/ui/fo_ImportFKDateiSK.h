#pragma once

// The reduced reader's card file import window: a card file from a folder or a
// download key, shown in the file view, stored as container in the local archive and copied
// into the server folder.

#include "fo_AbsBasis.h"
#include "fo_DROVANA_SK_MainTy.h"
#include "fo_ImportDateiSK_logic.h"

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class TDTGDaten;
class THDateiEdit;
class TfrFKDateiLesenSK;

/** Card file import window of the reduced reader. */
class TfoImportFKDateiSK : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** Runs the settings window on the window's settings and writes the settings file. */
    using Einstellungsfenster = std::function<void(TEinstellungen &e, const TRecBenutzer &b)>;

    TfoImportFKDateiSK(TDTGDaten *daten, Einstellungsfenster einstellungen,
                       QWidget *parent = nullptr);
    ~TfoImportFKDateiSK() override;

    void SetKopierenServerVisible(bool sichtbar);
    /** Prepares the window from copies of the opener's records, as Execute does. */
    bool Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** Shown modally; the card data were loaded. */
    bool Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    const TEinstellungen &Einstellungen() const { return m_einstellungen; }
    /** The file named in the edit. */
    void SetImportdatei(const QString &pfad);

    bool CheckPlausibilitaet() override;
    void bbEinlesenClick();
    void sbDownloadKeyClick();
    void bbArchivierungClick();
    void bbLeserpruefenClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void baue();

    TDTGDaten *m_daten;
    Einstellungsfenster m_einstellungsfenster;
    TEinstellungen m_einstellungen;
    TfrFKDateiLesenSK *m_ansicht = nullptr;
    ImportdateiSK m_datei;
    QString m_container;

    QPushButton *bbEinlesen = nullptr;
    QPushButton *sbDownloadKey = nullptr;
    QPushButton *bbArchivierung = nullptr;
    QPushButton *bbLeserpruefen = nullptr;
    THDateiEdit *edImportDatei = nullptr;
    QLabel *paImportdateiAnzahl = nullptr;
    QLabel *paImportdateiGroesse = nullptr;
    QLabel *paImportdateiErstelltAm = nullptr;
    QWidget *paFKDatenStatistik = nullptr;
};
