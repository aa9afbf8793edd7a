/*
 * Keeps a second copy of the program from running, by means of a lock file and a local socket that
 * share one derived name. A start first calls Erwerben; the winner then calls Lauschen to take
 * requests, while a loser can call SchliesseLaufendeInstanz, which sends requests and watches the
 * lock. The lock alone decides who is running; the socket merely carries the wish to close. After
 * a successful close the caller still has to call Erwerben, since the check does not keep the
 * lock.
 */
#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

namespace {

QString Sicher(const QString &name)
{
    QString s;
    // Replaces characters unfit for file and socket names: "DRO|VANA" becomes "DRO_VANA". Letters
    // outside ASCII are kept.
    for (const QChar c : name)
        s += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return s;
}

QByteArray AnfrageText(TSingleInstance::TAnfrage anfrage)
{
    return anfrage == TSingleInstance::CloseMessage ? QByteArrayLiteral("CLOSEMESSAGE\n")
                                                    : QByteArrayLiteral("CLOSEMAIN\n");
}

} // namespace

TSingleInstance::TSingleInstance(const QString &name, const QString &schluessel, QObject *parent)
    : QObject(parent)
{
    // The path is made absolute before hashing, so a relative and an absolute spelling of one file
    // give the same name. The first 16 hex digits, 64 bits, keep the name short.
    const QByteArray hash =
        QCryptographicHash::hash(QFileInfo(schluessel).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty())
        ordner = QDir::tempPath();
    const QString stamm = Sicher(name) + QLatin1Char('-') + QString::fromLatin1(hash);
    m_lockDatei = QDir(ordner).filePath(stamm + QStringLiteral(".lock"));
    m_serverName = stamm;
    m_lock = std::make_unique<QLockFile>(m_lockDatei);
    m_lock->setStaleLockTime(0); // a lock of a crashed process is found by its process id
}

TSingleInstance::~TSingleInstance()
{
    Freigeben();
}

bool TSingleInstance::Erwerben()
{
    // QLockFile must not be locked twice by the same object, so a repeated call answers from the
    // held state.
    if (m_lock->isLocked())
        return true;
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError && m_lock->removeStaleLockFile())
        return m_lock->tryLock(0);
    return false;
}

void TSingleInstance::Freigeben()
{
    if (m_server)
        m_server->close(); // closed before the lock is released
    if (m_lock && m_lock->isLocked())
        m_lock->unlock();
}

bool TSingleInstance::Gehalten() const
{
    return m_lock && m_lock->isLocked();
}

bool TSingleInstance::Lauschen(std::function<void(TAnfrage)> handler)
{
    // Call this only while holding the lock: the removal of the old socket below would otherwise
    // cut off a running instance.
    m_handler = std::move(handler);
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Must be set before listen; it restricts the socket to the current user.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
    }
    // The lock is ours: a socket left by a crashed instance can go.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // A request counts once its newline has arrived; a partial line stays buffered
                // until the next readyRead. Unknown lines are dropped.
                while (socket->canReadLine()) {
                    const QByteArray zeile = socket->readLine(64).trimmed();
                    if (!m_handler)
                        continue;
                    if (zeile == "CLOSEMAIN")
                        m_handler(CloseMain);
                    else if (zeile == "CLOSEMESSAGE")
                        m_handler(CloseMessage);
                }
                if (socket->bytesAvailable() > 64)
                    socket->abort(); // no request is that long
            });
        }
    });
    return true;
}

bool TSingleInstance::SendeAnfrage(TAnfrage anfrage)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(100))
        return false;
    socket.write(AnfrageText(anfrage));
    const bool ok = socket.waitForBytesWritten(100);
    socket.disconnectFromServer();
    return ok;
}

bool TSingleInstance::InstanzBeendet()
{
    // A separate lock object probes the file, leaving m_lock untouched. If the lock is free, it is
    // taken briefly and given back.
    QLockFile probe(m_lockDatei);
    if (probe.tryLock(0)) {
        probe.unlock();
        return true;
    }
    return false;
}

bool TSingleInstance::SchliesseLaufendeInstanz(int sekundenHaupt1, int sekundenMeldung,
                                               int sekundenHaupt2)
{
    const struct
    {
        TAnfrage anfrage;
        int sekunden;
    } phasen[] = {
        {CloseMain, sekundenHaupt1}, {CloseMessage, sekundenMeldung}, {CloseMain, sekundenHaupt2}};
    for (const auto &phase : phasen) {
        // With 0 seconds one attempt is still made.
        const int versuche = std::max(1, phase.sekunden * 10);
        for (int i = 0; i < versuche; ++i) {
            if (InstanzBeendet())
                return true;
            // A failed send is ignored, because the instance may be just ending; the next probe of
            // the lock settles it.
            SendeAnfrage(phase.anfrage);
            QThread::msleep(100);
        }
    }
    // The last request was followed by a pause without a probe, so one more check is needed.
    return InstanzBeendet();
}

bool HatSchalter(const QStringList &argumente, const QString &schalter)
{
    for (const QString &a : argumente)
        if (a.compare(schalter, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
