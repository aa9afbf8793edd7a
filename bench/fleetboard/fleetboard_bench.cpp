// The FleetBoard client: one answer page of 100 downloads of about 100 KB (an envelope of about
// 14 MB) read and decoded; 250 files fetched from a loopback service in pages and written as
// containers into a folder (without the batch import).

#include "FleetBoardTools.h"
#include "FleetboardTestServer.h"
#include "fleetboard_run.h"
#include "upContainer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace FleetboardTest;

namespace {

QByteArray Payload(int size, quint32 seed)
{
    QByteArray b(size, Qt::Uninitialized);
    QRandomGenerator g(seed);
    g.fillRange(reinterpret_cast<quint32 *>(b.data()), size / 4);
    return b;
}

QList<File> Files(int count, int size)
{
    QList<File> l;
    for (int i = 0; i < count; ++i)
        l << File{"DTCOMassMemory",
                  "",
                  "WDB9634031L" + QByteArray::number(100000 + i),
                  "2026-12-17 09:30:00",
                  Payload(size, quint32(i)),
                  {}};
    return l;
}

void ReadAndDecodePage(benchmark::State &state)
{
    const QByteArray page = PageXml(Files(100, 100 * 1024), 0, 100);
    for (auto _ : state) {
        GetDownloadDataResponse r;
        QString error;
        if (!ReadGetDownloadDataResponse(page, r, error) || r.Downloads.size() != 100)
            state.SkipWithError("page not read");
        std::size_t bytes = 0;
        for (const DownloadData &d : r.Downloads) {
            QByteArray file;
            if (!DecodeDownload(d, file))
                state.SkipWithError("payload not decoded");
            bytes += std::size_t(file.size());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["envelope_MB"] = double(page.size()) / 1e6;
}
BENCHMARK(ReadAndDecodePage)->Unit(benchmark::kMillisecond);

void FilesIntoContainers(benchmark::State &state)
{
    int argc = 0;
    static QCoreApplication *app = QCoreApplication::instance()
                                       ? QCoreApplication::instance()
                                       : new QCoreApplication(argc, nullptr);
    Q_UNUSED(app)
    Server server;
    server.Files["V:"] = Files(250, 30 * 1024);
    TSoapNamespaces ns;
    ns.FleetBoardDaten = QStringLiteral("http://www.fleetboard.com/data");
    FBConnectionParam c;
    c.URL = QStringLiteral("127.0.0.1");
    c.Port = server.Port();
    c.Protocol = 0;
    c.Password = QStringLiteral("geheim");
    FBSearchParamList l;
    l.AddSearchParamText(2, nullptr, nullptr, {}, {}, {}, 0, 0);
    for (auto _ : state) {
        QTemporaryDir dir;
        FleetBordDownloadData s(ns);
        std::optional<DownloadData> item;
        int rc = s.StartDownload(c, l, item);
        int written = 0;
        while (rc == 0 && item) {
            QByteArray file;
            if (DecodeDownload(*item, file)) {
                const QString name = FleetboardDateiname(*item);
                thContainer con(dir.filePath(name.left(name.size() - 4) + QStringLiteral(".hvc")),
                                thContainer::TOpenMode::Create);
                QBuffer b(&file);
                b.open(QIODevice::ReadOnly);
                written += con.AddFromStream(name, &b, -1, TContainerFileType::DDD_M) >= 0;
            }
            rc = s.NextDownload(item);
        }
        s.CloseSession();
        if (written != 250)
            state.SkipWithError("not every file written");
    }
}
BENCHMARK(FilesIntoContainers)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
