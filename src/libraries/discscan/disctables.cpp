#include "disctables.h"

#include "discdistance.h"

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

double TruncToMinute(double x)
{
    return std::floor(x * 1440.0 + 1e-7) / 1440.0;
}

bool Holds(const Section &s, double t)
{
    const auto frac = [](double v) { return v - std::floor(v); };
    const double end = s.hasEnd ? s.endTime : 0.0;
    return frac(s.startTime) <= frac(t) && frac(t) <= frac(end);
}

} // namespace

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

void DeleteSections(std::vector<Section> &sections, std::vector<std::size_t> indices)
{
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        if (*it < sections.size())
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(*it));
    RenumberSections(sections);
}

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
    const double first = sections.front().startTime - discDate;
    const double last = sections.back().startTime - discDate;
    const auto open =
        std::find_if(sections.begin(), sections.end(), [](const Section &s) { return !s.hasEnd; });
    if (open == sections.end())
        return;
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
    if (first > last && open->startTime - discDate < first)
        open->startTime += 1.0;
    if ((first > last && open->endTime - discDate < first) || open->startTime > open->endTime)
        open->endTime += 1.0;
}

bool DeleteEvaluationLimit(std::vector<Section> &sections, double discDate, double t)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Section &s = sections[i];
        if (s.hasEnd && s.startTime - discDate <= t && t <= s.endTime - discDate) {
            DeleteSections(sections, {i});
            return true;
        }
    }
    return false;
}

bool AddSpeedPeak(std::vector<SpeedPeak> &peaks, const std::vector<Section> &sections,
                  double discDate, double t, float speed, float radius)
{
    if (!(speed >= MinimumPeakSpeed))
        return false;
    peaks.push_back({discDate + DayOffset(sections, discDate, t) + t,
                     std::round(static_cast<double>(speed)), 0.0, radius});
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const SpeedPeak &a, const SpeedPeak &b) { return a.time < b.time; });
    return true;
}

std::optional<std::vector<SpeedPeakEntry>> BuildSpeedPeakList(const std::vector<SpeedPeak> &peaks,
                                                              int discType, double kmLineRadius)
{
    if (!IsKnownDiscType(discType))
        return std::nullopt;
    std::vector<SpeedPeakEntry> list;
    const std::size_t count = std::min<std::size_t>(peaks.size(), MaxResultEntries);
    for (std::size_t i = 0; i < count; ++i) {
        const SpeedPeak &p = peaks[i];
        SpeedPeakEntry entry{static_cast<float>(p.speed), p.time, static_cast<float>(p.pos)};
        const float drawn = *SpeedFromRadius(discType, entry.radius, kmLineRadius);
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
