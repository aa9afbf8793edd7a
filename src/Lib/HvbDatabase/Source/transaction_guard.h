#pragma once

#include <QString>

class THvbConnection;

/**
 * One transaction over a group of writes: begun when the guard is made, rolled back when the
 * guard ends unless commit() succeeded first. A transaction that was open already stays its
 * opener's: the guard neither commits nor rolls it back, so guards nest inside a caller's
 * transaction.
 */
class TransactionGuard final
{
public:
    enum class Policy {
        /** Begin unless a transaction is open. */
        Always,
        /** Begin only where the connection's AutoTransaction switch asks for it. */
        AutoTransaction,
    };

    explicit TransactionGuard(THvbConnection *connection, Policy policy = Policy::Always);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    /** This guard began the transaction and has not ended it yet. */
    bool started() const { return m_started; }
    /** The guard was to begin a transaction and the engine refused; see errorText(). */
    bool beginFailed() const { return m_beginFailed; }
    /**
     * Commits the transaction this guard began; true as well when there is none of its own. A
     * commit the engine refuses rolls back and returns false.
     */
    bool commit();
    /** Rolls back the transaction this guard began (nothing otherwise). */
    void rollback();
    /** The engine's text of a refused begin or commit. */
    QString errorText() const { return m_error; }

private:
    THvbConnection *m_connection;
    bool m_started = false;
    bool m_beginFailed = false;
    QString m_error;
};

/**
 * Switches a connection's AutoTransaction off while it lives and back to what it was, so that
 * the writes of table classes meanwhile belong to the transactions of the one who holds it.
 */
class AutoTransactionPause final
{
public:
    explicit AutoTransactionPause(THvbConnection *connection);
    ~AutoTransactionPause();
    AutoTransactionPause(const AutoTransactionPause &) = delete;
    AutoTransactionPause &operator=(const AutoTransactionPause &) = delete;

private:
    THvbConnection *m_connection;
    bool m_was = false;
};
