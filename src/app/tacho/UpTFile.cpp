#include "UpTFile.h"

#include "DebugOutput.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <new>

namespace {
constexpr std::int64_t PieceSize = 32768;
constexpr std::int32_t MinimumBufferSize = 1024;
} // namespace

THFile::THFile(std::int32_t bufferSize)
    : m_bufferSize(bufferSize > 0 ? bufferSize : DefaultBufferSize)
{
    for (;;) {
        try {
            m_buffer.resize(std::size_t(m_bufferSize));
            return;
        } catch (const std::bad_alloc &) {
            m_bufferSize /= 2;
            // A window-free unit: the memory note goes to the debug trace.
            DebugLog(QStringLiteral("Memory: %1").arg(m_bufferSize), 1);
            if (m_bufferSize <= MinimumBufferSize)
                throw;
        }
    }
}

THFile::~THFile()
{
    Close();
}

bool THFile::Open(const QString &fileName, int mode)
{
    Close();
    m_position = 0;
    m_bufferOffset = 0;
    m_fileSize = 0;
    m_mode = mode & 3;
    m_file.setFileName(fileName);
    switch (m_mode) {
    case 0:
        if (!QFileInfo(fileName).isFile() || !m_file.open(QIODevice::ReadOnly))
            return false;
        m_fileSize = m_file.size();
        FillBuffer();
        break;
    case 1:
        if (QFileInfo::exists(fileName))
            QFile::remove(fileName);
        if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate))
            return false;
        break;
    case 2:
        if (QFileInfo(fileName).isFile()) {
            if (!m_file.open(QIODevice::ReadWrite))
                return false;
            m_fileSize = m_file.size();
            FillBuffer();
        } else if (!m_file.open(QIODevice::ReadWrite)) {
            return false;
        }
        break;
    default:
        break;
    }
    return m_file.isOpen();
}

void THFile::Close()
{
    if (m_file.isOpen())
        m_file.close();
}

void THFile::FillBuffer()
{
    ++m_fillCount;
    const std::int64_t blockStart = (m_position / m_bufferSize) * m_bufferSize;
    m_bufferOffset = std::int32_t(m_position - blockStart);
    if (!m_file.isOpen() || !m_file.seek(blockStart))
        return;
    std::int64_t filled = 0;
    while (filled < m_bufferSize) {
        const std::int64_t want = std::min<std::int64_t>(PieceSize, m_bufferSize - filled);
        const std::int64_t got = m_file.read(m_buffer.data() + filled, want);
        if (got > 0)
            filled += got;
        if (got < want)
            break;
    }
}

std::int64_t THFile::Read(void *buffer, std::int64_t count)
{
    if (m_mode == 1 && m_file.isOpen())
        return -1;
    count = std::min(count, m_fileSize - m_position);
    if (count <= 0)
        return 0;
    auto *out = static_cast<char *>(buffer);
    std::int64_t delivered = 0;
    while (count > 0) {
        const std::int64_t available = m_bufferSize - m_bufferOffset;
        if (available < count) {
            std::memcpy(out + delivered, m_buffer.data() + m_bufferOffset, std::size_t(available));
            delivered += available;
            count -= available;
            m_position += available;
            FillBuffer();
        } else {
            std::memcpy(out + delivered, m_buffer.data() + m_bufferOffset, std::size_t(count));
            delivered += count;
            m_position += count;
            m_bufferOffset += std::int32_t(count);
            count = 0;
        }
    }
    return delivered;
}
