/*
 * Loads one tenant's units, users, groups and rights from the database and spreads each group's
 * rights down the unit tree, so that most questions are later answered from memory. LadeStruktur
 * clears the old data and reads the units first, then users, groups, access rows and group rights;
 * the rights are handed out from the root only after that. The unique_ptr vectors own the objects,
 * while the ID maps and tree links are bare pointers into them. ReplaceACL turns the units where a
 * user holds a right into an SQL condition; ObjektEinheiten goes back to the database for one
 * object's units.
 */
#include "tu_Struktur.h"

#include "HvbMain.h"
#include "tu_Benutzer.h"

#include <algorithm>

namespace {
int Feld(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QLatin1String(name)).AsInteger();
}
QString Text(const THvbQuery &q, const char *name)
{
    return q.FieldByName(QLatin1String(name)).AsString();
}
} // namespace

tuStrukturBaum::tuStrukturBaum(THvbConnection *connection) : m_connection(connection) {}

tuStrukturBaum::~tuStrukturBaum() = default;

void tuStrukturBaum::SetConnection(THvbConnection *connection)
{
    // The tree keeps the bare pointer and does not own it. ObjektEinheiten opens queries long
    // after the load, so the connection has to live as long as the tree is asked, or be replaced
    // here.
    m_connection = connection;
}

std::unique_ptr<THvbQuery> tuStrukturBaum::NeueQuery(const QString &sql) const
{
    // The query is handed out unopened, so that the caller can fill its parameters before Open. It
    // belongs to the caller and ends with the caller's scope.
    auto q = std::make_unique<THvbQuery>();
    if (m_connection)
        q->SetConnection(m_connection);
    else
        q->SetDatabaseName(QStringLiteral("dbHVABS"));
    q->SetSQL(sql);
    return q;
}

void tuStrukturBaum::Leeren()
{
    // The root and the maps point into the vectors cleared here, so all containers are emptied
    // together; leaving one out would keep pointers to freed objects or IDs of the former load.
    // m_sv and m_mandant are left alone, because LadeStruktur has already set them when it calls
    // this.
    m_wurzel = nullptr;
    m_einheiten.clear();
    m_benutzer.clear();
    m_gruppen.clear();
    m_gruppenrechte.clear();
    m_einheitNachId.clear();
    m_benutzerNachId.clear();
    m_gruppeNachId.clear();
    m_rechteNachGruppe.clear();
    m_gruppenNachEinheit.clear();
    m_benutzerMitRechten.clear();
}

bool tuStrukturBaum::LadeStruktur(int mandant)
{
    tuEinstellungen einstellungen(m_connection);
    // Reset first, so that no setting of the tenant loaded before can remain in a field that is
    // not filled again.
    m_sv = TRecEinstellungenSV();
    einstellungen.GetSVEinstellungen(mandant, m_sv);
    m_mandant = mandant;
    // Comes before the test of Aktiv: changing to a tenant without structure administration must
    // also drop the former tenant's tree.
    Leeren();
    if (!m_sv.Aktiv)
        return true;
    // The order counts: the second step looks up the units read by the first and starts at the
    // root found there.
    if (!LadeStrukturEinheiten(mandant) || !LadeBenutzerUndRechte(mandant)) {
        // A failed query can leave half-filled containers. After this the tree is empty but
        // m_sv.Aktiv is still true, so GetACLWhere answers with a condition that no row meets.
        Leeren();
        return false;
    }
    return true;
}

bool tuStrukturBaum::LadeStrukturEinheiten(int mandant)
{
    auto q = NeueQuery(QStringLiteral("SELECT ID, MANDANT, EBENE, ID_PARENT, BEZEICHNUNG, KUERZEL "
                                      "FROM SVSTRUKTUR WHERE MANDANT=:PMANDANT"));
    q->ParamByName(QStringLiteral("PMANDANT")).SetAsInteger(mandant);
    if (!q->Open())
        return false;
    for (; !q->Eof(); q->Next()) {
        auto e = std::make_unique<tuStrukturBlatt>();
        e->ID = Feld(*q, "ID");
        e->Mandant = Feld(*q, "MANDANT");
        e->Ebene = Feld(*q, "EBENE");
        e->ID_Parent = Feld(*q, "ID_PARENT");
        e->Bezeichnung = Text(*q, "BEZEICHNUNG");
        e->Kuerzel = Text(*q, "KUERZEL");
        // The address stays valid after the move, since the unit lies on the heap and only its
        // owner goes into the vector. For a repeated ID, emplace keeps the first unit.
        m_einheitNachId.emplace(e->ID, e.get());
        m_einheiten.push_back(std::move(e));
    }
    // The first unit read with parent -1 becomes the root; further ones stay in m_einheiten but
    // are not linked to it. With no such unit m_wurzel stays null and no rights are handed out.
    for (const auto &e : m_einheiten)
        if (e->ID_Parent == -1) {
            m_wurzel = e.get();
            break;
        }
    // The children of a unit are the units naming it as parent, in the order read; a unit whose
    // parent is not loaded is never reached from the root.
    for (const auto &e : m_einheiten) {
        if (e.get() == m_wurzel || e->ID_Parent == -1)
            continue;
        // Linking needs its own pass, because a child's row may be read before its parent's. A
        // unit naming itself as parent is not linked. Each unit hangs under at most one parent and
        // the root under none, so the recursive walks from the root come to an end.
        const auto parent = m_einheitNachId.find(e->ID_Parent);
        if (parent != m_einheitNachId.end() && parent->second != e.get())
            parent->second->Kinder.push_back(e.get());
    }
    return true;
}

bool tuStrukturBaum::LadeBenutzerUndRechte(int mandant)
{
    // Read without a tenant condition, unlike the groups below; the membership rows decide which
    // users count for this tenant.
    auto benutzer = NeueQuery(QStringLiteral("SELECT ID, MANDANT, BENUTZER, BESCHREIBUNG, "
                                             "NACHNAME, VORNAME FROM BENUTZER ORDER BY BENUTZER"));
    if (!benutzer->Open())
        return false;
    for (; !benutzer->Eof(); benutzer->Next()) {
        auto b = std::make_unique<tuBenutzerItem>();
        b->ID = Feld(*benutzer, "ID");
        b->Mandant = Feld(*benutzer, "MANDANT");
        b->Benutzer = Text(*benutzer, "BENUTZER");
        b->Beschreibung = Text(*benutzer, "BESCHREIBUNG");
        b->Nachname = Text(*benutzer, "NACHNAME");
        b->Vorname = Text(*benutzer, "VORNAME");
        m_benutzerNachId.emplace(b->ID, b.get());
        m_benutzer.push_back(std::move(b));
    }

    auto gruppen = NeueQuery(QStringLiteral("SELECT ID, MANDANT, GRUPPE, BEZEICHNUNG, KUERZEL FROM "
                                            "SVBENUTZERGRUPPE WHERE MANDANT=:PMANDANT ORDER BY "
                                            "GRUPPE"));
    gruppen->ParamByName(QStringLiteral("PMANDANT")).SetAsInteger(mandant);
    if (!gruppen->Open())
        return false;
    for (; !gruppen->Eof(); gruppen->Next()) {
        auto g = std::make_unique<tuBenutzergruppeItem>();
        g->ID = Feld(*gruppen, "ID");
        g->Mandant = Feld(*gruppen, "MANDANT");
        g->Gruppe = Feld(*gruppen, "GRUPPE");
        g->Bezeichnung = Text(*gruppen, "BEZEICHNUNG");
        g->Kuerzel = Text(*gruppen, "KUERZEL");
        m_gruppeNachId.emplace(g->ID, g.get());
        m_gruppen.push_back(std::move(g));
    }

    // Members and the groups of the units: the rows of both kinds are read at once and kept in
    // the order the database returns them for each container.
    auto acl = NeueQuery(QStringLiteral("SELECT ID_STRUKTUR, OBJEKTTYP, ID_OBJEKT FROM SVACL WHERE "
                                        "OBJEKTTYP=1 OR OBJEKTTYP=2"));
    if (!acl->Open())
        return false;
    for (; !acl->Eof(); acl->Next()) {
        // What ID_STRUKTUR means depends on the type. A row (7, 1, 3) attaches group 3 to unit 7,
        // while a row (3, 2, 12) makes user 12 a member of group 3.
        const int container = Feld(*acl, "ID_STRUKTUR");
        const int typ = Feld(*acl, "OBJEKTTYP");
        const int objekt = Feld(*acl, "ID_OBJEKT");
        if (typ == svoGruppeBenutzer) {
            // The access rows are read for all tenants, so a row whose group or user was not
            // loaded is dropped here.
            const auto g = m_gruppeNachId.find(container);
            const auto b = m_benutzerNachId.find(objekt);
            if (g != m_gruppeNachId.end() && b != m_benutzerNachId.end())
                g->second->Mitglieder.push_back(b->second);
        } else if (m_einheitNachId.count(container)) {
            // Only the unit is checked here; an ID without a loaded group is passed over later in
            // LadeGruppenZuordnung.
            m_gruppenNachEinheit[container].push_back(objekt);
        }
    }

    auto rechte = NeueQuery(QStringLiteral(
        "SELECT SVMETHODENRELATION.ID_OBJEKT AS ID_OBJEKT, SVMETHODENRELATION.ID_METHODE AS "
        "ID_METHODE, SVMETHODE.GRUPPE AS GRUPPE, SVMETHODE.RECHT AS RECHT, SVMETHODE.BESCHREIBUNG "
        "AS BESCHREIBUNG, SVMETHODE.KUERZEL AS KUERZEL FROM SVMETHODENRELATION, "
        "SVMETHODE WHERE SVMETHODENRELATION.ID_METHODE = SVMETHODE.ID AND "
        "SVMETHODENRELATION.OBJEKTTYP = 1 ORDER BY SVMETHODENRELATION.ID_OBJEKT, "
        "SVMETHODE.GRUPPE, SVMETHODE.RECHT"));
    if (!rechte->Open())
        return false;
    for (; !rechte->Eof(); rechte->Next()) {
        auto r = std::make_unique<tuRechteItem>();
        r->ID_Gruppe = Feld(*rechte, "ID_OBJEKT");
        r->ID_Methode = Feld(*rechte, "ID_METHODE");
        r->Gruppe = Feld(*rechte, "GRUPPE");
        r->Recht = Feld(*rechte, "RECHT");
        r->Beschreibung = Text(*rechte, "BESCHREIBUNG");
        r->Kuerzel = Text(*rechte, "KUERZEL");
        // This query has no tenant condition either. Rights of groups not loaded are still kept in
        // m_gruppenrechte but get no entry in the index, so VererbeGruppe does not meet them.
        if (m_gruppeNachId.count(r->ID_Gruppe)) {
            auto &liste = m_rechteNachGruppe[r->ID_Gruppe];
            // A method given twice to one group gives its members one item per unit.
            if (std::none_of(liste.begin(), liste.end(),
                             [&](const tuRechteItem *x) { return x->ID_Methode == r->ID_Methode; }))
                liste.push_back(r.get());
        }
        m_gruppenrechte.push_back(std::move(r));
    }

    // Needs all the lists read above. SammleBenutzer has to come second, since it reads the
    // Gruppen lists that the first call fills.
    if (m_wurzel) {
        LadeGruppenZuordnung(m_wurzel);
        SammleBenutzer();
    }
    return true;
}

void tuStrukturBaum::removeRights(tuStrukturBlatt *einheit, const std::vector<int> &benutzer)
{
    // The list must be sorted in ascending order, as binary_search relies on it. The whole subtree
    // is cleared, because VererbeGruppe had copied the items into every unit below.
    std::erase_if(einheit->Rechte, [&](const tuBenutzerRechteItem &r) {
        return std::binary_search(benutzer.begin(), benutzer.end(), r.ID_Benutzer);
    });
    for (tuStrukturBlatt *kind : einheit->Kinder)
        removeRights(kind, benutzer);
}

void tuStrukturBaum::LadeGruppenZuordnung(tuStrukturBlatt *einheit)
{
    // Works from the top down, so the lower attachment wins. Say group 1 is attached to the root
    // and group 2 to a unit below, both with user 5: the root's call puts group 1's rights into
    // both units, then the lower unit's call takes user 5's items out there and puts in those of
    // group 2. In the root user 5 keeps group 1's rights.
    const auto zugeordnet = m_gruppenNachEinheit.find(einheit->ID);
    if (zugeordnet != m_gruppenNachEinheit.end()) {
        for (const int id : zugeordnet->second) {
            const auto g = m_gruppeNachId.find(id);
            if (g == m_gruppeNachId.end())
                continue;
            // A group attached here replaces, for its members, what they held from above.
            // Only members who hold items somewhere can hold some below this unit.
            std::vector<int> mitglieder;
            mitglieder.reserve(g->second->Mitglieder.size());
            // Skipping users without items saves walking the subtree for nothing. A group that has
            // no rights of its own still gets this far, so attaching it takes from its members
            // what they held here and below.
            for (const tuBenutzerItem *b : g->second->Mitglieder)
                if (m_benutzerMitRechten.count(b->ID))
                    mitglieder.push_back(b->ID);
            if (!mitglieder.empty()) {
                std::sort(mitglieder.begin(), mitglieder.end());
                removeRights(einheit, mitglieder);
            }
            VererbeGruppe(einheit, g->second);
        }
    }
    for (tuStrukturBlatt *kind : einheit->Kinder)
        LadeGruppenZuordnung(kind);
}

void tuStrukturBaum::VererbeGruppe(tuStrukturBlatt *einheit, tuBenutzergruppeItem *gruppe)
{
    // A group attached to a unit and again further down reaches the lower unit twice but is listed
    // there once.
    if (std::find(einheit->Gruppen.begin(), einheit->Gruppen.end(), gruppe) ==
        einheit->Gruppen.end())
        einheit->Gruppen.push_back(gruppe);
    const auto rechte = m_rechteNachGruppe.find(gruppe->ID);
    if (rechte != m_rechteNachGruppe.end()) {
        // The members' items of this group were removed just before (removeRights), and the
        // group's methods are unique: no item can be there already.
        einheit->Rechte.reserve(einheit->Rechte.size() +
                                rechte->second.size() * gruppe->Mitglieder.size());
        // Recorded so that a group handled later knows these users have items to remove; a user
        // missing from this set would keep the old items beside the new ones.
        for (const tuBenutzerItem *m : gruppe->Mitglieder)
            m_benutzerMitRechten.insert(m->ID);
        // One item is made for each pair of right and member: 3 rights and 4 members give 12 items
        // in every unit of the subtree. Each item points to its tuRechteItem, which
        // m_gruppenrechte keeps alive until Leeren.
        for (const tuRechteItem *r : rechte->second)
            for (const tuBenutzerItem *m : gruppe->Mitglieder)
                einheit->Rechte.push_back(
                    {m->ID, gruppe->ID, r->ID_Methode, r->Gruppe, r->Recht, r});
    }
    for (tuStrukturBlatt *kind : einheit->Kinder)
        VererbeGruppe(kind, gruppe);
}

void tuStrukturBaum::SammleBenutzer()
{
    // removeRights does not touch Gruppen, so a user is listed here through an inherited group
    // even where the items from that group were replaced. Units not reached from the root have no
    // groups and get an empty list.
    for (const auto &e : m_einheiten) {
        e->Benutzer.clear();
        for (const tuBenutzergruppeItem *g : e->Gruppen)
            for (tuBenutzerItem *b : g->Mitglieder)
                if (std::find(e->Benutzer.begin(), e->Benutzer.end(), b) == e->Benutzer.end())
                    e->Benutzer.push_back(b);
    }
}

// --- questions -------------------------------------------------------------------------------

std::vector<const tuStrukturBlatt *>
tuStrukturBaum::GetEinheitenMitRecht(int benutzerId, int gruppe, int recht) const
{
    std::vector<const tuStrukturBlatt *> liste;
    // Inherited rights are already stored in each unit, so its own items are enough and no parent
    // has to be asked.
    for (const auto &e : m_einheiten)
        if (std::any_of(e->Rechte.begin(), e->Rechte.end(), [&](const tuBenutzerRechteItem &r) {
                return r.ID_Benutzer == benutzerId && r.Gruppe == gruppe && r.Recht == recht;
            }))
            liste.push_back(e.get());
    return liste;
}

QString tuStrukturBaum::GetACLWhere(const QString &alias, int objektTyp, int benutzerId, int gruppe,
                                    int recht) const
{
    const auto einheiten = GetEinheitenMitRecht(benutzerId, gruppe, recht);
    // No unit must mean no rows. Leaving the condition out instead would select everything.
    if (einheiten.empty())
        return QStringLiteral("(") + QStringLiteral("0=1") + QStringLiteral(")");
    // The table is named as the FROM part names it: server databases may tell the case of
    // table names apart.
    QStringList teile;
    for (const tuStrukturBlatt *e : einheiten)
        teile << QStringLiteral("SVACL.ID_Struktur=%1").arg(e->ID);
    // With object type 3, alias F and units 7 and 9 the result is (SVACL.ObjektTyp=3 and
    // SVACL.ID_Objekt=F.ID and (SVACL.ID_Struktur=7 or SVACL.ID_Struktur=9)). The inner brackets
    // keep the or parts from escaping the type and ID tests.
    return QStringLiteral("(") +
           QStringLiteral("SVACL.ObjektTyp=%1 and SVACL.ID_Objekt=%2.ID and (")
               .arg(objektTyp)
               .arg(alias) +
           teile.join(QStringLiteral(" or ")) + QStringLiteral(")") + QStringLiteral(")");
}

QString tuStrukturBaum::ReplaceACL(const QString &select, const QString &fromPlatzhalter,
                                   const QString &wherePlatzhalter, const QString &fromPrefix,
                                   const QString &fromSuffix, const QString &wherePrefix,
                                   const QString &whereSuffix, const QString &alias, int objektTyp,
                                   int benutzerId, int gruppe, int recht) const
{
    // An empty placeholder counts as absent; indexOf would find an empty text at position 0.
    const qsizetype from = fromPlatzhalter.isEmpty() ? -1 : select.indexOf(fromPlatzhalter);
    const qsizetype where = wherePlatzhalter.isEmpty() ? -1 : select.indexOf(wherePlatzhalter);
    if (where < 0)
        return select;
    const bool aktiv = IsStrukturverwaltungAktiv();
    QString result = select;
    // The WHERE part is replaced first because it lies further back: with placeholders at 20 and
    // 60, a change at 60 leaves position 20 valid, while the other order would shift the second
    // one.
    result.replace(where, wherePlatzhalter.size(),
                   aktiv ? wherePrefix + GetACLWhere(alias, objektTyp, benutzerId, gruppe, recht) +
                               whereSuffix
                         : QString());
    if (from >= 0 && from < where)
        result.replace(from, fromPlatzhalter.size(),
                       aktiv ? fromPrefix + QStringLiteral("SVACL") + fromSuffix : QString());
    return result;
}

QString tuStrukturBaum::ReplaceACL(const QString &select, const QString &alias, int objektTyp,
                                   int benutzerId, int gruppe, int recht) const
{
    // The "and" carries no blanks. The condition begins with a bracket, so "and(" is complete, but
    // the select must have a blank or bracket before {WHEREACL}.
    return ReplaceACL(select, QStringLiteral("{FROMACL}"), QStringLiteral("{WHEREACL}"),
                      QStringLiteral(","), QString(), QStringLiteral("and"), QString(), alias,
                      objektTyp, benutzerId, gruppe, recht);
}

std::vector<int> tuStrukturBaum::ObjektEinheiten(int objektTyp, int objektId)
{
    std::vector<int> liste;
    auto q = NeueQuery(QStringLiteral("SELECT ID_STRUKTUR FROM SVACL WHERE OBJEKTTYP=:POBJEKTTYP "
                                      "AND ID_OBJEKT=:PID_OBJEKT"));
    q->ParamByName(QStringLiteral("POBJEKTTYP")).SetAsInteger(objektTyp);
    q->ParamByName(QStringLiteral("PID_OBJEKT")).SetAsInteger(objektId);
    // A failed query gives the same empty list as an object without units, so the callers then
    // find no rights and no path.
    if (q->Open())
        for (; !q->Eof(); q->Next())
            liste.push_back(Feld(*q, "ID_STRUKTUR"));
    return liste;
}

TRechteListe tuStrukturBaum::GetObjektRechte(int objektTyp, int benutzerId, int objektId,
                                             int gruppe, int recht)
{
    TRechteListe liste;
    for (const int id : ObjektEinheiten(objektTyp, objektId)) {
        // The rows may name units that are not in the loaded tree; these give no rights.
        const tuStrukturBlatt *e = FindEinheit(id);
        if (!e)
            continue;
        for (const tuBenutzerRechteItem &r : e->Rechte)
            if (r.ID_Benutzer == benutzerId && (gruppe == -1 || r.Gruppe == gruppe) &&
                (recht == -1 || r.Recht == recht))
                liste.push_back(&r);
    }
    return liste;
}

bool tuStrukturBaum::HatRecht(const TRechteListe &liste, int benutzerId, int gruppe, int recht)
{
    // Here -1 is no wildcard as it is in GetObjektRechte: group and number are compared exactly.
    return std::any_of(liste.begin(), liste.end(), [&](const tuBenutzerRechteItem *r) {
        return r->ID_Benutzer == benutzerId && r->Gruppe == gruppe && r->Recht == recht;
    });
}

QStringList tuStrukturBaum::GetStrukturPfad(int objektTyp, int benutzerId, int objektId)
{
    const std::vector<int> einheiten = ObjektEinheiten(objektTyp, objektId);
    if (einheiten.empty())
        return {};
    // The first unit's path is the fallback when the user holds no right in any of the units.
    // Otherwise the last match wins: for units 4, 7 and 9 with rights in 4 and 7, the path of 7 is
    // returned.
    QStringList pfad = GetPfadNamen(einheiten.front());
    for (const int id : einheiten) {
        const tuStrukturBlatt *e = FindEinheit(id);
        if (e &&
            std::any_of(e->Rechte.begin(), e->Rechte.end(),
                        [&](const tuBenutzerRechteItem &r) { return r.ID_Benutzer == benutzerId; }))
            pfad = GetPfadNamen(id);
    }
    return pfad;
}

std::vector<const tuStrukturBlatt *> tuStrukturBaum::GetPfad(int einheitId) const
{
    std::vector<const tuStrukturBlatt *> pfad;
    // Up to the root; a loop in the parent IDs ends where a unit comes again.
    for (const tuStrukturBlatt *e = FindEinheit(einheitId); e; e = FindEinheit(e->ID_Parent)) {
        if (std::find(pfad.begin(), pfad.end(), e) != pfad.end())
            break;
        pfad.push_back(e);
        // Stops at the root without looking up -1. If a parent is not loaded, FindEinheit ends the
        // loop and the path starts at the topmost unit found.
        if (e->ID_Parent == -1)
            break;
    }
    std::reverse(pfad.begin(), pfad.end());
    return pfad;
}

QStringList tuStrukturBaum::GetPfadNamen(int einheitId) const
{
    QStringList namen;
    for (const tuStrukturBlatt *e : GetPfad(einheitId))
        namen << e->Bezeichnung;
    return namen;
}

const tuStrukturBlatt *tuStrukturBaum::FindEinheit(int id) const
{
    const auto it = m_einheitNachId.find(id);
    return it == m_einheitNachId.end() ? nullptr : it->second;
}

const tuBenutzerItem *tuStrukturBaum::FindBenutzer(int id) const
{
    const auto it = m_benutzerNachId.find(id);
    return it == m_benutzerNachId.end() ? nullptr : it->second;
}

const tuBenutzergruppeItem *tuStrukturBaum::FindGruppe(int id) const
{
    const auto it = m_gruppeNachId.find(id);
    return it == m_gruppeNachId.end() ? nullptr : it->second;
}

tuStrukturBaum *GetStrukturBaum()
{
    static tuStrukturBaum baum;
    return &baum;
}

bool LoadUserRights(THvbConnection *connection, tuBenutzer *benutzer, int mandant, TObjACL &acl)
{
    tuStrukturBaum *baum = GetStrukturBaum();
    baum->SetConnection(connection);
    // Loads anew on each call, so rights lists and unit pointers taken from the shared tree
    // earlier are invalid afterwards.
    baum->LadeStruktur(mandant);
    const bool aktiv = baum->IsStrukturverwaltungAktiv();
    acl.LadeRechte(aktiv ? benutzer : nullptr, mandant);
    return aktiv;
}

AccessListFilter MakeAccessListFilter(const tuStrukturBaum &baum, int benutzerId)
{
    if (!baum.IsStrukturverwaltungAktiv())
        return {};
    // The tree is captured by reference and asked at each call, so the filter follows a later
    // reload of the same tree. The user ID is fixed when the filter is made.
    return AccessListFilter([&baum, benutzerId](const QString &select, const QString &alias,
                                                int objektTyp, int gruppe, int recht) {
        return baum.ReplaceACL(select, alias, objektTyp, benutzerId, gruppe, recht);
    });
}
