// Post-processing of a large recall: 1,000 fetched files of 30 KB packed into containers in
// the auto-import folder.
#include "nachbearbeitung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Each pass writes 1,000 source files into a new directory with the clock stopped, then times
// Nachbearbeitung packing them into an empty target. The check counts the target's entries, so it
// relies on that directory being new each time.
void Nachbearbeitung1000Files(benchmark::State &state)
{
    QByteArray content(30 * 1024, '\0');
    // Varying bytes instead of one repeated value: positions 0, 1 and 2 hold 0, 9 and 18.
    for (qsizetype k = 0; k < content.size(); ++k)
        content[k] = char((k * 37) >> 2);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir source, target;
        for (int k = 0; k < 1000; ++k) {
            // Gives C_000000.T1.DDD, M_000001.T1.DDD, S_000002.T1.DDD, then C again.
            QFile file(source.filePath(QStringLiteral("%1_%2.T1.DDD")
                                           .arg(QLatin1Char("CMS"[k % 3]))
                                           .arg(k, 6, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            content[0] = char(k);
            file.write(content);
        }
        state.ResumeTiming();
        TNachbearbeitung result;
        Nachbearbeitung(source.path(), target.path(), 2, result);
        // QDir counts "." and ".." as well, so 1,000 containers make 1,002.
        if (!result.Hinweise.isEmpty() || QDir(target.path()).count() != 1002)
            state.SkipWithError("not all files were packed");
    }
}
BENCHMARK(Nachbearbeitung1000Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
