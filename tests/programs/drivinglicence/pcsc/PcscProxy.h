#pragma once

// A stand-in for the PC/SC service's socket: this process's PC/SC library talks to pcscd
// through it (PCSCLITE_CSOCK_NAME), so a test can take the service away and bring it back
// without touching the shared pcscd.

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class PcscProxy
{
public:
    /** The proxy of this test program, listening from the first call on. */
    static PcscProxy &Instance();
    ~PcscProxy() { Stop(); }

    /** Ends every connection and stops listening: the service is gone. */
    void Stop();
    /** Listens again. */
    bool Start();
    QString SocketPath() const { return m_path; }

private:
    PcscProxy();
    void Accept();
    void Forward(int client);

    QString m_path;
    std::atomic<int> m_listen{-1};
    std::atomic<bool> m_running{false};
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<int> m_fds;
    std::vector<std::thread> m_threads;
};
