#pragma once

#include "Tu_AbsBasis.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

/** A user: login name, password, level, default tenant, grouping presets and login state. */
struct TRecBenutzer
{
    int ID = 0;
    QString Benutzer;
    /** The password as the record carries it in memory; the column holds only a check value. */
    QString Passwort;
    QString Beschreibung;
    QString Nachname;
    QString Vorname;
    int Mandant = 0;
    int Stufe = 0;
    QString Rechte = QString(30, QLatin1Char('0'));
    QString MGruppe1;
    QString MGruppe2;
    QString MGruppe3;
    QString CGruppe1;
    QString CGruppe2;
    QString CGruppe3;
    int Aktiv = 0;
    double LtzAnmeldung = 0;
    double LtzAbmeldung = 0;
    int Layout = 0;
    int Saturation = 0;
    int HueOffset = 0;
    int StrukturAdmin = 0;
    QString IPAdresse;
    double ErfDatum = 0;
    QString ErfBenutzer;
    double UpdDatum = 0;
    QString UpdBenutzer;
};

/**
 * Table class of the users (table Benutzer) with the tenant assignments of BenutzerMandRef.
 *
 * The column Passwort holds a check value, never the password: a salted PBKDF2-SHA256 hash of
 * the password cut to 30 characters in upper case ("P1", 8 characters of salt and 20 of hash,
 * base64). Rows of older databases may hold the program's 6-bit text coding instead; such a
 * value is still accepted at the login and replaced by a hash there.
 */
class tuBenutzer : public TuAbsFBasis
{
public:
    explicit tuBenutzer(THvbConnection *connection = nullptr);

    /** The password of a user who has none yet (a new user, or one whose password was reset). */
    static QString NeuerBenutzerKennung() { return QStringLiteral("Wolkenbruch7"); }

    TRecBenutzer Rec;
    /** ";" and one "number|ID;" per tenant; empty: unrestricted; "x": reading failed, none allowed.
     */
    QString Mandantenliste;

    QString GetTabellenname() const override { return QStringLiteral("BENUTZER"); }
    QString GetUpdateSQL() override;
    QString GetInsertSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    bool CreateTable() override;
    void InitSatz() override;
    void ClearSatz() override;
    void GetSatz(THvbQuery &query) override;
    void SetSatz(THvbQuery &query) override;
    void ReadSatz() override;
    void BeforeDelete() override;
    void AfterUpdate() override;
    void AfterInsert() override;

    /** The user's ID; -1 no such user; -2 no password yet; -3 wrong password. */
    int PruefeAnmeldung(const QString &benutzer, const QString &passwort);
    void Anmelden(int mandant, const QString &adresse);
    void Abmelden();
    int GetMandantVonBenutzer(const QString &benutzer);
    bool IstHauptbenutzer() const { return Rec.Stufe > 4999; }
    bool IstAdministrator() const { return Rec.Stufe > 8999; }
    bool IstSystembenutzer() const { return Rec.Stufe > 9999; }
    bool HatVollzugriff() const
    {
        return IstSystembenutzer() || (IstAdministrator() && Rec.StrukturAdmin > 0);
    }
    void LadeMandantenliste();
    QString LeseMandantenliste();
    bool DarfMandant(int mandant) const;
    /**
     * Writes a changed tenant list as one transaction: when an insert fails, the rows stored
     * before stay, so that a failure never leaves the user unrestricted (error code -3).
     */
    void SpeichereMandantenliste();
    void UebersetzeStandardbenutzer();

    /**
     * The user's temporary folder "temp/<name>/" below the program folder; empty when the name
     * could lead out of that folder (separators, "..", control characters) or is empty.
     */
    static QString TempVerzeichnis(const QString &benutzer);

    /** The check value stored for a password (salted hash of the password cut to 30, upper case).
     */
    static QString PasswortPruefwert(const QString &passwort);
    /** Whether an entered password, unchanged, matches a stored check value. */
    static bool PasswortPasst(const QString &passwort, const QString &pruefwert);
    /** Whether a check value is in the hashed form (not the legacy text coding). */
    static bool IstHashwert(const QString &pruefwert);
    /**
     * The passwords built into new databases (settings System/InitialPasswort and
     * System/HVBInitialPasswort, defaults "DROVANA" and "HVBSUPPORT"), in upper case. A login
     * with one of them, or with an empty password, is taken as a login with the new-user
     * marker: the user must choose a password first.
     */
    /** The names of all users in name order; empty when the query failed. */
    QStringList Benutzernamen();
    static QStringList EingebautePasswoerter();
    /** Gives the user of ID a check value that no password matches, until one is set. */
    bool lockPassword();

    /**
     * Gives the user of ID a one-time password chosen by an administrator ("E1", 8 characters
     * of salt and 20 of hash in the column): it is no password to work with, only the key with
     * which a user without a password may choose one at the login. False when the row could
     * not be written.
     */
    bool setOneTimePassword(const QString &einmalPasswort);
    /** A new random one-time password: 10 upper-case letters and digits without look-alikes. */
    static QString createOneTimePassword();
    /** Whether a check value is a one-time password. */
    static bool IstEinmalwert(const QString &pruefwert);
    /**
     * After PruefeAnmeldung returned -2: true when the password entered was the one-time
     * password an administrator gave the user, false when the user simply has none.
     */
    bool EinmalPasswortGeprueft() const { return m_einmalGeprueft; }

private:
    QString m_pruefwert;       // check value of the row read (or last written)
    QString m_passwortGelesen; // the text Passwort held when the row was read
    QString m_listeGelesen;    // the tenant list as last read or written
    bool m_einmalGeprueft = false;
};

/** Names and creates the table of the user-to-tenant assignments; rows go through tuBenutzer. */
class tuBenutzerMandantenRef : public TuAbsFBasis
{
public:
    explicit tuBenutzerMandantenRef(THvbConnection *connection = nullptr);

    int ID_Benutzer = 0;
    int ID_Mandant = 0;

    QString GetTabellenname() const override { return QStringLiteral("BENUTZERMANDREF"); }
    QString GetCreateSQL() override;
    bool CreateTable() override;
    void InitSatz() override { ID_Benutzer = ID_Mandant = 0; }
    void ClearSatz() override { InitSatz(); }
};

/** An object group or a right of the rights catalogue. */
struct TRecBRBeschreibung
{
    int Nummer = 0;
    bool Angeboten = true;
    const char *Name = "";
};

/** A method: a pair of object group and right. */
struct TRecBenutzerRechte
{
    int Methode = 0;
    int Gruppe = 0;
    int Recht = 0;
    const char *Beschreibung = "";
};

/**
 * The rights of the logged-in user for one tenant, from the structure administration's tables:
 * pairs of object group and right number of the fixed catalogue. Inactive (no user, or tenant
 * 0) every check passes; active, a user without loaded rights is refused everything.
 */
class TObjACL
{
public:
    TObjACL();
    ~TObjACL();

    enum TKatalog { Objekte, Rechte };

    bool AdminHatAlleRechte = false;

    void LadeRechte(tuBenutzer *benutzer, int mandant);
    /**
     * Loads the rights only while the structure administration is switched on for the tenant
     * (SV_ALLGEMEIN01); otherwise the object stays inactive and every check passes.
     */
    void loadRightsIfActive(tuBenutzer *benutzer, int mandant);
    bool HatRecht(int gruppe, int recht) const;
    bool ObjektRechte(int gruppe, int objekt, bool &lesen, bool &einfuegen, bool &aendern,
                      bool &loeschen, bool &irgendein) const;
    bool IstAktiv() const { return m_aktiv; }
    bool IstGeladen() const { return m_geladen; }
    int Mandant() const { return m_mandant; }

    static QString RechteBezeichnung(TKatalog katalog, int nummer);
    static bool IstZuweisbar(int gruppe);
    /** Description of the method at catalogue position 1 … 75. */
    static QString MethodenBezeichnung(int index);
    static int AnzahlMethoden();
    static const TRecBenutzerRechte &Methode(int index);
    /** Makes SVMethode hold exactly the catalogue (on the connection given or "dbHVABS"). */
    static void PruefeMethodenTabelle(THvbConnection *connection = nullptr);

private:
    bool m_geladen = false;
    tuBenutzer *m_benutzer = nullptr;
    int m_mandant = -1;
    bool m_aktiv = false;
    std::unique_ptr<THvbQuery> m_query;
    /** (object group, right), sorted, without duplicates: the order of "%8.8d %8.8d" texts. */
    std::vector<std::pair<int, int>> m_rechte;
};
