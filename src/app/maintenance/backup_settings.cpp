/*
 * Filters a settings file as raw bytes, line by line, so that encoding and line ends pass through
 * untouched, and writes the result through a temporary file that replaces the target only on
 * commit.
 */
#include "backup_settings.h"

#include <QFile>
#include <QSaveFile>

namespace {

/** Whether a key's name says that its value opens something. */
bool IsSecretKey(const QByteArray &key)
{
    static const char *const words[] = {"passwort",   "password",  "kennwort", "pwd",
                                        "schluessel", "schlüssel", "secret",   "token"};
    const QByteArray name = key.trimmed().toLower();
    for (const char *word : words) {
        if (name.contains(word))
            return true;
    }
    return false;
}

} // namespace

QByteArray SettingsForBackup(const QByteArray &settings)
{
    QByteArray result;
    result.reserve(settings.size());
    bool inSecretSection = false;
    qsizetype from = 0;
    while (from < settings.size()) {
        qsizetype end = settings.indexOf('\n', from);
        end = end < 0 ? settings.size() : end + 1;
        const QByteArray line = settings.mid(from, end - from);
        from = end;
        QByteArray text = line.trimmed();
        // A byte order mark would hide a leading '[' from the tests below; only this copy loses
        // it, the line itself keeps it.
        if (text.startsWith("\xEF\xBB\xBF"))
            text = text.mid(3);
        if (text.startsWith('[')) {
            const qsizetype close = text.indexOf(']');
            const QByteArray section = text.mid(1, close < 0 ? -1 : close - 1).trimmed().toLower();
            inSecretSection = section == "crypt";
            if (inSecretSection)
                continue;
        } else if (inSecretSection) {
            continue;
        } else if (!text.startsWith(';') && !text.startsWith('#')) {
            const qsizetype equals = text.indexOf('=');
            // Substring match on the key alone: "DbPasswort=x" goes, "Titel=Passwort" stays.
            if (equals > 0 && IsSecretKey(text.left(equals)))
                continue;
        }
        result += line;
    }
    return result;
}

bool WriteSettingsForBackup(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = SettingsForBackup(in.readAll());
    // readAll gives back what it got before a read error, so a cut text must be caught here.
    if (in.error() != QFileDevice::NoError)
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // Set before the first byte is written, so the content never lies in a file with wider rights.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return out.write(text) == text.size() && out.commit();
}
