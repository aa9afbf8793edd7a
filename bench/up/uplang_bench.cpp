// Costs of a language-file lookup: searched in a form-text file of 20,000 entries, and answered
// from the cache.
#include "LngWriter.h"
#include "uplang.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Entries = 20000;

QString FormKey(int i)
{
    return QStringLiteral("TFOFORMULAR%1|Beschriftung des Feldes %2:")
        .arg(i / 40, 4, 10, QLatin1Char('0'))
        .arg(i % 40);
}

/** A language folder with a FORM file of 20,000 entries, set as the current language. */
class FormFile
{
public:
    FormFile()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("lng/826"));
        LngWriter w;
        for (int i = 0; i < Entries; ++i)
            w.Add(FormKey(i),
                  QStringLiteral("Caption of field %1 in form %2:").arg(i % 40).arg(i / 40));
        w.Write(m_dir.filePath(QStringLiteral("lng/826/FORM826.LNG")));
        SetLanguageIni(m_dir.filePath(QStringLiteral("drovana.ini")));
        SetLanguageDir(m_dir.filePath(QStringLiteral("lng/826")));
        SetLanguageCode(QStringLiteral("826"));
    }
    ~FormFile() { SetLanguageCode(QString()); }

private:
    QTemporaryDir m_dir;
};

// Every lookup asks a key not asked since long: the cache (two levels of 50) cannot answer.
void BM_LngLookupUncached(benchmark::State &state)
{
    const FormFile file;
    std::vector<QString> keys;
    for (int i = 0; i < Entries; ++i)
        keys.push_back(FormKey((i * 7919) % Entries)); // spread over the whole file
    std::size_t next = 0;
    QString text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetLanguageText(lngForm, keys[next], text));
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_LngLookupUncached)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_LngLookupCached(benchmark::State &state)
{
    const FormFile file;
    const QString key = FormKey(12345);
    QString text;
    GetLanguageText(lngForm, key, text);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetLanguageText(lngForm, key, text));
}
BENCHMARK(BM_LngLookupCached)->Repetitions(5)->DisplayAggregatesOnly(true);

} // namespace
