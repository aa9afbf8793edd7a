/*
 * Checks the value combo box, its data class, the check box and the radio group. The combo box
 * holds typed fields and records like a small table, filled by hand or from a query, and shows one
 * or several fields of a record as its text. Most cases fill the records first, then select by
 * text, by index or by field values and look at the current index. The incremental search is
 * tested on the data class alone, with the time passed in, so that no test has to wait.
 */
#include "c1010c.h"
#include "c0150c.h"

#include "HvbMain.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fields are defined before the first record is appended, and FieldByName then writes into the
// record just appended. The lookups spell the names in another case on purpose, so they work only
// if case is ignored. The first record holds a bar, the character that separates joined fields.
void FillNames(THValComboBox &box)
{
    box.AddField(QStringLiteral("Kurz"), ftString, 9999);
    box.AddField(QStringLiteral("Name"), ftString, 9999);
    box.AddField(QStringLiteral("Nr"), ftInteger, 9999);
    const struct
    {
        const char *kurz, *name;
        int nr;
    } rows[] = {{"A|B", "C", 1}, {"Ma", "Maier", 2}, {"Mu", "Mueller", 3}};
    for (const auto &r : rows) {
        box.Append();
        box.FieldByName(QStringLiteral("kurz")).SetAsString(QString::fromUtf8(r.kurz));
        box.FieldByName(QStringLiteral("NAME")).SetAsString(QString::fromUtf8(r.name));
        box.FieldByName(QStringLiteral("Nr")).SetAsInteger(r.nr);
    }
}

} // namespace

TEST(THValComboBox, TextOfEscapesSeveralFields)
{
    THValComboBox box;
    FillNames(box);
    box.SetTextField(QStringLiteral("Kurz; Name"));
    // Record 0 holds "A|B" and "C". The bar inside the value gets a backslash, so it cannot be
    // taken for the separator. The blank after the semicolon in the field list does not count.
    EXPECT_EQ(box.TextOf(0), QStringLiteral("A\\|B|C"));
    box.SetTextField(QStringLiteral("Kurz"));
    // A single field needs no separator, so its text comes back without escapes.
    EXPECT_EQ(box.TextOf(0), QStringLiteral("A|B"));
    box.SetTextField(QStringLiteral("Kurz;Name"));
    // The text to find is compared in the joined form, here that of record 1.
    box.SetText(QStringLiteral("Ma|Maier"));
    EXPECT_EQ(box.currentIndex(), 1);
    box.SetText(QStringLiteral("nothing"));
    EXPECT_EQ(box.currentIndex(), 1) << "no match leaves the selection";
}

// A combo box in a row of a layout shows its widest entry whole, as the rule-set types.
TEST(THValComboBox, ARowGivesTheWidestEntryItsRoom)
{
    QWidget row;
    auto *layout = new QHBoxLayout(&row);
    auto *box = new THValComboBox(&row);
    box->AddField(QStringLiteral("ID"), ftInteger);
    box->AddField(QStringLiteral("Text"), ftString);
    box->SetVisibleFields(QStringLiteral("Text"));
    for (const char *text : {"EU 561/2006", "AETR", "Nationale Vorschrift Österreich"}) {
        box->Append();
        box->FieldByName(QStringLiteral("Text")).SetAsString(QString::fromUtf8(text));
    }
    layout->addWidget(box);
    // The stretch factor gives all spare width to the line edit, so the combo box gets no more
    // than it asks for and its own size hint has to cover the widest entry.
    layout->addWidget(new QLineEdit(&row), 1);
    row.resize(400, 40);
    row.show();
    // Lets the pending layout and show events run before the width is read.
    QApplication::processEvents();
    const int widest =
        box->fontMetrics().horizontalAdvance(QStringLiteral("Nationale Vorschrift Österreich"));
    EXPECT_GT(box->width(), widest);
}

TEST(THValComboBox, LocateNeedsAsManyValuesAsNames)
{
    THValComboBox box;
    FillNames(box);
    // The index of the data and that of the widget are both set to record 1 as the starting point.
    box.Data().SetItemIndex(1);
    box.setCurrentIndex(1);
    // Two names with one value are refused before any search, and the selection stays. A proper
    // search without a hit, as for 7 below, clears it instead.
    EXPECT_FALSE(
        box.Locate({QStringLiteral("Name"), QStringLiteral("Nr")}, {QStringLiteral("Maier")}));
    EXPECT_EQ(box.currentIndex(), 1);
    EXPECT_TRUE(
        box.Locate({QStringLiteral("Name"), QStringLiteral("Nr")}, {QStringLiteral("Mueller"), 3}));
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_FALSE(box.Locate({QStringLiteral("Nr")}, {7}));
    EXPECT_EQ(box.currentIndex(), -1) << "not found clears the selection";
}

TEST(THValComboBox, FieldsRecordsAndSpareValue)
{
    THValComboBox box;
    FillNames(box);
    // The name differs from an existing field by case alone and is refused, so Nr keeps index 2.
    EXPECT_FALSE(box.AddField(QStringLiteral("NAME"), ftString, 10));
    EXPECT_EQ(box.FieldIndex(QStringLiteral("nr")), 2);
    // An unknown name yields a spare value instead of failing. What is written into it is gone at
    // the next lookup.
    THValComboBoxValues &none = box.FieldByName(QStringLiteral("Fehlt"));
    none.SetAsString(QStringLiteral("x"));
    EXPECT_TRUE(box.FieldByName(QStringLiteral("Fehlt")).GetAsString().isEmpty());
    EXPECT_EQ(box.GetValueAt(QStringLiteral("Nr"), 0).GetAsString(), QStringLiteral("1"));

    // Conversions: a failing parse resets the value.
    THValComboBoxValues number(ftInteger, QStringLiteral("N"));
    number.SetAsString(QStringLiteral("12"));
    EXPECT_EQ(number.GetAsInteger(), 12);
    number.SetAsString(QStringLiteral("zwölf"));
    EXPECT_EQ(number.GetAsInteger(), 0);
    THValComboBoxValues text(ftString, QStringLiteral("T"));
    text.SetAsFloat(2.5);
    // The decimal separator is a comma, whatever form the number had in the code.
    EXPECT_EQ(text.GetAsString(), QStringLiteral("2,5"));
    THValComboBoxValues date(ftDateTime, QStringLiteral("D"));
    date.SetAsString(QStringLiteral("01.02.2025"));
    // Days are counted from 30 December 1899. 1 January 2025 is day 45658, and 31 days later is 1
    // February, so the text is read as day before month.
    EXPECT_DOUBLE_EQ(date.GetAsDateTime(), 45689.0);
    THValComboBoxValues other(ftUnknown, QStringLiteral("O"));
    // A value of unknown type takes nothing in and reads back as 0.
    other.SetAsInteger(5);
    EXPECT_EQ(other.GetAsInteger(), 0);

    THValComboBox copy;
    copy.AssignFrom(box);
    EXPECT_EQ(copy.GetRecordCount(), 3);
    EXPECT_EQ(copy.GetValueAt(QStringLiteral("Name"), 2).GetAsString(), QStringLiteral("Mueller"));
}

TEST(THValComboBox, IncrementalSearchRestartsAfterHalfASecond)
{
    THValComboBoxData data;
    data.AddField(QStringLiteral("Name"), ftString, 9999);
    for (const char *n : {"Maier", "Mueller", "Uhl"}) {
        data.Append();
        data.FieldByName(QStringLiteral("Name")).SetAsString(QString::fromUtf8(n));
    }
    data.TextField = QStringLiteral("Name");
    // The second argument is the time in milliseconds. "m" at 1000 and "u" at 1200 are 200 apart
    // and join to "MU", which finds Mueller.
    data.TypeCharacter(u'm', 1000);
    data.TypeCharacter(u'u', 1200);
    EXPECT_EQ(data.SearchText(), QStringLiteral("MU"));
    EXPECT_EQ(data.ItemIndex(), 1);
    // Exactly 500 after the last key the search starts afresh, so "U" finds Uhl. Continued, the
    // text would have been "MUU" and matched nothing.
    data.TypeCharacter(u'u', 1700);
    EXPECT_EQ(data.SearchText(), QStringLiteral("U"));
    EXPECT_EQ(data.ItemIndex(), 2);
}

TEST(THValComboBox, SaveModeAndSaveProperty)
{
    THValComboBox box;
    // Without a mode the request is dropped, so the flag has to be set again once a mode is
    // chosen. Going back to pmNone below clears it.
    box.SetSaveProperty(true);
    EXPECT_FALSE(box.SaveProperty()) << "no mode: nothing saved";
    box.SetPropertyMode(TPropertyMode::pmItemIndex);
    box.SetSaveProperty(true);
    EXPECT_TRUE(box.SaveProperty());
    box.SetPropertyMode(TPropertyMode::pmNone);
    EXPECT_FALSE(box.SaveProperty());
}

TEST(THValComboBox, LoadsFromAQueryAndRefreshKeepsTheRecord)
{
    QTemporaryDir dir;
    // Declared after the folder and before the queries, so on leaving the test the queries go
    // first, then the connection, then the folder with the database file.
    THvbConnection connection;
    connection.SetDatabaseTyp(HvbDBTy::DBKindEmbedded);
    connection.SetDatabase(dir.filePath(QStringLiteral("c.sqlite")));
    ASSERT_TRUE(connection.CreateDatabase());
    ASSERT_TRUE(connection.Connect());
    THvbQuery exec;
    exec.SetConnection(&connection);
    exec.SetSQL(QStringLiteral("create table T (ID integer, Name varchar(20))"));
    ASSERT_TRUE(exec.ExecSQL());
    for (int i = 1; i <= 3; ++i) {
        exec.SetSQL(QStringLiteral("insert into T values (%1, 'N%1')").arg(i));
        ASSERT_TRUE(exec.ExecSQL());
    }
    THvbQuery query;
    query.SetConnection(&connection);
    query.SetSQL(QStringLiteral("select ID, Name from T order by ID desc"));
    ASSERT_TRUE(query.Open());
    THValComboBox box;
    box.SetDataSet(&query);
    box.SetTextField(QStringLiteral("Name"));
    ASSERT_TRUE(box.LoadFromSource());
    EXPECT_EQ(box.GetRecordCount(), 3);
    // Loading selects the first record, which is N3 because the query sorts by descending ID.
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.GetText(), QStringLiteral("N3"));
    EXPECT_EQ(box.GetValueAt(QStringLiteral("ID"), 2).GetAsInteger(), 1);

    // A refresh reloads the query text, keeping the selected record.
    connection.SetDatabaseName(QStringLiteral("dbKOMBI"));
    THValComboBox listed;
    // This box is given no data set; it names its connection and brings its own query, whose lines
    // are put together to one statement.
    listed.DatabaseName = QStringLiteral("dbKOMBI");
    listed.SetQueryText(
        {QStringLiteral("select ID, Name"), QStringLiteral("  from T order by ID")});
    listed.SetTextField(QStringLiteral("Name"));
    ASSERT_TRUE(listed.LoadFromSource());
    listed.RefreshEnabled = true;
    listed.SetText(QStringLiteral("N2"));
    // ID 0 sorts to the front and moves N2 from index 1 to 2. A refresh that kept the bare index
    // would show N1.
    exec.SetSQL(QStringLiteral("insert into T values (0, 'N0')"));
    ASSERT_TRUE(exec.ExecSQL());
    listed.Refresh();
    EXPECT_EQ(listed.GetRecordCount(), 4);
    EXPECT_EQ(listed.currentIndex(), 2);
    EXPECT_EQ(listed.GetText(), QStringLiteral("N2")) << "the same record stays selected";

    // Locate looks again after one reload.
    exec.SetSQL(QStringLiteral("insert into T values (9, 'N9')"));
    ASSERT_TRUE(exec.ExecSQL());
    EXPECT_TRUE(listed.Locate({QStringLiteral("ID")}, {9}));
    EXPECT_EQ(listed.GetText(), QStringLiteral("N9"));
}

TEST(THCheckBox, ProgCheckedRaisesNoClick)
{
    THCheckBox box;
    int clicks = 0;
    QObject::connect(&box, &THCheckBox::Click, [&]() { ++clicks; });
    // Sets the state from the program without raising Click, while SetChecked below raises it.
    box.SetProgChecked(true);
    EXPECT_TRUE(box.ProgChecked());
    EXPECT_EQ(clicks, 0);
    box.SetChecked(false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box.size(), QSize(97, 17));
}

TEST(THRadioGroup, ItemsInColumnsAndTheChosenItem)
{
    THRadioGroup group;
    group.SetColumns(2);
    group.SetItems({QStringLiteral("MS Excel"), QStringLiteral("MS Word"), QStringLiteral("RTF")});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_TRUE(group.Button(2)->isChecked());
    // Minus one also takes back a choice already made, not just the state before the first one.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
}
