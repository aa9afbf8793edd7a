/*
 * Writes small ini files into a temporary folder, reads the edit formats back directly, and then
 * lets date engines pick them up through the component ini name. The name set in the middle stays
 * in force for both engines and is emptied again at the end.
 */
#include "C1050C_settings.h"
#include "C1050C_dateengine.h"

#include "tu_hlib.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(EditFormatSettings, ReadFromSystemIgnoringCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("drovana.ini"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same key stands under two sections with different values, so the expected "2" also shows
    // that [Pfade] is passed over. TrennerDatumZeit is left out and has to come back empty.
    file.write("[Pfade]\r\nDatumFormat=9\r\n[system]\r\ndatumformat=2\r\nTRENNERDATUM=3\r\n"
               "TrennerZeit=1\r\nTrennerDezimal=2\r\n");
    file.close();
    const EditFormatSettings s = ReadEditFormatSettings(name);
    EXPECT_EQ(s.DatumFormat, QStringLiteral("2"));
    EXPECT_EQ(s.TrennerDatum, QStringLiteral("3"));
    EXPECT_EQ(s.TrennerZeit, QStringLiteral("1"));
    EXPECT_EQ(s.TrennerDatumZeit, QString());
    EXPECT_EQ(ConfiguredDecimalChar(s), QLatin1Char('.'));

    SetComponentIniName(name);
    DateTextEngine date(DateEditKind::Date, ComponentFormatSource());
    date.SetValue(EncodeDateTime(2026, 12, 31));
    EXPECT_EQ(date.Text(), QStringLiteral("2026-12-31"));

    // A changed file is read again.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The ini name is not set again here; a result kept from the first read would still give
    // 2026-12-31.
    file.write("[SYSTEM]\r\nDatumFormat=3\r\nTrennerDatum=2\r\n");
    file.close();
    DateTextEngine american(DateEditKind::Date, ComponentFormatSource());
    american.SetValue(EncodeDateTime(2026, 12, 31));
    EXPECT_EQ(american.Text(), QStringLiteral("12/31/2026"));
    SetComponentIniName(QString());

    EXPECT_EQ(ReadEditFormatSettings(dir.filePath(QStringLiteral("missing.ini"))).DatumFormat,
              QString());
}
