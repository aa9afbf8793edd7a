// The rows of a tracking list: one list order whatever the grouping, group headers that come
// and go with their rows, and rows deleted or cleared by the tree itself.
#include "TrackingListView.h"

#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

QStringList Texts(QTreeWidgetItem *parent)
{
    QStringList t;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        t << parent->child(i)->text(0);
    return t;
}

} // namespace

TEST(TrackingListRows, RowsKeepOneOrderUnderTheirGroupsAndLeaveItWhenDeleted)
{
    TrackingListView l(0, nullptr);
    l.setColumnCount(2);
    l.SetGroups({QString(), QStringLiteral("Fahrzeuge"), QStringLiteral("Fahrer")});
    l.SetGrouped(true);
    const auto row = [&l](const char *text, int group) {
        auto *i = new QTreeWidgetItem(QStringList{QString::fromLatin1(text)});
        l.SetRowGroup(i, group);
        return i;
    };
    const auto order = [&l] {
        QString t;
        for (int i = 0; i < l.RowCount(); ++i)
            t += l.Row(i)->text(0);
        return t;
    };
    QTreeWidgetItem *a = row("a", 2);
    QTreeWidgetItem *b = row("b", 1);
    QTreeWidgetItem *c = row("c", 2);
    QTreeWidgetItem *d = row("d", 7); // beyond the groups: the last one
    l.AddRow(a);
    l.AddRow(b);
    l.InsertRow(1, c);
    l.InsertRow(99, d);
    EXPECT_EQ(order(), QStringLiteral("acbd"));
    EXPECT_EQ(Texts(l.GroupHeader(2)), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(Texts(l.GroupHeader(1)), (QStringList{"b"}));
    EXPECT_TRUE(l.GroupHeader(0)->isHidden());
    EXPECT_EQ(l.IndexOfRow(l.GroupHeader(1)), -1);
    // Into another group at its place in the list: before b there.
    l.SetRowGroup(c, 1);
    EXPECT_EQ(Texts(l.GroupHeader(1)), (QStringList{"c", "b"}));
    EXPECT_EQ(order(), QStringLiteral("acbd"));
    // Deleted by the tree itself, a row leaves the order too.
    delete a;
    EXPECT_EQ(order(), QStringLiteral("cbd"));
    delete l.TakeRow(l.IndexOfRow(b));
    EXPECT_EQ(Texts(l.GroupHeader(1)), (QStringList{"c"}));
    l.SetGrouped(false);
    ASSERT_EQ(l.topLevelItemCount(), 2);
    EXPECT_EQ(l.topLevelItem(0), c);
    EXPECT_EQ(l.topLevelItem(1), d);
    // Emptied and grouped again, the list takes rows as before.
    l.SetGrouped(true);
    l.clear();
    EXPECT_EQ(l.RowCount(), 0);
    l.AddRow(row("e", 1));
    ASSERT_NE(l.GroupHeader(1), nullptr);
    EXPECT_EQ(Texts(l.GroupHeader(1)), (QStringList{"e"}));
}
