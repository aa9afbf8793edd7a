#include "settings_file.h"
#include "un_KienzleTABTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Rows
{
    bool opened = false;
    QStringList names;
    std::vector<QStringList> rows;
};

Rows ReadAll(const QByteArray &bytes)
{
    Rows r;
    TKienzleTABTable t;
    r.opened = t.OpenData(bytes);
    if (!r.opened)
        return r;
    QStringList values;
    while (t.ReadRecord()) {
        t.GetFields(r.names, values);
        r.rows.push_back(values);
    }
    t.GetFields(r.names, values);
    return r;
}

std::string Joined(const QStringList &l)
{
    return l.join(QLatin1Char('|')).toStdString();
}

// "Geräte-ID" in Windows-1252 (0xE4 for the a umlaut).
const QByteArray Header("\"Ger\xE4te-ID\",\"Bezeichnung\",\r\n");

} // namespace

TEST(TKienzleTABTable, ReadsQuotedFieldsByTheTableRules)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        std::string names;
        std::vector<std::string> rows;
    } cases[] = {
        {"header and one terminal",
         Header + "\"00:0A:3B:11:22:33\",\"Halle 1\",\r\n",
         "Geräte-ID|Bezeichnung",
         {"00:0A:3B:11:22:33|Halle 1"}},
        {"doubled quotes", Header + "\"a\"\"b\",\"x\",\n", "Geräte-ID|Bezeichnung", {"a\"b|x"}},
        {"missing trailing comma loses the last field",
         Header + "\"id\",\"lost\"\r\n",
         "Geräte-ID|Bezeichnung",
         {"id|"}},
        {"missing trailing comma in the header drops the name",
         "\"Ger\xE4te-ID\",\"Bezeichnung\"\r\n\"id\",\"b\",\r\n",
         "Geräte-ID",
         {"id|b"}},
        {"blanks, backspaces, blank lines and empty fields",
         "\r\n\r\n" + Header + "  \"id\" \b, ,\"c\",\r\n\n\"id2\",\r\n",
         "Geräte-ID|Bezeichnung",
         {"id||c", "id2|"}},
        {"a last line without line break",
         Header + "\"id\",\"b\",",
         "Geräte-ID|Bezeichnung",
         {"id|b"}},
        {"a malformed line ends the table",
         Header + "\"1\",\"a\",\r\nx\"2\",\r\n\"3\",\r\n",
         "Geräte-ID|Bezeichnung",
         {"1|a"}},
        {"a line break inside quotes ends the table",
         Header + "\"1\",\"a\r\nb\",\r\n",
         "Geräte-ID|Bezeichnung",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Rows r = ReadAll(c.bytes);
        ASSERT_TRUE(r.opened);
        EXPECT_EQ(Joined(r.names), c.names);
        ASSERT_EQ(r.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(Joined(r.rows[i]), c.rows[i]);
    }
    EXPECT_FALSE(ReadAll("Geräte-ID,Bezeichnung\r\n").opened);
    EXPECT_FALSE(ReadAll("").opened);
}

TEST(TKienzleTABTable, FieldValuesByNameInAnyCase)
{
    TKienzleTABTable t;
    ASSERT_TRUE(t.OpenData(Header + "\"00:0A:3B:11:22:33\",\r\n"));
    EXPECT_FALSE(t.OpenData(Header)); // open already
    ASSERT_TRUE(t.ReadRecord());
    EXPECT_EQ(t.FieldValue(QStringLiteral("GERÄTE-ID")), QStringLiteral("00:0A:3B:11:22:33"));
    EXPECT_EQ(t.FieldValue(QStringLiteral("Bezeichnung")), QString());
    EXPECT_EQ(t.FieldValue(QStringLiteral("IP-Adresse")), QString());
    EXPECT_FALSE(t.ReadRecord());
}

TEST(ParseTABDateTime, ReadsOnlyItsOwnForm)
{
    EXPECT_EQ(ParseTABDateTime(QStringLiteral("01/02/2010 13:45:30")),
              QDateTime(QDate(2010, 2, 1), QTime(13, 45, 30)));
    EXPECT_FALSE(ParseTABDateTime(QStringLiteral("2010-02-01 13:45:30")).isValid());
    EXPECT_FALSE(ParseTABDateTime(QStringLiteral("01/02/2010")).isValid());
}

TEST(LoadDevices, FindsTheTableThroughTheSettings)
{
    QTemporaryDir dir;
    SetIniFileName(dir.filePath(QStringLiteral("drovana.ini")));
    const QString service = dir.filePath(QStringLiteral("service"));
    const QString fallback = dir.filePath(QStringLiteral("Terminal Download"));
    QDir().mkpath(service);
    QDir().mkpath(fallback);
    EXPECT_TRUE(TABFilePath().isEmpty());
    WriteIniString(QStringLiteral("DownloadTerminal"), QStringLiteral("GhostServiceFolder"),
                   service);
    WriteIniString(QStringLiteral("DownloadTerminal"), QStringLiteral("TerminalDownloadFolder"),
                   fallback);
    EXPECT_TRUE(TABFilePath().isEmpty()); // no version anywhere
    {
        QFile v(fallback + QStringLiteral("/CurrentVersion.INI"));
        ASSERT_TRUE(v.open(QIODevice::WriteOnly));
        v.write("[Version]\r\nCurrent=2.3\r\n");
    }
    EXPECT_EQ(TABFilePath(), service + QStringLiteral("/GhostTerminals2.3.TAB"));
    EXPECT_FALSE(TABFileExists());
    {
        QFile t(TABFilePath());
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write(Header +
                "\"00:0A:3B:11:22:33\",\"Halle 1\",\r\n\"00:0A:3B:11:22:33\",\"Halle 2\",\r\n");
    }
    EXPECT_TRUE(TABFileExists());
    const auto items = LoadDevices(TABFilePath());
    ASSERT_EQ(items.size(), 2u); // duplicate ids stay
    EXPECT_EQ(items[0]->DeviceId, QStringLiteral("00:0A:3B:11:22:33"));
    EXPECT_EQ(items[1]->Value(QStringLiteral("bezeichnung")), QStringLiteral("Halle 2"));
    SetIniFileName(QString());
}
