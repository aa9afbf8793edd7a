/*
 * Paints the monitor's symbols at run time instead of loading image files. The object images form
 * one flat index range in which the groups follow each other; Counts alone fixes where a group
 * begins. Image checks an index and hands it to Paint, which finds the group by comparing with the
 * group bases and draws on a transparent canvas. The tray icon and the side-bar images take a
 * separate path through SideBarImage and have no index.
 */
#include "tm_symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace TrackingSymbols {

namespace {

// Indexed by group number. The bases that follow from it are 0, 0, 6, 12 and 14, with 18 images in
// total. A larger count for vehicles or drivers also needs more entries in the colour table, which
// Paint indexes without a check.
constexpr std::array<int, GroupCount> Counts = {0, 6, 6, 2, 4};

const QColor VehicleColours[6] = {QColor(0, 90, 200),  QColor(200, 30, 30), QColor(20, 140, 40),
                                  QColor(230, 150, 0), QColor(90, 90, 90),  QColor(130, 40, 160)};
const QColor DriverColours[6] = {QColor(0, 90, 200),  QColor(200, 30, 30), QColor(20, 140, 40),
                                 QColor(230, 150, 0), QColor(90, 90, 90),  QColor(130, 40, 160)};

constexpr int Size = 64;

QPixmap Canvas()
{
    QPixmap p(Size, Size);
    // A new pixmap has undefined content, so it must be filled before painting.
    p.fill(Qt::transparent);
    return p;
}

// Even variants are box trucks with a separate cab, odd ones are vans; the window moves by two
// pixels to fit.
void Truck(QPainter &p, const QColor &colour, int variant)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(colour);
    if (variant % 2 == 0) {
        p.drawRect(4, 16, 36, 28);               // box
        p.drawRoundedRect(42, 24, 18, 20, 3, 3); // cab
    } else {
        p.drawRoundedRect(4, 22, 56, 22, 5, 5); // van
    }
    p.setBrush(QColor(200, 230, 255));
    p.drawRect(variant % 2 == 0 ? 48 : 46, variant % 2 == 0 ? 28 : 26, 8, 7);
    p.setBrush(Qt::black);
    for (const int x : {14, 32, 50})
        p.drawEllipse(QPoint(x, 48), 6, 6);
}

// The scale counts in quarters: 4 is full size, 3 is three quarters. With dx 14 and scale 3 the
// centre of the head lies at x = 14 + 96 / 4 = 38 and y = 54 / 4 = 13, in integer division.
void Person(QPainter &p, const QColor &colour, int dx, int scale)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(250, 210, 170));
    p.drawEllipse(QPoint(dx + 32 * scale / 4, 18 * scale / 4), 9 * scale / 4, 9 * scale / 4);
    p.setBrush(colour);
    QPainterPath body;
    body.addRoundedRect(dx + 14 * scale / 4, 30 * scale / 4, 36 * scale / 4, 30 * scale / 4, 8, 8);
    p.drawPath(body);
}

QPixmap Paint(int index)
{
    QPixmap pix = Canvas();
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Group 0 is empty, so vehicles start at index 0 and need no base subtracted. Index 7 falls
    // into the next branch and takes driver colour 1.
    if (index < GroupBase(2)) {
        Truck(p, VehicleColours[index], index);
    } else if (index < GroupBase(3)) {
        Person(p, DriverColours[index - GroupBase(2)], 0, 4);
    } else if (index < GroupBase(4)) {
        const QColor c = index == GroupBase(3) ? QColor(0, 90, 200) : QColor(20, 140, 40);
        // The darker figure is painted first, so the front one overlaps it.
        Person(p, c.darker(130), -10, 3);
        Person(p, c, 14, 3);
    } else {
        switch (index - GroupBase(4)) {
        case StatusUnknown:
            p.setPen(QPen(Qt::darkGray, 3));
            p.setBrush(QColor(220, 220, 220));
            p.drawEllipse(QPoint(32, 32), 22, 22);
            p.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
            p.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, QStringLiteral("?"));
            break;
        case StatusMoving: {
            p.setPen(QPen(QColor(0, 100, 0), 2));
            p.setBrush(QColor(40, 180, 60));
            const QPointF arrow[] = {{10, 20}, {36, 20}, {36, 8}, {58, 32},
                                     {36, 56}, {36, 44}, {10, 44}};
            p.drawPolygon(arrow, 7);
            break;
        }
        case StatusStanding:
            p.setPen(QPen(QColor(120, 0, 0), 2));
            p.setBrush(QColor(210, 40, 40));
            p.drawRoundedRect(12, 12, 40, 40, 6, 6);
            break;
        default: // the header of the status column
            p.setPen(QPen(Qt::black, 4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPoint(32, 32), 24, 24);
            p.drawLine(32, 32, 32, 14);
            p.drawLine(32, 32, 46, 40);
            break;
        }
    }
    return pix;
}

} // namespace

int GroupBase(int group)
{
    int base = 0;
    // The clamp makes a negative group yield 0 and a group that is too high yield the total, which
    // ImageCount relies on.
    for (int g = 0; g < std::clamp(group, 0, GroupCount); ++g)
        base += Counts[std::size_t(g)];
    return base;
}

int SymbolCount(int group)
{
    return group >= 0 && group < GroupCount ? Counts[std::size_t(group)] : 0;
}

int ImageCount()
{
    return GroupBase(GroupCount);
}

QIcon Image(int index)
{
    // Paint relies on this check, since it uses the index directly in the colour tables.
    if (index < 0 || index >= ImageCount())
        return {};
    return QIcon(Paint(index));
}

QIcon StatusImage(int movingStatus)
{
    // Moving states and image numbers differ: state 0 (standing) is image 2, so it becomes index
    // 14 + 2 = 16, while state 1 becomes 15.
    const int image = movingStatus == 1   ? StatusMoving
                      : movingStatus == 0 ? StatusStanding
                                          : StatusUnknown;
    return Image(GroupBase(4) + image);
}

QIcon TrayIcon()
{
    return QIcon(SideBarImage(QStringLiteral("POPUPICON")));
}

QPixmap SideBarImage(const QString &resource)
{
    // A position pin over a map grid; the coloured one on the blue of the bar.
    const bool colour = resource == QLatin1String("POPUPICON_COLOR");
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour ? QColor(255, 255, 255, 160) : QColor(0, 60, 140), 1));
    // Grid lines at 4, 12, 20 and 28 in both directions.
    for (int k = 4; k < 32; k += 8) {
        p.drawLine(k, 2, k, 30);
        p.drawLine(2, k, 30, k);
    }
    QPainterPath pin;
    pin.moveTo(16, 30);
    pin.cubicTo(4, 16, 6, 3, 16, 3);
    pin.cubicTo(26, 3, 28, 16, 16, 30);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(colour ? QColor(255, 200, 0) : QColor(210, 30, 30));
    p.drawPath(pin);
    // Painted after the pin, so that the white circle shows as its eye.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 12), 4, 4);
    return pix;
}

} // namespace TrackingSymbols
