#include "un_ArchivHilfen.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

/** A user of its own, so that its folder of repaired files starts empty; removed afterwards. */
class RepairDTCODateiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_user = QStringLiteral("repair-") + QUuid::createUuid().toString(QUuid::Id128);
    }
    void TearDown() override { QDir(GetTempVerzeichnis(m_user)).removeRecursively(); }

    QTemporaryDir m_dir;
    QString m_user;
};

int U8(const QByteArray &b, qsizetype at)
{
    return at < b.size() ? std::uint8_t(b.at(at)) : 0;
}

int U16(const QByteArray &b, qsizetype at)
{
    return (U8(b, at) << 8) | U8(b, at + 1);
}

/** The sample with 10 garbage bytes between its first two day blocks. */
QByteArray DamagedSample()
{
    QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    // The overview of the sample: 2 + 388 + 17 + 15 + 12 + 1 + 58 bytes, then the lock and
    // control records with their counts and the signature (Annex IB, appendix 7); a day's size
    // follows from its four counts.
    qsizetype p = 493;
    p += 1 + U8(sample, p) * 98;
    p += 1 + U8(sample, p) * 31;
    p += 128;
    if (U16(sample, p) != 0x7602)
        return {};
    p += 2 + 4 + 3;
    p += 2 + U16(sample, p) * 129;
    p += 2 + U16(sample, p) * 2;
    p += 1 + U8(sample, p) * 28;
    p += 2 + U16(sample, p) * 5;
    p += 128;
    if (U16(sample, p) != 0x7602)
        return {};
    sample.insert(p, QByteArray(10, '\x11'));
    return sample;
}

} // namespace

TEST_F(RepairDTCODateiTest, RepairsCopiesTheOriginalAndNamesTheRepairedFile)
{
    const QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    const QByteArray damaged = DamagedSample();
    ASSERT_EQ(damaged.size(), sample.size() + 10);
    const QString original =
        WriteFile(m_dir.filePath(QStringLiteral("M_20220907_1009.DDD")), damaged);

    QString datei = original;
    ASSERT_TRUE(RepairDTCODatei(m_user, 1, datei));
    EXPECT_EQ(datei, m_dir.filePath(QStringLiteral("M_20220907_1009_REP.DDD")));
    EXPECT_EQ(ReadFile(datei), sample);
    EXPECT_EQ(ReadFile(original), damaged) << "the user's file stays where it was, untouched";
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("M_20220907_1009_DMP.DDD"))));
    const QString kopie =
        GetRepairedFilesVerzeichnis(m_user) + QStringLiteral("/M_20220907_1009.DDD");
    EXPECT_EQ(ReadFile(kopie), damaged);
}

TEST_F(RepairDTCODateiTest, KeepsTheOriginalWhenItsCopyFails)
{
    const QByteArray damaged = DamagedSample();
    const QString original = WriteFile(m_dir.filePath(QStringLiteral("a.ddd")), damaged);
    // A folder of that name among the repaired files: no copy can take its place.
    const QString blocked = GetRepairedFilesVerzeichnis(m_user) + QStringLiteral("/a.ddd");
    ASSERT_TRUE(QDir().mkpath(blocked));
    WriteFile(blocked + QStringLiteral("/inside"), "older");

    QString datei = original;
    ASSERT_TRUE(RepairDTCODatei(m_user, 1, datei));
    EXPECT_EQ(datei, m_dir.filePath(QStringLiteral("a_REP.ddd")));
    EXPECT_EQ(ReadFile(original), damaged);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(ReadFile(blocked + QStringLiteral("/inside")), QByteArray("older"));
    // Without the copy the dump stays, and nothing half-written is left beside the files.
    EXPECT_TRUE(QFileInfo::exists(m_dir.filePath(QStringLiteral("a_DMP.ddd"))));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    EXPECT_EQ(QDir(GetRepairedFilesVerzeichnis(m_user))
                  .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("a.ddd")});
}

TEST_F(RepairDTCODateiTest, RefusesOtherKindsAndHopelessFiles)
{
    const struct
    {
        const char *why;
        QByteArray bytes;
        int art;
    } cases[] = {
        {"a vehicle-unit file asked as a card file", DamagedSample(), 2},
        {"a status file", QByteArray("\x76\x11", 2) + QByteArray(50, '\0'), 1},
        {"zeros", QByteArray(2000, '\0'), 1},
        {"a day header only", QByteArray("\x76\x02\x00", 3), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString original = WriteFile(m_dir.filePath(QStringLiteral("b.ddd")), c.bytes);
        QString datei = original;
        EXPECT_FALSE(RepairDTCODatei(m_user, c.art, datei));
        EXPECT_EQ(datei, original);
        EXPECT_EQ(ReadFile(original), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("b_REP.ddd"))));
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("b_DMP.ddd"))));
    }
}

// Reading the damaged file again repairs it again: the new repair takes the place of the
// repaired file, the dump and the copy of the earlier one; a repair that fails leaves them.
TEST_F(RepairDTCODateiTest, ReplacesTheFilesOfAnEarlierRepair)
{
    const QByteArray sample = TestSupport::ReadData(QStringLiteral("vu-gen1-a.ddd"));
    const QByteArray damaged = DamagedSample();
    const QString original = WriteFile(m_dir.filePath(QStringLiteral("c.ddd")), damaged);
    const QString rep = m_dir.filePath(QStringLiteral("c_REP.ddd"));
    const QString dmp = m_dir.filePath(QStringLiteral("c_DMP.ddd"));
    const QString kopie = GetRepairedFilesVerzeichnis(m_user) + QStringLiteral("/c.ddd");
    WriteFile(rep, "earlier");
    WriteFile(dmp, "earlier dump");
    ASSERT_TRUE(QDir().mkpath(GetRepairedFilesVerzeichnis(m_user)));
    WriteFile(kopie, "earlier copy");

    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        QString datei = original;
        ASSERT_TRUE(RepairDTCODatei(m_user, 1, datei));
        EXPECT_EQ(datei, rep);
        EXPECT_EQ(ReadFile(rep), sample);
        EXPECT_FALSE(QFileInfo::exists(dmp));
        EXPECT_EQ(ReadFile(kopie), damaged);
        EXPECT_EQ(ReadFile(original), damaged);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral("c.ddd"), QStringLiteral("c_REP.ddd")}));
    }

    // A file whose repair finds nothing: the files of the earlier repair stay as they were.
    WriteFile(original, QByteArray("\x76\x02\x00", 3));
    QString datei = original;
    EXPECT_FALSE(RepairDTCODatei(m_user, 1, datei));
    EXPECT_EQ(datei, original);
    EXPECT_EQ(ReadFile(rep), sample);
    EXPECT_EQ(ReadFile(kopie), damaged);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("c.ddd"), QStringLiteral("c_REP.ddd")}));
}

// The repaired file and the copy of the damaged one are downloads: their owner's alone, in a
// folder of his alone.
TEST_F(RepairDTCODateiTest, TheCopiesAreTheOwnersAlone)
{
    const QString original =
        WriteFile(m_dir.filePath(QStringLiteral("M_20220907_1009.DDD")), DamagedSample());
    QFile(original).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QString datei = original;
    ASSERT_TRUE(RepairDTCODatei(m_user, 1, datei));
    const QString ordner = GetRepairedFilesVerzeichnis(m_user);
    const struct
    {
        QString pfad;
        unsigned modus;
    } faelle[] = {
        {ordner, 0700},
        {ordner + QStringLiteral("/M_20220907_1009.DDD"), 0600},
        {datei, 0600},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.pfad.toStdString());
        struct stat info = {};
        ASSERT_EQ(::stat(QFile::encodeName(f.pfad).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, f.modus);
    }
}
