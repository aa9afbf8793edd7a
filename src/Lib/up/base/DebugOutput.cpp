/*
 * Writes the program's trace lines to standard error or a sink, and optionally to a dated file.
 * One shared state under one lock holds the settings, nesting level, file counter and unwritten
 * lines. The first line or query starts the trace by reading the INI settings; Start does so
 * explicitly with a chosen file. WriteLocked then formats a line, masks the registered secrets,
 * sends it out and puts it in the cache, which FlushCache appends to the file. Functions taking
 * the state as a parameter expect the lock to be held already.
 */
#include "DebugOutput.h"

#include "OSVersion.h"
#include "VersionInfo.h"
#include "trace_secrets.h"
#include "tu_hlib.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

constexpr int MaxCachedLines = 100000;
// The largest number that fits the three hexadecimal digits of a file name (FFF). Once the counter
// stands here, WriteLocked takes no more lines for the file.
constexpr int LastFileCounter = 4095;

struct TTraceState
{
    std::mutex lock; // guards everything below: lines may come from any thread
    bool started = false;
    bool toFile = false;
    bool toSystem = true;
    QString folder;
    QString prefix;
    int level = 0;
    int counter = 0;
    QDate startDay;
    QStringList cache;
    std::function<void(const QString &)> sink;
    std::function<QDateTime()> clock;
    QStringList secrets; // kept across restarts of the trace
};

// Never destroyed: trace lines written by other objects' destructors at exit stay safe.
TTraceState &State()
{
    static TTraceState *state = new TTraceState;
    return *state;
}

QDateTime ClockNow(const TTraceState &s)
{
    // The clock runs with the trace lock held, so it must not write trace lines or call the
    // queries itself: std::mutex is not recursive.
    return s.clock ? s.clock() : QDateTime::currentDateTime();
}

void SendToSystem(TTraceState &s, const QString &line)
{
    if (!s.toSystem)
        return;
    // A sink replaces standard error rather than adding to it. It too runs under the lock and must
    // not call back into the trace.
    if (s.sink) {
        s.sink(line);
        return;
    }
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Counter 0 gives the plain dated name; counter 26 adds "_01A" before the extension. The call can
// change the state, because it resets the counter once the date has passed the start day.
QString BuildFileName(TTraceState &s)
{
    const QDate today = ClockNow(s).date();
    if (today > s.startDay)
        s.counter = 0; // a new day starts its own files (on every call after midnight)
    QString name = s.prefix + today.toString(QStringLiteral("dd.MM.yyyy"));
    if (s.counter > 0)
        name += QStringLiteral("_%1").arg(s.counter, 3, 16, QLatin1Char('0')).toUpper();
    return name + QStringLiteral(".dbg");
}

// Appends the lines to the file, created with owner-only permissions. A file held locked by
// another process counts as not writable, so the lines stay cached and come later in order.
// The trace folder is often the shared temporary folder and the file names are easy to guess:
// a symbolic link, a FIFO or a file of another user planted under the name is never written
// through (the lines stay cached as for any file that cannot be written).
bool AppendLines(const QString &fileName, const QStringList &lines)
{
    const QByteArray path = QFile::encodeName(fileName);
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_NONBLOCK keeps a FIFO without a
    // reader from blocking the program here.
    const int fd =
        ::open(path.constData(),
               O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0)
        return false;
    // The checks use the open descriptor and not the path, so they describe the very file that
    // will be written. A link count other than 1 also refuses a file with further hard links.
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_nlink != 1) {
        ::close(fd);
        return false;
    }
    // The lock is tried without waiting, since the caller holds the trace mutex and a wait would
    // stall other threads that write lines.
    bool ok = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (ok) {
        QByteArray data;
        for (const QString &line : lines) {
            data += line.toLocal8Bit();
            data += "\r\n";
        }
        const char *p = data.constData();
        qsizetype left = data.size();
        while (ok && left > 0) {
            // A write may take just part of the data, so the loop goes on from where it stopped.
            // An interrupted call is repeated; any other error, or zero bytes, ends it as failed.
            const ssize_t n = ::write(fd, p, size_t(left));
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            p += n;
            left -= n;
        }
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return ok;
}

void FlushCache(TTraceState &s, int retries, bool advance)
{
    for (;;) {
        if (retries < 0) {
            // The report goes straight to the system output; through WriteLocked it would itself
            // join the cache and start another flush.
            SendToSystem(s, QStringLiteral("*** %1 cached lines cannot be written to \"%2\"")
                                .arg(s.cache.size())
                                .arg(BuildFileName(s)));
            return;
        }
        if (advance)
            ++s.counter;
        if (AppendLines(BuildFileName(s), s.cache)) {
            s.cache.clear();
            return;
        }
        if (s.counter < LastFileCounter && s.cache.size() % 100 == 0) {
            --retries;
            advance = true;
            continue;
        }
        return;
    }
}

void WriteLocked(TTraceState &s, const QString &text, std::uint8_t kind, const TDebugSender &sender,
                 const QString &context)
{
    if (!s.toSystem && !s.toFile) {
        // The trace goes nowhere: no line is made, only the nesting is followed.
        if (kind == DebugLeave)
            --s.level;
        else if (kind == DebugEnter)
            ++s.level;
        return;
    }
    QString built;
    switch (kind) {
    case DebugEnter:
        built = QStringLiteral("--> ");
        break;
    case DebugLeave:
        built = QStringLiteral("<-- ");
        break;
    case DebugError:
        built = QStringLiteral("* ");
        break;
    default:
        break;
    }
    // The level drops before a leave line is built and rises after an enter line is sent, so both
    // stand at the same indent. From level 0, the enter line has no extra blank, lines inside have
    // one, and the leave line has none again.
    if (kind == DebugLeave)
        --s.level;
    // Error lines are not indented. The test for a positive level also covers more leaves than
    // enters, which take the level below zero.
    if (kind != DebugError && s.level > 0)
        built += QString(s.level, u' ');
    if (sender.Given() && kind < DebugPlain) {
        const QString wrapped =
            context.isEmpty() ? QString() : QStringLiteral("[") + context + QStringLiteral("]");
        built += sender.ClassName() + wrapped + u':';
    }
    QString line = ClockNow(s).time().toString(QStringLiteral("hh:mm:ss,zzz")) +
                   QStringLiteral("  ") + built + text;
    // Masking works on the finished line, so it covers sender and context too, and it must come
    // before both the system output and the cache.
    for (const QString &secret : std::as_const(s.secrets))
        line.replace(secret, QStringLiteral("*****"));
    SendToSystem(s, line);
    // A full cache drops new lines from the file output but keeps the older ones; the system
    // output above still gets them.
    if (s.toFile && s.cache.size() < MaxCachedLines && s.counter < LastFileCounter) {
        s.cache << line;
        FlushCache(s, 1, false);
    }
    if (kind == DebugEnter)
        ++s.level;
}

// A minimal INI reader: case-insensitive section and key names, like the system's INI files.
bool ReadIniValue(const QString &fileName, const QString &section, const QString &key,
                  QString &value, bool &readError)
{
    // Set only when the file exists but cannot be opened. A missing file or key returns false
    // without it, so callers can fall back to defaults quietly.
    readError = false;
    QFile file(fileName);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        readError = true;
        return false;
    }
    bool inSection = false;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine(64 * 1024);
        const QString line = TrimCtl(
            IsValidUtf8(raw.constData(), raw.size()) ? QString::fromUtf8(raw) : AnsiToStr(raw));
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            // Each header decides anew, so a section that occurs twice is searched in both places.
            // Blanks inside the brackets are ignored: "[ Debug ]" matches "debug".
            inSection = end > 0 &&
                        line.mid(1, end - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // The first matching key wins, and a line that starts with "=" has no name and is passed
        // over. The value is returned as it stands, blanks included.
        if (eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            value = line.mid(eq + 1);
            return true;
        }
    }
    return false;
}

QString ModuleFileName()
{
    const QString name = GetModuleName();
    return name.isEmpty() ? QStringLiteral("drovana") : name;
}

QString ChangeExt(const QString &fileName, const QString &ext)
{
    const QFileInfo info(fileName);
    const QString base = info.fileName();
    const qsizetype dot = base.lastIndexOf(u'.');
    // A dot in first place belongs to the name: "tool.bin" becomes "tool.ini", but ".tool" becomes
    // ".tool.ini".
    const QString stem = dot > 0 ? base.left(dot) : base;
    return AddBackslash(info.path()) + stem + ext;
}

void StartLocked(TTraceState &s, const QString &settingsFileGiven)
{
    // A restart begins from these defaults, so nothing of the earlier settings remains and lines
    // still cached are dropped. Sink, clock and secrets are kept.
    s.toFile = false;
    s.toSystem = true;
    s.level = 0;
    s.counter = 0;
    s.cache.clear();
    s.startDay = ClockNow(s).date();
    s.folder = GetTempDir();
    s.started = true;
    VersionBlockAnchor();

    const QString module = ModuleFileName();
    const QString settingsFile =
        settingsFileGiven.isEmpty() ? ChangeExt(module, QStringLiteral(".ini")) : settingsFileGiven;
    bool readError = false;
    QString value;
    if (ReadIniValue(settingsFile, QStringLiteral("Debug"), QStringLiteral("ToFile"), value,
                     readError)) {
        const QString v = TrimCtl(value);
        // ToFile may be a dot for the program's own folder, an existing folder, or a yes word that
        // keeps the temporary folder. Any other text leaves the file output off.
        if (v == QStringLiteral(".")) {
            s.toFile = true;
            s.folder = QFileInfo(module).absolutePath();
        } else if (!v.isEmpty() && QFileInfo(v).isDir()) {
            s.toFile = true;
            s.folder = v;
        } else {
            const QString u = v.toUpper();
            s.toFile = u == QStringLiteral("YES") || u == QStringLiteral("JA") ||
                       u == QStringLiteral("1") || u == QStringLiteral("TRUE");
        }
    }
    s.folder = AddBackslash(s.folder);
    if (!readError && ReadIniValue(settingsFile, QStringLiteral("Debug"),
                                   QStringLiteral("ToSystem"), value, readError)) {
        const QString u = TrimCtl(value).toUpper();
        // System output stays on unless one of these four words turns it off, so a misspelt value
        // does not silence it.
        s.toSystem = !(u == QStringLiteral("NO") || u == QStringLiteral("NEIN") ||
                       u == QStringLiteral("0") || u == QStringLiteral("FALSE"));
    }
    const QString stem = QFileInfo(module).fileName();
    const qsizetype dot = stem.lastIndexOf(u'.');
    s.prefix = s.folder + (dot > 0 ? stem.left(dot) : stem) + u' ';
    if (readError)
        WriteLocked(s,
                    QStringLiteral("INI-File ") + settingsFile + QStringLiteral("does not exist !"),
                    DebugInfo, {}, {});

    const QString trueFalse[2] = {QStringLiteral("False"), QStringLiteral("True")};
    WriteLocked(s, QStringLiteral("Running OS: ") + GetOSVersionText(), DebugInfo, {}, {});
    WriteLocked(s, QStringLiteral("Write Debug-Messages to System = ") + trueFalse[s.toSystem],
                DebugInfo, {}, {});
    WriteLocked(s,
                QStringLiteral("Write Debug-Messages to File \"") + BuildFileName(s) +
                    QStringLiteral("\" = ") + trueFalse[s.toFile],
                DebugInfo, {}, {});
    // The start lines double as a write test: a successful append empties the cache, so lines left
    // here mean that the file could not be written.
    if (!s.cache.isEmpty())
        SendToSystem(s, QStringLiteral("*** Can't write debug data to path \"") + BuildFileName(s) +
                            QStringLiteral("\" !"));
}

// Gives the queries a started trace, so that they report settings already read. The caller must
// hold the lock.
TTraceState &Started()
{
    TTraceState &s = State();
    if (!s.started)
        StartLocked(s, QString());
    return s;
}

} // namespace

TDebugSender::TDebugSender(const QObject *object)
{
    if (object) {
        // The name keeps its namespaces here, unlike in SetTypeName. A null object leaves the
        // sender as not given, and the line then carries no class name.
        m_className = QString::fromLatin1(object->metaObject()->className());
        m_given = true;
    }
}

TDebugSender TDebugSender::Named(const QString &className)
{
    TDebugSender s;
    s.m_className = className;
    s.m_given = true;
    return s;
}

void TDebugSender::SetTypeName(const char *mangled)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence the release with std::free. If it fails,
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    // The class name alone, as the line format wants it (namespaces dropped).
    if (!name.contains(u'<')) {
        const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
        if (colons >= 0)
            name = name.mid(colons + 2);
    }
    m_className = name;
    m_given = true;
}

void WriteDebug(const QString &text, std::uint8_t kind, const TDebugSender &sender,
                const QString &context)
{
    TTraceState &s = State();
    // Held across start and write, so the start lines come before the first line of any thread.
    const std::lock_guard guard(s.lock);
    if (!s.started)
        StartLocked(s, QString());
    WriteLocked(s, text, kind, sender, context);
}

void DebugLog(const QString &text, std::uint8_t kind)
{
    WriteDebug(text, kind);
}

namespace DebugOutput {

void AddSecret(const QString &secret)
{
    // Shorter texts are ignored, as they would blank out ordinary parts of many lines. Masking
    // applies to lines written after this call.
    if (secret.size() < 4)
        return;
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    if (!s.secrets.contains(secret))
        s.secrets << secret;
}

void Start(const QString &settingsFile)
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    StartLocked(s, settingsFile);
}

// Discards cached lines without another attempt to write them. The next line or query starts the
// trace again with the default settings file, not the one given to Start.
void Finish()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    s.cache.clear();
    s.started = false;
}

bool FileSwitch()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    return Started().toFile;
}

bool SystemSwitch()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    return Started().toSystem;
}

QString TraceFolder()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    return Started().folder;
}

QString CurrentFileName()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    return BuildFileName(Started());
}

int NestingLevel()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    return Started().level;
}

int FileCounter()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    return Started().counter;
}

// Lines still waiting for the file; 0 when they are written or the file output is off.
int CachedLines()
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    return int(Started().cache.size());
}

// An empty function brings back standard error. The ToSystem setting still decides whether the
// sink is called.
void SetSystemSink(std::function<void(const QString &)> sink)
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    s.sink = std::move(sink);
}

// An empty function brings back the system time. A running trace keeps its start day, so a test
// clock belongs before Start.
void SetClock(std::function<QDateTime()> clock)
{
    TTraceState &s = State();
    const std::lock_guard guard(s.lock);
    s.clock = std::move(clock);
}

} // namespace DebugOutput
