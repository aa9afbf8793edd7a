#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"
#include "fo_EditMandant_logic.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QTabWidget;
class TfrKfzStatusAuswahl;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class THvbConnection;
class tuMandant;
struct TRecMandant;

/** Edit dialog of one tenant: address, archive directory and templates, periods, web backup. */
class TfoEditMandant final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditMandant(const WindowSession &session, QWidget *parent = nullptr,
                            THvbConnection *connection = nullptr);
    ~TfoEditMandant() override;

    /** The working tenant's archiving location (1: into the database only). */
    int Archivierungsziel = 0;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    bool LoeschenErlaubt() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;

    /** The tenant number was left: a new tenant gets its default archive directory. */
    void edMandantExit();
    /** Sets the four templates of a set (0 "EUR", 1 "F", 2 "E"). */
    void sbFormatClick(int satz);
    /** The hint of a template field: the file name it gives for sample data. */
    QString MaskenHinweis(int feld) const;
    /** "Alle Mandanten aktualisieren": every other tenant takes the web backup settings shown. */
    void bbAlleMandantenClick();
    /** "Verbindungstest": the web backup's connection test with the values shown. */
    void bbVerbindungstestClick();

private:
    bool PruefeArchivVerzeichnis();
    /** The web groups and buttons follow "Archivdaten-Sicherung ins Internet". */
    void cbWebBackupClick();
    /** The status frames follow "Statuseingänge bei Fahrzeug-Neuanlage übernehmen". */
    void cbKfzStatusRefAktivClick();
    /** The web settings as the page shows them, into a record. */
    void webNach(TRecMandant &r) const;

    THvbConnection *m_connection;
    std::unique_ptr<tuMandant> m_tabelle;
    QString m_archivGelesen;
    int m_publicGelesen = 1;
    double m_updGelesen = 0;
    QSpinBox *edMandant = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edStrasse = nullptr;
    QLineEdit *edLand = nullptr;
    QLineEdit *edPLZ = nullptr;
    QLineEdit *edOrt = nullptr;
    QLineEdit *edTel = nullptr;
    QLineEdit *edFax = nullptr;
    QLineEdit *edEMail = nullptr;
    QLineEdit *edArchivVerzeichnis = nullptr;
    std::array<QLineEdit *, 4> edDateimaske{};
    QTabWidget *rcSeiten = nullptr;
    QWidget *tsStatus = nullptr;
    QWidget *tsWeb = nullptr;
    QSpinBox *edIntervalFE = nullptr;
    QSpinBox *edIntervalFK = nullptr;
    QSpinBox *edVorlaufNeukalibrierung = nullptr;
    QSpinBox *edVorlaufKartenablauf = nullptr;
    QCheckBox *cbDataSpeed = nullptr;
    QCheckBox *cbTresorDataSpeed = nullptr;
    QCheckBox *cbKfzStatusRefAktiv = nullptr;
    TfrKfzStatusAuswahl *frameStatus1 = nullptr;
    TfrKfzStatusAuswahl *frameStatus2 = nullptr;
    QGroupBox *gbWebVerbindung = nullptr;
    QGroupBox *gbWebProxy = nullptr;
    QCheckBox *cbWebPasswortAnzeigen = nullptr;
    QCheckBox *cbWebProxyPasswortAnzeigen = nullptr;
    QPushButton *bbAlleMandanten = nullptr;
    QSpinBox *edAufbewahrungsfrist = nullptr;
    QCheckBox *cbPublicKartenstamm = nullptr;
    QLineEdit *edIdentKennung = nullptr;
    QCheckBox *cbWebBackup = nullptr;
    QComboBox *cbWebProtokoll = nullptr;
    QLineEdit *edWebUser = nullptr;
    QLineEdit *edWebPasswort = nullptr;
    QLineEdit *edWebURL = nullptr;
    QPushButton *bbVerbindungstest = nullptr;
    QSpinBox *edWebMandant = nullptr;
    QSpinBox *edWebPort = nullptr;
    QLineEdit *edWebSubURL = nullptr;
    std::array<QSpinBox *, 4> edWebProxyIPAdresse{};
    QSpinBox *edWebProxyPort = nullptr;
    QLineEdit *edWebProxyUser = nullptr;
    QLineEdit *edWebProxyPasswort = nullptr;
};

/** Overview of the tenants, also the tenant picker of other windows. */
class TfoMandantUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoMandantUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                  THvbConnection *connection = nullptr);

    /** Restricts the list to the tenants assigned to a user (below level 9000 only). */
    void SetBenutzerID(int id);
    /** The tenant number of the current row. */
    int GetMandant();
    /**
     * "FleetBoard...": the FleetBoard settings of a tenant (its number and name); unset, the
     * entry stays disabled.
     */
    std::function<void(int mandant, const QString &name)> OnFleetboard;

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditMandant *Edit();

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);
    /** The value of a column in the current row. */
    QVariant wert(const QString &feld);

    THvbConnection *m_connection;
    TfoEditMandant *m_edit = nullptr;
    bool m_eingeschraenkt = false;
    int m_benutzerId = 0;
    int m_archivierungsziel = 0;
    QAction *pmFleetboard = nullptr;
};
