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

constexpr std::size_t Kinds = 8;

struct Memory
{
    QMutex mutex;
    // By use and database kind, then by text: a look-up builds no key text.
    QHash<QString, std::shared_ptr<const StatementFacts>> facts[2][Kinds];
    qsizetype size = 0;

    QHash<QString, std::shared_ptr<const StatementFacts>> &of(Use use, std::uint8_t kind)
    {
        return facts[use == Use::Open ? 0 : 1][kind % Kinds];
    }
    void clear()
    {
        for (auto &byUse : facts)
            for (auto &byKind : byUse)
                byKind.clear();
        size = 0;
    }
};

Memory &memory()
{
    static Memory m;
    return m;
}

std::shared_ptr<StatementFacts> workOut(const QString &text, Use use, std::uint8_t kind)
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
    for (const QString &name : std::as_const(facts->paramNames))
        facts->placeholders << QLatin1Char(':') + name;
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|ALTER|DROP)\\s"),
                                        QRegularExpression::CaseInsensitiveOption);
    facts->definition = ddl.match(facts->converted).hasMatch();
    return facts;
}

} // namespace

std::shared_ptr<const StatementFacts> Facts(const QString &text, Use use, std::uint8_t kind)
{
    Memory &m = memory();
    {
        const QMutexLocker lock(&m.mutex);
        const auto &facts = m.of(use, kind);
        const auto it = facts.constFind(text);
        if (it != facts.constEnd())
            return it.value();
    }
    // The conversion writes the current time in place of NOW: such a text is never the same
    // twice, so it is never remembered (and never found above).
    if (use == Use::Execute && text.contains(QLatin1String("NOW"), Qt::CaseInsensitive))
        return workOut(text, use, kind);
    auto facts = workOut(text, use, kind);
    facts->remembered = true;
    const QMutexLocker lock(&m.mutex);
    if (m.size >= Capacity)
        m.clear();
    auto &slot = m.of(use, kind)[text];
    if (!slot)
        ++m.size;
    slot = facts;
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
    m.clear();
}

} // namespace StatementCache
