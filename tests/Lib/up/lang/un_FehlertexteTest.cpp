/*
 * Looks message texts up by number, translates them, fills their % places and shows them through a
 * message handler. The added translations, the handler and the unattended switch outlive a single
 * test, so the fixture resets all three after each one.
 */
#include "un_Fehlertexte.h"

#include "tu_hcomplib_text.h"

#include <gtest/gtest.h>

namespace {

class FehlertexteTest : public testing::Test
{
protected:
    // Without this reset the English text that one test adds for (027) would still answer in a
    // later test that expects the German one.
    void TearDown() override
    {
        ClearLanguageTexts();
        SetUserMessageHandler({});
        SetUnattendedMode(false);
    }
};

} // namespace

TEST_F(FehlertexteTest, GivesEachNumberItsText)
{
    // 0, -1 and 459 have no message and give an empty text, while a number such as 10, whose
    // wording is unknown, still gives its prefix.
    const struct
    {
        int number;
        const char *text;
    } cases[] = {
        {1, "(001) Fehler beim Aktualisieren der exportierten Daten: "}, // trailing blank kept
        {27, "(027) Eingaben verwerfen?"},
        {126, "(126) Archivierung abgeschlossen"},
        {10, "(010)"}, // wording not known: the number alone
        {0, ""},
        {459, ""},
        {-1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(MessageText(c.number), QString::fromUtf8(c.text));
    }
    for (int n = 1; n <= MessageCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(
            MessageKey(n).startsWith(QStringLiteral("(%1)").arg(n, 3, 10, QLatin1Char('0'))));
    }
}

TEST_F(FehlertexteTest, TranslatesAndFillsItsPlaces)
{
    // The key is the whole German text including its "(027) " prefix, not the number.
    AddLanguageText(QStringLiteral("(027) Eingaben verwerfen?"),
                    QStringLiteral("(027) Discard input?"));
    EXPECT_EQ(MessageText(27), QStringLiteral("(027) Discard input?"));
    // (134) carries "\r\n" escapes and a "%s" place.
    const QString m134 = MessageText(134, {QStringLiteral("/srv/db")});
    EXPECT_TRUE(m134.startsWith(QStringLiteral("(134) Unter \"/srv/db\" liegt eine neuere")));
    EXPECT_TRUE(m134.contains(QStringLiteral("! \r\nNach Kopieren")));
}

TEST_F(FehlertexteTest, FillsConversionsInOrderAndNeverPastTheArguments)
{
    // "%2.2d:%s" with one argument shows the shortage: the first place takes "05" and the second
    // becomes empty. A % that starts no conversion stays as it is.
    const struct
    {
        const char *text;
        QStringList args;
        const char *expected;
    } cases[] = {
        {"Fehler %d bei %s", {QStringLiteral("7"), QStringLiteral("x")}, "Fehler 7 bei x"},
        {"%2.2d:%s", {QStringLiteral("05")}, "05:"},
        {"100%% fertig", {}, "100% fertig"},
        {"50 % Rabatt", {}, "50 % Rabatt"},
        {"Ende %", {}, "Ende %"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FillMessage(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.expected));
    }
}

TEST_F(FehlertexteTest, ShowsByNumberThroughTheMessageHandler)
{
    QString shown;
    // The handler holds a reference to the local variable above, so it must not be called once the
    // test body has ended; TearDown replaces it.
    SetUserMessageHandler([&shown](const QString &text, int, const TMsgDlgButtons &) {
        shown = TranslateText(text); // as the dialog does
        return int(mrYes);
    });
    EXPECT_EQ(ShowUserMessage(27, mtConfirmation, {mbYes, mbNo}), mrYes);
    EXPECT_EQ(shown, QStringLiteral("(027) Eingaben verwerfen?"));
    // The path holds a backslash followed by "n", which must arrive as these two characters and
    // not as a line feed.
    EXPECT_EQ(ShowUserMessage(134, mtConfirmation, {mbYes, mbNo}, {QStringLiteral("C:\\neu")}),
              mrYes);
    EXPECT_TRUE(shown.contains(QStringLiteral("\"C:\\neu\""))) << shown.toStdString();
    SetUnattendedMode(true);
    // The handler would answer mrYes, so mrNo shows that its answer is not used in unattended
    // mode.
    EXPECT_EQ(ShowUserMessage(27, mtConfirmation, {mbYes, mbNo}), mrNo); // the cancel button
}
