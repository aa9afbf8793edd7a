/*
 * Runs the XML table classes against files in temporary folders and compares the exact bytes they
 * write and the values they read back. A table gets its name first and is then opened; field
 * definitions must exist before records can be appended, and Save puts both into the file. Further
 * tests feed hand-written files to Open, some to be accepted and some refused, and convert single
 * field values with no table behind them. The database object that supplies the default folder is
 * shared by the whole process.
 */
#include "upxmltable.h"

#include "UpPXMLFt.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file shows up as a mismatch
// with the expected text.
QByteArray ReadFile(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves this function alone, so the calling test goes on
// after a failure here. The QFile destructor closes the file, which makes the data readable for
// the table opened next.
void WriteFile(const QString &name, const QByteArray &data)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(THXMLTableClass, NewTableGetsTheEmptyLayout)
{
    QTemporaryDir dir;
    // Open without an argument builds its file name from this folder, the table name and ".XML",
    // so the folder has to be set before.
    THXMLDatabaseClass::Instance().SetPath(dir.path());
    THXMLTableClass table;
    EXPECT_FALSE(table.Open()); // no table name
    table.SetTableName(QStringLiteral("Texte"));
    ASSERT_TRUE(table.Open());
    EXPECT_TRUE(table.IsOpen());
    EXPECT_EQ(table.GetFileName(), dir.filePath(QStringLiteral("Texte.XML")));
    // No Save has run: Open itself wrote this skeleton. The text ends right after the closing tag,
    // with no line break.
    EXPECT_EQ(ReadFile(table.GetFileName()),
              QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                         "<Texte>\r\n"
                         "  <FIELDDEFS>\r\n"
                         "  </FIELDDEFS>\r\n"
                         "  <RECORDS>\r\n"
                         "  </RECORDS>\r\n"
                         "</Texte>"));
    EXPECT_EQ(table.FieldDefs().Count(), 0);
    EXPECT_EQ(table.Records().Count(), 0);
    EXPECT_EQ(table.Records().Append(), nullptr); // no field definitions
}

TEST(THXMLTableClass, WritesTheExactLayoutAndReadsItBackEqual)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rules.xml"));
    // The day comes first, so this is 5 March. The result is a count of days from 30/12/1899 with
    // the time as fraction.
    const double moment = UpPXML::XMLStrToDateTime(QStringLiteral("05/03/2026 14:07:09"));
    {
        THXMLTableClass table;
        table.SetTableName(QStringLiteral("UAKOPF"));
        // The blanks around the name must be trimmed by Open, because the bytes are read back
        // below from the name without them.
        ASSERT_TRUE(table.Open(QStringLiteral("  ") + file + QStringLiteral(" ")));
        table.FieldDefs().AddField(QStringLiteral("NAME"), TXMLFieldType::STRING);
        table.FieldDefs().AddField(QStringLiteral("NR"), TXMLFieldType::INTEGER);
        table.FieldDefs().AddField(QStringLiteral("WERT"), TXMLFieldType::FLOAT);
        table.FieldDefs().AddField(QStringLiteral("DATUM"), TXMLFieldType::DATETIME);
        THXMLTableRecordClass *r = table.Records().Append();
        // The field was added as NAME and is looked up as "name": the search ignores case. The
        // value mixes quotes, a backslash, markup characters and an umlaut to exercise the
        // escaping.
        r->FieldByName(QStringLiteral("name"))->SetAsString(QStringLiteral("a \"q\" \\ <&> ä"));
        r->FieldByName(QStringLiteral("NR"))->SetAsInteger(-7);
        r->FieldByName(QStringLiteral("WERT"))->SetAsFloat(2.5);
        r->FieldByName(QStringLiteral("DATUM"))->SetAsDateTime(moment);
        // Just WERT is set here, so the other fields show their defaults in the file: empty text,
        // 0, and day zero, written as 30/12/1899 00:00:00.
        r = table.Records().Append();
        r->FieldByName(QStringLiteral("WERT"))->SetAsFloat(1e20);
        ASSERT_TRUE(table.Save());
    }
    // Quotes and backslashes get a leading backslash, while <, & and > are written as they are and
    // not as entities. The umlaut is the single ISO-8859-1 byte E4.
    EXPECT_EQ(ReadFile(file),
              QByteArray(
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                  "<UAKOPF>\r\n"
                  "  <FIELDDEFS>\r\n"
                  "    <FIELD NAME=\"NAME\" TYPE=\"STRING\"/>\r\n"
                  "    <FIELD NAME=\"NR\" TYPE=\"INTEGER\"/>\r\n"
                  "    <FIELD NAME=\"WERT\" TYPE=\"FLOAT\"/>\r\n"
                  "    <FIELD NAME=\"DATUM\" TYPE=\"DATETIME\"/>\r\n"
                  "  </FIELDDEFS>\r\n"
                  "  <RECORDS>\r\n"
                  "    <VALUES NAME=\"a \\\"q\\\" \\\\ <&> \xe4\" NR=\"-7\" WERT=\"2.5\" "
                  "DATUM=\"05/03/2026 14:07:09\"/>\r\n"
                  "    <VALUES NAME=\"\" NR=\"0\" WERT=\"1E20\" DATUM=\"30/12/1899 00:00:00\"/>\r\n"
                  "  </RECORDS>\r\n"
                  "</UAKOPF>"));

    const QByteArray written = ReadFile(file);
    THXMLTableClass back;
    // The root element in the file is UAKOPF, so opening it under this name shows that case does
    // not matter. Save later writes the root as spelled here.
    back.SetTableName(QStringLiteral("uakopf"));
    ASSERT_TRUE(back.Open(file)) << back.ErrorText().toStdString();
    ASSERT_EQ(back.FieldDefs().Count(), 4);
    EXPECT_EQ(back.FieldDefs().Items(2)->Type, TXMLFieldType::FLOAT);
    ASSERT_EQ(back.Records().Count(), 2);
    THXMLTableRecordClass *r = back.Records().First();
    EXPECT_EQ(r->FieldByName(QStringLiteral("NAME"))->GetAsString(),
              QStringLiteral("a \"q\" \\ <&> ä"));
    EXPECT_EQ(r->FieldByName(QStringLiteral("NR"))->GetAsInteger(), -7);
    EXPECT_DOUBLE_EQ(r->FieldByName(QStringLiteral("WERT"))->GetAsFloat(), 2.5);
    // The tolerance is in days: 1e-9 is less than a tenth of a millisecond, so the seconds must
    // survive the text form.
    EXPECT_NEAR(r->FieldByName(QStringLiteral("DATUM"))->GetAsFloat(), moment, 1e-9);
    r = back.Records().Next();
    EXPECT_DOUBLE_EQ(r->FieldByName(QStringLiteral("WERT"))->GetAsFloat(), 1e20);
    // Next stays at null once the end is passed and does not start again. The result is not
    // stored, so r still points to the second record for the lookup below.
    EXPECT_EQ(back.Records().Next(), nullptr);
    EXPECT_EQ(back.Records().Next(), nullptr);
    QString error;
    EXPECT_EQ(r->FieldByName(QStringLiteral("MISSING"), &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("Field \"MISSING\" not found"));

    // Writing the table read back gives the same file.
    ASSERT_TRUE(back.Save());
    const QByteArray rewritten = ReadFile(file);
    // Cuts out the part between the root tags, since those differ in case between the two files
    // (UAKOPF and uakopf).
    const auto body = [](const QByteArray &text) {
        return text.mid(text.indexOf("<FIELDDEFS>"),
                        text.indexOf("</RECORDS>") - text.indexOf("<FIELDDEFS>"));
    };
    EXPECT_EQ(body(rewritten), body(written));
    EXPECT_TRUE(rewritten.endsWith("</uakopf>"));
}

TEST(THXMLTableClass, ReadsLowerCaseFilesAndMissingAttributes)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pda.xml"));
    // Differs from the written layout in several ways: lower-case tags, no encoding, bare line
    // feeds, and a record without the txt attribute, which must then read as empty text.
    WriteFile(file, "<?xml version=\"1.0\"?>\n<pda>\n <fielddefs>\n"
                    "  <field name=\"nr\" type=\"integer\"/>\n"
                    "  <field name=\"txt\" type=\"string\"/>\n"
                    "  <field name=\"d\" type=\"datetime\"/>\n"
                    "  <field name=\"x\" type=\"blob\"/>\n"
                    " </fielddefs>\n <records>\n"
                    "  <values nr=\"5\" d=\"2026-03-05 14:07:09\"/>\n"
                    " </records>\n</pda>");
    THXMLTableClass table;
    table.SetTableName(QStringLiteral("PDA"));
    ASSERT_TRUE(table.Open(file)) << table.ErrorText().toStdString();
    ASSERT_EQ(table.FieldDefs().Count(), 3); // "blob" adds nothing
    EXPECT_EQ(table.FieldDefs().Items(1)->Name, QStringLiteral("TXT"));
    THXMLTableRecordClass *r = table.Records().First();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->FieldByName(QStringLiteral("NR"))->GetAsInteger(), 5);
    EXPECT_EQ(r->FieldByName(QStringLiteral("TXT"))->GetAsString(), QString());
    EXPECT_EQ(r->FieldByName(QStringLiteral("D"))->GetAsFloat(), 0); // hyphens read as 0
}

TEST(THXMLTableClass, RefusesBadValuesAndSyntaxErrors)
{
    QTemporaryDir dir;
    // The date case has the right pattern but names 31 February, which fails the whole Open,
    // unlike the hyphenated date above that reads as 0.
    const struct
    {
        const char *why;
        QByteArray text;
    } cases[] = {
        {"integer", "<T><FIELDDEFS><FIELD NAME=\"N\" TYPE=\"INTEGER\"/></FIELDDEFS>"
                    "<RECORDS><VALUES N=\"x\"/></RECORDS></T>"},
        {"date", "<T><FIELDDEFS><FIELD NAME=\"D\" TYPE=\"DATETIME\"/></FIELDDEFS>"
                 "<RECORDS><VALUES D=\"31/02/2026 00:00:00\"/></RECORDS></T>"},
        {"syntax", "<T><FIELDDEFS></T>"},
        {"truncated", "<T><FIELDDEFS><FIELD NAME=\"N\" TYPE=\"INTEGER\"/></FIELDDEFS><RECO"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString file = dir.filePath(QStringLiteral("t.xml"));
        WriteFile(file, c.text);
        THXMLTableClass table;
        table.SetTableName(QStringLiteral("T"));
        EXPECT_FALSE(table.Open(file));
        EXPECT_FALSE(table.IsOpen());
        EXPECT_FALSE(table.ErrorText().isEmpty());
        EXPECT_FALSE(table.Save());
    }
}

TEST(THXMLTableFieldValueClass, ConvertsBetweenTypes)
{
    THXMLTableFieldValueClass s(nullptr, TXMLFieldType::STRING);
    THXMLTableFieldValueClass i(nullptr, TXMLFieldType::INTEGER);
    THXMLTableFieldValueClass f(nullptr, TXMLFieldType::FLOAT);
    THXMLTableFieldValueClass d(nullptr, TXMLFieldType::DATETIME);
    EXPECT_TRUE(s.SetAsFloat(0.1));
    EXPECT_EQ(s.GetAsString(), QStringLiteral("0.1"));
    // The fraction is cut toward zero, not rounded: -2.9 gives -2.
    EXPECT_TRUE(i.SetAsFloat(-2.9));
    EXPECT_EQ(i.GetAsInteger(), -2);
    EXPECT_TRUE(f.SetAsString(QStringLiteral("1.25")));
    EXPECT_EQ(f.GetAsInteger(), 1);
    EXPECT_FALSE(i.SetAsString(QStringLiteral("1.5")));
    EXPECT_EQ(i.GetAsInteger(), -2); // unchanged: strict without a table
    EXPECT_TRUE(d.SetAsString(QStringLiteral("01/01/1970 00:00:00")));
    // 25569 is the number of days from 30/12/1899 to 01/01/1970.
    EXPECT_DOUBLE_EQ(d.GetAsFloat(), 25569.0);
    // Numbers carry at most 15 significant digits. 123456789012345 just fits and stays plain, 1e15
    // needs a sixteenth digit and changes to an exponent; on the small side the change falls
    // between 0.00001 and 1E-6.
    const struct
    {
        double value;
        const char *text;
    } floats[] = {{1.0 / 3, "0.333333333333333"},
                  {1e15, "1E15"},
                  {123456789012345.0, "123456789012345"},
                  {0.00001, "0.00001"},
                  {0.000001, "1E-6"},
                  {-1.5e-7, "-1.5E-7"},
                  {0, "0"}};
    for (const auto &c : floats) {
        SCOPED_TRACE(c.text);
        f.SetAsFloat(c.value);
        EXPECT_EQ(f.GetAsString(), QString::fromLatin1(c.text));
    }
}
