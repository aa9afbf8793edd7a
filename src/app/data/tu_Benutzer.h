#pragma once

#include "Tu_AbsBasis.h"

/** The user columns the data module writes. */
struct TRecBenutzerZeile {
    QString Benutzer;
    QString Passwort; // in clear in memory; stored as check value
    int Mandant = 0;
    QString Beschreibung;
    QString Nachname;
    QString Vorname;
    int Stufe = 0;
    QString Rechte;
    int Aktiv = 0;
    int StrukturAdmin = 0;
    double ErfDatum = 0;
    QString ErfBenutzer;
};

/** Table class of the users; here the part that the database set-up needs. */
class tuBenutzer : public TuAbsFBasis
{
public:
    explicit tuBenutzer(THvbConnection *connection = nullptr);

    TRecBenutzerZeile Rec;

    QString GetTabellenname() const override { return QStringLiteral("BENUTZER"); }
    QString GetUpdateSQL() override;
    QString GetInsertSQL() override;
    QString GetExistsSQL() override { return GetSelectSQL(); }
    void InitSatz() override;
    void ClearSatz() override { InitSatz(); }
    void SetSatz(THvbQuery &query) override;

    /**
     * The check value stored for a password: a salted PBKDF2-SHA256 hash of the password cut
     * to 30 characters and in upper case, with its salt, in printable form (at most 30 characters).
     */
    static QString PasswortPruefwert(const QString &passwort);
    /** Whether a password matches a stored check value. */
    static bool PasswortPasst(const QString &passwort, const QString &pruefwert);
};
