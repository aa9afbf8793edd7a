/*
 * Checks how one exchange line becomes an ExchangeRecord and how its texts are read as numbers and
 * stamps. Fields count from 1, the record type being field 1. A typed read that fails returns the
 * caller's default and leaves a problem in the record, so Ok and Problem tell something only after
 * the reads.
 */
#include "exchange_record.h"

#include <gtest/gtest.h>

TEST(ExchangeRecord, CutsTheLineAndUndoesTheEscapes)
{
    // A text holding ";" and "\" as the exchange file writes it: "\~" and "\\".
    const ExchangeRecord r = ExchangeRecord::FromLine(
        QStringLiteral("020;7;1;WDB123;D;HH-AB 12\\~3;C:\\\\Archiv;;\r\n"));
    EXPECT_EQ(r.Type(), QStringLiteral("020"));
    // The empty text between the last two ";" is field 8; the closing ";" and the CR LF start no
    // ninth field.
    EXPECT_EQ(r.FieldCount(), 8);
    EXPECT_EQ(r.Text(6), QStringLiteral("HH-AB 12;3"));
    EXPECT_EQ(r.Text(7), QStringLiteral("C:\\Archiv"));
    EXPECT_EQ(r.Text(8), QString());
    EXPECT_EQ(r.Text(40), QString()) << "missing trailing texts read as empty";
    EXPECT_FALSE(r.Boolean(40));
    EXPECT_TRUE(ExchangeRecord::FromLine(QStringLiteral("005;1;2;;1;")).Boolean(5));
}

TEST(ExchangeRecord, TypedReadsRejectWhatTheyCannotRead)
{
    struct Case
    {
        const char *line;
        int field;
        char kind; // i integer, s stamp, d decimal
        bool ok;
        // Compared only where ok is true; a failing row expects the default -99 instead of this 0.
        double value;
    };
    // Stamps against the calendar: 1 February 2024 12:30:15 is day 45323 after 30 December 1899
    // plus 45015 of 86400 seconds.
    const Case cases[] = {
        {"010;42;", 2, 'i', true, 42},
        {"010; -7 ;", 2, 'i', true, -7},
        {"010;4x2;", 2, 'i', false, 0},
        {"010;;", 2, 'i', false, 0},
        {"010;", 2, 'i', false, 0},
        {"010;99999999999;", 2, 'i', false, 0},
        {"120;20240201123015;", 2, 's', true, 45323 + 45015.0 / 86400},
        {"120;20240231000000;", 2, 's', false, 0},
        {"120;2024020112301;", 2, 's', false, 0},
        {"120;2024020112301x;", 2, 's', false, 0},
        {"120;", 3, 's', false, 0},
        {"130;1234,5;", 2, 'd', true, 1234.5},
        {"130;1234.5;", 2, 'd', true, 1234.5},
        {"130;12a;", 2, 'd', false, 0},
        {"130;nan;", 2, 'd', false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        ExchangeRecord r = ExchangeRecord::FromLine(QString::fromUtf8(c.line));
        double v = 0;
        if (c.kind == 'i')
            v = r.Integer(c.field, -99);
        else if (c.kind == 's')
            v = r.Stamp(c.field, -99);
        else
            v = r.Decimal(c.field, -99);
        EXPECT_EQ(r.Ok(), c.ok);
        if (c.ok) {
            // The tolerance of 1e-9 days is about 0.09 ms, so a stamp wrong by one second would
            // fail.
            EXPECT_NEAR(v, c.value, 1e-9);
        } else {
            EXPECT_EQ(v, -99) << "the caller's default, never a silent 0";
            EXPECT_TRUE(r.Problem().contains(QStringLiteral("Feld %1").arg(c.field)))
                << r.Problem().toStdString();
        }
    }
}

TEST(ExchangeRecord, KeepsTheFirstProblem)
{
    // Field 2 fails as an integer, field 3 reads well and field 4 fails as a stamp. Neither the
    // later success nor the later failure may replace the message about field 2.
    ExchangeRecord r = ExchangeRecord::FromLine(QStringLiteral("111;x;1;y;"));
    r.Integer(2);
    r.Integer(3);
    r.Stamp(4);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Problem().contains(QStringLiteral("Feld 2"))) << r.Problem().toStdString();
    EXPECT_TRUE(r.Problem().contains(QStringLiteral("111")));
}
