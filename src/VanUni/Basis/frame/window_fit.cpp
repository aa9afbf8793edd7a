#include "window_fit.h"

#include <algorithm>

namespace {

/** The start of a stretch of that length inside [low, low + room), nearest to wanted. */
int clampInto(int wanted, int length, int low, int room)
{
    if (length >= room)
        return low; // what does not fit shows its beginning: the title bar, the top left
    return std::clamp(wanted, low, low + room - length);
}

} // namespace

WindowFit FitWindow(const WindowFitInput &input)
{
    const QSize frame(input.frame.left() + input.frame.right(),
                      input.frame.top() + input.frame.bottom());
    const QSize room = (input.area.size() - frame).expandedTo(QSize(0, 0));
    WindowFit fit;
    const QSize wanted = input.size.expandedTo(input.need).boundedTo(input.maximum);
    fit.size = wanted.boundedTo(room);
    // The content's own minimum larger than the screen: its content scrolls.
    fit.scroll = input.minimum.width() > room.width() || input.minimum.height() > room.height();
    if (!fit.scroll)
        fit.size = fit.size.expandedTo(input.minimum);
    const QSize outer = fit.size + frame;
    QPoint wantedPosition;
    if (input.restored) {
        wantedPosition = *input.restored;
    } else {
        const QRect around = input.parentFrame.isEmpty() ? input.area : input.parentFrame;
        wantedPosition = QPoint(around.left() + (around.width() - outer.width()) / 2,
                                around.top() + (around.height() - outer.height()) / 2);
    }
    fit.position = QPoint(
        clampInto(wantedPosition.x(), outer.width(), input.area.left(), input.area.width()),
        clampInto(wantedPosition.y(), outer.height(), input.area.top(), input.area.height()));
    return fit;
}

QMargins AssumedWindowFrame()
{
    // A title bar and thin borders, somewhat more than the usual window managers draw.
    return QMargins(6, 32, 6, 6);
}
