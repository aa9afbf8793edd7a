// The window-test kit on its own: what its guards restore, what its scripted answers record and
// answer, and that modal windows are reached while they run.
#include "window_test_kit.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace {

/** The environment's TZ: nullopt when unset. */
std::optional<QByteArray> zoneSetting()
{
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so the unset
    // case has to be told apart first.
    if (!qEnvironmentVariableIsSet("TZ"))
        return std::nullopt;
    return qgetenv("TZ");
}

// Sets or removes TZ and then calls tzset, because the C library keeps its own copy of the zone
// and changing the environment alone need not reach it.
void setZoneSetting(const std::optional<QByteArray> &zone)
{
    if (zone)
        qputenv("TZ", *zone);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace

TEST(TimeZoneGuard, RestoresExactlyWhatWasSet)
{
    // Kept so that the last line can give the process its own zone back. The checks in the loop
    // are EXPECT ones, which do not leave the test early.
    const std::optional<QByteArray> before = zoneSetting();
    const struct
    {
        const char *why;
        std::optional<QByteArray> setting;
    } cases[] = {
        {"unset stays unset", std::nullopt},
        {"empty stays empty", QByteArray("")},
        {"a zone stays that zone", QByteArray("America/New_York")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        setZoneSetting(c.setting);
        {
            // The inner block ends the guard's life, so the comparison after it sees what the
            // destructor left behind.
            const TestKit::TimeZoneGuard zone("Europe/Berlin");
            EXPECT_EQ(qgetenv("TZ"), QByteArray("Europe/Berlin"));
            // 12:00 UTC on 1 July is 14:00 summer time in Berlin.
            std::time_t noon = 1719835200; // 2024-07-01T12:00:00Z
            // POSIX does not require localtime_r to read TZ again. The hour therefore shows that
            // the C library has taken over the zone, not just that the variable changed.
            std::tm local{};
            localtime_r(&noon, &local);
            EXPECT_EQ(local.tm_hour, 14);
        }
        EXPECT_EQ(zoneSetting(), c.setting);
    }
    setZoneSetting(before);
}

TEST(MessageAnswers, RecordsAnswersAndRestoresTheUnattendedMode)
{
    // The mode beforehand is on in one case and off in the other, so a destructor that left a
    // fixed value would fail one of them.
    const struct
    {
        const char *why;
        bool unattendedBefore;
        TMsgDlgButtons buttons;
        int expected;
    } cases[] = {
        {"yes offered, unattended before", true, {mbYes, mbNo}, mrYes},
        {"only OK offered, attended before", false, {mbOK}, mrOk},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        SetUnattendedMode(c.unattendedBefore);
        {
            TestKit::MessageAnswers answers(&TestKit::MessageAnswers::yesWhereOffered);
            EXPECT_FALSE(UnattendedMode()) << "the scripted answers are asked";
            EXPECT_EQ(ShowUserMessage(QStringLiteral("(012) Satz wirklich löschen"), mtConfirmation,
                                      c.buttons),
                      c.expected);
            // Only the answer changes here; the records go on, so the lists checked below hold
            // both messages in order.
            answers.setAnswer(mrCancel);
            EXPECT_EQ(ShowUserMessage(QStringLiteral("ohne Nummer"), mtWarning, c.buttons),
                      mrCancel);
            EXPECT_EQ(answers.texts(), (QStringList{QStringLiteral("(012) Satz wirklich löschen"),
                                                    QStringLiteral("ohne Nummer")}));
            // The leading zero does not make the number octal: "(012)" gives 12, and the text
            // without a number gives 0 so that the positions still match the texts.
            EXPECT_EQ(answers.numbers(), (QList<int>{12, 0}));
            EXPECT_EQ(answers.kinds(), (QList<int>{mtConfirmation, mtWarning}));
        }
        EXPECT_EQ(UnattendedMode(), c.unattendedBefore);
        // Without the handler an unattended message comes back with the cancel result.
        SetUnattendedMode(true);
        EXPECT_EQ(ShowUserMessage(QStringLiteral("x"), mtConfirmation, {mbYes, mbNo}), mrNo);
    }
}

TEST(ModalAnswer, ActsOnTheRunningDialogOnlyOfItsType)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("foProbe"));
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("bbOK"));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    // The answer has to be set up before exec, which blocks until the dialog ends. The click on
    // bbOK runs accept, and that is what lets exec return Accepted.
    TestKit::ModalAnswer<QDialog> answer(
        [](QDialog *d) { TestKit::control<QPushButton>(d, QStringLiteral("bbOK"))->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(answer.came());

    // Also armed before exec: the dialog ends with result 7, which exec hands back. The same
    // dialog object can be run again after it was accepted.
    TestKit::closeNextModalDialog(7);
    EXPECT_EQ(dialog.exec(), 7);

    {
        dialog.setWindowTitle(QStringLiteral("Probe"));
        // With nullptr no window is spared, and the empty function means nothing is done with the
        // dialog before it closes. The closer looks every 5 ms, and exec returns once it has
        // closed the dialog.
        const TestKit::ModalCloser closer(nullptr, {}, 5);
        dialog.exec();
        EXPECT_EQ(closer.titles(), QStringList{QStringLiteral("Probe")});
    }
    // A wrong name throws instead of giving a null pointer, so callers can use the result
    // directly, as the click above does.
    EXPECT_THROW(TestKit::control<QPushButton>(&dialog, QStringLiteral("bbFehlt")),
                 std::runtime_error);
}
