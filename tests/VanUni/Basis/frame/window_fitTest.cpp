/*
 * Runs FitWindow as a pure calculation, without creating a window: each case fills a
 * WindowFitInput and compares the returned size, position and scroll flag with numbers worked out
 * by hand. The table shares one screen and one frame, so the largest size a window can get without
 * its frame is 1272 x 768. Besides the expected values, each case must keep the window and its
 * frame on the screen. A separate test covers the upper limit on the size.
 */
#include "window_fit.h"

#include <gtest/gtest.h>

namespace {

const QRect Screen(0, 0, 1280, 800);
const QMargins Frame(4, 28, 4, 4); // 8 more in width, 32 more in height

} // namespace

TEST(FitWindow, OpensCentredWhollyOnTheScreenWithTheRoomItsContentNeeds)
{
    const struct
    {
        const char *why;
        // The size grows to need, but not past the room on the screen: 640 x 480 with a need of
        // 700 x 520 gives 700 x 520.
        QSize size, need, minimum;
        // An empty pair of braces gives a null rectangle, which stands for no parent; the window
        // is then centred on the screen unless a position is restored.
        QRect parentFrame;
        std::optional<QPoint> restored;
        QSize fitSize;
        // Top left corner of the outer frame, not of the content: for 900 x 700 restored at y =
        // 300, the outer height is 732, so y moves up to 800 - 732 = 68.
        QPoint position;
        bool scroll;
    } cases[] = {
        // (1280 - 648) / 2 = 316, (800 - 512) / 2 = 144
        {"small, centred on the screen",
         {640, 480},
         {300, 200},
         {300, 200},
         {},
         {},
         {640, 480},
         {316, 144},
         false},
        {"grown to what its labels need",
         {640, 480},
         {700, 520},
         {500, 400},
         {},
         {},
         {700, 520},
         {286, 124},
         false},
        // the card dialog: 1000 x 982 designed, more than 800 - 32 high
        {"taller than the screen: shrunk to it, the content scrolls",
         {1000, 982},
         {1000, 982},
         {1000, 982},
         {},
         {},
         {1000, 768},
         {136, 0},
         true},
        {"wider and taller than the screen",
         {1400, 900},
         {1400, 900},
         {1300, 850},
         {},
         {},
         {1272, 768},
         {0, 0},
         true},
        // parent frame 100,100 800x600: centre 500,400; window 408 x 332 outer
        {"centred on its parent",
         {400, 300},
         {400, 300},
         {200, 200},
         QRect(100, 100, 800, 600),
         {},
         {400, 300},
         {296, 234},
         false},
        // parent at the bottom right: the window would hang over the edges
        {"centred on its parent, kept on the screen",
         {600, 500},
         {600, 500},
         {300, 300},
         QRect(900, 500, 380, 300),
         {},
         {600, 500},
         {672, 268},
         false},
        {"a restored position that fits stays",
         {640, 480},
         {640, 480},
         {300, 200},
         {},
         QPoint(20, 30),
         {640, 480},
         {20, 30},
         false},
        {"a restored position off the screen comes back onto it",
         {640, 480},
         {640, 480},
         {300, 200},
         {},
         QPoint(1000, -50),
         {640, 480},
         {632, 0},
         false},
        // the GPS import window: its status bar below the screen's lower edge
        {"lower edge with the status bar kept on the screen",
         {900, 700},
         {900, 700},
         {900, 700},
         {},
         QPoint(100, 300),
         {900, 700},
         {100, 68},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        WindowFitInput input;
        input.area = Screen;
        input.frame = Frame;
        input.size = c.size;
        input.need = c.need;
        input.minimum = c.minimum;
        input.parentFrame = c.parentFrame;
        input.restored = c.restored;
        const WindowFit fit = FitWindow(input);
        EXPECT_EQ(fit.size, c.fitSize);
        EXPECT_EQ(fit.position, c.position);
        EXPECT_EQ(fit.scroll, c.scroll);
        // Frame included, the window lies on the screen.
        const QRect outer(fit.position, fit.size + QSize(8, 32));
        // QRect::contains accepts shared edges, so a window that fills the screen exactly, 1272 x
        // 768 plus its frame at 0,0, still passes.
        EXPECT_TRUE(Screen.contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
    }
}

TEST(FitWindow, NeverGrowsBeyondItsMaximum)
{
    WindowFitInput input;
    input.area = Screen;
    input.frame = Frame;
    input.size = {300, 200};
    // This need would fit on the screen, so only the maximum can cut it: 300 x 200 would grow to
    // 900 x 700 and stops at 400 x 300.
    input.need = {900, 700};
    input.minimum = {100, 100};
    input.maximum = {400, 300};
    EXPECT_EQ(FitWindow(input).size, QSize(400, 300));
}
