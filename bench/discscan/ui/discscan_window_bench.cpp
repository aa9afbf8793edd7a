// Times of the evaluation window offscreen, on part pictures of the generator's discs: a full
// repaint of the disc view with its overlay at scale 1, and "Alle Schaublätter auswerten" over
// three discs read as part pictures. Run pinned to one core.
#include "EvaluateWindowSupport.h"
#include "discview.h"
#include "frmevaluatemain.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "discscan_window_bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

struct Window
{
    explicit Window(int discs) : call(discs, 4)
    {
        App();
        call.WritePartFiles(discs);
        window = std::make_unique<TfrmEvaluateMain>(*call.info, *call.results, *call.options);
        window->SetStartAction(window->StartActionFor());
        window->resize(2000, 1600);
        window->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QAction *Action(const char *name) const
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }
    TDiscView *View() const
    {
        return dynamic_cast<TDiscView *>(
            window->findChild<QAbstractScrollArea *>(QStringLiteral("ImgView")));
    }

    WindowSupport::Call call;
    std::unique_ptr<TfrmEvaluateMain> window;
};

void RepaintOverlayAtScaleOne(benchmark::State &state)
{
    Window w(1);
    w.Action("actEvaluate")->trigger();
    w.View()->SetScale(1.0);
    w.View()->ScrollBy(200, 200);
    state.counters["viewport_px"] =
        static_cast<double>(w.View()->viewport()->width() * w.View()->viewport()->height());
    for (auto _ : state) {
        const QImage picture = w.window->RenderView();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(RepaintOverlayAtScaleOne)->Unit(benchmark::kMillisecond);

void EvaluateAllOfThreeDiscs(benchmark::State &state)
{
    Window w(3);
    QAction *all = w.Action("actEvaluateAll");
    for (auto _ : state)
        all->trigger();
}
BENCHMARK(EvaluateAllOfThreeDiscs)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
