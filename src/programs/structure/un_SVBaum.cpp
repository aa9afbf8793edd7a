/*
 * Keeps a tenant's organisation tree in memory and moves vehicles, cards and user groups between
 * its units and three free lists. Laden reads the units and then their assignments;
 * LadeFreieObjekte uses the tenant set there, so it comes after. The edit methods here change
 * memory only: removed units leave their ID in m_geloescht, and a list handled by a move gets
 * status 2. Parents own their children, so a raw unit pointer dies with its unit. The lists stay
 * sorted by one key, which insertEntry relies on.
 */
#include "un_SVBaum.h"

#include "HvbMain.h"
#include "transaction_guard.h"
#include "tu_SVStruktur.h"
#include "tu_hlib.h"
#include "un_NationTexte.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace {

// Any kind other than 3 and 4 falls to the last slot, the user groups; Liste and Frei choose the
// same way, so a kind's status and list belong together.
int ArtIndex(int art)
{
    return art == 3 ? 0 : art == 4 ? 1 : 2;
}

// Cuts trailing white space only, so blanks that pad a column do not reach names and keys; leading
// blanks stay.
QString Feld(const THvbQuery &q, const char *name)
{
    QString text = q.FieldByName(QString::fromLatin1(name)).AsString();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

int Zahl(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsInteger();
}

/** The entry of a row of the assigned or free queries of its kind. */
TObjStamm EintragAusZeile(const THvbQuery &q, int art)
{
    TObjStamm e;
    e.Art = art;
    e.ID = Zahl(q, "ID");
    if (art == SVObjekt::Fahrzeug) {
        e.Text1 = (GetNationText(Zahl(q, "RegLand")) + QLatin1Char(' ') + Feld(q, "RegNr"));
        e.Text2 = Feld(q, "VIN");
    } else if (art == SVObjekt::Karte) {
        e.KartenArt = Zahl(q, "Kartentyp");
        e.Text1 = (Feld(q, "Nachname") + QLatin1Char(' ') + Feld(q, "Vorname")).trimmed();
        e.Text2 = Feld(q, "Kartennummer");
    } else {
        e.Text1 = QString::number(Zahl(q, "Gruppe"));
        e.Text2 = Feld(q, "Bezeichnung");
    }
    return e;
}

// Ignores case. Sorting and insertEntry must share this order, or the binary search there would
// look in the wrong place.
bool KleinerSchluessel(const TObjStamm &a, const TObjStamm &b)
{
    return a.Schluessel().compare(b.Schluessel(), Qt::CaseInsensitive) < 0;
}

void Fehlertext(const THvbQuery &q, QString &fehler)
{
    fehler = q.LastErrorText();
    if (fehler.isEmpty())
        fehler = QStringLiteral("SQL error");
}

} // namespace

// The sort key: cards begin with their kind, user groups with their number, vehicles with the
// plate text. The ID at the end separates entries whose texts are equal.
QString TObjStamm::Schluessel() const
{
    const QString sep = QStringLiteral("~");
    if (Art == SVObjekt::Karte)
        return JoinValues({KartenArt, Text1, Text2, ID}, sep, true);
    if (Art == SVObjekt::Benutzergruppe)
        return JoinValues({Text1.toInt(), Text2, ID}, sep, true);
    return JoinValues({Text1, Text2, ID}, sep, true);
}

QString TObjStamm::Anzeige() const
{
    return QStringLiteral("%1 - %2 (%3)").arg(Text1, Text2).arg(ID);
}

// The list must already be sorted by KleinerSchluessel. The new entry goes behind those with an
// equal key.
void insertEntry(TStammListe &liste, TObjStamm eintrag)
{
    const auto pos = std::upper_bound(liste.begin(), liste.end(), eintrag, KleinerSchluessel);
    liste.insert(pos, std::move(eintrag));
}

// ---------------------------------------------------------------------------------------------
int TObjSVEinheit::ListenStatus(int art) const
{
    return m_status[ArtIndex(art)];
}

void TObjSVEinheit::SetListenStatus(int art, int status)
{
    m_status[ArtIndex(art)] = status;
}

TStammListe &TObjSVEinheit::Liste(int art)
{
    return art == 3 ? m_fahrzeuge : art == 4 ? m_karten : m_gruppen;
}

const TStammListe &TObjSVEinheit::Liste(int art) const
{
    return art == 3 ? m_fahrzeuge : art == 4 ? m_karten : m_gruppen;
}

bool TObjSVEinheit::HatObjekt(int art, int id) const
{
    const TStammListe &l = Liste(art);
    return std::any_of(l.begin(), l.end(), [id](const TObjStamm &e) { return e.ID == id; });
}

// ---------------------------------------------------------------------------------------------
TSVBaum::TSVBaum(THvbConnection *connection) : m_connection(connection) {}

TSVBaum::~TSVBaum() = default;

TStammListe &TSVBaum::Frei(int art)
{
    return art == 3 ? m_freiFahrzeuge : art == 4 ? m_freiKarten : m_freiGruppen;
}

// Walks depth first, each unit before its children. The pointers do not own the units.
std::vector<TObjSVEinheit *> TSVBaum::Knoten() const
{
    std::vector<TObjSVEinheit *> knoten;
    std::function<void(TObjSVEinheit *)> besuche = [&](TObjSVEinheit *e) {
        knoten.push_back(e);
        for (const auto &k : e->Kinder)
            besuche(k.get());
    };
    for (const auto &w : m_wurzeln)
        besuche(w.get());
    return knoten;
}

// Clears the old tree before the query, so a failed read leaves no units. m_ausDatenbank becomes
// true with the first row, even if that row is skipped below.
bool TSVBaum::Laden(int mandant, QString &fehler)
{
    m_mandant = mandant;
    m_wurzeln.clear();
    m_geloescht.clear();
    m_ausDatenbank = false;
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("Select * from SVSTRUKTUR where Mandant = :Mandant order by Ebene, "
                            "ID_Parent, Bezeichnung "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!q.Open()) {
        Fehlertext(q, fehler);
        return false;
    }
    // Finds parents by ID. This works because the query sorts by Ebene, so a parent is read before
    // its children.
    QHash<int, TObjSVEinheit *> nachID;
    for (q.First(); !q.Eof(); q.Next()) {
        m_ausDatenbank = true;
        auto e = std::make_unique<TObjSVEinheit>();
        e->ID = Zahl(q, "ID");
        e->Mandant = Zahl(q, "Mandant");
        e->Ebene = Zahl(q, "Ebene");
        e->ID_Parent = Zahl(q, "ID_Parent");
        e->Bezeichnung = Feld(q, "Bezeichnung");
        e->Kuerzel = Feld(q, "Kuerzel");
        e->ErfDatum = q.FieldByName(QStringLiteral("ErfDatum")).AsDateTime();
        e->ErfBenutzer = Feld(q, "ErfBenutzer");
        e->UpdDatum = q.FieldByName(QStringLiteral("UpdDatum")).AsDateTime();
        e->UpdBenutzer = Feld(q, "UpdBenutzer");
        // Marks the unit as stored: Entferne records the ID of a unit whose Status is not 0.
        e->Status = 1;
        for (const int art : SVListenArten)
            e->SetListenStatus(art, 1);
        TObjSVEinheit *roh = e.get();
        if (e->Ebene == 0) {
            // A further top row: the tree read so far goes.
            m_wurzeln.clear();
            // The map points into the tree just destroyed. With top rows A and B in that order B
            // remains, and the children of A find no parent.
            nachID.clear();
            m_wurzeln.push_back(std::move(e));
        } else {
            // A unit without a known parent is dropped and not entered in the map, so its
            // descendants drop too.
            TObjSVEinheit *parent = nachID.value(e->ID_Parent, nullptr);
            if (!parent)
                continue;
            e->Parent = parent;
            parent->Kinder.push_back(std::move(e));
        }
        nachID.insert(roh->ID, roh);
    }
    q.Close();
    return loadAssignments(fehler);
}

// Runs a prepared query and puts its rows into the free list or into the units named by
// ID_Struktur; rows for units not in the tree are passed over. The free list is emptied only after
// the query opens, so a failure keeps its content. Unit lists are only appended to and count on
// fresh units from Laden.
bool TSVBaum::loadList(THvbQuery &q, int art, bool frei, QString &fehler)
{
    if (!q.Open()) {
        Fehlertext(q, fehler);
        return false;
    }
    QHash<int, TObjSVEinheit *> nachID;
    if (!frei)
        for (TObjSVEinheit *e : Knoten())
            nachID.insert(e->ID, e);
    TStammListe &freiListe = Frei(art);
    if (frei)
        freiListe.clear();
    for (q.First(); !q.Eof(); q.Next()) {
        TObjStamm eintrag = EintragAusZeile(q, art);
        if (frei) {
            freiListe.push_back(std::move(eintrag));
        } else if (TObjSVEinheit *e = nachID.value(Zahl(q, "ID_Struktur"), nullptr)) {
            e->Liste(art).push_back(std::move(eintrag));
        }
    }
    q.Close();
    // The lists sort by their keys, as the engine's order may differ in case and blanks.
    if (frei) {
        std::stable_sort(freiListe.begin(), freiListe.end(), KleinerSchluessel);
    } else {
        for (TObjSVEinheit *e : Knoten())
            std::stable_sort(e->Liste(art).begin(), e->Liste(art).end(), KleinerSchluessel);
    }
    return true;
}

bool TSVBaum::loadAssignments(QString &fehler)
{
    // One query per kind for all of the tenant's units.
    const QString rest = QStringLiteral(" from %1, SVACL, SVSTRUKTUR where SVACL.ID_Struktur = "
                                        "SVSTRUKTUR.ID and SVSTRUKTUR.Mandant = :Mandant and "
                                        "SVACL.ObjektTyp = %2 and SVACL.ID_Objekt = %1.ID ");
    // In rest, arg puts the table name into both %1 and the kind into %2; for vehicles the end
    // reads "SVACL.ObjektTyp = 3 and SVACL.ID_Objekt = FAHRZEUGE.ID".
    const struct
    {
        int Art;
        QString Sql;
    } abfragen[] = {
        {SVObjekt::Fahrzeug,
         QStringLiteral("Select SVACL.ID_Struktur, FAHRZEUGE.ID, FAHRZEUGE.VIN, "
                        "FAHRZEUGE.RegLand, FAHRZEUGE.RegNr") +
             rest.arg(QStringLiteral("FAHRZEUGE")).arg(SVObjekt::Fahrzeug)},
        {SVObjekt::Karte, QStringLiteral("Select SVACL.ID_Struktur, KARTEN.ID, KARTEN.Kartentyp, "
                                         "KARTEN.Kartennummer, KARTEN.Nachname, KARTEN.Vorname") +
                              rest.arg(QStringLiteral("KARTEN")).arg(SVObjekt::Karte) +
                              QStringLiteral(" and KARTEN.Kartentyp between 1 and 2 ")},
        {SVObjekt::Benutzergruppe,
         QStringLiteral("Select SVACL.ID_Struktur, SVBENUTZERGRUPPE.ID, "
                        "SVBENUTZERGRUPPE.Gruppe, SVBENUTZERGRUPPE.Bezeichnung, "
                        "SVBENUTZERGRUPPE.Kuerzel") +
             rest.arg(QStringLiteral("SVBENUTZERGRUPPE")).arg(SVObjekt::Benutzergruppe)},
    };
    for (const auto &a : abfragen) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(a.Sql);
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(m_mandant);
        if (!loadList(q, a.Art, false, fehler))
            return false;
    }
    return true;
}

// The left join keeps objects without an SVACL row, for which count gives 0, and having keeps just
// those. The join ignores the tenant, so a public vehicle assigned in another tenant's unit is not
// free here. Each list is replaced, including entries that unsaved moves put there.
bool TSVBaum::LadeFreieObjekte(QString &fehler)
{
    const struct
    {
        int Art;
        const char *Sql;
    } abfragen[] = {
        {SVObjekt::Karte,
         "select KARTEN.ID, KARTEN.Kartentyp, KARTEN.Kartennummer, KARTEN.Nachname, "
         "KARTEN.Vorname, count( SVACL.ID_Objekt ) Anzahl from KARTEN left join SVACL on ( "
         "SVACL.ID_Objekt = KARTEN.ID and SVACL.Objekttyp = 4 ) where ( KARTEN.Mandant = "
         ":Mandant or KARTEN.PublicKarte = 1 ) group by KARTEN.ID, KARTEN.Kartentyp, "
         "KARTEN.Kartennummer, KARTEN.Nachname, KARTEN.Vorname having count( SVACL.ID_Objekt ) "
         "= 0 order by KARTEN.Kartentyp, KARTEN.Nachname, KARTEN.Vorname "},
        {SVObjekt::Fahrzeug,
         "select FAHRZEUGE.ID, FAHRZEUGE.VIN, FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, count( "
         "SVACL.ID_Objekt ) Anzahl from FAHRZEUGE left join SVACL on ( SVACL.ID_Objekt = "
         "FAHRZEUGE.ID and SVACL.Objekttyp = 3 ) where ( FAHRZEUGE.Mandant = :Mandant or "
         "FAHRZEUGE.PublicFahrzeug = 1 ) group by FAHRZEUGE.ID, FAHRZEUGE.VIN, "
         "FAHRZEUGE.RegLand, FAHRZEUGE.RegNr having count( SVACL.ID_Objekt ) = 0 order by "
         "FAHRZEUGE.RegLand, FAHRZEUGE.RegNr "},
        {SVObjekt::Benutzergruppe,
         "select SVBENUTZERGRUPPE.ID, SVBENUTZERGRUPPE.Gruppe, SVBENUTZERGRUPPE.Bezeichnung, "
         "SVBENUTZERGRUPPE.Kuerzel, count( SVACL.ID_Objekt ) Anzahl from SVBENUTZERGRUPPE left "
         "join SVACL on ( SVACL.ID_Objekt = SVBENUTZERGRUPPE.ID and SVACL.Objekttyp = 1 ) "
         "where SVBENUTZERGRUPPE.Mandant = :Mandant group by SVBENUTZERGRUPPE.ID, "
         "SVBENUTZERGRUPPE.Gruppe, SVBENUTZERGRUPPE.Bezeichnung, SVBENUTZERGRUPPE.Kuerzel "
         "having count( SVACL.ID_Objekt ) = 0 order by SVBENUTZERGRUPPE.Gruppe, "
         "SVBENUTZERGRUPPE.Bezeichnung "},
    };
    for (const auto &a : abfragen) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(QString::fromLatin1(a.Sql));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(m_mandant);
        if (!loadList(q, a.Art, true, fehler))
            return false;
    }
    return true;
}

// Level name "Level" and tenant 7 give "Level (7)"; the cut to 50 characters takes from the end,
// so a long name loses the number first.
TObjSVEinheit *TSVBaum::createRoot(const QString &ebenenName)
{
    auto e = std::make_unique<TObjSVEinheit>();
    e->Mandant = m_mandant;
    e->Ebene = 0;
    e->Bezeichnung = QStringLiteral("%1 (%2)").arg(ebenenName).arg(m_mandant).left(50);
    e->ErfDatum = e->UpdDatum = Now();
    m_wurzeln.push_back(std::move(e));
    return m_wurzeln.back().get();
}

TObjSVEinheit *TSVBaum::NeueEinheit(TObjSVEinheit *parent, const QString &name)
{
    if (!parent)
        return nullptr;
    auto e = std::make_unique<TObjSVEinheit>();
    e->Mandant = m_mandant;
    e->Ebene = parent->Ebene + 1;
    e->Bezeichnung = name.left(50);
    e->ErfDatum = e->UpdDatum = Now();
    e->Parent = parent;
    parent->Kinder.push_back(std::move(e));
    return parent->Kinder.back().get();
}

// Prepares a unit for removal but leaves it in the tree for the caller to take out. Verschiebe
// without positions moves whole lists, so all its objects become free. Children are not touched.
void TSVBaum::Entferne(TObjSVEinheit *einheit)
{
    if (einheit->Status != 0)
        m_geloescht.push_back(einheit->ID);
    for (const int art : SVListenArten)
        Verschiebe(art, einheit, false);
}

// Refuses null and units with children. The unit must belong to this tree, as the erase counts on
// finding it.
bool TSVBaum::deleteUnit(TObjSVEinheit *einheit)
{
    if (!einheit || !einheit->Kinder.empty())
        return false;
    // Must come before the erase, which destroys the unit and its lists and leaves the caller's
    // pointer invalid.
    Entferne(einheit);
    auto &geschwister = einheit->Parent ? einheit->Parent->Kinder : m_wurzeln;
    geschwister.erase(std::find_if(geschwister.begin(), geschwister.end(),
                                   [einheit](const auto &k) { return k.get() == einheit; }));
    return true;
}

// Empty positions mean the whole source list, so a caller with nothing selected must not call
// this.
void TSVBaum::Verschiebe(int art, TObjSVEinheit *einheit, bool zurEinheit,
                         const std::vector<int> &positionen)
{
    if (!einheit)
        return;
    TStammListe &quelle = zurEinheit ? Frei(art) : einheit->Liste(art);
    TStammListe &ziel = zurEinheit ? einheit->Liste(art) : Frei(art);
    std::vector<int> pos = positionen;
    if (pos.empty())
        for (int i = 0; i < int(quelle.size()); ++i)
            pos.push_back(i);
    // Positions 3, 1, 3 become 1, 3. With the double left in, the second 3 would take the entry
    // that moved up into that place.
    std::sort(pos.begin(), pos.end());
    pos.erase(std::unique(pos.begin(), pos.end()), pos.end());
    // From the last to the first, so the positions still to come stay valid.
    for (auto it = pos.rbegin(); it != pos.rend(); ++it) {
        if (*it < 0 || *it >= int(quelle.size()))
            continue;
        TObjStamm e = std::move(quelle[std::size_t(*it)]);
        quelle.erase(quelle.begin() + *it);
        e.Status = 0;
        insertEntry(ziel, std::move(e));
    }
    einheit->SetListenStatus(art, 2);
}

// Replaces the whole tree. The old units give their objects to the free lists and their stored IDs
// to m_geloescht, children first, before clearing destroys them. Empty input leaves no units.
void TSVBaum::Importiere(const std::vector<TStrukturZeile> &zeilen)
{
    std::function<void(TObjSVEinheit *)> frei = [&](TObjSVEinheit *e) {
        for (const auto &k : e->Kinder)
            frei(k.get());
        Entferne(e);
    };
    for (const auto &w : m_wurzeln)
        frei(w.get());
    m_wurzeln.clear();
    // Holds the units from the top to the last one added, so its size is the deepest level the
    // next line can take.
    std::vector<TObjSVEinheit *> pfad;
    for (const TStrukturZeile &z : zeilen) {
        // A line that skips levels is pulled up: levels 0, 1, 3 become 0, 1, 2. A level 1 after
        // that shortens the path to the top unit, which becomes its parent.
        const int ebene = std::min<int>(z.Ebene, int(pfad.size()));
        pfad.resize(std::size_t(ebene));
        auto e = std::make_unique<TObjSVEinheit>();
        e->Mandant = m_mandant;
        e->Ebene = ebene;
        e->Bezeichnung = z.Name.left(50);
        e->ErfDatum = e->UpdDatum = Now();
        TObjSVEinheit *roh = e.get();
        if (pfad.empty()) {
            m_wurzeln.push_back(std::move(e));
        } else {
            e->Parent = pfad.back();
            pfad.back()->Kinder.push_back(std::move(e));
        }
        pfad.push_back(roh);
    }
}

// Lists each parent before its children, the order Importiere needs, with levels counted from the
// depth and not read from Ebene. Only level and name go out; Kuerzel, IDs and assignments do not.
std::vector<TStrukturZeile> TSVBaum::ExportZeilen() const
{
    std::vector<TStrukturZeile> zeilen;
    std::function<void(const TObjSVEinheit *, int)> besuche = [&](const TObjSVEinheit *e,
                                                                  int ebene) {
        zeilen.push_back({ebene, e->Bezeichnung});
        for (const auto &k : e->Kinder)
            besuche(k.get(), ebene + 1);
    };
    for (const auto &w : m_wurzeln)
        besuche(w.get(), 0);
    return zeilen;
}
