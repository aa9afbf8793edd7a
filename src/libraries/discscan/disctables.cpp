/*
 * Keeps the activities, sections and speed peaks of one disc in order while clicks and typed
 * corrections change them, and derives the summary, the drawing list and the grid columns from
 * them. Times are counted in days with the time of day as the fraction, so a step to the next or
 * previous day is plus or minus 1.0. The row vectors belong to the caller and are changed in
 * place; nothing is kept here between calls. Typed corrections are checked first and written
 * afterwards, so a refused one leaves the caller's rows as they were. As sorting can move a row,
 * callers go on with the index in the returned result and not with the one they passed in.
 */
#include "disctables.h"

#include "discdistance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace DiscEval {

int ResultCode(const QString &code)
{
    const QString upper = code.toUpper();
    if (upper == QLatin1String("LZ"))
        return 1;
    if (upper == QLatin1String("BZ"))
        return 2;
    if (upper == QLatin1String("SO"))
        return 3;
    if (upper == QLatin1String("PA"))
        return 4;
    return 0;
}

// A separate order from ResultCode, with BZ and SO the other way round, so the two numbers must
// not be exchanged.
int SortKey(const QString &code)
{
    const QString upper = code.toUpper();
    if (upper == QLatin1String("LZ"))
        return 5;
    if (upper == QLatin1String("SO"))
        return 4;
    if (upper == QLatin1String("BZ"))
        return 3;
    if (upper == QLatin1String("PA"))
        return 2;
    return 1;
}

// Codes are matched exactly while SortKey ignores case, so "LZ" and "lz" give two rows that share
// the key 5. The stable sort leaves rows of equal key in the order in which their codes first
// appeared.
std::vector<SummaryRow> BuildSummary(const std::vector<Activity> &rows)
{
    std::vector<SummaryRow> summary;
    for (const Activity &row : rows) {
        const auto found = std::find_if(summary.begin(), summary.end(),
                                        [&](const SummaryRow &s) { return s.Op == row.fldType; });
        if (found != summary.end()) {
            found->Dauer += row.fldEndTime - row.fldStartTime;
            found->Km += row.fldKM;
        } else {
            summary.push_back(
                {row.fldType, row.fldEndTime - row.fldStartTime, row.fldKM, SortKey(row.fldType)});
        }
    }
    std::stable_sort(summary.begin(), summary.end(), [](const SummaryRow &a, const SummaryRow &b) {
        return a.sortField < b.sortField;
    });
    return summary;
}

namespace {

// The small addition catches products that fall just under a whole minute: 08:30 may come out as
// 509.9999999999 instead of 510 and would otherwise be cut to 08:29.
double TruncToMinute(double x)
{
    return std::floor(x * 1440.0 + 1e-7) / 1440.0;
}

// Compares times of day only, both bounds included, so disc date and day offset play no part. An
// open end reads as 0, so an open section begun after midnight never holds t and does not block
// the click that is to end it.
bool Holds(const Section &s, double t)
{
    const auto frac = [](double v) { return v - std::floor(v); };
    const double end = s.hasEnd ? s.endTime : 0.0;
    return frac(s.startTime) <= frac(t) && frac(t) <= frac(end);
}

} // namespace

// From 08:00:50 to 08:02:10, format 0 cuts both ends first and gives 482 - 480 = 2 minutes, while
// format 1 gives the exact 80 seconds. Other formats have no duration, which the grid shows as an
// empty cell.
std::optional<double> ElapsedOf(const Activity &row, int timeFormat)
{
    if (timeFormat == 0)
        return TruncToMinute(row.fldEndTime) - TruncToMinute(row.fldStartTime);
    if (timeFormat == 1)
        return row.fldEndTime - row.fldStartTime;
    return std::nullopt;
}

void RenumberSections(std::vector<Section> &sections)
{
    std::stable_sort(sections.begin(), sections.end(),
                     [](const Section &a, const Section &b) { return a.startTime < b.startTime; });
    int index = 1;
    for (Section &s : sections)
        s.index = index++;
}

void DeleteSections(std::vector<Section> &sections, std::vector<std::size_t> indices, int disc)
{
    // Repeated indices must go, or the second erase would hit the row that moved up. Erasing from
    // the back keeps the smaller indices valid: {3, 1, 3} becomes {1, 3}, then row 3 goes and row
    // 1 after it.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        if (*it < sections.size())
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(*it));
    if (disc == 1)
        RenumberSections(sections);
}

// The first click adds an open section, the second one closes it. `checked` is flipped at once and
// set back on refusal, so after a refused end click the section stays open and the next click
// tries again.
void LimitingModeClick(std::vector<Section> &sections, double discDate, double t, bool &checked)
{
    checked = !checked;
    const auto inSection = [&] {
        return std::any_of(sections.begin(), sections.end(),
                           [&](const Section &s) { return Holds(s, t); });
    };
    if (checked) {
        if (inSection()) {
            checked = false;
            return;
        }
        // The new row takes part in its own day offset (an open end reads as 0).
        sections.push_back({static_cast<int>(sections.size()) + 1, t, 0.0, false});
        sections.back().startTime = discDate + DayOffset(sections, discDate, t) + t;
        return;
    }
    if (sections.empty())
        return;
    if (inSection()) {
        checked = true;
        return;
    }
    // Both values are copies taken before the open section is changed, so moving its begin by a
    // day below does not disturb the test on its end.
    const double first = sections.front().startTime - discDate;
    const double last = sections.back().startTime - discDate;
    const auto open =
        std::find_if(sections.begin(), sections.end(), [](const Section &s) { return !s.hasEnd; });
    if (open == sections.end())
        return;
    // The end is tried against the closed sections before anything is written. With an open begin
    // at 08:00, a closed section from 09:00 to 10:00 and a day offset of 0, a click at 11:00 is
    // refused.
    const double limit = DayOffset(sections, discDate, t) + t;
    const bool encloses = std::any_of(sections.begin(), sections.end(), [&](const Section &s) {
        return s.hasEnd && s.startTime - discDate >= open->startTime - discDate &&
               s.endTime - discDate <= limit;
    });
    if (encloses) {
        checked = true;
        return;
    }
    open->endTime = discDate + t;
    open->hasEnd = true;
    // A front row that begins later than the back row means the rows run past midnight, so times
    // before the first begin belong to the next day. Apart from that, an end before its begin is
    // moved on a day: begin 22:00 (0.9167) and click at 02:00 (0.0833) give the end 1.0833.
    if (first > last && open->startTime - discDate < first)
        open->startTime += 1.0;
    if ((first > last && open->endTime - discDate < first) || open->startTime > open->endTime)
        open->endTime += 1.0;
}

bool DeleteEvaluationLimit(std::vector<Section> &sections, double discDate, double t, int disc)
{
    // Open sections are passed over. `s` refers into the vector and is invalid once the row is
    // erased, hence the immediate return.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section &s = sections[i];
        if (s.hasEnd && s.startTime - discDate <= t && t <= s.endTime - discDate) {
            DeleteSections(sections, {i}, disc);
            return true;
        }
    }
    return false;
}

bool AddSpeedPeak(std::vector<SpeedPeak> &peaks, const std::vector<Section> &sections,
                  double discDate, double t, float speed, float radius)
{
    // Written as a negated comparison so that a speed that is not a number is refused too.
    if (!(speed >= MinimumPeakSpeed))
        return false;
    peaks.push_back({discDate + DayOffset(sections, discDate, t) + t,
                     std::round(static_cast<double>(speed)), 0.0, radius});
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const SpeedPeak &a, const SpeedPeak &b) { return a.time < b.time; });
    return true;
}

// Works on copies, so a radius found here reaches the drawing list but not the stored peak.
std::optional<std::vector<SpeedPeakEntry>> BuildSpeedPeakList(const std::vector<SpeedPeak> &peaks,
                                                              int discType, double kmLineRadius)
{
    // Must come first: the speeds below are dereferenced without a test and rely on the disc type
    // being known.
    if (!IsKnownDiscType(discType))
        return std::nullopt;
    std::vector<SpeedPeakEntry> list;
    const std::size_t count = std::min<std::size_t>(peaks.size(), MaxResultEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const SpeedPeak &p = peaks[i];
        SpeedPeakEntry entry{static_cast<float>(p.speed), p.time, static_cast<float>(p.pos)};
        const float drawn = *SpeedFromRadius(discType, entry.radius, kmLineRadius);
        // Rounding in AddSpeedPeak moves a speed by at most 0.5, so a measured peak keeps its
        // radius: 87.5 is stored as 88 and differs by 0.5 only. A peak from InsertSpeedPeak has
        // radius 0 and normally gets its place here. When none of the 501 whole radii fits, the
        // old radius stays.
        if (std::fabs(drawn - entry.speed) > 1.0F) {
            const long from = std::lrint(kmLineRadius);
            for (long rho = from; rho <= from + 500; ++rho) {
                if (std::fabs(*SpeedFromRadius(discType, rho, kmLineRadius) - entry.speed) < 0.5F) {
                    entry.radius = static_cast<float>(rho);
                    break;
                }
            }
        }
        list.push_back(entry);
    }
    return list;
}

namespace {

// Free functions have no class context of their own, so the texts are looked up under this fixed
// name; another name would miss the existing translations.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfrmEvaluateMain", text);
}

/** A time of day typed as "hh:nn" or "hh:nn:ss" (the blanks of the edit mask left out). */
std::optional<double> ParseTimeOfDay(const QString &typed)
{
    QString text = typed;
    text.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    // 24:00 is refused as well, so a typed time stays below one full day, which the day steps in
    // EditActivity build on.
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return EncodeTime(hours, minutes, seconds);
}

EditResult Refused(const QString &error)
{
    EditResult result;
    result.Error = error;
    return result;
}

} // namespace

// The numbers are positions in ActivityColumns; a change of order there must be repeated here, in
// EditActivity and in InsertActivity.
bool ActivityColumnEditable(int column)
{
    return column == 0 || column == 1 || column == 2 || column == 4;
}

EditResult EditActivity(std::vector<Activity> &rows, std::size_t row, int column,
                        const QString &text)
{
    if (row >= rows.size() || !ActivityColumnEditable(column))
        return Refused(tr("Dieses Feld kann nicht geändert werden."));
    // All checks work on this copy; the row itself is replaced only after the last possible
    // refusal.
    Activity edited = rows[row];
    const QString typed = text.trimmed();
    if (column == 0) {
        const QString code = typed.toUpper();
        if (code != QLatin1String("LZ") && code != QLatin1String("BZ") &&
            code != QLatin1String("PA") && code != QLatin1String("SO"))
            return Refused(
                tr("\"%1\" ist kein Ereignis: möglich sind LZ, BZ, PA und SO.").arg(typed));
        edited.fldType = code;
    } else if (column == 4) {
        bool number = false;
        const int km = typed.toInt(&number);
        if (!number || km < 0 || km > 32767)
            return Refused(tr("\"%1\" ist keine Kilometerzahl von 0 bis 32767.").arg(typed));
        edited.fldKM = km;
    } else {
        const std::optional<double> time = ParseTimeOfDay(typed);
        if (!time)
            return Refused(tr("\"%1\" ist keine gültige Uhrzeit.").arg(typed));
        if (column == 1) {
            // The last moment of that time of day up to the end, as a section begun after
            // its end click lies on the day before; never before the disc's day.
            double begin = std::floor(edited.fldEndTime + 1e-9) + *time;
            // With the end at 1.0833 (02:00 on the second day), a typed 22:00 first gives 1.9167,
            // which is too late, and then 0.9167. With the end at 0.5, a typed 13:00 would fall to
            // -0.4583 and is refused. The tolerance of 1e-9 days, under a tenth of a millisecond,
            // keeps rounding from costing a whole day.
            if (begin > edited.fldEndTime + 1e-9)
                begin -= 1.0;
            if (begin < -1e-9)
                return Refused(tr("Der Beginn liegt nach dem Ende."));
            edited.fldStartTime = std::max(begin, 0.0);
        } else {
            // The first moment of that time of day from the begin on: an end before the begin
            // lies on the next day.
            double end = std::floor(edited.fldStartTime + 1e-9) + *time;
            // With the begin at 0.9167 (22:00), a typed 02:00 gives 0.0833 and becomes 1.0833. The
            // same time as the begin stays on its day and makes a row of length zero.
            if (end < edited.fldStartTime - 1e-9)
                end += 1.0;
            edited.fldEndTime = end;
        }
    }
    rows[row] = edited;
    // Rows stay sorted on their begin; the edited row is followed to its new place.
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorts indices instead of rows so that the edited row can be told from others with equal
    // content. If row 0 now begins after row 1 but before row 2, the order is {1, 0, 2} and the
    // result names row 1.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rows[a].fldStartTime < rows[b].fldStartTime;
    });
    std::vector<Activity> sorted;
    sorted.reserve(rows.size());
    EditResult result;
    for (std::size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(rows[order[i]]);
        if (order[i] == row)
            result.Row = i;
    }
    rows = std::move(sorted);
    result.Ok = true;
    return result;
}

EditResult InsertActivity(std::vector<Activity> &rows, const QString &code, const QString &begin,
                          const QString &end, const QString &km)
{
    // A row of the whole first day takes the typed begin, then the end from that begin on.
    std::vector<Activity> edited = rows;
    // The placeholder end lies after 23:59:59 (0.999988), so every valid begin fits before it on
    // the first day.
    edited.push_back({QStringLiteral("LZ"), 0.0, 0.99999, 0});
    std::size_t row = edited.size() - 1;
    const QString kmText = km.trimmed().isEmpty() ? QStringLiteral("0") : km;
    // Begin must come before end. With the end 02:00 entered first, a begin of 22:00 would land
    // before the disc's day and be refused.
    const std::pair<int, QString> fields[] = {{0, code}, {1, begin}, {2, end}, {4, kmText}};
    for (const auto &[column, text] : fields) {
        const EditResult result = EditActivity(edited, row, column, text);
        if (!result.Ok)
            return result;
        // Each edit sorts again and may move the new row, so the next field has to follow it.
        row = result.Row;
    }
    rows = std::move(edited);
    EditResult result;
    result.Ok = true;
    result.Row = row;
    return result;
}

namespace {

// Counts days from 30 December 1899: 01.01.1900 06:00 gives 2.25. The formats are tried in turn
// and the first that yields a valid date and time wins.
std::optional<double> ParseDateTime(const QString &typed)
{
    const QString text = typed.simplified();
    for (const char *format :
         {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        const QDateTime time = QDateTime::fromString(text, QLatin1String(format));
        if (time.isValid())
            return QDate(1899, 12, 30).daysTo(time.date()) +
                   time.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return std::nullopt;
}

EditResult SortPeaks(std::vector<SpeedPeak> &peaks, std::size_t row)
{
    const SpeedPeak moved = peaks[row];
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const SpeedPeak &a, const SpeedPeak &b) { return a.time < b.time; });
    EditResult result;
    result.Ok = true;
    // A peak has no identity of its own, so it is found again by its values; among peaks equal in
    // all three the last index is given.
    for (std::size_t i = 0; i < peaks.size(); ++i)
        if (peaks[i].time == moved.time && peaks[i].speed == moved.speed &&
            peaks[i].pos == moved.pos)
            result.Row = i;
    return result;
}

} // namespace

EditResult EditSpeedPeakTime(std::vector<SpeedPeak> &peaks, std::size_t row, const QString &text)
{
    if (row >= peaks.size())
        return Refused(tr("Dieses Feld kann nicht geändert werden."));
    const std::optional<double> time = ParseDateTime(text);
    if (!time)
        return Refused(tr("\"%1\" ist kein gültiger Zeitpunkt.").arg(text.trimmed()));
    peaks[row].time = *time;
    return SortPeaks(peaks, row);
}

EditResult InsertSpeedPeak(std::vector<SpeedPeak> &peaks, const QString &time, const QString &speed)
{
    std::vector<SpeedPeak> edited = peaks;
    edited.push_back({});
    // Speed goes first because EditSpeedPeak leaves the order alone, so the new peak is still the
    // last row when its time is set. The other way round, the sort could move it and the speed
    // would be written to a different peak.
    EditResult result = EditSpeedPeak(edited, edited.size() - 1, speed);
    if (result.Ok)
        result = EditSpeedPeakTime(edited, edited.size() - 1, time);
    if (result.Ok)
        peaks = std::move(edited);
    return result;
}

// Matches upper case only, unlike ResultCode; EditActivity stores codes in that form.
std::optional<QColor> CodeColour(const QString &code)
{
    if (code == QLatin1String("LZ"))
        return QColor(0x80, 0x00, 0x00); // maroon
    if (code == QLatin1String("BZ"))
        return QColor(0x00, 0x80, 0x00); // green
    if (code == QLatin1String("SO"))
        return QColor(0x80, 0x80, 0x00); // olive
    if (code == QLatin1String("PA"))
        return QColor(0x00, 0x00, 0x80); // navy
    return std::nullopt;
}

int CodePictureIndex(const QString &code)
{
    if (code == QLatin1String("LZ"))
        return 3;
    if (code == QLatin1String("BZ"))
        return 2;
    if (code == QLatin1String("SO"))
        return 1;
    if (code == QLatin1String("PA"))
        return 4;
    return 0;
}

// An empty value leaves the look of the cell to the view, as for the font of an unknown code.
QVariant CodeRowAppearance(const QString &code, int column, int role)
{
    if (role == Qt::ForegroundRole) {
        const std::optional<QColor> colour = CodeColour(code);
        return colour ? QVariant(*colour) : QVariant();
    }
    if (role == Qt::BackgroundRole && column == 0)
        return QGuiApplication::palette().color(QPalette::Button);
    return {};
}

QVariant SpeedPeakAppearance(const SpeedPeak &peak, double limit, int role)
{
    if (peak.speed < limit)
        return {};
    if (role == Qt::ForegroundRole)
        return QColor(Qt::red);
    // Standard Qt delegates do not ask for this role, so the yellow shows only where a delegate
    // reads it itself.
    if (role == HighlightedForegroundRole)
        return QColor(Qt::yellow);
    return {};
}

// In a Qt mask 0 is an optional digit and 9 a required one, so the hour may have one digit. The
// blank "_" is what ParseTimeOfDay strips: "_8:30" is read as 8:30.
QString TimeEditMask(int timeFormat)
{
    return timeFormat == 1 ? QStringLiteral("09:99:99;_") : QStringLiteral("09:99;_");
}

EditResult EditSpeedPeak(std::vector<SpeedPeak> &peaks, std::size_t row, const QString &text)
{
    if (row >= peaks.size())
        return Refused(tr("Dieses Feld kann nicht geändert werden."));
    QString typed = text.trimmed();
    // "87,5" is read as 87.5, while "1.234,5" turns into "1.234.5" and is refused.
    typed.replace(QLatin1Char(','), QLatin1Char('.'));
    bool number = false;
    const double speed = typed.toDouble(&number);
    // The conversion also accepts "inf" and "nan" as numbers, hence the test for a finite value.
    if (!number || !std::isfinite(speed) || speed < 0.0)
        return Refused(tr("\"%1\" ist keine gültige Geschwindigkeit.").arg(text.trimmed()));
    // The radius is left as it was; the gap between the two is how BuildSpeedPeakList notices an
    // edited speed. Peaks are sorted on time, so the row keeps its place.
    peaks[row].speed = speed;
    EditResult result;
    result.Ok = true;
    result.Row = row;
    return result;
}

// The time format is captured by value, so a change of format needs a new set of columns passed to
// SetColumns.
std::vector<ActivityModel::Column> ActivityColumns(int timeFormat)
{
    return {
        {QStringLiteral("Ereignis"), [](const Activity &a) { return QVariant(a.fldType); }},
        {QStringLiteral("Beginn"), [](const Activity &a) { return QVariant(a.fldStartTime); }},
        {QStringLiteral("Ende"), [](const Activity &a) { return QVariant(a.fldEndTime); }},
        {QStringLiteral("Dauer"),
         [timeFormat](const Activity &a) {
             const std::optional<double> e = ElapsedOf(a, timeFormat);
             return e ? QVariant(*e) : QVariant();
         }},
        {QStringLiteral("km"), [](const Activity &a) { return QVariant(a.fldKM); }},
    };
}

// Durations here are exact sums in either time format and can differ from the cut ones in the
// activity list: two rows of 80 seconds from 08:00:50 show 2 minutes each but add up to 2:40.
std::vector<SummaryModel::Column> SummaryColumns()
{
    return {
        {QStringLiteral("Ereignis"), [](const SummaryRow &s) { return QVariant(s.Op); }},
        {QStringLiteral("Dauer"), [](const SummaryRow &s) { return QVariant(s.Dauer); }},
        {QStringLiteral("km"), [](const SummaryRow &s) { return QVariant(s.Km); }},
    };
}

std::vector<SpeedPeakModel::Column> SpeedPeakColumns()
{
    return {
        {QStringLiteral("Datum/Uhrzeit"), [](const SpeedPeak &p) { return QVariant(p.time); }},
        {QStringLiteral("Km/h"), [](const SpeedPeak &p) { return QVariant(p.speed); }},
        {QStringLiteral("Dauer"), [](const SpeedPeak &p) { return QVariant(p.elapsedTime); }},
        {QString(), [](const SpeedPeak &p) { return QVariant(p.pos); }},
    };
}

// An open section shows an empty end, as its stored 0 would otherwise look like a real time.
std::vector<SectionModel::Column> SectionColumns()
{
    return {
        {QStringLiteral("Nr."), [](const Section &s) { return QVariant(s.index); }},
        {QStringLiteral("Beginn"), [](const Section &s) { return QVariant(s.startTime); }},
        {QStringLiteral("Ende"),
         [](const Section &s) { return s.hasEnd ? QVariant(s.endTime) : QVariant(); }},
    };
}

} // namespace DiscEval
