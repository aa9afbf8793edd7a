// The scan module as the main program sees it: loaded by name from its folder, its exports
// bound by name, bad records answered with a text and never with an exception.
#include "DiscReader.h"
#include "TestSupport.h"

#include <QLibrary>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace {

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
    QString LastError() const { return QString::fromUtf16(Error()); }

    decltype(&execute) Execute = nullptr;
    decltype(&Fileversion) Version = nullptr;
    decltype(&ShowTwainDialog) Twain = nullptr;
    decltype(&LastErrorText) Error = nullptr;

private:
    QLibrary m_library;
};

} // namespace

TEST(DiscReaderModule, FileversionGivesTheVersionWords)
{
    DiscReaderModule module;
    ASSERT_TRUE(module.Ok()) << module.Why().toStdString();
    std::uint32_t words[2] = {0, 0};
    module.Version(words);
    // 3.2.0.249: release 0 and build 249 in the first word, major 3 and minor 2 in the second.
    EXPECT_EQ(words[0], 0x000000F9U);
    EXPECT_EQ(words[1], 0x00030002U);
    module.Version(nullptr); // writes nothing, raises nothing
    EXPECT_STREQ(module.Twain(), "");
}

TEST(DiscReaderModule, NilRecordsGiveZeroAndTheirText)
{
    DiscReaderModule module;
    ASSERT_TRUE(module.Ok()) << module.Why().toStdString();
    auto info = std::make_unique<TRecCalibrateInfo>();
    info->DiscCount = 1;
    TRecDiscResults results;
    TRecDiscOptions options;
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
    info->DiscCount = 7;
    EXPECT_EQ(module.Execute(nullptr, info.get(), &results, &options), 0);
    EXPECT_FALSE(module.LastError().isEmpty());
}
