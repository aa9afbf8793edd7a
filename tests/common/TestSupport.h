#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QProcessEnvironment;

/** Helpers shared by the test suites. */
namespace TestSupport {

/** Path of a checked-in file below tests/data (real sample files and fixtures). */
QString DataPath(const QString &name);

/** Path of a file or folder below the build tree (programs and helpers built with the tests). */
QString BinaryPath(const QString &relative);

/**
 * Whole content of a checked-in file below tests/data. A file that is missing, unreadable or
 * empty fails the running test with the file's path and gives an empty array, so callers check
 * the result before they look inside it.
 */
QByteArray ReadData(const QString &name);

/**
 * Sets the process's time zone (environment TZ) for the lifetime of the guard and restores the
 * previous setting afterwards exactly (unset stays unset, empty stays empty), so that local-time
 * tests do not depend on the machine.
 */
class TimeZoneGuard
{
public:
    explicit TimeZoneGuard(const char *zone);
    ~TimeZoneGuard();
    TimeZoneGuard(const TimeZoneGuard &) = delete;
    TimeZoneGuard &operator=(const TimeZoneGuard &) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

/**
 * The set-up of a test run, made before the application object: widgets on the offscreen
 * platform unless the caller chose another one, and a configuration folder of the run's own, so
 * that per-user stores written by the code under test never reach the real user's files and no
 * run sees what an earlier one left.
 */
class TestRun
{
public:
    TestRun();
    TestRun(const TestRun &) = delete;
    TestRun &operator=(const TestRun &) = delete;

private:
    QTemporaryDir m_configHome;
};

/** True when the tests run under CI (environment CI=true). */
bool InCi();

/**
 * Reads the server named by an environment variable such as DROVANA_TEST_FIREBIRD or
 * DROVANA_TEST_MYSQL. The value is "key=value" pairs separated by ";" (server, port,
 * database, user, password). Returns an empty map when the variable is unset.
 */
QMap<QString, QString> ServerConfig(const char *variable);

} // namespace TestSupport

/**
 * Skips the current test when the server is not configured, but fails it under CI:
 * a test that needs a server never skips silently there.
 */
#define DROVANA_REQUIRE_SERVER(config, variable)                                                   \
    do {                                                                                           \
        if ((config).isEmpty()) {                                                                  \
            if (TestSupport::InCi())                                                               \
                FAIL() << variable << " is not set, but CI needs this server";                     \
            GTEST_SKIP() << variable << " is not set";                                             \
        }                                                                                          \
    } while (false)

/**
 * Runs the test `name` ("Suite.DISABLED_Name", a test that runs only when asked for) of this
 * test program in a fresh process: the program itself, or `prefix` (a program and its arguments,
 * e.g. one that starts it as another user) followed by it; with `environment` when given. True
 * when the test ran and passed; what the process wrote goes to `output`.
 */
bool RunTestInChild(const QString &name, QByteArray &output, const QStringList &prefix = {},
                    const QProcessEnvironment *environment = nullptr);
