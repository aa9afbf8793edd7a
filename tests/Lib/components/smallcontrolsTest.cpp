/*
 * Tests small controls that are independent of each other: a label showing version data read from
 * a file, a splitter that resizes its neighbour, a record navigator with hints and captions, and a
 * combo box that can save its value. Each test builds its own widgets and drives them through
 * setters or synthetic events. The version test also writes files into a temporary directory that
 * has to outlive the label's reads. Expected sizes are worked out in pixels from the geometry set
 * in the test.
 */
#include "HComboBox.h"
#include "VersionInfo.h"
#include "c1040c.h"
#include "navigator.h"
#include "savedvalues.h"
#include "verslab.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Puts the version block between other bytes, so a reader has to find it inside the file rather
// than at its start. The QFile closes when the function returns, so the data is written out before
// the caller uses the name. A failed open is not reported here; the name is returned all the same.
QString WriteProgram(const QTemporaryDir &dir, const QMap<QString, QString> &values)
{
    const QString name = dir.filePath(QStringLiteral("program"));
    QFile file(name);
    if (file.open(QIODevice::WriteOnly))
        file.write("head" + TVersionResource::Build(values) + "tail");
    return name;
}

} // namespace

TEST(TVersionLabel, ShowsAValueOfTheVersionBlock)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program =
        WriteProgram(dir, {{QStringLiteral("Kind"), QStringLiteral("program")},
                           {QStringLiteral("Translation"), QStringLiteral("040704E4")},
                           {QStringLiteral("FileVersion"), QStringLiteral("1.2.3.4")},
                           {QStringLiteral("Flags"), QStringLiteral("0")}});
    TVersionLabel label;
    label.SetVersionFile(program);
    EXPECT_EQ(label.text(), QStringLiteral("Dateiversion: 1.2.3.4"));
    label.SetShowInfoPrefix(false);
    EXPECT_EQ(label.text(), QStringLiteral("1.2.3.4"));
    label.SetShowInfoPrefix(true);
    // The block does hold "Flags" with the value "0", yet both the prefix and the text come out
    // empty for this resource.
    label.SetVersionResource(vrFlags);
    EXPECT_EQ(label.InfoPrefix(), QString());
    EXPECT_EQ(label.VersionText(), QString());
    // The block has no comments entry. A missing entry gives a different text from a file without
    // any version block, which is tried next.
    label.SetVersionResource(vrComments);
    EXPECT_EQ(label.VersionText(), QStringLiteral("< Error retrieving version info >"));

    const QString text = dir.filePath(QStringLiteral("text.txt"));
    QFile plain(text);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("no version here");
    plain.close();
    label.SetVersionFile(text);
    EXPECT_EQ(label.VersionText(), QStringLiteral("< No Data Available >"));

    // The running program carries the values of this build.
    TVersionLabel own;
    EXPECT_EQ(own.VersionText(), GetOwnFileVersion());
}

TEST(THSplitter, DragResizesCollapsesAndEscapeEnds)
{
    QWidget parent;
    parent.resize(400, 200);
    auto *left = new QWidget(&parent);
    left->setGeometry(0, 0, 100, 200);
    auto *splitter = new THSplitter(&parent);
    splitter->setGeometry(100, 0, 3, 200);
    parent.show();
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
    ASSERT_EQ(splitter->Neighbour(), left);
    // Built by hand so that it carries the left button as held. From the press at x = 1 to x = 41
    // is 40 pixels, so the neighbour grows from 100 to 140.
    QMouseEvent move(QEvent::MouseMove, QPointF(41, 50), splitter->mapToGlobal(QPointF(41, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &move);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(41, 50));
    EXPECT_EQ(left->width(), 140);

    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
    // From x = 1 to x = -130 is -131 pixels, which would leave 140 - 131 = 9.
    QMouseEvent far(QEvent::MouseMove, QPointF(-130, 50), splitter->mapToGlobal(QPointF(-130, 50)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(splitter, &far);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, QPoint(-130, 50));
    EXPECT_EQ(left->width(), 0); // below MinSize the neighbour collapses

    // Back to the first layout, because the move event is sent again and its global position was
    // worked out for a splitter at x = 100.
    left->setGeometry(0, 0, 100, 200);
    splitter->setGeometry(100, 0, 3, 200);
    QTest::mousePress(splitter, Qt::LeftButton, {}, QPoint(1, 50));
    QApplication::sendEvent(splitter, &move);
    // Sent while the button is still down: Escape ends the drag and takes the width back from 140
    // to 100.
    QTest::keyClick(splitter, Qt::Key_Escape);
    EXPECT_FALSE(splitter->Dragging());
    EXPECT_EQ(left->width(), 100);
}

TEST(Navigator, HintsAndCaptions)
{
    THDBNavigator navigator;
    // An empty entry keeps the built-in hint, as button 1 shows, and so do buttons beyond the end
    // of the list, such as button 10.
    SetNavigatorHintList(&navigator,
                         {QStringLiteral("Anfang"), QString(), QStringLiteral("Weiter")});
    EXPECT_EQ(navigator.Button(0)->toolTip(), QStringLiteral("Anfang"));
    EXPECT_EQ(navigator.Button(1)->toolTip(), QStringLiteral("vorheriger Datensatz"));
    EXPECT_EQ(navigator.Button(2)->toolTip(), QStringLiteral("Weiter"));
    EXPECT_EQ(navigator.Button(10)->toolTip(), QStringLiteral("Datensatz duplizieren"));

    navigator.resize(10, 10);
    SetNavigatorCaptionList(&navigator, {QStringLiteral("Erster")});
    EXPECT_EQ(navigator.Button(0)->text(), QStringLiteral("Erster"));
    // Row kind: 16 + 6 x 7 for the captioned button, 10 for the ten others, 10 joints.
    EXPECT_EQ(navigator.width(), 58 + 10 * 10 - 10);
    EXPECT_EQ(navigator.height(), navigator.ButtonHeight);
    // Neighbouring buttons overlap by one pixel, so button 1 starts at 58 - 1 = 57. With 10 such
    // joints the whole row is 148 wide.
    EXPECT_EQ(navigator.Button(1)->x(), navigator.Button(0)->width() - 1);
}

TEST(THComboBox, SavesItsValueOnlyWhenMarked)
{
    THComboBox box;
    EXPECT_FALSE(IsSavePropertyMarked(&box));
    box.SetSaveProperty(true);
    EXPECT_TRUE(IsSavePropertyMarked(&box));
    box.addItems({QStringLiteral("eins"), QStringLiteral("zwei")});
    int activated = 0;
    QObject::connect(&box, &QComboBox::activated, [&activated] { ++activated; });
    SavedControlValue stored;
    stored.VInteger = 1;
    ASSERT_TRUE(RestoreControlValue(&box, &stored));
    EXPECT_EQ(box.currentText(), QStringLiteral("zwei"));
    // No row means no change of selection: "zwei" stays current, as the saved text and index below
    // confirm.
    ASSERT_TRUE(RestoreControlValue(&box, nullptr));
    EXPECT_EQ(activated, 2); // the change handler runs once per restore, row or not
    const auto saved = SaveControlValue(&box);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->VString, QStringLiteral("zwei"));
    EXPECT_EQ(saved->VInteger, 1);
}
