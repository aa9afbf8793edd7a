#include "upftp_parse.h"

#include <gtest/gtest.h>

TEST(FtpReply, SplitsCodeAndText)
{
    const struct
    {
        QString line;
        int code;
        QString text;
    } cases[] = {
        {QStringLiteral("220-Welcome"), 220, QStringLiteral("-Welcome")},
        {QStringLiteral("226 Transfer complete. "), 226, QStringLiteral("Transfer complete.")},
        {QStringLiteral("  continued"), -1, QStringLiteral("  continued")},
        {QStringLiteral("2x0 odd"), -1, QStringLiteral("2x0 odd")},
        {QStringLiteral("21"), -1, QStringLiteral("21")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.line));
        const FtpReplyLine reply = ZerlegeAntwort(c.line);
        EXPECT_EQ(reply.Code, c.code);
        EXPECT_EQ(reply.Text, c.text);
    }
}

// RFC 959, section 4.1.2 (PASV) and 4.2: "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)".
TEST(FtpReply, ReadsThePassiveAddress)
{
    QString host;
    quint16 port = 0;
    ASSERT_TRUE(ParsePassiveReply(QStringLiteral("Entering Passive Mode (192,168,1,2,19,137)"),
                                  &host, &port));
    EXPECT_EQ(host, QStringLiteral("192.168.1.2"));
    EXPECT_EQ(port, 5001);
    for (const char *bad : {"no brackets 1,2,3,4,5,6", "(1,2,3,4,5)", "(1,2,3,4,5,x)",
                            "(1,2,3,4,5,256)", "(1,2,3,4,5,6,7)", "(1,2,3,4,5,6"}) {
        SCOPED_TRACE(bad);
        host = QStringLiteral("kept");
        EXPECT_FALSE(ParsePassiveReply(QString::fromLatin1(bad), &host, &port));
        EXPECT_EQ(host, QStringLiteral("kept"));
    }
}

TEST(FtpListing, ReadsLinesByTheColumnFormat)
{
    const QString dos = QStringLiteral("T(17)R(12)SF(*)");
    const struct
    {
        const char *why;
        QString line;
        QString format;
        QString rights, user, group, date, name;
        qint32 count, size;
    } cases[] = {
        {"DOS file",
         QStringLiteral("01-12-08  10:22AM                 1234 file.txt"),
         dos,
         {},
         {},
         {},
         QStringLiteral("01-12-08  10:22AM"),
         QStringLiteral("file.txt"),
         0,
         1234},
        {"DOS folder: the name is read as the size token",
         QStringLiteral("01-12-08  10:22AM       <DIR>          logs"),
         dos,
         QStringLiteral("<DIR>"),
         {},
         {},
         QStringLiteral("01-12-08  10:22AM"),
         {},
         0,
         0},
        {"nine tokens without a format",
         QStringLiteral("-rw-r--r--   1 user group 1234 Jan  1 12:00 a.txt"), QString(),
         QStringLiteral("-rw-r--r--"), QStringLiteral("user"), QStringLiteral("group"),
         QStringLiteral("Jan 1 12:00"), QStringLiteral("a.txt"), 1, 1234},
        {"Unix format with a name of blanks",
         QStringLiteral("drwxr-xr-x 2 ftp ftp 4096 Dec 18 10:00 my files"),
         QStringLiteral("REUGSTTTF(*)"), QStringLiteral("drwxr-xr-x"), QStringLiteral("ftp"),
         QStringLiteral("ftp"), QStringLiteral("Dec 18 10:00"), QStringLiteral("my files"), 2,
         4096},
        {"width beyond the line, broken bracket group",
         QStringLiteral("abc"),
         QStringLiteral("F( 99 )T(x)"),
         {},
         {},
         {},
         {},
         QStringLiteral("abc"),
         0,
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const THFtpListeElem e = ZerlegeListenzeile(c.line, c.format);
        EXPECT_EQ(e.Rights, c.rights);
        EXPECT_EQ(e.User, c.user);
        EXPECT_EQ(e.Group, c.group);
        EXPECT_EQ(e.Date, c.date);
        EXPECT_EQ(e.Name, c.name);
        EXPECT_EQ(e.ElementCount, c.count);
        EXPECT_EQ(e.Size, c.size);
    }
}

TEST(FtpListing, TakesOnlyLinesWithAnEndAndPicksTheFormatBySystem)
{
    const auto entries = ParseListing("a 1 u g 5 x y z n1\r\n\r\nb 2 u g 6 x y z n2\ncut", {});
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Name, QStringLiteral("n1"));
    EXPECT_EQ(entries[1].Size, 6);
    EXPECT_EQ(ListFormatForSystem(QStringLiteral(" unix Type: L8")),
              QStringLiteral("REUGSTTTF(*)"));
    EXPECT_EQ(ListFormatForSystem(QStringLiteral("Windows_NT")), QStringLiteral("T(17)R(12)SF(*)"));
    EXPECT_EQ(ListFormatForSystem(QString()), QStringLiteral("T(17)R(12)SF(*)"));
}

TEST(FtpCounters, CountsRecordsAndPatterns)
{
    FtpCounters counters;
    counters.SetPattern(QStringLiteral("ab||CD"));
    EXPECT_EQ(counters.Pattern(), QStringLiteral("ab||CD"));
    counters.Add("xxabxx");
    EXPECT_EQ(counters.PatternCount(0), 1);
    EXPECT_EQ(counters.PatternCount(1), 0);
    EXPECT_EQ(counters.PatternCount(11), 0);

    const struct
    {
        QByteArray data;
        qint32 records;
    } cases[] = {{"a\nb\n", 2}, {"a\nb", 2}, {"", 0}, {"\n\n", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.data.constData());
        counters.Reset();
        counters.Add(c.data);
        EXPECT_EQ(counters.Records(), c.records);
        EXPECT_EQ(counters.Bytes(), c.data.size());
    }

    // A shorter pattern at the very end is counted, also beside a longer one; matches do not
    // overlap; at most eleven patterns are kept.
    counters.SetPattern(QStringLiteral("LONGPATTERN|ab|1|2|3|4|5|6|7|8|9|10|11"));
    counters.Reset();
    counters.Add("xAbAB");
    counters.Add("aaa");
    EXPECT_EQ(counters.PatternCount(1), 2);
    counters.Add("1011");
    EXPECT_EQ(counters.PatternCount(2), 3) << "the 1s of 1011";
    EXPECT_EQ(counters.PatternCount(3), 0);
}
