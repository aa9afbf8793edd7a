/*
 * Stores devices, the jobs planned for them and the assignments of devices to master records.
 * Deleting a device takes its jobs along in the same transaction. Jobs are numbered per device:
 * NaechsteJobID hands out a number for a job not yet saved, while InsertMitNaechsterJobID picks
 * the number and stores the job in one step, and both share the memory of numbers already given
 * out. Assignments start with an open period made of two fixed limit dates.
 */
#include "tu_Geraete.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_hlib.h"

#include <QThread>

namespace {

using G = TRecGeraete;
using SG = Column<G>;
using J = TRecGeraeteJobs;
using SJ = Column<J>;
using Z = TRecZuweisungen;
using SZ = Column<Z>;

// Built once at the first call and shared by all objects, as are the two lists below. A field
// added to the record is only read and stored once it has an entry here.
const Columns<G> &GeraeteSpalten()
{
    static const Columns<G> spalten = {
        SG::integer("Mandant", &G::Mandant),
        SG::integer("Typ", &G::Typ),
        SG::text("Identifikation", &G::Identifikation, 50),
        SG::text("Bezeichnung", &G::Bezeichnung, 80),
        SG::text("Kuerzel", &G::Kuerzel, 20),
        SG::dateTime("ErfDatum", &G::ErfDatum),
        SG::text("ErfBenutzer", &G::ErfBenutzer, 8),
        SG::dateTime("UpdDatum", &G::UpdDatum),
        SG::text("UpdBenutzer", &G::UpdBenutzer, 8),
    };
    return spalten;
}

const Columns<J> &JobSpalten()
{
    // DIENST is a text column that holds the job type as a number: bound as an integer, read
    // back as one.
    static const Columns<J> spalten = {
        SJ::integer("ID_GERAETE", &J::ID_GERAETE),
        SJ::integer("JOBID", &J::JOBID),
        SJ::integer("AKTIV", &J::AKTIV),
        SJ::text("BEZEICHNUNG", &J::BEZEICHNUNG, 50),
        SJ::text("JOBSTATUS", &J::JOBSTATUS, 30),
        SJ::integer("GERAETETYP", &J::GERAETETYP),
        SJ::text("ZEITRAUM", &J::ZEITRAUM, 30),
        SJ::integer("ZEITPUNKT1_CHECK", &J::ZEITPUNKT1_CHECK),
        SJ::dateTime("ZEITPUNKT1", &J::ZEITPUNKT1),
        SJ::integer("ZEITPUNKT2_CHECK", &J::ZEITPUNKT2_CHECK),
        SJ::dateTime("ZEITPUNKT2", &J::ZEITPUNKT2),
        SJ::integer("ZEITPUNKT3_CHECK", &J::ZEITPUNKT3_CHECK),
        SJ::dateTime("ZEITPUNKT3", &J::ZEITPUNKT3),
        SJ::integer("ZEITPUNKT4_CHECK", &J::ZEITPUNKT4_CHECK),
        SJ::dateTime("ZEITPUNKT4", &J::ZEITPUNKT4),
        SJ::integer("DIENST", &J::DIENST),
        SJ::integer("UEBERSICHT", &J::UEBERSICHT),
        SJ::integer("AKTIVITAETEN", &J::AKTIVITAETEN),
        SJ::integer("AKTVONDATUM", &J::AKTVONDATUM),
        SJ::integer("AKTBISDATUM", &J::AKTBISDATUM),
        SJ::integer("AKTLTZTAGE", &J::AKTLTZTAGE),
        SJ::dateTime("A_VONDATUM", &J::A_VONDATUM),
        SJ::dateTime("A_BISDATUM", &J::A_BISDATUM),
        SJ::integer("A_TAGE", &J::A_TAGE),
        SJ::integer("STATUS_EREIGNIS_FEHLER", &J::STATUS_EREIGNIS_FEHLER),
        SJ::integer("STATUS_GESCHW", &J::STATUS_GESCHW),
        SJ::integer("STATUS_TECHNDATEN", &J::STATUS_TECHNDATEN),
        SJ::integer("STATUS_FAHRERKARTE", &J::STATUS_FAHRERKARTE),
        SJ::integer("STATUS_SYSTEMDATEN", &J::STATUS_SYSTEMDATEN),
        SJ::integer("STATUS_AUTORISIEREN", &J::STATUS_AUTORISIEREN),
        SJ::dateTime("ERFDATUM", &J::ERFDATUM),
        SJ::text("ERFBENUTZER", &J::ERFBENUTZER, 8),
        SJ::dateTime("UPDDATUM", &J::UPDDATUM),
        SJ::text("UPDBENUTZER", &J::UPDBENUTZER, 8),
    };
    return spalten;
}

const Columns<Z> &ZuweisungSpalten()
{
    static const Columns<Z> spalten = {
        SZ::integer("Mandant", &Z::Mandant),           SZ::integer("Bereich", &Z::Bereich),
        SZ::text("Bezeichnung", &Z::Bezeichnung, 80),  SZ::text("Kuerzel", &Z::Kuerzel, 20),
        SZ::integer("ID_Stammsatz", &Z::ID_Stammsatz), SZ::integer("ID_Geraet", &Z::ID_Geraet),
        SZ::dateTime("DatumAb", &Z::DatumAb),          SZ::dateTime("DatumBis", &Z::DatumBis),
        SZ::dateTime("ErfDatum", &Z::ErfDatum),        SZ::text("ErfBenutzer", &Z::ErfBenutzer, 8),
        SZ::dateTime("UpdDatum", &Z::UpdDatum),        SZ::text("UpdBenutzer", &Z::UpdBenutzer, 8),
    };
    return spalten;
}

QString SchemaCreateSQL(const QString &table)
{
    const TRecTabellen *t = findTable(table);
    // A table the schema doesn't know gives an empty statement instead of a null access.
    return t ? t->CreateSQL : QString();
}

/** A job insert that meets another writer's job under the same number tries the next one. */
constexpr int JobInsertVersuche = 20;

} // namespace

// ---------------------------------------------------------------------------------------------
std::uint8_t GetGeraetetypIndex(std::int32_t typ)
{
    // An unknown type gives 0, which is also the index of the first entry, so the result alone
    // doesn't tell the two apart. The index is returned in 8 bits, which limits the table to 256
    // entries.
    for (std::size_t i = 0; i < std::size(Geraetetypen); ++i)
        if (Geraetetypen[i].Typ == typ)
            return std::uint8_t(i);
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
    // Only case is ignored; blanks count, so "ab" equals "AB" but not "AB ".
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecGeraete> &tuGeraete::columns() const
{
    return GeraeteSpalten();
}

tuGeraete::tuGeraete(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuGeraete::GetCreateSQL()
{
    return SchemaCreateSQL(GetTabellenname());
}

void tuGeraete::InitSatz()
{
    // ID is kept outside Rec and has to be reset separately, or the new row would carry the
    // previous one's ID.
    ID = 0;
    Rec = G();
    Rec.ErfDatum = Rec.UpdDatum = Now();
}

void tuGeraete::DeleteSatz()
{
    // Jobs without their device would be carried out for a device that no longer exists: the
    // row and its jobs are deleted in one transaction, and a failure leaves both in place.
    runInAutoTransaction([this] { TuAbsFBasis::DeleteSatz(); });
}

// Deletes the jobs that refer to the device. It runs within the transaction opened by DeleteSatz,
// and the error set here marks the delete as failed although the device row itself could be
// removed.
void tuGeraete::AfterDelete()
{
    TuAbsFBasis::AfterDelete();
    if (!LoescheReferenz(QStringLiteral("GERAETE_JOBS"), QStringLiteral("ID_GERAETE"))) {
        // The message comes from the query that deletes the references, since that is the one that
        // failed.
        const QString text = GetReferenzLoeschQuery().LastErrorText();
        SetFehlercode(TuFehler::Referenzdaten);
        SetFehlertext(text);
    }
}

// Loads the first device with this identification, whatever its tenant. When none is found or the
// query fails, the buffer keeps its former content and the error code tells the two cases apart.
bool tuGeraete::ReadByIdentifikation(const QString &identifikation)
{
    // The result is judged by the error code at the end, so a code left from an earlier call would
    // turn a hit into a failure.
    SetFehlercode(0);
    TableQuery a(*this, QStringLiteral("SELECT * FROM ") + GetTabellenname() +
                            QStringLiteral(" WHERE Identifikation = :PIdentifikation"));
    a.q.ParamByName(QStringLiteral("PIdentifikation")).SetAsString(identifikation);
    if (!a.q.Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(a.q.LastErrorText());
    } else if (a.q.Eof()) {
        SetFehlercode(TuFehler::NichtVorhanden);
    } else {
        GetSatz(a.q);
    }
    return GetFehlercode() == 0;
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecGeraeteJobs> &tuGeraete_jobs::columns() const
{
    return JobSpalten();
}

tuGeraete_jobs::tuGeraete_jobs(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

QString tuGeraete_jobs::GetCreateSQL()
{
    return SchemaCreateSQL(GetTabellenname());
}

// The maximum is taken per device, so every device has its own number sequence. The parameter is
// bound in HoechsteJobID before each run.
QString tuGeraete_jobs::GetMaxIDSQL()
{
    return QStringLiteral("SELECT Max( JOBID ) MAXID FROM ") + GetTabellenname() +
           QStringLiteral(" where ID_GERAETE = :ID_GERAETE");
}

void tuGeraete_jobs::InitSatz()
{
    ID = 0;
    Rec = J();
    Rec.ERFDATUM = Rec.UPDDATUM = Now();
}

int tuGeraete_jobs::HoechsteJobID()
{
    THvbQuery &query = GetMaxIDQuery();
    // The query object is reused between calls, so it is closed before the new device is bound and
    // again after reading.
    query.Close();
    query.ParamByName(QStringLiteral("ID_GERAETE")).SetAsInteger(Rec.ID_GERAETE);
    int hoechste = 0;
    if (query.Open() && !query.Eof())
        hoechste = query.FieldByName(QStringLiteral("MAXID")).AsInteger(); // null (no jobs) reads 0
    query.Close();
    return hoechste;
}

// Gives out a number without storing anything. The database is asked only the first time for a
// device; later calls count on from memory. With 4 as the highest stored number, two calls give 5
// and 6 even though job 5 hasn't been saved yet.
int tuGeraete_jobs::NaechsteJobID()
{
    // Counted per device: a number given for one device says nothing about another's jobs.
    const auto it = m_letzteJobID.find(Rec.ID_GERAETE);
    const int naechste = it != m_letzteJobID.end() ? it->second + 1 : HoechsteJobID() + 1;
    // Remembering the number at once keeps the next call from giving it out again.
    m_letzteJobID[Rec.ID_GERAETE] = naechste;
    ID = naechste;
    return naechste;
}

// Stores the buffered job under the next free number of its device and tries again with a new
// number when the insert is rolled back. There is no return value; after a final failure the
// caller has to look at the error state.
void tuGeraete_jobs::InsertMitNaechsterJobID()
{
    for (int attempt = 1;; ++attempt) {
        // Both are declared outside the lambda because the code after the transaction needs the
        // number used and how it ended.
        int next = 0;
        bool rolledBack = false;
        const bool ok = runInAutoTransaction(
            [&] {
                // Read inside the transaction, so the number reflects every job stored so far; a
                // number this object gave out before (for a job not yet saved) is not given twice.
                next = HoechsteJobID() + 1;
                // The higher of both sources wins: with 7 stored and 9 already given out the job
                // gets 10, with 7 stored and 5 given out it gets 8.
                const auto it = m_letzteJobID.find(Rec.ID_GERAETE);
                if (it != m_letzteJobID.end() && it->second >= next)
                    next = it->second + 1;
                Rec.JOBID = next;
                InsertSatz();
            },
            &rolledBack);
        if (ok) {
            // Recorded only after success, so a failed attempt uses up no number and the next one
            // starts from what is stored by then.
            m_letzteJobID[Rec.ID_GERAETE] = next;
            return;
        }
        // Only a transaction of our own can be tried again (another writer's job took the number).
        if (!rolledBack || attempt >= JobInsertVersuche)
            return;
        // The pause grows by 5 ms per attempt, so competing writers drift apart: 5, 10 and finally
        // 95 ms after the 19th. The 20th failure returns without waiting, so the pauses add up to
        // 950 ms at most.
        QThread::msleep(5 * attempt);
    }
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecZuweisungen> &tuZuweisungen::columns() const
{
    return ZuweisungSpalten();
}

// The limit dates are set in the initializer list, before Initialize runs, because InitSatz reads
// them. As real dates they let an open period be compared like any other.
tuZuweisungen::tuZuweisungen(THvbConnection *connection)
    : DatumAbOffen(EncodeDateTime(1800, 1, 1)), DatumBisOffen(EncodeDateTime(3999, 12, 31))
{
    SetConnection(connection);
    Initialize();
}

QString tuZuweisungen::GetCreateSQL()
{
    // The class's own table keeps a device's assignments apart per tenant: its unique index
    // also covers Mandant.
    QString sql = SchemaCreateSQL(GetTabellenname());
    // This works on the exact text of the column list, blanks included. If the schema statement is
    // worded differently, nothing is replaced and the index stays without Mandant.
    sql.replace(QStringLiteral("( Bereich, ID_Stammsatz, ID_Geraet )"),
                QStringLiteral("( Bereich, ID_Stammsatz, ID_Geraet, Mandant )"));
    return sql;
}

void tuZuweisungen::InitSatz()
{
    ID = 0;
    Rec = Z();
    // A new assignment is valid from 1800-01-01 to 3999-12-31 until the caller narrows it.
    Rec.DatumAb = DatumAbOffen;
    Rec.DatumBis = DatumBisOffen;
    Rec.ErfDatum = Rec.UpdDatum = Now();
}
