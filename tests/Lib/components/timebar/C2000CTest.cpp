// The time bar and circle controls offscreen: area controls, the coalescing timer, the
// zoom-and-pan strip, tool-tips, labels and the external legend.

#include "C2000C.h"

#include "tu_hlib.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double Hour = 1.0 / 24.0;
const double Monday = EncodeDateTime(2024, 1, 1);

// Delivers a mouse event straight to the widget and returns once it is handled. button is the one
// that changed and buttons are those held afterwards, so a move passes NoButton, and a release
// leaves its own button out of buttons.
void Send(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

// Keeps the event loop running for at least ms milliseconds, so that timers fire and pending
// updates are drawn. A plain sleep would block both.
void Wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A visible bar of 500 x 300 pixels showing one day, with the standard areas. The wait at the end
// lets the updates caused by the setup finish, so that tests counting redraws start from rest.
struct ShownBar
{
    TTimeBar bar;
    ShownBar()
    {
        bar.resize(500, 300);
        bar.Bar().AddStandardAreas();
        bar.Core().SetDisplayRange(Monday, Monday + 1);
        bar.show();
        Wait(20);
    }
    // Looks the control up by kind on each call, because the tests can remove areas.
    tTB_Area *Area(tTBAreaTyp kind) { return bar.AreaControl(bar.Core().IndexOfArea(kind)); }
    // Turns a time into the pixel column at the bar's present width, so tests can point at an
    // event without fixed coordinates.
    int X(double t) { return int(std::lround(bar.Core().TimeToX(t, bar.width()))); }
};

} // namespace

TEST(TTimeBar, ShowsItsAreasAsControls)
{
    ShownBar s;
    s.bar.Core().AddEvent(0, 3, Monday + 6 * Hour, Monday + 12 * Hour);
    s.bar.Repaint();
    tTB_Area *graph = s.Area(ttbGraph);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->geometry(), QRect(0, 0, 500, 122));
    EXPECT_TRUE(graph->objectName().startsWith(QStringLiteral("TBArea_ttbGraph_")));
    // The name ends in a suffix of eight characters, of which only the length is checked.
    EXPECT_EQ(graph->objectName().size(), QStringLiteral("TBArea_ttbGraph_").size() + 8);
    // The legend closes the bar at the bottom: 264 + 36 = 300, the full height.
    EXPECT_EQ(s.Area(ttbLegend)->geometry(), QRect(0, 264, 500, 36));
    const QImage view = s.bar.Render();
    // 09:00 is the middle of the event from 06:00 to 12:00, well away from its edges. The colour
    // is checked by limits, strong red and little green, not by an exact value.
    const QRgb driving = view.pixel(s.X(Monday + 9 * Hour), 60);
    EXPECT_GT(qRed(driving), 200);
    EXPECT_LT(qGreen(driving), 100);
    // The symbol pictures come from the resources.
    EXPECT_FALSE(SymbolImage(QStringLiteral("OUTSTART")).isNull());
    EXPECT_TRUE(SymbolImage(QStringLiteral("FERRY")).hasAlphaChannel());
    EXPECT_TRUE(SymbolImage(QStringLiteral("NOSUCH")).isNull());
}

TEST(TTimeBar, ABurstOfGaugeMovesRedrawsOnce)
{
    ShownBar s;
    tTB_Area *strip = s.Area(ttbZoomAndPan);
    ASSERT_NE(strip, nullptr);
    QSlider *zoom = strip->ZoomGauge();
    ASSERT_NE(zoom, nullptr);
    int prepared = 0;
    int zoomSignals = 0;
    // The signal comes with the area concerned; counting the graph alone gives one count per
    // redraw.
    QObject::connect(&s.bar, &TTimeBarBase::AreaPrepared, [&](tTB_Area *area) {
        if (area == s.Area(ttbGraph))
            ++prepared;
    });
    QObject::connect(&s.bar, &TTimeBarBase::ZoomChangedSignal, [&] { ++zoomSignals; });
    for (int level = 2; level <= 6; ++level)
        zoom->setValue(level);
    // The five steps from 2 to 6 ran without returning to the event loop, so the timer could not
    // fire yet. The zoom signal is not held back and has come five times.
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(zoomSignals, 5);
    Wait(30);
    EXPECT_EQ(prepared, 1);
    // Each gauge step doubles the zoom, starting at 1: level 6 gives 2^5 = 32.
    EXPECT_EQ(s.bar.Params().DisplayZoom, 32);
    EXPECT_TRUE(strip->PanGauge()->isEnabled());
    // No redraw follows by itself once the timer has fired.
    Wait(30);
    EXPECT_EQ(prepared, 1);
    EXPECT_FALSE(s.bar.UpdatePending());

    // The reset button goes back to zoom 1 and centres the pan gauge.
    strip->ResetButton()->click();
    Wait(20);
    EXPECT_EQ(s.bar.Params().DisplayZoom, 1);
    EXPECT_FALSE(strip->PanGauge()->isEnabled());
    EXPECT_EQ(strip->PanGauge()->value(), 500000);
}

TEST(TTimeBar, ZoomsWithTheRightButtonAndFollowsInTheGauge)
{
    ShownBar s;
    s.bar.resize(1000, 300);
    Wait(20);
    tTB_Area *graph = s.Area(ttbGraph);
    // Press, move and release all happen at x = 500, so the marked span has no width, and the zoom
    // ends at 512.
    Send(graph, QEvent::MouseButtonPress, QPoint(500, 40), Qt::RightButton, Qt::RightButton);
    Send(graph, QEvent::MouseMove, QPoint(500, 40), Qt::NoButton, Qt::RightButton);
    Send(graph, QEvent::MouseButtonRelease, QPoint(500, 40), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(s.bar.Params().DisplayZoom, 512);
    // 512 is 2^9, and level 1 stands for zoom 1, so the gauge has to follow to level 10.
    EXPECT_EQ(s.Area(ttbZoomAndPan)->ZoomGauge()->value(), 10);
}

TEST(TTimeBar, FillsTheInfoLabelsAndTheToolTip)
{
    ShownBar s;
    QLabel from;
    QLabel kind;
    s.bar.SetInfoLabel(tbi_From, &from);
    s.bar.SetInfoLabel(tbi_Kind, &kind);
    s.bar.Core().AddEvent(0, 2, Monday + 6 * Hour, Monday + 12 * Hour, 0, nullptr, nullptr, nullptr,
                          false, {}, 0, {}, -1, 0, TBFlagAdded | TBFlagChanged);
    s.bar.Bar().RemoveAreasOfKind(ttbLegend, true); // the labels show what the legend would
    tTB_Area *graph = s.Area(ttbGraph);
    Send(graph, QEvent::MouseMove, QPoint(s.X(Monday + 9 * Hour), 60), Qt::NoButton, {});
    Wait(10);
    EXPECT_EQ(from.text(), QStringLiteral("06:00:00"));
    EXPECT_EQ(kind.text(), QStringLiteral("Arbeit"));
    // 20:00 lies outside the event, which ends at 12:00, so the label goes back to its
    // placeholder.
    Send(graph, QEvent::MouseMove, QPoint(s.X(Monday + 20 * Hour), 60), Qt::NoButton, {});
    Wait(10);
    EXPECT_EQ(from.text(), QStringLiteral("---"));

    tTB_Area *manual = s.Area(ttbManualEvent);
    // A tool-tip request needs the local and the global position. It goes to the strip for manual
    // events, since the event carries the flags for added and changed.
    QHelpEvent help(QEvent::ToolTip, QPoint(s.X(Monday + 9 * Hour), 4),
                    manual->mapToGlobal(QPoint(s.X(Monday + 9 * Hour), 4)));
    QApplication::sendEvent(manual, &help);
    Wait(10);
    EXPECT_TRUE(QToolTip::isVisible());
    // Both flags are named, joined by an ampersand that appears escaped because the tool-tip text
    // is HTML.
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("hinzugefügt (FE) &amp; geändert (PC)")));
    QToolTip::hideText();
}

TEST(TTimeBar, DrawsTheExternalLegendAndReusesIt)
{
    ShownBar s;
    QLabel legend;
    legend.resize(120, 300);
    legend.show();
    int asked = 0;
    s.bar.SetOnExternalLegend([&](TTimeBarBase *) {
        ++asked;
        return &legend;
    });
    // No event loop has run since the callback was set, so setting it draws the legend at once.
    ASSERT_FALSE(legend.pixmap().isNull());
    EXPECT_EQ(legend.pixmap().size(), QSize(120, 300));
    const auto picture = s.bar.Core().ExternalLegendCache().Picture;
    s.bar.Repaint(); // same size: the cached picture
    EXPECT_EQ(s.bar.Core().ExternalLegendCache().Picture, picture);
    // Resizing the label is enough: the new picture is there without a call to Repaint.
    legend.resize(300, 80); // wider than tall: drawn again in a row
    EXPECT_NE(s.bar.Core().ExternalLegendCache().Picture, picture);
    EXPECT_EQ(legend.pixmap().size(), QSize(300, 80));
    // The callback is asked for the label again on later redraws, not just when it is set.
    EXPECT_GT(asked, 2);
}

TEST(TTimeCircle, ShowsTheDiscAndTheLegend)
{
    TTimeCircle circle;
    circle.resize(700, 500);
    circle.show();
    Wait(20);
    ASSERT_EQ(circle.Core().AreaCount(), 2);
    // The legend takes 150 of the 700 pixels on the right, which leaves 550 for the disc.
    EXPECT_EQ(circle.AreaControl(0)->geometry(), QRect(0, 0, 550, 500));
    EXPECT_EQ(circle.AreaControl(1)->geometry(), QRect(550, 0, 150, 500));
    const double day = Monday + 2;
    circle.SetDisplayFrom(day);
    circle.Core().AddEvent(0, 3, day + 5 * Hour, day + 7 * Hour);
    circle.Repaint();
    const auto &p = circle.Params();
    double x = 0, y = 0;
    // Takes the time within the day, without the date. 06:00 is the middle of the event from 05:00
    // to 07:00, and 0.55 of the radius lies inside its ring.
    circle.Circle().TimeToPoint(6 * Hour, 0.55 * p.CircleRadius, x, y);
    const QRgb top = circle.Render().pixel(int(x), int(y));
    EXPECT_GT(qRed(top), 200);
    EXPECT_LT(qGreen(top), 100);
    // A width of 0 removes the legend area altogether, and the disc gets the full 700 pixels.
    circle.SetLegendAreaWidth(0);
    EXPECT_EQ(circle.Core().AreaCount(), 1);
    EXPECT_EQ(circle.AreaControl(0)->width(), 700);
    // Showing the legend again brings back the width of 150, although 0 was set last.
    circle.SetLegendAreaVisible(true);
    EXPECT_EQ(circle.Circle().LegendAreaWidth(), 150);
}
