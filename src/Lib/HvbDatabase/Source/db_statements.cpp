#include "db_statements.h"

#include "HvbConvertSQL.h"
#include "HvbMain.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <atomic>

namespace StatementCache {

namespace {

// A program uses a few hundred distinct statements; texts built with literal values would
// otherwise grow the memory without end, so it starts afresh when full.
constexpr qsizetype Capacity = 4096;

std::atomic<std::uint64_t> conversions{0};

struct Memory
{
    QMutex mutex;
    QHash<QString, std::shared_ptr<const StatementFacts>> facts;
};

Memory &memory()
{
    static Memory m;
    return m;
}

QString keyOf(const QString &text, Use use, std::uint8_t kind)
{
    QString key;
    key.reserve(text.size() + 2);
    key.append(QChar(ushort(kind))).append(QChar(ushort(use))).append(text);
    return key;
}

std::shared_ptr<const StatementFacts> workOut(const QString &text, Use use, std::uint8_t kind)
{
    ++conversions;
    auto facts = std::make_shared<StatementFacts>();
    if (use == Use::Open) {
        facts->converted = text.trimmed();
    } else if (THvbQuery::IsScript(text)) {
        facts->script = true;
        return facts;
    } else {
        facts->converted = ConvertSQL(text, facts->followUps, kind);
    }
    facts->paramNames = THvbQuery::ParseParamNames(facts->converted);
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\s"),
                                        QRegularExpression::CaseInsensitiveOption);
    facts->definition = ddl.match(facts->converted).hasMatch();
    return facts;
}

} // namespace

std::shared_ptr<const StatementFacts> Facts(const QString &text, Use use, std::uint8_t kind)
{
    // The conversion writes the current time in place of NOW: such a text is never the same
    // twice.
    if (use == Use::Execute && text.contains(QLatin1String("NOW"), Qt::CaseInsensitive))
        return workOut(text, use, kind);
    const QString key = keyOf(text, use, kind);
    Memory &m = memory();
    {
        const QMutexLocker lock(&m.mutex);
        const auto it = m.facts.constFind(key);
        if (it != m.facts.constEnd())
            return it.value();
    }
    auto facts = workOut(text, use, kind);
    const QMutexLocker lock(&m.mutex);
    if (m.facts.size() >= Capacity)
        m.facts.clear();
    m.facts.insert(key, facts);
    return facts;
}

std::uint64_t Conversions()
{
    return conversions.load();
}

void Clear()
{
    Memory &m = memory();
    const QMutexLocker lock(&m.mutex);
    m.facts.clear();
}

} // namespace StatementCache
