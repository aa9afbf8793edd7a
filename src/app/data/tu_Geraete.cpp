/*
 * Holds three related table classes: devices, the jobs planned for them and the assignment of
 * devices to master records. Each works from its own column list for SQL, reading and binding.
 * Deleting a device also removes its jobs, within one transaction. Jobs are numbered per device,
 * and InsertMitNaechsterJobID settles clashes between several writers by trying again with a new
 * number.
 */
#include "tu_Geraete.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

#include <QThread>

namespace {

using G = TRecGeraete;
using SG = TSpalte<G>;
using J = TRecGeraeteJobs;
using SJ = TSpalte<J>;
using Z = TRecZuweisungen;
using SZ = TSpalte<Z>;

const TSpalten<G> &GeraeteSpalten()
{
    // ID is missing from this list and the two below; the GetSatz methods read it on their own.
    static const TSpalten<G> spalten = {
        SG::I("Mandant", &G::Mandant),
        SG::I("Typ", &G::Typ),
        SG::S("Identifikation", &G::Identifikation, 50),
        SG::S("Bezeichnung", &G::Bezeichnung, 80),
        SG::S("Kuerzel", &G::Kuerzel, 20),
        SG::D("ErfDatum", &G::ErfDatum),
        SG::S("ErfBenutzer", &G::ErfBenutzer, 8),
        SG::D("UpdDatum", &G::UpdDatum),
        SG::S("UpdBenutzer", &G::UpdBenutzer, 8),
    };
    return spalten;
}

const TSpalten<J> &JobSpalten()
{
    // DIENST is a text column that holds the job type as a number: bound as an integer, read
    // back as one.
    static const TSpalten<J> spalten = {
        SJ::I("ID_GERAETE", &J::ID_GERAETE),
        SJ::I("JOBID", &J::JOBID),
        SJ::I("AKTIV", &J::AKTIV),
        SJ::S("BEZEICHNUNG", &J::BEZEICHNUNG, 50),
        SJ::S("JOBSTATUS", &J::JOBSTATUS, 30),
        SJ::I("GERAETETYP", &J::GERAETETYP),
        SJ::S("ZEITRAUM", &J::ZEITRAUM, 30),
        SJ::I("ZEITPUNKT1_CHECK", &J::ZEITPUNKT1_CHECK),
        SJ::D("ZEITPUNKT1", &J::ZEITPUNKT1),
        SJ::I("ZEITPUNKT2_CHECK", &J::ZEITPUNKT2_CHECK),
        SJ::D("ZEITPUNKT2", &J::ZEITPUNKT2),
        SJ::I("ZEITPUNKT3_CHECK", &J::ZEITPUNKT3_CHECK),
        SJ::D("ZEITPUNKT3", &J::ZEITPUNKT3),
        SJ::I("ZEITPUNKT4_CHECK", &J::ZEITPUNKT4_CHECK),
        SJ::D("ZEITPUNKT4", &J::ZEITPUNKT4),
        SJ::I("DIENST", &J::DIENST),
        SJ::I("UEBERSICHT", &J::UEBERSICHT),
        SJ::I("AKTIVITAETEN", &J::AKTIVITAETEN),
        SJ::I("AKTVONDATUM", &J::AKTVONDATUM),
        SJ::I("AKTBISDATUM", &J::AKTBISDATUM),
        SJ::I("AKTLTZTAGE", &J::AKTLTZTAGE),
        SJ::D("A_VONDATUM", &J::A_VONDATUM),
        SJ::D("A_BISDATUM", &J::A_BISDATUM),
        SJ::I("A_TAGE", &J::A_TAGE),
        SJ::I("STATUS_EREIGNIS_FEHLER", &J::STATUS_EREIGNIS_FEHLER),
        SJ::I("STATUS_GESCHW", &J::STATUS_GESCHW),
        SJ::I("STATUS_TECHNDATEN", &J::STATUS_TECHNDATEN),
        SJ::I("STATUS_FAHRERKARTE", &J::STATUS_FAHRERKARTE),
        SJ::I("STATUS_SYSTEMDATEN", &J::STATUS_SYSTEMDATEN),
        SJ::I("STATUS_AUTORISIEREN", &J::STATUS_AUTORISIEREN),
        SJ::D("ERFDATUM", &J::ERFDATUM),
        SJ::S("ERFBENUTZER", &J::ERFBENUTZER, 8),
        SJ::D("UPDDATUM", &J::UPDDATUM),
        SJ::S("UPDBENUTZER", &J::UPDBENUTZER, 8),
    };
    return spalten;
}

const TSpalten<Z> &ZuweisungSpalten()
{
    static const TSpalten<Z> spalten = {
        SZ::I("Mandant", &Z::Mandant),
        SZ::I("Bereich", &Z::Bereich),
        SZ::S("Bezeichnung", &Z::Bezeichnung, 80),
        SZ::S("Kuerzel", &Z::Kuerzel, 20),
        SZ::I("ID_Stammsatz", &Z::ID_Stammsatz),
        SZ::I("ID_Geraet", &Z::ID_Geraet),
        SZ::D("DatumAb", &Z::DatumAb),
        SZ::D("DatumBis", &Z::DatumBis),
        SZ::D("ErfDatum", &Z::ErfDatum),
        SZ::S("ErfBenutzer", &Z::ErfBenutzer, 8),
        SZ::D("UpdDatum", &Z::UpdDatum),
        SZ::S("UpdBenutzer", &Z::UpdBenutzer, 8),
    };
    return spalten;
}

QString SchemaCreateSQL(const QString &table)
{
    // An unknown table gives an empty text, which callers can test without handling a null
    // pointer.
    const TRecTabellen *t = FindeTabelle(table);
    return t ? t->CreateSQL : QString();
}

/** A job insert that meets another writer's job under the same number tries the next one. */
constexpr int JobInsertVersuche = 20;

} // namespace

// ---------------------------------------------------------------------------------------------
std::uint8_t GetGeraetetypIndex(std::int32_t typ)
{
    // The first entry with this type wins. The index is narrowed to 8 bits, so the table must not
    // grow beyond 256 entries.
    for (std::size_t i = 0; i < std::size(Geraetetypen); ++i)
        if (Geraetetypen[i].Typ == typ)
            return std::uint8_t(i);
    // An unknown type yields the index of the first entry. The result can thus be used as an index
    // directly, but does not show whether the type was found.
    return 0;
}

std::uint8_t GetGeraetetypArt(std::int32_t typ)
{
    for (const auto &t : Geraetetypen)
        if (t.Typ == typ)
            return t.Art;
    return 0;
}

bool SameTextIgnoreCase(const QString &a, const QString &b)
{
    // Only the equality of the comparison is used; a null and an empty string count as the same
    // text.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------------------------
tuGeraete::tuGeraete(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuGeraete::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), GeraeteSpalten());
}
QString tuGeraete::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), GeraeteSpalten());
}
QString tuGeraete::GetCreateSQL()
{
    return SchemaCreateSQL(GetTabellenname());
}

void tuGeraete::InitSatz()
{
    ID = 0;
    Rec = G();
    Rec.ErfDatum = Rec.UpdDatum = Now();
}

void tuGeraete::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, GeraeteSpalten());
    SetFehlercode(0);
}

void tuGeraete::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, GeraeteSpalten());
    SetFehlercode(0);
}

// The base method is called with its class name, because a plain call would come back to this
// override without end.
void tuGeraete::DeleteSatz()
{
    // Jobs without their device would be carried out for a device that no longer exists: the
    // row and its jobs are deleted in one transaction, and a failure leaves both in place.
    runInAutoTransaction([this] { TuAbsFBasis::DeleteSatz(); });
}

void tuGeraete::AfterDelete()
{
    TuAbsFBasis::AfterDelete();
    if (!LoescheReferenz(QStringLiteral("GERAETE_JOBS"), QStringLiteral("ID_GERAETE"))) {
        // Fetches the text from the query that failed before the error state of this object is
        // changed. Setting a code here is what makes the failed job deletion count as a failure of
        // the whole delete.
        const QString text = GetReferenzLoeschQuery().LastErrorText();
        SetFehlercode(TuFehler::Referenzdaten);
        SetFehlertext(text);
    }
}

bool tuGeraete::ReadByIdentifikation(const QString &identifikation)
{
    // Starts from a clean code, since the return value is derived from it and an error of an
    // earlier call would otherwise count.
    SetFehlercode(0);
    TEigeneAbfrage a(*this, QStringLiteral("SELECT * FROM ") + GetTabellenname() +
                                QStringLiteral(" WHERE Identifikation = :PIdentifikation"));
    a.q.ParamByName(QStringLiteral("PIdentifikation")).SetAsString(identifikation);
    if (!a.q.Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(a.q.LastErrorText());
    } else if (a.q.Eof()) {
        // A miss leaves Rec and ID as they were, so check the result before using them.
        SetFehlercode(TuFehler::NichtVorhanden);
    } else {
        // GetSatz sets the code to 0 itself. If several rows share the identification, the first
        // one delivered is taken; the tenant is not part of the condition.
        GetSatz(a.q);
    }
    return GetFehlercode() == 0;
}

// ---------------------------------------------------------------------------------------------
tuGeraete_jobs::tuGeraete_jobs(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuGeraete_jobs::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), JobSpalten());
}
QString tuGeraete_jobs::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), JobSpalten());
}
QString tuGeraete_jobs::GetCreateSQL()
{
    return SchemaCreateSQL(GetTabellenname());
}

QString tuGeraete_jobs::GetMaxIDSQL()
{
    // Asks for the highest JOBID of one device, not for the highest ID of the table. The parameter
    // has to be bound before opening, which HoechsteJobID does.
    return QStringLiteral("SELECT Max( JOBID ) MAXID FROM ") + GetTabellenname() +
           QStringLiteral(" where ID_GERAETE = :ID_GERAETE");
}

void tuGeraete_jobs::InitSatz()
{
    ID = 0;
    Rec = J();
    Rec.ERFDATUM = Rec.UPDDATUM = Now();
}

void tuGeraete_jobs::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, JobSpalten());
    SetFehlercode(0);
}

void tuGeraete_jobs::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, JobSpalten());
    SetFehlercode(0);
}

int tuGeraete_jobs::HoechsteJobID()
{
    THvbQuery &query = GetMaxIDQuery();
    // The query object is reused from call to call; closing it first lets the new device number
    // take effect on the next Open.
    query.Close();
    query.ParamByName(QStringLiteral("ID_GERAETE")).SetAsInteger(Rec.ID_GERAETE);
    // Stays 0 if the query fails, so callers then start numbering at 1.
    int hoechste = 0;
    if (query.Open() && !query.Eof())
        hoechste = query.FieldByName(QStringLiteral("MAXID")).AsInteger(); // null (no jobs) reads 0
    query.Close();
    return hoechste;
}

int tuGeraete_jobs::NaechsteJobID()
{
    // Counted per device: a number given for one device says nothing about another's jobs.
    const auto it = m_letzteJobID.find(Rec.ID_GERAETE);
    // Only the first request per device asks the database; later ones count on in memory. If the
    // highest stored number is 4, two calls give 5 and 6 even though 5 has not been saved yet.
    const int naechste = it != m_letzteJobID.end() ? it->second + 1 : HoechsteJobID() + 1;
    m_letzteJobID[Rec.ID_GERAETE] = naechste;
    // Overwrites ID as well, so do not call this while ID is still needed for a loaded row.
    ID = naechste;
    return naechste;
}

void tuGeraete_jobs::InsertMitNaechsterJobID()
{
    // The loop has no end condition of its own; it is left by success, by a failure that cannot be
    // repeated or after JobInsertVersuche attempts. After a failure the error code tells the
    // caller, as nothing is returned.
    for (int attempt = 1;; ++attempt) {
        int next = 0;
        bool rolledBack = false;
        // The lambda works on next and Rec by reference, so the number it chose is available after
        // the transaction.
        const bool ok = runInAutoTransaction(
            [&] {
                // Read inside the transaction, so the number reflects every job stored so far; a
                // number this object gave out before (for a job not yet saved) is not given twice.
                next = HoechsteJobID() + 1;
                // The higher of both sources decides: with 7 stored and 9 already given out by
                // this object, the new job gets 10; with 12 stored it gets 13.
                const auto it = m_letzteJobID.find(Rec.ID_GERAETE);
                if (it != m_letzteJobID.end() && it->second >= next)
                    next = it->second + 1;
                Rec.JOBID = next;
                InsertSatz();
            },
            &rolledBack);
        if (ok) {
            // Remembered only after success. A number from a rolled-back attempt is not noted, so
            // it does not push the next attempt further up.
            m_letzteJobID[Rec.ID_GERAETE] = next;
            return;
        }
        // Only a transaction of our own can be tried again (another writer's job took the number).
        if (!rolledBack || attempt >= JobInsertVersuche)
            return;
        // The pause grows by 5 ms each time, so that competing writers drift apart. Before the
        // twentieth and last attempt this adds up to at most 950 ms, during which the calling
        // thread is blocked.
        QThread::msleep(5 * attempt);
    }
}

// ---------------------------------------------------------------------------------------------
tuZuweisungen::tuZuweisungen(THvbConnection *connection)
    : DatumAbOffen(EncodeDateTime(1800, 1, 1)), DatumBisOffen(EncodeDateTime(3999, 12, 31))
{
    SetConnection(connection);
    Initialize();
}

QString tuZuweisungen::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), ZuweisungSpalten());
}
QString tuZuweisungen::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), ZuweisungSpalten());
}

QString tuZuweisungen::GetCreateSQL()
{
    // The class's own table keeps a device's assignments apart per tenant: its unique index
    // also covers Mandant.
    QString sql = SchemaCreateSQL(GetTabellenname());
    // The replacement looks for exactly this text, spaces included. If the index in the schema
    // list is written differently, the statement comes back unchanged and without Mandant in the
    // index.
    sql.replace(QStringLiteral("( Bereich, ID_Stammsatz, ID_Geraet )"),
                QStringLiteral("( Bereich, ID_Stammsatz, ID_Geraet, Mandant )"));
    return sql;
}

void tuZuweisungen::InitSatz()
{
    ID = 0;
    Rec = Z();
    // A new assignment is open at both ends: 1800-01-01 to 3999-12-31 stand for no limit, so a
    // comparison of dates works without a special case. Both members are set in the constructor's
    // initializer list, before its body runs, and must be ready before this method is used.
    Rec.DatumAb = DatumAbOffen;
    Rec.DatumBis = DatumBisOffen;
    Rec.ErfDatum = Rec.UpdDatum = Now();
}

void tuZuweisungen::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, ZuweisungSpalten());
    SetFehlercode(0);
}

void tuZuweisungen::SetSatz(THvbQuery &query)
{
    // DatumAb and DatumBis are bound as they stand in Rec; open limits are not turned into null
    // here.
    BindeSpalten(query, Rec, ZuweisungSpalten());
    SetFehlercode(0);
}
