/*
 * Builds request frames, sends them over a line that subclasses supply and takes the answers apart
 * again, with file, directory and control requests on top. An operation lays out a payload and
 * hands it to Transaction, which sends it through WriteData and feeds the bytes from ReadData to
 * m_reader until a frame is complete. Sequence number, last error, version and directory list are
 * state of the object, so one exchange has to end before the next begins. QueryDeviceId stores the
 * version that picks frame form and chunk size; while the version is unknown, short frames are
 * used.
 */
#include "upvdodt.h"

#include "tu_hlib.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <unistd.h>

namespace {

constexpr int VdoAttempts = 3;

// Low byte first whatever the host's byte order: 258 gives 02 01. Only the low 16 bits are kept,
// so a length or count has to stay below 65536.
QByteArray Le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(static_cast<quint16>(value), bytes.data());
    return bytes;
}

QByteArray Le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

/** A name as the terminal takes it: its 8-bit form, cut to limit characters. */
QByteArray TerminalName(const QString &name, int limit)
{
    return name.toLatin1().left(limit);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TVDOFrameReader

void TVDOFrameReader::Reset()
{
    *this = TVDOFrameReader();
}

// Header and checksum bytes are asked for singly because each one can change what follows; only
// the payload, whose length is known by then, is read in blocks.
int TVDOFrameReader::Wanted() const
{
    if (m_phase == Phase::Done)
        return 0;
    return m_phase == Phase::Payload ? m_remaining : 1;
}

// The length field also counts command and sequence: 2 means an empty payload, 258 means 256
// payload bytes.
TVDOFrameReader::Step TVDOFrameReader::AfterLength(int lengthField)
{
    if (lengthField < 2) {
        // No room for command and sequence: no frame has this length.
        m_valid = false;
        m_phase = Phase::Done;
        return Step::Done;
    }
    m_length = m_remaining = lengthField - 2;
    // A payload beyond the frame buffer is read (so that the line is in step again) but dropped.
    if (m_length > VdoDtSize::FrameBuffer)
        m_valid = false;
    m_phase = Phase::Command;
    return Step::More;
}

// Outside the payload only the first byte is used and the rest of the view is ignored, so a caller
// that passes more than Wanted() loses bytes.
TVDOFrameReader::Step TVDOFrameReader::Feed(QByteArrayView bytes)
{
    if (bytes.isEmpty() || m_phase == Phase::Done)
        return m_phase == Phase::Done ? Step::Done : Step::More;
    if (m_phase == Phase::Payload) {
        const qsizetype count = std::min<qsizetype>(bytes.size(), m_remaining);
        // The checksum runs over a dropped payload too; only the storing depends on m_valid.
        for (qsizetype k = 0; k < count; ++k)
            m_checksum = TVDODownloadTerminalBase::ChecksumStep(m_checksum, quint8(bytes[k]));
        if (m_valid)
            m_payload.append(bytes.first(count));
        m_remaining -= int(count);
        if (m_remaining == 0)
            m_phase = Phase::Check1;
        return Step::More;
    }
    const auto b = quint8(bytes[0]);
    switch (m_phase) {
    case Phase::Start:
        if (b == 0x02)
            m_phase = Phase::Soh;
        return Step::More;
    case Phase::Soh:
        if (b == 0x01) {
            m_phase = Phase::Length;
            return Step::Started;
        }
        // A repeated 0x02 may itself be the start of the frame, so 02 02 01 is still recognised.
        if (b == 0x02)
            return Step::More;
        m_phase = Phase::Start;
        return Step::Resync;
    case Phase::Length:
        // 0xFF cannot be a short length; it announces two length bytes, low byte first.
        if (b == 0xFF) {
            m_long = true;
            m_phase = Phase::LongLow;
            return Step::More;
        }
        return AfterLength(b);
    case Phase::LongLow:
        m_lengthLow = b;
        m_phase = Phase::LongHigh;
        return Step::More;
    case Phase::LongHigh:
        return AfterLength(m_lengthLow | (b << 8));
    case Phase::Command:
        m_command = b;
        m_checksum = TVDODownloadTerminalBase::ChecksumStep(m_checksum, b);
        m_phase = Phase::Sequence;
        return Step::More;
    case Phase::Sequence:
        m_sequence = b;
        m_checksum = TVDODownloadTerminalBase::ChecksumStep(m_checksum, b);
        if (m_valid)
            m_payload.reserve(m_length);
        // An empty payload must skip the Payload phase: Wanted() would return 0 there, no byte
        // would be read, and the frame would never finish.
        m_phase = m_remaining > 0 ? Phase::Payload : Phase::Check1;
        return Step::More;
    case Phase::Check1:
        // The two forms differ in checksum order: the long form sends the low byte first, the
        // short form the high byte, matching EncodeFrame.
        m_received = m_long ? b : quint16(b << 8);
        m_phase = Phase::Check2;
        return Step::More;
    case Phase::Check2:
        m_received |= m_long ? quint16(b << 8) : b;
        m_phase = Phase::Done;
        return Step::Done;
    case Phase::Payload:
    case Phase::Done:
        break;
    }
    return Step::More;
}

// ---------------------------------------------------------------------------------------------
// TVDODownloadTerminalBase

TVDODownloadTerminalBase::~TVDODownloadTerminalBase() = default;

void TVDODownloadTerminalBase::WriteData(const char *, qint32) {}

// ReceiveFrame calls this in a loop without a pause of its own, so an override has to wait briefly
// or let events run when nothing is there. With this default nothing arrives and an exchange ends
// in Timeout.
qint32 TVDODownloadTerminalBase::ReadData(char *, qint32)
{
    return 0;
}

// Shifts left by one, adds the byte to the low half and applies 0x8005 if the top bit was set
// before the shift. For checksum 0x8001 and byte 0xFF the shift gives 0x0002, the addition 0x0001
// because the carry is dropped, and the XOR 0x8004. The reader and Checksum share this step, so
// both directions change together.
quint16 TVDODownloadTerminalBase::ChecksumStep(quint16 checksum, quint8 byte)
{
    const auto shifted = static_cast<quint16>(checksum << 1);
    auto next = static_cast<quint16>((shifted & 0xFF00) | ((shifted + byte) & 0x00FF));
    if (checksum & 0x8000)
        next ^= 0x8005;
    return next;
}

quint16 TVDODownloadTerminalBase::Checksum(quint8 command, quint8 sequence, QByteArrayView payload)
{
    quint16 c = ChecksumStep(ChecksumStep(0, command), sequence);
    for (const char b : payload)
        c = ChecksumStep(c, quint8(b));
    return c;
}

// The checksum covers command, sequence and payload, not the start bytes or the length. Command 23
// with sequence 0 and no payload has checksum 0x002E: the short frame is 02 01 02 17 00 00 2E, the
// long one 02 01 FF 02 00 17 00 2E 00. The payload length is not checked here; Transaction does
// that before sending.
QByteArray TVDODownloadTerminalBase::EncodeFrame(bool longForm, quint8 command, quint8 sequence,
                                                 QByteArrayView payload)
{
    const quint16 check = Checksum(command, sequence, payload);
    QByteArray frame;
    frame.reserve(payload.size() + 9);
    frame.append('\x02').append('\x01');
    if (longForm) {
        frame.append('\xFF').append(Le16(int(payload.size()) + 2));
    } else {
        frame.append(static_cast<char>(payload.size() + 2));
    }
    frame.append(static_cast<char>(command)).append(static_cast<char>(sequence));
    frame.append(payload);
    if (longForm) {
        frame.append(static_cast<char>(check & 0xFF)).append(static_cast<char>(check >> 8));
    } else {
        frame.append(static_cast<char>(check >> 8)).append(static_cast<char>(check & 0xFF));
    }
    return frame;
}

void TVDODownloadTerminalBase::SendFrame(bool longForm, quint8 command, QByteArrayView payload)
{
    const QByteArray frame = EncodeFrame(longForm, command, m_sequence, payload);
    WriteData(frame.constData(), qint32(frame.size()));
}

// Reads one frame and judges it against the command just sent and the current m_sequence. The
// answer is written only on success, so after a failure the caller's buffer holds what it held
// before.
bool TVDODownloadTerminalBase::ReceiveFrame(quint8 command, QByteArray *answer)
{
    m_lastError = VdoDtError::None;
    m_reader.Reset();
    QDeadlineTimer deadline(m_timing.FrameStartMs);
    char buffer[VdoDtSize::FrameBuffer];
    while (!m_reader.IsDone()) {
        // An oversized long frame can want more than the local buffer holds, so it is drained in
        // several reads.
        const int wanted = std::min(m_reader.Wanted(), int(sizeof buffer));
        const qint32 got = ReadData(buffer, wanted);
        if (got <= 0) {
            // The deadline is looked at only when a read brings nothing; bytes that have already
            // arrived are still taken.
            if (deadline.hasExpired()) {
                m_lastError = VdoDtError::Timeout;
                return false;
            }
            continue;
        }
        switch (m_reader.Feed(QByteArrayView(buffer, std::min(got, wanted)))) {
        case TVDOFrameReader::Step::Started:
            // From here one limit covers the whole rest of the frame; later bytes do not extend
            // it.
            deadline.setRemainingTime(m_timing.FrameRestMs);
            break;
        case TVDOFrameReader::Step::Resync:
            deadline.setRemainingTime(m_timing.FrameStartMs);
            break;
        default:
            break;
        }
    }
    const quint8 cmd = m_reader.Command();
    // The checksum comes first because command and sequence mean nothing in a damaged frame.
    // Command 0 passes the command test so that its sequence is compared too: a refusal counts as
    // Refused only if it belongs to this request.
    if (!m_reader.ChecksumOk())
        m_lastError = VdoDtError::Checksum;
    else if (cmd != quint8(command + 1) && cmd != 0)
        m_lastError = VdoDtError::Command;
    else if (m_reader.Sequence() != m_sequence)
        m_lastError = VdoDtError::Sequence;
    else if (cmd == 0)
        m_lastError = VdoDtError::Refused;
    if (m_lastError != VdoDtError::None)
        return false;
    if (answer)
        *answer = m_reader.Payload();
    return true;
}

// Repeats carry the same sequence number as the first send, since m_sequence moves on only after
// the loop, whether or not the exchange succeeded; it wraps from 255 to 0. A refusal is repeated
// like a damaged answer. A payload that is too long is rejected before anything is sent and uses
// up no number.
bool TVDODownloadTerminalBase::Transaction(bool longFrames, quint8 command, QByteArrayView payload,
                                           QByteArray *answer)
{
    // The short form's one length byte must not wrap; nothing longer than the frame buffer.
    const qsizetype limit = longFrames ? VdoDtSize::FrameBuffer - 9 : VdoDtSize::ShortPayload;
    if (payload.size() > limit) {
        m_lastError = VdoDtError::NameTooLong;
        return false;
    }
    bool ok = false;
    for (int attempt = 0; attempt < VdoAttempts; ++attempt) {
        SendFrame(longFrames, command, payload);
        ok = ReceiveFrame(command, answer);
        if (ok || m_lastError == VdoDtError::Timeout)
            break;
    }
    ++m_sequence;
    return ok;
}

void TVDODownloadTerminalBase::Progress(quint8 mode, qint64 size, qint64 done)
{
    if (m_onProgress)
        m_onProgress(TDTProgress{mode, size, done});
}

bool TVDODownloadTerminalBase::SetSystemTime(TDateTime time)
{
    return Transaction(UsesLongFrames(), VdoDtCommand::SetSystemTime,
                       Le32(DateTimeToTimeReal(time)));
}

// The payload is a length that includes the closing zero, then the name and the zero: "AB" becomes
// 03 00 41 42 00.
bool TVDODownloadTerminalBase::ArchiveFile(const QString &name)
{
    const QByteArray bytes = TerminalName(name, VdoDtSize::NameChars);
    return Transaction(UsesLongFrames(), VdoDtCommand::ArchiveFile,
                       Le16(int(bytes.size()) + 1) + bytes + QByteArray(1, '\0'));
}

bool TVDODownloadTerminalBase::SystemRestart()
{
    return Transaction(UsesLongFrames(), VdoDtCommand::SystemRestart, {});
}

bool TVDODownloadTerminalBase::ActivateUpload()
{
    return Transaction(UsesLongFrames(), VdoDtCommand::ActivateUpload, {});
}

// Asks for the first entry, then for the next until an empty answer or a refusal ends the list. In
// the second case the result is true while LastError still says Refused. After another error the
// entries read so far stay in the list.
bool TVDODownloadTerminalBase::GetDirectory()
{
    m_directory.clear();
    QByteArray answer;
    quint8 command = VdoDtCommand::FirstEntry;
    for (;;) {
        if (!Transaction(UsesLongFrames(), command, {}, &answer))
            return m_lastError == VdoDtError::Refused; // the terminal may end with a refusal
        if (answer.isEmpty())
            return true;
        // A short answer is padded with zeros to the full record, so the fixed offsets below stay
        // inside it; a longer one is cut.
        QByteArray record(VdoDtSize::DirectoryRecord, '\0');
        std::copy_n(answer.constData(), std::min<qsizetype>(answer.size(), record.size()),
                    record.data());
        TDT_DirectoryItem item;
        item.FileSize = qFromLittleEndian<quint32>(record.constData());
        item.Value2 = qFromLittleEndian<quint32>(record.constData() + 4);
        item.Value3 = qFromLittleEndian<quint32>(record.constData() + 8);
        // The name starts at byte 14, after three 4-byte values and two bytes that are not used,
        // and ends at the first zero or with the record.
        const QByteArrayView name = QByteArrayView(record).sliced(14);
        const qsizetype end = name.indexOf('\0');
        item.Name = QString::fromLatin1(end < 0 ? name : name.first(end));
        m_directory.push_back(item);
        command = VdoDtCommand::NextEntry;
    }
}

// The pointer leads into m_directory and is invalid once GetDirectory runs again.
const TDT_DirectoryItem *TVDODownloadTerminalBase::DirectoryItem(int index) const
{
    if (index < 0 || index >= DirectoryCount())
        return nullptr;
    return &m_directory[size_t(index)];
}

// Each request names offset, count and file, so the chunks do not depend on a position kept by the
// terminal. With long frames, 3000 bytes are read as 1400, 1400 and 200. In the short form a name
// above 243 characters makes the payload exceed 252 bytes, and Transaction fails with NameTooLong.
bool TVDODownloadTerminalBase::ReadFile(const QString &name, qint64 size, QIODevice &stream)
{
    const QByteArray bytes = TerminalName(name, VdoDtSize::NameChars);
    const QByteArray tail = Le16(int(bytes.size()) + 1) + bytes + QByteArray(1, '\0');
    qint64 offset = 0;
    QByteArray answer;
    while (offset < size) {
        Progress(1, size, offset);
        const int count = int(std::min<qint64>(ChunkSize(), size - offset));
        if (!Transaction(UsesLongFrames(), VdoDtCommand::ReadChunk,
                         Le32(quint32(offset)) + Le16(count) + tail, &answer))
            return false;
        // Every chunk must bring the count asked for, so that the file reaches its size.
        const int got = answer.size() >= 2 ? qFromLittleEndian<quint16>(answer.constData()) : 0;
        if (got != count || answer.size() < 2 + got) {
            m_lastError = VdoDtError::ChunkLength;
            return false;
        }
        if (stream.write(answer.constData() + 2, got) != got) {
            m_lastError = VdoDtError::CannotCreate;
            return false;
        }
        offset += count;
    }
    Progress(1, size, size);
    return true;
}

bool TVDODownloadTerminalBase::TransferFileFromDT(const QString &name, qint64 size,
                                                  const QString &target)
{
    const QByteArray path = QFile::encodeName(target);
    // A target that does not exist is fine; any other failure stops before the terminal is asked,
    // and its code is kept for DosError.
    if (::unlink(path.constData()) != 0 && errno != ENOENT) {
        m_dosError = WindowsErrorOfErrno(errno);
        m_lastError = VdoDtError::CannotDelete;
        return false;
    }
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = VdoDtError::CannotCreate;
        return false;
    }
    bool ok = false;
    if (size < 0)
        m_lastError = VdoDtError::ChunkLength; // no file has this size
    else
        ok = ReadFile(name, size, file);
    // QFile buffers writes, so a full disk may show only here; without this check a truncated file
    // would count as complete.
    if (ok && !file.flush()) {
        m_lastError = VdoDtError::CannotCreate;
        ok = false;
    }
    file.close();
    // A file cut short is no file of the terminal's: nothing half-read is left behind.
    if (!ok)
        file.remove();
    return ok;
}

// Each chunk repeats the name next to its data, so a longer name leaves less room: with 10
// characters, long frames carry 1400 - 8 - 11 = 1381 data bytes, short ones 181. The 8 stands for
// name length, offset and data length. In the short form a name of 191 characters leaves nothing
// and is rejected.
bool TVDODownloadTerminalBase::WriteStream(const QString &name, QIODevice &stream)
{
    const QByteArray bytes = TerminalName(name, VdoDtSize::WriteNameChars);
    const int perChunk = ChunkSize() - 8 - (int(bytes.size()) + 1);
    if (perChunk <= 0) {
        m_lastError = VdoDtError::NameTooLong;
        return false;
    }
    const qint64 size = stream.size();
    Progress(2, size, 0);
    qint64 offset = 0;
    while (offset < size) {
        const QByteArray data = stream.read(std::min<qint64>(perChunk, size - offset));
        if (data.isEmpty())
            return false;
        const QByteArray payload = Le16(int(bytes.size()) + 1) + Le32(quint32(offset)) +
                                   Le16(int(data.size())) + bytes + QByteArray(1, '\0') + data;
        if (!Transaction(UsesLongFrames(), VdoDtCommand::WriteChunk, payload))
            return false;
        offset += data.size();
        Progress(2, size, offset);
    }
    Progress(2, size, size);
    return true;
}

bool TVDODownloadTerminalBase::TransferFileToDT(const QString &name, const QString &source)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return WriteStream(name, file);
}

bool TVDODownloadTerminalBase::TransferBufferToDT(const QString &name, QByteArrayView bytes)
{
    // QBuffer works on a QByteArray, not on a view. The copy is declared before the buffer so that
    // it outlives it.
    QByteArray copy = bytes.toByteArray();
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return WriteStream(name, buffer);
}

bool TVDODownloadTerminalBase::QueryDeviceId(QString *id, quint16 *version)
{
    QByteArray answer;
    // Always in the short form: the version that decides the form is not known before.
    if (!Transaction(false, VdoDtCommand::QueryDeviceId, {}, &answer))
        return false;
    // The length serves to find the version behind the text: with length 10 it lies at bytes 12
    // and 13, so 14 bytes are needed. The text itself ends at its first zero. An answer too short
    // for a version gives 0, which keeps the short form in use.
    const int length = answer.size() >= 2 ? qFromLittleEndian<quint16>(answer.constData()) : 0;
    // The id text is taken only within the received answer and its record.
    QByteArrayView text =
        QByteArrayView(answer).first(std::min<qsizetype>(answer.size(), VdoDtSize::DeviceIdRecord));
    text = text.size() > 2 ? text.sliced(2) : QByteArrayView();
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text = text.first(end);
    const quint16 found = answer.size() >= length + 4
                              ? qFromLittleEndian<quint16>(answer.constData() + 2 + length)
                              : quint16(0);
    m_version = found;
    if (id)
        *id = QString::fromLatin1(text);
    if (version)
        *version = found;
    return true;
}

// Translates the errno of a failed unlink in TransferFileFromDT; codes without an entry here
// become the general failure 31.
quint32 WindowsErrorOfErrno(int error)
{
    switch (error) {
    case ENOENT:
        return 2; // ERROR_FILE_NOT_FOUND
    case ENOTDIR:
        return 3; // ERROR_PATH_NOT_FOUND
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return 5; // ERROR_ACCESS_DENIED
    case EBUSY:
    case ETXTBSY:
        return 32; // ERROR_SHARING_VIOLATION
    case ENOSPC:
        return 112; // ERROR_DISK_FULL
    default:
        return 31; // ERROR_GEN_FAILURE
    }
}
