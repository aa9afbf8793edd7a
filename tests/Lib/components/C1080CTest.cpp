/*
 * Drives a THDBGrid over a temporary SQLite table with synthetic key and mouse events and checks
 * row selection, deletion, title layout and title clicks. The fixture builds a six-row table, a
 * sorted model with manual submission and a visible grid for every test. Key and Click deliver
 * their events synchronously, so an expectation can follow the call directly. Deletions are
 * checked by SQL on the same connection, which shows what reached the table and not just what the
 * model holds.
 */
#include "C1080C.h"

#include "message_answers.h"
#include "tu_hcomplib_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// sendEvent runs the widget's handlers before it returns, so no event loop has to turn between
// press and release. The events carry key code and modifiers but no text.
void Key(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(w, &release);
}

// The point is in the coordinates of w. The release names the left button as its cause but passes
// NoButton as the state, since Qt reports the buttons still held after the event.
void Click(QWidget *w, const QPoint &at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class THDBGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dbgrid"));
        m_db.setDatabaseName(m_dir.filePath(QStringLiteral("grid.sqlite")));
        ASSERT_TRUE(m_db.open());
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "create table FAHRER (ID integer primary key, Name varchar(20), Bild blob)")));
        // QString::arg replaces every occurrence of the same marker, so i = 3 inserts (3, 'F3',
        // x'00').
        for (int i = 1; i <= 6; ++i)
            ASSERT_TRUE(
                q.exec(QStringLiteral("insert into FAHRER values (%1, 'F%1', x'00')").arg(i)));
        m_model = std::make_unique<QSqlTableModel>(nullptr, m_db);
        m_model->setTable(QStringLiteral("FAHRER"));
        // With manual submission a removal waits in the model until it is submitted, so Rows()
        // changes only when the grid has carried the deletion through to the table.
        m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        // setSort does not query by itself and has to come before select(). It fixes the relation
        // the tests count on: model row 0 is ID 1, row 5 is ID 6.
        m_model->setSort(0, Qt::AscendingOrder);
        ASSERT_TRUE(m_model->select());
        m_grid = std::make_unique<THDBGrid>();
        m_grid->SetQueryModel(m_model.get());
        m_grid->resize(400, 300);
        m_grid->show();
    }

    void TearDown() override
    {
        // The order matters: the grid was given a bare pointer to the model, and the model uses
        // the connection. The handle in m_db is then replaced by an empty one, because
        // removeDatabase warns about a connection still in use while a copy of it exists.
        m_grid.reset();
        m_model.reset();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("dbgrid"));
    }

    // Returns -1 when the query gives no row, so a failed query cannot pass for an empty table.
    int Rows()
    {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("select count(*) from FAHRER"));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Declared first and so destroyed last, after the members that work on the database file
    // inside it.
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlTableModel> m_model;
    std::unique_ptr<THDBGrid> m_grid;
};

} // namespace

TEST_F(THDBGridTest, ShiftArrowsSelectAndCtrlDeleteRemovesTheSelectedRows)
{
    m_grid->SetMultiSelect(true);
    m_grid->setCurrentIndex(m_model->index(0, 1));
    // From row 0 three steps down reach row 3, which selects rows 0 to 3. The step back up takes
    // row 3 out again and leaves 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        Key(m_grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(m_grid->GetSelectedCount(), 4);
    Key(m_grid.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(m_grid->GetSelectedCount(), 3);
    EXPECT_EQ(m_grid->SelectedRows(), (QList<int>{0, 1, 2}));
    EXPECT_TRUE(m_grid->IsRowSelected());

    {
        // The block ends the life of the "no" answers before the "yes" answers are created.
        TestKit::MessageAnswers no(mrNo);
        Key(m_grid.get(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(no.texts(), QStringList{QStringLiteral("Alle markierten Datensätze löschen?")});
        EXPECT_EQ(Rows(), 6);
    }
    TestKit::MessageAnswers yes(mrYes);
    Key(m_grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Rows(), 3);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("select min(ID) from FAHRER")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4) << "rows 1 to 3 are gone";
}

TEST_F(THDBGridTest, OneRowAsksForTheRecordAndDownWithoutShiftClears)
{
    m_grid->SetMultiSelect(true);
    m_grid->setCurrentIndex(m_model->index(2, 1));
    // Shift selects rows 2 and 3. The plain Down then moves to row 4 and drops both, so one row is
    // left and the question is worded for a single record.
    Key(m_grid.get(), Qt::Key_Down, Qt::ShiftModifier);
    Key(m_grid.get(), Qt::Key_Down);
    EXPECT_EQ(m_grid->GetSelectedCount(), 1) << "only the row reached";
    TestKit::MessageAnswers yes(mrYes);
    Key(m_grid.get(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(yes.texts(), QStringList{QStringLiteral("Datensatz löschen?")});
    EXPECT_EQ(Rows(), 5);
    m_grid->SetMultiSelect(false);
    EXPECT_EQ(m_grid->GetSelectedCount(), 0);
}

TEST_F(THDBGridTest, ATildeTitleWithTwoTitleLinesShowsTwoLines)
{
    m_model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Name des~Fahrers"));
    // Taken while the title still has its initial line count, as the base for the comparison
    // below.
    const int oneLine = m_grid->TitleHeader()->height();
    m_grid->SetTitleLines(2);
    m_grid->SetTitleLines(0); // ignored
    EXPECT_EQ(m_grid->TitleLines(), 2);
    const int lineHeight =
        QFontMetrics(m_grid->TitleHeader()->font()).boundingRect(QStringLiteral("W")).height();
    EXPECT_EQ(m_grid->TitleHeader()->height(), 2 * lineHeight + 4);
    EXPECT_GT(m_grid->TitleHeader()->height(), oneLine);
    EXPECT_EQ(m_grid->TitleHeader()->Caption(1), QStringLiteral("Name des\nFahrers"));

    // Rendered: the ink of the title spans two text lines.
    const QImage image = m_grid->TitleHeader()->grab().toImage();
    // The scan starts 3 pixels inside the section and ends 5 before its right edge (a 100 pixel
    // section is read from 3 to 94), so dark lines at the borders do not count as ink.
    const int x0 = m_grid->TitleHeader()->sectionViewportPosition(1) + 3;
    const int x1 = x0 + m_grid->TitleHeader()->sectionSize(1) - 8;
    int top = -1;
    int bottom = -1;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = x0; x < x1; ++x)
            if (qGray(image.pixel(x, y)) < 100) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    ASSERT_GE(top, 0);
    EXPECT_GT(bottom - top, lineHeight) << "two lines of text";
}

// A column sized to its contents leaves its caption room beside the sort glyph.
TEST_F(THDBGridTest, AColumnSizedToItsContentsShowsItsWholeCaptionBesideTheGlyph)
{
    m_grid->TitleButtons = true;
    // The handler makes every title bold and returns 1 for the Name column, which gives that
    // column its glyph.
    m_grid->OnGetBtnParams = [](THDBGrid *, const QString &field, QFont &font, QColor &, bool) {
        font.setBold(true);
        return field.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    };
    m_model->setHeaderData(1, Qt::Horizontal, QStringLiteral("Identifikation"));
    m_grid->resizeColumnsToContents();
    // The width is measured in bold like the title itself; the plain font would set the bound too
    // low.
    QFont bold = m_grid->TitleHeader()->font();
    bold.setBold(true);
    const int caption = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Identifikation"));
    // The caption is drawn between 3 pixels at the left and the glyph's 14 at the right.
    EXPECT_GE(m_grid->columnWidth(1), caption + 3 + 14);
}

TEST_F(THDBGridTest, TitleButtonsCanBeRefused)
{
    m_grid->TitleButtons = true;
    QList<int> clicked;
    m_grid->OnTitleBtnClick = [&](THDBGrid *, int column, const QString &) { clicked << column; };
    // Refuses column 2 and allows the others through the reference parameter.
    m_grid->OnCheckButton = [](THDBGrid *, int column, const QString &, bool &enabled) {
        enabled = column != 2;
    };
    m_grid->OnGetBtnParams = [](THDBGrid *, const QString &field, QFont &, QColor &, bool) {
        return field.compare(QStringLiteral("Name"), Qt::CaseInsensitive) == 0 ? 1 : 0;
    };
    THDBGridHeader *header = m_grid->TitleHeader();
    // sectionViewportPosition takes scrolling into account, so the point fits the viewport the
    // click is sent to. The middle of a section also stays clear of the resize handles at its
    // edges.
    auto centre = [&](int column) {
        return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                      header->height() / 2);
    };
    Click(header->viewport(), centre(1));
    Click(header->viewport(), centre(2));
    EXPECT_EQ(clicked, QList<int>{1}) << "the refused column raises no click";
    EXPECT_EQ(header->PressedColumn(), -1);
}
