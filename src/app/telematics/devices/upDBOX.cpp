/*
 * Runs the box's command and reply protocol over a serial port and manages the files that result.
 * Configure and DownloadToFile each open the port, work through a chain of Exchange calls and
 * close the port again. ExtractFiles then splits the file named by m_downloadFile, which
 * SetTargetDir presets and a download replaces, so the target directory has to be set first.
 * Failures are left in m_errorCode, with the system's error number in m_osError for file
 * operations.
 */
#include "upDBOX.h"

#include "Serial.h"
#include "upComDetect.h"
#include "upDBOX_frame.h"
#include "upDBOX_split.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>

namespace {
// Counts from the start of the wait and is granted afresh once a reply's first three bytes are
// recognised, so a reply that starts late still has the full time for its remainder.
constexpr int ReplyTimeoutMs = 5000;
} // namespace

TDBOXTransfer::TDBOXTransfer() : m_serial(std::make_unique<TSerial>())
{
    TCustomSerial::DetectComPorts(TCustomSerial::MaxPorts);
}

// Defined here and not in the header because unique_ptr needs the complete TSerial to delete it,
// and the header only declares that class.
TDBOXTransfer::~TDBOXTransfer() = default;

// Also points m_downloadFile at the unnumbered default name, so ExtractFiles can work on a file
// already in the directory without a download before it.
void TDBOXTransfer::SetTargetDir(const QString &dir)
{
    m_targetDir = QDir::fromNativeSeparators(dir);
    if (!m_targetDir.endsWith(QLatin1Char('/')))
        m_targetDir += QLatin1Char('/');
    m_downloadFile = m_targetDir + QStringLiteral("DBOXDownload.bin");
}

void TDBOXTransfer::SetOnProgress(DBoxProgressParser::Callback callback)
{
    m_parser.SetCallback(std::move(callback));
}

// An explicit device path takes precedence over the settings file's mapping, and the plain port
// number is used only when both are empty.
bool TDBOXTransfer::OpenPort()
{
    // a number the settings file maps to a device of its own opens that device
    const QString device = m_devicePath.isEmpty() ? MappedComDevice(m_port) : m_devicePath;
    m_serial->SetDevicePath(device);
    if (device.isEmpty())
        m_serial->SetCOMPort(m_port);
    m_serial->SetRecTimeOut(100);
    m_serial->SetBaudrate(TBaudrate::br_057600);
    m_serial->SetDataBits(TDataBits::db_8);
    m_serial->SetStopBits(TStopBits::sb_1);
    m_serial->SetParityBit(TParityBit::none);
    if (!m_serial->Open()) {
        m_errorCode = DBoxCode::OpenPort;
        return false;
    }
    return true;
}

void TDBOXTransfer::ClosePort()
{
    m_serial->Close();
}

bool TDBOXTransfer::SendFrame(std::uint8_t command, const QByteArray &data)
{
    const QByteArray frame = DBoxCommandFrame(command, data);
    return m_serial->Write(frame.constData(), std::int32_t(frame.size())) == frame.size();
}

bool TDBOXTransfer::ReceiveFrame(int &status, QByteArray &data)
{
    DBoxReplyReader reader;
    QDeadlineTimer deadline(ReplyTimeoutMs);
    char buffer[4096];
    while (!deadline.hasExpired()) {
        const std::int32_t queued = m_serial->InQueCount();
        // Asks for at least one byte even when the queue is empty, and never for more than the
        // buffer holds.
        const std::int32_t got =
            m_serial->Read(buffer, queued > 0 ? std::min<std::int32_t>(queued, sizeof buffer) : 1);
        if (got <= 0) {
            // Pauses only while no frame has begun; in the middle of a frame the next read follows
            // at once.
            if (reader.State() == 0)
                QThread::msleep(100);
            continue;
        }
        for (std::int32_t i = 0; i < got; ++i) {
            switch (reader.Feed(std::uint8_t(buffer[i]))) {
            case DBoxReplyReader::Step::More:
                break;
            case DBoxReplyReader::Step::Renewed:
                // Happens at the third byte of a frame, when its fixed start has been recognised.
                deadline.setRemainingTime(ReplyTimeoutMs);
                break;
            case DBoxReplyReader::Step::Done:
                status = reader.Status();
                data = reader.Data();
                return true;
            case DBoxReplyReader::Step::Failed:
                m_errorCode = reader.ErrorCode();
                return false;
            }
        }
    }
    // A reply that stopped after its first bytes counts as a transmission fault.
    m_errorCode = reader.State() == 0 ? DBoxCode::NoAnswer : DBoxCode::EndByte;
    return false;
}

// True means only that an intact frame arrived; a status other than 0 is still the caller's to
// judge. After the last failed attempt m_errorCode holds that attempt's code.
bool TDBOXTransfer::Exchange(std::uint8_t command, const QByteArray &data, int attempts,
                             int &status, QByteArray &reply)
{
    for (int i = 0; i < attempts; ++i) {
        if (!SendFrame(command, data)) {
            m_errorCode = DBoxCode::NoAnswer;
            continue;
        }
        if (ReceiveFrame(status, reply))
            return true;
    }
    return false;
}

// Two 16-bit numbers, high byte first: 01 02 00 0A gives 0x0102 (258) and 10. The cast to an
// unsigned byte stops values from 0x80 up from being sign-extended. A reply under 4 bytes sets
// both numbers to 0.
void TDBOXTransfer::ReadVersion(const QByteArray &data)
{
    if (data.size() < 4) {
        m_version1 = m_version2 = 0;
        return;
    }
    auto u8 = [&data](int i) { return std::uint16_t(std::uint8_t(data.at(i))); };
    m_version1 = std::uint16_t((u8(0) << 8) | u8(1));
    m_version2 = std::uint16_t((u8(2) << 8) | u8(3));
}

bool TDBOXTransfer::Configure(int language, bool block1, bool block2, bool block3, bool block4,
                              bool block5)
{
    m_errorCode = 0;
    if (!OpenPort())
        return false;
    bool ok = false;
    int status = 0;
    QByteArray reply;
    if (Exchange(DBoxCommand::ConfigStart, {}, 3, status, reply)) {
        if (status != 0) {
            m_errorCode = status;
        } else {
            ReadVersion(reply);
            QByteArray options;
            // The language and a fixed 0x0A are followed by a pair of block number and on/off flag
            // for each block. Language 2 with blocks 1 and 3 gives 02 0A 01 01 02 00 03 01 04 00
            // 05 00.
            options.append(char(language)).append(char(0x0A));
            const bool blocks[] = {block1, block2, block3, block4, block5};
            for (int i = 0; i < 5; ++i)
                options.append(char(i + 1)).append(char(blocks[i] ? 1 : 0));
            if (Exchange(DBoxCommand::ConfigOptions, options, 1, status, reply)) {
                if (status != 0)
                    m_errorCode = status;
                else if (Exchange(DBoxCommand::ConfigEnd, {}, 1, status, reply)) {
                    ok = status == 0;
                    if (!ok)
                        m_errorCode = status;
                }
            }
        }
    }
    ClosePort();
    return ok;
}

bool TDBOXTransfer::CreateDownloadFile(QFile &file)
{
    QString path = m_targetDir + QStringLiteral("DBOXDownload.bin");
    // With all 999 numbers taken the loop ends on a name that exists, and the open below then
    // fails.
    for (int n = 1; QFile::exists(path) && n <= 999; ++n)
        path = m_targetDir + QStringLiteral("DBOXDownload_%1.bin").arg(n, 3, 10, QLatin1Char('0'));
    file.setFileName(path);
    errno = 0;
    // NewOnly refuses an existing file, so one that appears after the exists() test is not
    // overwritten either. m_downloadFile changes only after a successful open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_errorCode = DBoxCode::CreateFile;
        m_osError = errno != 0 ? std::uint32_t(errno) : std::uint32_t(EEXIST);
        return false;
    }
    m_downloadFile = path;
    return true;
}

bool TDBOXTransfer::DownloadToFile(bool keep)
{
    m_errorCode = 0;
    m_osError = 0;
    if (!OpenPort())
        return false;
    m_parser.Reset();
    bool ok = false;
    int status = 0;
    QByteArray reply;
    QFile file;
    if (!Exchange(DBoxCommand::TransferDemand, QByteArray(1, '\x03'), 3, status, reply)) {
        // the code of the last receive stays
    } else if (status != 0) {
        m_errorCode = status;
    } else {
        ReadVersion(reply);
        if (CreateDownloadFile(file)) {
            while (true) {
                // Tried just once: the request carries no piece number, so a repeat could not say
                // which piece it means.
                if (!Exchange(DBoxCommand::NextPiece, {}, 1, status, reply))
                    break;
                if (status == 0) {
                    if (!reply.isEmpty()) {
                        m_parser.Feed(reply.constData(), reply.size());
                        errno = 0;
                        if (file.write(reply) != reply.size()) {
                            m_errorCode = DBoxCode::WriteFile;
                            m_osError = std::uint32_t(errno);
                            break;
                        }
                    }
                    // An empty piece with status 0 is not the end; only the "no more data" status
                    // finishes the download.
                    continue;
                }
                if (status == DBoxNoMoreData) {
                    // The closing command is sent only on this path, so a download that breaks off
                    // never tells the box to delete its files.
                    SendFrame(keep ? DBoxCommand::CloseKeep : DBoxCommand::CloseDelete, {});
                    int ignored = 0;
                    QByteArray last;
                    ReceiveFrame(ignored, last); // its answer is not judged
                    // Clears a code the unjudged closing reply or an earlier failed attempt may
                    // have left, since the data has been fetched by now.
                    m_errorCode = 0;
                    ok = true;
                    break;
                }
                m_errorCode = status;
                break;
            }
            // Closing writes out buffered data, which ExtractFiles needs when it reads the file by
            // its path. After a failure the partial file remains, and the next download picks
            // another name.
            file.close();
        }
    }
    ClosePort();
    return ok;
}

bool TDBOXTransfer::ExtractFiles()
{
    DBoxSplitter splitter(m_targetDir);
    if (m_clock)
        splitter.SetClock(m_clock);
    const bool ok = splitter.Extract(m_downloadFile);
    // Taken over after a failed split too, so that DeleteExtractedFiles can remove what the
    // splitter lists.
    m_files = splitter.Files();
    m_errorCode = ok ? 0 : splitter.ErrorCode();
    m_osError = ok ? 0 : splitter.OSError();
    if (ok)
        QFile::remove(m_downloadFile); // its content now lies in the produced files
    return ok;
}

// A file that is already gone counts as deleted.
bool TDBOXTransfer::DeleteDownloadFile()
{
    if (QFile::exists(m_downloadFile)) {
        QFile f(m_downloadFile);
        errno = 0;
        if (!f.remove()) {
            m_errorCode = DBoxCode::DeleteFile;
            m_osError = std::uint32_t(errno);
            return false;
        }
    }
    return true;
}

// Each name leaves the list only once its file is gone. After a failure the list starts with the
// file that could not be removed, and a repeated call resumes there.
bool TDBOXTransfer::DeleteExtractedFiles()
{
    while (!m_files.isEmpty()) {
        QFile f(m_files.first());
        errno = 0;
        if (f.exists() && !f.remove()) {
            m_errorCode = DBoxCode::DeleteFile;
            m_osError = std::uint32_t(errno);
            return false;
        }
        m_files.removeFirst();
    }
    return true;
}
