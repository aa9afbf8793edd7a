/*
 * Ties a transaction, and a connection's AutoTransaction switch, to the lifetime of an object.
 * TransactionGuard tries to begin in its constructor and notes in m_started whether it owes an
 * end; commit(), rollback() and the destructor act on that flag. The connection is borrowed and
 * has to outlive the object that holds it.
 */
#include "transaction_guard.h"

#include "HvbMain.h"

#include <QRegularExpression>
#include <QSqlError>

TransactionGuard::TransactionGuard(THvbConnection *connection, Policy policy)
    : m_connection(connection)
{
    if (!m_connection || m_connection->InTransaction())
        return;
    if (policy == Policy::AutoTransaction && !m_connection->AutoTransaction)
        return;
    m_started = m_connection->StartTransaction();
    if (!m_started) {
        m_beginFailed = true;
        m_error = m_connection->LastErrorText();
        // A closed connection keeps the text of an earlier failure.
        m_lockConflict = m_connection->Connected() && LastErrorIsLockConflict(m_connection);
    }
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::commit()
{
    if (m_beginFailed)
        return false;
    if (!m_started)
        return true;
    // Cleared before the attempt, so that the destructor does not roll back again whatever the
    // outcome.
    m_started = false;
    // Something inside ended the transaction already: nothing is left to commit.
    if (!m_connection->InTransaction())
        return true;
    if (m_connection->Commit(true))
        return true;
    // Text and lock state are read before Rollback(), which may leave another last error on the
    // connection.
    m_error = m_connection->LastErrorText();
    m_lockConflict = m_connection->Connected() && LastErrorIsLockConflict(m_connection);
    m_connection->Rollback();
    return false;
}

void TransactionGuard::rollback()
{
    if (!m_started)
        return;
    m_started = false;
    if (m_connection->InTransaction())
        m_connection->Rollback();
}

bool LastErrorIsLockConflict(const THvbConnection *connection)
{
    if (!connection)
        return false;
    const QString text = connection->LastErrorText();
    // Only a code at the very end counts: "deadlock (code = 40001)" gives "40001". Without one the
    // dialect gets an empty code and has just the text to go by.
    static const QRegularExpression code(QStringLiteral("\\(code = ([^)]*)\\)$"));
    const QRegularExpressionMatch m = code.match(text);
    const QSqlError error(QString(), text, QSqlError::TransactionError,
                          m.hasMatch() ? m.captured(1) : QString());
    return connection->dialect().isLockConflict(error);
}

AutoTransactionPause::AutoTransactionPause(THvbConnection *connection) : m_connection(connection)
{
    if (!m_connection)
        return;
    // Pauses can nest, for each restores what it found: an inner one saves and puts back false,
    // the outer one the first value.
    m_was = m_connection->AutoTransaction;
    m_connection->AutoTransaction = false;
}

AutoTransactionPause::~AutoTransactionPause()
{
    if (m_connection)
        m_connection->AutoTransaction = m_was;
}
