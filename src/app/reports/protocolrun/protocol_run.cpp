/*
 * Keeps the state of a protocol run, from the mark that asks for reading to the messages and the
 * print permission at its end.
 */
#include "protocol_run.h"

#include "un_Fehlertexte.h"

#include <QDateTime>

void ProtocolRun::MarkChanged()
{
    m_changed = true;
    m_printAllowed = false;
}

void ProtocolRun::Start()
{
    m_cancelled = false;
    m_printAllowed = false;
    m_messages.clear();
    m_lastYield = QDateTime::currentMSecsSinceEpoch();
}

void ProtocolRun::Pump()
{
    if (!Yield)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastYield < 250)
        return;
    // Stamped before the call, so a Pump reached from within Yield returns early while the 250 ms
    // last.
    m_lastYield = now;
    Yield();
}

void ProtocolRun::AddMissingFile(const QString &path)
{
    m_messages << MessageText(133, {path});
}

void ProtocolRun::AddMissingFileOnce(const QString &path)
{
    const QString text = MessageText(133, {path});
    if (!m_messages.contains(text))
        m_messages << text;
}

void ProtocolRun::Finish(int rows)
{
    // An abort goes first: a cancelled run without rows reports only the abort.
    if (m_cancelled)
        m_messages << MessageText(67);
    else if (rows <= 0)
        m_messages << MessageText(111);
    m_printAllowed = !m_cancelled && rows > 0;
    m_changed = false;
}
