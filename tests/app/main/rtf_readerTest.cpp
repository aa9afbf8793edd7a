#include "rtf_reader.h"

#include <gtest/gtest.h>

// Expected texts as the release-note format defines them: control words \par, \b, \'hh in
// the ANSI code page 1252, \uN with \ucN fallback characters, \* destinations.
TEST(readRtf, TextAndFormatsOfTheReleaseNotes)
{
    const struct
    {
        const char *why;
        QByteArray rtf;
        QString html;
    } cases[] = {
        {"fonts skipped, bold and paragraph",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hallo \\b Welt\\b0 !\\par Zeile 2}",
         QStringLiteral("Hallo <b>Welt</b>!<br>\nZeile 2")},
        {"hex escapes in code page 1252", "{\\rtf1 Gr\\'fc\\'dfe \\'80}",
         QString::fromUtf8("Grüße €")},
        {"unicode with its fallback character", "{\\rtf1\\uc1 \\u8364? Euro}",
         QString::fromUtf8("€ Euro")},
        {"negative value is the upper half", "{\\rtf1\\uc1 \\u-3913?}", QString(QChar(0xF0B7))},
        {"a lone surrogate is replaced", "{\\rtf1\\uc1 \\u-10179?}", QString(QChar(0xFFFD))},
        {"HTML is escaped", "{\\rtf1 a<b & \"c\">}",
         QStringLiteral("a&lt;b &amp; &quot;c&quot;&gt;")},
        {"optional destination skipped", "{\\rtf1 {\\*\\generator Foo 1.0;}Text}",
         QStringLiteral("Text")},
        {"picture skipped", "{\\rtf1 {\\pict\\pngblip 89504e47}Bild}", QStringLiteral("Bild")},
        {"escaped braces and backslash", "{\\rtf1 \\{a\\}\\\\}", QStringLiteral("{a}\\")},
        {"italic inside a group ends with it", "{\\rtf1 {\\i schr\\'e4g} gerade}",
         QString::fromUtf8("<i>schräg</i> gerade")},
        {"tab", "{\\rtf1 a\\tab b}", QStringLiteral("a&#9;b")},
        {"unbalanced groups", "{\\rtf1 {{{{ Text", QStringLiteral(" Text")},
        {"cut hex escape", "{\\rtf1 x\\'f", QStringLiteral("x")},
        {"control word without end", "{\\rtf1 x\\", QStringLiteral("x")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const TRtfText t = readRtf(c.rtf);
        EXPECT_TRUE(t.IstRtf);
        EXPECT_EQ(t.Html, c.html);
    }
}

TEST(readRtf, HostileFilesStayWithinLimits)
{
    // 100000 nested groups around one word: the nesting limit ignores the deeper braces.
    const QByteArray tief =
        "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}";
    EXPECT_EQ(readRtf(tief).Html, QStringLiteral("x"));
    // An overlong control word and number are cut, not grown.
    const QByteArray lang = "{\\rtf1 \\" + QByteArray(100000, 'a') + "123456789012345678 y}";
    EXPECT_EQ(readRtf(lang).Html, QStringLiteral("y"));
    // Output is limited even when the input is all text.
    const QByteArray gross = "{\\rtf1 " + QByteArray(6 * 1024 * 1024, 'z') + "}";
    EXPECT_EQ(readRtf(gross).Html.size(), 4 * 1024 * 1024);
}

TEST(readRtf, PlainTextIsShownAsIt)
{
    const TRtfText t = readRtf("Version 4.10\r\nNeu: <Suche>\n");
    EXPECT_FALSE(t.IstRtf);
    EXPECT_EQ(t.Html, QStringLiteral("Version 4.10\r<br>\nNeu: &lt;Suche&gt;<br>\n"));
}
