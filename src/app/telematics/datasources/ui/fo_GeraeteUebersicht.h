#pragma once

#include "telematik_fenster.h"
#include "tu_Geraete.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class THvbConnection;
class TfoGeraeteJobUebersicht;

/** Edit dialog of one device of the tenant. */
class TfoEditGeraet final : public TelematicsEditDialog<tuGeraete>
{
    Q_OBJECT
public:
    explicit TfoEditGeraet(const WindowSession &session, QWidget *parent = nullptr,
                           THvbConnection *connection = nullptr);

    /** A new device with this type number and identification (only these two are used). */
    void SetPreset(const TRecGeraete &preset);
    void ClearPreset();
    /** The ID of the device saved last. */
    int GespeicherteID() const;

    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;

protected:
    /** The identity stays as it is when edited or preset. */
    void enablePanels(bool admin, bool changeable) override;

private:
    int gewaehlterTyp() const;
    void zeigeTyp(int typ);
    void oeffneAuftraege();

    TRecGeraete m_preset;
    bool m_hatPreset = false;
    QComboBox *cbTyp = nullptr;
    QLineEdit *edIdentifikation = nullptr;
    QLineEdit *edBezeichnung = nullptr;
    QLineEdit *edKuerzel = nullptr;
    QPushButton *bbAuftragsuebersicht = nullptr;
    QPushButton *bbTelematikprotokolle = nullptr;
};

/** Overview of the tenant's devices; also the devices picker of the assignments. */
class TfoGeraeteUebersicht final : public TfoTelematikUebersichtMit<TfoEditGeraet>
{
    Q_OBJECT
public:
    explicit TfoGeraeteUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                  THvbConnection *connection = nullptr);

    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    /** "&Aufträge" for the current row. */
    void Auftraege();

protected:
    void oeffnen(std::uint8_t modus, int id) override;
    TelematikRechte rechte() override;
    /** "&Aufträge" for devices with jobs. */
    void rechteGesetzt() override;

private:
    QString wert(const QString &feld) const;

    TfoGeraeteJobUebersicht *m_jobs = nullptr;
    QAction *pmAuftraege = nullptr;
};
