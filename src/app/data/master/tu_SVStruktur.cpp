/*
 * Gives the tables of the structure administration their column lists, SQL, record defaults and
 * error codes. Two of them have a record number and describe their fields through a static column
 * list, while the two relation tables write out their own SQL because a row is found only by its
 * three key columns. A relation object therefore remembers the key it last read or successfully
 * updated, so that an update can change the key itself. The sequence is reading, which fills
 * fields and remembered key, then changing fields, then updating, which binds new values and old
 * key side by side. A free function at the end creates the tables a database lacks.
 */
#include "tu_SVStruktur.h"

#include "fo_DM_tables.h"
#include "tu_hlib.h"

namespace {

using RS = TRecStruktur;
const Columns<RS> &StrukturSpalten()
{
    using C = Column<RS>;
    // Built on the first call and kept for the life of the program, so the reference handed out
    // stays valid and every tuStruktur object shares one list.
    static const Columns<RS> spalten = {
        C::integer("Mandant", &RS::Mandant),          C::integer("Ebene", &RS::Ebene),
        C::integer("ID_Parent", &RS::ID_Parent),      C::text("Bezeichnung", &RS::Bezeichnung, 50),
        C::text("Kuerzel", &RS::Kuerzel, 15),         C::dateTime("ErfDatum", &RS::ErfDatum),
        C::text("ErfBenutzer", &RS::ErfBenutzer, 10), C::dateTime("UpdDatum", &RS::UpdDatum),
        C::text("UpdBenutzer", &RS::UpdBenutzer, 10),
    };
    return spalten;
}

using RG = TRecBenutzerGruppe;
const Columns<RG> &GruppenSpalten()
{
    using C = Column<RG>;
    // Kuerzel is declared with 10 here but with 15 in the list for units, so the two lists are not
    // interchangeable although most of their names match.
    static const Columns<RG> spalten = {
        C::integer("Mandant", &RG::Mandant),          C::integer("Gruppe", &RG::Gruppe),
        C::text("Bezeichnung", &RG::Bezeichnung, 50), C::text("Kuerzel", &RG::Kuerzel, 10),
        C::dateTime("ErfDatum", &RG::ErfDatum),       C::text("ErfBenutzer", &RG::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &RG::UpdDatum),       C::text("UpdBenutzer", &RG::UpdBenutzer, 10),
    };
    return spalten;
}

/** A failed write of a keyless relation row: -9 for a lock, else -2. */
void SchreibfehlerCode(TuAbsFBasis &t)
{
    // Success and a lock pass through untouched, so a caller can still tell a row that is busy
    // from a write that failed.
    if (t.GetFehlercode() != 0 && t.GetFehlercode() != TuFehler::Gesperrt) {
        // The text is taken before the code is replaced and put back afterwards, so the database's
        // own reason survives. The new code covers every failure other than a lock, not just a
        // duplicate key, which leaves this text as the only detail about the cause.
        const QString text = t.GetFehlertext();
        t.SetFehlercode(TuFehler::BereitsVorhanden);
        t.SetFehlertext(text);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
tuStruktur::tuStruktur(THvbConnection *connection)
{
    SetConnection(connection);
    // Runs in this constructor because virtual calls made during construction reach only the
    // overrides of the class whose constructor is running; from a base constructor those of
    // tuStruktur would not be used.
    Initialize();
}

const Columns<TRecStruktur> &tuStruktur::columns() const
{
    return StrukturSpalten();
}

void tuStruktur::InitSatz()
{
    ID = 0;
    // Assigning a fresh record brings back the defaults of the struct, including the -1 in Ebene
    // and ID_Parent that a plain zero fill would lose.
    Rec = TRecStruktur();
    Rec.ErfDatum = Now();
    // Copied rather than read from the clock again, so a new row has exactly equal creation and
    // change dates.
    Rec.UpdDatum = Rec.ErfDatum;
}

// ---------------------------------------------------------------------------------------------
tuBenutzerGruppe::tuBenutzerGruppe(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

const Columns<TRecBenutzerGruppe> &tuBenutzerGruppe::columns() const
{
    return GruppenSpalten();
}

void tuBenutzerGruppe::InitSatz()
{
    ID = 0;
    Rec = TRecBenutzerGruppe();
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
    Rec.ErfBenutzer = Rec.UpdBenutzer = QStringLiteral("SYS999");
}

// Unlike InitSatz this keeps Mandant, Bezeichnung and Kuerzel. After clearing group 4 of tenant 2,
// the record still belongs to tenant 2 and has its texts, but has ID 0 and Gruppe 0 and so no
// longer points at the old row.
void tuBenutzerGruppe::ClearSatz()
{
    ID = 0;
    Rec.Gruppe = 0;
    Rec.ErfDatum = Now();
    Rec.UpdDatum = Rec.ErfDatum;
    Rec.ErfBenutzer = Rec.UpdBenutzer = QStringLiteral("SYS999");
}

void tuBenutzerGruppe::GetSatz(THvbQuery &query)
{
    ColumnTable<TRecBenutzerGruppe>::GetSatz(query);
    // Changes only the record in memory; the stored short name keeps its case until the row is
    // written again.
    Rec.Kuerzel = Rec.Kuerzel.toUpper();
}

void tuBenutzerGruppe::BeforeDelete()
{
    // Works on the current ID, so the group to be deleted must be the one loaded in this object.
    LoescheMitglieder();
    if (GetFehlercode() != 0)
        SetFehlercode(TuFehler::Referenzdaten);
}

int tuBenutzerGruppe::GetMaxGruppe(int mandant)
{
    TableQuery a(*this, QStringLiteral("Select max( Gruppe ) LastGruppe from SVBENUTZERGRUPPE "
                                       "where Mandant = :Mandant "));
    a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    // An aggregate without grouping returns one row even when the tenant has no groups, with a
    // null maximum. The end-of-data test therefore does not catch that case; it is GetFeldInteger
    // that turns the null into a number.
    if (!a.q.Open() || a.q.Eof())
        return 0;
    return GetFeldInteger(a.q, QStringLiteral("LastGruppe"));
}

void tuBenutzerGruppe::LoescheMitglieder()
{
    SetFehlercode(0);
    // The kind must be part of the condition because ID_Struktur holds a group ID for kind 2 but a
    // unit ID for kinds 1, 3 and 4. Without it, removing the members of group 7 would also empty
    // unit 7.
    TableQuery a(*this, QStringLiteral("Delete from SVACL where ID_Struktur = :ID and "
                                       "ObjektTyp = 2 "));
    a.q.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    if (!execInAutoTransaction(a.q, QStringLiteral("tuBenutzerGruppe.LoescheMitglieder:"))) {
        const QString text = GetFehlertext();
        SetFehlercode(TuFehler::Referenzdaten);
        SetFehlertext(text);
    }
}

// ---------------------------------------------------------------------------------------------
tuACL::tuACL(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
    // SVACL has no ID column in any of the statements below, so no record number may be generated
    // for a new row.
    AutoID = false;
}

QString tuACL::GetSelectSQL()
{
    return QStringLiteral("Select * from SVACL where ID_Struktur = :ID_Struktur and ObjektTyp = "
                          ":ObjektTyp and ID_Objekt = :ID_Objekt ");
}

QString tuACL::GetUpdateSQL()
{
    // The key columns appear twice, as new values in the set list and as OLD_ parameters in the
    // condition, which lets one statement move a row to another key.
    return QStringLiteral("UPDATE SVACL Set ID_Struktur = :ID_Struktur, ObjektTyp = :ObjektTyp, "
                          "ID_Objekt = :ID_Objekt, ObjektStatus = :ObjektStatus, StammTyp = "
                          ":StammTyp, ID_Stamm = :ID_Stamm where ID_Struktur = :OLD_ID_Struktur "
                          "and ObjektTyp = :OLD_ObjektTyp and ID_Objekt = :OLD_ID_Objekt ");
}

QString tuACL::GetInsertSQL()
{
    return QStringLiteral("INSERT INTO SVACL ( ID_Struktur, ObjektTyp, ID_Objekt, ObjektStatus, "
                          "StammTyp, ID_Stamm ) values ( :ID_Struktur, :ObjektTyp, :ID_Objekt, "
                          ":ObjektStatus, :StammTyp, :ID_Stamm ) ");
}

QString tuACL::GetDeleteSQL()
{
    return QStringLiteral("Delete from SVACL where ID_Struktur = :ID_Struktur and ObjektTyp = "
                          ":ObjektTyp and ID_Objekt = :ID_Objekt ");
}

void tuACL::InitSatz()
{
    ID = 0;
    ID_Struktur = ObjektTyp = ID_Objekt = 0;
    StammTyp = ID_Stamm = ObjektStatus = -1;
    // A remembered kind of 0 marks the object as not read from the database; SetPrimary depends on
    // this.
    m_altStruktur = m_altTyp = m_altObjekt = 0;
}

void tuACL::GetSatz(THvbQuery &query)
{
    ID_Struktur = GetFeldInteger(query, QStringLiteral("ID_Struktur"));
    ObjektTyp = GetFeldInteger(query, QStringLiteral("ObjektTyp"));
    ID_Objekt = GetFeldInteger(query, QStringLiteral("ID_Objekt"));
    StammTyp = GetFeldInteger(query, QStringLiteral("StammTyp"));
    ID_Stamm = GetFeldInteger(query, QStringLiteral("ID_Stamm"));
    ObjektStatus = GetFeldInteger(query, QStringLiteral("ObjektStatus"));
    // Must follow the reading of the fields, as it records the key under which the row is stored
    // now, before a caller changes anything.
    m_altStruktur = ID_Struktur;
    m_altTyp = ObjektTyp;
    m_altObjekt = ID_Objekt;
    SetFehlercode(0);
}

void tuACL::SetSatz(THvbQuery &query)
{
    query.ParamByName(QStringLiteral("ID_Struktur")).SetAsInteger(ID_Struktur);
    query.ParamByName(QStringLiteral("ObjektTyp")).SetAsInteger(ObjektTyp);
    query.ParamByName(QStringLiteral("ID_Objekt")).SetAsInteger(ID_Objekt);
    query.ParamByName(QStringLiteral("ObjektStatus")).SetAsInteger(ObjektStatus);
    query.ParamByName(QStringLiteral("StammTyp")).SetAsInteger(StammTyp);
    query.ParamByName(QStringLiteral("ID_Stamm")).SetAsInteger(ID_Stamm);
    SetFehlercode(0);
}

// Serves all statements that address a row and tells the update from the others by its OLD_
// parameters. Example: a row read as (5, 2, 17) whose ID_Struktur is then set to 8 is updated to 8
// where the key is still (5, 2, 17), whereas a select or delete at that moment would look for (8,
// 2, 17).
void tuACL::SetPrimary(THvbQuery &query)
{
    if (query.SQLText().contains(QStringLiteral(":OLD_ID_Struktur"))) {
        // The member kinds start at 1, so 0 can stand for "nothing read". An update without a
        // previous read then uses the current fields as the old key, which leaves the key
        // unchanged.
        const bool gelesen = m_altTyp != 0;
        query.ParamByName(QStringLiteral("OLD_ID_Struktur"))
            .SetAsInteger(gelesen ? m_altStruktur : ID_Struktur);
        query.ParamByName(QStringLiteral("OLD_ObjektTyp"))
            .SetAsInteger(gelesen ? m_altTyp : ObjektTyp);
        query.ParamByName(QStringLiteral("OLD_ID_Objekt"))
            .SetAsInteger(gelesen ? m_altObjekt : ID_Objekt);
    } else {
        query.ParamByName(QStringLiteral("ID_Struktur")).SetAsInteger(ID_Struktur);
        query.ParamByName(QStringLiteral("ObjektTyp")).SetAsInteger(ObjektTyp);
        query.ParamByName(QStringLiteral("ID_Objekt")).SetAsInteger(ID_Objekt);
    }
    SetFehlercode(0);
}

void tuACL::InsertSatz()
{
    TuAbsFBasis::InsertSatz();
    SchreibfehlerCode(*this);
}

void tuACL::UpdateSatz()
{
    TuAbsFBasis::UpdateSatz();
    SchreibfehlerCode(*this);
    // After success the row is stored under the new key, so a second update must search for that
    // one: moving from unit 5 to 8 and then to 9 needs 8 as the old value. After a failure the row
    // still has its former key, which is therefore kept.
    if (GetFehlercode() == 0) {
        m_altStruktur = ID_Struktur;
        m_altTyp = ObjektTyp;
        m_altObjekt = ID_Objekt;
    }
}

// ---------------------------------------------------------------------------------------------
tuMethodenRelation::tuMethodenRelation(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
    AutoID = false;
}

QString tuMethodenRelation::GetSelectSQL()
{
    return QStringLiteral("Select * from SVMETHODENRELATION where ObjektTyp = :ObjektTyp and "
                          "ID_Objekt = :ID_Objekt and ID_Methode = :ID_Methode ");
}

QString tuMethodenRelation::GetUpdateSQL()
{
    // Setting and searching use separate parameters here too, so a right can be moved to another
    // group or method without deleting and inserting it.
    return QStringLiteral("UPDATE SVMETHODENRELATION Set ObjektTyp = :ObjektTyp, ID_Objekt = "
                          ":ID_Objekt, ID_Methode = :ID_Methode, Allowed = :Allowed where "
                          "ObjektTyp = :OLD_ObjektTyp and ID_Objekt = :OLD_ID_Objekt and "
                          "ID_Methode = :OLD_ID_Methode ");
}

QString tuMethodenRelation::GetInsertSQL()
{
    return QStringLiteral("INSERT INTO SVMETHODENRELATION ( ObjektTyp, ID_Objekt, ID_Methode, "
                          "Allowed ) values ( :ObjektTyp, :ID_Objekt, :ID_Methode, :Allowed ) ");
}

QString tuMethodenRelation::GetDeleteSQL()
{
    return QStringLiteral("Delete from SVMETHODENRELATION where ObjektTyp = :ObjektTyp and "
                          "ID_Objekt = :ID_Objekt and ID_Methode = :ID_Methode ");
}

void tuMethodenRelation::InitSatz()
{
    ID = 0;
    ObjektTyp = ID_Objekt = ID_Methode = 0;
    // A new relation row grants its method unless the caller changes this value.
    Allowed = 1;
    m_altTyp = m_altObjekt = m_altMethode = 0;
}

void tuMethodenRelation::GetSatz(THvbQuery &query)
{
    ObjektTyp = GetFeldInteger(query, QStringLiteral("ObjektTyp"));
    ID_Objekt = GetFeldInteger(query, QStringLiteral("ID_Objekt"));
    ID_Methode = GetFeldInteger(query, QStringLiteral("ID_Methode"));
    Allowed = GetFeldInteger(query, QStringLiteral("Allowed"));
    // Keeps the stored key apart from the editable fields; UpdateSatz renews it once a changed key
    // has been written.
    m_altTyp = ObjektTyp;
    m_altObjekt = ID_Objekt;
    m_altMethode = ID_Methode;
    SetFehlercode(0);
}

void tuMethodenRelation::SetSatz(THvbQuery &query)
{
    query.ParamByName(QStringLiteral("ObjektTyp")).SetAsInteger(ObjektTyp);
    query.ParamByName(QStringLiteral("ID_Objekt")).SetAsInteger(ID_Objekt);
    query.ParamByName(QStringLiteral("ID_Methode")).SetAsInteger(ID_Methode);
    query.ParamByName(QStringLiteral("Allowed")).SetAsInteger(Allowed);
    SetFehlercode(0);
}

// Follows the same scheme as tuACL::SetPrimary with the key of kind, object and method. ObjektTyp
// is the marker for a row that was read, so a row stored with kind 0 would count as unread and be
// searched by its current fields.
void tuMethodenRelation::SetPrimary(THvbQuery &query)
{
    if (query.SQLText().contains(QStringLiteral(":OLD_ObjektTyp"))) {
        const bool gelesen = m_altTyp != 0;
        query.ParamByName(QStringLiteral("OLD_ObjektTyp"))
            .SetAsInteger(gelesen ? m_altTyp : ObjektTyp);
        query.ParamByName(QStringLiteral("OLD_ID_Objekt"))
            .SetAsInteger(gelesen ? m_altObjekt : ID_Objekt);
        query.ParamByName(QStringLiteral("OLD_ID_Methode"))
            .SetAsInteger(gelesen ? m_altMethode : ID_Methode);
    } else {
        query.ParamByName(QStringLiteral("ObjektTyp")).SetAsInteger(ObjektTyp);
        query.ParamByName(QStringLiteral("ID_Objekt")).SetAsInteger(ID_Objekt);
        query.ParamByName(QStringLiteral("ID_Methode")).SetAsInteger(ID_Methode);
    }
    SetFehlercode(0);
}

void tuMethodenRelation::InsertSatz()
{
    TuAbsFBasis::InsertSatz();
    SchreibfehlerCode(*this);
}

void tuMethodenRelation::UpdateSatz()
{
    TuAbsFBasis::UpdateSatz();
    SchreibfehlerCode(*this);
    // The remembered key moves only with a successful write, so after a failed one the update can
    // be repeated against the row as it is still stored.
    if (GetFehlercode() == 0) {
        m_altTyp = ObjektTyp;
        m_altObjekt = ID_Objekt;
        m_altMethode = ID_Methode;
    }
}

// ---------------------------------------------------------------------------------------------
bool ErstelleStrukturTabellen(THvbConnection *connection, QString &fehler)
{
    fehler.clear();
    if (!connection || !connection->Connected()) {
        fehler = QStringLiteral("no open connection");
        return false;
    }
    // The names are read once before the loop, which is enough because each table in the list
    // occurs once.
    const QStringList vorhanden = connection->GetTableNames();
    for (const char *name :
         {"SVSTRUKTUR", "SVACL", "SVBENUTZERGRUPPE", "SVMETHODE", "SVMETHODENRELATION"}) {
        const QString tabelle = QString::fromLatin1(name);
        // Compared without regard to case, since the database may report names in another spelling
        // than the upper case used here. Skipping present tables also makes a repeated call after
        // a failure continue with those still lacking.
        if (vorhanden.contains(tabelle, Qt::CaseInsensitive))
            continue;
        const TRecTabellen *t = findTable(tabelle);
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(t ? t->CreateSQL : QString());
        // A name absent from the schema list ends the run before the empty statement is executed,
        // and the error text is then just that table name instead of a database message.
        if (!t || !q.ExecSQL()) {
            fehler = t ? q.LastErrorText() : tabelle;
            return false;
        }
    }
    return true;
}
