// The problem report with a recording mail program first on PATH: the part picture becomes a
// grey JPEG handed over with subject, body and recipient; a missing picture and a missing mail
// program give their messages.
#include "problemreport_logic.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DiscEval;

namespace {

// Each test gets a folder of its own with a recording script in bin and a picture for sheet 2. The
// tests then choose through PATH whether the script can be found.
class ProblemReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // PATH belongs to the whole process, so it is kept here and put back in TearDown();
        // otherwise later tests would search the folder of this one.
        m_oldPath = qgetenv("PATH");
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        m_record = Path(QStringLiteral("record.txt"));
        QFile script(Path(QStringLiteral("bin/xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes each argument on a line of its own, so the tests can check which value
        // directly follows which option.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                     QFile::encodeName(m_record) + "\"\n");
        script.close();
        // A newly written file is not executable, and a program is only started from PATH if it
        // is.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QImage part(200, 100, QImage::Format_Grayscale8);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                part.scanLine(y)[x] = static_cast<uchar>(x);
        ASSERT_TRUE(part.save(Path(QStringLiteral("part2.bmp")), "BMP"));
    }
    void TearDown() override { qputenv("PATH", m_oldPath); }

    QString Path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    void UsePath(const QString &dir) { qputenv("PATH", QFile::encodeName(dir)); }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
    QString m_record;
};

} // namespace

TEST_F(ProblemReport, PartPictureGoesToTheMailProgram)
{
    // The script's folder comes first so that it wins over an installed mail program; the system
    // folders stay reachable behind it.
    UsePath(Path(QStringLiteral("bin")) + QStringLiteral(":/usr/bin:/bin"));
    const ProblemReportResult result = SubmitProblemReport(
        m_dir.path(), 1, 2, QStringLiteral("Version 3.2"), QStringLiteral("hilfe@example.org"));
    ASSERT_EQ(result.Code, 0) << result.Error.toStdString();
    EXPECT_EQ(result.Attachment, Path(QStringLiteral("part2.jpg")));
    const QImage jpeg(result.Attachment, "JPEG");
    EXPECT_EQ(jpeg.size(), QSize(200, 100));
    EXPECT_TRUE(jpeg.isGrayscale());

    // The record is read right after the call, so SubmitProblemReport() must not return before the
    // mail program has finished.
    QFile record(m_record);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    const QString args = QString::fromUtf8(record.readAll());
    EXPECT_TRUE(args.contains(QStringLiteral("--subject\nFehlermeldung\n")));
    EXPECT_TRUE(args.contains(QStringLiteral("--body\nVersion 3.2\nBlatt - 2\n\n"
                                             "Bitte beschreiben Sie Ihr Problem\n")));
    EXPECT_TRUE(
        args.contains(QStringLiteral("--attach\n") + result.Attachment + QLatin1Char('\n')));
    EXPECT_TRUE(args.endsWith(QStringLiteral("hilfe@example.org\n")));
}

TEST_F(ProblemReport, MissingPictureOrMailProgramIsReported)
{
    // The mail program can be found here, so the error can only come from the absent part3.bmp.
    // The missing record then shows that the program was not started.
    UsePath(Path(QStringLiteral("bin")));
    const ProblemReportResult missing =
        SubmitProblemReport(m_dir.path(), 1, 3, {}, QStringLiteral("hilfe@example.org"));
    EXPECT_EQ(missing.Code, -1);
    EXPECT_EQ(missing.Error, QStringLiteral("(001) Datei %1 konnte nicht gefunden werden.")
                                 .arg(Path(QStringLiteral("part3.bmp"))));
    EXPECT_FALSE(QFile::exists(m_record));

    // This folder does not exist, so the lookup fails although the picture for sheet 2 is there.
    UsePath(Path(QStringLiteral("nothing")));
    const ProblemReportResult noMailer =
        SubmitProblemReport(m_dir.path(), 1, 2, {}, QStringLiteral("hilfe@example.org"));
    EXPECT_NE(noMailer.Code, 0);
    EXPECT_EQ(noMailer.Error, QStringLiteral("Error sending mail (%1).").arg(noMailer.Code));
}
