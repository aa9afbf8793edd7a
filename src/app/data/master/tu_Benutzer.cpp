/*
 * Manages user records: storing rows, checking logins, recording login and logout, and the tenants
 * and rights a user has. The stored check value is kept apart from the password in the record, and
 * SetSatz hashes anew only when that password has changed. ReadSatz also loads the permitted
 * tenants as one text, which DarfMandant searches and the After hooks write back. The access list
 * class loads a user's rights for one tenant into a sorted list, from which HatRecht answers
 * without the database. Constant tables name the object groups and rights.
 */
#include "tu_Benutzer.h"

#include "db_params.h"
#include "fo_DM_tables.h"
#include "settings_file.h"
#include "trace_secrets.h"
#include "transaction_guard.h"
#include "tu_BenutzerStati.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>

namespace {
// "P1" + 8 characters of salt + 20 characters of hash: 30 characters, the column's width.
constexpr int SaltBytes = 6;
// Both lengths are multiples of three, so Base64 gives exactly 8 and 20 characters without
// padding. The length tests and the mid() calls that split a check value rely on this.
constexpr int HashBytes = 15;
// The count is not part of the check value, so changing it would make the hashes already stored
// fail.
constexpr int Iterations = 20000;

// Runs PBKDF2 with SHA-256 on the text as given. Callers that store a value cut it to 30
// characters and convert it to upper case first; callers that check one only cut it.
QByteArray Derive(const QString &text, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, text.toUtf8(), salt,
                                              Iterations, HashBytes);
}

// A check value that no password matches: neither a hash nor the old text coding.
const QString GesperrtPrefix = QStringLiteral("!");
// The prefix of a one-time password's check value.
const QString EinmalPrefix = QStringLiteral("E1");

// Names the columns for both UPDATE and INSERT, without ID. SetSatz must bind a parameter of the
// same name for each entry, so a new column has to be added there and in GetSatz too.
const QStringList Spalten = {
    QStringLiteral("Benutzer"),     QStringLiteral("Passwort"),     QStringLiteral("Beschreibung"),
    QStringLiteral("Nachname"),     QStringLiteral("Vorname"),      QStringLiteral("Mandant"),
    QStringLiteral("Stufe"),        QStringLiteral("Rechte"),       QStringLiteral("MGruppe1"),
    QStringLiteral("MGruppe2"),     QStringLiteral("MGruppe3"),     QStringLiteral("CGruppe1"),
    QStringLiteral("CGruppe2"),     QStringLiteral("CGruppe3"),     QStringLiteral("Aktiv"),
    QStringLiteral("LtzAnmeldung"), QStringLiteral("LtzAbmeldung"), QStringLiteral("Layout"),
    QStringLiteral("Saturation"),   QStringLiteral("HueOffset"),    QStringLiteral("StrukturAdmin"),
    QStringLiteral("IPAdresse"),    QStringLiteral("ErfDatum"),     QStringLiteral("ErfBenutzer"),
    QStringLiteral("UpdDatum"),     QStringLiteral("UpdBenutzer")};

// Falls back to the database known by name when there is no connection. The caller owns the query,
// which is freed on whatever path the caller leaves.
std::unique_ptr<THvbQuery> NeueQuery(THvbConnection *connection, const QString &sql)
{
    auto q = std::make_unique<THvbQuery>();
    if (connection)
        q->SetConnection(connection);
    else
        q->SetDatabaseName(QStringLiteral("dbHVABS"));
    q->SetSQL(sql);
    return q;
}

// Each row holds the number, whether the group is offered for assignment, and the German name.
// Lookups go through the rows in turn, so they need not be sorted by number.
const TRecBRBeschreibung Objektgruppen[] = {
    {10, true, "Benutzer"},
    {20, true, "Benutzergruppe"},
    {30, true, "Mandant"},
    {40, true, "Struktur"},
    {110, true, "Fahrzeug"},
    {120, true, "Karte"},
    {130, true, "Terminal"},
    {210, true, "Whitelist"},
    {510, false, "Tag"},
    {610, true, "Einstellungen allgemein"},
    {620, true, "Einstellungen soz. Vorschriften"},
    {1010, true, "Funktion"},
    {9010, true, "System"},
    {140, true, "Gerät"},
};

// The numbers 10, 20, 30 and 40 are those that ObjektRechte asks for as read, insert, change and
// delete.
const TRecBRBeschreibung Rechtekatalog[] = {
    {10, true, "lesen"},
    {20, true, "einfügen"},
    {30, true, "ändern"},
    {40, true, "löschen"},
    {50, true, "Einlesen digitale Daten"},
    {60, true, "Auswerten Schaublätter"},
    {70, true, "Erfassung sonstige Zeiten"},
    {200, true, "Archivübersichten"},
    {80, true, "Datenexport"},
    {210, true, "Tätigkeitsprotokoll"},
    {220, true, "Tagesprotokoll"},
    {230, true, "Protokoll/Recherche Kalibrierungsdaten"},
    {240, true, "Anzeige Geschwindigkeitsdaten"},
    {310, true, "Arbeitszeitkontrolle"},
    {320, true, "Arbeitszeitdisposition"},
    {410, true, "Terminliste"},
    {420, true, "Terminliste Datenexport"},
    {1010, true, "IT-Export digitale Daten"},
    {1020, true, "IT-Export Schaublätter"},
    {1030, true, "IT-Export sonstige Zeiten"},
    {1110, true, "IT-Import digitale Daten"},
    {1120, true, "IT-Import Schaublätter"},
    {1130, true, "IT-Import sonstige Zeiten"},
    {9010, true, "Wechsel"},
    {9110, true, "Email-Versand von Archivdateien"},
    {9120, true, "Datenarchivierung"},
    {9210, true, "Datenreorganisation"},
    {9220, true, "Neuaufbau aus Archiven"},
    {9910, true, "Sicherung Datenbank/Archive"},
    {9920, true, "Rücksicherung Datenbank/Archive"},
    {9930, true, "Reorganisation Datenbank"},
    {90, true, "Terminal abrufen"},
};

// Method number, object group, right; the catalogue order is the order of these rows.
const TRecBenutzerRechte Methoden[] = {
    {1, 10, 10},      {2, 10, 20},      {3, 10, 30},      {4, 10, 40},      {5, 10, 9010},
    {6, 20, 10},      {7, 20, 20},      {8, 20, 30},      {9, 20, 40},      {10, 30, 10},
    {11, 30, 20},     {12, 30, 30},     {13, 30, 40},     {14, 30, 9010},   {15, 40, 10},
    {16, 40, 20},     {17, 40, 30},     {18, 40, 40},     {19, 110, 10},    {20, 110, 20},
    {21, 110, 30},    {22, 110, 40},    {23, 110, 50},    {24, 110, 60},    {25, 110, 80},
    {65, 110, 200},   {26, 110, 210},   {27, 110, 220},   {28, 110, 230},   {74, 110, 240},
    {29, 120, 10},    {30, 120, 20},    {31, 120, 30},    {32, 120, 40},    {33, 120, 50},
    {34, 120, 60},    {35, 120, 70},    {36, 120, 80},    {37, 120, 210},   {66, 120, 200},
    {38, 120, 220},   {39, 120, 310},   {40, 120, 320},   {69, 130, 10},    {70, 130, 20},
    {71, 130, 30},    {72, 130, 40},    {73, 130, 90},    {41, 210, 10},    {42, 210, 20},
    {43, 210, 30},    {44, 210, 40},    {45, 510, 10},    {46, 510, 20},    {47, 510, 30},
    {48, 510, 40},    {49, 610, 10},    {50, 610, 30},    {67, 620, 10},    {68, 620, 30},
    {51, 1010, 410},  {75, 1010, 420},  {52, 1010, 1010}, {53, 1010, 1020}, {54, 1010, 1030},
    {55, 1010, 1110}, {56, 1010, 1120}, {57, 1010, 1130}, {58, 1010, 9110}, {59, 1010, 9120},
    {60, 9010, 9210}, {61, 9010, 9220}, {62, 9010, 9910}, {63, 9010, 9920}, {64, 9010, 9930},
};
// Stops the build when a row is added or lost by accident; PruefeMethodenTabelle compares this
// count with the stored table.
static_assert(std::size(Methoden) == 75);

} // namespace

// ---------------------------------------------------------------------------------------------
tuBenutzer::tuBenutzer(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuBenutzer::GetUpdateSQL()
{
    QStringList sets;
    for (const QString &c : Spalten)
        sets << c + QStringLiteral(" = :") + c;
    return QStringLiteral("UPDATE BENUTZER SET %1 where ID = :ID")
        .arg(sets.join(QStringLiteral(", ")));
}

QString tuBenutzer::GetInsertSQL()
{
    // The separator brings the colon for each name after the first, and the template supplies the
    // one before it: ID and Benutzer become :ID, :Benutzer.
    const QStringList all = QStringList{QStringLiteral("ID")} + Spalten;
    return QStringLiteral("INSERT INTO BENUTZER ( %1 ) values ( :%2 )")
        .arg(all.join(QStringLiteral(", ")), all.join(QStringLiteral(", :")));
}

bool tuBenutzer::CreateTable()
{
    const TRecTabellen *t = findTable(GetTabellenname());
    // A table missing from the catalogue counts as a failure, and nothing is executed.
    if (!t)
        return false;
    THvbQuery &q = GetCreateQuery();
    q.SetSQL(t->CreateSQL);
    return q.ExecSQL();
}

// Starts a new user whose password is the new-user marker. A login with the hash of that marker
// ends in -2, the request to choose a password.
void tuBenutzer::InitSatz()
{
    ID = 0;
    Rec = TRecBenutzer();
    Rec.Passwort = NeuerBenutzerKennung();
    Rec.LtzAnmeldung = Now();
    Rec.LtzAbmeldung = Rec.LtzAnmeldung;
    // An empty check value forces SetSatz to make a new one, so nothing of the previous user's
    // password gets into the new row.
    m_pruefwert.clear();
    m_passwortGelesen.clear();
}

// Empties what identifies a person but keeps tenant, level, rights, groups, layout and login
// times. A row inserted afterwards takes these over from the user shown before, whereas InitSatz
// resets the whole record.
void tuBenutzer::ClearSatz()
{
    ID = 0;
    Rec.ID = 0;
    Rec.Benutzer.clear();
    Rec.Beschreibung.clear();
    Rec.Nachname.clear();
    Rec.Vorname.clear();
    Rec.IPAdresse.clear();
    Rec.ErfBenutzer.clear();
    Rec.UpdBenutzer.clear();
    Rec.Passwort = NeuerBenutzerKennung();
    Rec.StrukturAdmin = 0;
    Rec.ErfDatum = 0;
    Rec.UpdDatum = 0;
    m_pruefwert.clear();
    m_passwortGelesen.clear();
}

// The stored check value goes to m_pruefwert and not into the record, because a hash cannot be
// turned back into a password. Rec.Passwort becomes the marker for a new user and is otherwise
// empty.
void tuBenutzer::GetSatz(THvbQuery &q)
{
    ID = GetFeldInteger(q, QStringLiteral("ID"));
    Rec.ID = ID;
    Rec.Benutzer = GetFeldString(q, QStringLiteral("Benutzer")).toUpper();
    m_pruefwert = GetFeldString(q, QStringLiteral("Passwort"));
    // The marker is compared in upper case because hashes are made from upper-case text. For a
    // hashed value this costs one key derivation per row read.
    Rec.Passwort = PasswortPasst(NeuerBenutzerKennung().toUpper(), m_pruefwert)
                       ? NeuerBenutzerKennung()
                       : QString();
    // Remembers what the record was given, so that SetSatz can tell a newly entered password from
    // an untouched one.
    m_passwortGelesen = Rec.Passwort;
    Rec.Beschreibung = GetFeldString(q, QStringLiteral("Beschreibung"));
    Rec.Nachname = GetFeldString(q, QStringLiteral("Nachname"));
    Rec.Vorname = GetFeldString(q, QStringLiteral("Vorname"));
    Rec.Mandant = GetFeldInteger(q, QStringLiteral("Mandant"));
    Rec.Stufe = GetFeldInteger(q, QStringLiteral("Stufe"));
    Rec.Rechte = GetFeldString(q, QStringLiteral("Rechte"));
    Rec.MGruppe1 = GetFeldString(q, QStringLiteral("MGruppe1"));
    Rec.MGruppe2 = GetFeldString(q, QStringLiteral("MGruppe2"));
    Rec.MGruppe3 = GetFeldString(q, QStringLiteral("MGruppe3"));
    Rec.CGruppe1 = GetFeldString(q, QStringLiteral("CGruppe1"));
    Rec.CGruppe2 = GetFeldString(q, QStringLiteral("CGruppe2"));
    Rec.CGruppe3 = GetFeldString(q, QStringLiteral("CGruppe3"));
    Rec.Aktiv = GetFeldInteger(q, QStringLiteral("Aktiv"));
    Rec.LtzAnmeldung = GetFeldDatum(q, QStringLiteral("LtzAnmeldung"));
    Rec.LtzAbmeldung = GetFeldDatum(q, QStringLiteral("LtzAbmeldung"));
    Rec.Layout = GetFeldInteger(q, QStringLiteral("Layout"));
    Rec.Saturation = GetFeldInteger(q, QStringLiteral("Saturation"));
    Rec.HueOffset = GetFeldInteger(q, QStringLiteral("HueOffset"));
    Rec.StrukturAdmin = GetFeldInteger(q, QStringLiteral("StrukturAdmin"));
    Rec.IPAdresse = GetFeldString(q, QStringLiteral("IPAdresse"));
    Rec.ErfDatum = GetFeldDatum(q, QStringLiteral("ErfDatum"));
    Rec.ErfBenutzer = GetFeldString(q, QStringLiteral("ErfBenutzer"));
    Rec.UpdDatum = GetFeldDatum(q, QStringLiteral("UpdDatum"));
    Rec.UpdBenutzer = GetFeldString(q, QStringLiteral("UpdBenutzer"));
    SetFehlercode(0);
}

void tuBenutzer::SetSatz(THvbQuery &q)
{
    // The kept check value stays while the password is the one read; anything else put into
    // Passwort (a new row, a new password, the new-user marker) is hashed.
    if (m_pruefwert.isEmpty() || Rec.Passwort != m_passwortGelesen) {
        m_pruefwert = PasswortPruefwert(Rec.Passwort);
        // Now both agree, so saving the same record again keeps this value instead of hashing with
        // a fresh salt.
        m_passwortGelesen = Rec.Passwort;
    }
    // Stored in upper case, the form in which PruefeAnmeldung and GetMandantVonBenutzer search for
    // the name.
    q.ParamByName(QStringLiteral("Benutzer")).SetAsString(ParamString(Rec.Benutzer, 10).toUpper());
    q.ParamByName(QStringLiteral("Passwort")).SetAsString(m_pruefwert);
    q.ParamByName(QStringLiteral("Beschreibung")).SetAsString(ParamString(Rec.Beschreibung, 50));
    q.ParamByName(QStringLiteral("Nachname")).SetAsString(ParamString(Rec.Nachname, 30));
    q.ParamByName(QStringLiteral("Vorname")).SetAsString(ParamString(Rec.Vorname, 30));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    q.ParamByName(QStringLiteral("Stufe")).SetAsInteger(Rec.Stufe);
    q.ParamByName(QStringLiteral("Rechte")).SetAsString(ParamString(Rec.Rechte, 30));
    q.ParamByName(QStringLiteral("MGruppe1")).SetAsString(ParamString(Rec.MGruppe1, 20));
    q.ParamByName(QStringLiteral("MGruppe2")).SetAsString(ParamString(Rec.MGruppe2, 20));
    q.ParamByName(QStringLiteral("MGruppe3")).SetAsString(ParamString(Rec.MGruppe3, 20));
    q.ParamByName(QStringLiteral("CGruppe1")).SetAsString(ParamString(Rec.CGruppe1, 20));
    q.ParamByName(QStringLiteral("CGruppe2")).SetAsString(ParamString(Rec.CGruppe2, 20));
    q.ParamByName(QStringLiteral("CGruppe3")).SetAsString(ParamString(Rec.CGruppe3, 20));
    q.ParamByName(QStringLiteral("Aktiv")).SetAsInteger(Rec.Aktiv);
    q.ParamByName(QStringLiteral("LtzAnmeldung")).SetAsDateTime(Rec.LtzAnmeldung);
    q.ParamByName(QStringLiteral("LtzAbmeldung")).SetAsDateTime(Rec.LtzAbmeldung);
    q.ParamByName(QStringLiteral("Layout")).SetAsInteger(Rec.Layout);
    q.ParamByName(QStringLiteral("Saturation")).SetAsInteger(Rec.Saturation);
    q.ParamByName(QStringLiteral("HueOffset")).SetAsInteger(Rec.HueOffset);
    q.ParamByName(QStringLiteral("StrukturAdmin")).SetAsInteger(Rec.StrukturAdmin);
    q.ParamByName(QStringLiteral("IPAdresse")).SetAsString(ParamString(Rec.IPAdresse, 20));
    q.ParamByName(QStringLiteral("ErfDatum")).SetAsDateTime(Rec.ErfDatum);
    q.ParamByName(QStringLiteral("ErfBenutzer")).SetAsString(ParamString(Rec.ErfBenutzer, 8));
    q.ParamByName(QStringLiteral("UpdDatum")).SetAsDateTime(Rec.UpdDatum);
    q.ParamByName(QStringLiteral("UpdBenutzer")).SetAsString(ParamString(Rec.UpdBenutzer, 8));
    SetFehlercode(0);
}

void tuBenutzer::ReadSatz()
{
    TuAbsFBasis::ReadSatz();
    if (GetFehlercode() != 0) {
        // The text x is not empty and holds no entry, so DarfMandant refuses each tenant for a
        // user who could not be read.
        Mandantenliste = QStringLiteral("x");
        return;
    }
    LadeMandantenliste();
}

// Returns P1, 8 characters of salt and 20 of hash. The salt is drawn afresh, so two calls with one
// password give different values; a password can be checked only through PasswortPasst, not by
// comparing two results.
QString tuBenutzer::PasswortPruefwert(const QString &passwort)
{
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringLiteral("P1") + QString::fromLatin1(salt.toBase64()) +
           QString::fromLatin1(Derive(passwort.left(30).toUpper(), salt).toBase64());
}

// Prefix and full length must both fit, so that the salt at position 2 and the hash at position 10
// are there to be cut out.
bool tuBenutzer::IstHashwert(const QString &pruefwert)
{
    return pruefwert.startsWith(QStringLiteral("P1")) && pruefwert.size() == 30;
}

// Same layout as a hash but under its own prefix. PasswortPasst refuses such a value, and only
// PruefeAnmeldung evaluates it.
bool tuBenutzer::IstEinmalwert(const QString &pruefwert)
{
    return pruefwert.startsWith(EinmalPrefix) && pruefwert.size() == 30;
}

// Only creates the text; setOneTimePassword stores its hash. The alphabet leaves out I, O, 0 and
// 1, which are easily confused when copied by hand.
QString tuBenutzer::createOneTimePassword()
{
    static const char zeichen[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString text;
    // sizeof counts the closing zero byte, so the bound is 33 - 1 = 32 and the index runs from 0
    // to 31.
    for (int i = 0; i < 10; ++i)
        text += QLatin1Char(zeichen[QRandomGenerator::system()->bounded(int(sizeof zeichen) - 1)]);
    return text;
}

// Needs the ID of a stored user. It updates the Passwort column alone, so other unsaved changes in
// the record are not written with it.
bool tuBenutzer::setOneTimePassword(const QString &einmalPasswort)
{
    if (einmalPasswort.trimmed().isEmpty() || ID <= 0)
        return false;
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QString wert =
        EinmalPrefix + QString::fromLatin1(salt.toBase64()) +
        QString::fromLatin1(Derive(einmalPasswort.left(30).toUpper(), salt).toBase64());
    auto q = NeueQuery(GetConnection(),
                       QStringLiteral("Update BENUTZER set Passwort = :Passwort where ID = :ID"));
    q->ParamByName(QStringLiteral("Passwort")).SetAsString(wert);
    q->ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    // No row affected means that no user has this ID. The fields below change only after success,
    // so they keep matching the database.
    if (!q->ExecSQL() || q->RowsAffected() != 1)
        return false;
    m_pruefwert = wert;
    // Both become empty and thus equal, so the next SetSatz keeps the one-time value instead of
    // hashing an empty password.
    Rec.Passwort.clear();
    m_passwortGelesen.clear();
    return true;
}

// Tells the kinds of check value apart: empty, locked and one-time values match nothing, a hash is
// derived again with its own salt, and what remains is decoded in the older coding.
bool tuBenutzer::PasswortPasst(const QString &passwort, const QString &pruefwert)
{
    // These refusals come first; otherwise such a value would fall through to the older coding at
    // the end.
    if (pruefwert.isEmpty() || pruefwert.startsWith(GesperrtPrefix) || IstEinmalwert(pruefwert))
        return false;
    if (IstHashwert(pruefwert)) {
        // After the two-character prefix come 8 characters of salt; the hash begins at position
        // 10.
        const QByteArray salt = QByteArray::fromBase64(pruefwert.mid(2, 8).toLatin1());
        // The entered text is compared unchanged: only the upper-case form matches.
        const QByteArray derived = Derive(passwort.left(30), salt).toBase64();
        return QByteArray::fromRawData(derived.constData(), derived.size()) ==
               pruefwert.mid(10).toLatin1();
    }
    // Values of older databases in the program's own coding.
    return DecodeText64(pruefwert).toUpper() == passwort;
}

// Collects the initial passwords that PruefeAnmeldung does not let a user keep. The entries are in
// upper case because the caller compares in upper case.
QStringList tuBenutzer::EingebautePasswoerter()
{
    QStringList list;
    const std::pair<const char *, const char *> keys[] = {{"InitialPasswort", "DROVANA"},
                                                          {"HVBInitialPasswort", "HVBSUPPORT"}};
    for (const auto &[key, fallback] : keys) {
        const QString stored =
            ReadIniString(QStringLiteral("System"), QLatin1String(key), QString());
        list << QString(stored.isEmpty() ? QString::fromLatin1(fallback) : DecodeText64(stored))
                    .left(30)
                    .toUpper();
        // A value from the settings file does not replace the built-in one here: both stay on the
        // list, so both lead to choosing a new password.
        if (!stored.isEmpty())
            list << QString::fromLatin1(fallback);
    }
    return list;
}

// Replaces the check value by one with the lock prefix, which PasswortPasst refuses whatever is
// typed. The user stays locked until a new password or a one-time password is stored.
bool tuBenutzer::lockPassword()
{
    auto q = NeueQuery(GetConnection(),
                       QStringLiteral("Update BENUTZER set Passwort = :Passwort where ID = :ID"));
    const QString gesperrt =
        GesperrtPrefix + QString::number(QRandomGenerator::system()->generate());
    q->ParamByName(QStringLiteral("Passwort")).SetAsString(gesperrt);
    q->ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    if (!q->ExecSQL() || q->RowsAffected() != 1)
        return false;
    m_pruefwert = gesperrt;
    // Made equal so that saving the record for another reason keeps the lock; only a different
    // Rec.Passwort replaces it.
    m_passwortGelesen = Rec.Passwort;
    return true;
}

// Returns the user's ID when the login is accepted, -1 when the user cannot be read, -2 when a
// password must be chosen first and -3 when the password does not match. It does not record the
// login; Anmelden does that.
int tuBenutzer::PruefeAnmeldung(const QString &benutzer, const QString &passwort)
{
    // A typed password never shows in the trace, whatever a later line quotes.
    DebugOutput::AddSecret(passwort);
    // Reset before the search, so a one-time password confirmed in an earlier call does not count
    // for this user.
    m_einmalGeprueft = false;
    FindSatz({QStringLiteral("Benutzer")}, {benutzer.trimmed().toUpper()});
    if (GetFehlercode() != 0)
        return -1;
    // Must come before the general checks, since PasswortPasst refuses one-time values and the
    // login would end in -3.
    if (IstEinmalwert(m_pruefwert)) {
        // Only the one-time password opens the way to choosing a password.
        const QByteArray salt = QByteArray::fromBase64(m_pruefwert.mid(2, 8).toLatin1());
        const QByteArray derived = Derive(passwort.left(30), salt).toBase64();
        if (passwort.isEmpty() || QString::fromLatin1(derived) != m_pruefwert.mid(10))
            return -3;
        m_einmalGeprueft = true;
        LadeMandantenliste();
        Rec.Passwort = NeuerBenutzerKennung();
        // With both set to the marker, a save before the new password is chosen keeps the one-time
        // value.
        m_passwortGelesen = Rec.Passwort;
        return -2;
    }
    if (PasswortPasst(NeuerBenutzerKennung().toUpper(), m_pruefwert)) {
        LadeMandantenliste();
        Rec.Passwort = NeuerBenutzerKennung();
        return -2;
    }
    if (!PasswortPasst(passwort, m_pruefwert))
        return -3;
    if (passwort.isEmpty() || EingebautePasswoerter().contains(passwort.left(30).toUpper())) {
        // A password everyone knows is no password: the user must choose one first.
        LadeMandantenliste();
        Rec.Passwort = NeuerBenutzerKennung();
        return -2;
    }
    Rec.Passwort = passwort;
    // Marks the typed password as the one read, so the update that follows a login keeps the check
    // value.
    m_passwortGelesen = passwort;
    if (!IstHashwert(m_pruefwert)) {
        // Re-hash a value of the old coding now that the password is known.
        const QString hash = PasswortPruefwert(passwort);
        auto q =
            NeueQuery(GetConnection(),
                      QStringLiteral("Update BENUTZER set Passwort = :Passwort where ID = :ID"));
        q->ParamByName(QStringLiteral("Passwort")).SetAsString(hash);
        q->ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
        // A failed update does not stop the login: the old value stays in place and the next login
        // tries again.
        if (q->ExecSQL())
            m_pruefwert = hash;
    }
    // The windows ask DarfMandant of this record: its tenant list must be the stored one.
    LadeMandantenliste();
    return ID;
}

// Records the login of the user whose ID is set, normally after PruefeAnmeldung. The work areas
// are touched only once the row has been written.
void tuBenutzer::Anmelden(int mandant, const QString &adresse)
{
    // UpdateSatz writes the whole row, so it is read again first; otherwise older values in this
    // object would overwrite changes made elsewhere.
    ReadSatz();
    if (GetFehlercode() != 0)
        return;
    Rec.Mandant = mandant;
    Rec.Aktiv = 1;
    Rec.LtzAnmeldung = Now();
    Rec.IPAdresse = adresse;
    UpdateSatz();
    if (GetFehlercode() != 0)
        return;
    // The work areas of an earlier session end; the running program's area begins.
    tuBenutzerStati stati(GetConnection());
    stati.LoescheBenutzer(Rec.Benutzer);
    if (const int bereich = tuBenutzerStati::ProgrammBereich(); bereich > 0)
        stati.Melde(Rec.Benutzer, bereich);
}

// Reads the row again like Anmelden. Mandant and LtzAnmeldung keep their stored values, and the
// work areas end only when the update has succeeded.
void tuBenutzer::Abmelden()
{
    ReadSatz();
    if (GetFehlercode() != 0)
        return;
    Rec.Aktiv = 0;
    Rec.LtzAbmeldung = Now();
    Rec.IPAdresse.clear();
    UpdateSatz();
    if (GetFehlercode() == 0)
        tuBenutzerStati(GetConnection()).LoescheBenutzer(Rec.Benutzer);
}

// Loads the user found into this object, so the record held before is lost. The result is -1 when
// the search fails.
int tuBenutzer::GetMandantVonBenutzer(const QString &benutzer)
{
    FindSatz({QStringLiteral("Benutzer")}, {benutzer.trimmed().toUpper()});
    return GetFehlercode() == 0 ? Rec.Mandant : -1;
}

void tuBenutzer::LadeMandantenliste()
{
    Mandantenliste = LeseMandantenliste();
    // This copy lets SpeichereMandantenliste tell an edited list from one that was only read.
    m_listeGelesen = Mandantenliste;
}

// Builds a text of entries with tenant number and tenant ID. Tenants 3 and 12 with the IDs 7 and 9
// give ;3|7;12|9; and an empty text means no restriction, which holds for administrators and for
// users without any entry.
QString tuBenutzer::LeseMandantenliste()
{
    if (IstAdministrator())
        return QString();
    auto q = NeueQuery(
        GetConnection(),
        QStringLiteral(
            "Select MANDANT.Mandant, BENUTZERMANDREF.ID_Mandant from BENUTZERMANDREF, MANDANT"
            " where BENUTZERMANDREF.ID_Mandant = MANDANT.ID and BENUTZERMANDREF.ID_Benutzer = "
            ":ID_Benutzer"
            " order by MANDANT.Mandant "));
    q->ParamByName(QStringLiteral("ID_Benutzer")).SetAsInteger(ID);
    if (!q->Open()) {
        // A list that cannot be read allows nothing.
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(q->LastErrorText());
        return QStringLiteral("x");
    }
    if (q->Eof())
        return QString();
    // The leading semicolon gives the first entry the same frame as the later ones, so one search
    // pattern fits them all.
    QString liste = QStringLiteral(";");
    for (; !q->Eof(); q->Next())
        liste += QStringLiteral("%1|%2;")
                     .arg(q->FieldByName(QStringLiteral("Mandant")).AsInteger())
                     .arg(q->FieldByName(QStringLiteral("ID_Mandant")).AsInteger());
    return liste;
}

bool tuBenutzer::DarfMandant(int mandant) const
{
    if (Mandantenliste.isEmpty())
        return true;
    // Semicolon and bar enclose the number, so tenant 2 is sought as ;2| and is not found in
    // ;12|9; by mistake.
    return Mandantenliste.contains(QStringLiteral(";%1|").arg(mandant));
}

// Replaces the user's rows in BENUTZERMANDREF with the current list inside one transaction. For
// administrators the rows are only deleted, because LeseMandantenliste gives them no restriction
// anyway.
void tuBenutzer::SpeichereMandantenliste()
{
    const bool admin = IstAdministrator();
    // The x of an unreadable list must not be saved: the delete would leave the user without rows,
    // which means access to every tenant. An unchanged list needs no writing.
    if (!admin && (Mandantenliste == QStringLiteral("x") || Mandantenliste == m_listeGelesen))
        return;
    THvbConnection *connection = GetConnection();
    TransactionGuard transaction(connection);
    bool ok = true;
    QString fehler;
    auto loeschen =
        NeueQuery(connection,
                  QStringLiteral("Delete from BENUTZERMANDREF where ID_Benutzer = :ID_Benutzer "));
    loeschen->ParamByName(QStringLiteral("ID_Benutzer")).SetAsInteger(ID);
    ok = loeschen->ExecSQL();
    if (!ok)
        fehler = loeschen->LastErrorText();
    // An empty list or a lone semicolon has no entries, so the delete stands alone and lifts the
    // restriction.
    if (ok && !admin && Mandantenliste.size() > 1) {
        auto einfuegen = NeueQuery(
            connection, QStringLiteral("Insert into BENUTZERMANDREF ( ID_Benutzer, ID_Mandant ) "
                                       "values ( :ID_Benutzer, :ID_Mandant ) "));
        QString rest = Mandantenliste.mid(1);
        while (ok && !rest.isEmpty()) {
            QString eintrag = ExtractToken(rest, QStringLiteral(";"));
            if (eintrag.isEmpty())
                continue;
            // Takes off the tenant number, so of 3|7 only the ID 7 remains to be stored.
            ExtractToken(eintrag, QStringLiteral("|"));
            const int idMandant = StrToIntDefTrim(eintrag, 0);
            // Entries without a usable ID are skipped and do not make the save fail.
            if (idMandant <= 0)
                continue;
            einfuegen->ParamByName(QStringLiteral("ID_Benutzer")).SetAsInteger(ID);
            einfuegen->ParamByName(QStringLiteral("ID_Mandant")).SetAsInteger(idMandant);
            ok = einfuegen->ExecSQL();
            if (!ok)
                fehler = einfuegen->LastErrorText();
        }
    }
    // The list counts as saved only when the commit succeeds; a failed commit is reported like a
    // failed statement.
    if (ok && !transaction.commit()) {
        ok = false;
        fehler = transaction.errorText();
    }
    if (!ok) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(fehler);
        LogText(QStringLiteral("tuBenutzer.SpeichereMandantenliste: ") + fehler, 3);
        return;
    }
    // Set only after the commit. After an error the list still differs from the one read, so the
    // next save tries again.
    m_listeGelesen = Mandantenliste;
}

void tuBenutzer::AfterUpdate()
{
    SpeichereMandantenliste();
}

// The references can be written only after the row, because they need the ID of the new user.
void tuBenutzer::AfterInsert()
{
    SpeichereMandantenliste();
}

// Gives the user's folder below temp, or an empty text when the name cannot serve as a single
// folder name. BeforeDelete deletes files there, so a name such as a/b or .. must not lead to
// another folder.
QString tuBenutzer::TempVerzeichnis(const QString &benutzer)
{
    const QString name = benutzer.trimmed();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return QString();
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return QString();
    const QString basis = QDir::cleanPath(ProgramDataDir() + QStringLiteral("temp"));
    const QString ordner = QDir::cleanPath(basis + QLatin1Char('/') + name);
    // Checks the finished path once more: its parent must be the temp folder itself, whatever the
    // cleaning made of the name.
    if (QFileInfo(ordner).absolutePath() != basis)
        return QString();
    return AddBackslash(ordner);
}

// Removes what belongs to the user. ID selects the references, while Rec.Benutzer selects work
// areas, properties and the folder, so both must describe the user being deleted. Only a failure
// with the tenant references sets an error code here and ends the method early.
void tuBenutzer::BeforeDelete()
{
    auto refs =
        NeueQuery(GetConnection(),
                  QStringLiteral("Delete from BENUTZERMANDREF where ID_Benutzer = :ID_Benutzer "));
    refs->ParamByName(QStringLiteral("ID_Benutzer")).SetAsInteger(ID);
    if (!refs->ExecSQL()) {
        SetFehlercode(TuFehler::Referenzdaten);
        SetFehlertext(refs->LastErrorText());
        return;
    }
    // A failure to end the user's references and work areas is no reason to keep the user.
    tuBenutzerRef(GetConnection()).LoescheBenutzer(ID);
    tuBenutzerStati(GetConnection()).LoescheBenutzer(Rec.Benutzer);
    auto props = NeueQuery(GetConnection(),
                           QStringLiteral("Delete from PROPERTIES where Benutzer = :Benutzer "));
    props->ParamByName(QStringLiteral("Benutzer"))
        .SetAsString(ParamString(Rec.Benutzer, 10).toUpper());
    props->ExecSQL(); // failures are ignored
    const QString ordner = TempVerzeichnis(Rec.Benutzer);
    if (ordner.isEmpty()) {
        LogText(QStringLiteral("tuBenutzer.BeforeDelete: no temporary folder for this user name"),
                1);
        return;
    }
    QDir dir(ordner);
    if (!dir.exists())
        return;
    // Lists only files directly in the folder; subfolders and their contents are not touched.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(f.absoluteFilePath()); // links are removed themselves, never followed
    // rmdir removes an empty folder only, so one that still holds subfolders stays.
    QDir().rmdir(ordner);
}

// Writes the translated description to the standard users. Both ID and login name must fit, so
// another user who holds one of these IDs keeps the existing names.
void tuBenutzer::UebersetzeStandardbenutzer()
{
    const struct
    {
        int id;
        const char *benutzer;
        const char *text;
    } standard[] = {{1, "ADMIN", "Systemadministrator"},
                    {2, "SYS999", "Systemadministrator"},
                    {3, "SYS001", "Standardbenutzer"},
                    {4, "DEMO", "DEMO-Benutzer"}};
    for (const auto &s : standard) {
        InitSatz();
        ID = s.id;
        ReadSatz();
        if (GetFehlercode() != 0 || Rec.Benutzer != QString::fromLatin1(s.benutzer))
            continue;
        Rec.Nachname = TranslateText(QString::fromUtf8(s.text));
        Rec.Beschreibung = Rec.Nachname;
        UpdateSatz();
    }
}

// ---------------------------------------------------------------------------------------------
tuBenutzerMandantenRef::tuBenutzerMandantenRef(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// The two IDs together form the primary key, so a tenant listed twice for one user makes the
// second insert in SpeichereMandantenliste fail.
QString tuBenutzerMandantenRef::GetCreateSQL()
{
    return QStringLiteral(
        "DROP TABLE BENUTZERMANDREF; CREATE TABLE BENUTZERMANDREF (   ID_Benutzer INTEGER NOT NULL,"
        "   ID_Mandant INTEGER NOT NULL, \t PRIMARY KEY IndexName (ID_Benutzer, ID_Mandant) ); ");
}

bool tuBenutzerMandantenRef::CreateTable()
{
    return TuAbsFBasis::CreateTable();
}

// ---------------------------------------------------------------------------------------------
TObjACL::TObjACL() = default;

TObjACL::~TObjACL() = default;

// Loads the pairs of object group and right that the user's groups give for one tenant. Without a
// user or a positive tenant number the list is inactive, and HatRecht then grants everything. The
// user pointer is kept for HatRecht, so the user object must live as long as the list is asked.
void TObjACL::LadeRechte(tuBenutzer *benutzer, int mandant)
{
    m_geladen = false;
    m_benutzer = benutzer;
    m_mandant = mandant;
    m_aktiv = benutzer != nullptr && mandant > 0;
    m_rechte.clear();
    if (!m_aktiv)
        return;
    // Created once on the first user's connection; later loads only exchange the parameters.
    if (!m_query) {
        m_query = NeueQuery(
            benutzer->GetConnection(),
            QStringLiteral(
                "Select m.Gruppe, m.Recht, m.Beschreibung from SVBENUTZERGRUPPE g, SVMETHODE m,"
                " SVMETHODENRELATION r, SVACL a where g.ID = r.ID_Objekt and r.ObjektTyp = 1"
                " and r.ID_Methode = m.ID and g.ID = a.ID_Struktur and a.ObjektTyp = 2"
                " and a.ID_Objekt = :ID_Benutzer and g.Mandant = :Mandant "));
    }
    m_query->Close();
    m_query->ParamByName(QStringLiteral("ID_Benutzer")).SetAsInteger(benutzer->ID);
    m_query->ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (m_query->Open()) {
        for (; !m_query->Eof(); m_query->Next()) {
            const std::pair<int, int> e{m_query->FieldByName(QStringLiteral("Gruppe")).AsInteger(),
                                        m_query->FieldByName(QStringLiteral("Recht")).AsInteger()};
            // Several groups can give the same right. Inserting at the position found keeps the
            // list sorted and free of duplicates, as binary_search in HatRecht requires.
            const auto it = std::lower_bound(m_rechte.begin(), m_rechte.end(), e);
            if (it == m_rechte.end() || *it != e)
                m_rechte.insert(it, e);
            // Set only when there is a row, so a user without any right stays unloaded and
            // HatRecht refuses.
            m_geladen = true;
        }
    }
    m_query->Close();
}

// Loads the rights only when the tenant's settings switch them on.
void TObjACL::loadRightsIfActive(tuBenutzer *benutzer, int mandant)
{
    TRecEinstellungenSV sv;
    if (benutzer && mandant > 0) {
        tuEinstellungen einstellungen(benutzer->GetConnection());
        einstellungen.GetSVEinstellungen(mandant, sv);
    }
    if (sv.Aktiv) {
        LadeRechte(benutzer, mandant);
        return;
    }
    // Clears what an earlier load left behind. LadeRechte cannot be used for this, as it would set
    // the list active for a valid user and tenant.
    m_geladen = false;
    m_benutzer = benutzer;
    m_mandant = mandant;
    m_aktiv = false;
    m_rechte.clear();
}

// An inactive list grants everything; then system users and users with full access pass if
// AdminHatAlleRechte is set; after that, an unloaded list refuses. A zero works as a wildcard:
// HatRecht(0, 80) asks whether any group gives right 80, and HatRecht(110, 0) whether group 110
// gives any right at all.
bool TObjACL::HatRecht(int gruppe, int recht) const
{
    if (!m_aktiv)
        return true;
    if (AdminHatAlleRechte && m_benutzer &&
        (m_benutzer->IstSystembenutzer() || m_benutzer->HatVollzugriff()))
        return true;
    if (!m_geladen)
        return false;
    if (gruppe > 0 && recht > 0)
        return std::binary_search(m_rechte.begin(), m_rechte.end(), std::pair{gruppe, recht});
    if (gruppe < 1)
        return std::any_of(m_rechte.begin(), m_rechte.end(),
                           [&](const auto &e) { return e.second == recht; });
    for (const auto &e : m_rechte) {
        if (e.first == gruppe)
            return true;
        // The pairs are sorted by group first, so a larger group means that the one sought does
        // not follow.
        if (e.first > gruppe)
            break;
    }
    return false;
}

// The value -1 for objekt stands for the whole group; with any other value all five results are
// false.
bool TObjACL::ObjektRechte(int gruppe, int objekt, bool &lesen, bool &einfuegen, bool &aendern,
                           bool &loeschen, bool &irgendein) const
{
    const bool alle = objekt == -1;
    lesen = alle && HatRecht(gruppe, 10);
    einfuegen = alle && HatRecht(gruppe, 20);
    aendern = alle && HatRecht(gruppe, 30);
    loeschen = alle && HatRecht(gruppe, 40);
    irgendein = lesen || einfuegen || aendern || loeschen;
    return irgendein;
}

// An unknown number gives an empty text.
QString TObjACL::RechteBezeichnung(TKatalog katalog, int nummer)
{
    if (katalog == Objekte) {
        for (const auto &o : Objektgruppen)
            if (o.Nummer == nummer)
                return QString::fromUtf8(o.Name);
    } else {
        for (const auto &r : Rechtekatalog)
            if (r.Nummer == nummer)
                return QString::fromUtf8(r.Name);
    }
    return QString();
}

// A group that the table does not list counts as assignable; of those listed, only 510 is not.
bool TObjACL::IstZuweisbar(int gruppe)
{
    for (const auto &o : Objektgruppen)
        if (o.Nummer == gruppe)
            return o.Angeboten;
    return true;
}

int TObjACL::AnzahlMethoden()
{
    return int(std::size(Methoden));
}

// index counts from 1 and is clamped, so 0 gives the first row and 100 the last, and the reference
// is valid in any case. It is the row's position and not the method number: index 26 gives method
// 65.
const TRecBenutzerRechte &TObjACL::Methode(int index)
{
    return Methoden[std::clamp(index, 1, AnzahlMethoden()) - 1];
}

QString TObjACL::MethodenBezeichnung(int index)
{
    // Tested here because Methode would clamp the index and return the name of a different method.
    if (index < 1 || index > AnzahlMethoden())
        return QString();
    const TRecBenutzerRechte &m = Methode(index);
    return (RechteBezeichnung(Objekte, m.Gruppe) + QLatin1Char(' ') +
            RechteBezeichnung(Rechte, m.Recht))
        .trimmed();
}

// Fills SVMETHODE again from the constant table when the number of rows differs. A row changed
// while the count stays the same does not trigger this, and the stored table keeps its old
// content.
void TObjACL::PruefeMethodenTabelle(THvbConnection *connection)
{
    auto zaehlen =
        NeueQuery(connection, QStringLiteral("Select Count( ID ) Anzahl from SVMETHODE "));
    if (!zaehlen->Open() || zaehlen->Eof())
        return;
    if (zaehlen->FieldByName(QStringLiteral("Anzahl")).AsInteger() == AnzahlMethoden())
        return;
    zaehlen->Close();
    NeueQuery(connection, QStringLiteral("Delete from SVMETHODE "))
        ->ExecSQL(); // a failure is ignored
    auto einfuegen = NeueQuery(
        connection,
        QStringLiteral("Insert into SVMETHODE ( ID, Gruppe, Recht, Beschreibung, Kuerzel )"
                       " values ( :ID, :Gruppe, :Recht, :Beschreibung, :Kuerzel ) "));
    for (int i = 1; i <= AnzahlMethoden(); ++i) {
        const TRecBenutzerRechte &m = Methode(i);
        // Stores the method number and not the loop index, because SVMETHODENRELATION refers to
        // methods by this ID.
        einfuegen->ParamByName(QStringLiteral("ID")).SetAsInteger(m.Methode);
        einfuegen->ParamByName(QStringLiteral("Gruppe")).SetAsInteger(m.Gruppe);
        einfuegen->ParamByName(QStringLiteral("Recht")).SetAsInteger(m.Recht);
        einfuegen->ParamByName(QStringLiteral("Beschreibung"))
            .SetAsString(MethodenBezeichnung(i).left(50));
        einfuegen->ParamByName(QStringLiteral("Kuerzel")).SetAsString(QString());
        einfuegen->ExecSQL(); // a failed insert is skipped
    }
}

// Uses a query of its own, so the current record stays untouched; TableQuery closes it on both
// returns. A failed open gives an empty list.
QStringList tuBenutzer::Benutzernamen()
{
    QStringList namen;
    TableQuery a(*this, QStringLiteral("select Benutzer from BENUTZER order by Benutzer"));
    if (!a.q.Open())
        return namen;
    for (a.q.First(); !a.q.Eof(); a.q.Next())
        namen << GetFeldString(a.q, QStringLiteral("Benutzer"));
    return namen;
}
