/*
 * Checks with real processes that a name held through TLimitMe is reported as existing to whoever
 * asks next. Starte leaves a probe running that holds the name until its standard input closes,
 * while Durchlauf runs further probes to their end and collects their output and exit code. The
 * first probe must have answered before the others start, or any of them could get the name.
 */
#include "LimitMe.h"

#include "TestSupport.h"

#include <QProcess>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QString Probe()
{
    return TestSupport::BinaryPath(QStringLiteral("tests/programs/common/limitprobe/limitprobe"));
}

/** Starts the probe and waits for its first answer line. */
QByteArray Starte(QProcess &p, const QString &name, bool terminate, bool before)
{
    p.start(Probe(), {name, terminate ? QStringLiteral("1") : QStringLiteral("0"),
                      before ? QStringLiteral("1") : QStringLiteral("0")});
    if (!p.waitForStarted(5000))
        return "not started";
    // waitForReadyRead also returns for part of a line, so the loop goes on until a whole line is
    // there. It gives up after 5 seconds without new data or when the process ends.
    while (!p.canReadLine() && p.waitForReadyRead(5000)) {
    }
    return p.readLine().trimmed();
}

/** Runs a probe to its end and gives all it printed. */
QByteArray Durchlauf(const QString &name, bool terminate, bool before, int *exitCode = nullptr)
{
    QProcess p;
    p.start(Probe(), {name, terminate ? QStringLiteral("1") : QStringLiteral("0"),
                      before ? QStringLiteral("1") : QStringLiteral("0")});
    // A probe that gets the name runs until its input closes, so without this it would sit out the
    // whole 10 second wait.
    p.closeWriteChannel();
    p.waitForFinished(10000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

} // namespace

TEST(TLimitMe, TheSecondProcessIsRefusedAndEndedUntilTheFirstEnds)
{
    const QString name = QStringLiteral("DROVANA_IMP-") + QUuid::createUuid().toString();
    QProcess erster;
    ASSERT_EQ(Starte(erster, name, true, true), QByteArray("FIRST"));

    struct Case
    {
        bool terminate, before;
        QByteArray ausgabe;
        int exitCode;
    };
    // The probe returns 0 when the quit request arrives before its 500 ms timer, and 3 when the
    // timer fires first.
    const Case cases[] = {
        {true, true, "BEFORE\nEXISTS\nENDED\n", 0},
        // Without a handler the component does not end the program.
        {true, false, "EXISTS\nRUNNING\n", 3},
        {false, true, "EXISTS\nRUNNING\n", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ausgabe.toStdString());
        int rc = -1;
        EXPECT_EQ(Durchlauf(name, c.terminate, c.before, &rc), c.ausgabe);
        EXPECT_EQ(rc, c.exitCode);
    }
    // Another name is not held by the first.
    EXPECT_EQ(Durchlauf(name + QStringLiteral("-2"), true, true).left(6), QByteArray("FIRST\n"));

    erster.closeWriteChannel();
    ASSERT_TRUE(erster.waitForFinished(5000));
    EXPECT_EQ(Durchlauf(name, true, true).left(6), QByteArray("FIRST\n"));
}

TEST(TLimitMe, KeepsItsDefaultsAndCutsLongNames)
{
    TLimitMe a;
    EXPECT_EQ(a.Bija(), QStringLiteral("Aum"));
    EXPECT_TRUE(a.Terminate());

    // Names that agree in their first 256 characters are one name.
    const QString lang = QUuid::createUuid().toString().leftJustified(256, u'x');
    // The UUID is padded to exactly 256 characters, so the A here and the B below are character
    // 257.
    a.SetBija(lang + QStringLiteral("A"));
    ASSERT_FALSE(a.DoIExist()) << a.ErrorText().toStdString();
    EXPECT_FALSE(a.DoIExist()) << "the holder asks again";
    TLimitMe b;
    b.SetBija(lang + QStringLiteral("B"));
    b.SetTerminate(false);
    EXPECT_TRUE(b.DoIExist());
}
