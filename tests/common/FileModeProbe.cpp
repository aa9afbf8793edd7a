/*
 * Finds what a run left on disk by walking the same folders twice, in the constructor and again in
 * Created(), so the probe must be built before the run. Each new path that is not a link gets its
 * permission bits, a verdict from OpenToOthers() on whether group or others can reach it and, for
 * a file, a label from Classify(). Listing() and Exposed() only turn those entries into text.
 */
#include "FileModeProbe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace FileModeProbe {

namespace {

constexpr qsizetype Window = 48;      // bytes of a download that mark a copy of it
constexpr qint64 MostRead = 64 << 20; // a larger file is read this far
// The length 16 takes in the literal's closing NUL, which is part of the header SQLite writes.
const QByteArray SqliteHeader("SQLite format 3", 16);

/**
 * Runs of a download's bytes, one every kilobyte, that no other file holds by chance (not all of
 * few byte values): any stretch of 1072 bytes of the download holds one.
 */
QList<QByteArray> Windows(const QByteArray &download)
{
    QList<QByteArray> windows;
    // With windows at offsets 0, 1024, 2048 and so on, a stretch of 1024 + 48 = 1072 bytes
    // contains a whole one wherever it begins. A download shorter than 48 bytes gives none.
    for (qsizetype at = 0; at + Window <= download.size(); at += 1024) {
        const QByteArray w = download.mid(at, Window);
        QSet<char> bytes;
        for (const char c : w)
            bytes.insert(c);
        // Padding such as a run of zeros or spaces would match unrelated files, so a window needs
        // eight different byte values.
        if (bytes.size() >= 8)
            windows << w;
    }
    return windows;
}

/** The ways a text may stand in a file: UTF-8, Latin-1, UTF-16. */
QList<QByteArray> Spellings(const QByteArray &utf8)
{
    const QString text = QString::fromUtf8(utf8);
    QList<QByteArray> s{utf8, text.toLatin1()};
    QByteArray utf16;
    for (const QChar c : text) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    s << utf16;
    return s;
}

bool HoldsAny(const QByteArray &content, const QList<QByteArray> &texts)
{
    // contains() finds an empty array in any content, so an empty marker has to be passed over.
    for (const QByteArray &t : texts)
        for (const QByteArray &spelling : Spellings(t))
            if (!spelling.isEmpty() && content.contains(spelling))
                return true;
    return false;
}

// Uses lstat so that a link is not followed; a path that cannot be examined gives 0, which reads
// as closed to everyone.
unsigned ModeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

/** Whether another user gets through the folders between the root and the entry, and reads it. */
bool OpenToOthers(const QString &root, const QString &path, bool folder)
{
    const QString relative = QDir(root).relativeFilePath(path);
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = root;
    // Stops before the last part, the entry itself: for a/b/f the folders a and a/b are checked.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        current += QLatin1Char('/') + parts[i];
        if ((ModeOf(current) & (S_IXGRP | S_IXOTH)) == 0)
            return false;
    }
    // Either class suffices: a file with 0640 is open through its group, one with 0600 is not. For
    // a folder the execute bit alone is enough.
    const unsigned mode = ModeOf(path);
    return folder ? (mode & (S_IRGRP | S_IROTH | S_IXGRP | S_IXOTH)) != 0
                  : (mode & (S_IRGRP | S_IROTH)) != 0;
}

} // namespace

// The first match decides, so the order matters: a SQLite file that also holds row texts is
// labelled a database, and a file with both a secret and row texts a secret.
QString Classify(const QString &path, const Markers &markers)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray content = f.read(MostRead);
    if (content.startsWith(SqliteHeader))
        return QStringLiteral("database");
    for (const QByteArray &download : markers.Downloads)
        for (const QByteArray &w : Windows(download))
            if (content.contains(w))
                return QStringLiteral("download");
    static const QStringList downloadKinds = {
        QStringLiteral("ddd"), QStringLiteral("aaa"), QStringLiteral("esm"), QStringLiteral("c1b"),
        QStringLiteral("v1b"), QStringLiteral("dtg"), QStringLiteral("tgd"), QStringLiteral("hvc")};
    // The suffix catches a download whose bytes match no marker; an empty file is not counted.
    if (!content.isEmpty() && downloadKinds.contains(QFileInfo(path).suffix().toLower()))
        return QStringLiteral("download");
    if (HoldsAny(content, markers.Secrets))
        return QStringLiteral("secret");
    if (HoldsAny(content, markers.Rows))
        return QStringLiteral("database rows");
    return QString();
}

Probe::Probe(const QStringList &roots)
{
    for (const QString &root : roots) {
        // Both walks start from this cleaned absolute form, so their paths compare equal as
        // strings.
        const QString clean = QDir::cleanPath(QDir(root).absolutePath());
        m_roots << clean;
        QDirIterator it(clean,
                        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            m_before.insert(it.next());
    }
}

QList<Entry> Probe::Created(const Markers &markers) const
{
    QList<Entry> entries;
    for (const QString &root : m_roots) {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList paths;
        while (it.hasNext())
            paths << it.next();
        std::sort(paths.begin(), paths.end());
        for (const QString &path : std::as_const(paths)) {
            if (m_before.contains(path))
                continue;
            const QFileInfo info(path);
            // A link is left out, since isDir() and reading would follow it to its target.
            if (info.isSymLink())
                continue;
            Entry e;
            e.Path = path;
            e.Mode = ModeOf(path);
            e.Folder = info.isDir();
            if (!e.Folder)
                e.Holds = Classify(path, markers);
            e.Exposed = OpenToOthers(root, path, e.Folder);
            entries << e;
        }
    }
    return entries;
}

QString Probe::Listing(const QList<Entry> &entries)
{
    QString text;
    for (const Entry &e : entries)
        text += QStringLiteral("%1 %2 %3%4%5\n")
                    .arg(e.Mode, 4, 8, QLatin1Char('0'))
                    .arg(e.Folder ? QStringLiteral("folder") : QStringLiteral("file  "))
                    .arg(e.Path)
                    .arg(e.Holds.isEmpty() ? QString()
                                           : QStringLiteral("  [") + e.Holds + QLatin1Char(']'))
                    .arg(e.Exposed && !e.Holds.isEmpty() ? QStringLiteral("  EXPOSED") : QString());
    return text;
}

QStringList Probe::Exposed(const QList<Entry> &entries)
{
    QStringList lines;
    // Created() leaves Holds empty for folders, so an open folder alone yields no line.
    for (const Entry &e : entries)
        if (e.Exposed && !e.Holds.isEmpty())
            lines << QStringLiteral("%1 (mode %2) holds %3 and another local user can read it")
                         .arg(e.Path)
                         .arg(e.Mode, 4, 8, QLatin1Char('0'))
                         .arg(e.Holds);
    return lines;
}

} // namespace FileModeProbe
