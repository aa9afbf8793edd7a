// The remote-call text form of a large group, base64 of a large attachment, and the round trip
// of one call between two managers on loopback.
#include "un_netrpc.h"
#include "un_netrpc_manager.h"
#include "upnet.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

/** A group of 10,000 fields: integers, texts with escapes and floats. */
TNetRPCGroupClass &LargeGroup()
{
    // Filled on the first call and kept for the whole process. The benchmark library may enter the
    // benchmark function several times, and later entries find the fields in place.
    static TNetRPCGroupClass group(QStringLiteral("P"));
    if (group.Fields().Count() == 0) {
        for (int i = 0; i < 10000; ++i) {
            const QString name = QStringLiteral("F%1").arg(i);
            // Gives 3,334 integers, 3,333 texts and 3,333 floats. The largest integer, 9999 *
            // 7919, still fits into an int.
            switch (i % 3) {
            case 0:
                group.Fields().AddInteger(name, i * 7919);
                break;
            // \xFC is a single byte above ASCII, so the text is not valid UTF-8; it is passed as
            // bytes.
            case 1:
                group.Fields().Add(name)->SetAsBytes("Fahrer M\xFCller's Karte " +
                                                     QByteArray::number(i));
                break;
            default:
                // Only i with remainder 2 get here, so the quotient is never whole: 2 gives
                // 0.666...
                group.Fields().Add(name)->SetAsFloat(i / 3.0);
            }
        }
    }
    return group;
}

void BM_GroupWriteAndRead10000(benchmark::State &state)
{
    const TNetRPCGroupClass &group = LargeGroup();
    for (auto _ : state) {
        const QByteArray text = group.ToText();
        TNetRPCStructClass reader;
        reader.BeginRead();
        qsizetype used = 0;
        const TNetRPCStructClass::Step step = reader.FeedBlock(text.constData(), text.size(), used);
        // The whole text goes in as one block, so the reader must be done after this single step.
        if (!reader.EndRead(step == TNetRPCStructClass::Step::Done) ||
            reader.Root()->Fields().Count() != 10000)
            state.SkipWithError("read back failed");
        benchmark::DoNotOptimize(reader.Root());
    }
}
BENCHMARK(BM_GroupWriteAndRead10000)->Unit(benchmark::kMillisecond);

void BM_Base64_10MiB(benchmark::State &state)
{
    QByteArray data(10 * 1024 * 1024, Qt::Uninitialized);
    // Fills every byte with bits 24 to 31 of the product, a repeatable mix of values: i = 1 gives
    // 0x9E.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 2654435761u >> 24);
    for (auto _ : state) {
        TNetEncodeBaseOutputStringClass encoder;
        benchmark::DoNotOptimize(encoder.EncodeBuffer(data).size());
    }
    // Counts the input bytes, not the longer base64 text.
    state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_Base64_10MiB)->Unit(benchmark::kMillisecond);

void BM_CallRoundTrip(benchmark::State &state)
{
    TNetRPCMethodsPublisherManagerClass server;
    server.PublishedMethods().Register(
        QStringLiteral("Echo"),
        [](auto *, int phase, TNetRPCGroupClass *result, TNetRPCGroupClass *params) {
            // Answers in phase 0 only; in other phases the result stays untouched.
            if (phase == 0 && params)
                result->Fields().AddInteger(QStringLiteral("Result"),
                                            params->Fields().GetInteger(QStringLiteral("n"), 0));
        });
    // Port 0 lets the system choose a free one, which the client then asks for through
    // ListenPort().
    if (!server.StartListen(QStringLiteral("0"), QStringLiteral("127.0.0.1"))) {
        state.SkipWithError("listen failed");
        return;
    }
    server.Start();
    TNetRPCMethodsPublisherManagerClass client;
    auto *agent = client.Connect(QStringLiteral("127.0.0.1"), QString::number(server.ListenPort()));
    if (!agent) {
        state.SkipWithError("connect failed");
        return;
    }
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TNetRPCGroupClass params;
        // A new number per call exposes a reply that belongs to an earlier one. It starts at 1, so
        // the default 0 of a missing result also fails the comparison.
        params.Fields().AddInteger(QStringLiteral("n"), ++n);
        const auto result = agent->Call(QStringLiteral("Echo"), &params, 5000);
        if (!result || result->Fields().GetInteger(QStringLiteral("Result"), 0) != n) {
            state.SkipWithError("call failed");
            break;
        }
        times.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (!times.empty()) {
        // Puts only the middle element in place, without a full sort; for four times it is the
        // third smallest.
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        state.counters["median_us"] = times[times.size() / 2];
    }
    agent->Disconnect();
}
// Wall-clock time, because the call mostly waits and CPU time would leave that out.
BENCHMARK(BM_CallRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
