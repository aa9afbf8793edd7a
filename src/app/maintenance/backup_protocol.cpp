/*
 * Formats one protocol line; the error test comes first, so an error with an empty text still
 * gives its marker.
 */
#include "backup_protocol.h"

#include "tu_hcomplib_text.h"

#include <QDateTime>

QString BackupProtocolLine(const QString &text, bool error)
{
    if (error)
        return QLatin1Char(' ') + TranslateText(QStringLiteral("Fehler!")) + QLatin1Char(' ') +
               text;
    if (text.isEmpty())
        return {};
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss ")) + text;
}
