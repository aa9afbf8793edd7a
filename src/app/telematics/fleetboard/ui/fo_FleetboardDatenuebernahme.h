#pragma once

#include "fleetboard_run.h"
#include "fo_AbsBasis.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class tuBenutzer;

/**
 * The FleetBoard takeover: downloads the driver-card and vehicle-unit files of a tenant's
 * active fleets into the archive, by hand with the chosen tenant, fleet, scope and period, or
 * automatically for one fleet row with its stored settings. The main window keeps one for both.
 */
class TfoFleetboardDatenuebernahme final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    /**
     * `kontext` holds the database, the user, the tenant object and the automatic-import
     * folder; `protokollDatei` is where a manual run keeps its protocol ("Fleetboard.log" in the
     * program folder when empty).
     */
    explicit TfoFleetboardDatenuebernahme(const WindowSession &session, FleetboardKontext kontext,
                                          QWidget *parent = nullptr,
                                          QString protokollDatei = QString());
    ~TfoFleetboardDatenuebernahme() override;

    /** The retry dialog (the modal dialog when unset) and the clock; before a run. */
    void SetRetryDialog(std::function<FleetboardRetryAntwort(const FleetboardRetryFrage &)> d);
    /** Opens the account settings (the button "FleetBoard-Parameter..."). */
    void SetParameterOpener(
        std::function<void(int mandant, const QString &name, const QString &flotte)> opener);

    /** Manual run: the choices, then the window modally. */
    int Execute() override;
    /** Automatic run of one fleet row; false when the row does not exist. */
    bool ExecuteAutomatic(int rowId);
    /** Files archived by the last fleet and kind. */
    int count() const;

    /** The manual run ("Dateien vom FleetBoard-Server holen"). */
    void bbDownloadStartenClick();
    /** Asks to cancel a running download. */
    void bbAbbruchClick();
    void bbFleetboardParameterClick();
    /** Selects a tenant and a fleet ("Flotte" ticked) as the user would. */
    void chooseFleet(int mandant, const QString &flotte);
    /** The protocol lines. */
    QStringList Protokoll() const;

    bool CheckPlausibilitaet() override;

protected:
    void FormShow() override;

private:
    void LadeAuswahl();
    void cbMandantChange();
    void cbFlottennameChange();
    void LadeFlotte(int mandant, const QString &flotte);
    void SetzeAuswahl(const FleetboardManuelleAuswahl &a);
    FleetboardManuelleAuswahl Auswahl() const;
    void SetBedienbar(bool an);
    void SetStatus(int kind, const QString &text);
    void ProtokollAdd(const QString &text);
    void ProtokollLeeren();
    void FlotteLaden(const FleetboardZeile &zeile, bool automatisch,
                     const FleetboardManuelleAuswahl &auswahl);
    void EnableRanges();
    /** Marks the scope group's values to be kept per user while "Flotte" is ticked. */
    void MarkScopeValues();
    int MandantNr() const;
    /** Hands the session's user and tenant to the run (a user object of its own if none came). */
    void Sitzung();

    FleetboardKontext m_kontext;
    std::unique_ptr<tuBenutzer> m_benutzer;
    QString m_protokollDatei;
    std::unique_ptr<FleetboardUebernahme> m_lauf;
    std::function<FleetboardRetryAntwort(const FleetboardRetryFrage &)> m_retry;
    std::function<void(int, const QString &, const QString &)> m_parameter;
    int m_letzteAnzahl = 0;
    bool m_automatisch = false;

    QPushButton *bbDownloadStarten = nullptr;
    QPushButton *bbAbbruch = nullptr;
    QPushButton *bbFleetboardParameter = nullptr;
    QComboBox *cbMandant = nullptr;
    QCheckBox *cbAuswahlFlotte = nullptr;
    QComboBox *cbFlottenname = nullptr;
    QComboBox *cbUmfang = nullptr;
    QComboBox *cbUmfangNameVon = nullptr;
    QComboBox *cbUmfangNameBis = nullptr;
    QComboBox *cbUmfangRegNrVon = nullptr;
    QComboBox *cbUmfangRegNrBis = nullptr;
    QCheckBox *cbUmfangZeit = nullptr;
    QDateEdit *edUmfangDatumVon = nullptr;
    QTimeEdit *edUmfangZeitVon = nullptr;
    QDateEdit *edUmfangDatumBis = nullptr;
    QTimeEdit *edUmfangZeitBis = nullptr;
    QCheckBox *cbUmfangZeitBisDatum = nullptr;
    QLabel *paStatus = nullptr;
    QProgressBar *pbFortschritt = nullptr;
    QPlainTextEdit *edProtokoll = nullptr;
};
