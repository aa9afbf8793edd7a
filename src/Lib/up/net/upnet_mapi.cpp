/*
 * Builds an argument list for a separate mail program, runs that program and turns its end into
 * one int. SendMailMAPI fetches the program under the lock that SetSendMailProgram also takes, so
 * another thread may change the setting meanwhile. The child process then runs without the lock
 * held, and the caller blocks until it ends.
 */
#include "upnet.h"

#include <QProcess>

#include <cerrno>
#include <mutex>

namespace {

std::mutex g_programLock;
QString g_program = QStringLiteral("xdg-email");

/** The items of a ";"-list up to the first one that is empty after trimming. */
QStringList ListUntilEmpty(const QString &list)
{
    // Items behind a blank one are lost: "a; b;;c" gives "a" and "b". An empty list gives no
    // items.
    QStringList items;
    for (const QString &item : list.split(QLatin1Char(';'))) {
        if (item.trimmed().isEmpty())
            break;
        items << item.trimmed();
    }
    return items;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Hand-over to the mail program
// ---------------------------------------------------------------------------------------------

QString SendMailProgram()
{
    const std::lock_guard lock(g_programLock);
    return g_program;
}

void SetSendMailProgram(const QString &path)
{
    const std::lock_guard lock(g_programLock);
    g_program = path;
}

QStringList SendMailMAPIArguments(const QString &subject, const QString &body,
                                  const QString &attachments, const QString &from,
                                  const QString &to, const QString &cc)
{
    // The sender is the mail program's own account: a compose window takes no "from".
    Q_UNUSED(from);
    QStringList args{QStringLiteral("--utf8")};
    if (!subject.trimmed().isEmpty())
        args << QStringLiteral("--subject") << subject;
    if (!body.trimmed().isEmpty())
        args << QStringLiteral("--body") << body;
    for (const QString &file : ListUntilEmpty(attachments))
        args << QStringLiteral("--attach") << file;
    QStringList recipients;
    // Without a To address the Cc addresses are left out too.
    if (!to.trimmed().isEmpty()) {
        for (const QString &address : ListUntilEmpty(cc))
            args << QStringLiteral("--cc") << address;
        recipients = ListUntilEmpty(to);
    }
    // The recipients carry no option name, so they follow all the options.
    return args + recipients;
}

int SendMailMAPI(const QString &subject, const QString &body, const QString &attachments,
                 const QString &from, const QString &to, const QString &cc)
{
    QProcess process;
    process.start(SendMailProgram(),
                  SendMailMAPIArguments(subject, body, attachments, from, to, cc));
    if (!process.waitForStarted(10000))
        return ENOENT;
    // -1 waits without a time limit; only the start is limited, to 10 seconds.
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return EINTR;
    return process.exitCode();
}
