/*
 * Answers a download client from memory: Received gathers the pty's bytes, cuts them into frames
 * with a matching checksum, logs them and passes them to Handle, which sends a fixed answer, a
 * refusal or stored data. Data too long for one frame stays in m_current and leaves through
 * SendSubMessage, the later pieces only when an acknowledgement asks for them. On the way the
 * scripted rules may suppress, precede or spoil an answer. The mutex guards only the request log,
 * so blocks and rules belong in place before Start.
 */
#include "VuSimulator.h"

#include "VuSampleBlocks.h"

#include <QThread>

namespace {

constexpr int SubMessageData = 251; // 255 length units less SID, TREP and counter

// Adds the bytes modulo 256: 80 F0 EE 01 C2 add up to 801, or 0x321, so the checksum is 0x21.
std::uint8_t Sum(const QByteArray &bytes)
{
    std::uint32_t s = 0;
    for (const char c : bytes)
        s += std::uint8_t(c);
    return std::uint8_t(s & 0xFF);
}

} // namespace

// ---------------------------------------------------------------------------------------------

VuSimulator::VuSimulator(const QString &device) : m_device(device) {}

VuSimulator::~VuSimulator()
{
    // The reading callback uses this object, and m_device, declared first, is destroyed last;
    // without this call it could still touch members already gone.
    Stop();
}

// A second call merges: blocks with the same key are replaced, the others stay.
void VuSimulator::SetDownload(const QByteArray &file)
{
    for (const VuSampleBlocks::Block &b : VuSampleBlocks::Walk(file)) {
        const QByteArray data = b.Data(file);
        if (b.trep == 1) {
            m_overview = data;
        } else if (b.trep == 2) {
            // A day's block begins with its time in seconds, high byte first. Whole days are the
            // key that Handle looks up: 1772323200 / 86400 = 20513.
            const std::uint32_t day = (std::uint32_t(std::uint8_t(data.at(0))) << 24) |
                                      (std::uint32_t(std::uint8_t(data.at(1))) << 16) |
                                      (std::uint32_t(std::uint8_t(data.at(2))) << 8) |
                                      std::uint8_t(data.at(3));
            m_days[day / 86400] = data;
        } else {
            m_blocks[b.trep] = data;
        }
    }
}

bool VuSimulator::Start()
{
    // Half a request from an earlier run would otherwise be joined to the first bytes of this one.
    m_received.clear();
    return m_device.Start([this](QByteArrayView chunk) { Received(chunk); });
}

void VuSimulator::Stop()
{
    m_device.Stop();
}

std::vector<QByteArray> VuSimulator::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int VuSimulator::CountRequests(std::uint8_t sid, int param) const
{
    int n = 0;
    for (const QByteArray &r : Requests()) {
        // A frame that starts with 0x81 has no length byte, so its SID sits at index 3 instead of
        // 4. Header, length, SID and checksum make 6 bytes; only a longer frame has a parameter.
        const bool start = std::uint8_t(r.at(0)) == 0x81;
        const auto s = std::uint8_t(r.at(start ? 3 : 4));
        const int p = !start && r.size() > 6 ? std::uint8_t(r.at(5)) : -1;
        if (s == sid && (param < 0 || p == param))
            ++n;
    }
    return n;
}

QByteArray VuSimulator::MakeFrame(std::uint8_t sid, int param, int counter, const QByteArray &data)
{
    QByteArray f("\x80\xF0\xEE", 3);
    // Header and checksum do not count. A numbered piece of 98 bytes gives 1 + 1 + 2 + 98 = 102;
    // the sum has to fit into one byte.
    const int length = 1 + (param >= 0 ? 1 : 0) + (counter >= 0 ? 2 : 0) + int(data.size());
    f.append(char(length));
    f.append(char(sid));
    if (param >= 0)
        f.append(char(param));
    if (counter >= 0)
        f.append(char(counter >> 8)).append(char(counter & 0xFF));
    f.append(data);
    f.append(char(Sum(f)));
    return f;
}

// Returns the first fitting rule in the order of adding and does not use it up. The sub-message
// number has no "any" value: a rule with 0 never applies to a numbered piece. The pointer holds
// only until another rule is added.
VuSimulator::Rule *VuSimulator::Match(Rule::Kind kind, std::uint8_t sid, int trep, std::int64_t day,
                                      int subMessage)
{
    for (Rule &r : m_rules) {
        if (r.kind != kind || r.times == 0 || r.sid != sid)
            continue;
        if (r.trep >= 0 && r.trep != trep)
            continue;
        if (r.day >= 0 && r.day != day)
            continue;
        if (r.subMessage != subMessage)
            continue;
        return &r;
    }
    return nullptr;
}

bool VuSimulator::Fire(Rule::Kind kind, std::uint8_t sid, int trep, std::int64_t day,
                       int subMessage, std::uint8_t *code)
{
    Rule *r = Match(kind, sid, trep, day, subMessage);
    if (!r)
        return false;
    if (r->times > 0)
        --r->times;
    if (code)
        *code = r->code;
    return true;
}

void VuSimulator::Received(QByteArrayView chunk)
{
    QByteArray &buffer = m_received;
    buffer.append(chunk);
    for (;;) {
        // Bytes that cannot start a frame are dropped, so the loop finds its place again after
        // noise.
        while (!buffer.isEmpty() && std::uint8_t(buffer.at(0)) != 0x80 &&
               std::uint8_t(buffer.at(0)) != 0x81)
            buffer.remove(0, 1);
        if (buffer.isEmpty())
            break;
        qsizetype size = 0;
        if (std::uint8_t(buffer.at(0)) == 0x81) {
            size = 5;
        } else {
            if (buffer.size() < 4)
                break;
            size = 4 + std::uint8_t(buffer.at(3)) + 1;
        }
        if (buffer.size() < size)
            break;
        const QByteArray frame = buffer.left(size);
        // Only the start byte goes, not the whole length: that length may itself be wrong, and a
        // real frame may begin inside it.
        if (Sum(frame.left(size - 1)) != std::uint8_t(frame.at(size - 1))) {
            buffer.remove(0, 1);
            continue;
        }
        buffer.remove(0, size);
        {
            // Logged before it is handled, so a request that gets no answer counts too. The lock
            // ends here because Handle may sleep and send.
            std::lock_guard lock(m_mutex);
            m_requests.push_back(frame);
        }
        Handle(frame);
    }
}

void VuSimulator::Handle(const QByteArray &request)
{
    const bool start = std::uint8_t(request.at(0)) == 0x81;
    const auto sid = std::uint8_t(request.at(start ? 3 : 4));
    const int param = !start && request.size() > 6 ? std::uint8_t(request.at(5)) : -1;
    std::int64_t day = -1;
    // Four bytes of time at 6 to 9 plus the checksum need 11 bytes. A shorter request keeps day
    // -1, which finds no block.
    if (sid == 0x36 && param == 2 && request.size() >= 11)
        day = ((std::int64_t(std::uint8_t(request.at(6))) << 24) |
               (std::uint8_t(request.at(7)) << 16) | (std::uint8_t(request.at(8)) << 8) |
               std::uint8_t(request.at(9))) /
              86400;
    const int trep = sid == 0x36 ? param : -1;

    // Comes before the rules below: SendSubMessage consults them itself, under 0x36 and the number
    // of the piece.
    if (sid == 0x83) { // acknowledgement: asks for sub-message n
        SendSubMessage((std::uint32_t(std::uint8_t(request.at(6))) << 8) |
                       std::uint8_t(request.at(7)));
        return;
    }
    if (Fire(Rule::Silence, sid, trep, day, 0))
        return;
    std::uint8_t code = 0;
    if (Fire(Rule::Noise, sid, trep, day, 0))
        m_device.Send(QByteArray("\x00\x11\x55\xEE\xF0\x7F\x22", 7));
    // Uses Match instead of Fire because the delay is needed as well. Noise and pending answers
    // may still be followed by a negative one.
    if (Rule *pending = Match(Rule::Pending, sid, trep, day, 0)) {
        if (pending->times > 0)
            --pending->times;
        const int count = pending->code;
        const int delay = pending->delayMs;
        // Checking for the stop in each round keeps a long series of pauses from holding up Stop.
        for (int i = 0; i < count && !m_device.Stopping(); ++i) {
            if (delay > 0)
                QThread::msleep(delay);
            m_device.Send(
                MakeFrame(0x7F, -1, -1, QByteArray(1, char(sid)) + QByteArray(1, '\x78')));
        }
    }
    if (Fire(Rule::Negative, sid, trep, day, 0, &code)) {
        m_device.Send(
            MakeFrame(0x7F, -1, -1, QByteArray(1, char(sid)) + QByteArray(1, char(code))));
        return;
    }
    switch (sid) {
    case 0x81:
        m_device.Send(MakeFrame(0xC1, -1, -1,
                                Fire(Rule::Keys, sid, -1, -1, 0) ? QByteArray("\xEA\x8E", 2)
                                                                 : QByteArray("\xEA\x8F", 2)));
        return;
    case 0x10:
        m_device.Send(MakeFrame(0x50, 0x81, -1, {}));
        return;
    case 0x35:
        m_device.Send(MakeFrame(0x75, -1, -1, QByteArray("\x00\xFF", 2)));
        return;
    case 0x37:
        m_device.Send(MakeFrame(0x77, -1, -1, {}));
        return;
    case 0x82:
        m_device.Send(MakeFrame(0xC2, -1, -1, {}));
        return;
    case 0x36:
        break;
    default:
        m_device.Send(MakeFrame(0x7F, -1, -1, QByteArray(1, char(sid)) + QByteArray(1, '\x11')));
        return;
    }

    QByteArray data;
    bool found = true;
    if (trep == 1) {
        data = m_overview;
    } else if (trep == 2) {
        const auto it = m_days.find(day);
        found = it != m_days.end();
        if (found)
            data = it->second;
    } else if (trep == 6) {
        data = m_card;
    } else {
        const auto it = m_blocks.find(trep);
        found = it != m_blocks.end();
        if (found)
            data = it->second;
    }
    // An empty overview counts as not there, while empty card data is answered with a frame
    // without data.
    if (!found || (trep == 1 && data.isEmpty())) {
        m_device.Send(MakeFrame(0x7F, -1, -1, QByteArray("\x36\xFA", 2)));
        return;
    }
    if (Fire(Rule::ShortFrame, sid, trep, day, 0)) {
        QByteArray f("\x80\xF0\xEE\x01\x76", 5);
        f.append(char(trep));
        f.append(char(Sum(f)));
        m_device.Send(f);
        return;
    }
    // Kept for the acknowledgements, which name only a number and neither block nor day.
    m_current = data;
    m_currentTrep = std::uint8_t(trep);
    m_currentDay = day;
    // Up to 252 bytes fit here. Zero sub-messages make a later acknowledgement go unanswered.
    if (data.size() + 2 < 255) {
        m_subMessages = 0;
        QByteArray f = MakeFrame(0x76, trep, -1, data);
        if (Fire(Rule::BadChecksum, sid, trep, day, 0))
            f[f.size() - 1] = char(f.at(f.size() - 1) ^ 0x5A);
        if (Fire(Rule::LyingLength, sid, trep, day, 0)) {
            f[3] = char(std::uint8_t(f.at(3)) + 20);
            f.chop(1);
        }
        m_device.Send(f);
        return;
    }
    // 600 bytes give 600 / 251 + 1 = 3 pieces of 251, 251 and 98. An exact multiple such as 502
    // also gives 3, the last one empty.
    m_subMessages = std::uint32_t(data.size() / SubMessageData) + 1;
    SendSubMessage(1);
}

void VuSimulator::SendSubMessage(std::uint32_t n)
{
    // An acknowledgement beyond the last piece gets no answer, which ends the transfer.
    if (n < 1 || n > m_subMessages)
        return;
    const int sub = int(n);
    const int trep = m_currentTrep;
    if (Fire(Rule::Silence, 0x36, trep, m_currentDay, sub))
        return;
    const QByteArray chunk = m_current.mid(qsizetype(n - 1) * SubMessageData, SubMessageData);
    int counter = int(n);
    // Only the number in the frame is wrong; the bytes are still those of piece n.
    if (Fire(Rule::WrongCounter, 0x36, trep, m_currentDay, sub))
        counter = int(n) + 1;
    QByteArray f = MakeFrame(0x76, trep, counter, chunk);
    if (Fire(Rule::BadChecksum, 0x36, trep, m_currentDay, sub))
        f[f.size() - 1] = char(f.at(f.size() - 1) ^ 0x5A);
    if (Fire(Rule::LyingLength, 0x36, trep, m_currentDay, sub)) {
        f.chop(40); // the length promises 40 bytes more than come
    }
    m_device.Send(f);
}
