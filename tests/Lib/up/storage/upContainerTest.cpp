#include "upContainer.h"
#include "DebugOutput.h"
#include "upAES.h"
#include "upContainer_repair.h"
#include "upZipAES.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

QByteArray Pattern(int size, int seed)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * seed + (i >> 7)) & 0xFF);
    return data;
}

void WriteFile(const QString &name, const QByteArray &data)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

QByteArray ReadFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/** Runs unzip; returns its standard output, or an empty array when it failed. */
QByteArray Unzip(const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), args);
    p.waitForFinished(30000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray();
}

/** A zip archive written directly with libzip, as another program might. */
void ForeignZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &members,
                const QByteArray &password)
{
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    for (const auto &m : members) {
        zip_source_t *src = zip_source_buffer(za, m.second.constData(), m.second.size(), 0);
        const zip_int64_t i = zip_file_add(za, m.first.constData(), src, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << zip_strerror(za);
        if (!password.isEmpty())
            ASSERT_EQ(zip_file_set_encryption(za, i, ZIP_EM_TRAD_PKWARE, password.constData()), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

/** Bytes read as a stream of unknown length, as from a pipe. */
class Pipe : public QIODevice
{
public:
    explicit Pipe(const QByteArray &bytes) : m_bytes(bytes) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min(maxSize, qint64(m_bytes.size()) - m_read);
        std::memcpy(data, m_bytes.constData() + m_read, std::size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};

class ContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetKeyMaterial(DefaultFileKey(), DefaultContainerPassword());
        TContainerIdentity id;
        id.ProgramName = QStringLiteral("DROVANA_TA");
        id.ProgramVersion = QStringLiteral("1.0.0.0");
        id.ModuleNumber = ContainerModuleNumber(id.ProgramName);
        id.ComputerName = QStringLiteral("OFFICE1");
        id.SerialNumber = 4711;
        SetContainerIdentity(id);
    }
    void TearDown() override { SetKeyMaterial({}, {}); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(ContainerTest, OpensWithStandardUnzipAndListsTheTableOfContents)
{
    const QString file = dir.filePath(QStringLiteral("c.hvc"));
    const QByteArray card = Pattern(30000, 7);
    const QByteArray picture = Pattern(5000, 3);
    {
        thContainer c(file, thContainer::TOpenMode::Create);
        ASSERT_TRUE(c.IsOpen());
        QBuffer b1(const_cast<QByteArray *>(&card));
        b1.open(QIODevice::ReadOnly);
        EXPECT_EQ(c.AddFromStream(QStringLiteral("sub/C_20240101_X.DDD"), &b1, -1,
                                  TContainerFileType::DDD_C),
                  0);
        QBuffer b2(const_cast<QByteArray *>(&picture));
        b2.open(QIODevice::ReadOnly);
        EXPECT_EQ(c.AddFromStream(QStringLiteral("disc.jpg"), &b2, -1, TContainerFileType::JPG), 1);
    }
    ASSERT_TRUE(IsContainerValid(file));
    const QString password = QString::fromLatin1(ContainerPassword());
    const QByteArray listing = Unzip({QStringLiteral("-P"), password, QStringLiteral("-l"), file});
    EXPECT_TRUE(listing.contains("Table of Contents"));
    EXPECT_TRUE(listing.contains("C_20240101_X.DDD"));
    EXPECT_FALSE(listing.contains("sub/"));
    EXPECT_EQ(Unzip({QStringLiteral("-P"), password, QStringLiteral("-p"), file,
                     QStringLiteral("C_20240101_X.DDD")}),
              card);
    // Every member is encrypted: without the password unzip gets nothing.
    int code = 0;
    Unzip({QStringLiteral("-P"), QStringLiteral("wrong"), QStringLiteral("-p"), file,
           QStringLiteral("disc.jpg")},
          &code);
    EXPECT_NE(code, 0);

    const QString toc =
        QString::fromLatin1(Unzip({QStringLiteral("-P"), password, QStringLiteral("-p"), file,
                                   QStringLiteral("Table of Contents")}));
    const QStringList lines = toc.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 28);
    EXPECT_EQ(
        lines.mid(0, 7),
        (QStringList{QStringLiteral("[Main]"), QStringLiteral("SerialNumber=00004711"),
                     QStringLiteral("Computername=OFFICE1"), QStringLiteral("Archiver=DROVANA_TA"),
                     QStringLiteral("ArchiverVersion=1.0.0.0"), QStringLiteral("ModulNumber=3310"),
                     QStringLiteral("ZipVersion=") + QString::fromLatin1(zip_libzip_version())}));
    EXPECT_EQ(lines[8], QStringLiteral("[File1]"));
    EXPECT_EQ(lines[9], QStringLiteral("Name=C_20240101_X.DDD"));
    EXPECT_EQ(lines[10], QStringLiteral("Filetype=DDD_C"));
    EXPECT_EQ(lines[11], QStringLiteral("FileSize=30000"));
    EXPECT_EQ(lines[12], QStringLiteral("SerialNumber=00004711"));
    EXPECT_EQ(lines[13], QStringLiteral("Computername=OFFICE1"));
    EXPECT_TRUE(lines[14].startsWith(QStringLiteral("ArchiveDate=")));
    EXPECT_EQ(lines[14].size(), 12 + 14);
    EXPECT_EQ(lines[15], QStringLiteral("Archiver=DROVANA_TA"));
    EXPECT_EQ(lines[16], QStringLiteral("ArchiverVersion=1.0.0.0"));
    EXPECT_EQ(lines[17], QStringLiteral("ModulNumber=3310"));
    EXPECT_EQ(lines[19], QStringLiteral("[File2]"));
    EXPECT_EQ(lines[21], QStringLiteral("Filetype=JPG"));

    // Round trip through the class.
    thContainer back(file, thContainer::TOpenMode::Open);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.MainSerialNumber(), 4711);
    EXPECT_EQ(back.Items(0)->FileType, TContainerFileType::DDD_C);
    EXPECT_EQ(back.Items(1)->FileSize, 5000);
    EXPECT_EQ(back.IndexOf(QStringLiteral("x/DISC.JPG")), 1);
    EXPECT_EQ(back.IndexOf(QStringLiteral("missing")), -2);
    EXPECT_EQ(back.MemberName(-1), QStringLiteral("Table of Contents"));
    EXPECT_EQ(back.MemberName(5), QString());
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_EQ(back.ExtractToStream(0, &out), 0);
    EXPECT_EQ(out.data(), card);
    QBuffer tocOut;
    tocOut.open(QIODevice::ReadWrite);
    EXPECT_EQ(back.ExtractToStream(-1, &tocOut), 0);
    EXPECT_EQ(QString::fromLatin1(tocOut.data()), toc);
    QBuffer bad;
    bad.open(QIODevice::ReadWrite);
    EXPECT_EQ(back.ExtractToStream(7, &bad), -1);
}

TEST_F(ContainerTest, MembersWithAGivenDateReadBackAndKeepThatDate)
{
    // Local times, as the container stores them; the time of day differs from now by hours, the
    // date by years, so the stored time shares no bits with the moment of writing.
    const QDateTime now = QDateTime::currentDateTime();
    const QList<QDateTime> dates{QDateTime(QDate(2019, 5, 3), QTime(10, 17, 0)),
                                 QDateTime(QDate(2001, 1, 1), QTime(0, 0, 0)),
                                 QDateTime(now.date(), now.time().addSecs(-3 * 3600 - 60 * 9))};
    // Sources of known length are kept in memory, streams go through a temporary file.
    for (int i = 0; i < 2 * dates.size(); ++i) {
        const QDateTime &date = dates[i / 2];
        const bool stream = i % 2 == 1;
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString() + (stream ? " stream" : ""));
        const QString file = dir.filePath(QStringLiteral("d%1.hvc").arg(i));
        const QString name = QStringLiteral("C_%1.DDD").arg(i);
        const QByteArray content = Pattern(4000 + i, 11);
        // Days since 30 Dec 1899 plus the fraction of the day.
        const double value = double(QDate(1899, 12, 30).daysTo(date.date())) +
                             date.time().msecsSinceStartOfDay() / 86400000.0;
        {
            thContainer c(file, thContainer::TOpenMode::Create);
            QBuffer memory(const_cast<QByteArray *>(&content));
            memory.open(QIODevice::ReadOnly);
            Pipe pipe(content);
            pipe.open(QIODevice::ReadOnly);
            QIODevice *source = stream ? static_cast<QIODevice *>(&pipe) : &memory;
            ASSERT_EQ(c.AddFromStream(name, source, value, TContainerFileType::DDD_C), 0);
        }
        thContainer back(file, thContainer::TOpenMode::ReadOnly);
        ASSERT_EQ(back.Count(), 1);
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        EXPECT_EQ(back.ExtractToStream(0, &out), 0);
        EXPECT_EQ(out.data(), content);
        EXPECT_EQ(Unzip({QStringLiteral("-P"), QString::fromLatin1(ContainerPassword()),
                         QStringLiteral("-p"), file, name}),
                  content);

        int error = 0;
        zip_t *za = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &error);
        ASSERT_NE(za, nullptr);
        zip_stat_t st;
        ASSERT_EQ(zip_stat(za, name.toUtf8().constData(), 0, &st), 0);
        EXPECT_EQ(qint64(st.mtime), date.toSecsSinceEpoch() / 2 * 2);
        zip_discard(za);
    }
}

TEST_F(ContainerTest, AddingAnExistingNameReplacesItAndDeleteRemoves)
{
    const QString file = dir.filePath(QStringLiteral("r.hvc"));
    {
        thContainer c(file, thContainer::TOpenMode::Create);
        QBuffer a;
        a.setData("first");
        a.open(QIODevice::ReadOnly);
        c.AddFromStream(QStringLiteral("M_1.DDD"), &a, -1, TContainerFileType::DDD_M);
        QBuffer b;
        b.setData("second");
        b.open(QIODevice::ReadOnly);
        EXPECT_EQ(c.AddFromStream(QStringLiteral("m_1.ddd"), &b, -1, TContainerFileType::DDD_M), 0);
        QBuffer e;
        e.setData("extra");
        e.open(QIODevice::ReadOnly);
        c.AddFromStream(QStringLiteral("E.BMP"), &e, -1, TContainerFileType::BMP);
        c.Delete(1);
        c.Delete(9);
        EXPECT_EQ(c.Count(), 1);
    }
    thContainer back(file, thContainer::TOpenMode::ReadOnly);
    ASSERT_EQ(back.Count(), 1);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_EQ(back.ExtractToStream(0, &out), 0);
    EXPECT_EQ(out.data(), QByteArray("second"));
    const QByteArray listing =
        Unzip({QStringLiteral("-P"), QString::fromLatin1(ContainerPassword()), QStringLiteral("-l"),
               file});
    EXPECT_FALSE(listing.contains("E.BMP"));
}

TEST_F(ContainerTest, MembersFromOutsideNeverWriteOutsideTheTargetFolder)
{
    const QString file = dir.filePath(QStringLiteral("evil.hvc"));
    const QByteArray toc = "[Main]\r\nModulNumber=2100\r\n\r\n"
                           "[File1]\r\nName=../x\r\nFiletype=DDD_C\r\n\r\n"
                           "[File2]\r\nName=sub/../../y\r\nFiletype=Unknown\r\n\r\n"
                           "[File3]\r\nName=..\r\nFiletype=Unknown\r\n\r\n"
                           "[File4]\r\nName=..\\..\\z\r\nFiletype=Unknown\r\n";
    ForeignZip(file,
               {{"Table of Contents", toc},
                {"../x", "x content"},
                {"sub/../../y", "y content"},
                {"..", "dots"},
                {"..\\..\\z", "z content"}},
               ContainerPassword());
    const QString target = dir.filePath(QStringLiteral("out/inner"));
    QDir().mkpath(target);
    thContainer c(file, thContainer::TOpenMode::ReadOnly);
    ASSERT_EQ(c.Count(), 4);
    QStringList written;
    for (int i = 0; i < c.Count(); ++i) {
        QString path;
        if (c.ExtractToFolder(i, target, &path) == 0)
            written.append(QFileInfo(path).fileName());
    }
    EXPECT_EQ(written,
              (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));
    EXPECT_EQ(ReadFile(QDir(target).filePath(QStringLiteral("x"))), QByteArray("x content"));
    EXPECT_EQ(ReadFile(QDir(target).filePath(QStringLiteral("z"))), QByteArray("z content"));
    // Nothing beside the target folder or above it.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("out")))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("inner")});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{QStringLiteral("evil.hvc"), QStringLiteral("out")}));
}

TEST_F(ContainerTest, ReadsForeignTablesAndKeepsTheirModuleNumber)
{
    const QString file = dir.filePath(QStringLiteral("f.hvc"));
    const QByteArray toc =
        "[Main]\r\nSerialNumber=12\r\nComputername=OTHER\r\nModulNumber=2100\r\n\r\n"
        "[File1]\r\nName=a.ddd\r\nFiletype=ddd_m\r\nFileSize=3\r\n"
        "ArchiveDate=20240101120000\r\n\r\n"
        "[File3]\r\nName=b.ddd\r\nFiletype=Strange\r\n\r\n"
        "[Other]\r\nName=n\r\n\r\n"
        "[FileXY]\r\nName=c.ddd\r\n";
    // Members encrypted with FileKey rather than ContainerPassword still open.
    ForeignZip(file, {{"Table of Contents", toc}, {"a.ddd", "abc"}, {"b.ddd", "b"}, {"c.ddd", "c"}},
               FileKey());
    {
        thContainer c(file, thContainer::TOpenMode::Open);
        ASSERT_EQ(c.Count(), 3);
        EXPECT_EQ(c.ModulNumber(), 2100);
        EXPECT_EQ(c.MainComputername(), QStringLiteral("OTHER"));
        EXPECT_EQ(c.Items(0)->FileType, TContainerFileType::DDD_M);
        EXPECT_EQ(c.Items(0)->FileSize, 3);
        EXPECT_EQ(c.Items(1)->FileType, TContainerFileType::NotInTable);
        EXPECT_EQ(c.Items(1)->FileSize, -1);
        EXPECT_EQ(c.Items(2)->Name, QStringLiteral("c.ddd"));
        QBuffer out;
        out.open(QIODevice::ReadWrite);
        EXPECT_EQ(c.ExtractToStream(0, &out), 0);
        EXPECT_EQ(out.data(), QByteArray("abc"));
        c.Items(0)->Computername = QStringLiteral("CHANGED");
        c.SetModified();
    }
    thContainer c(file, thContainer::TOpenMode::ReadOnly);
    const QString text = c.DirectoryText();
    EXPECT_TRUE(text.contains(QStringLiteral("ModulNumber=2100\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Computername=OFFICE1\r\nArchiver=DROVANA_TA")));
    EXPECT_TRUE(text.contains(QStringLiteral("Filetype=Strange")));
    EXPECT_EQ(c.Items(0)->Computername, QStringLiteral("CHANGED"));
}

TEST_F(ContainerTest, UnencryptedArchiveReadsAsEmptyContainer)
{
    const QString file = dir.filePath(QStringLiteral("plain.hvc"));
    ForeignZip(file, {{"Table of Contents", "[File1]\r\nName=a\r\n"}, {"a", "x"}}, QByteArray());
    EXPECT_TRUE(IsContainerValid(file));
    thContainer c(file, thContainer::TOpenMode::ReadOnly);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_FALSE(c.CheckPassword(QStringLiteral("a")));
}

TEST_F(ContainerTest, ConvertsEncryptedDownloadFilesAndPictures)
{
    const QByteArray download = Pattern(4000, 11);
    const QString plain = dir.filePath(QStringLiteral("plain.ddd"));
    WriteFile(plain, download);
    const QString encrypted = dir.filePath(QStringLiteral("_C_20240101_X.DDD"));
    ASSERT_TRUE(EncryptFileAES(encrypted, plain));
    WriteFile(dir.filePath(QStringLiteral("C_20240101_X.hvc")), "taken");

    thContainer c(encrypted, thContainer::TOpenMode::Open);
    EXPECT_EQ(c.GetFileName(), dir.filePath(QStringLiteral("C_20240101_X(0).hvc")));
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Items(0)->Name, QStringLiteral("C_20240101_X.DDD"));
    EXPECT_EQ(c.Items(0)->FileType, TContainerFileType::DDD_C);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    EXPECT_EQ(c.ExtractToStream(0, &out), 0);
    EXPECT_EQ(out.data(), download);
    EXPECT_FALSE(QFileInfo::exists(encrypted));

    // A picture is stored unchanged; a file starting with "PK" but no container is converted too.
    const QString picture = dir.filePath(QStringLiteral("disc.jpg"));
    WriteFile(picture, "\xff\xd8picture");
    QString result;
    std::vector<std::pair<int, int>> parts;
    ConvertFileToContainer(picture, result,
                           [&](int done, int count) { parts.emplace_back(done, count); });
    EXPECT_EQ(result, dir.filePath(QStringLiteral("disc.hvc")));
    EXPECT_FALSE(parts.empty());
    EXPECT_EQ(parts.front(), std::make_pair(0, 5));
    thContainer pic(result, thContainer::TOpenMode::ReadOnly);
    ASSERT_EQ(pic.Count(), 1);
    EXPECT_EQ(pic.Items(0)->FileType, TContainerFileType::JPG);

    const QString pk = dir.filePath(QStringLiteral("S_fake.DDD"));
    WriteFile(pk, "PK not a zip");
    ConvertFileToContainer(pk, result);
    thContainer fake(result, thContainer::TOpenMode::ReadOnly);
    ASSERT_EQ(fake.Count(), 1);
    EXPECT_EQ(fake.Items(0)->FileType, TContainerFileType::DDD_S);

    // A container stays as it is.
    ConvertFileToContainer(result, result);
    EXPECT_EQ(result, dir.filePath(QStringLiteral("S_fake.hvc")));
}

TEST_F(ContainerTest, AddFileToContainerAndUniqueNames)
{
    const QString source = dir.filePath(QStringLiteral("src.bin"));
    WriteFile(source, "content");
    QString target = dir.filePath(QStringLiteral("_M_2.DDD"));
    ASSERT_TRUE(AddFileToContainer(target, source, TContainerFileType::DDD_M, false));
    EXPECT_EQ(target, dir.filePath(QStringLiteral("M_2.hvc")));
    thContainer c(target, thContainer::TOpenMode::ReadOnly);
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Items(0)->Name, QStringLiteral("M_2.DDD"));
    EXPECT_TRUE(VerifyContainer(target, dir.filePath(QStringLiteral("src.bin"))) == false);

    EXPECT_EQ(MakeUniqueFileName(dir.filePath(QStringLiteral("new.hvc"))),
              dir.filePath(QStringLiteral("new.hvc")));
    EXPECT_EQ(MakeUniqueFileName(target), dir.filePath(QStringLiteral("M_2(0).hvc")));
    EXPECT_FALSE(IsContainerValid(source));
    EXPECT_FALSE(IsContainerValid(dir.filePath(QStringLiteral("missing"))));
}

TEST_F(ContainerTest, DamagedDirectoryIsRecoveredFromTheLocalHeaders)
{
    const QString original = dir.filePath(QStringLiteral("whole.hvc"));
    const QByteArray first = Pattern(20000, 7), second = Pattern(30000, 13);
    {
        thContainer c(original, thContainer::TOpenMode::Create);
        for (const auto &[name, data] : {std::pair{QStringLiteral("C_1.DDD"), first},
                                         std::pair{QStringLiteral("M_2.DDD"), second}}) {
            QBuffer b;
            b.setData(data);
            b.open(QIODevice::ReadOnly);
            ASSERT_GE(c.AddFromStream(name, &b, -1, TContainerFileType::DDD_C), 0);
        }
    }
    const QByteArray whole = ReadFile(original);
    // The central directory (APPNOTE 4.3.12) begins at the first central header signature.
    const qsizetype directory = whole.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(directory, 0);
    const struct
    {
        const char *why;
        QByteArray bytes;
        bool firstReadable;
    } cases[] = {
        {"directory cut off", whole.left(directory), true},
        {"directory overwritten", whole.left(directory) + QByteArray(whole.size() - directory, 'x'),
         true},
        {"directory cut off and bytes missing in the first member",
         whole.left(200) + whole.mid(300, directory - 300), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString file = dir.filePath(QStringLiteral("damaged.hvc"));
        WriteFile(file, c.bytes);
        QStringList trace;
        DebugOutput::SetSystemSink([&trace](const QString &line) { trace << line; });
        {
            thContainer damaged(file, thContainer::TOpenMode::ReadOnly);
            EXPECT_FALSE(damaged.IsOpen());
            ASSERT_EQ(damaged.Count(), 2) << "the table of contents came from its local header";
            const int a = damaged.IndexOf(QStringLiteral("C_1.DDD"));
            const int b = damaged.IndexOf(QStringLiteral("M_2.DDD"));
            QBuffer out;
            out.open(QIODevice::ReadWrite);
            EXPECT_NE(damaged.ExtractToStream(b, &out), 0) << "only with repair";
            EXPECT_EQ(out.size(), 0);
            EXPECT_EQ(damaged.ExtractToStream(b, &out, true), 0);
            EXPECT_EQ(out.data(), second);
            QBuffer out2;
            out2.open(QIODevice::ReadWrite);
            EXPECT_EQ(damaged.ExtractToStream(a, &out2, true) == 0, c.firstReadable);
            EXPECT_EQ(out2.data(), c.firstReadable ? first : QByteArray());
        }
        DebugOutput::SetSystemSink(nullptr);
        EXPECT_EQ(ReadFile(file), c.bytes) << "the damaged file stays as it was";
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*_repaired*")}), QStringList());
        EXPECT_TRUE(trace.join(QLatin1Char('\n')).contains(QStringLiteral("repairing archive Ok")));
        if (!c.firstReadable)
            EXPECT_TRUE(
                trace.join(QLatin1Char('\n')).contains(QStringLiteral("cannot be read: C_1.DDD")))
                << trace.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(ZipLocalHeaders, WalkNamesWhatItCannotRead)
{
    // A stored member "a" of 3 bytes (APPNOTE 4.3.7: signature, version 10, flags 0, method 0,
    // time, date, CRC-32 of "abc" 0x352441C2, sizes 3 and 3, name length 1, extra length 0).
    const QByteArray member = QByteArray("PK\x03\x04\x0A\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                         "\xC2\x41\x24\x35\x03\x00\x00\x00\x03\x00\x00\x00"
                                         "\x01\x00\x00\x00",
                                         30) +
                              "aabc";
    QByteArray second = member;
    second[30] = 'b';
    const struct
    {
        const char *why;
        QByteArray bytes;
        QStringList names;
        int unreadable;
    } cases[] = {
        {"two members", member + second, {QStringLiteral("a"), QStringLiteral("b")}, 0},
        {"garbage before the second",
         member + "xyz" + second,
         {QStringLiteral("a"), QStringLiteral("b")},
         1},
        {"bytes missing in the first", member.left(32) + second, {QStringLiteral("b")}, 1},
        {"second cut inside its data", member + second.left(32), {QStringLiteral("a")}, 1},
        {"second cut inside its header", member + second.left(12), {QStringLiteral("a")}, 1},
        {"nothing but garbage", QByteArray("garbage"), {}, 1},
        {"empty", QByteArray(), {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const ZipLocalWalk walk = WalkZipLocalHeaders(c.bytes);
        QStringList names;
        for (const ZipLocalMember &m : walk.Members)
            names << QString::fromLatin1(m.Name);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(walk.Unreadable.size(), c.unreadable) << walk.Unreadable.join(u'|').toStdString();
        // The rebuilt archive opens with libzip and holds exactly the whole members.
        const QByteArray rebuilt = RebuildZipArchive(c.bytes, walk);
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t *source =
            zip_source_buffer_create(rebuilt.constData(), zip_uint64_t(rebuilt.size()), 0, &error);
        ASSERT_NE(source, nullptr);
        zip_t *za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        ASSERT_NE(za, nullptr) << zip_error_strerror(&error);
        EXPECT_EQ(zip_get_num_entries(za, 0), c.names.size());
        for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
            zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0);
            ASSERT_NE(f, nullptr);
            char data[8] = {};
            EXPECT_EQ(zip_fread(f, data, sizeof data), 3);
            EXPECT_EQ(QByteArray(data, 3), QByteArray("abc")) << "the CRC-32 checks out";
            zip_fclose(f);
        }
        zip_discard(za);
        zip_error_fini(&error);
    }
}
