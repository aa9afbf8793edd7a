#include "tu_hcomplib_text.h"

#include "DebugOutput.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class TranslateTextTest : public testing::Test
{
protected:
    void TearDown() override
    {
        ClearLanguageTexts();
        SetLanguageTextLookup({});
    }
};

} // namespace

TEST_F(TranslateTextTest, FallsBackToTheGermanKey)
{
    AddLanguageText(QStringLiteral("Datei"), QStringLiteral("File"));
    AddLanguageText(QStringLiteral("Mi::Mittwoch"), QStringLiteral("We"));
    AddLanguageText(QStringLiteral("Do::Donnerstag"), QString());
    AddLanguageText(QStringLiteral("Zeile\\r\\nzwei"), QStringLiteral("Line\\r\\ntwo\\\\x\\q"));
    const struct
    {
        const char *key;
        const char *expected;
    } cases[] = {
        {"Datei", "File"},
        {"Mo::Montag", "Mo"},                 // no translation: cut before "::"
        {"Mi::Mittwoch", "We"},               // translation of the whole key
        {"Do::Donnerstag", "Do::Donnerstag"}, // found but empty: the key uncut
        {"Ohne", "Ohne"},
        {"", ""},
        {"a\\r\\nb", "a\r\nb"}, // escapes of an untranslated text
        {"Zeile\\r\\nzwei", "Line\r\ntwo\\x\\q"},
        {"x\\\\ny", "x\\ny"}, // a doubled backslash gives one
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(TranslateText(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected));
    }
}

TEST_F(TranslateTextTest, AsksTheInstalledLookup)
{
    int asked = 0;
    SetLanguageTextLookup([&asked](int kind, const QString &key) -> std::optional<QString> {
        ++asked;
        EXPECT_EQ(kind, 0);
        if (key == QStringLiteral("Ja"))
            return QStringLiteral("Yes");
        return std::nullopt;
    });
    EXPECT_EQ(TranslateText(QStringLiteral("Ja")), QStringLiteral("Yes"));
    EXPECT_EQ(TranslateText(QStringLiteral("Nein::x")), QStringLiteral("Nein"));
    EXPECT_EQ(asked, 2);
}

TEST(ShowUserMessage, GoesToTheInstalledHandlerUnlessUnattended)
{
    DebugOutput::NestingLevel(); // the trace has started and written its header
    QStringList trace;
    DebugOutput::SetSystemSink([&trace](const QString &line) { trace << line; });
    QStringList handled;
    const struct
    {
        const char *why;
        bool handler;
        bool unattended;
        TMsgDlgButtons buttons;
        int result;
        bool traced;
    } cases[] = {
        {"no handler: the trace, answered like the cancel button",
         false,
         false,
         {mbYes, mbNo},
         mrNo,
         true},
        {"no handler, OK only", false, false, {mbOK}, mrOk, true},
        {"no handler, no cancel button", false, false, {mbAbort, mbRetry}, mrCancel, true},
        {"the handler answers", true, false, {mbYes, mbNo}, mrYes, false},
        {"unattended: the handler is not asked", true, true, {mbOK, mbCancel}, mrCancel, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        trace.clear();
        handled.clear();
        if (c.handler)
            SetUserMessageHandler(
                [&handled](const QString &text, int kind, const TMsgDlgButtons &) {
                    handled << text + QLatin1Char('/') + QString::number(kind);
                    return int(mrYes);
                });
        else
            SetUserMessageHandler({});
        SetUnattendedMode(c.unattended);
        EXPECT_EQ(ShowUserMessage(QStringLiteral("(101) Datei fehlt"), mtError, c.buttons),
                  c.result);
        const bool asked = c.handler && !c.unattended;
        EXPECT_EQ(handled,
                  asked ? QStringList{QStringLiteral("(101) Datei fehlt/1")} : QStringList());
        ASSERT_EQ(trace.size(), c.traced ? 1 : 0);
        if (c.traced)
            EXPECT_TRUE(
                trace[0].endsWith(QStringLiteral("* ShowMessageDialog[Fehler]:(101) Datei fehlt")))
                << trace[0].toStdString();
    }
    SetUnattendedMode(false);
    SetUserMessageHandler({});
    DebugOutput::SetSystemSink({});
}
