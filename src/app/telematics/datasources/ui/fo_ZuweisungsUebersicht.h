#pragma once

#include "telematik_fenster.h"
#include "tu_Geraete.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;
class THvbConnection;

/** Edit dialog of one assignment of a device to a driver or a vehicle. */
class TfoEditZuweisung final : public TelematicsEditDialog<tuZuweisungen>
{
    Q_OBJECT
public:
    explicit TfoEditZuweisung(const WindowSession &session, QWidget *parent = nullptr,
                              THvbConnection *connection = nullptr);

    /** A new assignment of this device (only ID_Geraet is used); 0 clears it. */
    void SetPreset(const TRecZuweisungen &preset);

    void ZeigeSatz() override;
    void UebernehmeSatz() override;
    bool PruefeSatz() override;

protected:
    /** The lists of vehicles, drivers and devices, read anew. */
    void beforeShow() override;
    /** A preset device is chosen; the lists follow the kind. */
    void enablePanels(bool admin, bool changeable) override;

private:
    void steuerung();
    int bereich() const;
    QComboBox *stammliste() const;
    QString vorschlag() const;
    void waehle(int picker);
    void zeigeGrenze(double wert, QCheckBox *box, QDateEdit *datum, QTimeEdit *zeit);

    int m_presetGeraet = 0;
    bool m_laden = false;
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
class TfoZuweisungsUebersicht final : public TfoTelematikUebersichtMit<TfoEditZuweisung>
{
    Q_OBJECT
public:
    explicit TfoZuweisungsUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                     THvbConnection *connection = nullptr);

    /** Showing the overview first acts like "&Neu". */
    bool NeuBeimAnzeigen = false;

    void SetSuchfeld(int index) override;
    QString GetSQL() override;

protected:
    void showEvent(QShowEvent *event) override;
    void oeffnen(std::uint8_t modus, int id) override;
    /** A row takes the rights of its device. */
    TelematikRechte rechte() override;

private:
    double m_offenAb = 0;
    double m_offenBis = 0;
};
