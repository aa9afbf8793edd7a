#pragma once

#include "pcsctypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QLibrary;

/**
 * Access to smart cards in PC/SC card readers, shaped like a card-terminal interface: a reader
 * is addressed by its 1-based position in the reader list, command APDUs (ISO/IEC 7816-4) are
 * exchanged with the connected card, and every outcome is one code in LastError() that
 * GetFehlerText() turns into text: 0, a card status word (0x9000 success), a PC/SC result code,
 * a small negative code of this interface or a card object code 0xFF01..0xFF09.
 *
 * pcsc-lite is loaded at run time, so the program starts and reports -129 ("Kartenleser-Treiber
 * anscheinend nicht installiert") on a machine without it. Nothing throws for card or reader
 * problems. Used from one thread; one object holds at most one exclusive card connection.
 */
class TCTApi
{
public:
    /** Progress of a transfer: bytes done of total. */
    using TProgressEvent = std::function<void(int done, int total)>;

    /** Codes of this interface (besides status words and PC/SC codes). */
    enum : std::int32_t {
        CT_ERR_INVALID = -1,         ///< parameters or data wrong, transmission failed
        CT_ERR_CT = -8,              ///< the reader refused the connection
        CT_ERR_HOST = -127,          ///< card operation cancelled by the host
        CT_ERR_HTSI = -128,          ///< host transport error
        CT_ERR_NO_DRIVER = -129,     ///< PC/SC library missing or incomplete
        CT_ERR_PORT = -133,          ///< reader position outside the reader list
        CT_ERR_PORT_NOT_OPEN = -134, ///< PC/SC not active
    };

    /** Size of every response buffer of the command operations. */
    static constexpr int ResponseCapacity = 1000;
    /** Largest piece of one READ BINARY or UPDATE BINARY. */
    static constexpr int MaxPiece = 240;

    TCTApi();
    /**
     * Ends a card connection and the PC/SC context still open, so an object freed in the
     * middle of a reading never keeps the reader locked.
     */
    ~TCTApi();

    TCTApi(const TCTApi &) = delete;
    TCTApi &operator=(const TCTApi &) = delete;

    /** File name under which the PC/SC library is looked up; "libpcsclite.so.1". */
    static QString LibraryName();
    /**
     * Replaces the PC/SC library name for every later activation (tests point it at a missing
     * library); an empty name restores the default. Returns the name used before.
     */
    static QString SetLibraryName(const QString &name);

    bool Active() const { return m_Active; }
    std::int32_t LastError() const { return m_LastError; }
    void SetLastError(std::int32_t code) { m_LastError = code; }
    /** 1-based reader position of the last connection attempt. */
    int Port() const { return m_Port; }
    /** Reader names in the order PC/SC lists them; rebuilt at each activation. */
    const QStringList &ReaderList() const { return m_ReaderList; }
    /** Protocol negotiated with the connected card (SCARD_PROTOCOL_T0/T1), 0 when none. */
    PCSC::DWORD ActiveProtocol() const { return m_ActiveProtocol; }
    bool Connected() const { return m_Connected; }

    void SetOnReadProgress(TProgressEvent event) { m_OnReadProgress = std::move(event); }
    void SetOnWriteProgress(TProgressEvent event) { m_OnWriteProgress = std::move(event); }

    /** Loads PC/SC, establishes a context and lists the readers (on), or undoes all (off). */
    void SetActive(bool on);
    /** Activates PC/SC and connects to the card in the reader at `port`. */
    bool OpenReader(int port);
    /** Disconnects and deactivates; always true. */
    bool CloseReader();
    /** Connects exclusively to the card in the reader at `port`: 0, or -1 on failure. */
    int ConnectReader(int port);
    /**
     * SCardGetStatusChange on this object's context: waits up to timeoutMs for a reader of
     * `states` to change. The PC/SC result (SCARD_E_TIMEOUT when nothing changed); a negative
     * code of this interface when PC/SC is not active.
     */
    PCSC::LONG GetStatusChange(PCSC::SCARD_READERSTATE *states, PCSC::DWORD count,
                               PCSC::DWORD timeoutMs);
    /** Disconnects from the card (ejecting it where the reader can); 0. */
    int DisconnectReader();
    bool IsCardReady() const { return true; }
    /** Card-terminal REQUEST ICC; a card that refuses the class (0x6E00) counts as active. */
    bool ActivateCard();
    /** Card-terminal EJECT ICC after a card was read. */
    bool FinishCard();
    /** SELECT FILE of an EF under the current DF by its file identifier. */
    bool SelectEF(std::uint16_t fid);
    /**
     * Reads `count` bytes of the selected EF from offset 0 in pieces of 240 bytes into
     * `target`, which must hold `count` bytes. Returns `count`, or -1 on failure.
     */
    int ReadBinary(int count, std::uint8_t *target);
    /** Writes `count` bytes of `source` to the selected EF from offset 0 in 240-byte pieces. */
    int UpdateBinary(int count, const std::uint8_t *source);
    /**
     * Sends one command APDU. The addressing values follow the card-terminal convention
     * (terminal 1, destination 1, source 2) and do not change the transmission. Returns 0, or
     * 0xFF when the transmission failed; `response` gets the response APDU.
     */
    int SendCommand(int terminal, int destination, int source, int responseCapacity,
                    QByteArray &response, const QByteArray &command);
    /** SCardTransmit with the protocol control information of the negotiated protocol. */
    int Transmit(const QByteArray &command, QByteArray &response, int responseCapacity);
    /**
     * SCardGetAttrib on the connected card: the attribute's bytes. Empty, with the PC/SC result
     * in LastError(), when the reader does not supply it or no card is connected.
     */
    QByteArray GetAttrib(PCSC::DWORD attrId);
    /** SW1·256 + SW2 of a response; SW1·256 with one byte, 0 with none. */
    static std::uint16_t GetStatusWord(const QByteArray &response);
    /** "(0x%8.8X) text" for LastError(). */
    QString GetFehlerText() const;
    /** "(0x%8.8X) text" for any code of this interface. */
    static QString FehlerText(std::int32_t code);
    void DoReadProgress(int done, int total);
    void DoWriteProgress(int done, int total);

protected:
    /**
     * Sends a command through SendCommand with a 1000-byte response buffer: false with
     * LastError() -1 when the transmission failed, else true with the status word in LastError().
     */
    bool Command(const QByteArray &command, QByteArray &response);

private:
    bool LoadLibrary();
    void FreeLibrary();

    struct TEntryPoints;

    int m_Port = 1;
    bool m_Active = false;
    std::int32_t m_LastError = 0;
    TProgressEvent m_OnReadProgress;
    TProgressEvent m_OnWriteProgress;
    std::unique_ptr<QLibrary> m_Library;
    std::unique_ptr<TEntryPoints> m_Entry;
    PCSC::LONG m_LastPcscResult = 0;
    QStringList m_ReaderList;
    PCSC::SCARDCONTEXT m_Context = 0;
    bool m_HasContext = false;
    PCSC::SCARDHANDLE m_CardHandle = 0;
    bool m_Connected = false;
    PCSC::DWORD m_ActiveProtocol = 0;
};
