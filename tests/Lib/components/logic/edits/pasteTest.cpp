/*
 * Pastes texts into the edit engines and checks what remains in them and which messages appear.
 * Engines come from factory functions, so a case starts with a new engine in its initial state.
 * The first test crosses nine engines with six unreadable texts; the second gives single engines a
 * text they accept. Both select everything beforehand, so a paste that is taken replaces the whole
 * text.
 */
#include "C1050C_dateengine.h"
#include "C1050C_numberengine.h"

#include "EditScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Whatever is pasted into a number, date, time or duration edit that it cannot read is
// refused with one message, and the text from before the paste comes back, selected.
TEST(EditPaste, UnreadableTextGivesTheOldTextBack)
{
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<EditTextEngine>()> make;
    } engines[] = {
        {"integer", [] { return std::make_unique<IntegerTextEngine>(); }},
        {"hexadecimal", [] { return std::make_unique<HexTextEngine>(); }},
        {"floating-point", [] { return std::make_unique<FloatTextEngine>(QLatin1Char(',')); }},
        {"fixed-point", [] { return std::make_unique<FixedFloatTextEngine>(QLatin1Char(',')); }},
        {"date", [] { return std::make_unique<DateTextEngine>(DateEditKind::Date); }},
        {"time", [] { return std::make_unique<DateTextEngine>(DateEditKind::Time); }},
        {"date-time", [] { return std::make_unique<DateTextEngine>(DateEditKind::DateTime); }},
        {"month-year", [] { return std::make_unique<DateTextEngine>(DateEditKind::MonthYear); }},
        {"duration", [] { return std::make_unique<DurationTextEngine>(); }},
    };
    // These are refused for different reasons. "12xy" starts with a readable number, so reading
    // just the front part would wrongly accept it. The long digit string consists of valid
    // characters but is far out of range, and "31.02.2026" has the form of a date without being
    // one.
    const struct
    {
        const char *what;
        QString text;
    } pastes[] = {
        {"control characters", QString::fromLatin1("\x01\x02\x1b\t\x7f")},
        {"10,000 letters", QString(10000, QLatin1Char('x'))},
        {"10,000 digits", QString(10000, QLatin1Char('9'))},
        {"letters", QStringLiteral("xyz")},
        {"letters around a number", QStringLiteral("12xy")},
        {"a date that does not exist", QStringLiteral("31.02.2026")},
    };
    for (const auto &engine : engines) {
        for (const auto &paste : pastes) {
            SCOPED_TRACE(std::string(engine.name) + ", " + paste.what);
            // A new capture for each pair keeps a message from an earlier pair from satisfying the
            // check below.
            MessageCapture messages;
            auto e = engine.make();
            const QString before = e->Text();
            e->SelectAll();
            e->Paste(paste.text);
            EXPECT_EQ(e->Text(), before);
            // A selection as long as the old text means that all of it is selected; for an engine
            // that starts out empty both lengths are 0.
            EXPECT_EQ(e->SelLength(), before.size());
            // Guards constLast, which needs a list with at least one entry.
            ASSERT_FALSE(messages.Messages().isEmpty());
            EXPECT_EQ(messages.Messages().constLast(),
                      QString::fromUtf8("(C1050/003) Ungültiger Wert"));
        }
    }
}

TEST(EditPaste, ReadableTextIsTaken)
{
    // The result can differ from the paste: a year of 26 is completed to 2026, and the plain text
    // engine drops both characters of a line break, giving "einszwei". A text that is taken must
    // show no message.
    const struct
    {
        const char *name;
        std::function<std::unique_ptr<EditTextEngine>()> make;
        const char *paste;
        const char *text;
    } cases[] = {
        {"integer", [] { return std::make_unique<IntegerTextEngine>(); }, "-42", "-42"},
        {"floating-point", [] { return std::make_unique<FloatTextEngine>(QLatin1Char(',')); },
         "2,5", "2,5"},
        {"date", [] { return std::make_unique<DateTextEngine>(DateEditKind::Date); }, "24.12.2026",
         "24.12.2026"},
        {"date, two-digit year",
         [] { return std::make_unique<DateTextEngine>(DateEditKind::Date); }, "24.12.26",
         "24.12.2026"},
        {"duration", [] { return std::make_unique<DurationTextEngine>(); }, "2:05", "2:05"},
        {"text with line breaks", [] { return std::make_unique<EditTextEngine>(); }, "eins\r\nzwei",
         "einszwei"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture messages;
        auto e = c.make();
        e->SelectAll();
        e->Paste(QString::fromUtf8(c.paste));
        EXPECT_EQ(e->Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(messages.Joined(), QString());
    }
}
