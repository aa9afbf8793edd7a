#pragma once

#include "fo_AbsBasis.h"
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
class TfoUmbuchenMandant final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoUmbuchenMandant(QWidget *parent = nullptr, THvbConnection *connection = nullptr);
    ~TfoUmbuchenMandant() override;

    // What the opener sets before Execute: a card (driver mode) or a vehicle (vehicle mode).
    int KartenID = 0;
    int FahrzeugID = 0;
    /** The logged-in user with his tenants (not owned). */
    const tuBenutzer *BenutzerTabelle = nullptr;
    /** True after a committed run: the opener searches its list again. */
    bool Ausgefuehrt = false;

    int Execute() override;
    /** Everything Execute does before showing (the tests call it alone). */
    void Vorbereiten();
    bool CheckPlausibilitaet() override;
    void bbPruefenClick();
    void bbStartClick();
    void bbAbbrechenClick();
    void cbNeuMandantChange();
    void cbOptionenChange();

    QStringList Protokoll() const;

private:
    int aktMandant() const { return m_aktMandant; }
    int neuMandant() const;
    void zeile(const QString &text);
    void zaehlerZeilen(int mandant);
    const tuBenutzer &benutzer();

    THvbConnection *m_connection;
    std::unique_ptr<tuBenutzer> m_eigener;
    std::vector<RebookingTenant> m_mandanten;
    int m_aktMandant = 0;
    int m_archivModus = 0;
    int m_zielStamm = 0;
    bool m_initialisierung = false;
    bool m_abbrechen = false;
    bool m_laeuft = false;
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
    QPlainTextEdit *edProtokoll = nullptr;
    QWidget *paStatus = nullptr;
    QPushButton *bbPruefen = nullptr;
    QPushButton *bbStart = nullptr;
    QPushButton *bbAbbrechen = nullptr;
};
