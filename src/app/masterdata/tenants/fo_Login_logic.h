#pragma once

// What the login window decides without a window: the login switches, the user, password,
// active-login, rights and tenant checks, the recording of the login, the clearing of stale
// logins and the language list.

#include "db_params.h"
#include "un_Sprachauswahl.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class THvbConnection;
class tuBenutzer;
class tuMandant;

/** The login switches of a command line ("/Benutzer=", "/Passwort=", "/Mandant=", ...). */
struct TLoginSchalter
{
    bool BenutzerGegeben = false;
    QString Benutzer;
    bool PasswortGegeben = false;
    QString Passwort;
    bool MandantGegeben = false;
    int Mandant = 1;
    bool Passthrough = false;
    /** "/Passwort=-": the password was read from standard input. */
    bool PasswortAusEingabe = false;
};

/**
 * Reads the login switches: name, "=" and value, the name compared without regard to case, the
 * value trimmed. "/Mandant" that is no number gives 1; "/Passthrough" is "True", "False" or a
 * number (0 false, any other true), anything else false. "/Passwort=-" takes the password from
 * the first line of standard input (so that no password need stand in a command line, where
 * every user of the machine can read it); without an input device the password stays unknown.
 */
TLoginSchalter readLoginSwitches(const QStringList &argumente, QIODevice *standardEingabe);

/** The switches with which one program of the suite hands its login to another: never a
 * password in the command line; the password goes through the child's standard input. */
QStringList LoginSchalterFuerKindprogramm(const QString &benutzer, int mandant, bool passthrough);

/**
 * The password of this run's last successful login, in memory only: with it a program hands
 * its login to a child program through the child's standard input ("/Passwort=-").
 */
QString AngemeldetesPasswort();
void SetAngemeldetesPasswort(const QString &passwort);

/** Which field an error of the login points at. */
enum class TLoginFeld { Keins, Benutzer, Passwort, Mandant, KennwortAendern };

struct TLoginFehler
{
    QString Text;
    TLoginFeld Feld = TLoginFeld::Keins;
};

/**
 * The logic of the login window. The caller sets the user and tenant objects, the system
 * settings, the workstation address and the options, fills the fields and calls the checks;
 * the window shows the error list and the password dialog.
 */
class TLoginLogik
{
public:
    explicit TLoginLogik(THvbConnection *connection = nullptr);
    ~TLoginLogik();

    // Set by the caller.
    tuBenutzer *Benutzer = nullptr; // not owned
    tuMandant *Mandant = nullptr;   // not owned
    TRecSystemEinstellungen System;
    /** This workstation's address: the local IPv4 address, ":" and the supervisor's port. */
    QString Arbeitsplatzadresse;
    bool AutoLoginErlaubt = true;
    bool OhneVermerk = false;
    bool StrukturverwaltungNoetig = false;
    bool AdministratorNoetig = false;
    bool MandantenlisteEditierbar = true;
    TLoginSchalter Schalter;
    /** Milliseconds another workstation has to answer the status request. */
    int StatusTimeout = 1000;

    // The fields of the window.
    QString FeldBenutzer;
    QString FeldPasswort;
    int FeldMandant = 1;

    // State.
    int LoginErgebnis = -1;
    int VersucheUebrig = 4;
    QList<TLoginFehler> Fehler;

    /**
     * Opens the password change for the user object with the old password; true when a new
     * password was stored, which it then hands back.
     */
    std::function<bool(const QString &altesPasswort, QString &neuesPasswort)> OnKennwortDialog;
    /** Asks a question (text, buttons) and returns the modal result; the default asks through
     * ShowUserMessage. */
    std::function<int(const QString &text)> OnFrage;
    /** Writes a trace line (default: the trace of "TfoLogin"). */
    std::function<void(const QString &text, int kind)> OnDebug;
    /** Reopens the connection exclusive (true) or shared; used to clear stale logins. */
    std::function<bool(bool exklusiv)> OnSetExklusiv;

    bool SetAutoLogin(const QString &benutzer, const QString &passwort);
    bool AnmeldungMandantOk();
    bool CheckPlausibilitaet();
    bool MandantOK();
    bool MandantErlaubt();
    bool CheckMandantVerzeichnisOk();
    bool PruefeBenutzer();
    /** -1 not changed, 0 changed and the tenant allowed, 1 changed but the tenant not allowed. */
    int KennwortAendern();
    /** The OK button: true when the window is to close (logged in, or no attempt left). */
    bool OkGedrueckt();
    /** Leaving the user field: the user's last tenant into the tenant field. */
    void BenutzerVerlassen();
    /**
     * Ends stale logins of a file database (any database with erzwingen) while the connection
     * can be had exclusively: every recorded login but those whose workstation answers that
     * its user still works there. True when no login is left recorded.
     */
    bool LoescheAlleAnmeldungen(bool erzwingen);
    /**
     * Whether the user is still logged in at another workstation. silent receives the
     * addresses that did not answer the status request (they count as active).
     */
    bool IstBenutzerAnderswoAktiv(const QString &benutzer, const QString &eigeneAdresse,
                                  QStringList *stumm = nullptr);
    QStringList GetAktiveAdressen(const QString &benutzer);

    void AddFehler(const QString &text, TLoginFeld feld);
    bool KeineFehler() const { return Fehler.isEmpty(); }
    QStringList Fehlertexte() const;

    // Language choice.
    QList<TObjSprachauswahl> Sprachen;
    int SpracheIndexStart = 0;
    void LadeSprachen();
    /** Adds the language of a line of "sprache.cfg" when it is installed. */
    void AddSprache(const QString &zeile);
    int ZeigeAktuelleSprache();
    static bool SpeichereSprache(const TObjSprachauswahl &sprache);

private:
    void Debug(const QString &text, int kind = 1) const;
    int Frage(const QString &text);
    bool AktiveAnmeldungPruefen();
    /** A password longer than KennwortMaxLaenge is refused on the password field. */
    bool KennwortLaengeOk();
    THvbConnection *m_connection;
    bool m_passthroughLauf = false; // the switches' passthrough login is being checked
};

/**
 * Whether the user is still recorded as logged in at this workstation ("Aktiv" 1 with the
 * address the login recorded); false when another connection logged the user out.
 */
bool IstNochAngemeldet(const QString &benutzer, const QString &adresse,
                       THvbConnection *connection = nullptr);

/**
 * An administrator (level 9000 or more) gives a user a one-time password, with which that user
 * chooses a password of his own at the next login. Returns the one-time password to hand
 * over, empty when the administrator may not or the row could not be written. A logbook row
 * "LOGIN" records who gave it to whom (never the password).
 */
QString VergibEinmalPasswort(const tuBenutzer &administrator, int benutzerId,
                             THvbConnection *connection = nullptr);

/**
 * For a database just created: while no administrator has a password of his own, gives the
 * administrator "ADMIN" a one-time password and returns it (the person who created the
 * database hands it to the administrator); empty otherwise.
 */
QString ErstesEinmalPasswort(THvbConnection *connection = nullptr);

/**
 * The longest password. A longer one is refused where it is chosen and where it is given, typed
 * into the login or handed over standard input alike; nothing cuts it.
 */
inline constexpr int KennwortMaxLaenge = 12;
/** KennwortAenderungFehler's answer for a new password longer than KennwortMaxLaenge. */
inline constexpr int KennwortZuLang = -1;
/** Why a password longer than KennwortMaxLaenge is refused: the new one, or one given. */
QString KennwortZuLangText(bool neu);

/**
 * The check of a new password in the password change, in this order: new equal to old 16,
 * shorter than 4 characters 17, longer than KennwortMaxLaenge KennwortZuLang, repetition
 * different 18; 0 when it may be stored.
 */
int KennwortAenderungFehler(const QString &alt, const QString &neu, const QString &wiederholung);
/** The message of a KennwortAenderungFehler answer (empty for 0). */
QString KennwortAenderungText(int fehler);
