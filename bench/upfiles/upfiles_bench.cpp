// Throughput of the file formats of the base library: AES record files, zip-AES streams,
// containers and XML table files.
#include "DebugOutput.h"
#include "upAES.h"
#include "upContainer.h"
#include "upZipAES.h"
#include "upxmltable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Measures the throughput of encrypting, packing and parsing on generated input in temporary
// folders and memory buffers. One repeatable byte pattern feeds the three binary benchmarks, while
// the XML one generates its own table rows. What a benchmark only needs to read is prepared before
// its timed loop; the record-file and container benchmarks write and read back in every iteration.
QByteArray Data(int size)
{
    QByteArray data(size, '\0');
    // 31 is odd, so i * 31 alone would repeat every 256 bytes; adding i >> 9 shifts the pattern by
    // one every 512 bytes. Byte 0 is 0, while byte 512 is (15872 + 1) & 0xFF = 1.
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 31 + (i >> 9)) & 0xFF);
    return data;
}

void BM_AESRecordFileRoundTrip(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("p"));
    QFile f(plain);
    f.open(QIODevice::WriteOnly);
    f.write(Data(int(state.range(0))));
    f.close();
    for (auto _ : state) {
        EncryptFileAES(dir.filePath(QStringLiteral("_p")), plain);
        DecryptFileAES(dir.filePath(QStringLiteral("back")), dir.filePath(QStringLiteral("_p")));
    }
    // Counted twice because each iteration puts the data through both encryption and decryption.
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_AESRecordFileRoundTrip)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ZipAESDecrypt(benchmark::State &state)
{
    QBuffer plain;
    plain.setData(Data(int(state.range(0))));
    plain.open(QIODevice::ReadOnly);
    QBuffer crypt;
    crypt.open(QIODevice::ReadWrite);
    // Encrypted once, outside the loop, so that only decryption is timed.
    CryptStreamZipAES(&crypt, &plain, true);
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(DecryptStreamZipAES(&out, &crypt));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ZipAESDecrypt)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

void BM_ContainerAddAndExtract(benchmark::State &state)
{
    DebugOutput::SetSystemSink([](const QString &) {});
    QTemporaryDir dir;
    const QByteArray data = Data(int(state.range(0)));
    for (auto _ : state) {
        const QString file = dir.filePath(QStringLiteral("b.hvc"));
        {
            // The inner block destroys the writing container before the same file is opened again
            // for reading.
            thContainer c(file, thContainer::TOpenMode::Create);
            QBuffer in;
            in.setData(data);
            in.open(QIODevice::ReadOnly);
            c.AddFromStream(QStringLiteral("C_1.DDD"), &in, -1, TContainerFileType::DDD_C);
        }
        thContainer c(file, thContainer::TOpenMode::ReadOnly);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(c.ExtractToStream(0, &out));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ContainerAddAndExtract)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_XMLTableReadBack(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.xml"));
    {
        THXMLTableClass table;
        table.SetTableName(QStringLiteral("TEXTE"));
        // t.xml does not exist yet at this point; the fields are defined afterwards and Save in
        // this block produces the file that the timed loop opens.
        table.Open(file);
        table.FieldDefs().AddField(QStringLiteral("NR"), TXMLFieldType::INTEGER);
        table.FieldDefs().AddField(QStringLiteral("TEXT"), TXMLFieldType::STRING);
        table.FieldDefs().AddField(QStringLiteral("WERT"), TXMLFieldType::FLOAT);
        for (int i = 0; i < state.range(0); ++i) {
            auto *r = table.Records().Append();
            // The value indexes follow the order of the AddField calls: 0 is NR, 1 is TEXT, 2 is
            // WERT.
            r->Values(0)->SetAsInteger(i);
            r->Values(1)->SetAsString(QStringLiteral("Lenkzeit \"%1\" überschritten").arg(i));
            r->Values(2)->SetAsFloat(i / 7.0);
        }
        table.Save();
    }
    for (auto _ : state) {
        THXMLTableClass table;
        table.SetTableName(QStringLiteral("TEXTE"));
        benchmark::DoNotOptimize(table.Open(file));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_XMLTableReadBack)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
