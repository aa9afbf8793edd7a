#include "text_placeholders.h"

QString FillPercentS(QString text, const QStringList &args)
{
    for (const QString &a : args) {
        const qsizetype i = text.indexOf(QLatin1String("%s"));
        if (i < 0)
            break;
        text.replace(i, 2, a);
    }
    return text;
}
