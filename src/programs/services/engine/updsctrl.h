#pragma once

#include "uptrace.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QTcpSocket;

/** Results of the download-station control requests besides the station's own numbers. */
namespace DsCtrlError {
inline constexpr quint32 Checksum = 0x70000001;       ///< "Prüfsumme fehlerhaft"
inline constexpr quint32 ReceiveTimeout = 0x70000002; ///< "Zeitüberschreitung beim Empfang"
inline constexpr quint32 ProgramError = 0x70000003;   ///< "Programmfehler"
inline constexpr quint32 BadReplyData = 0x20000C03;   ///< "Fehler in empfangenen Daten"
/** A station that does not know the export command with company field answers this. */
inline constexpr quint32 UnknownCommand = 0x20000C01;
} // namespace DsCtrlError

/** Sizes of the records that the download-station control commands carry. */
namespace DsCtrlSize {
inline constexpr int TimeInfo = 37;
inline constexpr int SetTimeInfo = 17;
inline constexpr int ConfigInfo = 256;
inline constexpr int SystemInfo = 64;
inline constexpr int StateInfo = 128;
inline constexpr int JobStatus = 5;
inline constexpr int ItemRecord = 1025;
inline constexpr int ItemSent = 401;
inline constexpr int MaxRequestData = 512;
inline constexpr int MaxReplyData = 1024;
inline constexpr int Header = 16;
} // namespace DsCtrlSize

/**
 * Client of the control connection to a DataSpeed download station: one request frame, one
 * reply frame, both with a 16-byte little-endian header and a CRC-16/MODBUS trailer. The records
 * are passed through without interpretation. Waits let the thread's events run, so that the
 * socket (and anything else of the thread) is served meanwhile.
 */
class THDSCtrl final
{
public:
    /** Time limits in milliseconds; the defaults are the protocol's. */
    struct Timing
    {
        int ConnectMs = 20000;
        int ReplyMs = 10000;
        int AfterHangUpMs = 2000;
    };

    THDSCtrl();
    ~THDSCtrl();
    THDSCtrl(const THDSCtrl &) = delete;
    THDSCtrl &operator=(const THDSCtrl &) = delete;

    /** Opens a fresh connection to the address and port; true when connected. */
    bool Verbinden();
    /** Closes the connection and finishes the trace block. */
    void Auflegen();

    /**
     * The common request path: sends command and data, reads the reply. 0 with the reply data
     * in reply, or an error, station status or station error number.
     */
    quint32 Anfrage(quint8 command, QByteArrayView data, QByteArray *reply);

    // Each fills the first bytes of record (at most the command's reply size) on success;
    // a record shorter than that size is refused with ProgramError before anything is sent.
    quint32 GetTimeInfo(QByteArray &timeInfo);
    quint32 PutTimeInfo(QByteArrayView setTimeInfo, QByteArray &timeInfo);
    quint32 GetConfigInfo(QByteArray &configInfo);
    quint32 GetSystemInfo(QByteArray &systemInfo);
    quint32 GetStateInfo(QByteArray &stateInfo);
    quint32 StartExportJob(const QString &company, QByteArray &jobStatus);
    quint32 GetExportJobStatus(QByteArray &jobStatus);
    quint32 StartImportJob(QByteArray &jobStatus);
    quint32 GetImportJobStatus(QByteArray &jobStatus);
    /** Sends the first modeLength bytes of mode; a length beyond mode or 512 is refused. */
    quint32 DBQueryItem(QByteArrayView mode, int modeLength, QByteArray &itemRecord);
    quint32 DBUpdateItem(QByteArrayView itemRecord);
    quint32 DBDeleteItem(QByteArrayView itemRecord);

    QString Adresse() const { return m_address; }
    void SetAdresse(const QString &address) { m_address = address; }
    QString Port() const { return m_port; }
    void SetPort(const QString &port) { m_port = port; }
    /** "[$%8.8X] %s" of the last failed request; empty after one without error. */
    QString LetzterFehler() const { return m_lastError; }

    bool GetTraceEin() const { return m_trace.Enabled(); }
    void SetTraceEin(bool on) { m_trace.SetEnabled(on); }
    QString GetTraceDatei() const { return m_trace.FileName(); }
    void SetTraceDatei(const QString &fileName) { m_trace.SetFileName(fileName); }

    void SetTiming(const Timing &timing) { m_timing = timing; }

    /** The 14-byte company field of the export job; empty for an empty or blank company. */
    static QByteArray CompanyField(const QString &company);
    /**
     * Takes one received reply frame apart: 0 with the reply data, or the error, station status
     * or station error number with its "[$%8.8X] %s" text. A frame shorter than its length field
     * says counts as not received in time.
     */
    static quint32 DecodeReply(QByteArrayView frame, QByteArray *data, QString *errorText);
    /** The whole request frame of a command. */
    static QByteArray EncodeRequest(quint8 command, QByteArrayView data);

private:
    quint32 Fail(quint32 code, const char *german);
    quint32 EmpfangeAntwort(QByteArray *reply);
    quint32 RecordRequest(quint8 command, QByteArrayView data, QByteArray &record, int size);
    quint32 ItemRequest(quint8 command, QByteArrayView itemRecord);
    /** Lets events run until done() or the time is up; true when done() held. */
    bool WaitUntil(const std::function<bool()> &done, int milliseconds);

    QString m_address = QStringLiteral("127.0.0.1");
    QString m_port = QStringLiteral("50010");
    QString m_lastError;
    THTrace m_trace;
    Timing m_timing;
    std::unique_ptr<QTcpSocket> m_socket;
    bool m_connected = false;
    bool m_disconnected = false;
    bool m_socketError = false;
};
