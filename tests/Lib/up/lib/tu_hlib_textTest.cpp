/*
 * Checks the text, number and byte helpers of tu_hlib.h, mostly with tables of input and expected
 * output. Several helpers change their argument: the token readers return the front part and leave
 * the rest in the variable, so the order of calls decides what comes next. Joining and escaping
 * are tested together with their reverse, because a value must survive the round trip whatever it
 * holds. Byte texts are read as Windows-1252, which the last test checks for all three ways of
 * turning bytes into text.
 */
#include "Either.h"
#include "tu_hlib.h"

#include <QObject>

#include <gtest/gtest.h>

TEST(tuHlibText, ConvertsNumbersWithDefaults)
{
    // Blanks, tabs and line ends are trimmed only at the ends, so "4 2" gives the default.
    // 2147483648 is one above the 32-bit range and gives the default too, while the smallest value
    // is still accepted. "$" introduces hexadecimal digits.
    const struct
    {
        const char *text;
        int def;
        int expected;
    } ints[] = {
        {" 42 ", 0, 42},
        {"4x", 7, 7},
        {"", 3, 3},
        {"-17", 0, -17},
        {"\t+5\r\n", 0, 5},
        {"2147483648", 9, 9},
        {"-2147483648", 0, INT32_MIN},
        {"$FF", 0, 255},
        {"4 2", 1, 1},
    };
    for (const auto &c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToIntDefTrim(QString::fromUtf8(c.text), c.def), c.expected);
    }
    // Only the low byte is kept: 300 - 256 = 44. The default is used for text that is no number,
    // not for a number that is too large.
    EXPECT_EQ(StrToByteDefTrim(QStringLiteral("300"), 1), 44);
    EXPECT_EQ(StrToByteDefTrim(QStringLiteral("x"), 9), 9);

    // Comma and point both serve as the decimal sign, so neither can group thousands: "1.234,5"
    // holds two of them and gives the default. Truncation goes toward zero, -12.9 to -12.
    const struct
    {
        const char *text;
        bool truncate;
        double def;
        double expected;
    } floats[] = {
        {"12,5", false, 0, 12.5},   {"12.5", false, 0, 12.5}, {"1.234,5", false, -1, -1},
        {"12.9", true, 0, 12},      {"-12.9", true, 0, -12},  {"abc", false, 3.5, 3.5},
        {" 7 ", false, 0, 7},       {"", false, 2, 2},        {"1e3", false, 0, 1000},
        {"1,234,5", false, -1, -1}, {",5", false, 0, 0.5},
    };
    for (const auto &c : floats) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(StrToFloatDefSep(QString::fromUtf8(c.text), c.truncate, c.def),
                         c.expected);
    }
    // The argument order of the callers that pass the default first.
    EXPECT_DOUBLE_EQ(StrToFloatDefSep(QStringLiteral("x"), 4.0, false), 4.0);

    EXPECT_EQ(HexStrToInt(QStringLiteral("ff")), 255u);
    EXPECT_EQ(HexStrToInt(QStringLiteral("FF")), 255u);
    EXPECT_EQ(HexStrToInt(QStringLiteral("1 2")), 0x102u); // a blank counts as digit 0
    // Only the last eight digits fit into 32 bits; the leading 1 is shifted out.
    EXPECT_EQ(HexStrToInt(QStringLiteral("123456789")), 0x23456789u);
    EXPECT_TRUE(IsDigitsOnly(QStringLiteral(" 0123 ")));
    EXPECT_FALSE(IsDigitsOnly(QStringLiteral("  ")));
    EXPECT_FALSE(IsDigitsOnly(QStringLiteral("12a")));
    EXPECT_TRUE(IsEmptyStr(QStringLiteral(" \t\r\n")));
    EXPECT_FALSE(IsEmptyStr(QStringLiteral(" x ")));
}

TEST(tuHlibText, RoundsHalfAwayFromZeroOnTheDecimalText)
{
    // 1.005 is stored as slightly less than that, so rounding the binary value would give 1.00.
    // Working on the decimal text gives 1.01. A digit count of -1 leaves the value alone, and mode
    // 1 takes 1.234 to 1.25 where two plain decimals would be 1.23.
    const struct
    {
        int digits;
        int mode;
        double value;
        double expected;
    } cases[] = {
        {2, 0, 2.345, 2.35}, {2, 0, -2.345, -2.35},     {0, 0, 9.5, 10},
        {2, 1, 1.234, 1.25}, {-1, 0, 1.23456, 1.23456}, {1, 0, 99.96, 100.0},
        {2, 0, 1.005, 1.01}, {3, 0, 2.0, 2.0},          {0, 0, -0.5, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.digits << " " << c.mode << " " << c.value);
        EXPECT_DOUBLE_EQ(RoundDecimals(c.digits, c.mode, c.value), c.expected);
    }
}

TEST(tuHlibText, ExtractsTokens)
{
    // Without a separator the whole text is the token and the variable ends up empty, so a loop
    // that runs until it is empty comes to an end.
    const struct
    {
        const char *input;
        const char *separator;
        const char *token;
        const char *rest;
    } cases[] = {
        {"a;b;c", ";", "a", "b;c"}, {"abc", ";", "abc", ""},   {"", ";", "", ""},
        {";x", ";", "", "x"},       {"a::b", "::", "a", ":b"}, // only one separator character goes
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        QString var = QString::fromUtf8(c.input);
        EXPECT_EQ(ExtractToken(var, QString::fromUtf8(c.separator)), QString::fromUtf8(c.token));
        EXPECT_EQ(var, QString::fromUtf8(c.rest));
    }
}

TEST(tuHlibText, JoinsAndSplitsEscapedValues)
{
    // A separator follows each value, the last one too. Inside a value ";" becomes a backslash and
    // "~", so the separator character itself never appears in the escaped text.
    const QString joined = JoinValues({1, true, QStringLiteral("x;y")}, QStringLiteral(";"), true);
    EXPECT_EQ(joined, QStringLiteral("1;1;x\\~y;"));
    // The shifted value is 2 to the power of 40 and shows that 64-bit numbers aren't cut. With "|"
    // as separator only the backslash in the last value needs escaping.
    EXPECT_EQ(JoinValues({std::int64_t(1) << 40, false, 'c', QStringLiteral("a\\b")},
                         QStringLiteral("|"), true),
              QStringLiteral("1099511627776|0|c|a\\\\b|"));
    EXPECT_EQ(JoinValues({}, QStringLiteral(";"), false), QString());
    EXPECT_EQ(JoinValues({qint64(-7), std::int64_t(8), 9u, 2.5}, QStringLiteral(","), false),
              QStringLiteral("-7,8,9,2.5,"));

    QString var = joined;
    EXPECT_EQ(ExtractTokenEsc(var, QStringLiteral(";"), true), QStringLiteral("1"));
    EXPECT_EQ(ExtractTokenEsc(var, QStringLiteral(";"), true), QStringLiteral("1"));
    EXPECT_EQ(ExtractTokenEsc(var, QStringLiteral(";"), true), QStringLiteral("x;y"));
    // The closing separator went with the third token, so nothing is left that could be read as a
    // fourth, empty value.
    EXPECT_TRUE(var.isEmpty());

    // Round trip of awkward values.
    const QString awkward = QStringLiteral("\\;~\\~;;");
    QString line = JoinValues({awkward}, QStringLiteral(";"), true);
    EXPECT_EQ(ExtractTokenEsc(line, QStringLiteral(";"), true), awkward);
}

TEST(tuHlibText, EscapesAndUnescapes)
{
    EXPECT_EQ(EscapeChar(QStringLiteral("a;b\\c"), u'\\', u';', u'~'),
              QStringLiteral("a\\~b\\\\c"));
    // A single escape character at the end of the text is read as the separator.
    EXPECT_EQ(UnescapeChar(QStringLiteral("a\\~b\\\\c\\"), u'\\', u';'), QStringLiteral("a;b\\c;"));
    // The letter after the backslash is looked up in "rn" and replaced by the character at the
    // same place in the second list. A doubled backslash gives one backslash, so the "n" behind it
    // stays a letter. Unknown pairs and a backslash at the end are kept as they are.
    const struct
    {
        const char *in;
        const char *out;
    } cases[] = {
        {"a\\r\\nb", "a\r\nb"}, {"\\x", "\\x"}, {"\\\\n", "\\n"}, {"end\\", "end\\"}, {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UnescapeChars(QString::fromUtf8(c.in), u'\\', QStringLiteral("rn"),
                                QStringLiteral("\r\n")),
                  QString::fromUtf8(c.out));
    }
}

TEST(tuHlibText, PadsAlignsAndReplaces)
{
    // Text that is too long is cut at the right, even when padding on the left: 12345 keeps 123,
    // not 345.
    EXPECT_EQ(PadLeft(QStringLiteral("12345"), u'0', 3), QStringLiteral("123"));
    EXPECT_EQ(PadLeft(QStringLiteral("7"), u'0', 3), QStringLiteral("007"));
    EXPECT_EQ(PadRight(QStringLiteral("ab"), u' ', 4), QStringLiteral("ab  "));
    EXPECT_EQ(PadRight(QStringLiteral("abcdef"), u' ', 4), QStringLiteral("abcd"));
    // Alignment 0 is left, 1 centred and 2 right. With true the blanks around the text are removed
    // first, so " ab " is centred as two characters in six.
    EXPECT_EQ(FormatAligned(QStringLiteral(" ab "), 1, 6, true), QStringLiteral("  ab  "));
    EXPECT_EQ(FormatAligned(QStringLiteral("ab"), 2, 5, false), QStringLiteral("   ab"));
    EXPECT_EQ(FormatAligned(QStringLiteral("abcdef"), 0, 3, true), QStringLiteral("abc"));
    EXPECT_EQ(ReplaceUmlauts(QStringLiteral("Größe \"Ä\"")), QStringLiteral("Groesse 'Ae'"));
    // The sharp s stays a single character, where Qt's own toUpper would make SS of it.
    EXPECT_EQ(UpperStr(QStringLiteral("straße äöü é")), QStringLiteral("STRAßE ÄÖÜ É"));

    QString s = QStringLiteral("a-b-c");
    ReplaceCharInPlace(s, u'-', u'+');
    EXPECT_EQ(s, QStringLiteral("a+b+c"));
    // Each hit replaces one character, not the whole search text, and an empty replacement becomes
    // a blank: the first dot of each pair turns into a blank and the second stays.
    s = QStringLiteral("x..y..z");
    ReplaceEachChar(s, QStringLiteral(".."), QString());
    EXPECT_EQ(s, QStringLiteral("x .y .z"));
    s = QStringLiteral("aaa");
    ReplaceEachChar(s, QStringLiteral("a"), QStringLiteral("a")); // would never end: left alone
    EXPECT_EQ(s, QStringLiteral("aaa"));

    // Positions count from 1, so 2 is the last character of "ab". Outside the text come the
    // default or, from CharCodeAt, 0.
    EXPECT_EQ(CharAtDef(QStringLiteral("ab"), 2, u'?'), QChar(u'b'));
    EXPECT_EQ(CharAtDef(QStringLiteral("ab"), 3, u'?'), QChar(u'?'));
    EXPECT_EQ(CharCodeAt(QStringLiteral("ab"), 1), 'a');
    EXPECT_EQ(CharCodeAt(QStringLiteral("ab"), 0), 0);
    // The second argument is the highest index, not the length, so 4 covers all five bytes. With 0
    // as end mark the text stops at the zero byte; with -1 there is no end mark and the zero
    // becomes part of the text.
    const char raw[5] = {'a', 'b', 0, 'c', 'd'};
    EXPECT_EQ(CharArrayToStr(raw, 4, 0), QStringLiteral("ab"));
    EXPECT_EQ(CharArrayToStr(raw, 4, -1), QString::fromLatin1(raw, 5));
    EXPECT_EQ(BufToStr("\xE4x", 2), QStringLiteral("äx"));
    // False writes the highest bit first, true the lowest.
    EXPECT_EQ(IntToBitStr(0b1101, 4, false), QStringLiteral("1101"));
    EXPECT_EQ(IntToBitStr(0b1101, 4, true), QStringLiteral("1011"));
    TCharSet set;
    // The set is stored in words of 32 bits: "A" is 65, so it is bit 1 of word 2, and "B" would be
    // bit 2 of the same word.
    set.Words[65 / 32] |= 1u << (65 % 32);
    EXPECT_TRUE(BitInSet('A', set));
    EXPECT_FALSE(BitInSet('B', set));
    EXPECT_EQ(SetOrClearBits(0b1010, 0b0110, true), 0b1110u);
    EXPECT_EQ(SetOrClearBits(0b1010, 0b0110, false), 0b1000u);
}

TEST(tuHlibText, JoinsListsAndHosts)
{
    EXPECT_EQ(AppendWithBlank(QString(), QStringLiteral("b")), QStringLiteral("b"));
    EXPECT_EQ(AppendWithBlank(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a b"));
    EXPECT_EQ(JoinNonEmpty(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral(", ")),
              QStringLiteral("a, b"));
    const QStringList list = {QStringLiteral("Eins"), QStringLiteral("zwei")};
    // Both calls ignore case, with the flag set and without it.
    EXPECT_EQ(IndexOfText(QStringLiteral("ZWEI"), list, true), 1);
    EXPECT_EQ(IndexOfText(QStringLiteral("eins"), list, false), 0);
    EXPECT_EQ(IndexOfText(QStringLiteral("drei"), list, false), -1);

    // One object serves all three calls, so the port 8080 of the first must be overwritten with 0
    // when a later text has no usable port.
    THostPort hp;
    SplitHostPort(QStringLiteral("example.org:8080"), hp);
    EXPECT_EQ(hp.Host, QStringLiteral("example.org"));
    EXPECT_EQ(hp.Port, 8080);
    SplitHostPort(QStringLiteral(":80"), hp); // ":" must stand at position 2 or later
    EXPECT_EQ(hp.Host, QStringLiteral(":80"));
    EXPECT_EQ(hp.Port, 0);
    SplitHostPort(QStringLiteral("h:xy"), hp);
    EXPECT_EQ(hp.Host, QStringLiteral("h"));
    EXPECT_EQ(hp.Port, 0);
}

TEST(tuHlibText, SwapsBytesAndKeepsSizedBuffers)
{
    EXPECT_EQ(SwapLong(0x11223344u), 0x44332211u);
    EXPECT_EQ(SwapWord(0x1122u), 0x2211u);
    // Evaluated while compiling, so SwapLong must stay constexpr.
    static_assert(SwapLong(SwapLong(0xA1B2C3D4u)) == 0xA1B2C3D4u);

    EXPECT_EQ(AllocSizedBuffer(0), nullptr);
    // The size can be asked from the pointer alone, so the buffer has to go back through
    // FreeSizedBuffer rather than free or delete.
    void *b = AllocSizedBuffer(10);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SizedBufferSize(b), 10);
    char data[6] = "hello";
    // Source and target share three bytes. Copying from front to back would repeat the first
    // letter and give "hhhhh".
    MoveBytes(data, data + 1, 4); // overlapping
    EXPECT_EQ(QByteArray(data, 5), QByteArray("hhell"));
    FreeSizedBuffer(b);
    FreeSizedBuffer(nullptr);

    EXPECT_EQ(IIfStr(true, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a"));
    EXPECT_EQ(IIfInt(false, 1, 2), 2);
    EXPECT_DOUBLE_EQ(IIfFloat(true, 1.5, 2.5), 1.5);
}

TEST(tuHlibText, ReachesPropertiesByName)
{
    QObject owner;
    // The parent owns its children, so both objects are deleted together with owner.
    auto *a = new QObject(&owner);
    a->setObjectName(QStringLiteral("panel"));
    auto *deep = new QObject(a);
    deep->setObjectName(QStringLiteral("edName"));
    EXPECT_EQ(FindComponentDeep(&owner, QStringLiteral("edName")), deep);
    EXPECT_EQ(FindComponentDeep(&owner, QStringLiteral("missing")), nullptr);
    EXPECT_EQ(GetStrPropByName(deep, "objectName"), QStringLiteral("edName"));
    EXPECT_TRUE(SetStrPropByName(deep, "objectName", QStringLiteral("x")));
    // QObject::setProperty would add an unknown name as a dynamic property. Reading it back as
    // empty in the next check shows that none was left behind.
    EXPECT_FALSE(SetStrPropByName(deep, "noSuchProperty", QStringLiteral("x")));
    EXPECT_EQ(GetStrPropByName(deep, "noSuchProperty"), QString());
    EXPECT_EQ(GetPublishedFieldNames(QObject::staticMetaObject),
              QStringList{QStringLiteral("objectName")});
}

TEST(tuHlibText, ConvertsWindows1252)
{
    // Byte 0x81 has no character in Windows-1252. It maps to the code point of the same number, so
    // it survives the way back, while a character outside the code page becomes "?".
    const QByteArray bytes("\x80\xE4\x9F\x81", 4);
    const QString text = AnsiToStr(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€äŸ\xC2\x81"));
    EXPECT_EQ(StrToAnsi(text), bytes);
    EXPECT_EQ(StrToAnsi(QStringLiteral("Ω")), QByteArray("?"));
}

TEST(tuHlibText, MakesFileNamesAndAddressesSafe)
{
    // A replaced character becomes "!" and its code in two hexadecimal digits. The "!" is itself
    // replaced by !21, so two different names can't end up the same through it.
    EXPECT_EQ(EscapeDateiname(QStringLiteral("a/b:c\"d*e?f|g<h>i\\j k!")),
              QStringLiteral("a!2Fb!3Ac!22d!2Ae!3Ff!7Cg!3Ch!3Ei!5Cj!20k!21"));
    EXPECT_EQ(EscapeDateiname(QStringLiteral("Müller-1.ddd")), QStringLiteral("M!FCller-1.ddd"));
    // Leading zeros go only if the text is a valid address: 256 is out of range, so that text
    // comes back unchanged, as does a host name.
    EXPECT_EQ(NormalisiereIPAdresse(QStringLiteral("010.001.000.255")),
              QStringLiteral("10.1.0.255"));
    EXPECT_EQ(NormalisiereIPAdresse(QStringLiteral("10.1.0.256")), QStringLiteral("10.1.0.256"));
    EXPECT_EQ(NormalisiereIPAdresse(QStringLiteral("host.example")),
              QStringLiteral("host.example"));
    EXPECT_TRUE(IstIPAdresseLeer(QStringLiteral("000.0.00.0")));
    EXPECT_TRUE(IstIPAdresseLeer(QString()));
    EXPECT_FALSE(IstIPAdresseLeer(QStringLiteral("0.0.0.1")));

    // A line break inside an entry starts a new line, blanks at the end vanish, and a word longer
    // than the width is cut hard: 12 letters at width 9 give 9 and 3.
    QStringList lines = {QStringLiteral("eins zwei drei vier   "),
                         QStringLiteral("kurz\nabcdefghijkl")};
    WrapLines(lines, 9);
    // "eins zwei" fills the width exactly: the blank just behind the limit is the cut.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("eins zwei"), QStringLiteral("drei vier"),
                                  QStringLiteral("kurz"), QStringLiteral("abcdefghi"),
                                  QStringLiteral("jkl")}));
}

TEST(tuHlibText, WrapsBeforeTheLimit)
{
    // "ab cdefgh" has 9 characters, one more than allowed, so the cut goes back to the blank after
    // "ab". The same happens to "cdefgh ij".
    QStringList lines = {QStringLiteral("ab cdefgh ij")};
    WrapLines(lines, 8);
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("ab"), QStringLiteral("cdefgh"), QStringLiteral("ij")}));
}

TEST(tu_hlib, ByteTextsAreWindows1252)
{
    // Code points from the Windows-1252 table (Unicode's mapping file CP1252.TXT).
    const struct
    {
        char byte;
        char16_t code;
    } cases[] = {
        {'\x80', 0x20AC}, // euro sign
        {'\x8A', 0x0160}, // S with caron
        {'\x8C', 0x0152}, // ligature OE
        {'\x8E', 0x017D}, // Z with caron
        {'\x91', 0x2018}, // left single quotation mark
        {'\x92', 0x2019}, // right single quotation mark
        {'\x93', 0x201C}, // left double quotation mark
        {'\x94', 0x201D}, // right double quotation mark
        {'\x9A', 0x0161}, // s with caron
        {'\x9C', 0x0153}, // ligature oe
        {'\x9E', 0x017E}, // z with caron
        {'\x9F', 0x0178}, // Y with diaeresis
        {'\xE4', 0x00E4}, // a with diaeresis
        {'\xDF', 0x00DF}, // sharp s
        {'A', 0x0041},
    };
    for (const auto &c : cases) {
        // Cast to unsigned first, because a signed char would show 0x80 as -128 in the trace.
        SCOPED_TRACE(int(static_cast<unsigned char>(c.byte)));
        // The "x" behind the tested byte shows that the byte gives exactly one character and
        // doesn't swallow its neighbour. The zero is the end mark for the first of the three
        // calls.
        const char raw[3] = {c.byte, 'x', 0};
        const QString expected = QString(QChar(c.code)) + u'x';
        EXPECT_EQ(CharArrayToStr(raw, 2, 0), expected);
        // The view carries its own length of two bytes, so no end mark is needed.
        EXPECT_EQ(CharArrayToStr(QByteArrayView(raw, 2), -1), expected);
        EXPECT_EQ(BufToStr(raw, 2), expected);
    }
}
