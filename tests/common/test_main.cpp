// Entry of every test executable. The suites of windows and widgets (DROVANA_TEST_WIDGETS) get
// a QApplication, the other suites a QCoreApplication, so that they load no GUI module. The run
// is prepared by the test kit (offscreen platform, a configuration folder of its own).
#include "TestSupport.h"

#ifdef DROVANA_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    const TestSupport::TestRun run;
    ::testing::InitGoogleTest(&argc, argv);
#ifdef DROVANA_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    return RUN_ALL_TESTS();
}
