#include "single_instance.h"

#include "private_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

QString Sicher(const QString &name)
{
    QString s;
    for (const QChar c : name)
        s += c.isLetterOrNumber() ? c : QLatin1Char('_');
    return s;
}

QByteArray AnfrageText(TSingleInstance::TAnfrage anfrage)
{
    switch (anfrage) {
    case TSingleInstance::CloseMessage:
        return QByteArrayLiteral("CLOSEMESSAGE\n");
    case TSingleInstance::ShowMain:
        return QByteArrayLiteral("SHOWMAIN\n");
    default:
        return QByteArrayLiteral("CLOSEMAIN\n");
    }
}

/** "device:inode" of what the path names (links followed); empty when it does not exist. */
QByteArray Identitaet(const QString &pfad)
{
    struct stat info = {};
    if (pfad.isEmpty() || ::stat(QFile::encodeName(pfad).constData(), &info) != 0)
        return QByteArray();
    return QByteArray::number(quint64(info.st_dev)) + ':' +
           QByteArray::number(quint64(info.st_ino));
}

/**
 * The settings file's path with every symbolic link resolved (the folder's, when the file does
 * not exist yet), as the instance's start finds it.
 */
QString AufgeloesterPfad(const QString &datei)
{
    const QFileInfo info(datei);
    const QString datei2 = info.canonicalFilePath();
    if (!datei2.isEmpty())
        return datei2;
    const QString ordner = QFileInfo(info.absolutePath()).canonicalFilePath();
    return ordner.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                            : QDir(ordner).filePath(info.fileName());
}

QString StammVon(const QString &name, const QByteArray &key)
{
    return Sicher(name) + QLatin1Char('-') +
           QString::fromLatin1(
               QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
}

/**
 * The identity keys of a settings file: its path as resolved at start,  the file's own, when it
 * exists, and its folder's with the file's name. A save replaces the file (a new inode) but keeps
 * the second; a hard link in another folder shares the first.
 */
QList<QByteArray> Schluessel(const QString &datei)
{
    const QFileInfo info(datei);
    QList<QByteArray> keys;
    keys << QByteArrayLiteral("path ") + QFile::encodeName(AufgeloesterPfad(datei));
    const QByteArray file = Identitaet(info.absoluteFilePath());
    if (!file.isEmpty())
        keys << QByteArrayLiteral("file ") + file;
    const QByteArray folder = Identitaet(info.absolutePath());
    keys << (folder.isEmpty()
                 ? QByteArrayLiteral("path ") + QFile::encodeName(info.absoluteFilePath())
                 : QByteArrayLiteral("folder ") + folder + '/' +
                       QFile::encodeName(info.fileName()));
    return keys;
}

} // namespace

TSingleInstance::TSingleInstance(const QString &name, const QString &schluessel, QObject *parent)
    : QObject(parent)
{
    const QString ordner = PrivateUserFolder(QStringLiteral("drovana-instance"), &m_fehler);
    if (ordner.isEmpty())
        return;
    // The settings file stays open while this object lives: a save replaces the file, and the
    // freed number of the old one would otherwise go to the next new file, whose program would
    // then find its key held.
    m_pinnedFile = ::open(QFile::encodeName(schluessel).constData(), O_RDONLY | O_CLOEXEC);
    QList<QByteArray> keys = Schluessel(schluessel);
    // A running instance records the path it resolved at its start. Its file may since have been
    // replaced by a save and then linked under another name (a new inode, in another folder):
    // that name is still the running instance's file, found through the path it recorded.
    const QByteArray eigene = Identitaet(schluessel);
    const QDir lockOrdner(ordner);
    for (const QString &eintrag : lockOrdner.entryList({Sicher(name) + QStringLiteral("-*.path")},
                                                       QDir::Files | QDir::Hidden)) {
        QFile f(lockOrdner.filePath(eintrag));
        if (eigene.isEmpty())
            break;
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray pfad = f.read(4096).trimmed();
        const QByteArray key = QByteArrayLiteral("path ") + pfad;
        if (!pfad.isEmpty() && !keys.contains(key) && Identitaet(QFile::decodeName(pfad)) == eigene)
            keys << key;
    }
    m_pfadDatei = lockOrdner.filePath(StammVon(name, keys.constFirst()) + QStringLiteral(".path"));
    m_pfad = QFile::encodeName(AufgeloesterPfad(schluessel));
    for (const QByteArray &key : std::as_const(keys)) {
        const QString stamm = StammVon(name, key);
        m_lockDateien << QDir(ordner).filePath(stamm + QStringLiteral(".lock"));
        m_serverNamen << QDir(ordner).filePath(stamm + QStringLiteral(".socket"));
        auto lock = std::make_unique<QLockFile>(m_lockDateien.constLast());
        lock->setStaleLockTime(0); // a lock of a crashed process is found by its process id
        m_locks.push_back(std::move(lock));
    }
}

TSingleInstance::~TSingleInstance()
{
    Freigeben();
    if (m_pinnedFile >= 0)
        ::close(m_pinnedFile);
}

bool TSingleInstance::Erwerben()
{
    if (m_locks.empty())
        return false;
    for (const auto &lock : m_locks) {
        if (lock->isLocked())
            continue;
        bool ok = lock->tryLock(0);
        if (!ok && lock->error() == QLockFile::LockFailedError && lock->removeStaleLockFile())
            ok = lock->tryLock(0);
        if (!ok) {
            // Another instance holds one of the keys: nothing of this one stays held.
            for (const auto &held : m_locks)
                if (held->isLocked())
                    held->unlock();
            return false;
        }
    }
    // The record of the resolved path, for later starts through a name made after a save.
    WritePrivateFile(m_pfadDatei, m_pfad + '\n');
    return true;
}

void TSingleInstance::Freigeben()
{
    for (QLocalServer *server : m_server)
        server->close(); // closed before the lock is released
    bool gehalten = false;
    for (const auto &lock : m_locks) {
        gehalten = gehalten || lock->isLocked();
        if (lock->isLocked())
            lock->unlock();
    }
    if (gehalten)
        QFile::remove(m_pfadDatei);
}

bool TSingleInstance::Gehalten() const
{
    return !m_locks.empty() && std::all_of(m_locks.cbegin(), m_locks.cend(),
                                           [](const auto &l) { return l->isLocked(); });
}

bool TSingleInstance::Lauschen(std::function<void(TAnfrage)> handler)
{
    m_handler = std::move(handler);
    bool ok = !m_serverNamen.isEmpty();
    for (int i = 0; i < m_serverNamen.size(); ++i) {
        if (int(m_server.size()) <= i) {
            auto *server = new QLocalServer(this);
            server->setSocketOptions(QLocalServer::UserAccessOption);
            m_server.push_back(server);
            connect(server, &QLocalServer::newConnection, this, [this, server] {
                while (QLocalSocket *socket = server->nextPendingConnection()) {
                    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                        while (socket->canReadLine()) {
                            const QByteArray zeile = socket->readLine(64).trimmed();
                            if (!m_handler)
                                continue;
                            if (zeile == "CLOSEMAIN")
                                m_handler(CloseMain);
                            else if (zeile == "CLOSEMESSAGE")
                                m_handler(CloseMessage);
                            else if (zeile == "SHOWMAIN")
                                m_handler(ShowMain);
                        }
                        if (socket->bytesAvailable() > 64)
                            socket->abort(); // no request is that long
                    });
                }
            });
        }
        QLocalServer *server = m_server.at(std::size_t(i));
        if (server->isListening())
            continue;
        // The lock is ours: a socket left by a crashed instance can go.
        QLocalServer::removeServer(m_serverNamen.at(i));
        ok = server->listen(m_serverNamen.at(i)) && ok;
    }
    return ok;
}

bool TSingleInstance::sendRequest(TAnfrage anfrage)
{
    // The running instance listens on the socket of each of its keys; the first that answers
    // takes the request.
    for (const QString &name : m_serverNamen) {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(100))
            continue;
        socket.write(AnfrageText(anfrage));
        const bool ok = socket.waitForBytesWritten(100);
        socket.disconnectFromServer();
        if (ok)
            return true;
    }
    return false;
}

bool TSingleInstance::InstanzBeendet()
{
    for (const QString &datei : m_lockDateien) {
        QLockFile probe(datei);
        probe.setStaleLockTime(0);
        if (!probe.tryLock(0))
            return false;
        probe.unlock();
    }
    return true;
}

bool TSingleInstance::closeRunningInstance(int sekundenHaupt1, int sekundenMeldung,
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
            sendRequest(phase.anfrage);
            QThread::msleep(100);
        }
    }
    return InstanzBeendet();
}

bool HatSchalter(const QStringList &argumente, const QString &schalter)
{
    for (const QString &a : argumente)
        if (a.compare(schalter, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
