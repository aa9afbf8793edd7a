#pragma once

// Scan tests in processes of their own: the scanner access library reads its configuration
// folder once a process, and its test device can hang a process after a cancelled scan.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <gtest/gtest.h>

namespace SaneTest {

/**
 * Runs a scan test in a fresh process of this program: the test device's reader thread can
 * hang the process in a later scan after a cancelled one, so each scan test gets its own.
 * The device cancels its reader thread asynchronously; the scan waits for the thread to rest
 * before it cancels and to end before it unloads the library, yet a run that hangs all the
 * same is ended after half a minute and tried again; a child that ends with a failure fails
 * the test at once.
 */
template <class Body> inline void Isolated(Body body)
{
    static const char ChildMark[] = "DROVANA_SCAN_TEST_CHILD";
    if (qEnvironmentVariableIsSet(ChildMark)) {
        body();
        return;
    }
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filter =
        QStringLiteral("--gtest_filter=%1.%2")
            .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildMark), QStringLiteral("1"));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {filter});
        ASSERT_TRUE(child.waitForStarted()) << child.errorString().toStdString();
        if (!child.waitForFinished(30000)) {
            child.kill();
            child.waitForFinished();
            continue;
        }
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        return;
    }
    FAIL() << "the scan hung in three runs";
}

} // namespace SaneTest
