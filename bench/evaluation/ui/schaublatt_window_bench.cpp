// The time line of the disposition overview window over 365 days of one driver, offscreen:
// limit values, sums and targets, the activity grid and one day-row frame per day.

#include "fo_SchaublattUebersicht.h"

#include "tu_hlib.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "evaluation_ui_bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

/** 365 days of a typical driver: work, three driving blocks with breaks, daily rest. */
std::vector<TObjUniEreignis> Year()
{
    constexpr double Min = 1.0 / 1440.0;
    std::vector<TObjUniEreignis> events;
    TDateTime t = EncodeDateTime(2025, 1, 6);
    const auto add = [&](int kind, int minutes) {
        TRecUniEreignis r;
        r.Kartennummer = QStringLiteral("DF00000012345600");
        r.Nachname = QStringLiteral("Muster");
        r.Vorname = QStringLiteral("Max");
        r.Typ = kind;
        r.Beginn = t;
        r.Ende = t + minutes * Min;
        TObjUniEreignis e;
        e.AssignRec(r);
        events.push_back(e);
        t = r.Ende;
    };
    for (int day = 0; day < 365; ++day) {
        if (day % 7 == 5) {
            add(0, 48 * 60);
            ++day;
            continue;
        }
        add(2, 30);
        for (int block = 0; block < 3; ++block) {
            add(3, 150);
            add(0, 45);
        }
        add(1, 20);
        add(2, 40);
        add(0, 1440 - 30 - 3 * 195 - 60);
    }
    return events;
}

void BM_WindowTimeLineOfAYear(benchmark::State &state)
{
    App();
    TfoSchaublattUebersicht window{WindowSession{}};
    window.resize(1200, 800);
    window.VorbereitenAuswahl(false);
    window.show();
    window.SetEreignisse(Year());
    const auto eventLoop = [] {
        // What the event loop does between two user actions: layouts, paints and the freeing
        // of the previous build's rows.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    eventLoop();
    for (auto _ : state) {
        window.ZeigeZeitstrahl();
        state.PauseTiming();
        eventLoop();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(window.Tageszeilen().size());
}
BENCHMARK(BM_WindowTimeLineOfAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

/** The first time line of a window that shows no rows yet: every day row is made. */
void BM_WindowFirstTimeLineOfAYear(benchmark::State &state)
{
    App();
    const std::vector<TObjUniEreignis> year = Year();
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfoSchaublattUebersicht>(WindowSession{});
        window->resize(1200, 800);
        window->VorbereitenAuswahl(false);
        window->show();
        QCoreApplication::processEvents();
        std::vector<TObjUniEreignis> events = year;
        state.ResumeTiming();
        window->SetEreignisse(std::move(events));
        state.PauseTiming();
        rows = window->Tageszeilen().size();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_WindowFirstTimeLineOfAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
