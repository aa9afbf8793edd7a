// Speed of the edit family: creating date edits, each of which builds its layout from the
// settings file of the components.

#include "C1050C.h"
#include "C1050C_settings.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

/** 100 date edits on a form, each reading the date layout from drovana.ini. */
void BM_Create100DateEdits(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("drovana.ini"));
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no settings file");
        return;
    }
    file.write(
        "[System]\r\nDBTyp=1\r\nSprache=DE\r\n[SYSTEM]\r\nDatumFormat=2\r\nTrennerDatum=3\r\n"
        "TrennerZeit=1\r\nTrennerDatumZeit=1\r\nTrennerDezimal=1\r\n");
    file.close();
    SetComponentIniName(ini);
    for (auto _ : state) {
        QWidget form;
        for (int i = 0; i < 100; ++i)
            new TDatumEdit(&form); // owned by the form
        benchmark::DoNotOptimize(form.children().size());
    }
    SetComponentIniName(QString());
}
BENCHMARK(BM_Create100DateEdits)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
