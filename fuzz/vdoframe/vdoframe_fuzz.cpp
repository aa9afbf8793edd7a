// Feeds arbitrary bytes to the VDO terminal's answer reader: once straight through the frame
// reader, frame after frame, and once as the line of a terminal object whose device id query
// and directory read take the answers apart. The line ends with the input: a time-out.
#include "upvdodt.h"

#include <cstdint>
#include <cstring>

namespace {

class FuzzLine final : public TVDODownloadTerminalBase
{
public:
    FuzzLine(const std::uint8_t *data, size_t size) : m_data(data), m_size(size)
    {
        SetTiming({0, 0});
    }

protected:
    qint32 ReadData(char *buffer, qint32 count) override
    {
        const size_t n = std::min(size_t(count), m_size - m_at);
        std::memcpy(buffer, m_data + m_at, n);
        m_at += n;
        return qint32(n);
    }

private:
    const std::uint8_t *m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    TVDOFrameReader reader;
    size_t at = 0;
    while (at < size) {
        const size_t wanted = std::min(size_t(reader.Wanted()), size - at);
        reader.Feed(QByteArrayView(reinterpret_cast<const char *>(data) + at, qsizetype(wanted)));
        at += wanted;
        if (reader.IsDone()) {
            (void)reader.ChecksumOk();
            (void)reader.Payload().size();
            reader.Reset();
        }
    }
    FuzzLine line(data, size);
    QString id;
    quint16 version = 0;
    (void)line.QueryDeviceId(&id, &version);
    (void)line.GetDirectory();
    for (int k = 0; k < line.DirectoryCount(); ++k)
        (void)line.DirectoryItem(k)->Name.size();
    return 0;
}
