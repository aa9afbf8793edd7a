#include "TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

/** True when the process has the shared library `fileName` mapped. */
bool Loaded(const char *fileName)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QByteArray("/") + fileName);
}

} // namespace

// The child's half of the next test: runs only in the fresh process that test starts.
TEST(LazyLibrary, DISABLED_LibzipChild)
{
    EXPECT_FALSE(Loaded(DROVANA_LIBZIP_FILE)) << "loaded before its first use";
    // The call reaches the library: it tells the version of the header it was built with.
    EXPECT_STREQ(zip_libzip_version(), LIBZIP_VERSION);
    EXPECT_TRUE(Loaded(DROVANA_LIBZIP_FILE));
    zip_error_t error;
    zip_error_init_with_code(&error, ZIP_ER_NOENT);
    EXPECT_EQ(zip_error_code_zip(&error), ZIP_ER_NOENT);
    zip_error_fini(&error);
}

// A program loads libzip at the first call of one of its functions, not at its start.
TEST(LazyLibrary, LibzipIsLoadedAtTheFirstCallOfOneOfItsFunctions)
{
    QByteArray output;
    EXPECT_TRUE(RunTestInChild(QStringLiteral("LazyLibrary.DISABLED_LibzipChild"), output))
        << output.constData();
}

TEST(LazyLibrary, TheCommandSetOfASourceHasTheBitOfEachCommandGiven)
{
    EXPECT_EQ(zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, -1), zip_int64_t(1)
                                                                       << ZIP_SOURCE_OPEN);
    EXPECT_EQ(zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                             ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                             -1),
              ZIP_SOURCE_SUPPORTS_READABLE);
    EXPECT_EQ(zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                             ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                             ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS,
                                             -1),
              ZIP_SOURCE_SUPPORTS_SEEKABLE);
}
