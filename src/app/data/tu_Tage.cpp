/*
 * Stores day records and the rows that link a day to archive files. One column list feeds the
 * UPDATE and INSERT texts of tuTage as well as reading and binding, so the four stay in step; ID
 * is outside that list and is read separately. MergeTag widens the current day in memory with data
 * from a further file, and BeforeDelete removes the link rows of a day. tuTageDateienRef handles
 * those link rows with SQL written out by hand.
 */
#include "tu_Tage.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

using S = TSpalte<TRecTage>;

const TSpalten<TRecTage> &Spalten()
{
    static const TSpalten<TRecTage> spalten = {
        S::I("Mandant", &TRecTage::Mandant),
        S::I("Satzart", &TRecTage::Satzart),
        S::I("ID_Karte", &TRecTage::ID_Karte),
        S::I("ID_Fahrzeug", &TRecTage::ID_Fahrzeug),
        S::T("Datum", &TRecTage::Datum),
        S::D("Beginn", &TRecTage::Beginn),
        S::D("Ende", &TRecTage::Ende),
        S::I("Status", &TRecTage::Status),
        S::I("StatusAbgleich", &TRecTage::StatusAbgleich),
        S::I("Anz_ArchivDateien", &TRecTage::Anz_ArchivDateien),
        S::I("ID_ArchivDatei", &TRecTage::ID_ArchivDatei),
        S::D("ErfDatum", &TRecTage::ErfDatum),
        S::S("ErfBenutzer", &TRecTage::ErfBenutzer, 8),
        S::D("UpdDatum", &TRecTage::UpdDatum),
        S::S("UpdBenutzer", &TRecTage::UpdBenutzer, 8),
        S::D("VersandDatum", &TRecTage::VersandDatum),
        S::S("VersandBenutzer", &TRecTage::VersandBenutzer, 8),
        S::I("Export1", &TRecTage::Export1),
        S::I("Export2", &TRecTage::Export2),
        S::I("Export3", &TRecTage::Export3),
        S::I("Export4", &TRecTage::Export4),
        S::I("Export5", &TRecTage::Export5),
        S::I("Export6", &TRecTage::Export6),
        S::S("Bemerkung", &TRecTage::Bemerkung, 512),
        S::I("Export7", &TRecTage::Export7),
        S::I("Export8", &TRecTage::Export8),
        S::I("Export9", &TRecTage::Export9),
        S::I("Export10", &TRecTage::Export10),
        S::I("Export11", &TRecTage::Export11),
        S::I("Export12", &TRecTage::Export12),
        S::I("Export13", &TRecTage::Export13),
        S::I("Export14", &TRecTage::Export14),
        S::I("Export15", &TRecTage::Export15),
    };
    return spalten;
}

// The CREATE text comes from the table definition found by name; a table that is not found yields
// an empty string instead of a null access.
QString SchemaCreate(const QString &table)
{
    const TRecTabellen *t = FindeTabelle(table);
    return t ? t->CreateSQL : QString();
}

} // namespace

tuTage::tuTage(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuTage::~tuTage() = default;

QString tuTage::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), Spalten());
}
QString tuTage::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), Spalten());
}
QString tuTage::GetCreateSQL()
{
    return SchemaCreate(GetTabellenname());
}

void tuTage::InitSatz()
{
    ID = 0;
    Rec = TRecTage();
    Rec.ErfDatum = Rec.UpdDatum = Now();
}

// Resets the record passed in and leaves Rec and ID alone. The file count starts at 1 for the file
// that brings the day, which is the base MergeTag counts up from.
void tuTage::InitRecTage(TRecTage &rec)
{
    rec = TRecTage();
    rec.ErfDatum = rec.UpdDatum = Now();
    rec.Anz_ArchivDateien = 1;
}

void tuTage::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

void tuTage::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, Spalten());
    SetFehlercode(0);
}

// The link rows are found through ID, so ID must still hold the day being deleted. The query is
// built on the first delete and kept; later calls just bind a new ID.
void tuTage::BeforeDelete()
{
    if (!m_refLoeschen) {
        m_refLoeschen = std::make_unique<THvbQuery>();
        m_refLoeschen->SetConnection(GetConnection());
        m_refLoeschen->SetSQL(
            QStringLiteral("DELETE FROM TAGEDATEIENREF WHERE ID_Tage = :ID_Tage "));
    }
    m_refLoeschen->ParamByName(QStringLiteral("ID_Tage")).SetAsInteger(ID);
    execInAutoTransaction(*m_refLoeschen, QStringLiteral("tuTage.BeforeDelete:"));
}

// Searches on five columns together, so the same date stored for another card or vehicle is no
// match.
int tuTage::FindTag(const TRecTage &rec)
{
    return FindSatz({QStringLiteral("Mandant"), QStringLiteral("Satzart"),
                     QStringLiteral("ID_Karte"), QStringLiteral("ID_Fahrzeug"),
                     QStringLiteral("Datum")},
                    {rec.Mandant, rec.Satzart, rec.ID_Karte, rec.ID_Fahrzeug,
                     QVariant::fromValue(TAbsDateTime{rec.Datum})});
}

// Takes the earliest begin and the latest end. Example: Rec holds 08:00 to 12:00 from file 5 with
// count 1, and rec brings 07:00 to 16:00 from file 7; Rec becomes 07:00 to 16:00, count 2, file 7.
// Nothing is written to the database here.
void tuTage::MergeTag(const TRecTage &rec)
{
    if (rec.Beginn < Rec.Beginn)
        Rec.Beginn = rec.Beginn;
    // Counted against the file that delivered the latest end so far.
    if (rec.ID_ArchivDatei != Rec.ID_ArchivDatei)
        ++Rec.Anz_ArchivDateien;
    // Must follow the count above: with the file number taken over first, 7 would be compared with
    // 7 and the count would stay at 1.
    if (rec.Ende > Rec.Ende) {
        Rec.Ende = rec.Ende;
        Rec.ID_ArchivDatei = rec.ID_ArchivDatei;
    }
}

// ---------------------------------------------------------------------------------------------
tuTageDateienRef::tuTageDateienRef(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuTageDateienRef::GetUpdateSQL()
{
    return QStringLiteral("UPDATE TAGEDATEIENREF SET ID_Tage = :ID_Tage, ID_ArchivDateien = "
                          ":ID_ArchivDateien WHERE ( ID = :ID ) ");
}

QString tuTageDateienRef::GetInsertSQL()
{
    return QStringLiteral("INSERT INTO TAGEDATEIENREF ( ID, ID_Tage, ID_ArchivDateien ) VALUES ( "
                          ":ID, :ID_Tage, :ID_ArchivDateien )");
}

QString tuTageDateienRef::GetCreateSQL()
{
    return SchemaCreate(GetTabellenname());
}

void tuTageDateienRef::InitSatz()
{
    ID = 0;
    ID_Tage = 0;
    ID_ArchivDateien = 0;
}

void tuTageDateienRef::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    ID_Tage = GetFeldInteger(query, QStringLiteral("ID_Tage"));
    ID_ArchivDateien = GetFeldInteger(query, QStringLiteral("ID_ArchivDateien"));
    SetFehlercode(0);
}

// The parameter names must match those in the two SQL texts above; :ID is not bound here.
void tuTageDateienRef::SetSatz(THvbQuery &query)
{
    query.ParamByName(QStringLiteral("ID_Tage")).SetAsInteger(ID_Tage);
    query.ParamByName(QStringLiteral("ID_ArchivDateien")).SetAsInteger(ID_ArchivDateien);
    SetFehlercode(0);
}
