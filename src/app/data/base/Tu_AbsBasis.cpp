/*
 * Reads and writes single table rows for the classes derived from TuAbsFBasis and draws their keys
 * from the counter table SATZZAEHLER. The derived class supplies statements and moves values
 * between its row buffer and a query; the base makes one query per kind of statement on first use
 * and keeps it. A write goes through a Before hook, the binding of parameters, an Exec method with
 * its transaction and an After hook. Outcomes are left in the error code and text, so after a
 * method without a return value the caller has to ask GetFehlercode.
 */
#include "Tu_AbsBasis.h"

#include "fo_DM_tables.h"

#include "db_log.h"
#include "transaction_guard.h"
#include "tu_hcomplib_text.h"

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <cxxabi.h>
#include <typeinfo>

namespace {

const QString MainDatabaseName = QStringLiteral("dbHVABS");
// The upper limit of tries in ExecInsert. With its waits of 5, 10 up to 95 ms between the 20
// tries, a blocked insert gives up after about 950 ms of waiting plus the time of the statements.
constexpr int InsertAttempts = 20;

QString Tr(const QString &text)
{
    return TranslateText(text);
}

// Table and field names cannot be bound as parameters and go into the SQL text, so callers test
// them here first. ID_Karte passes; a name with a dot, a blank or a leading digit does not, which
// also rules out names qualified by a schema.
bool IsIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace

// Code 0 wipes the text, any other code keeps it. A text set for an error is therefore lost as
// soon as a later step sets the code back to 0.
void TuAbsBasis::SetFehlercode(int code)
{
    m_fehlercode = code;
    if (code == 0)
        m_fehlertext.clear();
}

// ---------------------------------------------------------------------------------------------
tuSatzID::tuSatzID(THvbConnection *connection) : m_connection(connection) {}

tuSatzID::~tuSatzID() = default;

// Counts the table's counter on by anzahl and gives the last number of the block in id. With
// LastID 40 and anzahl 5 the result is 45 and the caller owns 41 to 45. A missing counter row is
// created with LastID = anzahl, so the first block starts at 1. The dialect decides how the new
// number is read back: by RETURNING, by LAST_INSERT_ID or by a separate select.
bool tuSatzID::GetNextID(const QString &table, int &id, QString &error, int anzahl)
{
    // The SQL text counts just when the slot is empty. m_step and m_read have different texts in
    // the branches below, which works as long as the object stays with one dialect.
    auto make = [this](std::unique_ptr<THvbQuery> &slot, const QString &sql) -> THvbQuery & {
        if (!slot) {
            slot = std::make_unique<THvbQuery>();
            slot->SetConnection(m_connection);
            slot->SetSQL(sql);
        }
        return *slot;
    };
    // Upper case gives a table one counter row however the caller spells its name.
    const QString key = table.toUpper();
    THvbQuery &create = make(
        m_create,
        QStringLiteral("Insert Into SATZZAEHLER ( LastID, Tabelle ) Values ( :Anzahl, :Tabelle )"));
    create.ParamByName(QStringLiteral("Anzahl")).SetAsInteger(anzahl);
    create.ParamByName(QStringLiteral("Tabelle")).SetAsString(key);
    // Chooses the error text: that of the failed creation, else that of the other query, else the
    // given text with the table name. It gives false so that callers can return its result
    // directly.
    const auto fehler = [&](THvbQuery &other, const QString &missing) {
        error = create.LastErrorText().isEmpty() ? other.LastErrorText() : create.LastErrorText();
        if (error.isEmpty())
            error = missing.arg(key);
        other.Close();
        return false;
    };
    if (m_connection && m_connection->dialect().has(SqlDialect::Capability::UpdateReturning)) {
        // One statement counts on and hands back the new number.
        THvbQuery &step =
            make(m_step, QStringLiteral("Update SATZZAEHLER Set LastID = LastID + :Anzahl where "
                                        "Tabelle = :Tabelle Returning LastID"));
        step.ParamByName(QStringLiteral("Anzahl")).SetAsInteger(anzahl);
        step.ParamByName(QStringLiteral("Tabelle")).SetAsString(key);
        // False means either no counter row or a refused statement; the test of the error text
        // after the first call tells them apart. The leading Close lets the lambda run a second
        // time on the same query.
        const auto schritt = [&] {
            step.Close();
            if (!step.Open() || step.Eof())
                return false;
            id = step.FieldByName(QStringLiteral("LastID")).AsInteger();
            step.Close();
            return true;
        };
        if (schritt())
            return true;
        // With an error text the engine refused the step, and creating a row would not help.
        // Without one the update simply matched no row.
        if (!step.LastErrorText().isEmpty()) {
            error = step.LastErrorText();
            step.Close();
            return false;
        }
        if (create.ExecSQL()) {
            id = anzahl;
            return true;
        }
        // Another writer created the row meanwhile: count on in its row.
        return schritt() || fehler(step, QStringLiteral("Counter row of %1 cannot be created"));
    }
    if (m_connection && m_connection->dialect().has(SqlDialect::Capability::SessionLastInsertId)) {
        // The step hands its new number to this session; reading it back never depends on
        // what another writer's transaction made visible meanwhile.
        THvbQuery &step = make(m_step, QStringLiteral("Update SATZZAEHLER Set LastID = "
                                                      "LAST_INSERT_ID(LastID + :Anzahl) where "
                                                      "Tabelle = :Tabelle"));
        // LAST_INSERT_ID belongs to the session, so both statements have to run on the same
        // connection; make gives them m_connection.
        THvbQuery &last = make(m_read, QStringLiteral("Select LAST_INSERT_ID() AS LastID"));
        step.ParamByName(QStringLiteral("Anzahl")).SetAsInteger(anzahl);
        step.ParamByName(QStringLiteral("Tabelle")).SetAsString(key);
        // 1 counted on, 0 no counter row yet, -1 the engine refused (the caller's transaction
        // is then to be given up, not continued).
        const auto schritt = [&]() -> int {
            if (!step.ExecSQL())
                return -1;
            if (step.RowsAffected() <= 0)
                return 0;
            last.Close();
            if (!last.Open() || last.Eof())
                return -1;
            id = last.FieldByName(QStringLiteral("LastID")).AsInteger();
            last.Close();
            return 1;
        };
        const int first = schritt();
        if (first == 1)
            return true;
        if (first < 0)
            return fehler(step.LastErrorText().isEmpty() ? last : step,
                          QStringLiteral("Counter row of %1 cannot be stepped"));
        if (create.ExecSQL()) {
            id = anzahl;
            return true;
        }
        // A lock conflict is not the duplicate row of a lost race, so the step is not tried again.
        // After a deadlock, for instance, MySQL has already rolled back the whole transaction, and
        // a further step would no longer belong to it.
        if (m_connection->dialect().isLockConflict(create.LastError()))
            return fehler(create, QStringLiteral("Counter row of %1 cannot be created"));
        // Another writer created the row meanwhile: count on in its row.
        error.clear();
        return schritt() == 1 ||
               fehler(step, QStringLiteral("Counter row of %1 cannot be created"));
    }
    // The update comes before the select because it locks the row until the transaction ends;
    // reading first would let two writers see the same LastID. The pair therefore relies on a
    // surrounding transaction.
    THvbQuery &increment =
        make(m_increment, QStringLiteral("Update SATZZAEHLER Set LastID = LastID + :Anzahl where "
                                         "Tabelle = :Tabelle"));
    THvbQuery &read =
        make(m_read, QStringLiteral("Select LastID from SATZZAEHLER where Tabelle = :Tabelle"));
    increment.ParamByName(QStringLiteral("Anzahl")).SetAsInteger(anzahl);
    increment.ParamByName(QStringLiteral("Tabelle")).SetAsString(key);
    read.ParamByName(QStringLiteral("Tabelle")).SetAsString(key);

    const bool incremented = increment.ExecSQL() && increment.RowsAffected() > 0;
    if (!incremented) {
        if (!create.ExecSQL()) {
            // Another writer created the row meanwhile: count on in its row.
            if (!increment.ExecSQL() || increment.RowsAffected() <= 0)
                return fehler(increment, QStringLiteral("Counter row of %1 cannot be created"));
        }
    }
    // Needed after a creation too: id is taken from the stored row in both cases, and a fresh row
    // gives back anzahl.
    read.Close();
    if (!read.Open() || read.Eof()) {
        error = read.LastErrorText().isEmpty()
                    ? QStringLiteral("Counter row of %1 not found").arg(key)
                    : read.LastErrorText();
        read.Close();
        return false;
    }
    id = read.FieldByName(QStringLiteral("LastID")).AsInteger();
    read.Close();
    return true;
}

// ---------------------------------------------------------------------------------------------
TuAbsFBasis::TuAbsFBasis() = default;

TuAbsFBasis::~TuAbsFBasis() = default;

// Uses the virtual table name, and by default that name comes from the object's run-time type. It
// must therefore run when the derived class is in place, in its constructor or later, not in the
// constructor of TuAbsFBasis. AutoID is switched on here, so a class that wants it off has to do
// that afterwards.
void TuAbsFBasis::Initialize()
{
    if (!m_connection)
        m_connection = THvbConnection::FindConnection(MainDatabaseName);
    InitSatz();
    AutoID = true;
    m_maxID = 0;
    const QString name = GetTabellenname();
    // TabelleVorhanden also gives false for a connection that is not connected, so CreateTable can
    // be reached for a table that does exist.
    if (TabelleVorhanden(name))
        PruefeTabelle();
    else if (GetConnection())
        CreateTable();
}

// Looks the main database up again on each call until a connection is found, so an object may be
// built before the connection is. Callers have to expect null.
THvbConnection *TuAbsFBasis::GetConnection()
{
    if (!m_connection)
        m_connection = THvbConnection::FindConnection(MainDatabaseName);
    return m_connection;
}

void TuAbsFBasis::SetDatabaseName(const QString &name)
{
    if (!name.isEmpty())
        m_connection = THvbConnection::FindConnection(name);
}

// Null is ignored, so a connection once set cannot be taken away. Queries and the counter object
// that exist already keep the connection they were made with; set it before their first use.
void TuAbsFBasis::SetConnection(THvbConnection *connection)
{
    if (connection)
        m_connection = connection;
}

QString TuAbsFBasis::GetDatabaseName() const
{
    return m_connection ? m_connection->DatabaseName() : MainDatabaseName;
}

bool TuAbsFBasis::TabelleVorhanden(const QString &name)
{
    THvbConnection *connection = GetConnection();
    if (!connection || !connection->Connected())
        return false;
    return connection->GetTableNames().contains(name, Qt::CaseInsensitive);
}

// typeid on the object gives the derived class. The name comes mangled, such as 6tuTage, and is
// turned into tuTage; if that fails the mangled form is used. The buffer of __cxa_demangle is
// allocated with malloc and belongs to the caller, hence free, which accepts null.
QString TuAbsFBasis::ClassName() const
{
    const char *mangled = typeid(*this).name();
    int status = 0;
    char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

QString TuAbsFBasis::FehlermeldungFuerCode(int code)
{
    static const char *const texts[] = {
        "Satz ist von einem anderen Anwender geschützt",      // -9
        "Referenzen vorhanden",                               // -8
        "Für diesen Schlüssel wurden mehrere Sätze gefunden", // -7
        "Fehler beim Lesen eines Datensatzes",                // -6
        "Referenzdaten konnten nicht gelöscht werden",        // -5
        "Primärschlüssel kann nicht gesetzt werden",          // -4
        "SQL-Befehl fehlerhaft",                              // -3
        "Satz bereits vorhanden",                             // -2
        "Satz nicht vorhanden",                               // -1
        "",                                                   // 0
    };
    // The index is code + 9: -9 reads entry 0, -1 entry 8 and 0 the empty entry 9. A new text has
    // to keep this order, and the lower bound has to move with the table.
    if (code >= -9 && code <= 0)
        return Tr(QString::fromUtf8(texts[code + 9]));
    if (code == TuFehler::EngineAllgemein)
        // Code 5 is "access denied" where the code comes from; its text here is the system's
        // text for a denied access.
        return QStringLiteral("(5)") + QString::fromLocal8Bit(std::strerror(EACCES));
    return Tr(QStringLiteral("Fehlercode: ")) + QString::number(code);
}

QString TuAbsFBasis::GetFehlermeldung() const
{
    return FehlermeldungFuerCode(GetFehlercode());
}

void TuAbsFBasis::LogText(const QString &text, std::uint8_t kind) const
{
    DbLog::Write(text, kind, ClassName().toLatin1().constData());
}

void TuAbsFBasis::LogSQLFehler(const QString &prefix, const THvbQuery *query, const QString &error,
                               std::uint8_t kind) const
{
    QString text = prefix;
    if (!error.isEmpty())
        text += QStringLiteral(" '") + error + QStringLiteral("' ");
    text += QStringLiteral(" SQL = ") + THvbQuery::SQLWithParamValues(query);
    LogText(text, kind);
}

// ---------------------------------------------------------------------------------------------
QString TuAbsFBasis::GetSelectSQL()
{
    return QStringLiteral("SELECT * FROM ") + GetTabellenname() + QStringLiteral(" WHERE ID=:ID");
}

// The base has no column list and cannot build this statement. The empty result leaves the update
// query without SQL, so a class that updates rows has to override this; the same holds for
// GetInsertSQL.
QString TuAbsFBasis::GetUpdateSQL()
{
    LogText(QStringLiteral("TuAbsFBasis(0001)"), 3); // a table class must give its statement
    return QString();
}

QString TuAbsFBasis::GetInsertSQL()
{
    LogText(QStringLiteral("TuAbsFBasis(0002)"), 3);
    return QString();
}

QString TuAbsFBasis::GetDeleteSQL()
{
    return QStringLiteral("DELETE FROM ") + GetTabellenname() + QStringLiteral(" WHERE ID=:ID");
}

// SaveSatz looks just at whether a row comes back, not at its columns, so a class with another key
// may return its select statement here.
QString TuAbsFBasis::GetExistsSQL()
{
    return QStringLiteral("SELECT ID FROM ") + GetTabellenname() + QStringLiteral(" WHERE ID=:ID");
}

QString TuAbsFBasis::GetCreateSQL()
{
    // Most tables are created by the statement the schema list holds for them.
    const TRecTabellen *t = findTable(GetTabellenname());
    // A table without an entry gives an empty script, on which CreateTable returns false.
    return t ? t->CreateSQL : QString();
}

QString TuAbsFBasis::GetMaxIDSQL()
{
    return QStringLiteral("SELECT Max( ID ) MAXID FROM ") + GetTabellenname();
}

// Fits classes that bear the name of their table; others override it.
QString TuAbsFBasis::GetTabellenname() const
{
    return ClassName();
}

// The statement is set when the query is made and ignored afterwards. An empty text is for the
// search and reference queries, whose users set the SQL before each run. Without a connection the
// query gets the database name instead.
THvbQuery &TuAbsFBasis::MakeQuery(std::unique_ptr<THvbQuery> &slot, const QString &sql)
{
    if (!slot) {
        slot = std::make_unique<THvbQuery>();
        if (GetConnection())
            slot->SetConnection(m_connection);
        else
            slot->SetDatabaseName(GetDatabaseName());
        if (!sql.isEmpty())
            slot->SetSQL(sql);
    }
    return *slot;
}

// The test for an existing query comes first because the argument of MakeQuery would otherwise
// build the SQL text on each call. It also means that a later change in what GetSelectSQL returns
// has no effect. The other getters with a fixed statement follow the same pattern.
THvbQuery &TuAbsFBasis::GetSelectQuery()
{
    return m_select ? *m_select : MakeQuery(m_select, GetSelectSQL());
}
THvbQuery &TuAbsFBasis::GetSuchQuery()
{
    return MakeQuery(m_such, QString());
}
THvbQuery &TuAbsFBasis::GetUpdateQuery()
{
    return m_update ? *m_update : MakeQuery(m_update, GetUpdateSQL());
}
THvbQuery &TuAbsFBasis::GetInsertQuery()
{
    return m_insert ? *m_insert : MakeQuery(m_insert, GetInsertSQL());
}
THvbQuery &TuAbsFBasis::GetDeleteQuery()
{
    return m_delete ? *m_delete : MakeQuery(m_delete, GetDeleteSQL());
}
THvbQuery &TuAbsFBasis::GetExistsQuery()
{
    return m_exists ? *m_exists : MakeQuery(m_exists, GetExistsSQL());
}
THvbQuery &TuAbsFBasis::GetCreateQuery()
{
    return m_create ? *m_create : MakeQuery(m_create, GetCreateSQL());
}
THvbQuery &TuAbsFBasis::GetMaxIDQuery()
{
    return m_maxIDQuery ? *m_maxIDQuery : MakeQuery(m_maxIDQuery, GetMaxIDSQL());
}
THvbQuery &TuAbsFBasis::GetReferenzQuery()
{
    return MakeQuery(m_referenz, QString());
}
THvbQuery &TuAbsFBasis::GetReferenzLoeschQuery()
{
    return MakeQuery(m_referenzLoesch, QString());
}

bool TuAbsFBasis::CreateTable()
{
    // A creation script may begin with a drop of its table. A table that only looks missing
    // (a table list that could not be read) must never lose its rows: the drops are left out.
    QStringList statements = THvbScript::SplitStatements(GetCreateSQL());
    statements.erase(std::remove_if(statements.begin(), statements.end(),
                                    [](const QString &s) {
                                        return s.startsWith(QStringLiteral("DROP TABLE"),
                                                            Qt::CaseInsensitive);
                                    }),
                     statements.end());
    // Covers a class without a creation script as well as a script that held nothing but drops.
    if (statements.isEmpty())
        return false;
    THvbQuery &query = GetCreateQuery();
    // GetCreateQuery may have loaded the full script on first use, so the filtered one has to
    // replace it before the query runs.
    query.SetSQL(statements.join(QStringLiteral(";\n")));
    return query.ExecSQL();
}

// ReadSatz, UpdateSatz, DeleteSatz and SaveSatz test the code right after this call and do not run
// their statement when it is not 0.
void TuAbsFBasis::SetPrimary(THvbQuery &query)
{
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    SetFehlercode(0);
}

// Ends with code 0, NichtVorhanden or Lesefehler. GetSatz is called just for a row that was found,
// so in the other cases the buffer is not filled. The query is closed first because it is kept
// from the last read and gets a new key.
void TuAbsFBasis::ReadSatz()
{
    THvbQuery &query = GetSelectQuery();
    query.Close();
    SetFehlercode(0);
    SetPrimary(query);
    if (GetFehlercode() != 0)
        return;
    if (!query.Open() || !query.Active()) {
        SetFehlertext(query.LastErrorText());
        LogSQLFehler(QStringLiteral("tuAbsFBasis.ReadSatz:"), &query, query.LastErrorText(), 3);
        SetFehlercode(TuFehler::Lesefehler);
        SetFehlertext(query.LastErrorText());
        return;
    }
    if (query.Eof()) {
        SetFehlercode(TuFehler::NichtVorhanden);
    } else {
        // Set before GetSatz, so that a code GetSatz sets itself survives.
        SetFehlercode(0);
        GetSatz(query);
    }
    query.Close();
}

// Leaves the row buffer alone. On true the select query stays open on the row; the next ReadSatz
// or SatzVorhanden closes it.
bool TuAbsFBasis::SatzVorhanden()
{
    THvbQuery &query = GetSelectQuery();
    query.Close();
    SetFehlercode(0);
    SetPrimary(query);
    if (!query.Open() || !query.Active()) {
        SetFehlercode(TuFehler::Lesefehler);
        SetFehlertext(query.LastErrorText());
        return false;
    }
    if (query.Eof()) {
        SetFehlercode(TuFehler::NichtVorhanden);
        return false;
    }
    SetFehlercode(0);
    return true;
}

// The given query has to stand on a row with a column ID. ID keeps the new value even when the
// read that follows finds nothing.
void TuAbsFBasis::ReadSatzVonQuery(THvbQuery &query)
{
    ID = query.FieldByName(QStringLiteral("ID")).AsInteger();
    ReadSatz();
}

// Opens the row in the caller's query, with no copy into the buffer. The query stays open for the
// caller to read and close; a null pointer is ignored and leaves the code as it was.
void TuAbsFBasis::OpenSatz(THvbQuery *query)
{
    if (!query)
        return;
    query->Close();
    if (GetConnection())
        query->SetConnection(m_connection);
    query->SetSQL(GetSelectSQL());
    SetFehlercode(0);
    SetPrimary(*query);
    if (!query->Open() || !query->Active()) {
        SetFehlercode(TuFehler::Lesefehler);
        SetFehlertext(query->LastErrorText());
        return;
    }
    if (query->Eof())
        SetFehlercode(TuFehler::NichtVorhanden);
}

// True means that this call opened a transaction, and the result is to be handed to
// CommitAutoTransaktion. False has two meanings: none was needed, with the code unchanged, or the
// start failed, with the code set. The caller therefore needs code 0 beforehand and has to test it
// afterwards.
bool TuAbsFBasis::StartAutoTransaktion()
{
    THvbConnection *connection = GetConnection();
    if (!connection || !connection->AutoTransaction || connection->InTransaction())
        return false;
    if (connection->StartTransaction())
        return true;
    // The caller must not go on without it: a save of several rows could end half done.
    SetFehlercode(connection->Connected() && LastErrorIsLockConflict(connection)
                      ? TuFehler::Gesperrt
                      : TuFehler::SQLFehler);
    SetFehlertext(QStringLiteral("Transaction could not be started: ") +
                  connection->LastErrorText());
    return false;
}

void TuAbsFBasis::CommitAutoTransaktion(bool started, bool failed)
{
    // A transaction that the caller opened stays the caller's to end.
    THvbConnection *connection = GetConnection();
    if (!started || !connection || !connection->InTransaction())
        return;
    if (failed) {
        connection->Rollback();
    } else if (!connection->Commit(true)) {
        // The engine's text is fetched before the rollback, which is another action on the same
        // connection and could replace it.
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(connection->LastErrorText());
        connection->Rollback();
    }
}

// Runs work once and judges it by the error code it leaves: 0 leads to the commit, anything else
// to the rollback. rolledBack becomes true when a transaction opened here was undone; inside a
// caller's transaction it stays false, as the rows already written await the caller's decision.
bool TuAbsFBasis::runInAutoTransaction(const std::function<void()> &work, bool *rolledBack)
{
    TransactionGuard transaction(GetConnection(), TransactionGuard::Policy::AutoTransaction);
    if (rolledBack)
        *rolledBack = false;
    if (transaction.beginFailed()) {
        SetFehlercode(transaction.lockConflict() ? TuFehler::Gesperrt : TuFehler::SQLFehler);
        SetFehlertext(transaction.errorText());
        return false;
    }
    SetFehlercode(0);
    work();
    const bool own = transaction.started();
    if (GetFehlercode() == 0 && transaction.commit())
        return true;
    // The commit is tried just with code 0, so a code that is still 0 here means the commit
    // failed. A code set by work is kept.
    if (GetFehlercode() == 0) {
        SetFehlercode(transaction.lockConflict() ? TuFehler::Gesperrt : TuFehler::SQLFehler);
        SetFehlertext(transaction.errorText());
    }
    transaction.rollback();
    if (rolledBack)
        *rolledBack = own;
    return false;
}

bool TuAbsFBasis::RunInsertOnce(bool &retry)
{
    retry = false;
    THvbQuery &query = GetInsertQuery();
    // The counter step and the insert belong together: without their transaction (a busy
    // database, a lost server) neither runs.
    TransactionGuard transaction(GetConnection(), TransactionGuard::Policy::AutoTransaction);
    if (transaction.beginFailed()) {
        // Another writer's lock is the row held by another user; any other refusal is a
        // statement failure. The text keeps the engine's reason either way.
        SetFehlercode(transaction.lockConflict() ? TuFehler::Gesperrt : TuFehler::SQLFehler);
        SetFehlertext(QStringLiteral("Transaction could not be started: ") +
                      transaction.errorText());
        return false;
    }
    const bool started = transaction.started();
    int key = 0;
    bool ok = true;
    QString error;
    bool counterFailed = false;
    // A reserved key is used up even if the insert then fails; this leaves a gap in the numbers,
    // never a key given twice from the block.
    if (AutoID && VorgemerkteIDGueltig()) {
        key = m_vorgemerktNaechste++;
        query.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
    } else if (AutoID) {
        ok = GetSatzIDObjekt().GetNextID(GetTabellenname(), key, error);
        counterFailed = !ok;
        if (ok)
            query.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
    }
    if (ok) {
        ok = query.ExecSQL();
        if (!ok)
            error = query.LastErrorText();
    }
    // After a failed counter step the insert was not run, so its last error says nothing about
    // this attempt and is not consulted.
    const bool locked = !ok && !counterFailed && GetConnection() &&
                        m_connection->dialect().isLockConflict(query.LastError());
    const bool conflict = counterFailed || locked;
    SetFehlercode(0);
    bool commitConflict = false;
    if (ok && !transaction.commit()) {
        // The commit failed: nothing was stored.
        ok = false;
        error = transaction.errorText();
        commitConflict = transaction.lockConflict();
        retry = started;
    }
    transaction.rollback();
    if (ok) {
        // ID takes the key after the commit; a failed insert leaves the buffer's ID as it was.
        ID = key;
        return true;
    }
    // Another try makes sense just with a transaction of our own, whose rollback releases its
    // locks. Inside a caller's transaction the failure is handed up. A failed counter step counts
    // as a conflict whatever its cause, but is reported as SQLFehler.
    retry = retry || (started && conflict);
    SetFehlercode(locked || commitConflict ? TuFehler::Gesperrt : TuFehler::SQLFehler);
    SetFehlertext(error);
    return false;
}

// Reserved numbers hold just within the transaction that stepped the counter. Its rollback takes
// the step back and another writer may then draw the same numbers, so the transaction number is
// compared as well as the range.
bool TuAbsFBasis::VorgemerkteIDGueltig() const
{
    return m_vorgemerktNaechste > 0 && m_vorgemerktNaechste <= m_vorgemerktLetzte && m_connection &&
           m_connection->InTransaction() &&
           m_connection->TransactionNumber() == m_vorgemerktTransaktion;
}

// Draws a block of keys in one counter step for a series of inserts. It needs AutoID and a
// transaction already open; without them it gives false and sets no error code, and the inserts
// draw their keys singly. An earlier reservation is dropped in any case.
bool TuAbsFBasis::ReserviereIDs(int anzahl)
{
    m_vorgemerktNaechste = 0;
    m_vorgemerktLetzte = 0;
    THvbConnection *connection = GetConnection();
    if (anzahl <= 0 || !AutoID || !connection || !connection->InTransaction())
        return false;
    int letzte = 0;
    QString error;
    if (!GetSatzIDObjekt().GetNextID(GetTabellenname(), letzte, error, anzahl)) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(error);
        return false;
    }
    // With letzte 45 and anzahl 5 the block runs from 41 to 45. After the fifth insert the next
    // number is 46, above the last, and RunInsertOnce goes back to the counter.
    m_vorgemerktNaechste = letzte - anzahl + 1;
    m_vorgemerktLetzte = letzte;
    m_vorgemerktTransaktion = connection->TransactionNumber();
    return true;
}

bool TuAbsFBasis::ExecInsert()
{
    // A writer that met another writer's lock on the counter row (or lost the race for a new
    // counter row) starts its own transaction again; keys stay unique either way.
    for (int attempt = 1;; ++attempt) {
        bool retry = false;
        if (RunInsertOnce(retry))
            return true;
        if (!retry || attempt >= InsertAttempts)
            break;
        // The wait grows with the attempt, giving the other writer more time, and blocks the
        // calling thread.
        QThread::msleep(5 * attempt);
    }
    LogSQLFehler(QStringLiteral("tuAbsFBasis.ExecInsert:"), &GetInsertQuery(), GetFehlertext(), 3);
    return false;
}

bool TuAbsFBasis::ExecUpdate()
{
    return execInAutoTransaction(GetUpdateQuery(), QStringLiteral("tuAbsFBasis.ExecUpdate:"));
}

bool TuAbsFBasis::ExecDelete()
{
    return execInAutoTransaction(GetDeleteQuery(), QStringLiteral("tuAbsFBasis.ExecDelete:"));
}

// Runs the statement once; unlike an insert it is not repeated on a lock. The number of rows
// affected is not looked at, so a statement that matches no row counts as done.
bool TuAbsFBasis::execInAutoTransaction(THvbQuery &query, const QString &logPrefix)
{
    TransactionGuard transaction(GetConnection(), TransactionGuard::Policy::AutoTransaction);
    bool ok = !transaction.beginFailed();
    // Prepared for a failed start; once the statement has run, its own text takes the place.
    QString error = QStringLiteral("Transaction could not be started: ") + transaction.errorText();
    bool locked = transaction.lockConflict();
    if (ok) {
        ok = query.ExecSQL();
        error = query.LastErrorText();
        locked =
            !ok && GetConnection() && m_connection->dialect().isLockConflict(query.LastError());
    }
    if (ok && !transaction.commit()) {
        ok = false;
        error = transaction.errorText();
        locked = transaction.lockConflict();
    }
    transaction.rollback();
    if (!ok) {
        // Another writer's lock is the row held by another user (the engine's reason stays in
        // the text); anything else is a statement failure.
        SetFehlercode(locked ? TuFehler::Gesperrt : TuFehler::SQLFehler);
        SetFehlertext(error);
        LogSQLFehler(logPrefix, &query, error, 3);
    }
    // The code has to be 0 on entry: an old one would turn the result to false although the
    // statement was stored.
    return ok && GetFehlercode() == 0;
}

// BeforeInsert can fill the buffer or stop the insert by setting a code. With AutoID the key is
// bound later, in RunInsertOnce, so neither BeforeInsert nor SetSatz can know it; AfterInsert is
// the first hook that finds it in ID. A transaction opened for the insert is committed by then.
void TuAbsFBasis::InsertSatz()
{
    SetFehlercode(0);
    BeforeInsert();
    if (GetFehlercode() != 0)
        return;
    THvbQuery &query = GetInsertQuery();
    SetSatz(query);
    if (GetFehlercode() != 0)
        return;
    if (!ExecInsert()) {
        LogSQLFehler(QStringLiteral("tuAbsFBasis.InsertSatz:"), &query, GetFehlertext(), 3);
        if (GetFehlercode() == 0)
            SetFehlercode(TuFehler::BereitsVorhanden);
        return;
    }
    AfterInsert();
}

void TuAbsFBasis::UpdateSatz()
{
    SetFehlercode(0);
    BeforeUpdate();
    if (GetFehlercode() != 0)
        return;
    THvbQuery &query = GetUpdateQuery();
    SetSatz(query);
    SetPrimary(query);
    if (GetFehlercode() != 0)
        return;
    if (!ExecUpdate())
        return; // −9 for another writer's lock, else −3

    AfterUpdate();
}

void TuAbsFBasis::DeleteSatz()
{
    SetFehlercode(0);
    // Dependent rows go first, so that none is left pointing to a deleted row and a foreign key
    // does not refuse the delete.
    if (!LoescheReferenzen()) {
        SetFehlercode(TuFehler::Referenzdaten);
        return;
    }
    BeforeDelete();
    if (GetFehlercode() != 0)
        return;
    THvbQuery &query = GetDeleteQuery();
    SetPrimary(query);
    if (GetFehlercode() != 0)
        return;
    if (!ExecDelete()) {
        LogSQLFehler(QStringLiteral("tuAbsFBasis.DeleteSatz:"), &query, GetFehlertext(), 3);
        return;
    }
    AfterDelete();
}

// Looks the key up and then inserts or updates; the hooks and codes are those of the method
// chosen. A lookup that fails stops with SQLFehler, as it does not show which of the two is right.
void TuAbsFBasis::SaveSatz()
{
    SetFehlercode(0);
    THvbQuery &query = GetExistsQuery();
    query.Close();
    SetPrimary(query);
    if (GetFehlercode() != 0)
        return;
    if (!query.Open() || !query.Active()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(query.LastErrorText());
        return;
    }
    if (query.Eof())
        InsertSatz();
    else
        UpdateSatz();
}

bool TuAbsFBasis::BindValue(THvbQuery &query, const QString &name, const QVariant &value)
{
    THvbParam &param = query.ParamByName(name);
    // TAbsDateTime is a registered type of the program with no case in the switch below, so it is
    // handled before it.
    if (value.canConvert<TAbsDateTime>() && value.userType() == qMetaTypeId<TAbsDateTime>()) {
        param.SetAsDateTime(value.value<TAbsDateTime>().Value);
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        param.SetAsInteger(value.toInt());
        return true;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Keeps the low 32 bits, as the parameter takes an int: 4294967295 becomes -1 and
        // 4294967297 becomes 1.
        param.SetAsInteger(int(std::int32_t(value.toLongLong() & 0xFFFFFFFF)));
        return true;
    case QMetaType::Bool:
        param.SetAsInteger(value.toBool() ? 1 : 0);
        return true;
    case QMetaType::QChar:
        param.SetAsString(QString(value.toChar()));
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        param.SetAsFloat(value.toDouble());
        return true;
    case QMetaType::QString:
        param.SetAsString(value.toString());
        return true;
    case QMetaType::QDateTime:
        param.SetValue(value);
        return true;
    default:
        // An invalid QVariant ends here too, so a search for null cannot be expressed through
        // Find.
        return false;
    }
}

// The meaning of the result depends on the code. With code 0 it is the ID of the single row, with
// MehrereSaetze the number of rows, otherwise -1; a 3 may thus be a key or a count. An empty field
// list searches the whole table.
int TuAbsFBasis::Find(const QStringList &fields, const QVariantList &values, bool read)
{
    THvbQuery &query = GetSuchQuery();
    query.Close();
    QStringList conditions;
    for (int i = 0; i < fields.size(); ++i) {
        if (!IsIdentifier(fields.at(i))) {
            SetFehlercode(TuFehler::SQLFehler);
            return -1;
        }
        // Fields Mandant and Datum give "Mandant = :Param0 and Datum = :Param1"; bindAll fills the
        // parameters by the same numbers.
        conditions << fields.at(i) + QStringLiteral(" = :Param") + QString::number(i);
    }
    const QString where =
        conditions.isEmpty() ? QString()
                             : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    // Runs after each SetSQL, as the count and the select are separate statements. Fewer values
    // than fields make it fail, extra values are ignored.
    auto bindAll = [&]() {
        for (int i = 0; i < fields.size(); ++i)
            if (i >= values.size() ||
                !BindValue(query, QStringLiteral("Param") + QString::number(i), values.at(i)))
                return false;
        return true;
    };
    query.SetSQL(QStringLiteral("Select count(ID) Anzahl from ") + GetTabellenname() + where);
    if (!bindAll() || !query.Open() || query.Eof()) {
        SetFehlertext(query.LastErrorText());
        SetFehlercode(TuFehler::SQLFehler);
        query.Close();
        return -1;
    }
    const int count = query.FieldByName(QStringLiteral("Anzahl")).AsInteger();
    query.Close();
    if (count < 1) {
        SetFehlercode(TuFehler::NichtVorhanden);
        return -1;
    }
    query.SetSQL(QStringLiteral("Select * from ") + GetTabellenname() + where);
    if (!bindAll() || !query.Open() || query.Eof()) {
        SetFehlertext(query.LastErrorText());
        SetFehlercode(TuFehler::SQLFehler);
        return -1;
    }
    // With several matches the buffer gets the first row returned. The statement has no order, so
    // which one that is depends on the engine.
    if (read)
        GetSatz(query);
    if (count > 1) {
        SetFehlercode(TuFehler::MehrereSaetze);
        return count;
    }
    SetFehlercode(0);
    return query.FieldByName(QStringLiteral("ID")).AsInteger();
}

int TuAbsFBasis::FindSatz(const QStringList &fields, const QVariantList &values)
{
    return Find(fields, values, true);
}

int TuAbsFBasis::FindID(const QStringList &fields, const QVariantList &values)
{
    return Find(fields, values, false);
}

// Gives access to the rows of the last Find, which leaves its query open after a match. The query
// stays owned by this object, and the next Find closes it.
THvbQuery *TuAbsFBasis::GetOffeneSuchQuery()
{
    return m_such && m_such->Active() ? m_such.get() : nullptr;
}

tuSatzID &TuAbsFBasis::GetSatzIDObjekt()
{
    if (!m_satzID)
        m_satzID = std::make_unique<tuSatzID>(GetConnection());
    return *m_satzID;
}

// Reads the highest ID once and then counts on in memory: a maximum of 17 gives 18, the next call
// 19. Rows that others insert in between are not noticed; Initialize sets m_maxID to 0 and so
// forces a new read.
void TuAbsFBasis::GetNextMaxID()
{
    if (m_maxID != 0) {
        ++m_maxID;
    } else {
        THvbQuery &query = GetMaxIDQuery();
        query.Close();
        if (!query.Open() || query.Eof())
            m_maxID = 1;
        else
            m_maxID = query.FieldByName(QStringLiteral("MAXID")).AsInteger() + 1;
        query.Close();
    }
    ID = m_maxID;
}

// False also stands for a refused name or a failed query, so it does not prove that no row refers
// to ID.
bool TuAbsFBasis::ReferenzVorhanden(const QString &table, const QString &field)
{
    if (!IsIdentifier(table) || !IsIdentifier(field))
        return false;
    THvbQuery &query = GetReferenzQuery();
    query.Close();
    query.SetSQL(
        QStringLiteral("Select count( * ) Anzahl from %1 where %2 = :ID ").arg(table, field));
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    const bool found =
        query.Open() && !query.Eof() && query.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
    query.Close();
    return found;
}

// Opens no transaction of its own. True means that the statement ran, even if no row referred to
// ID.
bool TuAbsFBasis::LoescheReferenz(const QString &table, const QString &field)
{
    if (!IsIdentifier(table) || !IsIdentifier(field))
        return false;
    THvbQuery &query = GetReferenzLoeschQuery();
    query.SetSQL(QStringLiteral("Delete from %1 where %2 = :ID ").arg(table, field));
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    return query.ExecSQL();
}

int TuAbsFBasis::GetFeldInteger(const THvbQuery &query, const QString &field)
{
    return query.FieldByName(field).AsInteger();
}

// Trimming removes trailing white space, such as the padding of fixed-length columns; leading
// blanks stay.
QString TuAbsFBasis::GetFeldString(const THvbQuery &query, const QString &field, bool trim)
{
    QString text = query.FieldByName(field).AsString();
    if (trim) {
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
    }
    return text;
}

double TuAbsFBasis::GetFeldDatum(const THvbQuery &query, const QString &field)
{
    return query.FieldByName(field).AsDateTime();
}

double TuAbsFBasis::GetFeldZahl(const THvbQuery &query, const QString &field)
{
    return query.FieldByName(field).AsFloat();
}

// Cuts first and trims afterwards, so blanks that the cut brings to the end go too: "ABC  DEF"
// with length 5 becomes "ABC  " and then "ABC". qMax is needed because QString::left returns the
// whole text for a negative length.
QString TuAbsFBasis::ParamString(const QString &text, int maxLength, bool trim)
{
    QString result = text.left(qMax(0, maxLength));
    if (trim) {
        while (!result.isEmpty() && result.back().isSpace())
            result.chop(1);
    }
    return result;
}
