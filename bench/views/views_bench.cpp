// The rows of every section of the sample files, on one core and without widgets: the
// vehicle-unit download vu-gen1-a.ddd and the driver card built from tests/data/card-efs.
// Loading is outside the timed loop; each iteration builds the rows from the loaded model.

#include "CardSampleFiles.h"
#include "TestSupport.h"
#include "c1030c.h"
#include "fr_FEDateiLesen_logic.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_DTGKarte_anzeige.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

// Measures how long the vehicle-unit and card displays take to fill their lists from samples that
// are already loaded. Each benchmark first makes sure the one shared application object exists,
// with the offscreen platform set before it is constructed, then loads a sample, attaches it to a
// display and selects sections or nodes in the timed loop. The first three benchmarks also report
// the rows built per iteration; the last two time one section per argument.
QGuiApplication &App()
{
    static int argc = 1;
    static char name[] = "views_bench";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// Selects the node, adds the rows its selection produced to zeilen, then does the same for its
// children, parents before children. The total is passed by reference so that it accumulates
// across the whole recursion.
void Knoten(VuDisplay &anzeige, ViewNode *n, std::int64_t &zeilen)
{
    anzeige.Auswahl(n);
    zeilen += anzeige.Liste.RowCount();
    for (int i = 0; i < n->Count(); ++i)
        Knoten(anzeige, n->Child(i), zeilen);
}

/** The top sections of the vehicle-unit file (overview to statistics). */
void BM_VuSections(benchmark::State &state)
{
    App();
    TObjDTCO dtco;
    // Set before loading, so that the sample is read with signature checking switched off.
    dtco.SetSignaturPruefung(false);
    if (!dtco.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")))) {
        state.SkipWithError("sample not loaded");
        return;
    }
    dtco.BuildLists(1, false);
    VuDisplay anzeige;
    anzeige.SetDTCO(&dtco);
    anzeige.ZeigeDTCO();
    std::int64_t zeilen = 0;
    for (auto _ : state) {
        // Only the top entries are selected here; BM_VuAllNodes also descends into their children.
        for (int i = 0; i < anzeige.Baum.Count(); ++i) {
            anzeige.Auswahl(anzeige.Baum.Top(i));
            zeilen += anzeige.Liste.RowCount();
        }
    }
    // zeilen grows over all iterations and kAvgIterations divides it by their number: 3 iterations
    // of 500 rows give 1500 / 3 = 500.
    state.counters["rows"] = benchmark::Counter(double(zeilen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VuSections)->Unit(benchmark::kMillisecond);

/** Every node of the vehicle-unit tree: sections, drivers with day lists, all 30 days. */
void BM_VuAllNodes(benchmark::State &state)
{
    App();
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    if (!dtco.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")))) {
        state.SkipWithError("sample not loaded");
        return;
    }
    dtco.BuildLists(1, false);
    VuDisplay anzeige;
    anzeige.SetDTCO(&dtco);
    anzeige.ZeigeDTCO();
    std::int64_t zeilen = 0;
    for (auto _ : state) {
        for (int i = 0; i < anzeige.Baum.Count(); ++i)
            Knoten(anzeige, anzeige.Baum.Top(i), zeilen);
    }
    state.counters["rows"] = benchmark::Counter(double(zeilen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VuAllNodes)->Unit(benchmark::kMillisecond);

/** Sections 0 to 10 of the sample driver card, with the day list of the summary. */
void BM_CardSections(benchmark::State &state)
{
    App();
    QBuffer buffer;
    buffer.setData(CardSampleFiles::SampleCardFile());
    buffer.open(QIODevice::ReadOnly);
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    if (!karte.LoadFromStream(buffer, false)) {
        state.SkipWithError("sample card not loaded");
        return;
    }
    ViewList liste;
    THStringGrid tagesliste;
    CardDisplay anzeige(karte);
    // The display works on these two lists through pointers; they are declared before it and so
    // outlive it.
    anzeige.Liste = &liste;
    anzeige.Tagesliste = &tagesliste;
    anzeige.BuildTagesKnoten();
    std::int64_t zeilen = 0;
    for (auto _ : state) {
        for (int b = 0; b <= 10; ++b) {
            anzeige.ZeigeBereich(b);
            zeilen += liste.RowCount();
        }
        // The day list is a separate grid, so its rows are added once per pass, after the eleven
        // sections.
        zeilen += tagesliste.RowCount();
    }
    state.counters["rows"] = benchmark::Counter(double(zeilen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CardSections)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// Same set-up as BM_CardSections, but each argument from 0 to 10 is a run of its own, which shows
// the cost of a single section.
void BM_CardSection(benchmark::State &state)
{
    App();
    QBuffer buffer;
    buffer.setData(CardSampleFiles::SampleCardFile());
    buffer.open(QIODevice::ReadOnly);
    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    karte.LoadFromStream(buffer, false);
    ViewList liste;
    THStringGrid tagesliste;
    CardDisplay anzeige(karte);
    anzeige.Liste = &liste;
    anzeige.Tagesliste = &tagesliste;
    anzeige.BuildTagesKnoten();
    for (auto _ : state)
        anzeige.ZeigeBereich(int(state.range(0)));
}
BENCHMARK(BM_CardSection)->DenseRange(0, 10)->Unit(benchmark::kMicrosecond);
void BM_VuSection(benchmark::State &state)
{
    App();
    TObjDTCO dtco;
    dtco.SetSignaturPruefung(false);
    dtco.LoadFromFile(TestSupport::DataPath(QStringLiteral("vu-gen1-a.ddd")));
    dtco.BuildLists(1, false);
    VuDisplay anzeige;
    anzeige.SetDTCO(&dtco);
    anzeige.ZeigeDTCO();
    for (auto _ : state)
        anzeige.Auswahl(anzeige.Baum.Top(int(state.range(0))));
}
// The arguments are positions among the tree's top entries, so this range depends on the sample
// giving at least ten of them.
BENCHMARK(BM_VuSection)->DenseRange(0, 9)->Unit(benchmark::kMicrosecond);
} // namespace
