#pragma once

#include "fleetboard_settings_logic.h"
#include "fo_AbsBasis.h"
#include "soap_bindings.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class THvbConnection;

/**
 * The FleetBoard accounts of a tenant: one entry per fleet with its login, proxy, start mode,
 * scope and connection limits; an active fleet is saved only after a successful connection
 * test.
 */
class TfoMandantFleetboard final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /** The tenant whose fleets are shown, and the fleet to select (the first when empty). */
    explicit TfoMandantFleetboard(const WindowSession &session, THvbConnection *connection,
                                  int mandant, const QString &mandantName,
                                  const QString &vorgabeFlotte = QString(),
                                  QWidget *parent = nullptr);
    ~TfoMandantFleetboard() override;

    /** Where the connection test goes (namespaces and time-out of the installation). */
    void SetVerbindung(const TSoapNamespaces &namespaces, int timeoutMs);

    int Execute() override;
    /** Loads the tenant's fleets and shows the selected one (Execute does it first). */
    void loadFleets();

    void bbNeuClick();
    void bbKopierenClick();
    void bbLoeschenClick();
    /** Checks with the connection test and saves; true when saved. */
    bool bbSpeichernClick();
    void bbAbbrechenClick();
    void bbVerbindungstestClick();
    void bbAlleAktualisierenClick();
    void bbResetLtzDownloadClick();
    /** True while a change is not saved. */
    bool Bearbeitung() const { return m_bearbeitung; }

    bool CheckPlausibilitaet() override;
    /** Closing while a change is not saved asks first; No keeps the window open. */
    void done(int result) override;

private:
    void showFleet(const QString &name);
    void SatzAnzeigen(const TRecMandantFleetboard &rec);
    FleetboardEingaben Eingaben() const;
    void SetBearbeitung(bool an);
    /** "Verbindungstest" on the page "Parameter", "Zurücksetzen Ltz. Download..." on "Allgemein".
     */
    void SeitenKnoepfe();
    void SetStatus(int kind, const QString &text);
    void ModusGeaendert();
    void EnableRanges();
    void EnableParameters();
    bool Pruefe(bool mitTest);

    THvbConnection *m_connection;
    int m_mandant;
    QString m_vorgabe;
    TSoapNamespaces m_ns;
    int m_timeoutMs = 30000;
    int m_id = 0;
    int m_editMode = 0;
    bool m_laden = false;
    bool m_bearbeitung = false;
    TRecMandantFleetboard m_rec;

    QListWidget *lbFlotten = nullptr;
    QLineEdit *edMandant = nullptr;
    QLineEdit *edMandantName = nullptr;
    QLineEdit *edFlottenname = nullptr;
    QLineEdit *edFlottennameBez = nullptr;
    QCheckBox *cbWebDownload = nullptr;
    QWidget *m_seiteAllgemein = nullptr;
    QWidget *m_seiteParameter = nullptr;
    QRadioButton *rbModusManuell = nullptr;
    QRadioButton *rbModusZeit = nullptr;
    QRadioButton *rbModusAuto = nullptr;
    QTimeEdit *edModusZeit = nullptr;
    QSpinBox *edModusAutoSek = nullptr;
    QComboBox *cbAuswahlBenutzer = nullptr;
    QCheckBox *cbUmfangZeit = nullptr;
    QDateTimeEdit *edUmfangZeitVon = nullptr;
    QDateTimeEdit *edUmfangZeitBis = nullptr;
    QCheckBox *cbUmfangZeitBisDatum = nullptr;
    QCheckBox *cbUmfangName = nullptr;
    QComboBox *cbUmfangNameVon = nullptr;
    QComboBox *cbUmfangNameBis = nullptr;
    QCheckBox *cbUmfangFahrzeug = nullptr;
    QComboBox *cbUmfangRegNrVon = nullptr;
    QComboBox *cbUmfangRegNrBis = nullptr;
    QLineEdit *edWebURL = nullptr;
    QLineEdit *edWebSubURL = nullptr;
    QComboBox *cbWebProtokoll = nullptr;
    QSpinBox *edWebPort = nullptr;
    QLineEdit *edWebUser = nullptr;
    QLineEdit *edWebPasswort = nullptr;
    QLineEdit *edWebPasswort2 = nullptr;
    QSpinBox *edWebProxyIP[4] = {nullptr, nullptr, nullptr, nullptr};
    QSpinBox *edWebProxyPort = nullptr;
    QLineEdit *edWebProxyUser = nullptr;
    QLineEdit *edWebProxyPasswort = nullptr;
    QLineEdit *edWebProxyPasswort2 = nullptr;
    QSpinBox *edVerbindung = nullptr;
    QSpinBox *edVerbindungZeit = nullptr;
    QPushButton *bbNeu = nullptr;
    QPushButton *bbKopieren = nullptr;
    QPushButton *bbLoeschen = nullptr;
    QPushButton *bbSpeichern = nullptr;
    QPushButton *bbAbbrechen = nullptr;
    QPushButton *bbVerbindungstest = nullptr;
    QPushButton *bbAlleAktualisieren = nullptr;
    QPushButton *bbResetLtzDownload = nullptr;
    QLineEdit *paStatus = nullptr;
};
