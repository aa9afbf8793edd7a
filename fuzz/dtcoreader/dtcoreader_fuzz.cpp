// libFuzzer target of the vehicle-unit frame and response receiver: the input is the byte
// stream that the "vehicle unit" sends, whatever was asked. Every operation of the reader runs
// on it; none may crash, over-read or wait without end (the clock is the stream's own: each
// byte takes 1 ms, each empty read the port's 100 ms).
#include "uprddtco.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class StreamLink final : public VuLink
{
public:
    StreamLink(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool Open() override { return true; }
    void Close() override {}
    bool ReadByte(std::uint8_t &byte) override
    {
        if (m_pos >= m_size) {
            m_now += 100;
            return false;
        }
        m_now += 1;
        byte = m_data[m_pos++];
        return true;
    }
    std::int32_t Write(const QByteArray &bytes) override { return std::int32_t(bytes.size()); }
    std::int64_t NowMs() override { return m_now; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    std::int64_t m_now = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    const QString file = dir.filePath(QStringLiteral("M_Download.DDD"));
    TDTCOReader reader;
    reader.OnProgress = [](std::uint8_t stage, std::int32_t kind, const QString &, const QString &,
                           std::int32_t index, std::int32_t count) {
        if (stage > 4 || kind < 1 || kind > 6 || index < 0 || count < 0)
            std::abort();
        return false;
    };
    {
        StreamLink link(data, size);
        reader.SetLink(&link);
        reader.ReadOverview();
    }
    {
        StreamLink link(data, size);
        reader.SetLink(&link);
        const bool ok = reader.DownloadToFile(true, true, true, true, true, -1, 3, file);
        if (ok != QFile::exists(file))
            std::abort(); // a file exactly when the download succeeded
    }
    {
        StreamLink link(data, size);
        reader.SetLink(&link);
        reader.DownloadCardToFile(file);
        reader.TestConnection();
    }
    reader.SetLink(nullptr);
    QFile::remove(file);
    return 0;
}
