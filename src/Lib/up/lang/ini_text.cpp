#include "ini_text.h"

#include "tu_hlib.h"
#include "upCodepage.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

/** Readable by nobody but the owner (the owner's own bits may be anything). */
bool IsOwnerOnly(const QString &fileName)
{
    return (QFile::permissions(fileName) &
            ~(OwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeOwner |
              QFileDevice::ExeUser)) == 0;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

/** What tells a file's content apart without reading it. */
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;  // nanoseconds; a write and a changed modification time both set it

    bool operator==(const FileStamp &) const = default;
};

qint64 Nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool StampOf(const QString &fileName, FileStamp &stamp)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp = {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
    return true;
}

// A file system stamps a change with a coarse clock: a change in the same step as a reading
// leaves the stamp as it was. A text is kept only when the file's last change lies further
// back than any such step when it is read.
constexpr qint64 SettledNanoseconds = 200000000;
constexpr qsizetype MostKept = 32;

struct KeptText
{
    FileStamp stamp;
    std::shared_ptr<const IniText> text;
};

QMutex keptLock;

QHash<QString, KeptText> &Kept()
{
    static QHash<QString, KeptText> kept;
    return kept;
}

void ForgetKept()
{
    const QMutexLocker locker(&keptLock);
    Kept().clear();
}

} // namespace

std::shared_ptr<const IniText> IniText::Read(const QString &fileName)
{
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now); // before the stamp: a later change is seen by it
    FileStamp stamp;
    if (!StampOf(fileName, stamp)) {
        const QMutexLocker locker(&keptLock);
        Kept().remove(fileName);
        return std::make_shared<const IniText>(Load(fileName));
    }
    {
        const QMutexLocker locker(&keptLock);
        const auto it = Kept().constFind(fileName);
        if (it != Kept().constEnd() && it->stamp == stamp)
            return it->text;
    }
    auto text = std::make_shared<const IniText>(Load(fileName));
    const QMutexLocker locker(&keptLock);
    if (Nanoseconds(now) - stamp.changed >= SettledNanoseconds &&
        Nanoseconds(now) - stamp.modified >= SettledNanoseconds) {
        if (Kept().size() >= MostKept)
            Kept().clear();
        Kept().insert(fileName, {stamp, text});
    } else {
        Kept().remove(fileName);
    }
    return text;
}

IniText IniText::Load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return IniText();
    return Parse(file.readAll());
}

IniText IniText::Parse(const QByteArray &content)
{
    IniText ini;
    QByteArray bytes = content;
    static const QByteArray Bom("\xEF\xBB\xBF");
    ini.m_byteOrderMark = bytes.startsWith(Bom);
    if (ini.m_byteOrderMark)
        bytes.remove(0, Bom.size());
    // Text in plain ASCII reads the same either way and is written back as Windows-1252.
    const bool ascii =
        std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
    ini.m_utf8 = (ini.m_byteOrderMark || !ascii) && IsValidUtf8(bytes.constData(), bytes.size());
    const QString text = ini.m_utf8 ? QString::fromUtf8(bytes) : Windows1252ToStr(bytes);
    Section *current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')) &&
            trimmed.size() >= 2) {
            ini.sections.push_back({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            current = &ini.sections.back();
        } else if (trimmed.isEmpty()) {
            continue;
        } else if (current) {
            current->lines.append(line);
        } else {
            ini.head.append(line);
        }
    }
    return ini;
}

QByteArray IniText::Serialize() const
{
    QString text;
    for (const QString &line : head)
        text += line + QStringLiteral("\r\n");
    for (const Section &section : sections) {
        text += QLatin1Char('[') + section.name + QStringLiteral("]\r\n");
        for (const QString &line : section.lines)
            text += line + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    static const QByteArray Bom("\xEF\xBB\xBF");
    // Text that begins with the bytes of a byte-order mark would lose them as one when read
    // again: an empty line goes first.
    const auto guarded = [](QByteArray body) {
        if (body.startsWith(Bom))
            body.prepend("\r\n");
        return body;
    };
    if (m_utf8)
        return (m_byteOrderMark ? Bom : QByteArray()) + guarded(text.toUtf8());
    const QByteArray ansi = StrToWindows1252(text);
    const bool ascii =
        std::all_of(ansi.cbegin(), ansi.cend(), [](char c) { return uchar(c) < 0x80; });
    // Windows-1252 bytes that happen to form UTF-8 would be read back as UTF-8 and change the
    // text, and a character the code page lacks would become "?": such a file is written as
    // UTF-8 with a byte-order mark instead.
    if ((!ascii && IsValidUtf8(ansi.constData(), ansi.size())) || Windows1252ToStr(ansi) != text)
        return Bom + guarded(text.toUtf8());
    return guarded(ansi);
}

bool IniText::Save(const QString &fileName, bool ownerOnly) const
{
    // Whatever comes of the write, no text read before is taken for the file any more.
    ForgetKept();
    const struct Forget
    {
        ~Forget() { ForgetKept(); }
    } forgetAfterwards;
    if (ownerOnly) {
        // Created owner-only before anything is written: the replacement keeps these rights.
        QFile existing(fileName);
        if (!existing.exists()) {
            if (!existing.open(QIODevice::WriteOnly | QIODevice::Append, OwnerOnly))
                return false;
            existing.close();
        }
        if (!IsOwnerOnly(fileName) && !existing.setPermissions(OwnerOnly))
            return false;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Serialize();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    return !ownerOnly || IsOwnerOnly(fileName) || QFile::setPermissions(fileName, OwnerOnly);
}

bool IniText::IsKeyLine(const QString &line)
{
    const QString t = line.trimmed();
    return !t.startsWith(QLatin1Char(';')) && !t.startsWith(QLatin1Char('#')) &&
           line.contains(QLatin1Char('='));
}

QString IniText::KeyOf(const QString &line)
{
    return line.left(line.indexOf(QLatin1Char('='))).trimmed();
}

QString IniText::ValueOf(const QString &line)
{
    const QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A value in double quotes loses them; inside, \" and \\ stand for one character each
    // (settings files written by Qt's INI store quote values holding "=", ";" or ",").
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) ||
        !value.endsWith(QLatin1Char('"')))
        return value;
    const QStringView inner = QStringView(value).mid(1, value.size() - 2);
    QString result;
    result.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == u'\\' && i + 1 < inner.size() &&
            (inner[i + 1] == u'"' || inner[i + 1] == u'\\'))
            ++i;
        result += inner[i];
    }
    return result;
}

bool IniText::Value(const QString &section, const QString &key, QString &value) const
{
    for (const Section &s : sections) {
        if (!SameName(s.name, section))
            continue;
        for (const QString &line : s.lines)
            if (IsKeyLine(line) && SameName(KeyOf(line), key)) {
                value = ValueOf(line);
                return true;
            }
    }
    return false;
}

bool IniText::HasSection(const QString &section) const
{
    return std::any_of(sections.cbegin(), sections.cend(),
                       [&](const Section &s) { return SameName(s.name, section); });
}

QStringList IniText::Keys(const QString &section) const
{
    QStringList keys;
    for (const Section &s : sections) {
        if (!SameName(s.name, section))
            continue;
        for (const QString &line : s.lines)
            if (IsKeyLine(line) && !keys.contains(KeyOf(line), Qt::CaseInsensitive))
                keys.append(KeyOf(line));
    }
    return keys;
}

QStringList IniText::SectionNames() const
{
    QStringList names;
    for (const Section &s : sections)
        if (!names.contains(s.name, Qt::CaseInsensitive))
            names.append(s.name);
    return names;
}

void IniText::SetValue(const QString &section, const QString &key, const QString &value)
{
    const QString line = key + QLatin1Char('=') + value;
    Section *first = nullptr;
    for (Section &s : sections) {
        if (!SameName(s.name, section))
            continue;
        if (!first)
            first = &s;
        for (QString &l : s.lines)
            if (IsKeyLine(l) && SameName(KeyOf(l), key)) {
                l = line;
                return;
            }
    }
    if (!first) {
        sections.push_back({section, {}});
        first = &sections.back();
    }
    first->lines.append(line);
}

void IniText::RemoveKey(const QString &section, const QString &key)
{
    for (Section &s : sections)
        if (SameName(s.name, section))
            s.lines.removeIf(
                [&](const QString &l) { return IsKeyLine(l) && SameName(KeyOf(l), key); });
}

void IniText::RemoveSection(const QString &section)
{
    std::erase_if(sections, [&](const Section &s) { return SameName(s.name, section); });
}
