#pragma once

#include "tu_hcomplib_text.h"

#include <QString>
#include <QStringList>

namespace ArchivTexte {

/** The user text of a German key in the current language. */
inline QString Text(const char *deutsch)
{
    return TranslateText(QString::fromUtf8(deutsch));
}

/** The text with its "%s", "%d" and "%4.4d" fields filled in order. */
inline QString fill(QString text, const QStringList &werte)
{
    for (const QString &wert : werte) {
        qsizetype best = -1, laenge = 0;
        for (const char *feld : {"%s", "%d", "%4.4d"}) {
            const qsizetype p = text.indexOf(QLatin1String(feld));
            if (p >= 0 && (best < 0 || p < best)) {
                best = p;
                laenge = qsizetype(qstrlen(feld));
            }
        }
        if (best < 0)
            break;
        text.replace(best, laenge, wert);
    }
    return text;
}

inline QString Text(const char *deutsch, const QStringList &werte)
{
    return fill(Text(deutsch), werte);
}

} // namespace ArchivTexte
