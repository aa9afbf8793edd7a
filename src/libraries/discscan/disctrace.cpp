#include "disctrace.h"

#include "discdistance.h"
#include "disctables.h"
#include "prgGR32Extension.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DiscEval {

QString ColumnCodeText(int code)
{
    static const char *const texts[] = {"LZ", "BZ", "PA", "SO", "NA"};
    return QString::fromLatin1(texts[std::clamp(code, 0, 4)]);
}

TraceTester::TraceTester(QImage &strip, int threshold) : m_strip(strip), m_t(threshold)
{
    m_rows.resize(static_cast<std::size_t>(strip.height()));
    for (int y = 0; y < strip.height(); ++y)
        m_rows[static_cast<std::size_t>(y)] = strip.scanLine(y);
}

bool TraceTester::TraceDark(int e, int s, int a, int b) const
{
    if (e < 0 || e >= m_strip.width())
        return false;
    const int last = m_strip.height() - 1;
    for (int k = a; k <= b; ++k) {
        const int row = std::max(s + k, 0);
        if (s + k > last || m_rows[static_cast<std::size_t>(row)][e] > m_t)
            return false;
    }
    return true;
}

bool TraceTester::BrightPair(int s, int k, int limit) const
{
    if (s < 0 || s >= m_strip.height())
        return false;
    const std::uint8_t *row = m_rows[static_cast<std::size_t>(s)];
    const int w = m_strip.width();
    const int c = ((k % w) + w) % w;
    return row[c] > limit && row[(c + 1) % w] > limit;
}

bool TraceTester::TraceLine(int e, int s, int a) const
{
    if (TraceDark(e, s, -2, 2) && !TraceDark(e, s, -3, 3))
        return false;
    if (TraceDark(e, s, -4, 4))
        return true;
    bool found = false;
    for (int k = e - a; k <= e; ++k) {
        if (BrightPair(s, k, m_t + 5)) {
            found = true;
            if (m_marking) {
                const int w = m_strip.width();
                m_rows[static_cast<std::size_t>(s)][((k % w) + w) % w] = 255;
            }
            break;
        }
    }
    if (!found)
        return true;
    found = false;
    for (int k = e; k <= e + a && !found; ++k)
        found = BrightPair(s, k, m_t + 5);
    if (!found)
        return true;
    for (int k = e - a / 2; k <= e + a / 2; ++k)
        if (BrightPair(s, k, m_t))
            return false;
    return true;
}

int StripThreshold(const QImage &strip)
{
    return std::clamp(MeanBrightness(strip) - 60, 176, 202);
}

void BaselineHistory::PushBaseline(int v, int e)
{
    if (e - LastColumn > 300)
        Values.insert(Values.end(), 6, -2);
    Values.push_back(v);
    const std::size_t n =
        std::min<std::size_t>(Values.size(), Values.size() > 30 ? 30 : Values.size());
    long long sum = 0;
    for (std::size_t i = Values.size() - n; i < Values.size(); ++i)
        sum += Values[i];
    Mean = static_cast<int>(sum / static_cast<long long>(n));
    LastColumn = e;
}

namespace {

struct HeightClass
{
    double Low;
    double High;
    int Code; // -1: the code of the column four earlier
};

constexpr HeightClass Pass1[] = {
    {0, 4, ColumnPA}, {5, 11, ColumnBZ}, {12, 19, ColumnSO}, {20, 30, ColumnLZ}, {31, 50, -1}};
constexpr HeightClass Pass2[] = {
    {0, 3, ColumnPA}, {4, 11, ColumnBZ}, {12, 20, ColumnSO}, {21, 30, ColumnLZ}, {31, 50, -1}};

void Classify(const HeightClass (&table)[5], int height, float scale,
              std::array<std::uint8_t, Columns> &codes, int e)
{
    // The ranges are of whole rows and meet without a hole between them only for whole
    // heights: a disc's scale factor (1.45 for a gap-type disc) puts measured heights between
    // two ranges (21 rows read 30.45, 14 rows 20.3), where no range would match and the column
    // would drop out of its band. A scaled height belongs to the range whose whole rows it has
    // reached. Rounding to the nearest row instead would lift it into the next class too
    // early: the rows a band is measured by include the trace's line and edge, which the
    // scale does not shrink on the disc but the factor enlarges (availability, 5.5 rows high
    // on a gap-type disc, is measured 8 rows and read 11.6, still availability).
    const double h = std::floor(static_cast<double>(static_cast<float>(height) * scale));
    for (const HeightClass &c : table) {
        if (h < c.Low || h > c.High)
            continue;
        if (c.Code >= 0)
            codes[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(c.Code);
        else if (e > 4)
            codes[static_cast<std::size_t>(e)] = codes[static_cast<std::size_t>(e - 4)];
    }
}

bool FindTrace(const TraceTester &tester, int e, int r0)
{
    for (int s = r0; s < r0 + TraceWindowRows; ++s)
        if (tester.TraceLine(e, s, 14) || tester.TraceDark(e, s, -4, 4))
            return true;
    return false;
}

} // namespace

std::vector<Activity> EvaluateStrip(QImage &strip, const TraceParameters &p,
                                    std::vector<Section> &sections, ColumnState &state)
{
    std::vector<Activity> rows;
    if (strip.format() != QImage::Format_Grayscale8 || strip.width() != Columns ||
        strip.height() < TraceWindowRows)
        return rows;
    auto &codes = state.Codes;
    // Step 2: the evaluation limit as a temporary section while the disc has none.
    // The limit is a part of the disc's day: a caller's value beyond it (or no number) is held
    // at the day's bounds, so it cannot shift times into the next day.
    const auto dayBound = [](double v, double fallback) {
        return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : fallback;
    };
    const double limitBegin = dayBound(p.LimitBegin, 0.0);
    const double limitEnd = dayBound(p.LimitEnd, 1.0);
    bool temporarySection = false;
    if (sections.empty() && (limitBegin != 0.0 || limitEnd <= 0.999)) {
        sections.push_back({0, p.DiscDate + limitBegin, p.DiscDate + limitEnd, true});
        temporarySection = true;
    }
    // A start row beyond the strip would put the trace window outside it.
    const int r0 = std::clamp(p.r0, 0, std::min(MaxPlotAreaRow, strip.height() - TraceWindowRows));
    const float scale = static_cast<float>(p.ScaleFactor);
    TraceTester tester(strip, StripThreshold(strip));
    if (p.Precise) {
        rows = EvaluatePrecise(strip, r0 + 26, tester.Threshold(), p, sections, state);
        // The temporary limit section lives only during the evaluation, in this mode too.
        if (temporarySection)
            sections.erase(sections.begin());
        return rows;
    }

    // First pass: the baseline of every column.
    BaselineHistory history;
    for (int i = 0; i < 9; ++i)
        history.PushBaseline(0, 0);
    std::vector<int> baseline(Columns, r0 + TraceWindowRows - 1);
    int current = r0 + TraceWindowRows - 1;
    for (int e = 0; e < Columns; ++e) {
        if (!FindTrace(tester, e, r0)) {
            codes[static_cast<std::size_t>(e)] = ColumnNA;
            baseline[static_cast<std::size_t>(e)] = current;
            continue;
        }
        bool found = false;
        int height = 0;
        int bottom = -1;
        const int m = history.Mean;
        for (int i = 0; i < TraceWindowRows; ++i) {
            const int s = r0 + TraceWindowRows - 1 - i;
            if (e > 10 && i < m && tester.TraceDark(e, s, -1, 1))
                continue;
            if (bottom == -1 && tester.TraceDark(e, s, -6, 0)) {
                bottom = i;
                current = s;
            }
            if (i > m + 2) {
                if (tester.TraceDark(e, s, 0, 3) || (i > 3 && tester.TraceDark(e, s, -3, 0))) {
                    ++height;
                    found = true;
                } else if (found) {
                    break;
                }
            }
        }
        Classify(Pass1, height, scale, codes, e);
        const int code = codes[static_cast<std::size_t>(e)];
        if ((code == ColumnBZ || code == ColumnSO) && e > 10 && std::abs(m - bottom) > 4)
            codes[static_cast<std::size_t>(e)] =
                codes[static_cast<std::size_t>(e - 1)] == ColumnPA ||
                        codes[static_cast<std::size_t>(e - 2)] == ColumnPA
                    ? ColumnPA
                    : ColumnNA;
        if (code == ColumnBZ || code == ColumnSO || code == ColumnLZ)
            history.PushBaseline(bottom, e);
        baseline[static_cast<std::size_t>(e)] = current;
    }
    for (int e = 1; e < Columns - 1; ++e)
        baseline[static_cast<std::size_t>(e)] =
            (baseline[static_cast<std::size_t>(e - 1)] + baseline[static_cast<std::size_t>(e)] +
             baseline[static_cast<std::size_t>(e + 1)]) /
            3;
    codes.fill(ColumnNA);

    // Second pass: the height of the band above the smoothed baseline.
    tester.SetMarking(true);
    for (int e = 1; e < Columns; ++e) {
        if (!FindTrace(tester, e, r0)) {
            codes[static_cast<std::size_t>(e)] = ColumnPA;
            continue;
        }
        const int b = std::clamp(baseline[static_cast<std::size_t>(e)], 0, strip.height() - 1);
        int height = 0;
        for (int i = 0; i <= 30; ++i) {
            if (tester.TraceDark(e, b, -i, 0))
                height = i;
            else if (i > 13)
                break;
        }
        strip.scanLine(b)[e] = 0;
        Classify(Pass2, height, scale, codes, e);
    }
    if (p.MarkedStrip)
        *p.MarkedStrip = strip.copy();
    codes[Columns - 1] = ColumnNA;

    // Short runs: a run of one column (two at the day's end) takes the code before it;
    // driving is never filtered.
    if (p.FilterTooShortActions || p.MinimalDuration != 0) {
        int q = ColumnNA;
        for (int e = 1; e < Columns; ++e) {
            const int code = codes[static_cast<std::size_t>(e)];
            if (code != q) {
                int run = 1;
                while (e + run < Columns && codes[static_cast<std::size_t>(e + run)] == code)
                    ++run;
                const bool reachesEnd = e + run == Columns;
                if (code != ColumnLZ && (reachesEnd ? run <= 2 : run == 1))
                    codes[static_cast<std::size_t>(e)] = static_cast<std::uint8_t>(q);
            }
            q = codes[static_cast<std::size_t>(e)];
        }
    }

    // Distance along the circle of radius 292.
    std::vector<std::uint8_t> marks;
    FindKmMarks(strip, std::vector<int>(Columns, AutoKmRow), marks);
    const std::vector<std::uint16_t> km =
        CountKm(strip, marks, std::vector<std::uint8_t>(codes.begin(), codes.end()));
    std::copy(km.begin(), km.end(), state.Km.begin());
    codes[Columns - 1] = ColumnNA;

    // The section mask.
    if (!sections.empty()) {
        std::array<std::uint8_t, Columns> mask{};
        mask.fill(ColumnNA);
        for (const Section &section : sections) {
            const int b = TimeToColumn(section.startTime - p.DiscDate);
            // A section of more than a day covers the day once.
            const int f = std::min(TimeToColumn(section.endTime - p.DiscDate), b + Columns - 1);
            for (int k = b; k <= f; ++k) {
                const std::size_t c = static_cast<std::size_t>(((k % Columns) + Columns) % Columns);
                mask[c] = codes[c];
            }
        }
        codes = mask;
    }

    // Rows: every run of equal codes; the first (from column 0) and the last are "NA".
    int q = ColumnNA;
    int d = 0;
    const auto timeOf = [&](int column) {
        const double t = ColumnToTime(column);
        return t + DayOffset(sections, p.DiscDate, t);
    };
    for (int e = 1; e < Columns; ++e) {
        if (codes[static_cast<std::size_t>(e)] == q)
            continue;
        rows.push_back(
            {ColumnCodeText(q), timeOf(d), timeOf(e),
             state.Km[static_cast<std::size_t>(e - 1)] - state.Km[static_cast<std::size_t>(d)]});
        d = e;
        q = codes[static_cast<std::size_t>(e)];
    }
    std::erase_if(rows, [](const Activity &row) { return row.fldType == QLatin1String("NA"); });
    std::stable_sort(rows.begin(), rows.end(), [](const Activity &a, const Activity &b) {
        return a.fldStartTime < b.fldStartTime;
    });
    if (!rows.empty() && rows.back().fldEndTime < rows.back().fldStartTime &&
        rows.back().fldEndTime < 0.001)
        rows.back().fldEndTime = 0.9999;

    // At most one pair of neighbours of the same code is merged.
    int previousCode = -1;
    double previousEnd = -1.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int code = ResultCode(rows[i].fldType);
        if (i > 0 && code == previousCode &&
            std::fabs(rows[i].fldStartTime - previousEnd) <= 0.001) {
            rows[i - 1].fldEndTime = rows[i].fldEndTime;
            rows[i - 1].fldKM += rows[i].fldKM;
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        previousCode = code;
        previousEnd = rows[i].fldEndTime;
    }
    if (temporarySection)
        sections.pop_back();
    RoundActivityTimes(rows, p.MinimalDuration);
    return rows;
}

} // namespace DiscEval
