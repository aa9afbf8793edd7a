#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTimeEdit;
class THvbConnection;
class TGeraeteJobLogik;
class tuStrukturBaum;
struct TRecGeraeteJobs;

/** Edit dialog of one job of a device; saving sends the job to the telematics service. */
class TfoEditGeraete_Job final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditGeraete_Job(const WindowSession &session, QWidget *parent = nullptr,
                                THvbConnection *connection = nullptr);
    ~TfoEditGeraete_Job() override;

    void SetIdentifikation(const QString &identifikation);
    void SetGeraetID(int id);
    /** A new type index: the service list is loaded again when an identification is set. */
    void SetGeraetetyp(int index);
    /** Where connection messages go (none: nowhere). */
    void SetStatusPanel(std::function<void(const QString &)> panel);
    TGeraeteJobLogik &Logik() { return *m_logik; }

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;
    void SatzGeaendert() override;

protected:
    void ApplyView() override;

private:
    void zeigeStatus(const QString &status);
    void steuerung();
    void fehler(const QStringList &texte);
    TRecGeraeteJobs &satz();

    THvbConnection *m_connection;
    std::unique_ptr<TGeraeteJobLogik> m_logik;
    bool m_laden = false;
    QLineEdit *edJobID = nullptr;
    QCheckBox *cbActiv = nullptr;
    QLineEdit *edBezeichnung = nullptr;
    QComboBox *cbState = nullptr;
    QComboBox *cbType = nullptr;
    QLineEdit *edGeraeteTyp = nullptr;
    QComboBox *cbJobMode = nullptr;
    std::array<QCheckBox *, 4> cbJobExec{};
    std::array<QTimeEdit *, 4> edJobExecTime{};
    QComboBox *cbJobType = nullptr;
    QCheckBox *cbDLOverview = nullptr;
    QCheckBox *cbDLActivities = nullptr;
    QCheckBox *cbDLActivitiesFrom = nullptr;
    QCheckBox *cbDLActivitiesTo = nullptr;
    QCheckBox *cbDLActivitiesLastDays = nullptr;
    QDateEdit *edDLActivitiesFrom = nullptr;
    QDateEdit *edDLActivitiesTo = nullptr;
    QSpinBox *edDLActivitiesLastDays = nullptr;
    QLabel *laTage = nullptr;
    /** The six download flags in the order of the STATUS_ columns. */
    std::array<QCheckBox *, 6> cbDLStatus{};
};

/** The jobs of one device. */
class TfoGeraeteJobUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoGeraeteJobUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                     THvbConnection *connection = nullptr);
    ~TfoGeraeteJobUebersicht() override;

    /** The device: its ID, identification, name, short name and type index. */
    void SetGeraet(int id, const QString &identifikation, const QString &name,
                   const QString &kuerzel, int typIndex);

    int Execute() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditGeraete_Job *Edit();
    /** "Aufträge vom Gerät importieren/abgleichen". */
    void acJobImportExecute();
    /** Above 0 after a failed contact: the next requests only refresh the list. */
    int Importsperre = 0;
    /** The longest wait for one answer of the service (the dialogs take it over). */
    int DienstTimeoutMs = 10000;

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);
    bool leserecht();
    void popupRechte();

    THvbConnection *m_connection;
    std::unique_ptr<tuStrukturBaum> m_struktur;
    TfoEditGeraete_Job *m_edit = nullptr;
    QLabel *laGeraetename = nullptr;
    QAction *acJobImport = nullptr;
    QString m_designCaption;
    int m_geraetId = 0;
    QString m_identifikation;
    int m_typIndex = 0;
};
