#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CryptoPP {
class InvertibleRSAFunction;
}

/**
 * A first-generation tachograph card (Annex IB) played on the socket of the virtual reader
 * vsmartcard-vpcd. The reader is the server: this emulator connects to its port, answers the
 * reader's control messages (power on/off, reset, ATR) and the command APDUs SELECT FILE,
 * READ BINARY, UPDATE BINARY, PERFORM HASH OF FILE and PSO: COMPUTE DIGITAL SIGNATURE from an
 * in-memory card image, and logs every command APDU. Each message on the socket is a 2-byte
 * big-endian length and its payload; a 1-byte payload is a control message.
 */
class TCardEmulator
{
public:
    /** Application identifier of the tachograph DF. */
    static const QByteArray TachographAid;

    TCardEmulator();
    ~TCardEmulator();

    TCardEmulator(const TCardEmulator &) = delete;
    TCardEmulator &operator=(const TCardEmulator &) = delete;

    void SetAtr(const QByteArray &atr) { m_Atr = atr; }
    /** An EF directly under the MF (ICC, IC). */
    void AddMasterFile(std::uint16_t fid, const QByteArray &content);
    /** An EF of the tachograph DF. */
    void AddTachographFile(std::uint16_t fid, const QByteArray &content);
    /** Signs with this key (PKCS #1 v1.5 over SHA-1, as Annex IB Appendix 11 CSM_034). */
    void SetSigningKey(const CryptoPP::InvertibleRSAFunction &key);

    /** Faults to play. */
    void SetExtraReadBytes(int count) { m_ExtraReadBytes = count; }
    /** READ BINARY answers this many bytes fewer than asked, yet with 0x9000. */
    void SetMissingReadBytes(int count) { m_MissingReadBytes = count; }
    void SetSelectStatus(std::uint16_t fid, std::uint16_t statusWord);
    void SetSignatureLength(int length) { m_SignatureLength = length; }
    /**
     * GET DATA of the UID (class FF, instruction CA, as a contactless reader answers it): the
     * UID and this status word. Without a UID the command is refused (0x6E00).
     */
    void SetUid(const QByteArray &uid, std::uint16_t statusWord = 0x9000)
    {
        m_Uid = uid;
        m_UidStatus = statusWord;
        m_HasUid = true;
    }
    /** The card goes from the reader when the UID is asked for (the connection ends). */
    void SetDropOnGetData(bool drop) { m_DropOnGetData = drop; }

    /**
     * Connects to the reader's port and serves it in a thread. True once the reader asked for
     * the ATR (the card is then seen as inserted), false when that did not happen in time.
     */
    bool Start(std::uint16_t port, int timeoutMs);
    /** Closes the connection: the reader sees the card removed. */
    void Stop();

    /** Every command APDU received so far (control messages excluded). */
    std::vector<QByteArray> Apdus() const;
    void ClearApdus();
    /** The current content of a tachograph DF file (after UPDATE BINARY). */
    QByteArray TachographFile(std::uint16_t fid) const;

private:
    struct TFileRef
    {
        bool InDF = false;
        std::uint16_t Fid = 0;
    };

    void Serve();
    QByteArray Answer(const QByteArray &apdu);
    QByteArray *SelectedFile();
    bool SendMessage(const QByteArray &payload);

    QByteArray m_Atr;
    std::map<std::uint16_t, QByteArray> m_MasterFiles;
    std::map<std::uint16_t, QByteArray> m_DFFiles;
    std::map<std::uint16_t, std::uint16_t> m_SelectStatus;
    std::unique_ptr<CryptoPP::InvertibleRSAFunction> m_Key;
    int m_ExtraReadBytes = 0;
    int m_MissingReadBytes = 0;
    int m_SignatureLength = 128;
    QByteArray m_Uid;
    std::uint16_t m_UidStatus = 0x9000;
    bool m_HasUid = false;
    bool m_DropOnGetData = false;

    bool m_InDF = false;
    bool m_HasSelection = false;
    TFileRef m_Selected;
    QByteArray m_HashedContent;
    bool m_HasHash = false;

    int m_Socket = -1;
    std::thread m_Thread;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_AtrAsked{false};
    mutable std::mutex m_Mutex;
    std::vector<QByteArray> m_Apdus;
};
