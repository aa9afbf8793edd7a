#pragma once

// A VDO download-terminal simulator for the tests: an in-memory file system behind the
// terminal's frame protocol, served in a thread of its own over TCP (127.0.0.1, ephemeral port)
// or over the device end of a pty pair, so that it answers also while the test's thread blocks
// in a call to the service program. It answers in the form each request came in and can be
// told to spoil answers, stay silent or refuse commands.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

class PtyDeviceEnd;

class VdoTerminalSimulator final
{
public:
    struct File
    {
        QByteArray Data;
        quint32 Value2 = 0;
        quint32 Value3 = 0;
    };
    struct Request
    {
        bool Long = false;
        quint8 Command = 0;
        quint8 Sequence = 0;
        QByteArray Payload;
    };
    enum class Line { Tcp, Device };

    /** Tcp: listens on an ephemeral port; Device: serves the given device (a pty end). */
    explicit VdoTerminalSimulator(Line line = Line::Tcp, const QString &device = {});
    ~VdoTerminalSimulator();

    quint16 Port() const { return m_port; }
    bool Ok() const { return m_ok; }

    void SetDeviceId(const QByteArray &id, quint16 version);
    void AddFile(const QString &name, const File &file);
    /** The files as the terminal holds them now (written files included). */
    QMap<QString, File> Files() const;
    QList<QString> Archived() const;
    QList<Request> Requests() const;
    void ClearRequests();

    /** The next n answers carry a wrong checksum. */
    void SpoilNext(int n);
    /** The next n requests get no answer. */
    void SilenceNext(int n);
    /** The next n answers carry another sequence number. */
    void WrongSequenceNext(int n);
    /** Every request with this command is refused (answer command 0). */
    void Refuse(quint8 command);
    /** Read chunks come back shorter by this many bytes. */
    void ShortenChunks(int bytes);
    /** The raw bytes are sent in place of the next answers. */
    void ReplaceNext(const QByteArray &bytes, int times = 1);

    /** The checksum of the protocol, written here on its own from the rule. */
    static quint16 Check(const QByteArray &commandSequencePayload);
    static QByteArray Encode(bool longForm, quint8 command, quint8 sequence,
                             const QByteArray &payload);

private:
    /** Takes whole requests from the front of the buffer and gives the bytes to send. */
    QByteArray Serve(QByteArray &buffer);
    QByteArray Answer(const Request &request, bool *silent);

    std::atomic<bool> m_stop{false};
    std::atomic<quint16> m_port{0};
    bool m_ok = false;
    mutable QMutex m_lock;
    QByteArray m_deviceId = "SIMDT";
    quint16 m_version = 301;
    QMap<QString, File> m_files;
    QList<QString> m_archived;
    QList<Request> m_requests;
    int m_spoil = 0;
    int m_silence = 0;
    int m_wrongSequence = 0;
    int m_shorten = 0;
    QByteArray m_replace;
    int m_replaceCount = 0;
    std::set<quint8> m_refused;
    int m_directoryIndex = 0;
    std::thread m_thread;
    std::unique_ptr<PtyDeviceEnd> m_device; // the line served on a pty, with its own thread
    QByteArray m_deviceBuffer;              // that thread's bytes of a request not yet whole
};
