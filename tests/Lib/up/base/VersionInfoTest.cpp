/*
 * Checks how version blocks are found, parsed and turned into text, and how the link time is read
 * from a PE image. The helpers build the input in memory: one makes the key and value map for a
 * version block, others patch numbers into a small executable, and the bytes go to a temporary
 * directory where a function takes a path. The tests then read the running module itself, files
 * with several blocks or none, and images cut or altered at chosen offsets. Each test prepares its
 * own data, so their order does not matter.
 */
#include "VersionInfo.h"
#include "OSVersion.h"
#include "tu_hlib.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The map sorts by key, so the order in which pairs are listed has no effect on the block built
// from them, and a key given twice keeps its last value. Values are taken as UTF-8, keys as
// Latin-1.
QMap<QString, QString> Values(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QMap<QString, QString> m;
    for (const auto &p : pairs)
        m.insert(QString::fromLatin1(p.first), QString::fromUtf8(p.second));
    return m;
}

// The file is flushed and closed when `f` goes out of scope, so the caller can read the returned
// path at once. EXPECT is used because ASSERT cannot return from a function with a result.
QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &data)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return path;
}

// Writes little-endian, lowest byte first: 0x80 at offset 60 becomes 80 00 00 00. The four bytes
// must already exist in the array.
void Put32(QByteArray &b, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

void Put16(QByteArray &b, int at, std::uint16_t v)
{
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}

// A minimal PE32 image: DOS header, PE header with one section holding the resource directory.
QByteArray PeImage(std::uint32_t stamp, std::uint16_t dosDate, std::uint16_t dosTime)
{
    // Headers fill the first 0x400 bytes, and the section's 0x200 raw bytes take the rest.
    QByteArray b(0x600, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    // The DOS header keeps the offset of the PE header at byte 60.
    Put32(b, 60, 0x80);
    // The explicit length 4 keeps the two zero bytes. Without it the text would end after "PE",
    // and the replacement would shrink the image and shift all that follows.
    b.replace(0x80, 4, QByteArray("PE\0\0", 4));
    Put16(b, 0x84, 0x14C); // machine i386
    Put16(b, 0x86, 1);     // one section
    Put32(b, 0x88, stamp);
    Put16(b, 0x94, 224); // size of the optional header
    // The optional header follows the 4-byte signature and the 20-byte file header: 0x80 + 24 =
    // 0x98.
    const int opt = 0x98;
    Put16(b, opt, 0x10B);
    // In a PE32 header the directories start at offset 96 with 8 bytes each, so the resource
    // entry, index 2, lies 16 bytes further.
    Put32(b, opt + 96 + 16, 0x1000); // resource directory RVA
    Put32(b, opt + 96 + 20, 0x20);   // and size
    const int section = opt + 224;
    b.replace(section, 5, QByteArray(".rsrc"));
    Put32(b, section + 8, 0x200);   // virtual size
    Put32(b, section + 12, 0x1000); // virtual address
    Put32(b, section + 16, 0x200);  // raw size
    // Together with the virtual address this maps the directory to the file: 0x1000 - 0x1000 +
    // 0x400 = 0x400.
    Put32(b, section + 20, 0x400);  // raw pointer
    // The directory's time stamp is its second 32-bit field; the DOS date takes the upper half and
    // the time the lower.
    Put32(b, 0x400 + 4, (std::uint32_t(dosDate) << 16) | dosTime);
    return b;
}

} // namespace

TEST(TVersion, ReadsTheOwnVersionBlock)
{
    const TVersion own;
    EXPECT_EQ(own.FileName, GetModuleName());
    EXPECT_EQ(own.Translation, QStringLiteral("040704E4"));
    const QString version = own.GetValue(QStringLiteral("FileVersion"), QString());
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    EXPECT_EQ(GetOwnFileVersion(), version);
    EXPECT_EQ(own.GetValue(QStringLiteral("InternalName"), QString()),
              QStringLiteral("drovana_up"));
    EXPECT_EQ(own.GetValue(QStringLiteral("NoSuchKey"), QStringLiteral("d")), QStringLiteral("d"));
    // Four parts of three digits each.
    EXPECT_EQ(VersionToDigits(version).size(), 12);
    EXPECT_EQ(own.FileVersionMS >> 16, QStringView(version).split(u'.')[0].toUInt());
    EXPECT_GT(own.LinkTime, UnixDateDelta);
    EXPECT_EQ(own.FileType >> 32, 2u);

    const TFileVersionInfo info;
    EXPECT_EQ(info.property("FileVersion").toString(), version);
    EXPECT_EQ(info.property("CountryCode").toString(), QStringLiteral("040704E4"));
    EXPECT_EQ(info.ExecutableFile(), GetModuleName());

    const THVersionInfo record = GetVersionInfo(GetModuleName());
    EXPECT_EQ(record.Status, 0);
    EXPECT_EQ(record.ProductName, QStringLiteral("Drovana"));
    // The module's own block has no such key, which is reported in the text while the status stays
    // 0.
    EXPECT_EQ(record.Comments, QStringLiteral("<Error retrieving info>"));
}

TEST(TVersion, ReadsBlocksOfOtherFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray library = TVersionResource::Build(
        Values({{"Kind", "library"}, {"Translation", "040704E4"}, {"FileVersion", "1.2.3.4"}}));
    const QByteArray program = TVersionResource::Build(Values({{"Kind", "program"},
                                                               {"Translation", "040704E4"},
                                                               {"FileVersion", "4.2.10.123"},
                                                               {"CompanyName", "Firma"},
                                                               {"Comments", "x"},
                                                               {"Flags", "33"},
                                                               {"FileType", "1"}}));
    // The library block stands first, so a reader that took the first block it met would report
    // 1.2.3.4. The junk around the blocks shows that they are searched for, not expected at a
    // fixed place.
    const QString both =
        WriteFile(dir, QStringLiteral("prog"), "junk" + library + "more" + program + "end");
    THVersionInfo record;
    ASSERT_TRUE(GetVersionInfo(both, record));
    EXPECT_EQ(record.FileVersion, QStringLiteral("4.2.10.123")); // the program's own block wins
    EXPECT_EQ(record.CompanyName, QStringLiteral("Firma"));
    EXPECT_EQ(record.Comments, QStringLiteral("<No Info >"));
    EXPECT_EQ(record.ProductName, QStringLiteral("<Error retrieving info>"));
    // The stored text is decimal: 33 = 0x21 = 0x01 | 0x20.
    EXPECT_EQ(record.Flags, QStringLiteral("Debug Build, Special Build"));
    const TVersion v(both);
    EXPECT_EQ(v.FileVersionMS, (4u << 16) | 2u);
    EXPECT_EQ(v.FileVersionLS, (10u << 16) | 123u);
    EXPECT_TRUE(v.Debug);
    EXPECT_TRUE(v.SpecialBuild);
    EXPECT_FALSE(v.Patched);
    EXPECT_EQ(VersionToDigits(v.GetValue(QStringLiteral("FileVersion"), QString())),
              QStringLiteral("004002010123"));

    const QString text = WriteFile(dir, QStringLiteral("text.txt"), "just text\n");
    EXPECT_FALSE(GetVersionInfo(text, record));
    // The status tells the failures apart: -2 for a file without a version block, -1 for a file
    // that does not exist.
    EXPECT_EQ(record.Status, -2);
    EXPECT_EQ(TVersion(text).GetValue(QStringLiteral("FileVersion"), QStringLiteral("0.0.0.0")),
              QStringLiteral("0.0.0.0"));
    EXPECT_EQ(TVersion(text).FileVersionMS, 0u);
    EXPECT_EQ(GetVersionInfo(dir.filePath(QStringLiteral("missing"))).Status, -1);

    // A block without translation and damaged blocks.
    TVersionResource noTranslation;
    ASSERT_TRUE(noTranslation.Parse(TVersionResource::Build(Values({{"FileVersion", "1"}}))));
    QString translation = QStringLiteral("-1"), result;
    // Index 2 is FileVersion, which this block does hold; the missing translation still decides
    // the result.
    GetVersionString(noTranslation, 2, result, translation);
    EXPECT_EQ(result, QStringLiteral("<Error retrieving translation info>"));
    EXPECT_EQ(GetVersionFlagsText(noTranslation),
              QStringLiteral("< Error retrieving version info >"));
    TVersionResource damaged;
    EXPECT_FALSE(damaged.Parse(program.left(program.size() - 1))); // no end mark
    EXPECT_FALSE(damaged.Parse(program.left(8)));
    QByteArray noEquals = program;
    // The replacement has the same length, so only the separator is damaged.
    noEquals.replace("Kind=", "Kind:");
    EXPECT_FALSE(damaged.Parse(noEquals));
}

TEST(TVersion, FormatsFlagsAndVersionDigits)
{
    EXPECT_EQ(VersionFlagsText(0x01 | 0x20), QStringLiteral("Debug Build, Special Build"));
    EXPECT_EQ(VersionFlagsText(0), QString());
    EXPECT_EQ(
        VersionFlagsText(0x3F),
        QStringLiteral(
            "Debug Build, Testversion, Patched Build, Private Build, InfoInferred, Special Build"));
    const struct
    {
        // A QString, because the last input holds a zero character that a plain C string would end
        // at. Conversion stops there, giving "001002". Short parts are padded to three digits and
        // long ones cut, so 4000 becomes 400.
        QString in;
        const char *out;
    } digits[] = {
        {QStringLiteral("1.0"), "001000"},
        {QStringLiteral("10.20.300.4000"), "010020300400"},
        {QStringLiteral("4.2.10.123"), "004002010123"},
        {QString::fromLatin1("1.2\0.3", 6), "001002"},
    };
    for (const auto &c : digits)
        EXPECT_EQ(VersionToDigits(c.in), QString::fromLatin1(c.out)) << c.in.toStdString();
    EXPECT_EQ(QString::fromLatin1(VersionKeys[2].Key), QStringLiteral("FileVersion"));
    EXPECT_EQ(QString::fromUtf8(VersionKeys[8].Caption), QStringLiteral("Bemerkungen:"));
}

TEST(TVersion, ReadsTheLinkTime)
{
    const std::uint32_t ordinary = 0x5F000000u;
    EXPECT_EQ(TVersion::GetLinkTimeOfImage(PeImage(ordinary, 0, 0)), ordinary);
    // The fixed stamp some linkers write: the resource directory's DOS time instead.
    const std::uint16_t dosDate = std::uint16_t(((2009 - 1980) << 9) | (6 << 5) | 15);
    // DOS time counts seconds in steps of two, so only an even number such as 30 comes back
    // unchanged.
    const std::uint16_t dosTime = std::uint16_t((10 << 11) | (20 << 5) | (30 / 2));
    // The DOS time is taken as UTC, which keeps the result independent of the machine's time zone.
    const std::uint32_t expected = std::uint32_t(
        QDateTime(QDate(2009, 6, 15), QTime(10, 20, 30), QTimeZone::utc()).toSecsSinceEpoch());
    EXPECT_EQ(TVersion::GetLinkTimeOfImage(PeImage(0x2A425E19u, dosDate, dosTime)), expected);
    // An invalid DOS date keeps the fixed stamp.
    EXPECT_EQ(TVersion::GetLinkTimeOfImage(PeImage(0x2A425E19u, 0, 0)), 0x2A425E19u);

    const QByteArray image = PeImage(ordinary, 0, 0);
    const struct
    {
        const char *why;
        QByteArray bytes;
        // Zero where the headers cannot be read in full, even if the stamp itself is present, as
        // in the image cut at 0x80 + 100. Where only the way to the resource directory is cut, the
        // fixed stamp from the header stays.
        std::uint32_t expected;
    } damaged[] = {
        {"empty", QByteArray(), 0u},
        {"text", QByteArray("plain text file\n"), 0u},
        {"header cut", image.left(0x80 + 100), 0u},
        {"header offset beyond the end",
         [&] {
             QByteArray b = image;
             // An offset this close to the largest signed 32-bit number would overflow if header
             // offsets were added to it in that type.
             Put32(b, 60, 0x7FFFFFF0u);
             return b;
         }(),
         0u},
        {"section table cut", PeImage(0x2A425E19u, dosDate, dosTime).left(0x190), 0x2A425E19u},
        {"resource directory cut inside its time stamp",
         PeImage(0x2A425E19u, dosDate, dosTime).left(0x400 + 6), 0x2A425E19u},
        {"DOS header cut before its offset", image.left(62), 0u},
    };
    for (const auto &c : damaged) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TVersion::GetLinkTimeOfImage(c.bytes), c.expected);
    }

    QTemporaryDir dir;
    EXPECT_EQ(TVersion::GetLinkTime(WriteFile(dir, QStringLiteral("a.exe"), image)), ordinary);
    EXPECT_EQ(TVersion::GetLinkTime(WriteFile(dir, QStringLiteral("t.txt"), "text")), 0u);
    EXPECT_EQ(TVersion::GetLinkTime(dir.filePath(QStringLiteral("missing"))), 0u);
    // The running module's link time equals its file's modification time, whereas the text file
    // above gives 0.
    EXPECT_EQ(qint64(TVersion::GetLinkTime(GetModuleName())),
              QFileInfo(GetModuleName()).lastModified().toSecsSinceEpoch());
}

TEST(OSVersion, NamesTheSystem)
{
    EXPECT_EQ(GetOSVersion(), osUnknown);
    EXPECT_EQ(GetOSVersionCode(), 0);
    EXPECT_TRUE(GetOSVersionText().startsWith(QStringLiteral("unbekannte OS-Version")));
    EXPECT_EQ(OSVersionName(osWinXP), QStringLiteral("Windows XP"));
    // A number without a name gets the same text as the unknown system.
    EXPECT_EQ(OSVersionName(11), QStringLiteral("unbekannte OS-Version"));
}
