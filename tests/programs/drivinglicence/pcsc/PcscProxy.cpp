/*
 * Relays bytes between this process's PC/SC library and the real pcscd over Unix sockets, so that
 * the service can vanish and return for this program alone. One thread accepts connections and
 * starts a further thread for each, which opens its own connection to pcscd and copies in both
 * directions. The threads share m_running, which ends their loops, and the lists of descriptors
 * and threads, which m_mutex guards. Stop wakes the threads by shutting the sockets down, joins
 * them and closes the descriptors last; Start can then listen again on the same path.
 */
#include "PcscProxy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/**
 * The socket of the pcscd the tests use: the one the environment names (the test command's own
 * pcscd, PCSCLITE_CSOCK_NAME), else the machine's. Read once, before the proxy names its own.
 */
const QString &PcscdSocket()
{
    // A function-local static keeps the value of the first call; a later read of the variable
    // would give the proxy's own path, and the proxy would connect to itself.
    static const QString socket = qEnvironmentVariableIsEmpty("PCSCLITE_CSOCK_NAME")
                                      ? QStringLiteral("/run/pcscd/pcscd.comm")
                                      : qEnvironmentVariable("PCSCLITE_CSOCK_NAME");
    return socket;
}

bool Adresse(const QString &pfad, sockaddr_un &a)
{
    a = {};
    a.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(pfad);
    // A path as long as the field is refused too, because the zeroed structure must keep one byte
    // for the terminator: with the 108 bytes of Linux, 107 are the most that fit.
    if (std::size_t(p.size()) >= sizeof(a.sun_path))
        return false;
    std::memcpy(a.sun_path, p.constData(), std::size_t(p.size()));
    return true;
}

/** Sets the library's socket before anything of this program uses PC/SC. */
class ProxyEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override { PcscProxy::Instance(); }
};

// The variable exists for its initialiser, which registers the environment before main runs.
// GoogleTest takes ownership of the object and calls its SetUp ahead of the first test.
[[maybe_unused]] const auto *const registriert =
    ::testing::AddGlobalTestEnvironment(new ProxyEnvironment);

} // namespace

PcscProxy &PcscProxy::Instance()
{
    static PcscProxy proxy;
    return proxy;
}

PcscProxy::PcscProxy()
{
    PcscdSocket(); // taken before the variable names the proxy
    // Finished before the proxy's own construction is, so it is destroyed after the proxy: Stop
    // still runs while the folder exists.
    static QTemporaryDir dir;
    m_path = dir.filePath(QStringLiteral("pcscd.comm"));
    ::setenv("PCSCLITE_CSOCK_NAME", QFile::encodeName(m_path).constData(), 1);
    Start();
}

bool PcscProxy::Start()
{
    if (m_running)
        return true;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a;
    if (s < 0 || !Adresse(m_path, a))
        return false;
    ::unlink(QFile::encodeName(m_path).constData());
    // bind refuses a path that already exists, and Stop leaves the socket file behind, hence the
    // unlink before it.
    if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof(a)) != 0 || ::listen(s, 16) != 0) {
        ::close(s);
        return false;
    }
    m_listen = s;
    // Set before the thread starts, since Accept tests the flag first and would otherwise return
    // at once.
    m_running = true;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (m_acceptor.joinable())
        m_acceptor.join();
    m_acceptor = std::thread([this] { Accept(); });
    return true;
}

void PcscProxy::Stop()
{
    if (!m_running)
        return;
    // Cleared before the shutdowns, so that a thread woken by them finds its loop condition false.
    m_running = false;
    ::shutdown(m_listen, SHUT_RDWR);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const int fd : m_fds)
            ::shutdown(fd, SHUT_RDWR);
    }
    if (m_acceptor.joinable())
        m_acceptor.join();
    ::close(m_listen);
    m_listen = -1;
    // The threads are moved out and joined without the lock: Forward takes m_mutex to record its
    // server socket, and joining it under the lock could wait forever.
    std::vector<std::thread> threads;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_threads);
    }
    for (std::thread &t : threads)
        t.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Closed after the joins, so no thread can still use a number the system may hand out again.
    for (const int fd : m_fds)
        ::close(fd);
    m_fds.clear();
}

void PcscProxy::Accept()
{
    while (m_running) {
        // Blocks until a client comes; the shutdown in Stop makes it fail, which ends the thread.
        const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_fds.push_back(client);
        m_threads.emplace_back([this, client] { Forward(client); });
    }
}

void PcscProxy::Forward(int client)
{
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a;
    Adresse(PcscdSocket(), a);
    // With pcscd out of reach the client sees its connection end. Its descriptor stays in m_fds
    // for Stop to close, but the server socket is not listed yet and is closed here.
    if (server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&a), sizeof(a)) != 0) {
        ::shutdown(client, SHUT_RDWR);
        if (server >= 0)
            ::close(server);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_fds.push_back(server);
    }
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    char buffer[65536];
    while (m_running) {
        // The 200 ms limit lets the loop look at m_running even when neither side sends.
        if (::poll(fds, 2, 200) < 0)
            break;
        bool ende = false;
        for (int i = 0; i < 2; ++i) {
            // Hang-ups and errors go to recv as well, which then delivers remaining data or
            // reports the end.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(fds[i].fd, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                ende = true;
                break;
            }
            ssize_t gesendet = 0;
            // send may take part of the data: of 1000 bytes with 600 taken, the next round sends
            // the 400 from offset 600. MSG_NOSIGNAL turns a closed peer into an error return
            // instead of a SIGPIPE.
            while (gesendet < n) {
                const ssize_t w = ::send(fds[1 - i].fd, buffer + gesendet,
                                         std::size_t(n - gesendet), MSG_NOSIGNAL);
                if (w <= 0) {
                    ende = true;
                    break;
                }
                gesendet += w;
            }
        }
        if (ende)
            break;
    }
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
}
