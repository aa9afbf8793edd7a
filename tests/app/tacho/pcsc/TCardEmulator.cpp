/*
 * Plays a smart card as a TCP client of a virtual reader on the loopback address. Start connects,
 * runs Serve in a thread and returns once the reader has asked for the ATR; Stop ends the thread
 * and closes the socket. Serve takes one-byte payloads as control messages, logs all others and
 * sends back what Answer makes of them. Answer works on the file images and on the state left by
 * earlier commands: current directory, selected file and hashed content. m_Mutex guards the log,
 * the images and that state while a command is handled, but the setters do not take it, so a card
 * is set up before Start.
 */
#include "TCardEmulator.h"

#include <cryptopp/osrng.h>
#include <cryptopp/pssr.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

const QByteArray TCardEmulator::TachographAid = QByteArray::fromHex("FF544143484F");

namespace {

// Status word as two bytes, high byte first: 0x6A82 becomes 6A 82.
QByteArray Sw(std::uint16_t sw)
{
    QByteArray r;
    r.append(char(sw >> 8));
    r.append(char(sw & 0xFF));
    return r;
}

// Waits until the socket is readable; false on timeout, stop or error.
bool WaitReadable(int socket, const std::atomic<bool> &stop)
{
    while (!stop) {
        pollfd pfd{socket, POLLIN, 0};
        // The 50 ms limit bounds how long Stop has to wait for the thread. When it runs out, poll
        // gives 0 and the loop looks at the stop flag again.
        const int r = poll(&pfd, 1, 50);
        if (r < 0)
            return false;
        if (r > 0)
            return true;
    }
    return false;
}

// Reads exactly size bytes, since recv may hand over a message in pieces. A connection closed by
// the reader (recv gives 0) counts as failure, even halfway through a message.
bool ReceiveAll(int socket, char *buffer, size_t size, const std::atomic<bool> &stop)
{
    size_t done = 0;
    while (done < size) {
        if (!WaitReadable(socket, stop))
            return false;
        const ssize_t r = recv(socket, buffer + done, size - done, 0);
        if (r <= 0)
            return false;
        done += size_t(r);
        // The reader sends a message's length and its bytes apart and waits for the first
        // part's acknowledgement before it sends the second: acknowledge at once instead of
        // after the delay, which would otherwise cost 40 ms a command. (The setting does not
        // last, so it is set again after every read.)
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    }
    return true;
}

} // namespace

TCardEmulator::TCardEmulator() : m_Atr(QByteArray::fromHex("3B80800101")) {}

// Destroying a std::thread that is still joinable ends the process, so the thread is joined here
// first.
TCardEmulator::~TCardEmulator()
{
    Stop();
}

void TCardEmulator::AddMasterFile(std::uint16_t fid, const QByteArray &content)
{
    m_MasterFiles[fid] = content;
}

void TCardEmulator::AddTachographFile(std::uint16_t fid, const QByteArray &content)
{
    m_DFFiles[fid] = content;
}

void TCardEmulator::SetSigningKey(const CryptoPP::InvertibleRSAFunction &key)
{
    // The emulator owns a copy, so the caller's key need not outlive this call.
    m_Key = std::make_unique<CryptoPP::InvertibleRSAFunction>(key);
}

void TCardEmulator::SetSelectStatus(std::uint16_t fid, std::uint16_t statusWord)
{
    m_SelectStatus[fid] = statusWord;
}

bool TCardEmulator::Start(std::uint16_t port, int timeoutMs)
{
    // An earlier thread has to be joined before the flags are reset, or it could still set
    // m_AtrAsked for the new connection.
    Stop();
    m_Stop = false;
    m_AtrAsked = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The reader accepts one card process at a time; while another one is attached the
    // connection waits in the backlog or is refused, so try again until the deadline.
    while (std::chrono::steady_clock::now() < deadline) {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        if (s < 0)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
            ::close(s);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            continue;
        }
        // Set before the thread starts, because Serve reads m_Socket without a lock.
        m_Socket = s;
        m_Thread = std::thread([this] { Serve(); });
        // The reader polls for a card by asking for the ATR.
        const auto attempt =
            std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5000));
        // A connection in the backlog looks connected but gets no ATR request, so each attempt
        // waits at most 5 s. With timeoutMs 12000 the attempts can last 5, 5 and about 2 s.
        while (!m_AtrAsked && std::chrono::steady_clock::now() < attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (m_AtrAsked)
            return true;
        // Stop leaves m_Stop set; without clearing it again the next thread would end at once.
        Stop();
        m_Stop = false;
    }
    return false;
}

// The thread is joined before the socket is closed, so it cannot use a descriptor that is already
// gone. A second call finds no thread and socket -1 and changes nothing.
void TCardEmulator::Stop()
{
    m_Stop = true;
    if (m_Thread.joinable())
        m_Thread.join();
    if (m_Socket >= 0) {
        ::shutdown(m_Socket, SHUT_RDWR);
        ::close(m_Socket);
        m_Socket = -1;
    }
}

std::vector<QByteArray> TCardEmulator::Apdus() const
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Apdus;
}

void TCardEmulator::ClearApdus()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Apdus.clear();
}

QByteArray TCardEmulator::TachographFile(std::uint16_t fid) const
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_DFFiles.find(fid);
    return it == m_DFFiles.end() ? QByteArray() : it->second;
}

// The length field has two bytes, so a payload may hold at most 65535. A full read of 256 bytes
// plus status word is 258 and goes out with the length 01 02.
bool TCardEmulator::SendMessage(const QByteArray &payload)
{
    QByteArray message;
    message.append(char((payload.size() >> 8) & 0xFF));
    message.append(char(payload.size() & 0xFF));
    message.append(payload);
    qsizetype sent = 0;
    while (sent < message.size()) {
        // send may take only part of the message, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t r = ::send(m_Socket, message.constData() + sent,
                                 size_t(message.size() - sent), MSG_NOSIGNAL);
        if (r <= 0)
            return false;
        sent += r;
    }
    return true;
}

void TCardEmulator::Serve()
{
    while (!m_Stop) {
        char header[2];
        if (!ReceiveAll(m_Socket, header, 2, m_Stop))
            return;
        // The casts keep bytes from 0x80 up from being sign-extended: 00 90 has to give 144.
        const int length = (std::uint8_t(header[0]) << 8) | std::uint8_t(header[1]);
        QByteArray payload(length, '\0');
        if (length > 0 && !ReceiveAll(m_Socket, payload.data(), size_t(length), m_Stop))
            return;
        if (length == 1) {
            const std::uint8_t control = std::uint8_t(payload.at(0));
            if (control == 4) { // send ATR
                if (!SendMessage(m_Atr))
                    return;
                // Set only after the ATR went out, because Start takes this flag as the sign of
                // success.
                m_AtrAsked = true;
            } else if (control == 0 || control == 1 || control == 2) {
                // Power off, power on and reset all start the card afresh in the MF.
                const std::lock_guard<std::mutex> lock(m_Mutex);
                // m_Selected and m_HashedContent may keep old values, as they are used only while
                // their flags are set.
                m_InDF = false;
                m_HasSelection = false;
                m_HasHash = false;
            }
            continue;
        }
        QByteArray response;
        {
            // Held for logging and answering but released before the send, so a slow reader does
            // not block Apdus().
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_Apdus.push_back(payload);
            // The command is logged before the connection drops, so a test can still find it. The
            // descriptor stays open until Stop closes it.
            if (m_DropOnGetData && payload.size() >= 2 && std::uint8_t(payload.at(0)) == 0xFF &&
                std::uint8_t(payload.at(1)) == 0xCA) {
                ::shutdown(m_Socket, SHUT_RDWR);
                return;
            }
            response = Answer(payload);
        }
        if (!SendMessage(response))
            return;
    }
}

// Points into the map, so UPDATE BINARY changes the stored image itself. The caller has to hold
// m_Mutex for as long as it uses the pointer.
QByteArray *TCardEmulator::SelectedFile()
{
    if (!m_HasSelection)
        return nullptr;
    auto &files = m_Selected.InDF ? m_DFFiles : m_MasterFiles;
    const auto it = files.find(m_Selected.Fid);
    return it == files.end() ? nullptr : &it->second;
}

// Called with m_Mutex held; it must not lock it again, since std::mutex is not recursive. The
// checks run from top to bottom, and a command that matches none of them ends in 0x6D00.
QByteArray TCardEmulator::Answer(const QByteArray &apdu)
{
    if (apdu.size() < 4)
        return Sw(0x6700);
    const std::uint8_t cla = std::uint8_t(apdu.at(0));
    const std::uint8_t ins = std::uint8_t(apdu.at(1));
    const std::uint8_t p1 = std::uint8_t(apdu.at(2));
    const std::uint8_t p2 = std::uint8_t(apdu.at(3));
    const QByteArray body = apdu.mid(4);

    if (cla == 0xFF && ins == 0xCA && m_HasUid) { // GET DATA of a contactless reader
        QByteArray answer = m_Uid;
        answer.append(char(m_UidStatus >> 8));
        answer.append(char(m_UidStatus & 0xFF));
        return answer;
    }
    if (cla == 0x90) // card-terminal commands reach no processor card
        return Sw(0x6E00);

    if (cla == 0x00 && ins == 0xA4) { // SELECT FILE
        // The length byte has to match the rest exactly: 02 05 01 passes, while one more byte
        // after it gives 0x6700.
        if (body.isEmpty() || std::uint8_t(body.at(0)) != body.size() - 1)
            return Sw(0x6700);
        const QByteArray data = body.mid(1);
        if (p1 == 0x04) { // by DF name
            if (data != TachographAid)
                return Sw(0x6A82);
            m_InDF = true;
            m_HasSelection = false;
            return Sw(0x9000);
        }
        if (p1 == 0x02 && data.size() == 2) { // EF under the current DF
            const std::uint16_t fid =
                std::uint16_t((std::uint8_t(data.at(0)) << 8) | std::uint8_t(data.at(1)));
            // A forced status wins over the lookup, and the previous selection stays as it was,
            // even if the forced word is 0x9000.
            const auto forced = m_SelectStatus.find(fid);
            if (forced != m_SelectStatus.end())
                return Sw(forced->second);
            const auto &files = m_InDF ? m_DFFiles : m_MasterFiles;
            if (files.find(fid) == files.end())
                return Sw(0x6A82);
            m_Selected = TFileRef{m_InDF, fid};
            m_HasSelection = true;
            // A hash belongs to the file selected when it was made, so a signature needs a new
            // hash after each successful selection.
            m_HasHash = false;
            return Sw(0x9000);
        }
        return Sw(0x6A86);
    }

    if (cla == 0x00 && ins == 0xB0) { // READ BINARY
        const QByteArray *file = SelectedFile();
        if (!file)
            return Sw(0x6986);
        if (body.size() != 1)
            return Sw(0x6700);
        const int offset = (p1 << 8) | p2;
        // One byte cannot hold 256, so 0 stands for it.
        const int le = std::uint8_t(body.at(0)) == 0 ? 256 : std::uint8_t(body.at(0));
        // An offset equal to the file size passes and reads no bytes, which normally ends in
        // 0x6282 below.
        if (offset > file->size())
            return Sw(0x6B00);
        QByteArray data = file->mid(offset, le);
        // Takes precedence over the extra bytes. The count is kept from going below 0: 3 bytes
        // read with 5 missing leave just the status word.
        if (m_MissingReadBytes > 0)
            return data.left(std::max<qsizetype>(0, data.size() - m_MissingReadBytes)) + Sw(0x9000);
        if (m_ExtraReadBytes > 0)
            data.append(QByteArray(m_ExtraReadBytes, char(0xEE)));
        // A read past the end returns what is there with a warning: in a 25-byte file, offset 20
        // and length 10 give 5 bytes and 0x6282.
        if (data.size() < le && m_ExtraReadBytes == 0)
            return data + Sw(0x6282);
        return data + Sw(0x9000);
    }

    if (cla == 0x00 && ins == 0xD6) { // UPDATE BINARY
        QByteArray *file = SelectedFile();
        if (!file)
            return Sw(0x6986);
        if (body.isEmpty() || std::uint8_t(body.at(0)) != body.size() - 1)
            return Sw(0x6700);
        const int offset = (p1 << 8) | p2;
        const QByteArray data = body.mid(1);
        // Writing never makes a file grow: 3 bytes at offset 8 of a 10-byte file are refused and
        // nothing is changed.
        if (offset + data.size() > file->size())
            return Sw(0x6B00);
        file->replace(offset, data.size(), data);
        return Sw(0x9000);
    }

    if (cla == 0x80 && ins == 0x2A && p1 == 0x90 && p2 == 0x00) { // PERFORM HASH OF FILE
        const QByteArray *file = SelectedFile();
        if (!file)
            return Sw(0x6985);
        // A copy, so a later UPDATE BINARY does not alter what gets signed.
        m_HashedContent = *file;
        m_HasHash = true;
        return Sw(0x9000);
    }

    if (cla == 0x00 && ins == 0x2A && p1 == 0x9E && p2 == 0x9A) { // PSO: COMPUTE DIG. SIGNATURE
        if (!m_HasHash || !m_Key)
            return Sw(0x6985);
        CryptoPP::AutoSeededRandomPool rng;
        // The signer does the SHA-1 itself, which is why the whole content was kept and not a
        // digest.
        CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::SHA1>::Signer signer(*m_Key);
        QByteArray signature(int(signer.MaxSignatureLength()), '\0');
        const size_t length = signer.SignMessage(
            rng, reinterpret_cast<const CryptoPP::byte *>(m_HashedContent.constData()),
            size_t(m_HashedContent.size()), reinterpret_cast<CryptoPP::byte *>(signature.data()));
        signature.truncate(qsizetype(length));
        // The default limit of 128 leaves the signature of a 1024-bit key whole; a smaller one
        // cuts it, still with 0x9000.
        if (m_SignatureLength < signature.size())
            signature.truncate(m_SignatureLength);
        return signature + Sw(0x9000);
    }

    return Sw(0x6D00);
}
