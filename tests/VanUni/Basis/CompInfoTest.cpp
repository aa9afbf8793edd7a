/*
 * Checks the build information object, first with the values it carries after construction, then
 * with a fixed date formatted under a German locale so that the expected texts do not depend on
 * the machine.
 */
#include "CompInfo.h"

#include <QLocale>

#include <gtest/gtest.h>

TEST(TCompileInfo, CarriesTheBuildsValues)
{
    const TCompileInfo info;
    EXPECT_EQ(info.CompanyName(), QStringLiteral("Drovana"));
    EXPECT_FALSE(info.Version().isEmpty());
    EXPECT_GE(info.Build(), 1u);
    ASSERT_TRUE(info.szCompileDate().isValid());
    // Configured before this test ran, and not long before.
    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_LE(info.szCompileDate(), now);
    EXPECT_GT(info.szCompileDate(), now.addYears(-1));
    EXPECT_FALSE(info.CompileDate().isEmpty());
}

TEST(TCompileInfo, FormatsTheCompileDateByItsPattern)
{
    // Holds the default locale of the process, which is put back at the end so that other tests
    // are not affected.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TCompileInfo info;
    info.SetCompileDate(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)));
    const struct
    {
        TDateTimeFormat format;
        bool dateOnly;
        const char *text;
    } cases[] = {
        {tfShortDate, false, "05.03.26"},
        {tfLongDate, false, "Donnerstag, 5. März 2026"},
        {tfAbbreviated, true, "Do., 5. März 26"},
        {tfAbbreviated, false, "Do., 5. März 26 14:07"},
        {tfFullName, true, "Donnerstag, 5. März 2026"},
        {tfDefault, true, "05.03.26"},
        {tfDefault, false, "05.03.26 14:07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The flag changes the result for tfAbbreviated and tfDefault, where false appends the
        // time as 14:07, without seconds.
        info.SetDateOnly(c.dateOnly);
        info.SetFormat(c.format);
        EXPECT_EQ(info.CompileDate(), QString::fromUtf8(c.text));
    }
    QLocale::setDefault(previous);
}
