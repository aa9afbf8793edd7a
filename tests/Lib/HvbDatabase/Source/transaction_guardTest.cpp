/*
 * Checks on each engine which rows written under a TransactionGuard survive, what the guard
 * reports when it can't begin, and how AutoTransactionPause sets a connection's AutoTransaction
 * flag and puts it back. The engine tests work on the fixture's m_connection and one table, so
 * each case first empties the table and sets the flag. The tests that stand outside the fixture
 * bring their own connections.
 */
#include "transaction_guard.h"

#include "HvbMain.h"
#include "TestEngines.h"

#include <gtest/gtest.h>

using namespace TestEngines;

namespace {

class TransactionGuardEngine : public TEngineTest
{
protected:
    void SetUp() override
    {
        OpenDatabase();
        if (Stopped())
            return;
        ASSERT_TRUE(Exec(QStringLiteral(
            "CREATE TABLE Zeilen ( ID INTEGER NOT NULL, PRIMARY KEY IndexName (ID))")));
    }

    // Returns -1 when the query fails or yields no row, so a failed count can't pass for an empty
    // table, which gives 0.
    int Rows()
    {
        THvbQuery q;
        q.SetConnection(&m_connection);
        q.SetSQL(QStringLiteral("SELECT count(*) Anzahl FROM Zeilen"));
        return q.Open() && !q.Eof() ? q.FieldByName(QStringLiteral("Anzahl")).AsInteger() : -1;
    }
};

} // namespace

TEST_P(TransactionGuardEngine, KeepsRowsOnlyWhenCommitted)
{
    using P = TransactionGuard::Policy;
    // A guard starts a transaction only if the caller has none open and the policy wants one. With
    // AutoTransaction off and P::AutoTransaction it starts none, so each INSERT stands by itself
    // and 2 rows stay without a commit; with P::Always it starts one, and leaving without commit
    // ends at 0.
    const struct
    {
        const char *why;
        bool callerTransaction;
        bool autoTransaction;
        P policy;
        bool commit;
        bool started;
        int rowsAtEnd; // after a caller's transaction was committed
    } cases[] = {
        {"committed", false, true, P::Always, true, true, 2},
        {"left without commit", false, true, P::Always, false, true, 0},
        {"inside the caller's transaction, committed by the caller", true, true, P::Always, false,
         false, 2},
        {"automatic transactions switched off", false, false, P::AutoTransaction, false, false, 2},
        {"switched off, but always wanted", false, false, P::Always, false, true, 0},
    };
    // Runs on over all cases (1 and 2, then 3 and 4, up to 10), so no case repeats a primary key
    // used by an earlier one.
    int id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM Zeilen")));
        m_connection.AutoTransaction = c.autoTransaction;
        if (c.callerTransaction) {
            ASSERT_TRUE(m_connection.StartTransaction());
        }
        {
            // The guard has to go out of scope before the checks below: its end is what undoes
            // rows that were not committed.
            TransactionGuard transaction(&m_connection, c.policy);
            EXPECT_EQ(transaction.started(), c.started);
            EXPECT_FALSE(transaction.beginFailed());
            ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO Zeilen ( ID ) VALUES ( %1 )").arg(++id)));
            ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO Zeilen ( ID ) VALUES ( %1 )").arg(++id)));
            if (c.commit) {
                EXPECT_TRUE(transaction.commit());
                EXPECT_FALSE(transaction.started()) << "a committed guard has nothing to undo";
            }
        }
        // The connection is left as the caller had it: a transaction the guard began is over, one
        // the caller began is still open.
        EXPECT_EQ(m_connection.InTransaction(), c.callerTransaction);
        if (c.callerTransaction) {
            ASSERT_TRUE(m_connection.Commit(true));
        }
        EXPECT_EQ(Rows(), c.rowsAtEnd);
    }
    m_connection.AutoTransaction = true;

    // A caller's transaction that the caller rolls back takes the guarded rows with it.
    ASSERT_TRUE(Exec(QStringLiteral("DELETE FROM Zeilen")));
    ASSERT_TRUE(m_connection.StartTransaction());
    {
        TransactionGuard transaction(&m_connection);
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO Zeilen ( ID ) VALUES ( 100 )")));
        // Inside a caller's transaction commit() succeeds without making anything final, as the
        // Rollback that follows still removes row 100.
        EXPECT_TRUE(transaction.commit());
    }
    ASSERT_TRUE(m_connection.Rollback());
    EXPECT_EQ(Rows(), 0);
}

TEST_P(TransactionGuardEngine, SaysWhenItCouldNotBegin)
{
    m_connection.Disconnect();
    TransactionGuard closed(&m_connection);
    EXPECT_TRUE(closed.beginFailed());
    EXPECT_FALSE(closed.started());
    EXPECT_FALSE(closed.lockConflict());
    EXPECT_FALSE(closed.commit()) << "what ran meanwhile ran without the transaction";

    // Without a connection there is nothing to begin, which is not a failure. A false started()
    // alone therefore doesn't tell a failed begin; beginFailed() does.
    TransactionGuard none(nullptr);
    EXPECT_FALSE(none.beginFailed());
    EXPECT_FALSE(none.started());
}

INSTANTIATE_TEST_SUITE_P(AllEngines, TransactionGuardEngine, AllEngines, PrintEngine);

TEST(TransactionGuard, ReportsTheEnginesRefusalToBegin)
{
    // Another connection holds the embedded file's write lock: the begin is refused after the
    // lock wait, and the guard hands on the engine's text.
    TTestDatabase db(TEngine::SQLite);
    THvbConnection holder, waiter;
    ASSERT_TRUE(db.CreateAndOpen(holder));
    db.Configure(waiter);
    waiter.SetLockTimeout(0);
    ASSERT_TRUE(waiter.Connect());
    // The holder writes nothing: its StartTransaction alone has to take the write lock, before the
    // guard on the waiter tries to begin.
    ASSERT_TRUE(holder.StartTransaction());
    {
        TransactionGuard transaction(&waiter);
        EXPECT_TRUE(transaction.beginFailed());
        EXPECT_FALSE(transaction.started());
        EXPECT_TRUE(transaction.errorText().contains(QStringLiteral("locked"), Qt::CaseInsensitive))
            << transaction.errorText().toStdString();
        EXPECT_TRUE(transaction.lockConflict());
        EXPECT_FALSE(transaction.commit()) << "the begin was refused";
    }
    EXPECT_TRUE(holder.Rollback());
}

TEST(AutoTransactionPause, SwitchesAutomaticTransactionsOffWhileItLives)
{
    THvbConnection connection;
    // Both start values are needed: a pause that merely switched the flag on at its end would pass
    // for true and fail for false.
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before);
        connection.AutoTransaction = before;
        {
            const AutoTransactionPause pause(&connection);
            EXPECT_FALSE(connection.AutoTransaction);
            {
                // The inner pause finds the flag already off and puts back just that, so its end
                // doesn't switch automatic transactions on too early.
                const AutoTransactionPause inner(&connection);
                EXPECT_FALSE(connection.AutoTransaction);
            }
            EXPECT_FALSE(connection.AutoTransaction); // the outer pause still holds
        }
        EXPECT_EQ(connection.AutoTransaction, before);
    }
    const AutoTransactionPause none(nullptr); // no connection: nothing to switch
}
