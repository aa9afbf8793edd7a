// The save of the structure tree: every write in one transaction, the tree's states taken over
// only when it is committed.

#include "un_SVBaum.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_SVStruktur.h"

namespace {

/** What the save changes in a unit, to put back when the transaction is rolled back. */
struct TStand
{
    // Points into the tree without owning it. It stays valid for the whole save because Speichern
    // neither adds nor removes units while the snapshots exist.
    TObjSVEinheit *Einheit;
    int ID, Ebene, ID_Parent, Status;
    double ErfDatum, UpdDatum;
    QString ErfBenutzer, UpdBenutzer;
    // Both arrays are indexed by position in SVListenArten, not by the kind itself: 0 is kind 3, 1
    // is kind 4, 2 is kind 1.
    int Listen[3];
    std::vector<int> Eintraege[3];
};

// Copies only the Status values, in list order. They are put back by position, so a list must not
// be sorted, extended or shortened between the two calls.
std::vector<int> Eintragsstaende(const TStammListe &l)
{
    std::vector<int> s;
    s.reserve(l.size());
    for (const TObjStamm &e : l)
        s.push_back(e.Status);
    return s;
}

void setEntryStates(TStammListe &l, const std::vector<int> &s)
{
    for (std::size_t i = 0; i < l.size() && i < s.size(); ++i)
        l[i].Status = s[i];
}

// Runs the single statements of one save on the connection whose transaction Speichern has already
// begun; it neither commits nor rolls back. The writing methods return false at the first failure
// and leave the text in m_fehler, and the caller then has to stop. They also change the states in
// the units as they go, which is why Speichern takes snapshots beforehand.
class TSpeichern
{
public:
    TSpeichern(THvbConnection *c, int mandant, const QString &benutzer, double jetzt)
        : m_einheit(c), m_mandant(mandant), m_benutzer(benutzer.trimmed().left(10)), m_jetzt(jetzt)
    {
        for (THvbQuery *q : {&m_loescheStamm, &m_zuordnen, &m_loescheBehaelter})
            q->SetConnection(c);
        // No ID_Struktur in the condition: the delete hits the entry's rows under whichever unit
        // holds it, so the caller need not know the former unit.
        m_loescheStamm.SetSQL(QStringLiteral("Delete from SVACL where ID_Stamm = :ID_Stamm and "
                                             "StammTyp = :StammTyp "));
        m_zuordnen.SetSQL(QStringLiteral("Insert into SVACL ( ID_Struktur, ObjektTyp, "
                                         "ObjektStatus, ID_Objekt, StammTyp, ID_Stamm ) values "
                                         "( :ID_Struktur, :ObjektTyp, :ObjektStatus, "
                                         ":ID_Objekt, :StammTyp, :ID_Stamm ) "));
        m_loescheBehaelter.SetSQL(QStringLiteral("Delete from SVACL where ID_Struktur = "
                                                 ":ID_Struktur and ObjektTyp = :ObjektTyp "));
    }

    QString Fehler() const { return m_fehler; }

    // Takes the record numbers for all new units in one request; with no new unit there is nothing
    // to ask for and the save goes on.
    bool Reserviere(int neue) { return neue <= 0 || m_einheit.ReserviereIDs(neue); }

    bool Einheit(TObjSVEinheit &e)
    {
        // Read from the parent object at this moment, not from e.ID_Parent. A new parent has been
        // inserted just before and carries its real number: if it received 50, its new child is
        // stored with ID_Parent 50.
        const int parent = e.Parent ? e.Parent->ID : -1;
        if (e.Status == 0) {
            m_einheit.InitSatz();
            TRecStruktur &r = m_einheit.Rec;
            r.Mandant = m_mandant;
            r.Ebene = e.Ebene;
            r.ID_Parent = parent;
            r.Bezeichnung = e.Bezeichnung;
            r.Kuerzel = e.Kuerzel;
            r.ErfDatum = r.UpdDatum = m_jetzt;
            r.ErfBenutzer = r.UpdBenutzer = m_benutzer;
            m_einheit.InsertSatz();
            if (!Tabellenfehler())
                return false;
            // The number must be in the unit before Zuordnungen runs, since that writes e.ID into
            // the assignment rows, and before the children are saved, which read it as their
            // parent.
            e.ID = m_einheit.ID;
            e.Mandant = m_mandant;
            e.ID_Parent = parent;
            e.ErfDatum = e.UpdDatum = m_jetzt;
            e.ErfBenutzer = e.UpdBenutzer = m_benutzer;
            e.Status = 1;
            return Zuordnungen(e);
        }
        if (e.Status == 2) {
            m_einheit.ID = e.ID;
            // The stored row is read first so that the fields not assigned below, such as ErfDatum
            // and ErfBenutzer, go into the update with their stored values.
            m_einheit.ReadSatz();
            if (!Tabellenfehler())
                return false;
            TRecStruktur &r = m_einheit.Rec;
            r.Ebene = e.Ebene;
            r.ID_Parent = parent;
            r.Bezeichnung = e.Bezeichnung;
            r.Kuerzel = e.Kuerzel;
            r.UpdDatum = m_jetzt;
            r.UpdBenutzer = m_benutzer;
            m_einheit.UpdateSatz();
            if (!Tabellenfehler())
                return false;
            e.ID_Parent = parent;
            e.UpdDatum = m_jetzt;
            e.UpdBenutzer = m_benutzer;
            e.Status = 1;
            return Zuordnungen(e);
        }
        // The unit's own row needs no write here. One list with a status other than 1 is enough to
        // go through all three; a list that was not loaded (0) counts too, and its entries decide
        // whether anything is written.
        for (const int art : SVListenArten)
            if (e.ListenStatus(art) != 1)
                return Zuordnungen(e);
        return true;
    }

    bool Zuordnungen(TObjSVEinheit &e)
    {
        for (const int art : SVListenArten) {
            for (TObjStamm &s : e.Liste(art)) {
                if (s.Status != 0)
                    continue;
                // Removing the old row first turns the insert into a move. An entry taken from
                // unit A to unit B ends with B's row only, whether A is saved before or after B.
                if (!LoescheStamm(art, s.ID))
                    return false;
                m_zuordnen.ParamByName(QStringLiteral("ID_Struktur")).SetAsInteger(e.ID);
                m_zuordnen.ParamByName(QStringLiteral("ObjektTyp")).SetAsInteger(art);
                m_zuordnen.ParamByName(QStringLiteral("ObjektStatus")).SetAsInteger(0);
                m_zuordnen.ParamByName(QStringLiteral("ID_Objekt")).SetAsInteger(s.ID);
                m_zuordnen.ParamByName(QStringLiteral("StammTyp")).SetAsInteger(art);
                m_zuordnen.ParamByName(QStringLiteral("ID_Stamm")).SetAsInteger(s.ID);
                if (!Ausfuehren(m_zuordnen))
                    return false;
                // Set before the commit, as is the list status below; Speichern restores both if a
                // later step fails.
                s.Status = 1;
            }
            e.SetListenStatus(art, 1);
        }
        return true;
    }

    bool deleteUnit(int id)
    {
        m_einheit.ID = id;
        m_einheit.DeleteSatz();
        if (!Tabellenfehler())
            return false;
        // Covers the three kinds the tree keeps as lists and also kind 5, which has no list here
        // but whose rows would otherwise stay behind under a deleted unit.
        for (const int art : {4, 3, 1, 5}) {
            m_loescheBehaelter.ParamByName(QStringLiteral("ID_Struktur")).SetAsInteger(id);
            m_loescheBehaelter.ParamByName(QStringLiteral("ObjektTyp")).SetAsInteger(art);
            if (!Ausfuehren(m_loescheBehaelter))
                return false;
        }
        return true;
    }

    bool LoescheStamm(int art, int id)
    {
        m_loescheStamm.ParamByName(QStringLiteral("ID_Stamm")).SetAsInteger(id);
        m_loescheStamm.ParamByName(QStringLiteral("StammTyp")).SetAsInteger(art);
        return Ausfuehren(m_loescheStamm);
    }

private:
    bool Ausfuehren(THvbQuery &q)
    {
        if (q.ExecSQL())
            return true;
        m_fehler = q.LastErrorText();
        // Keeps a failure from reaching the caller with an empty text.
        if (m_fehler.isEmpty())
            m_fehler = QStringLiteral("SQL error");
        return false;
    }

    // The record calls on m_einheit report through an error code instead of a return value, so
    // this has to follow each of them before the next one. True means no error.
    bool Tabellenfehler()
    {
        if (m_einheit.GetFehlercode() == 0)
            return true;
        m_fehler = m_einheit.GetFehlertext();
        if (m_fehler.isEmpty())
            m_fehler = m_einheit.GetFehlermeldung();
        return false;
    }

    tuStruktur m_einheit;
    THvbQuery m_loescheStamm, m_zuordnen, m_loescheBehaelter;
    int m_mandant;
    QString m_benutzer;
    double m_jetzt;
    QString m_fehler;
};

} // namespace

bool TSVBaum::Speichern(const QString &benutzer, double jetzt, QString &fehler)
{
    fehler.clear();
    // Parents come before their children in this order. Both the parent's ID and its level rely on
    // that below.
    const std::vector<TObjSVEinheit *> knoten = Knoten();
    std::vector<TStand> staende;
    staende.reserve(knoten.size());
    int neue = 0;
    for (TObjSVEinheit *e : knoten) {
        TStand s{e,           e->ID,          e->Ebene,       e->ID_Parent, e->Status, e->ErfDatum,
                 e->UpdDatum, e->ErfBenutzer, e->UpdBenutzer, {},           {}};
        for (int i = 0; i < 3; ++i) {
            s.Listen[i] = e->ListenStatus(SVListenArten[i]);
            s.Eintraege[i] = Eintragsstaende(e->Liste(SVListenArten[i]));
        }
        staende.push_back(std::move(s));
        neue += e->Status == 0 ? 1 : 0;
    }
    // Puts units, list states and entry states back to the snapshot. Without it, a new unit whose
    // insert was rolled back would keep Status 1 and be skipped by the next try.
    const auto zuruecksetzen = [&] {
        for (TStand &s : staende) {
            TObjSVEinheit *e = s.Einheit;
            e->ID = s.ID;
            e->Ebene = s.Ebene;
            e->ID_Parent = s.ID_Parent;
            e->Status = s.Status;
            e->ErfDatum = s.ErfDatum;
            e->UpdDatum = s.UpdDatum;
            e->ErfBenutzer = s.ErfBenutzer;
            e->UpdBenutzer = s.UpdBenutzer;
            for (int i = 0; i < 3; ++i) {
                e->SetListenStatus(SVListenArten[i], s.Listen[i]);
                setEntryStates(e->Liste(SVListenArten[i]), s.Eintraege[i]);
            }
        }
    };

    TransactionGuard transaktion(m_connection);
    // Nothing in the tree has been touched yet, so this exit needs no restore.
    if (transaktion.beginFailed()) {
        fehler = transaktion.errorText();
        return false;
    }
    TSpeichern s(m_connection, m_mandant, benutzer, jetzt);
    bool ok = s.Reserviere(neue);
    for (TObjSVEinheit *e : knoten) {
        if (!ok)
            break;
        // Recomputed from the parent, which was handled earlier in the loop: a top unit gets 0,
        // its child 1, the grandchild 2.
        e->Ebene = e->Parent ? e->Parent->Ebene + 1 : 0;
        ok = s.Einheit(*e);
    }
    // Runs after the units are written. An entry moved from a deleted unit to another one already
    // has its row under the new unit, so the delete by the old ID_Struktur does not touch it.
    for (std::size_t i = 0; ok && i < m_geloescht.size(); ++i)
        ok = s.deleteUnit(m_geloescht[i]);
    // What was taken off a unit is no longer assigned anywhere.
    for (const int art : SVListenArten)
        for (const TObjStamm &f : Frei(art))
            if (ok && f.Status == 0)
                ok = s.LoescheStamm(art, f.ID);
    if (ok && !transaktion.commit()) {
        ok = false;
        fehler = transaktion.errorText();
    }
    if (!ok) {
        // A text from the failed commit is already in place and wins; otherwise the text of the
        // failed statement is taken.
        if (fehler.isEmpty())
            fehler = s.Fehler();
        transaktion.rollback();
        zuruecksetzen();
        return false;
    }
    // Cleared only after the commit, so a failed save still knows which units to delete on the
    // next try.
    m_geloescht.clear();
    // Marks the free entries as loaded; otherwise the next save would run the delete for them
    // again.
    for (const int art : SVListenArten)
        for (TObjStamm &f : Frei(art))
            f.Status = 1;
    return true;
}
