#pragma once

// The reduced reader's settings window: tenant, download key, server copy, mail dispatch, the
// vehicle-unit port with its test and search, the radio series download and the card reader.

#include "reader_window_sk.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCTCard;
class THVerzeichnisEdit;

/** Settings window of the reduced reader. */
class TfoEditEinstellungenSK : public ReaderWindowSK
{
    Q_OBJECT
public:
    explicit TfoEditEinstellungenSK(QWidget *parent = nullptr);
    ~TfoEditEinstellungenSK() override;

    /** Fills the window from copies of the opener's records, as Execute does before it shows. */
    void Vorbereiten(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** Vorbereiten, then shown modally; the modal result. */
    int Execute(const TEinstellungen &e, const TRecBenutzer &benutzer);
    /** The record: the entries taken when "S&peichern" closed the window, else as handed in. */
    const TEinstellungen &Einstellungen() const { return m_einstellungen; }

    bool CheckPlausibilitaet() override;
    void bbSpeichernClick();
    /** The port test of the COM field (1) or the USB field (2); true when a unit answered. */
    bool bbFEPruefenClick(int tag);

protected:
    bool mayClose() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void baue();
    void fuelleKartenleser();
    void fuelle();
    void nimm(TEinstellungen &e) const;
    void Geaendert();
    void ServerKopierenClick();
    void EMailVersandClick();
    void EMailTypChange();
    void SerienimportFunkClick();

    TEinstellungen m_einstellungen;
    std::unique_ptr<TCTCard> m_karte;
    bool m_laden = false;
    bool m_suche = false;
    bool m_abbruch = false;

    QWidget *paEinstellungen = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QSpinBox *edMandantNr = nullptr;
    QLineEdit *edMandantName = nullptr;
    QComboBox *cbDownloadkeyModus = nullptr;
    QCheckBox *cbServerKopieren = nullptr;
    THVerzeichnisEdit *edServerVerzeichnis = nullptr;
    QCheckBox *cbEMailVersand = nullptr;
    QComboBox *cbEMailUmfang = nullptr;
    QComboBox *cbEMailTyp = nullptr;
    QLineEdit *edEMailServer = nullptr;
    QLineEdit *edEMailAbsender = nullptr;
    QLineEdit *edEMailEmpfaenger = nullptr;
    QLineEdit *edEMailKopieAn = nullptr;
    QSpinBox *edFEPort = nullptr;
    QPushButton *bbFEPruefen1 = nullptr;
    QCheckBox *cbSerienimportFunk = nullptr;
    QCheckBox *cbSerienimportKfzNr = nullptr;
    QCheckBox *cbSerienimportAutomatisch = nullptr;
    QSpinBox *edSerienimportUSBPort = nullptr;
    QPushButton *bbFEPruefen2 = nullptr;
    QLabel *laPruefStatus = nullptr;
    QComboBox *cbKartenleser = nullptr;
};
