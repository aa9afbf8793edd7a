#pragma once

#include "upDBOX_progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QFile;
class TSerial;

/**
 * The download protocol of the SmarTach D-Box over a serial port: configures the box, fetches
 * its memory into a TLV file and splits that file into ordinary download files. One instance
 * serves one dialog action.
 */
class TDBOXTransfer
{
public:
    TDBOXTransfer();
    ~TDBOXTransfer();
    TDBOXTransfer(const TDBOXTransfer &) = delete;
    TDBOXTransfer &operator=(const TDBOXTransfer &) = delete;

    void SetPort(std::int32_t port) { m_port = port; }
    /** A device opened in place of the numbered port (a pseudo terminal the scan cannot list). */
    void SetDevicePath(const QString &path) { m_devicePath = path; }
    void SetTargetDir(const QString &dir);
    QString TargetDir() const { return m_targetDir; }
    void SetOnProgress(DBoxProgressParser::Callback callback);
    /** The local time the file names use; the current time by default. */
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    /** Language code 0 ... 14 of the box's menu and the five blocks to download. */
    bool Configure(int language, bool block1, bool block2, bool block3, bool block4, bool block5);
    /** Fetches the memory into the download file; keep = the box keeps its files (0x84). */
    bool DownloadToFile(bool keep);
    /** Splits the download file into the target directory and fills `Files`. */
    bool ExtractFiles();
    bool DeleteDownloadFile();
    bool DeleteExtractedFiles();

    /**
     * The TLV file of the last download. A new download never replaces an earlier one that is
     * still there (a failed split keeps it): it takes "DBOXDownload.bin" when that is free,
     * else the first free "DBOXDownload_NNN.bin".
     */
    QString DownloadFile() const { return m_downloadFile; }

    std::int32_t ErrorCode() const { return m_errorCode; }
    std::uint32_t OSError() const { return m_osError; }
    std::uint16_t Version1() const { return m_version1; }
    std::uint16_t Version2() const { return m_version2; }
    const QStringList &Files() const { return m_files; }
    const TRecDBOXProgress &Progress() const { return m_parser.Progress(); }

private:
    bool OpenPort();
    void ClosePort();
    bool SendFrame(std::uint8_t command, const QByteArray &data);
    bool ReceiveFrame(int &status, QByteArray &data);
    /** Sends and receives, up to `attempts` times until a frame arrives. */
    bool Exchange(std::uint8_t command, const QByteArray &data, int attempts, int &status,
                  QByteArray &reply);
    void ReadVersion(const QByteArray &data);
    bool CreateDownloadFile(QFile &file);

    std::unique_ptr<TSerial> m_serial;
    std::int32_t m_port = 1;
    QString m_devicePath;
    QString m_targetDir;
    QString m_downloadFile;
    DBoxProgressParser m_parser;
    std::function<QDateTime()> m_clock;
    std::int32_t m_errorCode = 0;
    std::uint32_t m_osError = 0;
    std::uint16_t m_version1 = 0;
    std::uint16_t m_version2 = 0;
    QStringList m_files;
};
