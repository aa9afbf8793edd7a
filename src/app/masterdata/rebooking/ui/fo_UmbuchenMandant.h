#pragma once

#include "rebooking_window.h"
#include "un_Umbuchen.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDatumEdit;
class THvbConnection;
class tuBenutzer;

/**
 * The rebooking between tenants: one driver card, or one vehicle, with everything archived for
 * it moved into another tenant; a vehicle's archive can also be copied into another tenant.
 */
class TfoUmbuchenMandant final : public TfoUmbuchenBasis
{
    Q_OBJECT
public:
    explicit TfoUmbuchenMandant(const WindowSession &session, QWidget *parent = nullptr,
                                THvbConnection *connection = nullptr);
    ~TfoUmbuchenMandant() override;

    // What the opener sets before Execute: a card (driver mode) or a vehicle (vehicle mode).
    int KartenID = 0;
    int FahrzeugID = 0;

    int Execute() override;
    /** Everything Execute does before showing (the tests call it alone). */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    void bbPruefenClick() override;
    void bbStartClick() override;
    void cbNeuMandantChange();
    void cbOptionenChange();

private:
    int aktMandant() const { return m_aktMandant; }
    int neuMandant() const;
    void zaehlerZeilen(int mandant);
    const tuBenutzer &benutzer();

    std::unique_ptr<tuBenutzer> m_eigener;
    std::vector<RebookingTenant> m_mandanten;
    int m_aktMandant = 0;
    int m_zielStamm = 0;
    bool m_initialisierung = false;
    QString m_kartennummer;

    QWidget *paFahrer = nullptr;
    QLineEdit *edNachname = nullptr;
    QLineEdit *edVorname = nullptr;
    QLineEdit *edGebDatum = nullptr;
    QLineEdit *edKartenNr = nullptr;
    QLabel *laAktMandant = nullptr;
    QLineEdit *edAktMandant = nullptr;
    QLineEdit *edAktMandantName = nullptr;
    QWidget *paFahrzeug = nullptr;
    QLineEdit *edRegVIN = nullptr;
    QLineEdit *edRegNr = nullptr;
    QWidget *paNeuerMandant = nullptr;
    QLabel *laNeuMandant = nullptr;
    QComboBox *cbNeuMandant = nullptr;
    QComboBox *cbOptionen = nullptr;
    TDatumEdit *edAbDatum = nullptr;
    QCheckBox *cbDeleteAktMandant = nullptr;
};
