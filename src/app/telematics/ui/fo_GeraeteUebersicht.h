#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "telematik_fenster.h"
#include "tu_Geraete.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class THvbConnection;
class tuStrukturBaum;
class TfoGeraeteJobUebersicht;
struct TelematikRechte;

/** Edit dialog of one device of the tenant. */
class TfoEditGeraet final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditGeraet(const WindowSession &session, QWidget *parent = nullptr,
                           THvbConnection *connection = nullptr);
    ~TfoEditGeraet() override;

    /** A new device with this type number and identification (only these two are used). */
    void SetPreset(const TRecGeraete &preset);
    void ClearPreset();
    /** The ID of the device saved last. */
    int GespeicherteID() const;

    void ZeigeModus() override;
    void NeuerSatz() override;
    void LeseSatz() override;
    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;
    void InsertSatz() override;
    void UpdateSatz() override;
    void DeleteSatz() override;

protected:
    void ApplyView() override;

private:
    int gewaehlterTyp() const;
    void zeigeTyp(int typ);
    void oeffneAuftraege();

    THvbConnection *m_connection;
    std::unique_ptr<tuGeraete> m_tabelle;
    TRecGeraete m_preset;
    bool m_hatPreset = false;
    QWidget *paKopf = nullptr;
    QWidget *paFelder = nullptr;
    QComboBox *cbTyp = nullptr;
    QLineEdit *edIdentifikation = nullptr;
    QLineEdit *edBezeichnung = nullptr;
    QLineEdit *edKuerzel = nullptr;
    QPushButton *bbAuftragsuebersicht = nullptr;
    QPushButton *bbTelematikprotokolle = nullptr;
};

/** Overview of the tenant's devices; also the devices picker of the assignments. */
class TfoGeraeteUebersicht final : public TfoTelematikUebersicht
{
    Q_OBJECT
public:
    explicit TfoGeraeteUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                  THvbConnection *connection = nullptr);
    ~TfoGeraeteUebersicht() override;

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    TfoEditGeraet *Edit();
    /** "&Aufträge" for the current row. */
    void Auftraege();

protected:
    void SearchDone() override;
    void oeffnen(std::uint8_t modus, int id) override;

private:
    QString wert(const QString &feld) const;
    TelematikRechte rechte();
    void popupRechte();

    TfoEditGeraet *m_edit = nullptr;
    TfoGeraeteJobUebersicht *m_jobs = nullptr;
    QAction *pmAuftraege = nullptr;
};
