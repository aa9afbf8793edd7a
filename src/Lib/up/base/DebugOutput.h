#pragma once

// The diagnostic trace of every program and library: time-stamped lines with enter/leave
// marks, an indentation that follows the nesting of routines and the writer's class name, sent
// to standard error (the system debug channel) and, when switched on, to a dated trace file.
// Switched per module by the section [Debug] of an INI file named like the module:
//   ToFile   = "." (module folder) | an existing folder | YES/JA/1/TRUE (temporary folder)
//   ToSystem = NO/NEIN/0/FALSE switches standard error off
// Nothing here throws, blocks the caller on a failing file or shows a dialog.

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>

class QObject;

/** The object that writes a trace line; only its run-time class name is used. */
class TDebugSender
{
public:
    TDebugSender() = default;
    TDebugSender(std::nullptr_t) {}
    TDebugSender(const QObject *object);
    /** Any other polymorphic or class object: its demangled run-time type name. */
    template <typename T>
    requires(std::is_class_v<T> && !std::is_base_of_v<QObject, T>) TDebugSender(const T *object)
    {
        if (object)
            SetTypeName(typeid(*object).name());
    }
    /** A sender given by its class name. */
    static TDebugSender Named(const QString &className);

    bool Given() const { return m_given; }
    const QString &ClassName() const { return m_className; }

private:
    void SetTypeName(const char *mangled);
    QString m_className;
    bool m_given = false;
};

/** Line kinds of WriteDebug. */
enum : std::uint8_t {
    DebugEnter = 0, // "--> ", indents the following lines
    DebugInfo = 1,
    DebugLeave = 2, // "<-- ", ends one indentation
    DebugError = 3, // "* ", never indented
    DebugPlain = 4, // no class name
};

/**
 * Writes one trace line: "hh:mm:ss,zzz", two blanks, the kind's mark, the indentation, for
 * kinds below 4 with a sender its class name (with "[context]") and ":", then text.
 */
void WriteDebug(const QString &text, std::uint8_t kind, const TDebugSender &sender = {},
                const QString &context = QString());

/** WriteDebug without sender and context (0 enter, 1 information, 2 leave, 3 error). */
void DebugLog(const QString &text, std::uint8_t kind);

/** State and switches of the trace; start and end run by themselves once per module. */
namespace DebugOutput {

/**
 * (Re)starts the trace: resets the state, reads [Debug] from settingsFile (default: the
 * module's file name with the extension ".ini") and writes the three header lines.
 */
void Start(const QString &settingsFile = QString());
/** Ends the trace: drops cached lines. A later line starts it again. */
void Finish();

bool FileSwitch();
bool SystemSwitch();
/** Folder of the trace files, with a trailing "/". */
QString TraceFolder();
/** Full name of the trace file that the next line goes to. */
QString CurrentFileName();
int NestingLevel();
int FileCounter();
int CachedLines();

/** Where lines for the system debug channel go; by default standard error. Empty resets. */
void SetSystemSink(std::function<void(const QString &line)> sink);
/** The clock of the time stamps and file dates; by default the local time. Empty resets. */
void SetClock(std::function<QDateTime()> clock);

} // namespace DebugOutput
