#include "uptrace.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray TransmitHead = "\r\n\r\nTransmit (DSCtrl):\r\n";
const QByteArray ReceiveHead = "\r\n\r\nReceived (DSCtrl):\r\n";

THTrace &Enabled(THTrace &trace, const QString &file = {})
{
    trace.SetEnabled(true);
    trace.SetFileName(file);
    trace.SetNameSuffix(QStringLiteral(" (DSCtrl)"));
    return trace;
}

} // namespace

TEST(THTrace, EscapesBytesOutsideThePlainSet)
{
    const struct
    {
        const char *why;
        QByteArray data;
        bool keepControl;
        QByteArray expected;
    } cases[] = {
        {"blank, bracket and underscore", "A B[_", false, "A_B[5B][5F]"},
        {"CR LF kept", "\r\n", true, "\r\n"},
        {"CR LF escaped", "\r\n", false, "[0D][0A]"},
        {"backspace kept, tab escaped", "\b\t", true, "\b[09]"},
        {"bytes above 0x7E and NUL", QByteArray("\x7F\xFF\0", 3), false, "[7F][FF][00]"},
        {"backslash, caret, backquote, tilde", "\\^`~", false, "\\^`~"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        THTrace trace;
        Enabled(trace).Trace(c.data, false, c.keepControl);
        EXPECT_EQ(trace.Buffered(), TransmitHead + c.expected);
    }
}

TEST(THTrace, WrapsLinesAtEightyColumns)
{
    THTrace trace;
    Enabled(trace).Trace(QByteArray(200, 'x'), true, false);
    const QByteArray x80(80, 'x');
    EXPECT_EQ(trace.Buffered(), ReceiveHead + x80 + "\r\n" + x80 + "\r\n" + QByteArray(40, 'x'));
}

TEST(THTrace, WritesABlockWhenTheDirectionChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.txt"));
    THTrace trace;
    Enabled(trace, path).Trace("AB", false, false);
    trace.Trace("C", false, false);
    EXPECT_FALSE(QFile::exists(path)) << "nothing written within one block";
    trace.Trace("OK", true, false);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TransmitHead + "ABC");
    file.close();
    EXPECT_EQ(trace.Buffered(), ReceiveHead + "OK");
    trace.Finish();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TransmitHead + "ABC" + ReceiveHead + "OK");
    EXPECT_TRUE(trace.Buffered().isEmpty());
}

TEST(THTrace, RecordsNothingWhenOffAndWritesNothingWithoutAFile)
{
    THTrace off;
    off.Trace("AB", false, false);
    off.TraceText(QStringLiteral("x"), false);
    EXPECT_TRUE(off.Buffered().isEmpty());

    THTrace noFile;
    Enabled(noFile).Trace("AB", false, false);
    noFile.Finish(); // no file name: dropped without error
    EXPECT_TRUE(noFile.Buffered().isEmpty());
}
