#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <vector>

/**
 * Reads a file sequentially through one large memory buffer, so that a caller can take it
 * byte by byte without a system call per byte. The buffer always holds the block of the file
 * that contains the read position; blocks start at multiples of the buffer size.
 */
class THFile final
{
public:
    static constexpr std::int32_t DefaultBufferSize = 0x60000; // 393216 bytes

    /**
     * Allocates the buffer (the default size for 0 or less). When the memory cannot be had,
     * the size is halved and tried again; at 1024 bytes or less std::bad_alloc is thrown.
     */
    explicit THFile(std::int32_t bufferSize = 0);
    ~THFile();

    THFile(const THFile &) = delete;
    THFile &operator=(const THFile &) = delete;

    /**
     * Opens a file by the low two bits of mode: 0 an existing file for reading, 1 a new
     * (emptied) file, 2 an existing file or a new one, 3 nothing. True when a file is open.
     */
    bool Open(const QString &fileName, int mode);

    /**
     * Copies up to count bytes from the position into buffer and returns how many: fewer at
     * the end of the file, 0 after it or when no file is open, -1 for a file opened with mode 1.
     */
    std::int64_t Read(void *buffer, std::int64_t count);

    /** Closes the file when one is open. */
    void Close();

    bool IsOpen() const { return m_file.isOpen(); }
    std::int64_t Position() const { return m_position; }
    std::int64_t FileSize() const { return m_fileSize; }
    std::int32_t BufferSize() const { return m_bufferSize; }
    /** Number of times the buffer was filled from the file (for tests and diagnostics). */
    int FillCount() const { return m_fillCount; }

private:
    void FillBuffer();

    QFile m_file;
    std::int64_t m_position = 0;
    std::int64_t m_fileSize = 0;
    std::int32_t m_bufferOffset = 0;
    std::vector<char> m_buffer;
    std::int32_t m_bufferSize = 0;
    int m_mode = 0;
    int m_fillCount = 0;
};
