/*
 * Turns call-protocol headers and parameter bodies into little-endian bytes and back, without
 * keeping state or doing any I/O. A reader decodes the 74 header bytes first, takes the body size
 * from the checked length, and only then hands the body to the parameter decoder. The value
 * helpers at the end produce and read the bytes that a parameter body carries. Refusals come back
 * as error codes, which can be turned into trace text.
 */
#include "tu_rpcframes.h"

#include "tu_hlib.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int OffsetLength = 0;
constexpr int OffsetKind = 4;
constexpr int OffsetSession = 5;
constexpr int OffsetName = 9;
// Upper bound for the kind byte on decoding. It must name the highest enumerator, or a newly added
// kind would be refused as unknown.
constexpr std::uint8_t LastKind = static_cast<std::uint8_t>(TRpcFrameKind::EndOfServer);

/** Fixed value size of a type, or -1 for the types whose size the frame length gives. */
int FixedValueSize(TRpcParamType type)
{
    switch (type) {
    case TRpcParamType::Boolean:
        return 1;
    case TRpcParamType::Integer:
        return 4;
    case TRpcParamType::Word:
        return 2;
    case TRpcParamType::Double:
        return 8;
    default:
        return -1;
    }
}

} // namespace

QString RpcFrameErrorText(TRpcFrameError error)
{
    switch (error) {
    case TRpcFrameError::None:
        return QStringLiteral("no error");
    case TRpcFrameError::Truncated:
        return QStringLiteral("frame cut short");
    case TRpcFrameError::LengthTooSmall:
        return QStringLiteral("frame length too small for its kind");
    case TRpcFrameError::LengthTooLarge:
        return QStringLiteral("frame length above the limit");
    case TRpcFrameError::LengthMismatch:
        return QStringLiteral("frame length does not fit its kind");
    case TRpcFrameError::UnknownKind:
        return QStringLiteral("unknown frame kind");
    case TRpcFrameError::BadVarFlag:
        return QStringLiteral("bad var flag in parameter frame");
    case TRpcFrameError::UnknownType:
        return QStringLiteral("unknown parameter type");
    case TRpcFrameError::BadValueSize:
        return QStringLiteral("parameter value size does not fit its type");
    }
    // Reached only by a value outside the enumeration, because the switch has no default and each
    // enumerator returns above.
    return QStringLiteral("unknown frame error");
}

QByteArray RpcEncodeHeader(std::int32_t bodyLength, TRpcFrameKind kind, const QString &name,
                           std::int32_t session)
{
    QByteArray header(RpcHeaderSize, '\0');
    char *data = header.data();
    // The length counts the header too: a hello body of 4 bytes gives 78. The fields are packed,
    // so the session at offset 5 is unaligned and has to be written bytewise, not through an int32
    // pointer.
    qToLittleEndian<std::int32_t>(bodyLength + RpcHeaderSize, data + OffsetLength);
    data[OffsetKind] = static_cast<char>(kind);
    qToLittleEndian<std::int32_t>(session, data + OffsetSession);
    // Cut after the conversion to 8-bit, so the limit counts bytes. At most 64 of the 65 name
    // bytes are filled, and the zero fill leaves the terminating NUL.
    const QByteArray upper = StrToAnsi(name.toUpper()).left(RpcNameMaxLength);
    std::memcpy(data + OffsetName, upper.constData(), static_cast<size_t>(upper.size()));
    return header;
}

// Length, Session and Name are filled in before the checks, so after a refusal the header may hold
// unchecked values. Use it only when the result is None.
TRpcFrameError RpcDecodeHeader(QByteArrayView bytes, TRpcFrameHeader &header)
{
    if (bytes.size() < RpcHeaderSize)
        return TRpcFrameError::Truncated;
    const char *data = bytes.data();
    header.Length = qFromLittleEndian<std::int32_t>(data + OffsetLength);
    const auto kind = static_cast<std::uint8_t>(data[OffsetKind]);
    header.Session = qFromLittleEndian<std::int32_t>(data + OffsetSession);
    const char *name = data + OffsetName;
    const void *nul = std::memchr(name, 0, RpcNameFieldSize);
    // Without a NUL in the 65 bytes the name is taken as 64 characters and the last byte is
    // ignored, so the read stays inside the field.
    const qsizetype nameLength = nul ? static_cast<const char *>(nul) - name : RpcNameMaxLength;
    header.Name = AnsiToStr(QByteArrayView(name, nameLength));

    if (kind > LastKind)
        return TRpcFrameError::UnknownKind;
    header.Kind = static_cast<TRpcFrameKind>(kind);
    // The length is signed, so a negative one is caught here as well, before BodyLength could turn
    // negative.
    if (header.Length < RpcHeaderSize)
        return TRpcFrameError::LengthTooSmall;
    if (header.Length > RpcMaxFrameLength)
        return TRpcFrameError::LengthTooLarge;
    switch (header.Kind) {
    case TRpcFrameKind::Hello:
        return header.Length == RpcHelloLength ? TRpcFrameError::None
                                               : TRpcFrameError::LengthMismatch;
    case TRpcFrameKind::CallParameter:
    case TRpcFrameKind::ReturnedParameter:
        return header.Length >= RpcHeaderSize + RpcParamPrefixSize ? TRpcFrameError::None
                                                                   : TRpcFrameError::LengthTooSmall;
    default:
        return header.Length == RpcHeaderSize ? TRpcFrameError::None
                                              : TRpcFrameError::LengthMismatch;
    }
}

QByteArray RpcEncodeParamBody(bool isVar, TRpcParamType type, QByteArrayView value)
{
    // Integer 5 as a non-var parameter becomes 00 03 05 00 00 00, six bytes, so its frame is 80
    // long.
    QByteArray body;
    body.reserve(RpcParamPrefixSize + value.size());
    body.append(isVar ? '\1' : '\0');
    body.append(static_cast<char>(type));
    body.append(value);
    return body;
}

TRpcFrameError RpcDecodeParamBody(QByteArrayView body, TRpcParamBody &param)
{
    if (body.size() < RpcParamPrefixSize)
        return TRpcFrameError::Truncated;
    const auto flag = static_cast<std::uint8_t>(body[0]);
    const auto type = static_cast<std::uint8_t>(body[1]);
    if (flag > 1)
        return TRpcFrameError::BadVarFlag;
    // Code 0, None, is refused too: it is only the initial value of a body not yet decoded.
    if (type < static_cast<std::uint8_t>(TRpcParamType::Boolean) ||
        type > static_cast<std::uint8_t>(TRpcParamType::Struct))
        return TRpcFrameError::UnknownType;
    param.IsVar = flag == 1;
    param.Type = static_cast<TRpcParamType>(type);
    const QByteArrayView value = body.sliced(RpcParamPrefixSize);
    const int fixed = FixedValueSize(param.Type);
    // String and Struct give -1 and skip this test, so they may have any length, including none.
    // On a mismatch IsVar and Type are already set, but Value is not.
    if (fixed >= 0 && value.size() != fixed)
        return TRpcFrameError::BadValueSize;
    param.Value = value.toByteArray();
    return TRpcFrameError::None;
}

QByteArray RpcEncodeInt32(std::int32_t value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<std::int32_t>(value, bytes.data());
    return bytes;
}

QByteArray RpcEncodeUInt16(std::uint16_t value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<std::uint16_t>(value, bytes.data());
    return bytes;
}

QByteArray RpcEncodeDouble(double value)
{
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    // The bits are copied into an integer so that the byte order can be converted without changing
    // the value; 1.0 ends in the bytes F0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian<std::uint64_t>(bits, bytes.data());
    return bytes;
}

std::int32_t RpcDecodeInt32(QByteArrayView bytes)
{
    // Too few bytes give 0, which a caller can't tell from a real zero; surplus bytes are ignored.
    // RpcDecodeParamBody has already enforced the exact size for parameters it accepted.
    return bytes.size() >= 4 ? qFromLittleEndian<std::int32_t>(bytes.data()) : 0;
}

std::uint16_t RpcDecodeUInt16(QByteArrayView bytes)
{
    return bytes.size() >= 2 ? qFromLittleEndian<std::uint16_t>(bytes.data()) : 0;
}

double RpcDecodeDouble(QByteArrayView bytes)
{
    if (bytes.size() < 8)
        return 0.0;
    const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(bytes.data());
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
