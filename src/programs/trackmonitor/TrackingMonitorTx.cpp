/*
 * Holds the calculations behind the monitor windows and the assignment list. Values go in and
 * texts, rectangles or colours come out; only the comparison of assignment rows writes into its
 * argument. Proposing a name uses the same case-blind test as checking one, and tiling first finds
 * a grid and then cuts the area by it.
 */
#include "TrackingMonitorTx.h"

#include "tu_hcomplib_text.h"
#include "uplang.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

bool IsTrackingDragSource(int listTag)
{
    return listTag == MonitorListTag || listTag == AssignmentListTag;
}

bool IsTrackingListView(int listTag, int wanted)
{
    return listTag == wanted;
}

int GroupOfBereich(int bereich)
{
    if (bereich == 0)
        return 1;
    if (bereich == 1)
        return 2;
    return 0;
}

QString ValidityText(TDateTime value)
{
    const QDate basis(1899, 12, 30);
    static const TDateTime von = TDateTime(basis.daysTo(QDate(1800, 1, 1)));
    static const TDateTime bis = TDateTime(basis.daysTo(QDate(3999, 12, 31)));
    // Written as negations, the tests also send a NaN here. The limits themselves count as
    // unlimited.
    if (!(value > von) || !(value < bis))
        return TranslateText(QStringLiteral("unbegrenzt"));
    // A TDateTime counts days from 30 December 1899, so 1.5 is noon on the 31st. Rounding to
    // milliseconds absorbs the error of the binary fraction.
    const QDateTime d = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                            .addMSecs(qint64(std::llround(value * 86400000.0)));
    const QLocale l;
    // The month's name in the program's language; the time in the suite's own pattern (Qt's
    // long format adds the time zone).
    return l.toString(d.date(), QStringLiteral("dd%1 MMM yyyy").arg(GetTrennerDatum())) +
           QLatin1Char(' ') + FormatDateTimePattern(GetZeitSekFormat(), value);
}

QString CountsText(const TMonitorCounts &c)
{
    return QStringLiteral("%1 (%2/%3)").arg(c.Total).arg(c.Groups[1]).arg(c.Groups[2]);
}

bool MonitorNameTaken(const QStringList &names, const QString &name)
{
    return std::any_of(names.cbegin(), names.cend(), [&name](const QString &n) {
        return n.compare(name, Qt::CaseInsensitive) == 0;
    });
}

QString ProposeMonitorName(const QStringList &names, const QString &stem)
{
    // Ends after at most names.size() + 1 tries, since a name can block only one number.
    for (int n = 1;; ++n) {
        const QString name = stem + QLatin1Char(' ') + QString::number(n);
        if (!MonitorNameTaken(names, name))
            return name;
    }
}

TTileGrid TileGrid(int n)
{
    TTileGrid g;
    // For n = 5 the grid grows from 1x1 over 2x1 and 2x2 to 3x2 (rows by columns), leaving one
    // cell free.
    while (g.Rows * g.Columns < n) {
        if (g.Rows == g.Columns)
            ++g.Rows;
        else
            ++g.Columns;
    }
    return g;
}

std::vector<QRect> TileRects(int n, int width, int height)
{
    std::vector<QRect> r;
    if (n <= 0)
        return r;
    const TTileGrid g = TileGrid(n);
    // The division drops the remainder, so a few pixels can stay free at the right and bottom
    // edges.
    const int w = width / g.Columns;
    const int h = height / g.Rows;
    for (int i = 0; i < n; ++i)
        r.emplace_back(w * (i % g.Columns), h * (i / g.Columns), w, h);
    return r;
}

std::vector<QRect> StackRects(int n, int width, int height, int captionHeight)
{
    std::vector<QRect> r;
    if (n <= 0)
        return r;
    // The cap keeps all steps together below half the area. Four windows on a width of 800 with a
    // caption of 24 step by 24 and are 728 wide, the last one ending at 800.
    const int dx = std::min(width / 2 / n, captionHeight);
    const int dy = std::min(height / 2 / n, captionHeight);
    for (int i = 0; i < n; ++i)
        r.emplace_back(i * dx, i * dy, width - (n - 1) * dx, height - (n - 1) * dy);
    return r;
}

bool ZuweisungenGeaendert(std::vector<TAssignmentRow> &shown,
                          const std::vector<TAssignmentRow> &rows)
{
    bool changed = false;
    for (const TAssignmentRow &row : rows) {
        auto it = std::find_if(shown.begin(), shown.end(),
                               [&row](const TAssignmentRow &s) { return s.ID == row.ID; });
        if (it == shown.end()) {
            // Query rows after this one are not copied, as the result already asks for a full
            // rebuild.
            changed = true;
            break;
        }
        *it = row;
    }
    // The count catches shown rows that the query no longer returns, which the loop cannot notice.
    return changed || rows.size() != shown.size();
}

QColor ColourOfValue(int value)
{
    // Red sits in the low byte, so 0x800000 gives blue 128.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int ValueOfColour(const QColor &colour)
{
    const QColor c = colour.toRgb();
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
