// Entry of every test executable. The suites of windows and widgets (DROVANA_TEST_WIDGETS) get
// a QApplication on the offscreen platform unless the caller chose another, so they may create
// widgets without a display; the other suites get a QCoreApplication and load no GUI module.
// Every run gets a configuration folder of its own, so that per-user stores written by the code
// under test never reach the real user's files and no run sees what an earlier one left.
#ifdef DROVANA_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir configHome;
    if (configHome.isValid())
        setenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit().constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
#ifdef DROVANA_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
