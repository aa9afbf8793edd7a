#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

/**
 * Frames of the inter-process call protocol between the programs of the suite.
 *
 * Every frame starts with a packed, little-endian header of 74 bytes:
 *   offset 0  int32  total length of the frame (74 plus the bytes after the header)
 *   offset 4  uint8  frame kind (TRpcFrameKind)
 *   offset 5  int32  session number
 *   offset 9  65 characters: the name in upper case, at most 64, NUL-terminated, rest zero
 * Parameter frames (kinds 1 and 3) carry a var-flag byte, a type byte and the value bytes.
 */

/** Frame kinds on the wire. */
enum class TRpcFrameKind : std::uint8_t {
    Hello = 0,             ///< 4 bytes after the header: the sender's window (here: process id)
    CallParameter = 1,     ///< a parameter of a call, name = parameter name
    Call = 2,              ///< the call itself, name = procedure name
    ReturnedParameter = 3, ///< a var parameter's value going back to the caller
    SessionNumber = 4,     ///< "GETSESSIONID": request or answer of a session number
    EndOfSession = 5,      ///< "ENDSESSION": the call is complete
    EndOfServer = 6,       ///< "ENDSERVER": the partner ends the link
};

/** Parameter type codes on the wire. */
enum class TRpcParamType : std::uint8_t {
    None = 0,
    Boolean = 1,
    String = 2,
    Integer = 3,
    Word = 4,
    Double = 5,
    Struct = 6,
};

inline constexpr int RpcHeaderSize = 74;
inline constexpr int RpcNameFieldSize = 65;
inline constexpr int RpcNameMaxLength = 64;
inline constexpr int RpcHelloLength = RpcHeaderSize + 4;
inline constexpr int RpcParamPrefixSize = 2; ///< var flag and type code
/** Largest frame a reader accepts; the calls of the suite carry a few hundred bytes. */
inline constexpr std::int32_t RpcMaxFrameLength = 1 << 20;

inline constexpr char RpcNameSessionId[] = "GETSESSIONID";
inline constexpr char RpcNameEndSession[] = "ENDSESSION";
/**
 * Name of the end-of-session frame when the partner did not serve the procedure (unknown
 * name, the procedure reported failure or asked for a parameter that was not sent). Readers
 * that look only at the frame kind still see an ordinary end of session.
 */
inline constexpr char RpcNameEndSessionFailed[] = "ENDSESSIONFAILED";
inline constexpr char RpcNameEndServer[] = "ENDSERVER";

/** A decoded frame header. */
struct TRpcFrameHeader
{
    std::int32_t Length = RpcHeaderSize;
    TRpcFrameKind Kind = TRpcFrameKind::Hello;
    std::int32_t Session = 0;
    QString Name;

    /** Bytes that follow the header. */
    std::int32_t BodyLength() const { return Length - RpcHeaderSize; }
};

/** Why a header or parameter body was refused. */
enum class TRpcFrameError {
    None,
    Truncated,      ///< fewer bytes than the layout needs
    LengthTooSmall, ///< total length below what the kind needs
    LengthTooLarge, ///< total length above RpcMaxFrameLength
    LengthMismatch, ///< a kind of fixed length with another length
    UnknownKind,    ///< kind above 6
    BadVarFlag,     ///< var flag other than 0 or 1
    UnknownType,    ///< type code outside 1..6
    BadValueSize,   ///< value size does not match a fixed-size type
};

/** A short English text for a frame error, for trace lines. */
QString RpcFrameErrorText(TRpcFrameError error);

/**
 * Builds a 74-byte header: total length = bodyLength + 74, the name in upper case cut to 64
 * characters of Windows-1252 (the suite's 8-bit code page), zero-filled.
 */
QByteArray RpcEncodeHeader(std::int32_t bodyLength, TRpcFrameKind kind, const QString &name,
                           std::int32_t session);

/**
 * Decodes and checks a header: the total length must fit the kind (78 for hello, at least 76
 * for parameter frames, exactly 74 otherwise) and stay within RpcMaxFrameLength; unknown kinds
 * are refused. Nothing of the body is touched, so a reader knows before reading or allocating
 * how many bytes follow.
 */
TRpcFrameError RpcDecodeHeader(QByteArrayView bytes, TRpcFrameHeader &header);

/** The body of a parameter frame (kinds 1 and 3). */
struct TRpcParamBody
{
    bool IsVar = false;
    TRpcParamType Type = TRpcParamType::None;
    QByteArray Value;
};

/** Encodes a parameter body: var flag, type code, value bytes. */
QByteArray RpcEncodeParamBody(bool isVar, TRpcParamType type, QByteArrayView value);

/**
 * Decodes a parameter body and checks the var flag, the type code and, for the fixed-size
 * types, the value size (Boolean 1, Integer 4, Word 2, Double 8).
 */
TRpcFrameError RpcDecodeParamBody(QByteArrayView body, TRpcParamBody &param);

/** Little-endian value helpers for the fixed-size parameter types. */
QByteArray RpcEncodeInt32(std::int32_t value);
QByteArray RpcEncodeUInt16(std::uint16_t value);
QByteArray RpcEncodeDouble(double value);
std::int32_t RpcDecodeInt32(QByteArrayView bytes);   ///< needs 4 bytes
std::uint16_t RpcDecodeUInt16(QByteArrayView bytes); ///< needs 2 bytes
double RpcDecodeDouble(QByteArrayView bytes);        ///< needs 8 bytes
