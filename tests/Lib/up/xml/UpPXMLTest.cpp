/*
 * Checks the XML reader that reports elements through a callback, its value list and its typed
 * conversions. The parser collects attributes and element texts as named values under a dotted
 * path such as ".T.RECORDS" and calls OnElementEnd when an element closes, so children arrive
 * before their parents. The first error stops parsing and stays readable as number, text and
 * position. Names and paths are compared without regard to case.
 */
#include "UpPXML.h"
#include "UpPXMLFt.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using UpPXML::TXMLParser;
using UpPXML::TXMLValues;

namespace {

struct TDelivered
{
    QString path;
    QStringList fields; // name=value in storing order
};

// Records each closed element with its own fields. The installed handler refers to locals of this
// call, so a parser goes through Parse() once.
std::vector<TDelivered> Parse(TXMLParser &parser, const QByteArray &text, bool *ok)
{
    std::vector<TDelivered> delivered;
    parser.OnElementEnd = [&](const QString &path, TXMLValues &values) {
        TDelivered d{path, {}};
        // The list can also hold values of enclosing elements that are still open, hence the
        // comparison with the path.
        for (int i = 0; i < values.Count(); ++i)
            if (values.Item(i)->Path() == path)
                d.fields.append(values.Item(i)->Name() + QLatin1Char('=') +
                                values.Item(i)->AsString());
        delivered.push_back(d);
        return true;
    };
    *ok = parser.ParseData(text);
    return delivered;
}

} // namespace

TEST(UpPXMLParser, DeliversRecordsWrittenAsEmptyElements)
{
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                            "<T>\r\n  <RECORDS>\r\n"
                            "    <VALUES A=\"1\" B=\"x y\"/>\r\n"
                            "    <VALUES A=\"2\" B='z'/>\r\n"
                            "  </RECORDS>\r\n<!-- a comment -->\r\n</T>";
    TXMLParser parser;
    bool ok = false;
    const auto delivered = Parse(parser, text, &ok);
    EXPECT_TRUE(ok) << parser.ErrorText().toStdString();
    // Two VALUES, then RECORDS, then T: four elements close, and the comment and the XML
    // declaration count for nothing.
    ASSERT_EQ(delivered.size(), 4u);
    EXPECT_EQ(delivered[0].path, QStringLiteral(".T.RECORDS.VALUES"));
    EXPECT_EQ(delivered[0].fields, (QStringList{QStringLiteral("A=1"), QStringLiteral("B=x y")}));
    EXPECT_EQ(delivered[1].fields, (QStringList{QStringLiteral("A=2"), QStringLiteral("B=z")}));
    EXPECT_EQ(delivered[2].path, QStringLiteral(".T.RECORDS"));
    EXPECT_EQ(delivered[3].path, QStringLiteral(".T"));
    // The values of a closed element are dropped, so nothing is left after the root.
    EXPECT_EQ(parser.Values().Count(), 0);
}

TEST(UpPXMLParser, BackslashTakesTheNextCharacterLiterally)
{
    TXMLParser parser;
    bool ok = false;
    const auto delivered = Parse(parser, "<R A=\"a\\\"b\" B=\"c\\\\d\" C=e\\ f />", &ok);
    EXPECT_TRUE(ok) << parser.ErrorText().toStdString();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].fields, (QStringList{QStringLiteral("A=a\"b"), QStringLiteral("B=c\\d"),
                                                QStringLiteral("C=e f")}));
}

TEST(UpPXMLParser, ReportsEachNumberedError)
{
    // Most inputs stop right at the offending character. For number 11, an attribute b and a child
    // element b collide, because the text of a child is stored as a field of its parent, here
    // under ".A".
    const struct
    {
        int number;
        const char *input;
        const char *message;
    } cases[] = {
        {1, "<1>", "(XML/001) Ungültiges Zeichen am Anfang des Tags"},
        {1, "<? 1", "(XML/001) Ungültiges Zeichen am Anfang des Tags"},
        {2, "<?xml 1?>", "(XML/002) Ungültiges Zeichen der Nähe der Properties"},
        {3, "<?xml a b?>", "(XML/003) Ungültiges Zeichen in der Nähe eines Property-Werts"},
        {4, "<?xml?x", "(XML/004) Am Ende eines Tags '>' erwartet"},
        {4, "<A/x", "(XML/004) Am Ende eines Tags '>' erwartet"},
        {5, "<!-x", "(XML/005) Kommentar falsch eingeleitet"},
        {6, "<A 1>", "(XML/006) Im Tag Tagende, vollständiges Tagende oder Property erwartet"},
        {7, "<A b-", "(XML/007) Fehler im Tagnamen"},
        {8, "<A b c", "(XML/008) Nach Propertynamen \"=\" erwartet"},
        {9, "<A></1", "(XML/009) Name des Tags für Gruppenabschluß fehlt"},
        {10, "<A></A-", "(XML/010) Unzulässiger Gruppenabschluß"},
        {11, "<A b=\"1\" b=\"2\"/>", "(XML/011) Feld doppelt: b (.A)"},
        {11, "<A b=\"1\">\n<b>t</b></A>", "(XML/011) Feld doppelt: b (.A)"},
        {12, "<A></B>", "(XML/012) Gruppenabschluß mit unterschiedlichen Tag-Namen: B <> A"},
        {13, "<A>text</A>", "(XML/013) Daten wurden wahrscheinlich nicht berücksichtigt"},
        {13, "<A><B x=\"1\"/>", "(XML/013) Daten wurden wahrscheinlich nicht berücksichtigt"},
        {13, "<A x=\"1", "(XML/013) Daten wurden wahrscheinlich nicht berücksichtigt"},
        {14, "<!1", "(XML/014) Fehler im XML-Kommando"},
        {14, "<!DOCTYPE-", "(XML/014) Fehler im XML-Kommando"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        // A new parser for each input keeps number and text of one case out of the next.
        TXMLParser parser;
        EXPECT_FALSE(parser.ParseData(c.input));
        EXPECT_EQ(parser.ErrorNumber(), c.number);
        EXPECT_EQ(parser.ErrorText(), QString::fromUtf8(c.message));
    }
}

TEST(UpPXMLParser, KeepsLineAndColumnOfTheError)
{
    TXMLParser parser;
    EXPECT_FALSE(parser.ParseData("<A>\r\n  <B 1/>\r\n</A>"));
    EXPECT_EQ(parser.ErrorNumber(), 6);
    // Lines and columns count from 1, and CR LF is one line break. In "  <B 1" the digit is the
    // sixth character, and the line text ends with it.
    EXPECT_EQ(parser.Line(), 2);
    EXPECT_EQ(parser.Column(), 6);
    EXPECT_EQ(parser.LineText(), QStringLiteral("  <B 1"));
}

TEST(UpPXMLParser, AcceptsDeclarationsBlanksInEndTagsAndReadsFiles)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("t.xml"));
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes E4 and DF are single-byte characters and would be invalid as UTF-8. The
        // declaration holds an escaped quote, which must not end its literal.
        f.write("<!DOCTYPE x 'a\\'b'>\n<T><R N=\"\xe4\xdf\"/></T >");
    }
    TXMLParser parser;
    std::vector<QString> paths;
    QString value;
    parser.OnElementEnd = [&](const QString &path, TXMLValues &values) {
        paths.push_back(path);
        // An empty path searches all groups. Find() returns null if there is no hit, so value
        // keeps what the record delivered when .T closes later.
        if (auto *item = values.Find(QStringLiteral("n"), QString()))
            value = item->AsString();
        return true;
    };
    EXPECT_TRUE(parser.ParseFile(name)) << parser.ErrorText().toStdString();
    EXPECT_EQ(paths, (std::vector<QString>{QStringLiteral(".T.R"), QStringLiteral(".T")}));
    EXPECT_EQ(value, QStringLiteral("äß")); // Windows-1252 on disk
    EXPECT_FALSE(parser.ParseFile(dir.filePath(QStringLiteral("missing.xml"))));
}

TEST(UpPXMLValues, FindsByNameAndClearsGroups)
{
    TXMLValues values;
    values.AddValue(QStringLiteral("A"), QStringLiteral(".T.R"))->SetValue(QStringLiteral("1"));
    values.AddValue(QStringLiteral("A"), QStringLiteral(".T"))->SetValue(QStringLiteral("2"));
    values.AddValue(QStringLiteral("B"), QStringLiteral(".TX"))->SetValue(QStringLiteral("3"));
    // The same name under the same path is refused with null, even in other case, while "A" may
    // exist under both ".T.R" and ".T".
    EXPECT_EQ(values.AddValue(QStringLiteral("a"), QStringLiteral(".t.r")), nullptr);
    EXPECT_EQ(values.Find(QStringLiteral("a"), QString())->AsString(), QStringLiteral("1"));
    EXPECT_EQ(values.Find(QStringLiteral("a"), QStringLiteral(".t"))->AsString(),
              QStringLiteral("2"));
    QString error;
    EXPECT_EQ(values.ValueByName(QStringLiteral("C"), QStringLiteral(".T"), &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("Das Feld '.T::C' wurde nicht gefunden"));
    // Clearing ".T" takes the group and its subgroups such as ".T.R". ".TX" merely starts with the
    // same characters and stays.
    values.ClearGroup(QStringLiteral(".T"));
    ASSERT_EQ(values.Count(), 1);
    EXPECT_EQ(values.Item(0)->Path(), QStringLiteral(".TX"));
}

TEST(UpPXMLFt, ReadsTypedValuesAndXmlDates)
{
    bool ok = false;
    // The order is day, month, year, so this is 5 March. The tolerance of 1e-9 days is less than a
    // tenth of a millisecond.
    const double moment = UpPXML::XMLStrToDateTime(QStringLiteral("05/03/2026 14:07:09"), &ok);
    EXPECT_TRUE(ok);
    // 5 March 2026 is day 46086 after 30 December 1899.
    EXPECT_NEAR(moment, 46086 + (14 * 3600 + 7 * 60 + 9) / 86400.0, 1e-9);
    EXPECT_EQ(UpPXML::DateTimeToXMLStr(moment), QStringLiteral("05/03/2026 14:07:09"));
    // With 18 characters instead of 19 the text counts as no date: the result is 0 but ok stays
    // true. A text of the right shape with an impossible day or letters sets ok to false.
    EXPECT_EQ(UpPXML::XMLStrToDateTime(QStringLiteral("05/03/2026 14:07:0"), &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(UpPXML::XMLStrToDateTime(QStringLiteral("2026-03-05 14:07:09"), &ok), 0);
    EXPECT_EQ(UpPXML::XMLStrToDateTime(QStringLiteral("31/02/2026 14:07:09"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(UpPXML::XMLStrToDateTime(QStringLiteral("ab/03/2026 14:07:09"), &ok), 0);
    EXPECT_FALSE(ok);

    // The path comes first here, whereas AddValue takes the name first.
    UpPXML::TXMLValuesItem item(QStringLiteral(".T"), QStringLiteral("V"));
    item.SetValue(QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(item.AsFloat(&ok), 1.5);
    EXPECT_TRUE(ok);
    // A fraction is not cut to 1 but reported as a failure.
    item.AsInteger(&ok);
    EXPECT_FALSE(ok);
    item.SetValue(QStringLiteral("-42"));
    EXPECT_EQ(item.AsInteger(&ok), -42);
}
