#include "archive_journal.h"

#include <QFile>
#include <QUuid>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

bool WriteWhole(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

ArchiveJournalEntry::~ArchiveJournalEntry()
{
    close();
}

void ArchiveJournalEntry::close()
{
    if (m_fd < 0)
        return;
    // An idle entry is removed while locked: whoever opened it meanwhile finds the file gone
    // once it is locked. A run's entry stays for the next run to settle.
    if (!m_running)
        ::unlink(Native(path(Idle)).constData());
    ::close(m_fd);
    m_fd = -1;
    m_running = false;
}

bool ArchiveJournalEntry::create(const QString &folder)
{
    close();
    m_folder = folder;
    m_name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const int fd =
        ::open(Native(path(Idle)).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::unlink(Native(path(Idle)).constData());
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

bool ArchiveJournalEntry::begin(const QString &folder, const QByteArray &text)
{
    if (m_running)
        end();
    if ((m_fd < 0 || folder != m_folder) && !create(folder))
        return false;
    if (::ftruncate(m_fd, 0) != 0 || !WriteWhole(m_fd, text))
        return false;
    if (::rename(Native(path(Idle)).constData(), Native(path(Running)).constData()) != 0)
        return false;
    m_running = true;
    return true;
}

void ArchiveJournalEntry::end()
{
    if (!m_running)
        return;
    if (::rename(Native(path(Running)).constData(), Native(path(Idle)).constData()) != 0) {
        // Cannot be named idle: removed (a new entry is made for the next run).
        ::unlink(Native(path(Running)).constData());
        m_running = false;
        close();
        return;
    }
    m_running = false;
}

bool ArchiveJournalEntry::isOwn(const QString &file) const
{
    return m_fd >= 0 && (file == path(Running) || file == path(Idle));
}

EndedJournalEntry::EndedJournalEntry(const QString &path) : m_path(path)
{
    const int fd = ::open(Native(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat held = {};
    struct stat named = {};
    // Free lock: the object is gone; the file must still be the one at the path (its object
    // removes it while locked, and a run renames it).
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 || held.st_nlink == 0 ||
        ::stat(Native(path).constData(), &named) != 0 || named.st_ino != held.st_ino ||
        named.st_dev != held.st_dev) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

EndedJournalEntry::~EndedJournalEntry()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray EndedJournalEntry::text() const
{
    QByteArray text;
    if (m_fd < 0)
        return text;
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(m_fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, n);
        at += n;
    }
    return text;
}

void EndedJournalEntry::remove()
{
    if (m_fd >= 0)
        ::unlink(Native(m_path).constData());
}
