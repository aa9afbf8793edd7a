// Time of a full repaint of the disc overlay's activity band at view scale 1: a day of 96
// quarter-hour activities in the four codes around a 1452 x 1452 disc, drawn into a fresh
// transparent layer. Run pinned to one core.
#include "overlay_logic.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

void RepaintActivityBand(benchmark::State &state)
{
    static const char *const codes[] = {"LZ", "BZ", "SO", "PA"};
    std::vector<DiscEval::Activity> rows;
    for (int i = 0; i < 96; ++i) {
        DiscEval::Activity row;
        row.fldType = QString::fromLatin1(codes[i % 4]);
        row.fldStartTime = i / 96.0;
        row.fldEndTime = (i + 1) / 96.0;
        rows.push_back(row);
    }
    const DiscEval::ActivityColours colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    const double scale = static_cast<double>(state.range(0)) / 100.0;
    const int side = static_cast<int>(1452 * scale);
    for (auto _ : state) {
        QImage layer(side, side, QImage::Format_ARGB32);
        layer.fill(Qt::transparent);
        DiscEval::DrawActivityBand(layer, rows, QPointF(side / 2.0, side / 2.0), scale, 0.3,
                                   colours);
        benchmark::DoNotOptimize(layer.constBits());
    }
}
BENCHMARK(RepaintActivityBand)->ArgName("scale%")->Arg(100)->Arg(25)->Unit(benchmark::kMillisecond);

} // namespace
