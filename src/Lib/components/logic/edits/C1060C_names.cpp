/*
 * Plain text rules for paths that use "/" as separator. FolderOf splits off the folder part and
 * IsDateinameGueltig builds on it. The disk is consulted only by that check, through DirExists,
 * and by DroppedDirectory.
 */
#include "C1060C_names.h"

#include "tu_hlib.h"

#include <QDir>
#include <QFileInfo>

QString WithoutQuotes(const QString &name)
{
    QString text = name;
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    return text;
}

QString FolderOf(const QString &name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('/'));
    if (at < 0)
        return QString();
    // "/a" has its separator at 0, where left(0) would be empty and read as "no folder", so the
    // root is named outright.
    return at == 0 ? QStringLiteral("/") : name.left(at);
}

bool IsDateinameGueltig(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QString part = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    static const QString forbidden = QStringLiteral("/*?\"<>|");
    if (part.isEmpty())
        return false;
    for (const QChar c : part)
        if (forbidden.contains(c) || c.unicode() < 32)
            return false;
    const QString folder = FolderOf(name);
    return !folder.isEmpty() && DirExists(folder);
}

QString JoinChosenDirectory(const QString &text, int selStart, int selLength, const QString &folder,
                            bool multiple)
{
    QString rest = text;
    // With "/a;/b" and 3 characters selected from position 2, "/a" is left, so choosing "/c" gives
    // "/a;/c" for multiple folders.
    if (selLength > 0 && selStart >= 0 && selStart < rest.size())
        rest.remove(selStart, selLength);
    if (!rest.isEmpty() && multiple)
        return rest + QLatin1Char(';') + folder;
    return folder;
}

QString DroppedDirectory(const QString &name)
{
    const QFileInfo info(name);
    if (info.exists() && info.isFile())
        return info.absolutePath();
    return name;
}

bool FitsLength(const QString &name, int maxLength)
{
    return maxLength == 0 || name.size() <= maxLength;
}
