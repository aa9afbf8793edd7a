/*
 * Checks the bounded byte reader with its takes in both byte orders, seeks, views and record
 * counts, then the conversion of BCD dates and of names with a code page. Readers are set over
 * short hex texts, so expected values can be read off the bytes. A take that does not fit gives
 * zero or nothing, leaves the offset alone and marks the reader as failed until a seek succeeds.
 */
#include "upByteReader.h"
#include "tu_hlib.h"
#include "upCodepage.h"

#include <gtest/gtest.h>

TEST(TByteReader, ReadsBigEndianAndStopsAtTheEnd)
{
    const QByteArray bytes = QByteArray::fromHex("0102030405060708");
    TByteReader r(bytes);
    EXPECT_EQ(r.ReadU8(), 0x01);
    EXPECT_EQ(r.ReadU16BE(), 0x0203);
    EXPECT_EQ(r.ReadLE(2), 0x0504u);
    EXPECT_EQ(r.ReadBytes(2), QByteArray::fromHex("0607"));
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.Remaining(), 1);
    // A take beyond the end gives zero, moves nothing and stays failed.
    EXPECT_EQ(r.ReadU32BE(), 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Offset(), 7);
    // One byte is left and would fit, but the earlier failure still holds.
    EXPECT_EQ(r.ReadU8(), 0);
    EXPECT_TRUE(r.ReadBytes(-1).isEmpty());

    TByteReader s(bytes);
    EXPECT_EQ(s.ReadU32BE(), 0x01020304u);
    EXPECT_EQ(s.ReadU24BE(), 0x050607u);
    // Seven of eight bytes are taken, so two more do not fit.
    s.Skip(2);
    EXPECT_FALSE(s.Ok());

    // Little-endian: the first byte is the least significant.
    TByteReader le(bytes);
    EXPECT_EQ(le.ReadU16LE(), 0x0201);
    EXPECT_EQ(le.ReadU32LE(), 0x06050403u);
    EXPECT_EQ(le.ReadU16LE(), 0x0807);
    EXPECT_EQ(le.ReadU16LE(), 0);
    EXPECT_FALSE(le.Ok());
}

TEST(TByteReader, SeekStartsAfreshInsideTheBytes)
{
    const QByteArray bytes = QByteArray::fromHex("0A0B0C0D");
    const struct
    {
        const char *why;
        qsizetype to;
        bool ok;
        qsizetype offset; // where the reader stands afterwards
    } cases[] = {
        {"start", 0, true, 0},           {"inside", 2, true, 2},     {"the end", 4, true, 4},
        {"beyond the end", 5, false, 3}, {"negative", -1, false, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TByteReader r(bytes);
        r.Skip(3);
        EXPECT_EQ(r.ReadU16BE(), 0); // fails: one byte remains
        // A valid target clears the failure, and the position just behind the last byte counts as
        // valid. A refused seek leaves both offset 3 and the failure in place.
        EXPECT_EQ(r.Seek(c.to), c.ok);
        EXPECT_EQ(r.Ok(), c.ok);
        EXPECT_EQ(r.Offset(), c.offset);
    }
    TByteReader r(bytes);
    r.ReadU32BE();
    ASSERT_TRUE(r.Seek(1));
    EXPECT_EQ(r.ReadU16BE(), 0x0B0C);
    EXPECT_EQ(r.Size(), 4);
}

TEST(TByteReader, ViewsAndRecordCountsStayInsideTheBytes)
{
    const QByteArray bytes = QByteArray::fromHex("76010203040506");
    TByteReader r(bytes);
    r.Skip(2);
    EXPECT_EQ(r.ReadView(3), QByteArrayView(bytes).sliced(2, 3));
    // Gives the bytes from offset 2 up to the current offset 5. A negative start is taken as 0,
    // and one behind the reader gives nothing.
    EXPECT_EQ(r.ReadSince(2), QByteArrayView(bytes).sliced(2, 3));
    EXPECT_EQ(r.ReadSince(-5), QByteArrayView(bytes).first(5));
    EXPECT_TRUE(r.ReadSince(99).isEmpty());
    // Two bytes remain: a count of records is held only when all of them fit.
    const struct
    {
        const char *why;
        // The huge count times 46 does not fit in 32 bits, so a product in that width could pass
        // by mistake.
        qsizetype count;
        qsizetype size;
        bool held;
    } cases[] = {
        {"no records", 0, 31, true},        {"records that fit exactly", 2, 1, true},
        {"one byte too many", 3, 1, false}, {"one record too large", 1, 3, false},
        {"negative count", -1, 1, false},   {"huge count", 0x7FFFFFFF, 46, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TByteReader t(bytes);
        t.Skip(5);
        EXPECT_EQ(t.CanHold(c.count, c.size), c.held);
        EXPECT_EQ(t.Ok(), c.held);
    }
    TByteReader s(bytes);
    EXPECT_TRUE(s.ReadView(8).isEmpty());
    EXPECT_FALSE(s.Ok());
    EXPECT_EQ(s.Offset(), 0);
}

TEST(upCodepage, BcdDatesAndNames)
{
    // Annex IB Datef: BCD yyyymmdd.
    EXPECT_EQ(BcdDateToDateTime(0x20000101u), EncodeDateTime(2000, 1, 1));
    EXPECT_EQ(BcdDateToDateTime(0), 0.0);
    // 30 February, and below it a digit A, are no dates and give 0.0 like an empty field.
    EXPECT_EQ(BcdDateToDateTime(0x20230230u), 0.0);
    EXPECT_EQ(BcdDateToDateTime(0x2023A101u), 0.0);
    // The first byte selects the code page and is not part of the name; the padding blanks stay in
    // the result.
    QByteArray name(1, char(1));
    name += QByteArray("M\xFC"
                       "ller")
                .leftJustified(35, ' ');
    EXPECT_EQ(CodepageNameToStr(name),
              QStringLiteral("Müller").leftJustified(35, QLatin1Char(' ')));
}
