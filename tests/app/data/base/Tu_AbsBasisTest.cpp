/*
 * Exercises the table base class through a small derived class whose SQL and fields are simple
 * enough to check by hand. The derived class supplies statements and field binding, while the base
 * runs them, takes new keys from a row in SATZZAEHLER and turns failures into codes and texts. The
 * fixture opens the engine under test and creates the counter table; after that, tests compare
 * three things: the returned key or code, the stored rows and the counter. Most of the cases turn
 * on transactions, since a row and its counter step have to be kept or undone together. Two plain
 * tests at the end need no database.
 */
#include "Tu_AbsBasis.h"
#include "TestEngines.h"
#include "db_log.h"

#include <QMutex>
#include <QSet>
#include <QSqlQuery>

#include <atomic>
#include <thread>

using namespace TestEngines;

namespace {

const QString SatzzaehlerCreate =
    QStringLiteral("CREATE TABLE SATZZAEHLER ( Tabelle VARCHAR(30) NOT NULL, LastID INTEGER, "
                   "PRIMARY KEY IndexName (Tabelle))");

/** A small table class as the real ones are built. */
class tuTestTabelle : public TuAbsFBasis
{
public:
    explicit tuTestTabelle(THvbConnection *connection = nullptr,
                           QString name = QStringLiteral("TestTabelle"))
        : m_name(std::move(name))
    {
        // Initialize reaches the overrides of this class, for instance GetTabellenname, which
        // reads m_name. It therefore runs in this constructor's body, after the name and the
        // connection are set; from the base constructor the virtual calls would not arrive here.
        SetConnection(connection);
        Initialize();
    }

    QString Name;
    double Datum = 0;
    // Counts the calls of PruefeTabelle. It stays 0 in the object that creates the table and is 1
    // in one that finds it already there.
    int Pruefungen = 0;
    // Replaces the normal insert statement when not empty. It takes effect only if set before the
    // object's first insert, because the base goes on using the statement it took then.
    QString InsertOverride;

    QString GetTabellenname() const override { return m_name; }
    QString GetCreateSQL() override
    {
        // The SQL texts name TestTabelle outright. The name passed to the constructor changes only
        // what the base gets from GetTabellenname, such as the key of the counter row.
        return QStringLiteral("CREATE TABLE TestTabelle ( ID INTEGER DEFAULT 0 NOT NULL, Name "
                              "VARCHAR(20), Datum TIMESTAMP,"
                              " PRIMARY KEY IndexName (ID), INDEX IDX_TESTTABELLE_NAME ( Name ))");
    }
    QString GetInsertSQL() override
    {
        return InsertOverride.isEmpty() ? QStringLiteral("INSERT INTO TestTabelle ( ID, Name, "
                                                         "Datum ) VALUES ( :ID, :Name, :Datum )")
                                        : InsertOverride;
    }
    QString GetUpdateSQL() override
    {
        // The :ID parameter is left to the base, as SetSatz binds only Name and Datum.
        return QStringLiteral("UPDATE TestTabelle SET Name = :Name, Datum = :Datum WHERE ID = :ID");
    }
    void InitSatz() override
    {
        Name.clear();
        Datum = 0;
    }
    void PruefeTabelle() override { ++Pruefungen; }
    void GetSatz(THvbQuery &q) override
    {
        Name = GetFeldString(q, QStringLiteral("Name"));
        Datum = GetFeldDatum(q, QStringLiteral("Datum"));
    }
    void SetSatz(THvbQuery &q) override
    {
        // Cuts the text to 20 characters, the width of the Name column.
        q.ParamByName(QStringLiteral("Name")).SetAsString(ParamString(Name, 20));
        q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(Datum);
    }

    // Returns the new key on success and the error code otherwise, so a test can check both with
    // one comparison. Datum keeps whatever value the object held before.
    int Insert(const QString &name)
    {
        Name = name;
        InsertSatz();
        return GetFehlercode() == 0 ? ID : GetFehlercode();
    }

private:
    QString m_name;
};

class TuAbsFBasisEngine : public TEngineTest
{
protected:
    void SetUp() override
    {
        OpenDatabase();
        // A failed assertion inside a called function leaves only that function, so SetUp has to
        // ask whether to go on before it uses the connection.
        if (Stopped())
            return;
        m_connection.SetDatabaseName(QStringLiteral("dbHVABS"));
        ASSERT_TRUE(Exec(SatzzaehlerCreate));
    }

    // The observer set by one of the tests refers to a local vector of that test, so it must be
    // gone before later tests write to the log.
    void TearDown() override { DbLog::SetObserver(nullptr); }

    // Reads the last key handed out for a table, or -1 if there is no row or the query fails. The
    // name must be given in upper case, as the base stores it.
    int Counter(const QString &table)
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT LastID FROM SATZZAEHLER WHERE Tabelle = :T"));
        q.ParamByName(QStringLiteral("T")).SetAsString(table);
        if (!q.Open() || q.Eof())
            return -1;
        return q.FieldByName(QStringLiteral("LastID")).AsInteger();
    }
};

} // namespace

TEST_P(TuAbsFBasisEngine, CreatesTableAndNumbersFromCounter)
{
    tuTestTabelle table;
    EXPECT_TRUE(table.TabelleVorhanden(QStringLiteral("TESTTABELLE")));
    EXPECT_EQ(table.Pruefungen, 0);
    tuTestTabelle second;
    EXPECT_EQ(second.Pruefungen, 1) << "a second object finds the table";

    EXPECT_EQ(table.Insert(QStringLiteral("eins")), 1);
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE")), 1)
        << "the counter row is keyed in upper case";
    EXPECT_EQ(table.Insert(QStringLiteral("zwei")), 2);
    // A class that spells the table in upper case counts with the same row.
    tuTestTabelle upper(nullptr, QStringLiteral("TESTTABELLE"));
    EXPECT_EQ(upper.Insert(QStringLiteral("drei")), 3);

    // Keys come from the counter alone, never from the table's own keys.
    ASSERT_TRUE(
        Exec(QStringLiteral("UPDATE SATZZAEHLER SET LastID = 41 WHERE Tabelle = 'TESTTABELLE'")));
    // The table holds keys 1 to 3 at this point, yet the next key is 42, one above the counter's
    // 41.
    EXPECT_EQ(table.Insert(QStringLiteral("vier")), 42);
    table.ID = 42;
    table.DeleteSatz();
    EXPECT_EQ(table.GetFehlercode(), 0);
    EXPECT_EQ(table.Insert(QStringLiteral("fuenf")), 43) << "a deleted key is not handed out again";

    table.AutoID = false;
    table.InsertOverride =
        QStringLiteral("INSERT INTO TestTabelle ( ID, Name ) VALUES ( 77, :Name )");
    // A new object is needed because table has already inserted and would keep its old statement.
    // The row is stored under the literal 77, but the object does not learn of it and its ID stays
    // 0.
    tuTestTabelle manual;
    manual.AutoID = false;
    manual.InsertOverride =
        QStringLiteral("INSERT INTO TestTabelle ( ID, Name ) VALUES ( 77, :Name )");
    EXPECT_EQ(manual.Insert(QStringLiteral("ohne")), 0)
        << "without AutoID no key is bound and ID is 0";
}

TEST_P(TuAbsFBasisEngine, ReservedKeysServeTheirTransactionOnly)
{
    tuTestTabelle table;
    EXPECT_FALSE(table.ReserviereIDs(3)) << "outside a transaction nothing is reserved";
    EXPECT_EQ(table.Insert(QStringLiteral("eins")), 1);

    // Three keys in one counter step; the inserts of the transaction use them in order, the
    // fourth asks the counter again.
    ASSERT_TRUE(m_connection.StartTransaction());
    // The counter goes from 1 to 4 in one step, which sets 2, 3 and 4 aside. The fourth insert
    // finds the block used up and moves the counter to 5.
    ASSERT_TRUE(table.ReserviereIDs(3));
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE")), 4);
    for (const int expected : {2, 3, 4, 5}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(table.Insert(QStringLiteral("r")), expected);
    }
    ASSERT_TRUE(m_connection.Commit(true));

    // Keys left over when the transaction ends are never used afterwards: a rollback takes
    // the counter back, and the next transaction counts from there.
    ASSERT_TRUE(m_connection.StartTransaction());
    // Sets 6 to 10 aside and uses only 6. The rollback returns the counter to 5, so the remaining
    // 7 to 10 no longer belong to anyone.
    ASSERT_TRUE(table.ReserviereIDs(5));
    EXPECT_EQ(table.Insert(QStringLiteral("weg")), 6);
    ASSERT_TRUE(m_connection.Rollback());
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE")), 5);
    ASSERT_TRUE(m_connection.StartTransaction());
    // If the object had kept its block, this insert would get 7 while the counter stood at 5, and
    // another writer counting on from there would reach 7 as well.
    EXPECT_EQ(table.Insert(QStringLiteral("neu")), 6);
    EXPECT_EQ(table.Insert(QStringLiteral("neu2")), 7) << "the reserved 7 was not kept";
    ASSERT_TRUE(m_connection.Commit(true));

    // A table without a counter row yet gets its row with the whole block.
    tuTestTabelle other(nullptr, QStringLiteral("TESTTABELLE2"));
    ASSERT_TRUE(m_connection.StartTransaction());
    // Only the counter is touched; the row that did not exist before starts at 2, the size of the
    // block.
    ASSERT_TRUE(other.ReserviereIDs(2));
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE2")), 2);
    ASSERT_TRUE(m_connection.Commit(true));
}

TEST_P(TuAbsFBasisEngine, ReadFindAndSave)
{
    tuTestTabelle table;
    const double when =
        HvbMain::QDateTimeToDateTime(QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53)));
    table.Name = QStringLiteral("Zeile");
    table.Datum = when;
    table.InsertSatz();
    ASSERT_EQ(table.GetFehlercode(), 0) << table.GetFehlertext().toStdString();
    table.Insert(QStringLiteral("Doppelt"));
    table.Insert(QStringLiteral("Doppelt"));

    // The object still holds "Doppelt" from the last insert, so the name read back shows that
    // ReadSatz really filled the fields. The tolerance of 1e-6 days for the date is just under a
    // tenth of a second.
    table.ID = 1;
    table.ReadSatz();
    EXPECT_EQ(table.GetFehlercode(), 0);
    EXPECT_EQ(table.Name, QStringLiteral("Zeile"));
    EXPECT_NEAR(table.Datum, when, 1e-6);

    table.ID = 999;
    table.ReadSatz();
    EXPECT_EQ(table.GetFehlercode(), TuFehler::NichtVorhanden);
    EXPECT_FALSE(table.SatzVorhanden());
    // Update and delete of a missing key are no errors.
    table.UpdateSatz();
    // The code is 0 again although the read before it failed, so an operation does not inherit the
    // error of the previous one.
    EXPECT_EQ(table.GetFehlercode(), 0);
    table.DeleteSatz();
    EXPECT_EQ(table.GetFehlercode(), 0);

    EXPECT_EQ(table.FindSatz({QStringLiteral("Name")}, {QStringLiteral("fehlt")}), -1);
    EXPECT_EQ(table.GetFehlercode(), TuFehler::NichtVorhanden);
    // Several matches are reported as an error code, but a matching row is loaded all the same,
    // and the search query stays open for a caller that wants to go on to the next one.
    EXPECT_EQ(table.FindSatz({QStringLiteral("Name")}, {QStringLiteral("Doppelt")}), 2);
    EXPECT_EQ(table.GetFehlercode(), TuFehler::MehrereSaetze);
    EXPECT_EQ(table.Name, QStringLiteral("Doppelt"));
    ASSERT_NE(table.GetOffeneSuchQuery(), nullptr);
    // The date is wrapped in TAbsDateTime so that the variant carries a date and not a bare
    // number. The code drops back to 0 because the two conditions together match a single row.
    EXPECT_EQ(table.FindID({QStringLiteral("Name"), QStringLiteral("Datum")},
                           {QStringLiteral("Zeile"), QVariant::fromValue(TAbsDateTime{when})}),
              1);
    EXPECT_EQ(table.GetFehlercode(), 0);
    EXPECT_EQ(table.FindID({}, {}), 3) << "an empty field list counts the whole table";

    // SaveSatz of a missing key inserts under a new key from the counter.
    table.ID = 500;
    table.Name = QStringLiteral("neu");
    table.SaveSatz();
    EXPECT_EQ(table.GetFehlercode(), 0);
    // The given 500 is discarded, and the key follows the counter, which stood at 3 after three
    // inserts. Since the object now holds the existing key 4, the next SaveSatz updates that row
    // and adds none.
    EXPECT_EQ(table.ID, 4);
    table.Name = QStringLiteral("geaendert");
    table.SaveSatz();
    table.ReadSatz();
    EXPECT_EQ(table.Name, QStringLiteral("geaendert"));
    EXPECT_EQ(table.ID, 4);

    tuTestTabelle maxTable;
    maxTable.GetNextMaxID();
    EXPECT_EQ(maxTable.ID, 5);
    // The result rises to 6 although no row with key 5 was written, so the second call does not
    // simply repeat the highest stored key plus one.
    maxTable.GetNextMaxID();
    EXPECT_EQ(maxTable.ID, 6);
}

TEST_P(TuAbsFBasisEngine, FailedStatementGivesCodeAndTextAndRollsBack)
{
    std::vector<QString> errorLines;
    // Collects only the lines of kind 3, which the failing statements below are expected to
    // produce.
    DbLog::SetObserver([&](const QString &line, std::uint8_t kind) {
        if (kind == 3)
            errorLines.push_back(line);
    });
    tuTestTabelle table;
    EXPECT_EQ(table.Insert(QStringLiteral("eins")), 1);
    table.InsertOverride = QStringLiteral(
        "INSERT INTO TestTabelle ( ID, Name, NoSuchColumn ) VALUES ( :ID, :Name, 1 )");
    // The faulty statement needs a fresh object: table has inserted once and goes on with its good
    // statement, which is why its later inserts succeed in spite of the override it was given.
    tuTestTabelle broken;
    broken.InsertOverride = table.InsertOverride;
    EXPECT_EQ(broken.Insert(QStringLiteral("zwei")), TuFehler::SQLFehler);
    EXPECT_FALSE(broken.GetFehlertext().isEmpty());
    EXPECT_EQ(broken.GetFehlermeldung(), QStringLiteral("SQL-Befehl fehlerhaft"));
    ASSERT_FALSE(errorLines.empty());
    EXPECT_TRUE(errorLines.front().contains(QStringLiteral("tuAbsFBasis.ExecInsert:")))
        << errorLines.front().toStdString();
    // The failed insert's counter step was rolled back with it.
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE")), 1);
    // Key 2 was taken for the failed insert and given back by the rollback, so the next good
    // insert receives it.
    EXPECT_EQ(table.Insert(QStringLiteral("drei")), 2);

    // A transaction that the caller opened stays open and the caller's to end.
    ASSERT_TRUE(m_connection.StartTransaction());
    EXPECT_EQ(table.Insert(QStringLiteral("vier")), 3);
    EXPECT_TRUE(m_connection.InTransaction());
    ASSERT_TRUE(m_connection.Rollback());
    table.ID = 3;
    // The caller's rollback removed the row with key 3 and set the counter back to 2, although the
    // insert itself had reported success.
    table.ReadSatz();
    EXPECT_EQ(table.GetFehlercode(), TuFehler::NichtVorhanden);
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE")), 2);

    errorLines.clear();
    ASSERT_TRUE(Exec(QStringLiteral("DROP TABLE TestTabelle")));
    table.ID = 1;
    // With the table gone the read itself fails, which gives Lesefehler and not the NichtVorhanden
    // of a missing row. The collected lines were cleared before, so exactly one must come from
    // this read.
    table.ReadSatz();
    EXPECT_EQ(table.GetFehlercode(), TuFehler::Lesefehler);
    EXPECT_EQ(std::count_if(errorLines.begin(), errorLines.end(),
                            [](const QString &line) {
                                return line.contains(QStringLiteral("tuAbsFBasis.ReadSatz:"));
                            }),
              1);
}

TEST_P(TuAbsFBasisEngine, GroupedWritesStandOrFallTogether)
{
    tuTestTabelle table(&m_connection);
    // The columns callerTransaction, autoTransaction and fail are the input; rows and rolledBack
    // are what must come out. A failure undoes the rows only if runInAutoTransaction opened the
    // transaction itself, as in the second case.
    const struct
    {
        const char *why;
        bool callerTransaction;
        bool autoTransaction;
        bool fail;
        int rows;
        bool rolledBack;
    } cases[] = {
        {"both rows stored", false, true, false, 2, false},
        {"a failure after two rows undoes both", false, true, true, 0, true},
        {"a caller's transaction stays the caller's", true, true, true, 2, false},
        {"no automatic transaction wanted", false, false, true, 2, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM TestTabelle")));
        m_connection.AutoTransaction = c.autoTransaction;
        if (c.callerTransaction) {
            ASSERT_TRUE(m_connection.StartTransaction());
        }
        // Starts with the opposite of the expected value, so the check fails if
        // runInAutoTransaction leaves the flag unwritten.
        bool rolledBack = !c.rolledBack;
        const bool ok = table.runInAutoTransaction(
            [&] {
                table.Insert(QStringLiteral("eins"));
                table.Insert(QStringLiteral("zwei"));
                if (c.fail) {
                    // Both inserts succeed; the failure consists only of the code set on the
                    // object. It has to be set after them, because a successful insert leaves the
                    // code at 0.
                    table.SetFehlercode(TuFehler::Referenzdaten);
                    table.SetFehlertext(QStringLiteral("lines not written"));
                }
            },
            &rolledBack);
        EXPECT_EQ(ok, !c.fail);
        EXPECT_EQ(rolledBack, c.rolledBack);
        EXPECT_EQ(table.GetFehlercode(), c.fail ? TuFehler::Referenzdaten : 0);
        EXPECT_EQ(m_connection.InTransaction(), c.callerTransaction);
        // Counts on the same connection and before the caller's rollback below, so the two rows of
        // a still open transaction are visible.
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT count(*) Anzahl FROM TestTabelle"));
        ASSERT_TRUE(q.Open());
        EXPECT_EQ(q.FieldByName(QStringLiteral("Anzahl")).AsInteger(), c.rows);
        if (c.callerTransaction) {
            // Ends the caller's transaction so that the next case starts without one.
            ASSERT_TRUE(m_connection.Rollback());
        }
    }
    // Without this the check below would not try to begin a transaction, and there would be no
    // failed start to observe.
    m_connection.AutoTransaction = true;

    // A transaction that cannot be begun keeps the work from running.
    m_connection.Disconnect();
    bool ran = false;
    EXPECT_FALSE(table.runInAutoTransaction([&] { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(table.GetFehlercode(), TuFehler::SQLFehler);
}

TEST_P(TuAbsFBasisEngine, SaveWhoseTransactionCannotStartWritesNothing)
{
    tuTestTabelle table;
    ASSERT_EQ(table.Insert(QStringLiteral("eins")), 1);
    // This handle shares the connection that m_connection uses, so what is done through it affects
    // the session while m_connection keeps no record of it.
    QSqlDatabase db = m_connection.SqlDatabase();
    // The engine refuses the start of the save's transaction: SQLite and Firebird because a
    // transaction runs on the connection behind the program's back, MariaDB because the server
    // dropped the session.
    switch (GetParam()) {
    case TEngine::SQLite:
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("BEGIN")));
        break;
    case TEngine::Firebird:
        ASSERT_TRUE(db.transaction());
        break;
    case TEngine::MariaDB: {
        QSqlQuery id(db);
        ASSERT_TRUE(id.exec(QStringLiteral("SELECT CONNECTION_ID()")) && id.next());
        // A second session ends the first, which is then lost without m_connection having closed
        // it.
        THvbConnection other;
        m_db->Configure(other);
        ASSERT_TRUE(other.Connect());
        ASSERT_TRUE(QSqlQuery(other.SqlDatabase())
                        .exec(QStringLiteral("KILL %1").arg(id.value(0).toLongLong())));
        break;
    }
    }
    // The save takes the counter row and inserts the row: without its transaction neither.
    EXPECT_EQ(table.Insert(QStringLiteral("zwei")), TuFehler::SQLFehler);
    EXPECT_FALSE(table.GetFehlertext().isEmpty());
    switch (GetParam()) {
    case TEngine::SQLite:
        // The hidden transaction is committed, not rolled back: had the refused save written
        // something inside it, that would be kept and show up in the counts below.
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("COMMIT")));
        break;
    case TEngine::Firebird:
        ASSERT_TRUE(db.commit());
        break;
    case TEngine::MariaDB:
        m_connection.Disconnect();
        ASSERT_TRUE(m_connection.Connect());
        break;
    }
    THvbQuery q;
    q.SetConnection(&m_connection);
    q.SetSQL(QStringLiteral("SELECT count(*) N FROM TestTabelle"));
    ASSERT_TRUE(q.Open());
    EXPECT_EQ(q.FieldByName(QStringLiteral("N")).AsInteger(), 1) << "no row written";
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE")), 1) << "no key taken";
    // The connection is usable again, and key 2 is still free after the refused attempt.
    EXPECT_EQ(table.Insert(QStringLiteral("drei")), 2);
}

TEST_P(TuAbsFBasisEngine, WriteMeetingAnotherWritersLockIsHeldByAnotherUser)
{
    tuTestTabelle table;
    ASSERT_EQ(table.Insert(QStringLiteral("eins")), 1);
    // The engine's own words for a write that waited for another writer in vain: SQLite's
    // SQLITE_BUSY text, Firebird's isc_deadlock text (an update conflict), MariaDB's
    // ER_LOCK_WAIT_TIMEOUT text.
    const QString reason = GetParam() == TEngine::SQLite     ? QStringLiteral("database is locked")
                           : GetParam() == TEngine::Firebird ? QStringLiteral("deadlock")
                                                             : QStringLiteral("Lock wait timeout");
    // Keeps the wait short on the engines that honour it, so the write gives up long before the
    // holder's limit of 30 seconds.
    m_connection.SetLockTimeout(1);
    const struct
    {
        const char *why;
        bool remove;
    } cases[] = {{"update", false}, {"delete", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Another program changes the row in a transaction of its own. Firebird waits for it
        // without limit and then finds the row changed under it, so the holder commits after a
        // moment there; on the other engines it holds on until the write gave up.
        std::atomic<bool> locked{false}, done{false}, holderOk{false};
        std::thread holder([&] {
            THvbConnection other;
            m_db->Configure(other);
            if (!other.Connect() || !other.StartTransaction()) {
                // Set on failure too, or the test would wait for the lock forever. As holderOk
                // stays false, the test then fails after the join.
                locked = true;
                return;
            }
            QSqlQuery q(other.SqlDatabase());
            holderOk =
                q.exec(QStringLiteral("UPDATE TestTabelle SET Name = 'gehalten' WHERE ID = 1"));
            locked = true;
            const auto wait = GetParam() == TEngine::Firebird ? 500 : 30000;
            for (int ms = 0; ms < wait && !done; ms += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            other.Commit(true);
        });
        while (!locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        table.ID = 1;
        table.Name = QStringLiteral("neu");
        if (c.remove)
            table.DeleteSatz();
        else
            table.UpdateSatz();
        // Code and text are saved first and checked only after the join. An assertion that
        // returned earlier would destroy a running std::thread, which ends the whole program.
        const int code = table.GetFehlercode();
        const QString text = table.GetFehlertext();
        done = true;
        holder.join();
        ASSERT_TRUE(holderOk);
        EXPECT_EQ(code, TuFehler::Gesperrt);
        EXPECT_TRUE(text.contains(reason, Qt::CaseInsensitive)) << text.toStdString();
        EXPECT_EQ(table.GetFehlermeldung(),
                  QStringLiteral("Satz ist von einem anderen Anwender geschützt"));
        // The refused write changed nothing; once the lock is gone it goes through.
        table.ID = 1;
        table.ReadSatz();
        // The value comes from the holder's commit, so neither the refused update nor the refused
        // delete reached the row. Writing "eins" back gives the next case the same start.
        EXPECT_EQ(table.Name, QStringLiteral("gehalten"));
        table.Name = QStringLiteral("eins");
        table.UpdateSatz();
        EXPECT_EQ(table.GetFehlercode(), 0) << table.GetFehlertext().toStdString();
    }
}

TEST_P(TuAbsFBasisEngine, TwoConnectionsInsertingAtOnceGetDistinctKeys)
{
    {
        // Creates the table before the threads start, so that the two writers compete for keys and
        // not over creating it.
        tuTestTabelle create;
    }
    constexpr int PerWriter = 15;
    QMutex lock;
    QList<int> keys;
    QStringList errors;
    // Atomic because a writer that cannot connect adds to it without holding the mutex; keys and
    // errors are changed only under the lock.
    std::atomic<int> failures{0};
    auto writer = [&](int n) {
        // A Qt database connection may be used only in the thread that made it, so the writers
        // open their own. The longer lock timeout lets one wait for the other's counter step
        // instead of failing.
        THvbConnection connection;
        m_db->Configure(connection);
        connection.SetLockTimeout(20);
        if (!connection.Connect()) {
            failures += PerWriter;
            return;
        }
        tuTestTabelle table(&connection);
        for (int i = 0; i < PerWriter; ++i) {
            // The insert runs outside the mutex, which guards just the recording of the result.
            // Locking earlier would make the writers take turns and hide a clash over the counter.
            const int key = table.Insert(QStringLiteral("w%1-%2").arg(n).arg(i));
            QMutexLocker locker(&lock);
            if (key > 0) {
                keys << key;
            } else {
                ++failures;
                errors << QStringLiteral("writer %1 insert %2 key %3 id %4: %5")
                              .arg(n)
                              .arg(i)
                              .arg(key)
                              .arg(table.ID)
                              .arg(table.GetFehlertext());
            }
        }
    };
    std::thread a(writer, 1), b(writer, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(keys.size(), 2 * PerWriter);
    EXPECT_EQ(QSet<int>(keys.begin(), keys.end()).size(), keys.size()) << "no key handed out twice";
    // A counter of exactly 30 after 30 distinct keys means that no key was skipped either.
    EXPECT_EQ(Counter(QStringLiteral("TESTTABELLE")), 2 * PerWriter);
}

INSTANTIATE_TEST_SUITE_P(AllEngines, TuAbsFBasisEngine, AllEngines, PrintEngine);

TEST(TuAbsFBasis, MessagesAndParamString)
{
    EXPECT_EQ(TuAbsFBasis::FehlermeldungFuerCode(-7),
              QStringLiteral("Für diesen Schlüssel wurden mehrere Sätze gefunden"));
    // A code without a text of its own is shown as its number, while 0 gives an empty message.
    EXPECT_EQ(TuAbsFBasis::FehlermeldungFuerCode(17), QStringLiteral("Fehlercode: 17"));
    EXPECT_TRUE(TuAbsFBasis::FehlermeldungFuerCode(30379).startsWith(QStringLiteral("(5)")));
    EXPECT_EQ(TuAbsFBasis::FehlermeldungFuerCode(0), QString());
    // Has 40 characters: 26 letters, 4 spaces and 10 more. Cut at 30, it ends in the 4 spaces,
    // which the third argument either removes or keeps.
    const QString forty = QStringLiteral("abcdefghijklmnopqrstuvwxyz    567890ABCD");
    EXPECT_EQ(TuAbsFBasis::ParamString(forty, 30, true),
              QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(TuAbsFBasis::ParamString(forty, 30, false),
              QStringLiteral("abcdefghijklmnopqrstuvwxyz    "));
}

TEST(TuAbsFBasis, WithoutConnectionOperationsReportFailure)
{
    // Even the constructor runs Initialize without a connection here and must get through it.
    // Reading and inserting then report different codes, Lesefehler and SQLFehler.
    tuTestTabelle table;
    table.ReadSatz();
    EXPECT_EQ(table.GetFehlercode(), TuFehler::Lesefehler);
    EXPECT_EQ(table.Insert(QStringLiteral("x")), TuFehler::SQLFehler);
}
