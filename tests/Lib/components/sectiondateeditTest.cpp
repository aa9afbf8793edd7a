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
