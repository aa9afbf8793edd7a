// Draws the two band pictures of the older time ray: IDB_BMPFERRY (a ship on waves) and
// IDB_BMPOUT (an arrow leaving a box), 16 x 10 PNG files with alpha. The pictures are the
// project's own. To make them again after a change:
//   g++ -std=c++20 -fPIC scripts/make_timeray_pictures.cpp -o /tmp/make_timeray_pictures \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/make_timeray_pictures src/Lib/components/logic/timebar/symbols

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <functional>

namespace {

void Draw(const QString &file, const std::function<void(QPainter &)> &paint)
{
    QImage image(16, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    paint(g);
    g.end();
    image.save(file);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    Draw(folder + QStringLiteral("/IDB_BMPFERRY.png"), [](QPainter &g) {
        g.setPen(QPen(QColor(0, 0, 128), 1));
        g.setBrush(QColor(0, 0, 128));
        g.drawPolygon(QPolygonF({{1, 4}, {15, 4}, {12, 7.5}, {4, 7.5}})); // hull
        g.drawRect(QRectF(6, 1, 4, 3));                                   // cabin
        g.setBrush(Qt::NoBrush);
        g.drawLine(QPointF(0, 9), QPointF(16, 9)); // water
    });
    Draw(folder + QStringLiteral("/IDB_BMPOUT.png"), [](QPainter &g) {
        g.setPen(QPen(QColor(64, 64, 0), 1));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(0.5, 0.5, 8, 9)); // the scope
        g.setPen(QPen(QColor(128, 0, 0), 1.5));
        g.drawLine(QPointF(4, 5), QPointF(15, 5)); // leaving it
        g.drawLine(QPointF(11.5, 2), QPointF(15, 5));
        g.drawLine(QPointF(11.5, 8), QPointF(15, 5));
    });
    return 0;
}
