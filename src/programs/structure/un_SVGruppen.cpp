/*
 * Reads and writes the user groups of the group dialog through SQL queries and the table classes.
 * loadGroupLists fills four lists, each free list being the full list less what the group already
 * holds. The move functions then shift entries between two such lists in memory only, and
 * saveGroup replaces the stored members and rights by the lists it is given, inside one
 * transaction. Users are matched by login name while loading and moving, but stored by ID. A
 * separate function builds the SQL text for the groups overview.
 */
#include "un_SVGruppen.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"

#include <algorithm>

namespace {

// Trims the value, so login names are compared later without surrounding blanks.
QString Feld(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString().trimmed();
}

int Zahl(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsInteger();
}

// Sets fehler only on failure; a text already in it survives a successful open.
bool Oeffne(THvbQuery &q, QString &fehler)
{
    if (q.Open())
        return true;
    fehler = q.LastErrorText();
    return false;
}

TObjBenutzer BenutzerAusZeile(const THvbQuery &q)
{
    TObjBenutzer b;
    b.ID = Zahl(q, "ID");
    b.Benutzer = Feld(q, "Benutzer");
    b.Beschreibung = Feld(q, "Beschreibung");
    b.Nachname = Feld(q, "Nachname");
    b.Vorname = Feld(q, "Vorname");
    return b;
}

/** The method of a row, unless its object group is not offered. */
bool MethodeAusZeile(const THvbQuery &q, TObjMethode &m)
{
    m.ID = Zahl(q, "ID");
    m.Gruppe = Zahl(q, "Gruppe");
    m.Recht = Zahl(q, "Recht");
    if (!TObjACL::IstZuweisbar(m.Gruppe))
        return false;
    // Names are looked up only for groups that are offered. On a false return the numbers in m are
    // set but its names are still empty.
    m.GruppenName = TranslateText(TObjACL::RechteBezeichnung(TObjACL::Objekte, m.Gruppe));
    m.RechtName = TranslateText(TObjACL::RechteBezeichnung(TObjACL::Rechte, m.Recht));
    return true;
}

} // namespace

QString TObjBenutzer::Anzeige() const
{
    return QStringLiteral("%1: %2 %3").arg(Benutzer, Nachname, Vorname);
}

// The zero padding makes text order equal number order: group 20, right 3 gives "00000020
// 00000003", which sorts before group 100. Unpadded, "100" would come before "20".
QString TObjMethode::Schluessel() const
{
    return QStringLiteral("%1 %2")
        .arg(Gruppe, 8, 10, QLatin1Char('0'))
        .arg(Recht, 8, 10, QLatin1Char('0'));
}

// The order of the queries matters: members are read before the free users and granted rights
// before the free ones, because each second pass leaves out what the first has found. On a failure
// the lists read up to then stay in listen.
bool loadGroupLists(THvbConnection *connection, int gruppenID, TSVGruppenListen &listen,
                    QString &fehler)
{
    listen = TSVGruppenListen();
    THvbQuery q;
    q.SetConnection(connection);
    // Members are the SVACL rows of object type 2 whose ID_Struktur holds the group's ID.
    q.SetSQL(QStringLiteral("Select BENUTZER.ID, BENUTZER.Benutzer, BENUTZER.Beschreibung, "
                            "BENUTZER.Nachname, BENUTZER.Vorname from SVACL, BENUTZER where "
                            "SVACL.ID_Struktur = :ID and SVACL.ObjektTyp = 2 and "
                            "SVACL.ID_Objekt = BENUTZER.ID order by BENUTZER.Benutzer "));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(gruppenID);
    if (!Oeffne(q, fehler))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        TObjBenutzer b = BenutzerAusZeile(q);
        // A login name that comes up twice is kept once, with the data of the first row.
        const bool schon =
            std::any_of(listen.Mitglieder.begin(), listen.Mitglieder.end(),
                        [&](const TObjBenutzer &m) { return m.Benutzer == b.Benutzer; });
        if (!schon)
            listen.Mitglieder.push_back(std::move(b));
    }
    // The same query object serves all four selects, so it is closed before it gets the next text.
    q.Close();
    q.SetSQL(QStringLiteral("Select BENUTZER.ID, BENUTZER.Benutzer, BENUTZER.Beschreibung, "
                            "BENUTZER.Nachname, BENUTZER.Vorname from BENUTZER order by "
                            "BENUTZER.Benutzer "));
    if (!Oeffne(q, fehler))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        TObjBenutzer b = BenutzerAusZeile(q);
        // Compared by login name, not by ID: a second user row with a member's login name is not
        // offered as free either.
        const bool mitglied =
            std::any_of(listen.Mitglieder.begin(), listen.Mitglieder.end(),
                        [&](const TObjBenutzer &m) { return m.Benutzer == b.Benutzer; });
        if (!mitglied)
            listen.FreieBenutzer.push_back(std::move(b));
    }
    q.Close();
    q.SetSQL(QStringLiteral("Select SVMETHODE.ID, SVMETHODE.Gruppe, SVMETHODE.Recht from "
                            "SVMETHODENRELATION, SVMETHODE where SVMETHODENRELATION.ID_Methode = "
                            "SVMETHODE.ID and SVMETHODENRELATION.ObjektTyp = 1 and "
                            "SVMETHODENRELATION.ID_Objekt = :ID order by SVMETHODE.Gruppe, "
                            "SVMETHODE.Recht "));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(gruppenID);
    if (!Oeffne(q, fehler))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        TObjMethode m;
        if (MethodeAusZeile(q, m))
            listen.Rechte.push_back(std::move(m));
    }
    q.Close();
    q.SetSQL(QStringLiteral("Select ID, Gruppe, Recht from SVMETHODE order by Gruppe, Recht "));
    if (!Oeffne(q, fehler))
        return false;
    for (q.First(); !q.Eof(); q.Next()) {
        TObjMethode m;
        if (!MethodeAusZeile(q, m))
            continue;
        // Rights are compared by their catalogue ID, unlike users. Rights of groups that are not
        // offered never get this far, so they do not turn up as free.
        const bool vergeben = std::any_of(listen.Rechte.begin(), listen.Rechte.end(),
                                          [&](const TObjMethode &r) { return r.ID == m.ID; });
        if (!vergeben)
            listen.FreieRechte.push_back(std::move(m));
    }
    q.Close();
    const auto nachSchluessel = [](const TObjMethode &a, const TObjMethode &b) {
        return a.Schluessel() < b.Schluessel();
    };
    // Uses the same key as moveGroupRights, so a freshly loaded list and one changed by moves have
    // the same order. Rows with equal keys keep the order they were read in.
    std::stable_sort(listen.Rechte.begin(), listen.Rechte.end(), nachSchluessel);
    std::stable_sort(listen.FreieRechte.begin(), listen.FreieRechte.end(), nachSchluessel);
    return true;
}

int SVGruppenVorschlag(THvbConnection *connection, int mandant)
{
    tuBenutzerGruppe g(connection);
    return g.GetMaxGruppe(mandant) + 1;
}

// The group row comes first because members and rights are stored under its ID, which a new group
// only gets from the insert.
bool saveGroup(THvbConnection *connection, TRecBenutzerGruppe rec, int &id,
               const std::vector<TObjBenutzer> &mitglieder, const std::vector<TObjMethode> &rechte,
               QString &fehler)
{
    fehler.clear();
    TransactionGuard transaktion(connection);
    if (transaktion.beginFailed()) {
        fehler = transaktion.errorText();
        return false;
    }
    tuBenutzerGruppe gruppe(connection);
    tuACL acl(connection);
    tuMethodenRelation relation(connection);
    // Returns true on an error, the reverse of most functions here, and fills fehler. It takes the
    // common base class so that group, member and relation rows share one check.
    const auto fehlgeschlagen = [&](TuAbsFBasis &t) {
        if (t.GetFehlercode() == 0)
            return false;
        fehler = t.GetFehlertext().isEmpty() ? t.GetFehlermeldung() : t.GetFehlertext();
        return true;
    };
    // Always returns false, so a failing step can roll back and leave saveGroup in one statement.
    const auto abbrechen = [&] {
        transaktion.rollback();
        return false;
    };
    gruppe.InitSatz();
    gruppe.Rec = rec;
    gruppe.Rec.Kuerzel = rec.Kuerzel.toUpper();
    // Decides between the two writes below: 0 inserts a new row, any other value updates the row
    // with that ID.
    gruppe.ID = id;
    if (id == 0)
        gruppe.InsertSatz();
    else
        gruppe.UpdateSatz();
    if (fehlgeschlagen(gruppe))
        return abbrechen();
    const int gruppenID = gruppe.ID;
    // Members are replaced as a whole, not compared. The caller has to pass the complete list,
    // since a member missing from it loses the membership.
    gruppe.LoescheMitglieder();
    if (fehlgeschlagen(gruppe))
        return abbrechen();
    for (const TObjBenutzer &m : mitglieder) {
        // Starts each row afresh, so nothing carries over from the member written before.
        acl.InitSatz();
        acl.ID_Struktur = gruppenID;
        acl.ObjektTyp = SVObjekt::Benutzer;
        acl.ID_Objekt = m.ID;
        acl.InsertSatz();
        if (fehlgeschlagen(acl))
            return abbrechen();
    }
    THvbQuery loesche;
    loesche.SetConnection(connection);
    // The rights are replaced in the same way: all relation rows of the group go, then one is
    // inserted per entry of rechte. The condition on ObjektTyp 1 matches the one loadGroupLists
    // reads with.
    loesche.SetSQL(QStringLiteral("Delete from SVMETHODENRELATION where ObjektTyp = 1 and "
                                  "ID_Objekt = :ID "));
    loesche.ParamByName(QStringLiteral("ID")).SetAsInteger(gruppenID);
    if (!loesche.ExecSQL()) {
        fehler = loesche.LastErrorText();
        return abbrechen();
    }
    for (const TObjMethode &r : rechte) {
        relation.InitSatz();
        relation.ObjektTyp = 1;
        relation.ID_Objekt = gruppenID;
        relation.ID_Methode = r.ID;
        relation.InsertSatz();
        if (fehlgeschlagen(relation))
            return abbrechen();
    }
    if (!transaktion.commit()) {
        fehler = transaktion.errorText();
        return abbrechen();
    }
    // Handed out only after the commit. After a failed save of a new group id is still 0, so
    // another try inserts again instead of updating a row that does not exist.
    id = gruppenID;
    return true;
}

namespace {

// Splits von into what stays and what moves. The two lists must be different vectors, because nach
// grows while von is being read.
template <typename T, typename Key>
void moveEntries(std::vector<T> &von, std::vector<T> &nach, const QStringList &schluessel, Key key)
{
    std::vector<T> bleibt;
    for (T &e : von) {
        // An empty key list selects every entry. Keys that match nothing are ignored.
        if (!schluessel.isEmpty() && !schluessel.contains(key(e))) {
            bleibt.push_back(std::move(e));
            continue;
        }
        // The key is taken before the entry is moved from. An entry whose key the target already
        // has is dropped from both lists: moving "B" from {A, B, B} to an empty list leaves {A}
        // and {B}.
        const QString k = key(e);
        if (std::none_of(nach.begin(), nach.end(), [&](const T &n) { return key(n) == k; }))
            nach.push_back(std::move(e));
    }
    // What stays keeps its relative order and is not sorted again, so von is ordered afterwards
    // only if it was before.
    von = std::move(bleibt);
    // Plain QString comparison, which is case-sensitive: "Z" comes before "a".
    std::stable_sort(nach.begin(), nach.end(),
                     [&](const T &a, const T &b) { return key(a) < key(b); });
}

} // namespace

void moveGroupUsers(std::vector<TObjBenutzer> &von, std::vector<TObjBenutzer> &nach,
                    const QStringList &benutzer)
{
    moveEntries(von, nach, benutzer, [](const TObjBenutzer &b) { return b.Benutzer; });
}

void moveGroupRights(std::vector<TObjMethode> &von, std::vector<TObjMethode> &nach,
                     const QStringList &schluessel)
{
    moveEntries(von, nach, schluessel, [](const TObjMethode &m) { return m.Schluessel(); });
}

// where is placed directly behind the tenant condition, so it must be empty or start with "and",
// and end with a blank to stay apart from "order by". The caller binds :Mandant.
QString BenutzergruppenUebersichtSQL(const QString &where, int suchfeld, bool absteigend)
{
    // suchfeld is the index into this table. A negative value falls back to the group number; the
    // highest valid value is 2.
    static const char *const ordnung[3] = {"order by Gruppe ", "order by Bezeichnung ",
                                           "order by Kuerzel "};
    QString sql = QStringLiteral("Select ID, Gruppe, Bezeichnung, Kuerzel from SVBENUTZERGRUPPE "
                                 "where Mandant = :Mandant ") +
                  where + QString::fromLatin1(ordnung[suchfeld < 0 ? 0 : suchfeld]);
    // Works as a plain suffix because the sort column is the last thing in the text: suchfeld 1
    // descending ends in "order by Bezeichnung" followed by "desc".
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}
