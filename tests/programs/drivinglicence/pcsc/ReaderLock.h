#pragma once

// The virtual reader held for a whole test: the suites of several people share it, and a watch
// on it would see their cards. The card emulator is then laid on and taken away directly.

#include "TCardEmulator.h"
#include "TestSupport.h"

#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class TReaderLock
{
public:
    TReaderLock()
    {
        m_fd = ::open("/tmp/drovana-vpcd.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
        m_port = TestSupport::ServerConfig("DROVANA_TEST_PCSC")
                     .value(QStringLiteral("port"), QStringLiteral("35963"))
                     .toInt();
    }
    ~TReaderLock()
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    TReaderLock(const TReaderLock &) = delete;
    TReaderLock &operator=(const TReaderLock &) = delete;

    /** Lays the tag on the reader; false when the reader did not take it. */
    bool Lege(TCardEmulator &tag) const { return tag.Start(std::uint16_t(m_port), 20000); }

private:
    int m_fd = -1;
    int m_port = 35963;
};
