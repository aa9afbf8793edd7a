/*
 * Writes user rows to BENUTZER and turns passwords into salted check values. SetSatz binds Rec to
 * the named parameters that the update and insert statements share, and on the way
 * PasswortPruefwert replaces the clear password. PasswortPasst takes the salt out of a stored
 * value and repeats Derive with it, so both methods depend on the same function and the same
 * constants.
 */
#include "tu_Benutzer.h"

#include "tu_hlib.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {
// "P1" + 8 characters of salt + 20 characters of hash: 30 characters, the column's width.
constexpr int SaltBytes = 6;
// Byte counts divisible by 3 give Base64 without padding: 6 bytes make 8 characters and 15 make
// 20, so with the prefix the value is exactly 30 long.
constexpr int HashBytes = 15;
// The count is not stored in the check value; after a change here, P1 values already in the table
// no longer match their passwords.
constexpr int Iterations = 20000;

QByteArray Derive(const QString &passwort, const QByteArray &salt)
{
    // The cut comes before the upper-casing, which can lengthen a text (ß becomes SS). Swapping
    // the two would change the hash of long passwords with such letters.
    const QByteArray text = passwort.left(30).toUpper().toUtf8();
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, text, salt, Iterations, HashBytes);
}
} // namespace

tuBenutzer::tuBenutzer(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuBenutzer::GetUpdateSQL()
{
    return QStringLiteral(
        "UPDATE BENUTZER SET Benutzer = :Benutzer, Passwort = :Passwort, Mandant = :Mandant, Beschreibung = :Beschreibung,"
        " Nachname = :Nachname, Vorname = :Vorname, Stufe = :Stufe, Rechte = :Rechte, Aktiv = :Aktiv,"
        " StrukturAdmin = :StrukturAdmin, ErfDatum = :ErfDatum, ErfBenutzer = :ErfBenutzer WHERE ID = :ID ");
}

QString tuBenutzer::GetInsertSQL()
{
    return QStringLiteral(
        "INSERT INTO BENUTZER ( ID, Benutzer, Passwort, Mandant, Beschreibung, Nachname, Vorname, Stufe, Rechte, Aktiv,"
        " StrukturAdmin, ErfDatum, ErfBenutzer ) VALUES ( :ID, :Benutzer, :Passwort, :Mandant, :Beschreibung, :Nachname,"
        " :Vorname, :Stufe, :Rechte, :Aktiv, :StrukturAdmin, :ErfDatum, :ErfBenutzer )");
}

void tuBenutzer::InitSatz()
{
    ID = 0;
    Rec = TRecBenutzerZeile();
    Rec.Rechte = QString(30, QLatin1Char('0'));
}

void tuBenutzer::SetSatz(THvbQuery &q)
{
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(ParamString(Rec.Benutzer.toUpper(), 10));
    // Rec.Passwort must hold the clear text at each write: a check value left there would be
    // hashed again.
    q.ParamByName(QStringLiteral("Passwort")).SetAsString(PasswortPruefwert(Rec.Passwort));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    q.ParamByName(QStringLiteral("Beschreibung")).SetAsString(ParamString(Rec.Beschreibung, 50));
    q.ParamByName(QStringLiteral("Nachname")).SetAsString(ParamString(Rec.Nachname, 30));
    q.ParamByName(QStringLiteral("Vorname")).SetAsString(ParamString(Rec.Vorname, 30));
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(Rec.Stufe);
    q.ParamByName(QStringLiteral("Rechte")).SetAsString(ParamString(Rec.Rechte, 30));
    q.ParamByName(QStringLiteral("Aktiv")).SetAsInteger(Rec.Aktiv);
    q.ParamByName(QStringLiteral("StrukturAdmin")).SetAsInteger(Rec.StrukturAdmin);
    q.ParamByName(QStringLiteral("ErfDatum")).SetAsDateTime(Rec.ErfDatum);
    q.ParamByName(QStringLiteral("ErfBenutzer")).SetAsString(ParamString(Rec.ErfBenutzer, 8));
}

// The salt is drawn anew on each call, so the same password gives different values; compare
// through PasswortPasst, not by calling this twice.
QString tuBenutzer::PasswortPruefwert(const QString &passwort)
{
    QByteArray salt(SaltBytes, '\0');
    for (char &c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    return QStringLiteral("P1") + QString::fromLatin1(salt.toBase64()) + QString::fromLatin1(Derive(passwort, salt).toBase64());
}

bool tuBenutzer::PasswortPasst(const QString &passwort, const QString &pruefwert)
{
    if (pruefwert.startsWith(QStringLiteral("P1")) && pruefwert.size() == 30) {
        // Positions 2 to 9 hold the salt and 10 to 29 the hash, so the fixed widths replace a
        // separator.
        const QByteArray salt = QByteArray::fromBase64(pruefwert.mid(2, 8).toLatin1());
        return QString::fromLatin1(Derive(passwort, salt).toBase64()) == pruefwert.mid(10);
    }
    // Values of older databases in the program's own coding.
    return DecodeText64(pruefwert).toUpper() == passwort;
}
