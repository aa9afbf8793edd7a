/*
 * Checks the helpers for typed file names and folder lists against a temporary folder that really
 * exists. Paths go in as plain strings, and no file is created under the tested names.
 */
#include "C1060C_names.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FileNames, OnlyTheNamePartIsCheckedAndTheFolderMustExist)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    // The rejected characters stand behind an existing folder, so those cases fail on the name
    // alone. The "/missing" case has a good name and fails on its folder, while "/report.txt"
    // passes because the root exists.
    const struct
    {
        QString name;
        bool usable;
    } cases[] = {
        {folder + QStringLiteral("/report.txt"), true},
        {folder + QStringLiteral("/sub dir name.pdf"), true},
        {QStringLiteral("report.txt"), false},
        {QString(), false},
        {folder + QStringLiteral("/a*b.txt"), false},
        {folder + QStringLiteral("/a?b.txt"), false},
        {folder + QStringLiteral("/a\"b.txt"), false},
        {folder + QStringLiteral("/a<b>.txt"), false},
        {folder + QStringLiteral("/a|b.txt"), false},
        {folder + QStringLiteral("/"), false},
        {folder + QStringLiteral("/missing/report.txt"), false},
        {QStringLiteral("/report.txt"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(IsDateinameGueltig(c.name), c.usable);
    }
    EXPECT_EQ(WithoutQuotes(QStringLiteral("\"/tmp/a.txt\"")), QStringLiteral("/tmp/a.txt"));
}

TEST(FileNames, ChosenFoldersJoinWithSemicolons)
{
    EXPECT_EQ(JoinChosenDirectory(QStringLiteral("/a"), 0, 0, QStringLiteral("/b"), true),
              QStringLiteral("/a;/b"));
    EXPECT_EQ(JoinChosenDirectory(QStringLiteral("/a"), 0, 0, QStringLiteral("/b"), false),
              QStringLiteral("/b"));
    // The two numbers are the start and length of the selected text. Here 2 and 3 select ";/c",
    // which gives way to ";/b"; selecting the whole text leaves nothing to join to, so no
    // semicolon appears.
    EXPECT_EQ(JoinChosenDirectory(QStringLiteral("/a;/c"), 2, 3, QStringLiteral("/b"), true),
              QStringLiteral("/a;/b"));
    EXPECT_EQ(JoinChosenDirectory(QStringLiteral("/a"), 0, 2, QStringLiteral("/b"), true),
              QStringLiteral("/b"));
}
