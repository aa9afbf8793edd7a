#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "telematik_fenster.h"
#include "tu_Geraete.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class THvbConnection;
class tuStrukturBaum;
struct TelematikRechte;

/** Edit dialog of one assignment of a device to a driver or a vehicle. */
class TfoEditZuweisung final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditZuweisung(const WindowSession &session, QWidget *parent = nullptr,
                              THvbConnection *connection = nullptr);
    ~TfoEditZuweisung() override;

    /** A new assignment of this device (only ID_Geraet is used); 0 clears it. */
    void SetPreset(const TRecZuweisungen &preset);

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
    void ladeListen();
    void steuerung();
    int bereich() const;
    QComboBox *stammliste() const;
    QString vorschlag() const;
    void waehle(int picker);
    void zeigeGrenze(double wert, QCheckBox *box, QDateEdit *datum, QTimeEdit *zeit);

    THvbConnection *m_connection;
    std::unique_ptr<tuZuweisungen> m_tabelle;
    int m_presetGeraet = 0;
    bool m_laden = false;
    QWidget *paKopf = nullptr;
    QWidget *paFelder = nullptr;
    QLineEdit *edBezeichnung = nullptr;
    QLineEdit *edKuerzel = nullptr;
    QRadioButton *rbFahrzeug = nullptr;
    QRadioButton *rbFahrer = nullptr;
    QComboBox *cbFahrzeug = nullptr;
    QComboBox *cbFahrer = nullptr;
    QComboBox *cbGeraet = nullptr;
    QToolButton *sbFahrzeug = nullptr;
    QToolButton *sbFahrer = nullptr;
    QToolButton *sbGeraet = nullptr;
    QCheckBox *cbGueltigVon = nullptr;
    QCheckBox *cbGueltigBis = nullptr;
    QDateEdit *edDatumVon = nullptr;
    QDateEdit *edDatumBis = nullptr;
    QTimeEdit *edZeitVon = nullptr;
    QTimeEdit *edZeitBis = nullptr;
};

/**
 * Overview of the tenant's assignments; the main window and the tracking monitor open it, the
 * latter optionally straight into a new assignment.
 */
class TfoZuweisungsUebersicht final : public TfoTelematikUebersicht
{
    Q_OBJECT
public:
    explicit TfoZuweisungsUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                     THvbConnection *connection = nullptr);
    ~TfoZuweisungsUebersicht() override;

    /** Showing the overview first acts like "&Neu". */
    bool NeuBeimAnzeigen = false;

    int Execute() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    TfoEditZuweisung *Edit();

protected:
    void SearchDone() override;
    void showEvent(QShowEvent *event) override;
    void oeffnen(std::uint8_t modus, int id) override;

private:
    TelematikRechte rechte();
    void popupRechte();

    TfoEditZuweisung *m_edit = nullptr;
    double m_offenAb = 0;
    double m_offenBis = 0;
};
