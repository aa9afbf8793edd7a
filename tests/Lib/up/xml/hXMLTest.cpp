/*
 * Checks a tolerant XML reader that builds a tree of tags, together with the text and entity
 * helpers in hXMLLib. The parser fills the root tag passed in, and with a codec attached it
 * decodes entities in the text. Tag and attribute names are found without regard to case. Several
 * cases fix the exact result for odd input, so a change in tolerance shows up here.
 */
#include "hXML.h"
#include "hXMLLib.h"

#include <gtest/gtest.h>

using namespace hXML;

TEST(hXMLParser, ReadsAGeocodingAnswer)
{
    const QString answer = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
        "<kml xmlns=\"http://earth.google.com/kml/2.0\"><Response>\r\n"
        "<name>Hauptstr</name>\r\n"
        "<Placemark id=\"p1\"><address>Hauptstr. 1, Berlin</address>"
        "<AddressDetails Accuracy=\"8\" xmlns=\"urn:oasis\"></AddressDetails></Placemark>\r\n"
        "<Placemark id=\"p2\"><address>Haupt\r\nstr. 2, M&uuml;nchen</address>"
        "<AddressDetails Accuracy=\"6\"/></Placemark>\r\n"
        "</Response></kml>");
    TXMLTag root;
    TXMLCodec codec;
    TXMLParser parser;
    // The codec is passed by address and has to outlive the parsing. Here it turns "M&uuml;nchen"
    // into "München".
    parser.Codec = &codec;
    ASSERT_TRUE(parser.Parse(answer, &root));
    // The XML declaration counts as a tag of its own, next to kml.
    ASSERT_EQ(root.Items.Count(), 2);
    EXPECT_EQ(root.Items.Tag(0)->Name, QStringLiteral("xml"));
    EXPECT_EQ(root.Items.Tag(0)->Attributes.GetAttribute(QStringLiteral("version")),
              QStringLiteral("1.0"));
    TXMLTag *response =
        root.Items.FindTag(QStringLiteral("KML"))->Items.FindTag(QStringLiteral("response"));
    ASSERT_NE(response, nullptr);
    // Index 0 is the name tag, 1 and 2 are the two Placemark tags.
    TXMLTag *second = response->Items.Tag(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Attributes.GetAttribute(QStringLiteral("ID")), QStringLiteral("p2"));
    EXPECT_EQ(second->Items.FindTag(QStringLiteral("address"))->Text(),
              QStringLiteral("Hauptstr. 2, München")); // the line break joins without a blank
    EXPECT_EQ(second->Items.FindTag(QStringLiteral("addressdetails"))
                  ->Attributes.GetAttribute(QStringLiteral("accuracy")),
              QStringLiteral("6"));
    EXPECT_EQ(response->Items.Tag(1)
                  ->Items.FindTag(QStringLiteral("AddressDetails"))
                  ->Attributes.GetAttribute(QStringLiteral("Accuracy")),
              QStringLiteral("8"));
    EXPECT_EQ(response->Items.IndexOfTag(QStringLiteral("nothing")), -1);
    // An index past the end gives null, so callers can probe without asking for the count.
    EXPECT_EQ(response->Items.Tag(9), nullptr);
}

TEST(hXMLParser, AttributesAndOddInput)
{
    TXMLTag root;
    TXMLParser parser;
    EXPECT_FALSE(parser.Parse(QString(), &root));
    ASSERT_TRUE(parser.Parse(QStringLiteral("<a x=\"1\" y='2' z=\"two words\"/><b>t</b>"), &root));
    const TXMLAttributes &a = root.Items.Tag(0)->Attributes;
    // Double quotes are removed from a value, single quotes stay part of it. Attributes are
    // separated at blanks even within quotes, so z="two words" gives "two", and the rest has no
    // "=".
    EXPECT_EQ(a.GetAttribute(QStringLiteral("y")), QStringLiteral("'2'"));
    EXPECT_EQ(a.GetAttribute(QStringLiteral("z")), QStringLiteral("two"));
    EXPECT_EQ(a.GetAttribute(QStringLiteral("words")), QString()); // no "=": empty, not stored
    EXPECT_TRUE(root.Items.Tag(1)->Attributes.Lines().isEmpty());
    // A missing closing tag lets the content run to the end, losing its last character.
    TXMLTag open;
    ASSERT_TRUE(parser.Parse(QStringLiteral("<a>text"), &open));
    EXPECT_EQ(open.Items.Tag(0)->Text(), QStringLiteral("tex"));
    // A numeric entity that is no number fails its piece but parsing goes on.
    TXMLCodec codec;
    parser.Codec = &codec;
    TXMLTag bad;
    EXPECT_FALSE(parser.Parse(QStringLiteral("<a>x</a>&#zz;"), &bad));
    // The result is false, yet the tag read before the bad entity stays in the tree.
    EXPECT_EQ(bad.Items.Count(), 1);
}

TEST(hXMLParser, StopsOnHostileNesting)
{
    QString deep;
    // Opens 5000 levels without closing one. Parse() has to give up with false instead of
    // following them all.
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("<a>");
    TXMLTag root;
    TXMLParser parser;
    EXPECT_FALSE(parser.Parse(deep, &root));
}

TEST(hXMLAttributes, SetAndRemove)
{
    TXMLAttributes a;
    a.SetAttribute(QStringLiteral("Name"), QStringLiteral("say \"hi\""));
    // Double quotes within a value are stored as single ones.
    EXPECT_EQ(a.GetAttribute(QStringLiteral("NAME")), QStringLiteral("say 'hi'"));
    a.SetAttribute(QStringLiteral("name"), QStringLiteral("new"));
    // Setting a name again replaces its line whatever the case, and an empty value removes it.
    EXPECT_EQ(a.Lines().size(), 1);
    a.SetAttribute(QStringLiteral("NAME"), QString());
    EXPECT_TRUE(a.Lines().isEmpty());
}

TEST(hXMLLib, EntitiesBothWays)
{
    using namespace hXMLLib;
    // An unknown entity vanishes, and an "&" without a closing ";" swallows the rest. "&AUML;" and
    // "&auml;" stay different letters, and "&apos;" gives the typographic apostrophe.
    const struct
    {
        const char *in;
        const char *out;
    } decoded[] = {{"A&amp;B", "A&B"},
                   {"x&foo;y", "xy"},
                   {"a & b", "a "},
                   {"&euro;", "€"},
                   {"&AUML;&auml;&Aelig;", "ÄäÆ"},
                   {"&pund;&frac43;", "£¾"},
                   {"&apos;", "\u2019"}};
    for (const auto &c : decoded) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(DecodeEntities(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    EXPECT_EQ(DecodeEntity(QStringLiteral("&Auml;")), 196);
    EXPECT_EQ(DecodeEntity(QStringLiteral("&auml;")), 228);
    EXPECT_EQ(DecodeEntity(QStringLiteral("&#65;")), 65);
    // Numbers are reduced to one byte: 321 - 256 = 65.
    EXPECT_EQ(DecodeEntity(QStringLiteral("&#321;")), 65);
    EXPECT_EQ(DecodeEntity(QStringLiteral("&times;")), 215);
    bool ok = true;
    EXPECT_EQ(DecodeEntity(QStringLiteral("&#x;"), &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(EncodeEntities(QStringLiteral("ä!")), QStringLiteral("&auml;&#33;"));
    // Letters and blanks stay as they are. The euro sign becomes 128, its place in Windows-1252,
    // not its Unicode number 8364.
    EXPECT_EQ(EncodeEntities(QStringLiteral("a<b> £€")), QStringLiteral("a&lt;b&gt; &pund;&#128;"));
    EXPECT_EQ(EncodeEntity(QChar(0x2019)), QStringLiteral("&apos;"));
}

TEST(hXMLLib, TextHelpers)
{
    using namespace hXMLLib;
    EXPECT_TRUE(TextEquals(QStringLiteral("Abc"), QStringLiteral("aBC")));
    // The third argument picks the part before the first separator or everything after it. The
    // fourth decides what a missing separator gives: true an empty text, false the whole text.
    EXPECT_EQ(SplitAtText(QStringLiteral("a=b=c"), QStringLiteral("="), true, true),
              QStringLiteral("a"));
    EXPECT_EQ(SplitAtText(QStringLiteral("a=b=c"), QStringLiteral("="), false, true),
              QStringLiteral("b=c"));
    EXPECT_EQ(SplitAtText(QStringLiteral("abc"), QStringLiteral("="), true, true), QString());
    EXPECT_EQ(SplitAtText(QStringLiteral("abc"), QStringLiteral("="), true, false),
              QStringLiteral("abc"));
    // Replacing goes on over its own result: "aaaa", "aaa", "aa", "a". A single pass would end at
    // "aa".
    EXPECT_EQ(
        ReplaceText(QStringLiteral("aaaa"), QStringLiteral("aa"), QStringLiteral("a"), false, true),
        QStringLiteral("a"));
    EXPECT_EQ(ReplaceText(QStringLiteral("x\"y\""), QStringLiteral("\""), QStringLiteral("'"),
                          false, true),
              QStringLiteral("x'y'"));
    // Here the fourth argument ignores case, so "X" matches "x", and the false after it stops
    // after the first hit, which leaves the last "x" alone.
    EXPECT_EQ(
        ReplaceText(QStringLiteral("aXbx"), QStringLiteral("x"), QStringLiteral("-"), true, false),
        QStringLiteral("a-bx"));
    // A replacement holding the sought text ends instead of growing for ever.
    EXPECT_EQ(
        ReplaceText(QStringLiteral("a.b"), QStringLiteral("."), QStringLiteral(".."), false, true),
        QStringLiteral("a..b"));
}
