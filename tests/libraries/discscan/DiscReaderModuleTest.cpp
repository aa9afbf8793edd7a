// The scan module as the main program sees it: loaded by name from its folder, its exports
// bound by name, bad records answered with a text and never with an exception, and a call
// whose window is worked through to "Fertig".
#include "DiscReader.h"
#include "EvaluateWindowSupport.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Loads the scan module at run time and calls it only through its exported functions, as a
// separate program would. The wrapper class resolves the four exports by name, and each test first
// asserts Ok() because the function pointers stay null if loading or resolving fails. Bad records
// must give 0 and a text that LastError() fetches afterwards. The last test runs a whole
// evaluation: execute blocks in its window while a timer started beforehand operates it from
// inside the event loop.
class DiscReaderModule
{
public:
    DiscReaderModule()
        : m_library(TestSupport::BinaryPath(QStringLiteral(DISCREADER_MODULE_DIR "/DiscReader")))
    {
        if (m_library.load()) {
            Execute = reinterpret_cast<decltype(&execute)>(m_library.resolve("execute"));
            Version = reinterpret_cast<decltype(&Fileversion)>(m_library.resolve("Fileversion"));
            Twain =
                reinterpret_cast<decltype(&ShowTwainDialog)>(m_library.resolve("ShowTwainDialog"));
            Error = reinterpret_cast<decltype(&LastErrorText)>(m_library.resolve("LastErrorText"));
        }
    }
    bool Ok() const { return Execute && Version && Twain && Error; }
    QString Why() const { return m_library.errorString(); }
    // Needs Ok() to hold, as it calls through the pointer. The UTF-16 text is copied into a
    // QString, so it stays valid when a later call changes the module's own text.
    QString LastError() const { return QString::fromUtf16(Error()); }

    // decltype takes the signature from the header without calling or linking the function, so
    // pointer and declaration can't drift apart.
    decltype(&execute) Execute = nullptr;
    decltype(&Fileversion) Version = nullptr;
    decltype(&ShowTwainDialog) Twain = nullptr;
    decltype(&LastErrorText) Error = nullptr;

private:
    // Destroying a QLibrary doesn't unload the library, so the module stays in the process between
    // tests.
    QLibrary m_library;
};

} // namespace

TEST(DiscReaderModule, FileversionGivesTheVersionWords)
{
    DiscReaderModule module;
    ASSERT_TRUE(module.Ok()) << module.Why().toStdString();
    // The function fills two 32-bit words, so the buffer must have room for both.
    std::uint32_t words[2] = {0, 0};
    module.Version(words);
    // 3.2.0.249: release 0 and build 249 in the first word, major 3 and minor 2 in the second.
    EXPECT_EQ(words[0], 0x000000F9U);
    EXPECT_EQ(words[1], 0x00030002U);
    module.Version(nullptr); // writes nothing, raises nothing
    // The result must be an empty string and not a null pointer, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(module.Twain(), "");
}

TEST(DiscReaderModule, NilRecordsGiveZeroAndTheirText)
{
    DiscReaderModule module;
    ASSERT_TRUE(module.Ok()) << module.Why().toStdString();
    auto info = std::make_unique<TRecCalibrateInfo>();
    // A usable count, so that the calls below get past the record itself and reach the checks of
    // the other two pointers.
    info->DiscCount = 1;
    TRecDiscResults results;
    TRecDiscOptions options;
    // One missing record per row shows which text belongs to it. The row with all three missing
    // fixes the order: the calibration record is reported first.
    const struct
    {
        TRecCalibrateInfo *info;
        TRecDiscResults *results;
        TRecDiscOptions *options;
        const char *text;
    } cases[] = {
        {nullptr, &results, &options, "CalibrateInfo cannot be empty"},
        {nullptr, nullptr, nullptr, "CalibrateInfo cannot be empty"},
        {info.get(), nullptr, &options, "Buffer cannot be empty"},
        {info.get(), &results, nullptr, "Options cannot be empty"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(module.Execute(nullptr, c.info, c.results, c.options), 0);
        EXPECT_EQ(module.LastError(), QString::fromLatin1(c.text));
    }
    // The pointers are all valid now, and the count of 7 alone must cause the refusal. Its wording
    // is left open; only a text is required.
    info->DiscCount = 7;
    EXPECT_EQ(module.Execute(nullptr, info.get(), &results, &options), 0);
    EXPECT_FALSE(module.LastError().isEmpty());
}

TEST(DiscReaderModule, ExecuteRunsTheWindowAndFinishingGivesOne)
{
    DiscReaderModule module;
    ASSERT_TRUE(module.Ok()) << module.Why().toStdString();
    WindowSupport::Call call(2, 4);
    call.WritePartFiles(2);
    // Works the window as a user would: evaluate all, then "Fertig"; any other window that
    // comes up is recorded and closed.
    QStringList others;
    bool evaluated = false;
    // Execute doesn't return until its window is closed, so nothing after the call could operate
    // it. The timer keeps firing in the window's own event loop and looks at the state every 20
    // ms.
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // No window is up yet, or one has just closed; the next tick looks again.
        if (!modal)
            return;
        if (modal->objectName() != QLatin1String("frmEvaluateMain")) {
            others << modal->windowTitle();
            // An unexpected dialog would block the run if left open. It is dismissed here, and its
            // title makes the test fail at the end.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        auto *all = modal->findChild<QAction *>(QStringLiteral("actEvaluateAll"));
        auto *finish = modal->findChild<QAction *>(QStringLiteral("actCloseOK"));
        // A failed assertion leaves only this lambda, not the test, so it ends the current tick
        // and the timer goes on.
        ASSERT_TRUE(all && finish);
        // The flag lets "evaluate all" run once. Without it this branch would be taken on each
        // tick while the action is enabled, and the finishing branch would never get its turn.
        if (!evaluated && all->isEnabled()) {
            evaluated = true;
            all->trigger();
        } else if (evaluated && finish->isEnabled()) {
            finish->trigger();
        }
    });
    driver.start();
    EXPECT_EQ(module.Execute(nullptr, call.info.get(), call.results.get(), call.options.get()), 1)
        << module.LastError().toStdString();
    driver.stop();
    EXPECT_TRUE(others.isEmpty()) << others.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(module.LastError().isEmpty());
    // The outcome is read from the caller's side after the window has closed: both discs are
    // marked as evaluated, with 9 activities each.
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(call.buffers[static_cast<std::size_t>(n)]->Evaluated, 1);
        EXPECT_EQ(call.buffers[static_cast<std::size_t>(n)]->ActivityCount, 9);
    }
}
