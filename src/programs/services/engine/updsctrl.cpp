#include "updsctrl.h"

#include "crc16modbus.h"
#include "servicenet.h"
#include "tu_hcomplib_text.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace {

constexpr int CrcSize = 2;
constexpr int LengthOffset = 14;
constexpr int StatusOffset = 6;
constexpr quint8 StatusDone = 0;
constexpr quint8 StatusStationError = 255;
constexpr int StationTextMax = 128;
constexpr int CompanyChars = 13;
constexpr quint8 ItemKindAccepted = 1;

QString ErrorText(quint32 code, const QString &text)
{
    return QStringLiteral("[$%1] %2").arg(code, 8, 16, QLatin1Char('0')).toUpper().arg(text);
}

} // namespace

THDSCtrl::THDSCtrl()
{
    m_trace.SetNameSuffix(QStringLiteral(" (DSCtrl)"));
}

THDSCtrl::~THDSCtrl() = default;

bool THDSCtrl::WaitUntil(const std::function<bool()> &done, int milliseconds)
{
    return WaitWithEvents(done, milliseconds, 20,
                          [this](QEventLoop &loop) { WakeOnSocket(loop, m_socket.get()); });
}

bool THDSCtrl::Verbinden()
{
    // A fresh socket for every connection; the one before is closed and freed at once.
    m_socket = std::make_unique<QTcpSocket>();
    m_connected = m_disconnected = m_socketError = false;
    QTcpSocket *socket = m_socket.get();
    QObject::connect(socket, &QAbstractSocket::connected, socket, [this] { m_connected = true; });
    QObject::connect(socket, &QAbstractSocket::disconnected, socket,
                     [this] { m_disconnected = true; });
    QObject::connect(socket, &QAbstractSocket::errorOccurred, socket,
                     [this] { m_socketError = true; });
    const quint16 port = ResolveServicePort(m_port);
    if (port == 0)
        return false;
    if (IsDottedIPv4(m_address))
        socket->connectToHost(QHostAddress(m_address), port);
    else
        socket->connectToHost(m_address, port);
    WaitUntil([this] { return m_connected || m_socketError; }, m_timing.ConnectMs);
    return m_connected && !m_socketError;
}

void THDSCtrl::Auflegen()
{
    if (m_socket) {
        m_socket->disconnectFromHost();
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            m_disconnected = true;
        WaitUntil([this] { return m_disconnected || m_socketError; }, m_timing.ConnectMs);
        m_socket->abort();
    }
    m_trace.Finish();
    WaitUntil([] { return false; }, m_timing.AfterHangUpMs);
}

quint32 THDSCtrl::Fail(quint32 code, const char *german)
{
    m_lastError = ErrorText(code, TranslateText(german));
    return code;
}

QByteArray THDSCtrl::EncodeRequest(quint8 command, QByteArrayView data)
{
    QByteArray frame(DsCtrlSize::Header, '\0');
    frame[0] = static_cast<char>(command);
    qToLittleEndian(static_cast<quint16>(data.size()), frame.data() + LengthOffset);
    frame.append(data);
    const quint16 crc = Crc16Modbus(frame);
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

quint32 THDSCtrl::Anfrage(quint8 command, QByteArrayView data, QByteArray *reply)
{
    m_lastError.clear();
    if (data.size() > DsCtrlSize::MaxRequestData || (data.size() > 0 && data.data() == nullptr))
        return Fail(DsCtrlError::ProgramError, "Programmfehler");
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return Fail(DsCtrlError::ReceiveTimeout, "Zeitüberschreitung beim Empfang");
    const QByteArray frame = EncodeRequest(command, data);
    m_socket->write(frame);
    m_trace.Trace(frame, false, false);
    return EmpfangeAntwort(reply);
}

quint32 THDSCtrl::EmpfangeAntwort(QByteArray *reply)
{
    QTcpSocket *socket = m_socket.get();
    const QDeadlineTimer deadline(m_timing.ReplyMs);
    QByteArray frame;
    // Reads at most what is still missing of total, so that nothing of a later frame is taken.
    const auto readUpTo = [&](qsizetype total) {
        return WaitUntil(
            [&] {
                const qsizetype missing = total - frame.size();
                if (missing > 0 && socket->bytesAvailable() > 0) {
                    const QByteArray piece = socket->read(missing);
                    m_trace.Trace(piece, true, false);
                    frame.append(piece);
                }
                return frame.size() >= total;
            },
            int(std::max<qint64>(deadline.remainingTime(), 0)));
    };
    if (!readUpTo(DsCtrlSize::Header))
        return Fail(DsCtrlError::ReceiveTimeout, "Zeitüberschreitung beim Empfang");
    const quint16 length = qFromLittleEndian<quint16>(frame.constData() + LengthOffset);
    if (length > DsCtrlSize::MaxReplyData)
        return Fail(DsCtrlError::BadReplyData, "Fehler in empfangenen Daten");
    const qsizetype total = DsCtrlSize::Header + length + CrcSize;
    if (!readUpTo(total))
        return Fail(DsCtrlError::ReceiveTimeout, "Zeitüberschreitung beim Empfang");
    QString errorText;
    const quint32 result = DecodeReply(frame, reply, &errorText);
    m_lastError = errorText;
    return result;
}

quint32 THDSCtrl::DecodeReply(QByteArrayView frame, QByteArray *data, QString *errorText)
{
    const auto fail = [errorText](quint32 code, const char *german) {
        if (errorText)
            *errorText = ErrorText(code, TranslateText(german));
        return code;
    };
    if (errorText)
        errorText->clear();
    if (frame.size() < DsCtrlSize::Header + CrcSize)
        return fail(DsCtrlError::ReceiveTimeout, "Zeitüberschreitung beim Empfang");
    const quint16 length = qFromLittleEndian<quint16>(frame.data() + LengthOffset);
    if (length > DsCtrlSize::MaxReplyData)
        return fail(DsCtrlError::BadReplyData, "Fehler in empfangenen Daten");
    const qsizetype total = DsCtrlSize::Header + length + CrcSize;
    if (frame.size() < total)
        return fail(DsCtrlError::ReceiveTimeout, "Zeitüberschreitung beim Empfang");
    const quint16 crc = Crc16Modbus(frame.first(total - CrcSize));
    if (qFromLittleEndian<quint16>(frame.data() + total - CrcSize) != crc)
        return fail(DsCtrlError::Checksum, "Prüfsumme fehlerhaft");
    const QByteArrayView payload = frame.sliced(DsCtrlSize::Header, length);
    const auto status = static_cast<quint8>(frame[StatusOffset]);
    if (status == StatusDone) {
        if (data)
            *data = payload.toByteArray();
        return 0;
    }
    if (status != StatusStationError)
        return status;
    // A station error carries its number and a text; a reply too short for the number is damaged.
    if (payload.size() < 4)
        return fail(DsCtrlError::BadReplyData, "Fehler in empfangenen Daten");
    const quint32 number = qFromLittleEndian<quint32>(payload.data());
    QByteArrayView text =
        payload.sliced(4).first(std::min<qsizetype>(payload.size() - 4, StationTextMax));
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        text = text.first(nul);
    if (errorText)
        *errorText = ErrorText(number, QString::fromLatin1(text));
    return number;
}

quint32 THDSCtrl::RecordRequest(quint8 command, QByteArrayView data, QByteArray &record, int size)
{
    if (record.size() < size) {
        m_lastError.clear();
        return Fail(DsCtrlError::ProgramError, "Programmfehler");
    }
    QByteArray reply;
    const quint32 result = Anfrage(command, data, &reply);
    if (result == 0) {
        const qsizetype take = std::min<qsizetype>(reply.size(), size);
        std::copy_n(reply.constData(), take, record.data());
    }
    return result;
}

quint32 THDSCtrl::GetTimeInfo(QByteArray &timeInfo)
{
    return RecordRequest(0x10, {}, timeInfo, DsCtrlSize::TimeInfo);
}

quint32 THDSCtrl::PutTimeInfo(QByteArrayView setTimeInfo, QByteArray &timeInfo)
{
    if (setTimeInfo.size() < DsCtrlSize::SetTimeInfo)
        return Fail(DsCtrlError::ProgramError, "Programmfehler");
    return RecordRequest(0x11, setTimeInfo.first(DsCtrlSize::SetTimeInfo), timeInfo,
                         DsCtrlSize::TimeInfo);
}

quint32 THDSCtrl::GetConfigInfo(QByteArray &configInfo)
{
    return RecordRequest(0x12, {}, configInfo, DsCtrlSize::ConfigInfo);
}

quint32 THDSCtrl::GetSystemInfo(QByteArray &systemInfo)
{
    return RecordRequest(0x13, {}, systemInfo, DsCtrlSize::SystemInfo);
}

quint32 THDSCtrl::GetStateInfo(QByteArray &stateInfo)
{
    return RecordRequest(0x14, {}, stateInfo, DsCtrlSize::StateInfo);
}

QByteArray THDSCtrl::CompanyField(const QString &company)
{
    if (company.trimmed().isEmpty())
        return {};
    QByteArray field = company.toLatin1().left(CompanyChars);
    field = field.leftJustified(CompanyChars, ' ');
    field.append('\0');
    return field;
}

quint32 THDSCtrl::StartExportJob(const QString &company, QByteArray &jobStatus)
{
    const QByteArray field = CompanyField(company);
    const quint32 result = RecordRequest(0x25, field, jobStatus, DsCtrlSize::JobStatus);
    if (result != DsCtrlError::UnknownCommand)
        return result;
    return RecordRequest(0x15, field, jobStatus, DsCtrlSize::JobStatus);
}

quint32 THDSCtrl::GetExportJobStatus(QByteArray &jobStatus)
{
    return RecordRequest(0x16, {}, jobStatus, DsCtrlSize::JobStatus);
}

quint32 THDSCtrl::StartImportJob(QByteArray &jobStatus)
{
    return RecordRequest(0x17, {}, jobStatus, DsCtrlSize::JobStatus);
}

quint32 THDSCtrl::GetImportJobStatus(QByteArray &jobStatus)
{
    return RecordRequest(0x18, {}, jobStatus, DsCtrlSize::JobStatus);
}

quint32 THDSCtrl::DBQueryItem(QByteArrayView mode, int modeLength, QByteArray &itemRecord)
{
    if (modeLength < 0 || modeLength > mode.size() || modeLength > DsCtrlSize::MaxRequestData) {
        m_lastError.clear();
        return Fail(DsCtrlError::ProgramError, "Programmfehler");
    }
    return RecordRequest(0x40, mode.first(modeLength), itemRecord, DsCtrlSize::ItemRecord);
}

quint32 THDSCtrl::ItemRequest(quint8 command, QByteArrayView itemRecord)
{
    m_lastError.clear();
    if (itemRecord.size() < DsCtrlSize::ItemRecord ||
        static_cast<quint8>(itemRecord[0]) != ItemKindAccepted)
        return Fail(DsCtrlError::ProgramError, "Programmfehler");
    return Anfrage(command, itemRecord.first(DsCtrlSize::ItemSent), nullptr);
}

quint32 THDSCtrl::DBUpdateItem(QByteArrayView itemRecord)
{
    return ItemRequest(0x41, itemRecord);
}

quint32 THDSCtrl::DBDeleteItem(QByteArrayView itemRecord)
{
    return ItemRequest(0x42, itemRecord);
}
