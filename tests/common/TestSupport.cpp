#include "TestSupport.h"

#include <QDir>
#include <QStringList>

#include <cstdlib>

namespace TestSupport {

QString SamplePath(const QString &name)
{
    return QDir(QStringLiteral(DROVANA_SAMPLES_DIR)).filePath(name);
}

QString DataPath(const QString &name)
{
    return QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(name);
}

bool InCi()
{
    const char *ci = std::getenv("CI");
    return ci &&
           QString::fromLocal8Bit(ci).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QMap<QString, QString> ServerConfig(const char *variable)
{
    QMap<QString, QString> result;
    const char *value = std::getenv(variable);
    if (!value)
        return result;
    const QStringList pairs =
        QString::fromLocal8Bit(value).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            result.insert(pair.left(eq).trimmed().toLower(), pair.mid(eq + 1));
    }
    return result;
}

} // namespace TestSupport
