/*
 * Gives the suites their surroundings: test data and built programs by path, a temporary time
 * zone, a prepared environment, server settings and single tests in a process of their own. Much
 * of this goes through environment variables, which the whole process shares. TestRun writes them
 * and has to be constructed before the application object, which picks its platform from them;
 * InCi and ServerConfig read them afresh on each call.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace TestSupport {

QString DataPath(const QString &name)
{
    return QDir(QStringLiteral(DROVANA_TEST_DATA_DIR)).filePath(name);
}

QString BinaryPath(const QString &relative)
{
    return QDir(QStringLiteral(DROVANA_BINARY_DIR)).filePath(relative);
}

QByteArray ReadData(const QString &name)
{
    const QString path = DataPath(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read test data file " << path.toStdString() << ": "
                      << file.errorString().toStdString();
        return {};
    }
    QByteArray data = file.readAll();
    if (data.isEmpty())
        ADD_FAILURE() << "test data file " << path.toStdString() << " is empty";
    return data;
}

// qgetenv gives an empty array for an unset TZ and for an empty one, so m_had keeps the difference
// for the destructor.
TimeZoneGuard::TimeZoneGuard(const char *zone)
    : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
{
    qputenv("TZ", zone);
    // Makes the C library take up the new TZ, since functions such as localtime_r need not look at
    // it themselves.
    tzset();
}

TimeZoneGuard::~TimeZoneGuard()
{
    if (m_had)
        qputenv("TZ", m_old);
    else
        qunsetenv("TZ");
    tzset();
}

TestRun::TestRun()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    // A platform value with options of its own, such as "offscreen:configfile=x", is not equal to
    // "offscreen" and stays as it is.
    if (!platform || QByteArray(platform) == "offscreen") {
        // A screen of a usual office size (the platform's own is 800 x 800), so that windows
        // keep their designed sizes; they are fitted into a smaller one.
        // A suite may ask for another size ("1280x800") through DROVANA_TEST_SCREEN.
        int width = 1280, height = 1024;
        if (const char *screen = std::getenv("DROVANA_TEST_SCREEN")) {
            const QList<QByteArray> parts = QByteArray(screen).split('x');
            // toInt gives 0 for text that is no number, so "1280x", "0x800" and "axb" leave the
            // size at 1280 x 1024.
            if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0) {
                width = parts[0].toInt();
                height = parts[1].toInt();
            }
        }
        QByteArray choice("offscreen");
        QFile config(m_configHome.filePath(QStringLiteral("offscreen.json")));
        if (m_configHome.isValid() && config.open(QIODevice::WriteOnly)) {
            config.write(QStringLiteral(R"({"screens": [{"name": "Offscreen", "x": 0, "y": 0, )"
                                        R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                        R"("logicalBaseDpi": 96, "dpr": 1}]})")
                             .arg(width)
                             .arg(height)
                             .toUtf8());
            config.close();
            choice += ":configfile=" + QFile::encodeName(config.fileName());
        }
        setenv("QT_QPA_PLATFORM", choice.constData(), 1);
    }
    if (m_configHome.isValid())
        setenv("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit().constData(), 1);
}

bool InCi()
{
    const char *ci = std::getenv("CI");
    return ci &&
           QString::fromLocal8Bit(ci).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

QMap<QString, QString> ServerConfig(const char *variable)
{
    QMap<QString, QString> result;
    const char *value = std::getenv(variable);
    if (!value)
        return result;
    const QStringList pairs =
        QString::fromLocal8Bit(value).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        // Only the first "=" splits, so "Port=1=2" gives port the value "1=2"; pairs with no key
        // or no "=" are dropped, and a repeated key keeps its last value.
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            result.insert(pair.left(eq).trimmed().toLower(), pair.mid(eq + 1));
    }
    return result;
}

} // namespace TestSupport

bool RunTestInChild(const QString &name, QByteArray &output, const QStringList &prefix,
                    const QProcessEnvironment *environment)
{
    QProcess child;
    if (environment)
        child.setProcessEnvironment(*environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // With the prefix {"a", "b"} the program is a, and its arguments are b, the test program and
    // the two options.
    QStringList arguments = prefix.mid(1);
    if (!prefix.isEmpty())
        arguments << QCoreApplication::applicationFilePath();
    arguments << QStringLiteral("--gtest_also_run_disabled_tests")
              << QStringLiteral("--gtest_filter=") + name;
    child.start(prefix.isEmpty() ? QCoreApplication::applicationFilePath() : prefix.first(),
                arguments);
    if (!child.waitForStarted(10000)) {
        output = "the test program did not start";
        return false;
    }
    const bool finished = child.waitForFinished(60000);
    output = child.readAll();
    // An exit code of 0 is not enough: a filter that matches no test can give it too, and so can a
    // skipped test. The OK line shows that the test ran and passed.
    return finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
           output.contains("[       OK ] " + name.toUtf8());
}
