#include "sectiondateedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// A date is typed as a user types it: after a click or an arrow key into a part, or over the
// whole selected text; the arrow keys still step the part the caret stands in.
TEST(SectionDateEdit, TypedDigitsReplaceThePartUnderTheCaret)
{
    const struct
    {
        const char *why;
        int caret; // -1: a mouse click into the day; -2: the whole text selected
        const char *keys;
        QDate expected;
    } cases[] = {
        {"click into the day", -1, "15", QDate(2026, 12, 15)},
        {"caret in the day", 1, "3", QDate(2026, 12, 3)},
        {"caret in the month", 4, "7", QDate(2026, 7, 18)},
        {"caret in the year", 8, "2025", QDate(2025, 12, 18)},
        {"day, month and year in turn", 0, "01032025", QDate(2025, 3, 1)},
        {"over the selected text with points", -2, "15.03.2025", QDate(2025, 3, 15)},
        {"over the selected text without points", -2, "15032025", QDate(2025, 3, 15)},
        {"short parts ended by points", -2, "1.3.2025", QDate(2025, 3, 1)},
    };
    QWidget window;
    SectionDateEdit edit(QDate(2026, 12, 18), &window);
    edit.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit.resize(150, 25);
    window.show();
    edit.setFocus();
    QApplication::processEvents();
    QLineEdit *text = edit.findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        edit.setDate(QDate(2026, 12, 18));
        if (c.caret == -1)
            QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(6, text->height() / 2));
        else if (c.caret == -2)
            edit.selectAll();
        else
            text->setCursorPosition(c.caret);
        QTest::keyClicks(&edit, QString::fromLatin1(c.keys));
        QTest::keyClick(&edit, Qt::Key_Return); // ends the input as the user does
        EXPECT_EQ(edit.date(), c.expected) << edit.text().toStdString();
    }
    // The arrow keys keep stepping the part the caret stands in.
    edit.setDate(QDate(2026, 11, 18));
    text->setCursorPosition(4);
    QTest::keyClick(&edit, Qt::Key_Up);
    EXPECT_EQ(edit.date(), QDate(2026, 12, 18)) << edit.text().toStdString();
}

// The whole value typed over the selected text, as users replace a date: click into the field,
// Ctrl+A, the new value, Tab. Each kind of field and each display form the windows use takes
// exactly what was typed, whatever the day it showed before (the 29th kept the day of a plain
// date edit: "03.03.2015" became 29.03.2015).
TEST(SectionDateEdit, EveryKindOfFieldTakesAWholeValueTypedOverItsText)
{
    const QDateTime before(QDate(2026, 12, 29), QTime(14, 59));
    const struct
    {
        const char *kind, *format, *typed;
        QDateTime expected; // the date or the time alone for the fields of one
    } cases[] = {
        {"date", "dd.MM.yyyy", "03.03.2015", QDateTime(QDate(2015, 3, 3), QTime())},
        {"date", "dd.MM.yyyy", "31.01.2024", QDateTime(QDate(2024, 1, 31), QTime())},
        {"date", "dd.MM.yyyy", "1.2.2025", QDateTime(QDate(2025, 2, 1), QTime())},
        {"date", "MM.yyyy", "03.2015", QDateTime(QDate(2015, 3, 29), QTime())},
        {"datetime", "dd.MM.yyyy HH:mm", "03.03.2015 08:05",
         QDateTime(QDate(2015, 3, 3), QTime(8, 5))},
        {"datetime", "dd.MM.yyyy HH:mm:ss", "03.03.2015 08:05:09",
         QDateTime(QDate(2015, 3, 3), QTime(8, 5, 9))},
        {"datetime", "dd.MM.yyyy hh:mm:ss", "01.02.2025 00:00:00",
         QDateTime(QDate(2025, 2, 1), QTime(0, 0))},
        {"time", "HH:mm", "08:05", QDateTime(QDate(), QTime(8, 5))},
        {"time", "HH:mm", "0805", QDateTime(QDate(), QTime(8, 5))},
        {"time", "HH:mm:ss", "23:00:01", QDateTime(QDate(), QTime(23, 0, 1))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.format + " " + c.typed);
        QWidget window;
        QDateTimeEdit *edit = nullptr;
        const QString kind = QString::fromLatin1(c.kind);
        if (kind == QLatin1String("date"))
            edit = new SectionDateEdit(before.date(), &window);
        else if (kind == QLatin1String("time"))
            edit = new SectionTimeEdit(before.time(), &window);
        else
            edit = new SectionDateTimeEdit(before, &window);
        edit->setDisplayFormat(QString::fromLatin1(c.format));
        edit->resize(180, 25);
        window.show();
        QApplication::processEvents();
        QLineEdit *text = edit->findChild<QLineEdit *>();
        ASSERT_NE(text, nullptr);
        // The click lands in the middle of the text, the caret in whichever part it meets.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() / 3, text->height() / 2));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Tab);
        if (c.expected.date().isValid())
            EXPECT_EQ(edit->date().toString(Qt::ISODate).toStdString(),
                      c.expected.date().toString(Qt::ISODate).toStdString())
                << edit->text().toStdString();
        if (c.expected.time().isValid() && kind != QLatin1String("date"))
            EXPECT_EQ(edit->time().toString().toStdString(),
                      c.expected.time().toString().toStdString())
                << edit->text().toStdString();
    }
}
