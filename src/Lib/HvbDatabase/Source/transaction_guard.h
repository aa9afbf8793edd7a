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
    /** The refused begin or commit met another writer's lock (see errorText()). */
    bool lockConflict() const { return m_lockConflict; }
    /**
     * Commits the transaction this guard began; true as well when it was not to begin one (a
     * caller's transaction, or automatic transactions switched off). False when its begin was
     * refused: what ran meanwhile ran without the transaction. A commit the engine refuses
     * rolls back and returns false.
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
    bool m_lockConflict = false;
    QString m_error;
};

/**
 * True when the connection's last refused begin or commit met another writer's lock: its last
 * error text (the engine's text and code as the connection records them, "… (code = n)") carries
 * one of its dialect's lock codes or words.
 */
bool LastErrorIsLockConflict(const THvbConnection *connection);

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
