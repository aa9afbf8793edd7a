// The terminal protocol in this process, against the terminal simulator over TCP.
#include "upvdodt_lines.h"
#include "vdo_terminal_simulator.h"

#include "tu_hlib.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (const int v : values)
        b.append(char(v));
    return b;
}

QByteArray Pattern(int size)
{
    QByteArray data(size, '\0');
    for (int k = 0; k < size; ++k)
        data[k] = char((k * 7 + k / 251) & 0xFF);
    return data;
}

struct Link
{
    VdoTerminalSimulator Sim;
    TVDODownloadTerminalTCPIP Terminal;
    std::vector<TDTProgress> Progress;

    explicit Link(quint16 version = 301)
    {
        Sim.SetDeviceId("DT-4711", version);
        Terminal.SetPort(QString::number(Sim.Port()));
        Terminal.SetTiming({400, 300});
        Terminal.SetProgressHandler([this](const TDTProgress &p) { Progress.push_back(p); });
    }
    bool OpenAndIdentify()
    {
        QString id;
        quint16 version = 0;
        return Terminal.Open() && Terminal.QueryDeviceId(&id, &version);
    }
};

} // namespace

TEST(TVDODownloadTerminal, ChecksumAndFrameFormsFollowTheRule)
{
    // The example of the protocol: command 0x17, sequence 0, no payload.
    EXPECT_EQ(TVDODownloadTerminalBase::Checksum(0x17, 0, {}), 0x002E);
    EXPECT_EQ(TVDODownloadTerminalBase::EncodeFrame(false, 0x17, 0, {}),
              Bytes({0x02, 0x01, 0x02, 0x17, 0x00, 0x00, 0x2E}));
    // Bit 15 set before a step: the value is folded with 0x8005.
    EXPECT_EQ(TVDODownloadTerminalBase::ChecksumStep(0x8001, 0x01), (0x0003 ^ 0x8005));
    // The low byte takes the byte without carry into the high byte.
    EXPECT_EQ(TVDODownloadTerminalBase::ChecksumStep(0x0080, 0xFF), 0x01FF);
    const QByteArray payload = Pattern(300);
    for (const bool longForm : {false, true}) {
        const QByteArray p = longForm ? payload : payload.left(200);
        EXPECT_EQ(TVDODownloadTerminalBase::EncodeFrame(longForm, 15, 9, p),
                  VdoTerminalSimulator::Encode(longForm, 15, 9, p))
            << "long form " << longForm;
    }
}

TEST(TVDODownloadTerminal, FrameFormAndChunkSizeFollowTheVersion)
{
    struct Case
    {
        int version;
        bool longFrames;
        int chunk;
    };
    for (const Case c : {Case{199, false, 200}, Case{200, false, 200}, Case{201, true, 1400}}) {
        SCOPED_TRACE(c.version);
        Link link(quint16(c.version));
        link.Sim.AddFile(QStringLiteral("f.ddd"), {Pattern(3000), 0, 0});
        ASSERT_TRUE(link.Terminal.Open());
        EXPECT_EQ(link.Terminal.Version(), -1);
        EXPECT_FALSE(link.Terminal.UsesLongFrames()) << "before the device id: short frames";
        QString id;
        quint16 version = 0;
        ASSERT_TRUE(link.Terminal.QueryDeviceId(&id, &version));
        EXPECT_EQ(id, QStringLiteral("DT-4711"));
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(link.Terminal.UsesLongFrames(), c.longFrames);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("f.ddd"));
        ASSERT_TRUE(link.Terminal.TransferFileFromDT(QStringLiteral("f.ddd"), 3000, target));
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), Pattern(3000));
        const auto requests = link.Sim.Requests();
        ASSERT_GE(requests.size(), 2);
        EXPECT_FALSE(requests[0].Long) << "the device id query is always short";
        EXPECT_EQ(requests[1].Long, c.longFrames);
        EXPECT_EQ(qFromLittleEndian<quint16>(requests[1].Payload.constData() + 4), c.chunk);
        EXPECT_EQ(requests.size(), 1 + (3000 + c.chunk - 1) / c.chunk);
    }
}

TEST(TVDODownloadTerminal, ReadsInChunksWithProgress)
{
    Link link(150);
    link.Sim.AddFile(QStringLiteral("a.ddd"), {Pattern(450), 0, 0});
    ASSERT_TRUE(link.OpenAndIdentify());
    link.Sim.ClearRequests();
    QTemporaryDir dir;
    ASSERT_TRUE(link.Terminal.TransferFileFromDT(QStringLiteral("a.ddd"), 450,
                                                 dir.filePath(QStringLiteral("a.ddd"))));
    const auto requests = link.Sim.Requests();
    ASSERT_EQ(requests.size(), 3);
    const std::vector<std::pair<quint32, int>> expected{{0, 200}, {200, 200}, {400, 50}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(requests[k].Command, 15);
        EXPECT_EQ(qFromLittleEndian<quint32>(requests[k].Payload.constData()),
                  expected[size_t(k)].first);
        EXPECT_EQ(qFromLittleEndian<quint16>(requests[k].Payload.constData() + 4),
                  expected[size_t(k)].second);
        // name length + 1, the name, a zero byte
        EXPECT_EQ(requests[k].Payload.mid(6), Bytes({6, 0}) + "a.ddd" + QByteArray(1, '\0'));
    }
    ASSERT_EQ(link.Progress.size(), 4u);
    const qint64 done[] = {0, 200, 400, 450};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(link.Progress[k].Mode, 1);
        EXPECT_EQ(link.Progress[k].DataSize, 450);
        EXPECT_EQ(link.Progress[k].DataTransferred, done[k]);
    }
}

TEST(TVDODownloadTerminal, RetriesSpoiledAnswersButNotSilence)
{
    Link link;
    ASSERT_TRUE(link.OpenAndIdentify());
    const quint8 before = link.Terminal.SequenceNumber();

    link.Sim.ClearRequests();
    link.Sim.SpoilNext(2);
    EXPECT_TRUE(link.Terminal.SystemRestart()) << "the third send is answered well";
    auto requests = link.Sim.Requests();
    ASSERT_EQ(requests.size(), 3);
    for (const auto &r : requests)
        EXPECT_EQ(r.Sequence, before) << "a repeated request keeps its sequence number";

    link.Sim.ClearRequests();
    link.Sim.SpoilNext(3);
    EXPECT_FALSE(link.Terminal.GetDirectory());
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::Checksum);
    EXPECT_EQ(link.Sim.Requests().size(), 3);

    link.Sim.ClearRequests();
    link.Sim.WrongSequenceNext(3);
    EXPECT_FALSE(link.Terminal.ActivateUpload());
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::Sequence);

    link.Sim.ClearRequests();
    link.Sim.SilenceNext(1);
    EXPECT_FALSE(link.Terminal.ActivateUpload());
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::Timeout);
    EXPECT_EQ(link.Sim.Requests().size(), 1) << "a missing answer is not asked for again";

    EXPECT_TRUE(link.Terminal.ActivateUpload());
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::None);
    EXPECT_EQ(link.Terminal.SequenceNumber(), quint8(before + 5)) << "+1 per exchange";
}

TEST(TVDODownloadTerminal, SequenceNumberWrapsAfter256Exchanges)
{
    Link link;
    ASSERT_TRUE(link.Terminal.Open());
    for (int k = 0; k < 3; ++k)
        link.Terminal.SystemRestart();
    link.Sim.ClearRequests();
    link.Terminal.SystemRestart();
    ASSERT_EQ(link.Sim.Requests().size(), 1);
    EXPECT_EQ(link.Sim.Requests()[0].Sequence, 3);
    for (int k = 4; k < 256; ++k)
        ASSERT_TRUE(link.Terminal.SystemRestart());
    link.Sim.ClearRequests();
    link.Terminal.SystemRestart();
    EXPECT_EQ(link.Sim.Requests()[0].Sequence, 0);
}

TEST(TVDODownloadTerminal, DeviceIdAnswerIsTakenWithinItsBytes)
{
    const QByteArray full = Bytes({0x06, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45, 0x00, 0x2D, 0x01});
    struct Case
    {
        QByteArray payload;
        QString id;
        quint16 version;
    };
    for (const Case &c :
         {Case{full, QStringLiteral("ABCDE"), 301}, Case{full.left(8), QStringLiteral("ABCDE"), 0},
          Case{Bytes({0xFF, 0xFF, 0x41, 0x42}), QStringLiteral("AB"), 0},
          Case{Bytes({0x05}), QString(), 0}}) {
        Link link;
        ASSERT_TRUE(link.Terminal.Open());
        link.Sim.ReplaceNext(VdoTerminalSimulator::Encode(false, 24, 0, c.payload));
        QString id = QStringLiteral("old");
        quint16 version = 77;
        ASSERT_TRUE(link.Terminal.QueryDeviceId(&id, &version));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(link.Terminal.Version(), c.version);
    }
}

TEST(TVDODownloadTerminal, DirectoryEndsWithAnEmptyAnswerOrARefusal)
{
    Link link;
    link.Sim.AddFile(QStringLiteral("a.ddd"), {Pattern(10), 7, 8});
    link.Sim.AddFile(QStringLiteral("b.esm"), {Pattern(20), 0xFFFFFFFF, 1});
    const QString longName(300, u'n');
    link.Sim.AddFile(longName, {Pattern(5), 0, 0});
    ASSERT_TRUE(link.OpenAndIdentify());
    ASSERT_TRUE(link.Terminal.GetDirectory());
    ASSERT_EQ(link.Terminal.DirectoryCount(), 3);
    const TDT_DirectoryItem *a = link.Terminal.DirectoryItem(0);
    EXPECT_EQ(a->Name, QStringLiteral("a.ddd"));
    EXPECT_EQ(a->FileSize, 10u);
    EXPECT_EQ(a->Value2, 7u);
    EXPECT_EQ(a->Value3, 8u);
    EXPECT_EQ(link.Terminal.DirectoryItem(1)->Value2, 0xFFFFFFFFu);
    // The entry is cut to its 270-byte record: 256 characters of the name are left.
    EXPECT_EQ(link.Terminal.DirectoryItem(2)->Name, longName.left(256));
    EXPECT_EQ(link.Terminal.DirectoryItem(3), nullptr);

    link.Sim.Refuse(13);
    ASSERT_TRUE(link.Terminal.GetDirectory()) << "a refused next entry ends the directory";
    EXPECT_EQ(link.Terminal.DirectoryCount(), 1);
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::Refused);
    link.Sim.Refuse(11);
    EXPECT_TRUE(link.Terminal.GetDirectory());
    EXPECT_EQ(link.Terminal.DirectoryCount(), 0);
}

TEST(TVDODownloadTerminal, WritesChunksThatLeaveRoomForTheName)
{
    Link link(150);
    ASSERT_TRUE(link.OpenAndIdentify());
    link.Sim.ClearRequests();
    link.Progress.clear();
    const QByteArray data = Pattern(400);
    ASSERT_TRUE(link.Terminal.TransferBufferToDT(QStringLiteral("ninechars"), data));
    const auto requests = link.Sim.Requests();
    ASSERT_EQ(requests.size(), 3); // 182 + 182 + 36
    const QByteArray &first = requests[0].Payload;
    EXPECT_EQ(requests[0].Command, 19);
    EXPECT_EQ(qFromLittleEndian<quint16>(first.constData()), 10);
    EXPECT_EQ(qFromLittleEndian<quint32>(first.constData() + 2), 0u);
    EXPECT_EQ(qFromLittleEndian<quint16>(first.constData() + 6), 182);
    EXPECT_EQ(first.size(), 200);
    EXPECT_EQ(qFromLittleEndian<quint32>(requests[2].Payload.constData() + 2), 364u);
    EXPECT_EQ(link.Sim.Files().value(QStringLiteral("ninechars")).Data, data);
    ASSERT_EQ(link.Progress.size(), 5u);
    EXPECT_EQ(link.Progress.front().DataTransferred, 0);
    EXPECT_EQ(link.Progress[1].DataTransferred, 182);
    EXPECT_EQ(link.Progress.back().DataTransferred, 400);
    EXPECT_EQ(link.Progress.back().Mode, 2);

    link.Sim.ClearRequests();
    EXPECT_FALSE(link.Terminal.TransferBufferToDT(QString(192, u'x'), data));
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::NameTooLong);
    EXPECT_TRUE(link.Sim.Requests().isEmpty()) << "nothing is sent";
    EXPECT_TRUE(link.Terminal.TransferBufferToDT(QStringLiteral("empty"), {}));
    EXPECT_TRUE(link.Sim.Requests().isEmpty()) << "an empty file sends nothing";

    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("fw.bin"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Pattern(1000));
    file.close();
    ASSERT_TRUE(link.Terminal.TransferFileToDT(QStringLiteral("fw.bin"), source));
    EXPECT_EQ(link.Sim.Files().value(QStringLiteral("fw.bin")).Data, Pattern(1000));
    EXPECT_FALSE(link.Terminal.TransferFileToDT(QStringLiteral("x"), dir.filePath("none")));
}

TEST(TVDODownloadTerminal, ShortChunksAndLocalFileErrorsLeaveNoFile)
{
    Link link;
    link.Sim.AddFile(QStringLiteral("a.ddd"), {Pattern(3000), 0, 0});
    ASSERT_TRUE(link.OpenAndIdentify());
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.ddd"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content");
    old.close();

    link.Sim.ShortenChunks(1);
    EXPECT_FALSE(link.Terminal.TransferFileFromDT(QStringLiteral("a.ddd"), 3000, target));
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::ChunkLength);
    EXPECT_FALSE(QFile::exists(target)) << "no partial file is left";

    // A chunk of no bytes does not count as read either: the file would stay short.
    link.Sim.ShortenChunks(2000);
    EXPECT_FALSE(link.Terminal.TransferFileFromDT(QStringLiteral("a.ddd"), 3000, target));
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::ChunkLength);
    EXPECT_FALSE(QFile::exists(target));
    link.Sim.ShortenChunks(0);

    // A file of no bytes needs no exchange.
    link.Sim.ClearRequests();
    EXPECT_TRUE(link.Terminal.TransferFileFromDT(QStringLiteral("a.ddd"), 0, target));
    EXPECT_TRUE(link.Sim.Requests().isEmpty());
    EXPECT_EQ(QFileInfo(target).size(), 0);

    EXPECT_FALSE(link.Terminal.TransferFileFromDT(QStringLiteral("a.ddd"), 3000,
                                                  dir.filePath(QStringLiteral("no/dir/a"))));
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::CannotCreate);

    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("full/inner")));
    EXPECT_FALSE(link.Terminal.TransferFileFromDT(QStringLiteral("a.ddd"), 3000,
                                                  dir.filePath(QStringLiteral("full"))));
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::CannotDelete);
    EXPECT_NE(link.Terminal.DosError(), 0u);
}

TEST(TVDODownloadTerminal, HostileAnswersAreRefusedWithinTheLimits)
{
    const QByteArray oversize = QByteArray("\x02\x01\xFF", 3) + Bytes({0xFF, 0xFF, 0x16, 0x00}) +
                                QByteArray(65533, 'z') + Bytes({0, 0});
    struct Case
    {
        const char *why;
        QByteArray raw;
        quint32 error;
    };
    const Case cases[] = {
        {"short length field 0", Bytes({0x02, 0x01, 0x00, 0x16, 0x00, 0x00, 0x00}),
         VdoDtError::Checksum},
        {"long length field 1", Bytes({0x02, 0x01, 0xFF, 0x01, 0x00, 0x16, 0x00, 0, 0}),
         VdoDtError::Checksum},
        {"payload beyond the frame buffer", oversize, VdoDtError::Checksum},
        {"answer to another command", VdoTerminalSimulator::Encode(false, 0x30, 0, QByteArray()),
         VdoDtError::Command},
        {"noise, then silence", QByteArray(50, '\x02') + "x\x02", VdoDtError::Timeout},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        Link link;
        ASSERT_TRUE(link.Terminal.Open());
        link.Sim.ReplaceNext(c.raw, 3);
        EXPECT_FALSE(link.Terminal.SystemRestart());
        EXPECT_EQ(link.Terminal.LastError(), c.error);
        link.Sim.ReplaceNext({}, 0);
        // The line is in step again for the next exchange.
        EXPECT_TRUE(link.Terminal.SystemRestart());
    }
}

TEST(TVDODownloadTerminal, ShortFormRequestsNeverWrapTheLengthByte)
{
    Link link(150);
    ASSERT_TRUE(link.OpenAndIdentify());
    link.Sim.ClearRequests();
    // 250 characters make a payload of 253 bytes: its length byte would read as the long form.
    EXPECT_FALSE(link.Terminal.ArchiveFile(QString(250, u'a')));
    EXPECT_EQ(link.Terminal.LastError(), VdoDtError::NameTooLong);
    EXPECT_TRUE(link.Sim.Requests().isEmpty());
    EXPECT_TRUE(link.Terminal.ArchiveFile(QString(249, u'a')));
    EXPECT_EQ(link.Sim.Archived(), QList<QString>{QString(249, u'a')});
}

TEST(TVDODownloadTerminal, SetsTheClockInSecondsSince1970)
{
    Link link;
    ASSERT_TRUE(link.OpenAndIdentify());
    const QDateTime when(QDate(2026, 12, 19), QTime(8, 30, 0), Qt::UTC);
    struct Case
    {
        TDateTime time;
        quint32 seconds;
    };
    for (const Case c :
         {Case{UnixToDateTime(quint32(when.toSecsSinceEpoch())), quint32(when.toSecsSinceEpoch())},
          Case{100.0, 0u}, Case{80000.0, 0xFFFFA4C4u}}) {
        link.Sim.ClearRequests();
        ASSERT_TRUE(link.Terminal.SetSystemTime(c.time));
        ASSERT_EQ(link.Sim.Requests().size(), 1);
        EXPECT_EQ(link.Sim.Requests()[0].Command, 5);
        EXPECT_EQ(qFromLittleEndian<quint32>(link.Sim.Requests()[0].Payload.constData()),
                  c.seconds);
    }
}

TEST(TVDOFrameReader, NeverAsksBeyondTheFrame)
{
    TVDOFrameReader reader;
    const QByteArray frame = VdoTerminalSimulator::Encode(true, 16, 4, Pattern(1000)) + "rest";
    qsizetype at = 0;
    while (!reader.IsDone()) {
        const int wanted = reader.Wanted();
        ASSERT_GT(wanted, 0);
        reader.Feed(QByteArrayView(frame).sliced(at, wanted));
        at += wanted;
    }
    EXPECT_EQ(at, frame.size() - 4);
    EXPECT_TRUE(reader.ChecksumOk());
    EXPECT_TRUE(reader.IsLong());
    EXPECT_EQ(reader.Command(), 16);
    EXPECT_EQ(reader.Sequence(), 4);
    EXPECT_EQ(reader.Payload(), Pattern(1000));
}
