/*
 * Maps the rows of TAGE and of its link table TAGEDATEIENREF to C++ fields, and finds, merges and
 * deletes days. The column lists tie database columns to members, and the base class does the
 * reading and writing through them. A further download of a day goes through FindTag, which reads
 * the stored row into Rec, and then MergeTag, which widens that row in memory; storing it is left
 * to the caller.
 */
#include "tu_Tage.h"

#include "table_columns.h"
#include "tu_hlib.h"

#include <cmath>

const Columns<TRecTage> &tuTage::columns() const
{
    using C = Column<TRecTage>;
    // Built on the first call and shared by all instances, which works because the entries are
    // member pointers and hold no record data.
    static const Columns<TRecTage> list = {
        C::integer("Mandant", &TRecTage::Mandant),
        C::integer("Satzart", &TRecTage::Satzart),
        C::integer("ID_Karte", &TRecTage::ID_Karte),
        C::integer("ID_Fahrzeug", &TRecTage::ID_Fahrzeug),
        C::day("Datum", &TRecTage::Datum),
        C::dateTime("Beginn", &TRecTage::Beginn),
        C::dateTime("Ende", &TRecTage::Ende),
        C::integer("Status", &TRecTage::Status),
        C::integer("StatusAbgleich", &TRecTage::StatusAbgleich),
        C::integer("Anz_ArchivDateien", &TRecTage::Anz_ArchivDateien),
        C::integer("ID_ArchivDatei", &TRecTage::ID_ArchivDatei),
        C::dateTime("ErfDatum", &TRecTage::ErfDatum),
        C::text("ErfBenutzer", &TRecTage::ErfBenutzer, 8),
        C::dateTime("UpdDatum", &TRecTage::UpdDatum),
        C::text("UpdBenutzer", &TRecTage::UpdBenutzer, 8),
        C::dateTime("VersandDatum", &TRecTage::VersandDatum),
        C::text("VersandBenutzer", &TRecTage::VersandBenutzer, 8),
        C::integer("Export1", &TRecTage::Export1),
        C::integer("Export2", &TRecTage::Export2),
        C::integer("Export3", &TRecTage::Export3),
        C::integer("Export4", &TRecTage::Export4),
        C::integer("Export5", &TRecTage::Export5),
        C::integer("Export6", &TRecTage::Export6),
        C::text("Bemerkung", &TRecTage::Bemerkung, 512),
        C::integer("Export7", &TRecTage::Export7),
        C::integer("Export8", &TRecTage::Export8),
        C::integer("Export9", &TRecTage::Export9),
        C::integer("Export10", &TRecTage::Export10),
        C::integer("Export11", &TRecTage::Export11),
        C::integer("Export12", &TRecTage::Export12),
        C::integer("Export13", &TRecTage::Export13),
        C::integer("Export14", &TRecTage::Export14),
        C::integer("Export15", &TRecTage::Export15),
    };
    return list;
}

tuTage::tuTage(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

// Destroying m_refLoeschen needs the complete THvbQuery type at the point where this destructor is
// defined.
tuTage::~tuTage() = default;

void tuTage::InitSatz()
{
    ID = 0;
    Rec = TRecTage();
    Rec.ErfDatum = Rec.UpdDatum = Now();
}

// Static, so a record outside any table object can be prepared for FindTag and MergeTag. The file
// count starts at 1 here, while InitSatz leaves it at 0.
void tuTage::InitRecTage(TRecTage &rec)
{
    rec = TRecTage();
    rec.ErfDatum = rec.UpdDatum = Now();
    rec.Anz_ArchivDateien = 1;
}

void tuTage::BeforeDelete()
{
    if (!m_refLoeschen) {
        m_refLoeschen = std::make_unique<THvbQuery>();
        m_refLoeschen->SetConnection(GetConnection());
        m_refLoeschen->SetSQL(
            QStringLiteral("DELETE FROM TAGEDATEIENREF WHERE ID_Tage = :ID_Tage "));
    }
    // The query is built once per object and reused; only the ID changes from one deletion to the
    // next.
    m_refLoeschen->ParamByName(QStringLiteral("ID_Tage")).SetAsInteger(ID);
    execInAutoTransaction(*m_refLoeschen, QStringLiteral("tuTage.BeforeDelete:"));
}

int tuTage::FindTag(const TRecTage &rec)
{
    return FindSatz({QStringLiteral("Mandant"), QStringLiteral("Satzart"),
                     QStringLiteral("ID_Karte"), QStringLiteral("ID_Fahrzeug"),
                     QStringLiteral("Datum")},
                    {rec.Mandant, rec.Satzart, rec.ID_Karte, rec.ID_Fahrzeug,
                     QVariant::fromValue(TAbsDateTime{rec.Datum})});
}

// Rec must already hold the stored day, as after FindTag. Example: Rec covers 06:00 to 15:00 from
// file 7 and rec covers 05:00 to 17:00 from file 8; the result is 05:00 to 17:00, one file more,
// and ID_ArchivDatei 8. The files must be compared before the end is updated, because that step
// overwrites ID_ArchivDatei.
void tuTage::MergeTag(const TRecTage &rec)
{
    if (rec.Beginn < Rec.Beginn)
        Rec.Beginn = rec.Beginn;
    // Counted against the file that delivered the latest end so far.
    if (rec.ID_ArchivDatei != Rec.ID_ArchivDatei)
        ++Rec.Anz_ArchivDateien;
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

const Columns<tuTageDateienRef> &tuTageDateienRef::columns() const
{
    using C = Column<tuTageDateienRef>;
    static const Columns<tuTageDateienRef> list = {
        C::integer("ID_Tage", &tuTageDateienRef::ID_Tage),
        C::integer("ID_ArchivDateien", &tuTageDateienRef::ID_ArchivDateien),
    };
    return list;
}

void tuTageDateienRef::InitSatz()
{
    ID = 0;
    ID_Tage = 0;
    ID_ArchivDateien = 0;
}
