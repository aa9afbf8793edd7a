#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class QProcess;
class QTemporaryDir;

/**
 * Two linked pseudo terminals made by socat for the life of the object, in a temporary folder
 * of their own: the program under test opens `ProgramEnd()`, the simulated device
 * `DeviceEnd()`.
 */
class PtyPair
{
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool Ok() const { return m_ok; }
    QString ProgramEnd() const;
    QString DeviceEnd() const;
    /** The temporary folder the two ends lie in. */
    QString Folder() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_socat;
    bool m_ok = false;
    int m_holder = -1;
};

/**
 * A simulated device's side of a pty: the line opened raw, a thread of its own that hands
 * every chunk it reads to the simulator, and writes made in full.
 */
class PtyDeviceEnd
{
public:
    explicit PtyDeviceEnd(const QString &device);
    /** Stops the thread and closes the line. */
    ~PtyDeviceEnd();
    PtyDeviceEnd(const PtyDeviceEnd &) = delete;
    PtyDeviceEnd &operator=(const PtyDeviceEnd &) = delete;

    /** Starts the reading thread; false when the line did not open. */
    bool Start(std::function<void(QByteArrayView)> received);
    /** Ends the reading thread (waits for the chunk being handled). */
    void Stop();
    /** True from Stop() on: a simulator pausing in a handler ends its pause. */
    bool Stopping() const { return m_stop; }
    void Send(const QByteArray &bytes) const;

private:
    int m_fd = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
