/*
 * Gives access to INI settings and offers helpers for path placeholders, sorted keys, time-outs
 * and object lifetimes. THVelmoraIni settles its file name in the constructor; reads go through
 * the shared text of IniText::Read, while writes load a separate copy, change it and save it. The
 * path expander takes its lines once, at construction, so later changes to the file do not reach
 * an existing expander. TBaumListe links nodes to their parents, which lets it walk and free them
 * without recursion. THTimer shares its state with a worker thread under one lock, and callers
 * poll the remaining ticks. THMemorySniffer owns the collected objects in stacked levels.
 */
#include "tu_hclasslib.h"

#include "ini_text.h"
#include "tu_hlib.h"
#include "upCodepage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QObject>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// THVelmoraIni

namespace {

const QString DefaultVelmoraIni = QStringLiteral("VELMORA32.INI");

/**
 * The value of the command-line switch /INI= (any argument whose part before "=" holds /INI).
 * The switch reader hands values over upper-cased; on a file system that tells cases apart the
 * argument's own spelling is taken back where it can be found.
 */
QString IniSwitch()
{
    QString value;
    if (!GetParamValue(value, QStringLiteral("/INI"), true) || value.isEmpty())
        return QString();
    // The argument list needs an application object; without one the upper-cased value is
    // returned. With it, OWN.INI from the switch reader is matched against the text after the
    // first "=" of each argument, so /INI=Own.ini gives back Own.ini.
    if (QCoreApplication::instance()) {
        for (const QString &arg : QCoreApplication::arguments()) {
            const int eq = int(arg.indexOf(QLatin1Char('=')));
            if (eq > 0 && arg.mid(eq + 1).trimmed().compare(value, Qt::CaseInsensitive) == 0)
                return arg.mid(eq + 1).trimmed();
        }
    }
    return value;
}

// A name equal to its own file-name part has no folder and is placed in the family folder.
// Anything with a folder part is returned as it is, so a relative path such as sub/x.ini stays
// relative to the working directory.
QString Resolve(const QString &name)
{
    if (QFileInfo(name).fileName() == name)
        return QDir(THVelmoraIni::FamilyFolder()).filePath(name);
    return name;
}

} // namespace

QString THVelmoraIni::FamilyFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

THVelmoraIni::THVelmoraIni(const QString &fileName)
{
    // An existing file named by the switch wins even over an explicitly given fileName. A switch
    // that names a missing file is ignored, and a fileName of blanks counts as none.
    const QString fromSwitch = IniSwitch();
    if (!fromSwitch.isEmpty() && QFileInfo::exists(Resolve(fromSwitch)))
        m_fileName = Resolve(fromSwitch);
    else if (!fileName.trimmed().isEmpty())
        m_fileName = Resolve(fileName.trimmed());
    else
        m_fileName = Resolve(DefaultVelmoraIni);
}

// The default is used only when the lookup reports no value; a value reported as found is returned
// even if it is empty.
QString THVelmoraIni::ReadString(const QString &section, const QString &key,
                                 const QString &def) const
{
    QString value;
    return IniText::Read(m_fileName)->Value(section, key, value) ? value : def;
}

// Accepts decimal and 0x notation: "0x1F" is cut to "1F" and read in base 16, giving 31. A missing
// key yields an empty text, which fails to convert like any other non-number or a value outside
// the int range, and so gives def.
int THVelmoraIni::ReadInteger(const QString &section, const QString &key, int def) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    const int value = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)
                          ? text.mid(2).toInt(&ok, 16)
                          : text.toInt(&ok);
    return ok ? value : def;
}

bool THVelmoraIni::ReadBool(const QString &section, const QString &key, bool def) const
{
    const QString text = ReadString(section, key, QString());
    // Qt's INI store writes Booleans as words.
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number other than 0 is true. Passing the default on as 1 or 0 makes a missing or
    // unreadable value end up as def again.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QStringList THVelmoraIni::ReadSection(const QString &section) const
{
    return IniText::Read(m_fileName)->Keys(section);
}

QStringList THVelmoraIni::ReadSectionValues(const QString &section) const
{
    QStringList lines;
    // Keys and values come from the same loaded text, so a change of the file during the loop
    // cannot mix two states.
    const std::shared_ptr<const IniText> ini = IniText::Read(m_fileName);
    for (const QString &key : ini->Keys(section)) {
        QString value;
        ini->Value(section, key, value);
        lines.append(key + QLatin1Char('=') + value);
    }
    return lines;
}

QStringList THVelmoraIni::ReadSections() const
{
    return IniText::Read(m_fileName)->SectionNames();
}

bool THVelmoraIni::SectionExists(const QString &section) const
{
    return IniText::Read(m_fileName)->HasSection(section);
}

bool THVelmoraIni::ValueExists(const QString &section, const QString &key) const
{
    QString value;
    return IniText::Read(m_fileName)->Value(section, key, value);
}

bool THVelmoraIni::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Read hands out a shared constant text, so the change is made on a copy of its own from Load.
    // SetOwnerOnly has to be called before the first write for the restriction to apply to it.
    IniText ini = IniText::Load(m_fileName);
    ini.SetValue(section, key, value);
    return ini.Save(m_fileName, m_ownerOnly);
}

bool THVelmoraIni::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool THVelmoraIni::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool THVelmoraIni::DeleteKey(const QString &section, const QString &key)
{
    IniText ini = IniText::Load(m_fileName);
    // A missing section counts as success and returns before Save, so the file is neither created
    // nor rewritten.
    if (!ini.HasSection(section))
        return true;
    ini.RemoveKey(section, key);
    return ini.Save(m_fileName, m_ownerOnly);
}

bool THVelmoraIni::EraseSection(const QString &section)
{
    IniText ini = IniText::Load(m_fileName);
    if (!ini.HasSection(section))
        return true;
    ini.RemoveSection(section);
    return ini.Save(m_fileName, m_ownerOnly);
}

// ---------------------------------------------------------------------------------------------
// THVelmoraPathExpander

THVelmoraPathExpander::THVelmoraPathExpander(const QString &iniFileName)
{
    const THVelmoraIni ini(iniFileName);
    m_lines = ini.ReadSectionValues(QStringLiteral("Pfade"));
    EnsureCountry();
}

THVelmoraPathExpander::THVelmoraPathExpander(const QStringList &lines) : m_lines(lines)
{
    EnsureCountry();
}

// Makes sure a Country line exists, because Expand replaces only keys that have a line. With the
// added empty line, $(COUNTRY) vanishes from a path instead of staying in it as text. A line that
// is present but empty is kept and not doubled.
void THVelmoraPathExpander::EnsureCountry()
{
    if (ValueOf(QStringLiteral("Country")).isEmpty()) {
        bool present = false;
        for (const QString &line : m_lines)
            present =
                present || line.section(QLatin1Char('='), 0, 0)
                                   .compare(QStringLiteral("Country"), Qt::CaseInsensitive) == 0;
        if (!present)
            m_lines.append(QStringLiteral("Country="));
    }
}

// The first line with the key wins, ignoring case. A line without "=" is a key with an empty
// value.
QString THVelmoraPathExpander::ValueOf(const QString &key) const
{
    for (const QString &line : m_lines) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? line : line.left(eq);
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

bool THVelmoraPathExpander::Expand(QString &path) const
{
    // Guards against values that refer to themselves: a state seen before means a cycle, and a
    // path that keeps growing is cut off after a generous number of passes.
    constexpr int MaxPasses = 256;
    const QString original = path;
    QSet<QString> seen;
    QString work = path;
    // With LNG=lng/$(COUNTRY) and Country=826, the path $(LNG)/x becomes lng/826/x in one pass if
    // the LNG line comes first, otherwise in two; a last pass that replaces nothing ends the loop.
    // With A=$(A) the second pass meets a known state, and with A=x$(A) the text grows until the
    // pass limit; both restore the original path.
    for (int pass = 0;; ++pass) {
        if (pass >= MaxPasses || seen.contains(work)) {
            path = original;
            return false;
        }
        seen.insert(work);
        bool replaced = false;
        // Each line replaces at most one occurrence per pass; further occurrences wait for the
        // next pass. The form in parentheses is tried before the bare one.
        for (const QString &line : m_lines) {
            const int eq = line.indexOf(QLatin1Char('='));
            const QString key = (eq < 0 ? line : line.left(eq)).toUpper();
            if (key.isEmpty())
                continue;
            const QString upper = work.toUpper();
            QString placeholder = QStringLiteral("$(") + key + QLatin1Char(')');
            int at = upper.indexOf(placeholder);
            if (at < 0) {
                placeholder = QLatin1Char('$') + key;
                at = upper.indexOf(placeholder);
            }
            if (at < 0)
                continue;
            work = work.left(at) + ValueOf(key) + work.mid(at + placeholder.size(), 255);
            replaced = true;
        }
        if (!replaced)
            break;
    }
    path = work;
    return true;
}

// ---------------------------------------------------------------------------------------------
// TBaumListe

TBaumListe::~TBaumListe()
{
    Clear();
}

// Equal keys go left, so in the walk by First and Next a later duplicate comes before the earlier
// ones. Keys added in sorted order form a chain, and searching then takes linear time. Find relies
// on the same case-sensitive comparison.
TBaumElem *TBaumListe::Add(const QString &key, void *data)
{
    ++m_count;
    auto node = std::make_unique<TBaumElem>();
    node->Key = key;
    node->Data = data;
    TBaumElem *raw = node.release(); // owned by the tree from here; freed in Clear
    if (!m_root) {
        m_root = raw;
        return raw;
    }
    TBaumElem *at = m_root;
    for (;;) {
        if (QString::compare(at->Key, key, Qt::CaseSensitive) < 0) {
            if (!at->Right) {
                at->Right = raw;
                break;
            }
            at = at->Right;
        } else {
            if (!at->Left) {
                at->Left = raw;
                break;
            }
            at = at->Left;
        }
    }
    // Next climbs and Clear returns through this link, so it must be set for every node except the
    // root.
    raw->Parent = at;
    return raw;
}

TBaumElem *TBaumListe::Find(const QString &key) const
{
    TBaumElem *at = m_root;
    while (at) {
        const int c = QString::compare(at->Key, key, Qt::CaseSensitive);
        if (c < 0)
            at = at->Right;
        else if (c > 0)
            at = at->Left;
        else {
            while (at->Left && at->Left->Key == key)
                at = at->Left;
            return at;
        }
    }
    return nullptr;
}

TBaumElem *TBaumListe::First() const
{
    TBaumElem *at = m_root;
    while (at && at->Left)
        at = at->Left;
    return at;
}

// In-order successor: the leftmost node of the right subtree, or else the first ancestor reached
// from its left side. With B as root and A and C below it, A leads to B, B to C, and C climbs past
// the root and gives null.
TBaumElem *TBaumListe::Next(TBaumElem *node) const
{
    if (!node)
        return nullptr;
    if (node->Right) {
        TBaumElem *at = node->Right;
        while (at->Left)
            at = at->Left;
        return at;
    }
    TBaumElem *child = node;
    TBaumElem *parent = node->Parent;
    while (parent && parent->Right == child) {
        child = parent;
        parent = parent->Parent;
    }
    return parent;
}

void TBaumListe::Clear()
{
    // Iterative post-order: children before parents, no recursion on a degenerate tree.
    TBaumElem *at = m_root;
    while (at) {
        if (at->Left)
            at = at->Left;
        else if (at->Right)
            at = at->Right;
        else {
            TBaumElem *parent = at->Parent;
            // The parent's link is cleared before the node is deleted; otherwise the loop, back at
            // the parent, would descend into freed memory. Data is left to its owner.
            if (parent) {
                if (parent->Left == at)
                    parent->Left = nullptr;
                else
                    parent->Right = nullptr;
            }
            delete at; // the tree owns its nodes
            at = parent;
        }
    }
    m_root = nullptr;
    m_count = 0;
}

// ---------------------------------------------------------------------------------------------
// THTimer

THTimer::THTimer(QObject *parent) : QThread(parent) {}

// The flag is set under the lock so that the worker cannot miss the wake-up between its test and
// its wait. The thread must have ended before the lock and the condition it uses are destroyed.
THTimer::~THTimer()
{
    {
        const QMutexLocker locker(&m_lock);
        m_terminate = true;
        m_wake.wakeAll();
    }
    wait();
}

// Start(5, 1000) lets Expired become true after about five seconds, the first tick being taken
// after one full interval. An interval below 1 is raised to 1.
void THTimer::Start(int ticks, int intervalMs)
{
    Stop();
    {
        const QMutexLocker locker(&m_lock);
        m_interval = std::max(1, intervalMs);
        m_ticks.store(ticks);
        m_paused = false;
        m_wake.wakeAll();
    }
    // Stop only pauses the worker, so a later Start reuses the running thread.
    if (!isRunning())
        start();
}

// With the count at 0, a stopped timer reports itself as expired to callers that poll it.
void THTimer::Stop()
{
    const QMutexLocker locker(&m_lock);
    m_paused = true;
    m_ticks.store(0);
    m_interval = 1;
    m_wake.wakeAll();
}

void THTimer::run()
{
    QMutexLocker locker(&m_lock);
    while (!m_terminate) {
        if (m_paused) {
            m_wake.wait(&m_lock);
            continue;
        }
        // A wake-up before the interval ends means Start, Stop or the end: start over.
        if (m_wake.wait(&m_lock, m_interval))
            continue;
        // Stop may have taken the lock between the end of the interval and its return to this
        // thread, hence the second look at m_paused. The count halts at 0, though the thread keeps
        // waking at each interval until it is stopped.
        if (!m_paused && m_ticks.load() > 0)
            m_ticks.fetch_sub(1);
    }
}

// ---------------------------------------------------------------------------------------------
// THMemorySniffer

THMemorySniffer::THMemorySniffer()
{
    // The first level exists from the start, so Add works without a preceding PushLevel.
    PushLevel();
}

THMemorySniffer::~THMemorySniffer()
{
    while (!m_levels.empty())
        PopLevel();
}

void THMemorySniffer::PushLevel()
{
    m_levels.emplace_back();
}

void THMemorySniffer::FreeLevel()
{
    if (!m_levels.empty())
        m_levels.back().clear();
}

void THMemorySniffer::PopLevel()
{
    if (m_levels.empty())
        return;
    m_levels.back().clear();
    m_levels.pop_back();
}

// On true the level deletes the object later, so nobody else may delete it, a QObject parent
// included. On false ownership stays with the caller.
bool THMemorySniffer::Add(QObject *object)
{
    if (m_levels.empty() || !object)
        return false;
    m_levels.back().emplace_back(object);
    return true;
}

int THMemorySniffer::CurrentCount() const
{
    return m_levels.empty() ? 0 : int(m_levels.back().size());
}

THMemorySniffer &THMemorySniffer::Instance()
{
    // Created on the first call; levels still open are freed when static objects are destroyed at
    // program end.
    static THMemorySniffer instance;
    return instance;
}
