// libFuzzer entry: arbitrary bytes as a rule-set exchange file and as a text exchange file,
// read and checked the way the imports do before anything is written. The first byte picks the
// table name the file is opened under, so that the records are reached.
#include "ruleset_exchange.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    if (size == 0 || !dir.isValid())
        return 0;
    const QString name =
        (data[0] & 1) ? QStringLiteral("DROVANA_02044.xml") : QStringLiteral("DROVANA_02033.xml");
    const QString file = dir.filePath(name);
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    }
    QList<TVorschriftSatz> rules;
    QList<TTextSatz> texts;
    TAZKMeldung fehler;
    if (data[0] & 1)
        ReadRuleSetFile(file, rules, fehler);
    else
        ReadTextFile(file, texts, fehler);
    return 0;
}
