#pragma once

#include "fo_AbsCustomSubEdit.h"
#include "fo_AbsUebersichtBasis.h"

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class THvbConnection;
class tuBenutzer;

/** The check list of the tenants a user may work in. */
class TfoEditBenutzerMandantenReferenzen final : public TfoAbsCustomSub
{
    Q_OBJECT
public:
    explicit TfoEditBenutzerMandantenReferenzen(const WindowSession &session,
                                                QWidget *parent = nullptr,
                                                THvbConnection *connection = nullptr);

    /** The references to show (";1|10;", empty: all tenants); set before Execute. */
    void SetReferenzen(const QString &referenzen) { m_referenzen = referenzen; }
    int Execute() override;
    bool CheckPlausibilitaet() override;
    /** The references of the marked tenants; empty when all are marked. */
    QString GetReferenzen() const;
    /** Marks every tenant (true) or none. */
    void Markieren(bool alle);
    void bbUebernahmeClick();
    void done(int result) override;

private:
    THvbConnection *m_connection;
    QString m_referenzen;
    bool m_schliessen = false;
    QListWidget *lbMandanten = nullptr;
    QPushButton *bbUebernahme = nullptr;
};

/** Edit dialog of one user. */
class TfoEditBenutzer final : public TfoAbsCustomSubEdit
{
    Q_OBJECT
public:
    explicit TfoEditBenutzer(const WindowSession &session, QWidget *parent = nullptr,
                             THvbConnection *connection = nullptr);
    ~TfoEditBenutzer() override;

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

    /** "Kennwort löschen": gives the user a one-time password, shown once. */
    void bbPWLoeschenClick();
    /** "Anmeldung löschen": logs the user out after a question. */
    void bbAnmeldungLoeschenClick();
    void bbMandantenzuweisungClick();

protected:
    void ApplyView() override;

private:
    void ergebnis();

    THvbConnection *m_connection;
    std::unique_ptr<tuBenutzer> m_tabelle;
    int m_gespeicherteStufe = 0;
    QLineEdit *edBenutzer = nullptr;
    QLineEdit *edNachname = nullptr;
    QLineEdit *edVorname = nullptr;
    QLineEdit *edBeschreibung = nullptr;
    QSpinBox *edStufe = nullptr;
    QCheckBox *cbStrukturAdmin = nullptr;
    QLineEdit *edGruppe[6] = {};
    QPushButton *bbPWLoeschen = nullptr;
    QPushButton *bbMandantenzuweisung = nullptr;
    QPushButton *bbAnmeldungLoeschen = nullptr;
    QComboBox *cbAktiv = nullptr;
    QLineEdit *edLtzAnmeldung = nullptr;
    QListWidget *lbAktiveModule = nullptr;
};

/** Overview of the users up to the own level (below 9000: the own row only). */
class TfoBenutzerUebersicht final : public TfoAbsUebersichtBasis
{
    Q_OBJECT
public:
    explicit TfoBenutzerUebersicht(const WindowSession &session, QWidget *parent = nullptr,
                                   THvbConnection *connection = nullptr);

    int Execute() override;
    void InitAnzeige() override;
    void SetSuchfeld(int index) override;
    QString GetSQL() override;
    void SetParameter(bool leer) override;
    void Eigenschaften() override;
    void Neu() override;
    void Loeschen() override;
    TfoEditBenutzer *Edit();
    /**
     * The activity filter: 0 every user, 1 only logged-in users, 2 only users not logged in;
     * searches again.
     */
    void SetAktivFilter(int filter);
    /**
     * True when the logged-in user's own record was changed; RecBenutzer then holds it as
     * stored, for the opener to take over.
     */
    bool EigenerSatzGeaendert() const { return m_eigenerSatzGeaendert; }

protected:
    void SearchDone() override;

private:
    void oeffnen(std::uint8_t modus, int id);

    THvbConnection *m_connection;
    TfoEditBenutzer *m_edit = nullptr;
    int m_aktiv1 = 0;
    int m_aktiv2 = 1;
    bool m_eigenerSatzGeaendert = false;
    std::array<QAction *, 3> pmAktiv{};
};
