// Draws the symbol pictures of the time bar and the 24-hour circle: 48 x 48 PNG files with alpha.
// The pictures are the project's own. To make them again after a change:
//   g++ -std=c++20 -fPIC scripts/make_timebar_symbols.cpp -o /tmp/make_timebar_symbols \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_timebar_symbols src/Lib/components/logic/timebar/symbols

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <functional>

namespace {

// Target folder without a closing slash, which Draw adds. It is set in main before the first Draw
// call.
QString g_folder;

// Paints one picture and saves it under its name in g_folder. The callback runs before Draw
// returns, so it may hold references to the caller's locals.
void Draw(const char *name, const std::function<void(QPainter &)> &paint)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill the unpainted background would be
    // random instead of clear.
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    paint(g);
    // Ends the painting before the image is read for saving.
    g.end();
    image.save(g_folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// Round caps lengthen a line by half the pen width at both ends: with width 4, a line starting at
// x = 6 is visible from x = 4.
QPen Pen(const QColor &c, double width)
{
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Everything is centred on (24, 24). The rim of radius 18 spans 6 to 42 and the hub of radius 5
// spans 19 to 29, so the left, right and lower spokes run exactly between these numbers. A changed
// radius needs changed spoke ends.
void Wheel(QPainter &g, const QColor &c)
{
    g.setPen(Pen(c, 4));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(24, 24), 18, 18);
    g.drawEllipse(QPointF(24, 24), 5, 5);
    g.drawLine(QPointF(6, 24), QPointF(19, 24));
    g.drawLine(QPointF(29, 24), QPointF(42, 24));
    g.drawLine(QPointF(24, 29), QPointF(24, 42));
}

// The two forms mirror each other about x = 24: the pole moves from 10 to 38 (48 - 10) and the tip
// of the cloth from 42 to 6.
void Flag(QPainter &g, const QColor &pole, const QColor &cloth, bool left)
{
    const double x = left ? 38 : 10;
    g.setPen(Pen(pole, 3));
    g.drawLine(QPointF(x, 4), QPointF(x, 44));
    g.setPen(Qt::NoPen);
    g.setBrush(cloth);
    const double tip = left ? 6 : 42;
    g.drawPolygon(QPolygonF({QPointF(x, 5), QPointF(tip, 14), QPointF(x, 24)}));
}

void Undo(QPainter &g, const QColor &c)
{
    g.setPen(Pen(c, 6));
    g.setBrush(Qt::NoBrush);
    QPainterPath arc;
    // Angles count counter-clockwise from three o'clock, so the arc starts at the left, a little
    // above the middle. Without this move, arcTo would first draw a line from the path's origin.
    arc.arcMoveTo(QRectF(8, 10, 32, 32), 160);
    // The negative sweep runs clockwise, from 160 over the top to -130 degrees, which leaves a gap
    // of 70 degrees at the lower left.
    arc.arcTo(QRectF(8, 10, 32, 32), 160, -290);
    g.drawPath(arc);
    g.setPen(Qt::NoPen);
    g.setBrush(c);
    // The arrow head covers the start of the arc, near (9, 20.5).
    g.drawPolygon(QPolygonF({QPointF(1, 14), QPointF(19, 8), QPointF(15, 27)}));
}

// The horizontal stroke is drawn in both forms and reads as a minus; the vertical one turns it
// into a plus.
void Magnifier(QPainter &g, const QColor &c, bool plus)
{
    g.setBrush(Qt::NoBrush);
    g.setPen(Pen(c, 4));
    g.drawEllipse(QPointF(20, 20), 14, 14);
    g.drawLine(QPointF(13, 20), QPointF(27, 20));
    if (plus)
        g.drawLine(QPointF(20, 13), QPointF(20, 27));
    g.setPen(Pen(c, 7));
    // The handle starts about 15.6 from the centre of the lens, inside the outer edge of the rim
    // (14 plus half of pen width 4), so the two join without a gap.
    g.drawLine(QPointF(31, 31), QPointF(42, 42));
}

} // namespace

int main(int argc, char **argv)
{
    // Takes argc by reference and removes the options Qt itself understands, so the count is
    // tested only afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s target-folder\n", argv[0]);
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    // QImage does not create folders when saving. An existing folder is no error here.
    QDir().mkpath(g_folder);

    // Activities: rest (a bed), availability (a box with a diagonal), work (crossed hammers),
    // driving (a steering wheel), unknown (a question mark).
    Draw("REST", [](QPainter &g) {
        // Without a pen the rectangles keep their exact sizes. Both bed posts end at y = 39 (14 +
        // 25 and 28 + 11), so a change to one needs the other.
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x20, 0x20, 0x20));
        g.drawRect(QRectF(4, 14, 5, 25));
        g.drawRect(QRectF(4, 28, 40, 5));
        g.drawRect(QRectF(39, 28, 5, 11));
        g.drawRoundedRect(QRectF(12, 20, 10, 7), 3, 3);
        g.drawRoundedRect(QRectF(23, 22, 21, 5), 2, 2);
    });
    Draw("STANDBY", [](QPainter &g) {
        g.setPen(Pen(QColor(0x10, 0x30, 0xC0), 4));
        g.drawRect(QRectF(7, 7, 34, 34));
        g.drawLine(QPointF(9, 39), QPointF(39, 9));
    });
    Draw("WORK", [](QPainter &g) {
        const QColor c(0x40, 0x40, 0x40);
        // Handles and heads are mirror pairs about x = 24: x = 10 pairs with 38, and 34 with 14.
        g.setPen(Pen(c, 5));
        g.drawLine(QPointF(10, 40), QPointF(34, 16));
        g.drawLine(QPointF(38, 40), QPointF(14, 16));
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawPolygon(
            QPolygonF({QPointF(30, 5), QPointF(43, 18), QPointF(38, 23), QPointF(25, 10)}));
        g.drawPolygon(
            QPolygonF({QPointF(18, 5), QPointF(5, 18), QPointF(10, 23), QPointF(23, 10)}));
    });
    Draw("DRIVE", [](QPainter &g) { Wheel(g, QColor(0xC0, 0x10, 0x10)); });
    Draw("ASK", [](QPainter &g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x10, 0xA0, 0x10));
        g.drawEllipse(QPointF(24, 24), 21, 21);
        g.setPen(Pen(Qt::white, 5));
        g.setBrush(Qt::NoBrush);
        QPainterPath hook;
        hook.arcMoveTo(QRectF(15, 9, 18, 16), 160);
        // Sweeping 250 degrees clockwise from 160 ends at -90, the lowest point (24, 25) of the
        // ellipse, so the stem to (24, 30) leaves it straight down.
        hook.arcTo(QRectF(15, 9, 18, 16), 160, -250);
        hook.lineTo(24, 30);
        g.drawPath(hook);
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        g.drawEllipse(QPointF(24, 37), 3.2, 3.2);
    });
    // Special events: ferry or train (a ship), out-of-scope begin (green flag) and end (red flag).
    Draw("FERRY", [](QPainter &g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x10, 0x60, 0xC0));
        g.drawPolygon(
            QPolygonF({QPointF(3, 28), QPointF(45, 28), QPointF(38, 40), QPointF(10, 40)}));
        g.drawRect(QRectF(14, 18, 20, 9));
        g.drawRect(QRectF(20, 10, 6, 8));
        // The windows are painted over the blue deck, so they have to come after it.
        g.setBrush(Qt::white);
        for (int x : {17, 23, 29})
            g.drawRect(QRectF(x, 21, 3, 3));
    });
    Draw("OUTSTART", [](QPainter &g) { Flag(g, QColor(0, 0x60, 0), QColor(0, 0xB0, 0), false); });
    Draw("OUTEND", [](QPainter &g) { Flag(g, QColor(0x60, 0, 0), QColor(0xD0, 0, 0), true); });
    // Manual change (a pencil) and no driving (a crossed-out steering wheel).
    Draw("HANDEDIT", [](QPainter &g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xE0, 0xA0, 0));
        // Body, tip and end piece share corner points: (6, 30) and (18, 42) with the tip, (30, 6)
        // and (42, 18) with the end piece. Move them together.
        g.drawPolygon(
            QPolygonF({QPointF(30, 6), QPointF(42, 18), QPointF(18, 42), QPointF(6, 30)}));
        g.setBrush(QColor(0x80, 0x40, 0));
        g.drawPolygon(QPolygonF({QPointF(6, 30), QPointF(18, 42), QPointF(4, 44)}));
        g.setBrush(QColor(0xC0, 0x40, 0x40));
        g.drawPolygon(
            QPolygonF({QPointF(30, 6), QPointF(42, 18), QPointF(45, 15), QPointF(33, 3)}));
    });
    Draw("NODRIVE", [](QPainter &g) {
        Wheel(g, QColor(0x60, 0x60, 0x60));
        // Wheel leaves its own pen in the painter, so the pen of the stroke is set after it; the
        // later stroke also lies on top.
        g.setPen(Pen(QColor(0xD0, 0, 0), 5));
        g.drawLine(QPointF(7, 41), QPointF(41, 7));
    });
    // Violations: speed (red disc with an exclamation mark), form (orange warning triangle).
    Draw("SPEEDVIOLATION", [](QPainter &g) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xE0, 0, 0));
        g.drawEllipse(QPointF(24, 24), 21, 21);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(21, 10, 6, 19));
        g.drawRect(QRectF(21, 33, 6, 6));
    });
    Draw("FORMVIOLATION", [](QPainter &g) {
        g.setPen(Pen(QColor(0xA0, 0x50, 0), 2));
        g.setBrush(QColor(0xFF, 0x90, 0));
        g.drawPolygon(QPolygonF({QPointF(24, 3), QPointF(46, 44), QPointF(2, 44)}));
        g.setPen(Qt::NoPen);
        // The bar and the dot of the exclamation mark share x = 22 to 26, centred under the tip at
        // x = 24.
        g.setBrush(Qt::black);
        g.drawRect(QRectF(22, 16, 4, 16));
        g.drawRect(QRectF(22, 36, 4, 4));
    });
    // Controls of the zoom-and-pan strip: reset (an undo arrow), zoom out and in (magnifiers).
    const QColor blue(0x10, 0x70, 0xD0);
    const QColor grey(0xA0, 0xA0, 0xA0);
    // The coloured and the grey picture come from the same function, so they differ in colour
    // only.
    Draw("UNDO48", [&](QPainter &g) { Undo(g, blue); });
    Draw("UNDO48GRAY", [&](QPainter &g) { Undo(g, grey); });
    Draw("ZOOMOUT48", [&](QPainter &g) { Magnifier(g, blue, false); });
    Draw("ZOOMOUT48GRAY", [&](QPainter &g) { Magnifier(g, grey, false); });
    Draw("ZOOMIN48", [&](QPainter &g) { Magnifier(g, blue, true); });
    Draw("ZOOMIN48GRAY", [&](QPainter &g) { Magnifier(g, grey, true); });
    return 0;
}
