#pragma once

// The login window of every program of the suite that works on the database.

#include "fo_AbsBasis.h"
#include "fo_Login_logic.h"

#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QIODevice;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class THvbConnection;

/** What the start-up of a program asks of the login, handed to the window's constructor. */
struct TLoginOptionen
{
    bool AutoLogin = true;
    bool OhneVermerk = false;
    bool NurAdministrator = false;
    bool NurStrukturverwalter = false;
    bool MandantenlisteEditierbar = true;
    /** Reopens the connection exclusive or shared (clears stale logins of a file database). */
    std::function<bool(bool exklusiv)> SetExklusiv;
    /** The command line whose login switches are read (none: the program's own). */
    std::optional<QStringList> Argumente;
    /** Where "/Passwort=-" reads the password (none: the program's standard input). */
    QIODevice *StandardEingabe = nullptr;
    /** This workstation's address (empty: the supervisor address of the base form). */
    QString Arbeitsplatzadresse;
};

/**
 * "DRO|VANA Anmeldung": user name, password and tenant; logs in from presets or the login
 * switches without showing itself when it can.
 *
 * The caller creates the window with its system settings in the session, hands it the user
 * and tenant objects (SetBenutzer, SetMandant) and calls Execute(); only
 * LoginErgebnis() == 0 counts as logged in. The user object then holds the user's row and
 * GewaehlterMandant() the tenant of the login.
 */
class TfoLogin : public TfoAbsBasis
{
    Q_OBJECT
public:
    explicit TfoLogin(const WindowSession &session, QWidget *parent = nullptr,
                      THvbConnection *connection = nullptr, TLoginOptionen optionen = {});
    ~TfoLogin() override;

    void SetBenutzer(tuBenutzer *benutzer);
    void SetMandant(tuMandant *mandant);

    /** Runs the login; the result is LoginErgebnis(). */
    int Execute() override;
    int LoginErgebnis() const { return m_logik.LoginErgebnis; }
    int GewaehlterMandant() const { return m_logik.FeldMandant; }
    TLoginLogik &Logik() { return m_logik; }

    bool SetAutoLogin(const QString &benutzer, const QString &passwort);
    bool AnmeldungMandantOk();
    bool CheckPlausibilitaet() override;
    bool MandantOK();
    bool MandantErlaubt();
    bool CheckMandantVerzeichnisOk();
    bool PruefeBenutzer();
    int KennwortAendern();

    void btOKClick();
    void btChgPwdClick();
    /** "..." beside the tenant: the tenant list to choose from, restricted to the user's. */
    void edMandantButtonClick();
    void edBenutzerExit();
    void cbSpracheChange(int index);

protected:
    /**
     * Opens the password change for the user object; true when a new password was stored.
     * Overridable so that tests can answer the dialog.
     */
    virtual bool showPasswordDialog(const QString &altesPasswort, QString &neuesPasswort);

private:
    void FelderNachLogik();
    void LogikNachFeldern();
    void showError();
    void OptionenNachLogik();

    const TLoginOptionen m_optionen;
    TLoginLogik m_logik;
    THvbConnection *m_connection;
    tuBenutzer *m_benutzer = nullptr;
    bool m_sprachWechsel = false;

    QComboBox *cbSprache = nullptr;
    QLineEdit *edBenutzer = nullptr;
    QLineEdit *edPasswort = nullptr;
    QSpinBox *edMandant = nullptr;
    QToolButton *btMandant = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCan = nullptr;
    QPushButton *btChgPwd = nullptr;
};

/**
 * Runs the login as the programs of the suite do at start-up and on a change of user: the
 * dialog unless the presets in the user object or the login switches of the command line log
 * in. Returns the login result: 0 logged in (the user object holds the user's row, the tenant
 * object the tenant of the login), -1 cancelled or language changed, -2 four failed attempts.
 */
int showLogin(QWidget *parent, tuBenutzer &benutzer, tuMandant &mandant,
              const TRecSystemEinstellungen &system, const TLoginOptionen &optionen = {},
              THvbConnection *connection = nullptr);
