// The values, groups, text form and reader of the remote calls. Expected texts are written out
// by hand from the wire format (escapes, number forms); doubles are compared by their bits.
#include "un_netrpc.h"

#include "NetTestSupport.h"
#include "tu_hlib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

/** A reader of a text given in one piece. */
class TextReader final : public TNetRPCStructClass
{
public:
    explicit TextReader(QByteArray text) : m_text(std::move(text)) {}

protected:
    // Hands out one character per call. False tells the base class that the input has ended, which
    // is how the damaged streams below that just stop are noticed; c is then left unchanged.
    bool Read(char &c) override
    {
        if (m_pos >= m_text.size())
            return false;
        c = m_text[m_pos++];
        return true;
    }

private:
    QByteArray m_text;
    qsizetype m_pos = 0;
};

// Comparing with == would take -0.0 for 0.0 and would never find a NaN equal to itself; the bits
// tell both apart. Copying with memcpy avoids reading a double through a pointer of another type,
// which is undefined.
std::uint64_t Bits(double d)
{
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

double FromBits(std::uint64_t b)
{
    double d;
    std::memcpy(&d, &b, sizeof d);
    return d;
}

} // namespace

TEST(TNetRPCGroupClass, WritesTheDocumentedTextForm)
{
    TNetRPCGroupClass p(QStringLiteral("P"));
    p.Fields().SetField(QStringLiteral("ID"), QStringLiteral("12"));
    p.Fields().SetField(QStringLiteral("Type"), QStringLiteral("ZIRIRE"));
    // The group takes over the new child and returns a plain pointer to it, which is usable as
    // long as the parent keeps the child.
    auto *job = p.Groups().Add(std::make_unique<TNetRPCGroupClass>(QStringLiteral("Job")));
    job->Fields().AddInteger(QStringLiteral("JobID"), 7);
    // Fields follow the group name on one line, and a string field carries no type. Each child
    // starts on a new line, indented by a tab per level, and a closing parenthesis stands on a
    // line of its own at its group's indentation.
    EXPECT_EQ(p.ToText(),
              QByteArray("(P ID='12' Type='ZIRIRE'\r\n\t(Job JobID:INTEGER=7\r\n\t)\r\n)"));
}

TEST(TNetRPCFieldClass, WritesEachValueForm)
{
    // A control byte up to 25 becomes a caret and the letter that many places after A: 0 gives ^A,
    // 13 gives ^N, 25 gives ^Z. There is no letter left for 26, so 26 to 31 use the decimal form,
    // as does the high byte 0xE4, 228. Quotes, ampersand and caret get an ampersand in front. A
    // binary value has its length where other values have a type name, so two bytes give N:2.
    const struct
    {
        const char *why;
        std::function<void(TNetRPCFieldClass &)> set;
        QByteArray text;
    } cases[] = {
        {"integer unquoted", [](auto &f) { f.SetAsInteger(-5); }, " N:INTEGER=-5"},
        {"float as bits", [](auto &f) { f.SetAsFloat(1.0); }, " N:FLOAT='$3FF0000000000000'"},
        {"apostrophe", [](auto &f) { f.SetAsString(QStringLiteral("a'b")); }, " N='a&'b'"},
        {"control bytes", [](auto &f) { f.SetAsBytes(QByteArray("\0\r\x19", 3)); }, " N='^A^N^Z'"},
        {"high byte", [](auto &f) { f.SetAsBytes("\xE4"); }, " N='&#228;'"},
        {"byte 26 and 31", [](auto &f) { f.SetAsBytes("\x1A\x1F"); }, " N='&#26;&#31;'"},
        {"quote amp caret", [](auto &f) { f.SetAsBytes("\"&^"); }, " N='&\"&&&^'"},
        {"nil", [](auto &) {}, " N:NIL=''"},
        {"binary", [](auto &f) { f.SetAsBinary(QByteArray("\x00z", 2)); }, " N:2='^Az'"},
        {"datetime bits", [](auto &f) { f.SetAsDateTime(25569.5); },
         " N:DATETIME='$40D8F86000000000'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TNetRPCGroupClass g(QStringLiteral("G"));
        c.set(*g.Fields().Add(QStringLiteral("N")));
        EXPECT_EQ(g.ToText(), "(G" + c.text + "\r\n)");
    }
}

TEST(TNetRPCStructClass, EveryValueTypeRoundTrips)
{
    // These are values a decimal text could easily lose: the sign of zero, the smallest denormal,
    // infinity, and a NaN with an extra bit set. The bit form has to bring each back exactly.
    const double floats[] = {1.0,
                             -0.0,
                             0.1,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::infinity(),
                             FromBits(0x7FF8000000000001ull)};
    // Holds each byte value once, so one field exercises the plain characters and all the escapes,
    // including the quotes that would otherwise end the value.
    QByteArray allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes.append(char(b));
    TNetRPCGroupClass root(QStringLiteral("S"));
    for (int i = 0; i < int(std::size(floats)); ++i)
        root.Fields().Add(QStringLiteral("F%1").arg(i))->SetAsFloat(floats[i]);
    root.Fields()
        .Add(QStringLiteral("D"))
        ->SetAsDateTime(EncodeDateTime(2009, 12, 31, 23, 59, 1, 7));
    // The smallest 32-bit integer has no positive counterpart: a reader that gathers 2147483648 in
    // 32 bits and negates it afterwards would overflow.
    root.Fields().AddInteger(QStringLiteral("I"), std::numeric_limits<std::int32_t>::min());
    root.Fields().Add(QStringLiteral("T"))->SetAsBytes(allBytes);
    root.Fields().Add(QStringLiteral("B"))->SetAsBinary(allBytes + allBytes);
    root.Fields().Add(QStringLiteral("Empty"))->SetAsBinary(QByteArray());
    auto *child = root.Groups().Add(std::make_unique<TNetRPCGroupClass>(QStringLiteral("Sub")));
    child->Fields().SetField(QStringLiteral("x"), QStringLiteral("y z"));

    TextReader reader(root.ToText());
    ASSERT_TRUE(reader.ReadStruct());
    const TNetRPCGroupClass *back = reader.Root();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name(), QStringLiteral("S"));
    for (int i = 0; i < int(std::size(floats)); ++i) {
        const auto *f = back->Fields().FieldByName(QStringLiteral("F%1").arg(i));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->GetValueType(), NetRPCTypeFloat);
        EXPECT_EQ(Bits(f->GetAsFloat()), Bits(floats[i])) << i;
    }
    // The field was written as D, so finding it as d shows that the lookup ignores case.
    const auto *d = back->Fields().FieldByName(QStringLiteral("d"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetValueType(), NetRPCTypeDateTime);
    EXPECT_EQ(Bits(d->GetAsFloat()), Bits(EncodeDateTime(2009, 12, 31, 23, 59, 1, 7)));
    EXPECT_EQ(back->Fields().GetInteger(QStringLiteral("I"), 0),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(back->Fields().FieldByName(QStringLiteral("T"))->GetAsBytes(), allBytes);
    const auto *b = back->Fields().FieldByName(QStringLiteral("B"));
    EXPECT_EQ(b->GetValueType(), NetRPCTypeBinary);
    // The length comes from the text in place of a type name: 256 bytes twice make 512. It counts
    // bytes of the value, not the longer escaped text.
    EXPECT_EQ(b->DeclaredLength(), 512);
    EXPECT_EQ(b->GetBinary()->Data(), allBytes + allBytes);
    EXPECT_EQ(back->Fields().FieldByName(QStringLiteral("Empty"))->GetBinary()->Data(),
              QByteArray());
    ASSERT_EQ(back->Groups().Count(), 1);
    EXPECT_EQ(back->Groups().Item(0)->Fields().FieldByName(QStringLiteral("x"))->GetAsString(),
              QStringLiteral("y z"));
}

TEST(TNetRPCStructClass, ReadsTheSameTreeByteByByte)
{
    TNetRPCGroupClass root(QStringLiteral("S"));
    // The value lengths run from 0 to 49 and the fill bytes change with i, so the groups differ in
    // size and in the escapes they need. The empty Leaf groups add a further level.
    for (int i = 0; i < 50; ++i) {
        auto *g =
            root.Groups().Add(std::make_unique<TNetRPCGroupClass>(QStringLiteral("G%1").arg(i)));
        g->Fields().AddInteger(QStringLiteral("n"), i * 1000 - 7);
        g->Fields().Add(QStringLiteral("t"))->SetAsBytes(QByteArray(i, char(i * 5)));
        g->Fields().Add(QStringLiteral("b"))->SetAsBinary(QByteArray(i, char(255 - i)));
        g->Groups().Add(std::make_unique<TNetRPCGroupClass>(QStringLiteral("Leaf")));
    }
    const QByteArray text = root.ToText();
    TNetRPCStructClass reader;
    // BeginRead comes before the first character and EndRead after the last. The step has to stay
    // Continue until the root's closing parenthesis, which is the last byte of the text; the check
    // at the top of the loop catches a reader that finishes sooner.
    reader.BeginRead();
    TNetRPCStructClass::Step step = TNetRPCStructClass::Step::Continue;
    for (qsizetype i = 0; i < text.size(); ++i) {
        ASSERT_EQ(step, TNetRPCStructClass::Step::Continue) << "ended early at " << i;
        step = reader.Feed(text[i]);
    }
    // EndRead is told whether the root group was completed. Writing the tree again and comparing
    // the texts then checks names, types, values and order in one go.
    EXPECT_TRUE(reader.EndRead(step == TNetRPCStructClass::Step::Done));
    ASSERT_NE(reader.Root(), nullptr);
    EXPECT_EQ(reader.Root()->ToText(), text);

    // In one block the reader takes runs of value characters at once: the same tree.
    TNetRPCStructClass whole;
    whole.BeginRead();
    qsizetype used = 0;
    // FeedBlock reports in used how many bytes it took. Here that is the whole text, since nothing
    // follows the root group.
    step = whole.FeedBlock(text.constData(), text.size(), used);
    EXPECT_EQ(step, TNetRPCStructClass::Step::Done);
    EXPECT_EQ(used, text.size());
    EXPECT_TRUE(whole.EndRead(step == TNetRPCStructClass::Step::Done));
    EXPECT_EQ(whole.Root()->ToText(), text);
}

TEST(TNetRPCStructClass, ReadsTheDocumentedEdgeCases)
{
    NetTest::DiagnosticRecorder diagnostics;
    {
        TextReader r("(A)");
        EXPECT_TRUE(r.ReadStruct());
        EXPECT_EQ(r.Root()->Name(), QStringLiteral("A"));
        EXPECT_EQ(r.Root()->Fields().Count(), 0);
    }
    {
        // Blanks around the equals sign are skipped and don't become part of the name or the
        // value.
        TextReader r("(G NAME = 'x'\r\n)");
        ASSERT_TRUE(r.ReadStruct());
        ASSERT_EQ(r.Root()->Fields().Count(), 1);
        const auto *f = r.Root()->Fields().Item(0);
        EXPECT_EQ(f->GetValueType(), NetRPCTypeString);
        EXPECT_EQ(f->GetAsString(), QStringLiteral("x"));
    }
    {
        // NIL is written but not kept on reading: the field comes back as a string with an empty
        // value.
        TextReader r("(G N:NIL=''\r\n)");
        ASSERT_TRUE(r.ReadStruct());
        EXPECT_EQ(r.Root()->Fields().Item(0)->GetValueType(), NetRPCTypeString);
        EXPECT_EQ(r.Root()->Fields().Item(0)->GetAsString(), QString());
    }
    {
        // The declared length is an upper bound. NAME declares 4 and keeps its 2 bytes without
        // padding; SHORT declares 1, so ab is cut to a with a diagnostic, while the read as a
        // whole succeeds.
        TextReader r("(G NAME:4='ab' SHORT:1='ab'\r\n)");
        ASSERT_TRUE(r.ReadStruct());
        EXPECT_EQ(r.Root()->Fields().FieldByName(QStringLiteral("NAME"))->GetBinary()->Data(),
                  QByteArray("ab"));
        EXPECT_EQ(r.Root()->Fields().FieldByName(QStringLiteral("SHORT"))->GetBinary()->Data(),
                  QByteArray("a"));
        EXPECT_TRUE(diagnostics.Contains(QStringLiteral("binary too long")));
    }
    {
        // A known entity gives one byte, and &nbsp; gives an ordinary space. The unknown &bogus;
        // stays as written. A character number keeps its low byte: 484 - 256 = 228, which is 0xE4.
        // An ampersand before a sign such as the hyphen just yields that sign.
        TextReader r("(G a='&auml;&nbsp;&lt;&bogus;&#484;&-' b=v) c='1'\r\n)");
        ASSERT_TRUE(r.ReadStruct());
        EXPECT_EQ(r.Root()->Fields().FieldByName(QStringLiteral("a"))->GetAsBytes(),
                  QByteArray("\xE4 <&bogus;\xE4-"));
        // ")" right after an unquoted value is part of the value
        EXPECT_EQ(r.Root()->Fields().FieldByName(QStringLiteral("b"))->GetAsBytes(),
                  QByteArray("v)"));
    }
    {
        // The two fields have different types so that the binary type found below proves which one
        // the lookup returned.
        TextReader r("(G n:2=1 n:INTEGER=3\r\n)");
        ASSERT_TRUE(r.ReadStruct());
        EXPECT_EQ(r.Root()->Fields().Count(), 2); // two fields of one name; lookups find the first
        EXPECT_EQ(r.Root()->Fields().FieldByName(QStringLiteral("N"))->GetValueType(),
                  NetRPCTypeBinary);
    }
}

TEST(TNetRPCFieldClass, ReadsNumbersInEveryTextForm)
{
    NetTest::DiagnosticRecorder diagnostics;
    TNetRPCFieldClass f(QStringLiteral("f"));
    // After a dollar sign come the bits of the double in hexadecimal. Fewer than 16 digits fill
    // the low end, so $1 is the smallest denormal and not 1.0.
    EXPECT_EQ(Bits(f.GetFloatValue("$3FF0000000000000")), Bits(1.0));
    EXPECT_EQ(Bits(f.GetFloatValue("$1")), 1u);
    EXPECT_EQ(Bits(f.GetFloatValue("$123")), 0x123u);
    EXPECT_EQ(f.GetFloatValue("31/12/2009 23:59"), EncodeDateTime(2009, 12, 31, 23, 59));
    EXPECT_EQ(f.GetFloatValue("31/12/2009 23:59:58.250"),
              EncodeDateTime(2009, 12, 31, 23, 59, 58, 250));
    EXPECT_EQ(f.GetFloatValue(" 2.5 "), 2.5);
    // Has to stand before the failing conversion below: it shows that none of the forms above left
    // a diagnostic.
    EXPECT_TRUE(diagnostics.Lines().isEmpty());
    // February has no 31st, so the text fails as a date and then as a plain number. Both attempts
    // leave a diagnostic, and the result is 0.0.
    EXPECT_EQ(f.GetFloatValue("31/02/2009 10:00"), 0.0);
    EXPECT_TRUE(diagnostics.Contains(QStringLiteral("not convertable to date/time")));
    EXPECT_TRUE(diagnostics.Contains(QStringLiteral("not convertable to float")));

    TNetRPCFieldClass i(QStringLiteral("i"));
    // The field is an integer once 4 is set. The text x can't be converted, so the 4 remains and
    // the diagnostic names the field and the text.
    i.SetAsInteger(4);
    i.SetAsString(QStringLiteral("x"));
    EXPECT_EQ(i.GetAsInteger(), 4);
    EXPECT_TRUE(diagnostics.Contains(
        QStringLiteral("field 'i': string value 'x' not convertable to integer")));
    TNetRPCFieldClass s;
    s.SetAsString(QStringLiteral(" 17 "));
    EXPECT_EQ(s.GetAsInteger(), 17);
    TNetRPCFieldClass fl;
    // The fraction is cut off towards zero: -2.9 gives -2, where rounding down would give -3.
    fl.SetAsFloat(-2.9);
    EXPECT_EQ(fl.GetAsInteger(), -2);
    // An unknown type name is refused with false. A known one is accepted in lower case and with
    // blanks around it, and changes the field's type.
    EXPECT_FALSE(fl.SetValueTypeByString(QStringLiteral("WORD")));
    EXPECT_TRUE(fl.SetValueTypeByString(QStringLiteral(" binary ")));
    EXPECT_EQ(fl.GetValueType(), NetRPCTypeBinary);
}

TEST(TNetRPCFieldClass, WritesDateTimesInTheReadableForms)
{
    const double value = EncodeDateTime(2009, 1, 5, 14, 3, 0, 0);
    // Form 3 stops at the minutes, so the 7 seconds are lost. Form 4 adds the seconds but leaves
    // them out when they are zero, as for 14:03:00. Form 5 adds three digits of milliseconds, and
    // form 2 writes the plain number of days.
    const struct
    {
        int form;
        double value;
        QByteArray text;
    } cases[] = {
        {3, EncodeDateTime(2009, 1, 5, 14, 3, 7, 0), "05/01/2009 14:03"},
        {4, EncodeDateTime(2009, 1, 5, 14, 3, 7, 0), "05/01/2009 14:03:07"},
        {4, value, "05/01/2009 14:03"},
        {5, EncodeDateTime(2009, 1, 5, 14, 3, 7, 120), "05/01/2009 14:03:07.120"},
        {2, 1.5, "1.5"},
    };
    for (const auto &c : cases) {
        TNetRPCFieldClass f;
        f.SetAsDateTime(c.value);
        f.SetTextForm(c.form);
        EXPECT_EQ(f.GetAsBytes(), c.text) << c.form;
    }
}

TEST(TNetRPCGroupClass, CopiesTreesAndSharesPayloads)
{
    TNetRPCGroupClass root(QStringLiteral("S"));
    auto *call = root.Groups().Add(std::make_unique<TNetRPCGroupClass>(QStringLiteral("Call")));
    call->Fields().Add(QStringLiteral("b"))->SetAsBinary("xyz");
    auto *x = call->Groups().Add(std::make_unique<TNetRPCGroupClass>(QStringLiteral("X")));
    // With true the copy starts at the root, although it is asked of a group two levels down. Root
    // holds the copied tree, and Group points at the copy of X inside it.
    const TNetRPCTreeCopy whole = x->CopyTree(true);
    EXPECT_EQ(whole.Root->Name(), QStringLiteral("S"));
    EXPECT_EQ(whole.Group->Name(), QStringLiteral("X"));
    EXPECT_EQ(whole.Group->Parent()->Name(), QStringLiteral("Call"));
    // With false only the group itself and what is below it are copied. The copy is its own root
    // and has no parent.
    const TNetRPCTreeCopy own = call->CopyTree(false);
    EXPECT_EQ(own.Root.get(), own.Group);
    EXPECT_EQ(own.Root->Parent(), nullptr);
    // Compares the payloads themselves, not their bytes: the copied field refers to the same
    // binary data as the original.
    EXPECT_EQ(own.Root->Fields().Item(0)->GetBinary(), call->Fields().Item(0)->GetBinary());
    EXPECT_EQ(own.Root->ToText(), call->ToText());
}

TEST(TNetRPCStructClass, RefusesDamagedStreamsWithItsDiagnostic)
{
    // Forty groups, each opened inside the one before and none closed. The nesting limit has to
    // stop the reader before the text runs out.
    const QByteArray deep = QByteArray(40, '(').replace("(", "(a ");
    // Each text breaks one rule. The huge length has 23 digits, more than 64 bits can hold, while
    // 900000000000 does fit and is refused for its size although only one byte follows.
    const struct
    {
        const char *why;
        QByteArray text;
        const char *diagnostic;
    } cases[] = {
        {"unclosed group", "(S (P a='1'", "state 20 lineno 1 line '(S (P a='1''"},
        {"byte soup", "\x01\xFF(", "state 0"},
        {"bad entity", "(S a='&ab1'", "must be alpha"},
        {"bad character number", "(S a='&#1x'", "must be numeric"},
        {"bad control", "(S a='^1'", "control charater failure"},
        {"huge length", "(S a:99999999999999999999999='x')", "binary size"},
        {"lying binary size", "(S a:900000000000='x')", "binary size"},
        {"nesting too deep", deep, "limit exceeded: groups"},
        {"name start digit", "(1)", "state 10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // A new recorder for each case keeps a message of an earlier text from satisfying the
        // checks. It is created before the reader, so it is still listening when the reader goes.
        NetTest::DiagnosticRecorder diagnostics;
        TextReader r(c.text);
        EXPECT_FALSE(r.ReadStruct());
        EXPECT_TRUE(diagnostics.Contains(QString::fromLatin1(c.diagnostic)))
            << diagnostics.Lines().join(QLatin1Char('\n')).toStdString();
        // Besides its specific message, each failure reports the state in which the reader
        // stopped.
        EXPECT_TRUE(diagnostics.Contains(QStringLiteral("ReadStruct: state ")));
    }
}

TEST(TNetRPCStructClass, LimitsEndAnAbusiveStream)
{
    TNetRPCLimits limits;
    limits.MaxFieldsPerGroup = 3;
    limits.MaxValueBytes = 8;
    limits.MaxFrameBytes = 32;
    // Puts the former limits back at the end of the test, even when a check fails, so later tests
    // don't run with these small ones.
    const NetTest::LimitsGuard guard(limits);
    // Each refused text goes over one limit: a fourth field where 3 are allowed, or 9 value bytes
    // where 8 are. In the big frame each group has 3 fields and each value 7 bytes, both allowed,
    // but the six values alone make 42 bytes against a frame limit of 32.
    const struct
    {
        const char *why;
        QByteArray text;
        bool ok;
    } cases[] = {
        {"three fields", "(S a=1 b=2 c=3\r\n)", true},
        {"four fields", "(S a=1 b=2 c=3 d=4\r\n)", false},
        {"long value", "(S a='123456789')", false},
        {"big frame",
         "(S (F a='1234567' b='1234567' c='1234567')(F a='1234567' b='1234567' "
         "c='1234567' ))",
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TextReader r(c.text);
        EXPECT_EQ(r.ReadStruct(), c.ok);
    }
}
