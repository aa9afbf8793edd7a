#pragma once

// The few PC/SC types, constants and entry-point signatures this program needs of pcsc-lite,
// declared from the pcsc-lite API documentation (https://pcsclite.apdu.fr/api/). The library
// itself is loaded at run time, so no development header is needed to build or to run.
//
// pcsc-lite on Linux uses the C types "long" and "unsigned long" for its LONG and DWORD, so
// they are 64 bits wide on 64-bit systems; the aliases below keep that width.

#include <cstdint>

namespace PCSC {

using LONG = long;
using DWORD = unsigned long;
using SCARDCONTEXT = long;
using SCARDHANDLE = long;

/** Protocol control information (pcsc-lite's SCARD_IO_REQUEST). */
struct SCARD_IO_REQUEST
{
    unsigned long dwProtocol = 0;  // SCARD_PROTOCOL_T0 or SCARD_PROTOCOL_T1
    unsigned long cbPciLength = 0; // size of this structure
};

constexpr int MAX_ATR_SIZE = 33;

/** One reader in SCardGetStatusChange (pcsc-lite's SCARD_READERSTATE). */
struct SCARD_READERSTATE
{
    const char *szReader = nullptr;
    void *pvUserData = nullptr;
    DWORD dwCurrentState = 0;
    DWORD dwEventState = 0;
    DWORD cbAtr = 0;
    unsigned char rgbAtr[MAX_ATR_SIZE] = {};
};

constexpr LONG SCARD_S_SUCCESS = 0;
constexpr LONG SCARD_E_INSUFFICIENT_BUFFER = 0x80100008L;
constexpr LONG SCARD_E_TIMEOUT = 0x8010000AL;
constexpr LONG SCARD_E_NO_READERS_AVAILABLE = 0x8010002EL;

constexpr DWORD SCARD_SCOPE_USER = 0x0000;
constexpr DWORD SCARD_SCOPE_SYSTEM = 0x0002;

constexpr DWORD SCARD_SHARE_EXCLUSIVE = 0x0001;
constexpr DWORD SCARD_SHARE_SHARED = 0x0002;

constexpr DWORD SCARD_PROTOCOL_T0 = 0x0001;
constexpr DWORD SCARD_PROTOCOL_T1 = 0x0002;

constexpr DWORD SCARD_LEAVE_CARD = 0x0000;
constexpr DWORD SCARD_RESET_CARD = 0x0001;
constexpr DWORD SCARD_UNPOWER_CARD = 0x0002;
constexpr DWORD SCARD_EJECT_CARD = 0x0003;

/** Reader and card attributes of SCardGetAttrib (PC/SC part 3 tags). */
constexpr DWORD SCARD_ATTR_VENDOR_NAME = 0x00010100;
constexpr DWORD SCARD_ATTR_VENDOR_IFD_SERIAL_NO = 0x00010103;
constexpr DWORD SCARD_ATTR_ICC_TYPE_PER_ATR = 0x00090304;
/** The largest attribute pcsc-lite passes (its MAX_BUFFER_SIZE); a larger buffer is refused. */
constexpr DWORD MAX_ATTRIBUTE_SIZE = 264;

constexpr DWORD SCARD_STATE_UNAWARE = 0x0000;
constexpr DWORD SCARD_STATE_CHANGED = 0x0002;
constexpr DWORD SCARD_STATE_UNKNOWN = 0x0004;
constexpr DWORD SCARD_STATE_EMPTY = 0x0010;
constexpr DWORD SCARD_STATE_PRESENT = 0x0020;

extern "C" {
using FnSCardEstablishContext = LONG (*)(DWORD dwScope, const void *pvReserved1,
                                         const void *pvReserved2, SCARDCONTEXT *phContext);
using FnSCardReleaseContext = LONG (*)(SCARDCONTEXT hContext);
using FnSCardListReaders = LONG (*)(SCARDCONTEXT hContext, const char *mszGroups, char *mszReaders,
                                    DWORD *pcchReaders);
using FnSCardConnect = LONG (*)(SCARDCONTEXT hContext, const char *szReader, DWORD dwShareMode,
                                DWORD dwPreferredProtocols, SCARDHANDLE *phCard,
                                DWORD *pdwActiveProtocol);
using FnSCardDisconnect = LONG (*)(SCARDHANDLE hCard, DWORD dwDisposition);
using FnSCardTransmit = LONG (*)(SCARDHANDLE hCard, const SCARD_IO_REQUEST *pioSendPci,
                                 const unsigned char *pbSendBuffer, DWORD cbSendLength,
                                 SCARD_IO_REQUEST *pioRecvPci, unsigned char *pbRecvBuffer,
                                 DWORD *pcbRecvLength);
using FnSCardGetAttrib = LONG (*)(SCARDHANDLE hCard, DWORD dwAttrId, unsigned char *pbAttr,
                                  DWORD *pcbAttrLen);
using FnSCardGetStatusChange = LONG (*)(SCARDCONTEXT hContext, DWORD dwTimeout,
                                        SCARD_READERSTATE *rgReaderStates, DWORD cReaders);
}

} // namespace PCSC
