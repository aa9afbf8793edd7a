// Windows on a screen of 1280 x 800: each opens centred on its parent window or the screen,
// wholly on it with the frame the window system will draw, and a window designed larger than
// the screen is shrunk to it with its content scrollable.
#include "fo_AbsBasis.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

/** A window of the suite: its content in paDaten, designed at a size of its own. */
class TfoEntwurf final : public TfoAbsCustomSub
{
public:
    TfoEntwurf(const QSize &design, const QSize &content, QWidget *parent = nullptr)
        : TfoAbsCustomSub(parent)
    {
        auto *layout = new QVBoxLayout(paDaten);
        for (int i = 0; i < 4; ++i) {
            auto *label =
                new QLabel(QStringLiteral("Prüfmodul: eingeschaltet, Zeile %1").arg(i), paDaten);
            label->setObjectName(QStringLiteral("laZeile%1").arg(i));
            layout->addWidget(label);
        }
        // The content itself needs the designed room (the card dialog's pages, for instance).
        auto *room = new QWidget(paDaten);
        room->setMinimumSize(content);
        layout->addWidget(room, 1);
        setMinimumSize(design);
        resize(design);
    }
};

/** The window with the frame the window system draws around it. */
QRect Framed(const QWidget &window)
{
    return window.frameGeometry();
}

} // namespace

TEST(WindowsOnTheScreen, TheScreenIsOfTheSizeTheTestsAssume)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 800));
}

TEST(WindowsOnTheScreen, EachOpensCentredAndWhollyOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct
    {
        const char *why;
        QSize design, content;
        bool scrolls;
    } cases[] = {
        {"a small window", {640, 480}, {400, 150}, false},
        {"the logbook's design", {800, 690}, {700, 350}, false},
        {"the tenant dialog's design", {900, 831}, {860, 700}, true},
        {"the card dialog's design", {1000, 982}, {960, 850}, true},
        {"wider and taller than the screen", {1400, 1000}, {1350, 900}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        TfoEntwurf window(c.design, c.content);
        window.show();
        QApplication::processEvents();
        const QRect outer = Framed(window);
        EXPECT_TRUE(area.contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        // Centred: the room left and right differs by at most a pixel, as above and below
        // where the window is not as high as the screen.
        EXPECT_LE(std::abs((outer.left() - area.left()) - (area.right() - outer.right())), 1);
        if (outer.height() < area.height())
            EXPECT_LE(std::abs((outer.top() - area.top()) - (area.bottom() - outer.bottom())), 1);
        auto *scroll = window.findChild<QScrollArea *>();
        EXPECT_EQ(scroll != nullptr, c.scrolls);
        if (scroll) {
            // Shrunk to the screen; the content keeps its designed room and scrolls to it.
            EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
            const auto *last = window.findChild<QLabel *>(QStringLiteral("laZeile3"));
            ASSERT_TRUE(last);
            EXPECT_TRUE(scroll->widget()->isAncestorOf(last));
        } else {
            EXPECT_EQ(window.size(), c.design) << "a design that fits is kept";
        }
        // Every value uncut: each label has the width its text needs.
        for (const QLabel *label :
             window.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^laZeile"))))
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        window.close();
    }
}

TEST(WindowsOnTheScreen, AChildOpensCentredOnItsParentAndStaysOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TfoEntwurf parent({500, 400}, {200, 100});
    parent.show();
    QApplication::processEvents();
    for (const QPoint &at : {QPoint(100, 60), QPoint(760, 360)}) {
        SCOPED_TRACE(at.x());
        parent.move(at);
        QApplication::processEvents();
        TfoEntwurf child({300, 200}, {200, 50}, &parent);
        child.show();
        QApplication::processEvents();
        const QRect outer = Framed(child);
        EXPECT_TRUE(area.contains(outer));
        const QRect around = parent.frameGeometry();
        // As near the parent's centre as the screen allows.
        const QPoint wanted(around.left() + (around.width() - outer.width()) / 2,
                            around.top() + (around.height() - outer.height()) / 2);
        EXPECT_EQ(outer.left(),
                  std::clamp(wanted.x(), area.left(), area.right() + 1 - outer.width()));
        EXPECT_EQ(outer.top(),
                  std::clamp(wanted.y(), area.top(), area.bottom() + 1 - outer.height()));
        child.close();
    }
}
