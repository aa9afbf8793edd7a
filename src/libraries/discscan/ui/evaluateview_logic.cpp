#include "evaluateview_logic.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DiscEval {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TfrmEvaluateMain", text);
}

/** The way from a to b in days, taken the short way round the clock. */
double ShortWay(double a, double b)
{
    return std::remainder(b - a, 1.0);
}

bool Contains(const Activity &row, double t)
{
    return (row.fldStartTime <= t && t <= row.fldEndTime) ||
           (row.fldStartTime <= t + 1.0 && t + 1.0 <= row.fldEndTime);
}

/** Removes [begin, end] from the rows: covered rows go, partly covered ones are cut back. */
void CutOut(std::vector<Activity> &rows, double begin, double end)
{
    std::vector<Activity> kept;
    kept.reserve(rows.size() + 1);
    for (const Activity &row : rows) {
        if (row.fldEndTime <= begin || row.fldStartTime >= end) {
            kept.push_back(row);
            continue;
        }
        if (row.fldStartTime < begin) {
            Activity head = row;
            head.fldEndTime = begin;
            kept.push_back(head);
        }
        if (row.fldEndTime > end) {
            Activity tail = row;
            tail.fldStartTime = end;
            if (row.fldStartTime < begin)
                tail.fldKM = 0; // the kilometres stay with the part before
            kept.push_back(tail);
        }
    }
    rows = std::move(kept);
}

} // namespace

double PointerTime(QPointF pointer, QPointF centreInView, double discAngle)
{
    const QPointF d = pointer - centreInView;
    // atan2 gives the same direction as the arctangent with its quadrant correction, and also
    // for a pointer straight above, below or left of the centre.
    const double q = (d.x() == 0.0 && d.y() == 0.0) ? 0.0 : std::atan2(d.y(), d.x());
    double angle = std::fmod(q + discAngle, 2.0 * M_PI);
    if (angle < 0.0)
        angle += 2.0 * M_PI;
    return TimeFromAngle(angle);
}

void Selection::Start(double t)
{
    Begin = End = t;
    Travel = 0.0;
    Selecting = true;
    Present = false;
}

void Selection::MoveTo(double t)
{
    if (!Selecting)
        return;
    Travel += ShortWay(End, t);
    End = t;
}

void Selection::Finish(double t)
{
    MoveTo(t);
    Selecting = false;
    Present = true;
}

void Selection::Clear()
{
    Selecting = false;
    Present = false;
}

double Selection::From() const
{
    return Travel < 0.0 ? End : Begin;
}

double Selection::To() const
{
    const double to = Travel < 0.0 ? Begin : End;
    return to < From() ? to + 1.0 : to;
}

InsertResult InsertSelection(std::vector<Activity> &rows, const QString &code, Selection &selection,
                             const std::vector<Section> &sections, double discDate)
{
    InsertResult result;
    if (!selection.Present) {
        result.Error = tr("Es ist kein Zeitraum markiert.");
        return result;
    }
    const double from = selection.From();
    const double to = selection.To();
    const double length = to - from;
    if (!(length > 0.0) || std::abs(selection.Travel) < 1e-9) {
        result.Error = tr("Der markierte Zeitraum hat keine Dauer.");
        return result;
    }
    Activity row;
    row.fldType = code;
    row.fldStartTime = from + DayOffset(sections, discDate, from);
    const double endOfDay = to >= 1.0 ? to - 1.0 : to;
    row.fldEndTime = endOfDay + DayOffset(sections, discDate, endOfDay);
    // Without sections past midnight both ends lie on the disc's day; a period over midnight
    // still ends on the next one.
    while (row.fldEndTime <= row.fldStartTime)
        row.fldEndTime += 1.0;
    CutOut(rows, row.fldStartTime, row.fldEndTime);
    rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const Activity &a, const Activity &b) {
        return a.fldStartTime < b.fldStartTime;
    });
    selection.Clear();
    result.Ok = true;
    return result;
}

int FindRecord(const std::vector<Activity> &rows, int current, double t)
{
    if (rows.empty())
        return -1;
    if (current >= 0 && current < static_cast<int>(rows.size()) && Contains(rows[current], t))
        return current;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (Contains(rows[i], t))
            return static_cast<int>(i);
    }
    return static_cast<int>(rows.size()) - 1;
}

double ZoomIn(double scale)
{
    return scale >= 5.0 ? scale : scale + 0.1;
}

double ZoomOut(double scale)
{
    return scale <= 0.4 ? scale : scale - 0.1;
}

double OptimalScale(QSize view, QSize picture)
{
    if (picture.isEmpty())
        return 0.0;
    return std::min(static_cast<double>(view.width()) / picture.width(),
                    static_cast<double>(view.height()) / picture.height());
}

QPoint AutoScrollSteps(QPoint previous, QPoint current, const QRect &visible)
{
    const QPoint delta = current - previous;
    const int step = std::max(20, std::abs(delta.x()) + std::abs(delta.y()));
    const int left = visible.left();
    const int top = visible.top();
    const int right = visible.left() + visible.width();
    const int bottom = visible.top() + visible.height();
    int x = 0;
    if (current.x() - left < 30)
        x = -step;
    else if (right - current.x() < 30)
        x = step;
    int y = 0;
    if (bottom - current.y() < 30)
        y = step;
    else if (current.y() - top < 30)
        y = -step;
    return {x, y};
}

PageModes ModesForPage(int page)
{
    PageModes modes;
    if (page == 0)
        modes.LimitMode = true;
    else if (page == 2)
        modes.AutoScroll = modes.SpeedPeakMode = true;
    return modes;
}

} // namespace DiscEval
