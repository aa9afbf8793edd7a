// The precise evaluation of the time strip: four samples a column instead of one.
#include "disctrace.h"

#include "disctables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DiscEval {

// Works on the sample-to-sample steps instead of the positions: a step that is undone soon after
// is deleted, and the positions are then rebuilt from the steps that remain. With tolerance 1, the
// rows 100, 100, 103, 103, 100 have the steps 0, 3, 0, -3; their sum returns to 0, so the result
// is 100 throughout.
void StepFilter(std::vector<int> &v, int window, int tolerance)
{
    const int n = static_cast<int>(v.size());
    if (n < 2)
        return;
    // Wraps an index in both directions, so that a search starting near the last sample can go on
    // at sample 0.
    const auto at = [n](int k) { return static_cast<std::size_t>(((k % n) + n) % n); };
    std::vector<int> d(v.size(), 0);
    for (int k = 1; k < n; ++k)
        d[static_cast<std::size_t>(k)] =
            v[static_cast<std::size_t>(k)] - v[static_cast<std::size_t>(k - 1)];
    int j = 0;
    while (j < n) {
        if (d[at(j)] == 0) {
            ++j;
            continue;
        }
        // The sum is how far the position now lies from where it was before sample j. It is first
        // tested at j + 2 and last at j + 2 * window, so the search reaches twice the window
        // argument. The test is strict: tolerance 1 demands an exact return, tolerance 3 accepts a
        // rest of two rows.
        int sum = d[at(j)] + d[at(j + 1)];
        int end = -1;
        for (int k = j + 2; k <= j + 2 * window; ++k) {
            sum += d[at(k)];
            if (std::abs(sum) < tolerance) {
                end = k;
                break;
            }
        }
        // A step that does not come back within reach is a real shift of the trace and stays.
        if (end < 0) {
            ++j;
            continue;
        }
        for (int k = j; k < end; ++k)
            d[at(k)] = 0;
        // The rest left at the return is kept as one step, so the positions behind the excursion
        // keep their level. Dropping it would shift the remainder of the day by that amount.
        d[at(end)] = sum;
        j = end + 1;
    }
    // Sample 0 is the anchor and never changes; a step stored at index 0 by a wrapped search has
    // no effect here.
    for (int k = 1; k < n; ++k)
        v[static_cast<std::size_t>(k)] =
            v[static_cast<std::size_t>(k - 1)] + d[static_cast<std::size_t>(k)];
}

namespace {

struct Run
{
    int Start; // first sample
    int Length;
    int Code;
};

// Maximal runs of equal codes, in order from sample 0 (not joined across midnight).
std::vector<Run> Runs(const std::vector<std::uint8_t> &codes)
{
    std::vector<Run> runs;
    for (int j = 0; j < static_cast<int>(codes.size());) {
        int k = j;
        while (k < static_cast<int>(codes.size()) &&
               codes[static_cast<std::size_t>(k)] == codes[static_cast<std::size_t>(j)])
            ++k;
        runs.push_back({j, k - j, codes[static_cast<std::size_t>(j)]});
        j = k;
    }
    return runs;
}

// Fills the middle run of every triple the rule picks, and the first sample after it.
template <typename Rule> void Bridge(std::vector<std::uint8_t> &codes, Rule &&rule)
{
    // The runs are a snapshot taken before filling, so the rule sees the original lengths even
    // when a neighbour has just been overwritten. A merged run counts only in the next call.
    const std::vector<Run> runs = Runs(codes);
    const int count = static_cast<int>(runs.size());
    // With fewer than three runs, the run before and the run after would be the same one, or the
    // middle run itself.
    if (count < 3)
        return;
    const int n = static_cast<int>(codes.size());
    for (int i = 0; i < count; ++i) {
        const Run &a = runs[static_cast<std::size_t>((i + count - 1) % count)];
        const Run &b = runs[static_cast<std::size_t>(i)];
        const Run &c = runs[static_cast<std::size_t>((i + 1) % count)];
        int code = -1;
        if (!rule(a, b, c, code))
            continue;
        // The modulo is needed for the last run, whose extra sample is sample 0.
        for (int k = 0; k <= b.Length; ++k)
            codes[static_cast<std::size_t>((b.Start + k) % n)] = static_cast<std::uint8_t>(code);
    }
}

class Sampler
{
public:
    Sampler(const QImage &strip, int threshold) : m_strip(strip), m_t(threshold) {}
    // Grey value of sample j (column j / 4, wrapping around the day) on row y.
    float At(int j, int y) const
    {
        // Rows outside the strip read as the nearest edge row, so callers may probe above and
        // below without checking.
        const int h = m_strip.height();
        y = std::clamp(y, 0, h - 1);
        j = ((j % PreciseSamples) + PreciseSamples) % PreciseSamples;
        const std::uint8_t *row = m_strip.constScanLine(y);
        const int c = j / 4;
        const float f = (j % 4) / 4.0F;
        // Blends linearly between two columns: sample 6 lies halfway between columns 1 and 2, and
        // sample -1 becomes 14399, three quarters of the way from column 3599 to column 0.
        return row[c] + (row[(c + 1) % Columns] - row[c]) * f;
    }
    bool Bright(int j, int y) const { return At(j, y) > static_cast<float>(m_t); }
    // Three consecutive bright rows directly above row y.
    bool BrightAbove(int j, int y) const
    {
        return Bright(j, y - 1) && Bright(j, y - 2) && Bright(j, y - 3);
    }

private:
    const QImage &m_strip;
    int m_t;
};

} // namespace

// The order of the steps matters: the position filters need a position for every sample, the band
// heights need the filtered positions, the rest probe fills what the heights left unknown, and
// rows are built after bridging. The strip must be 8-bit grey and Columns wide, which
// EvaluateStrip checks before calling.
std::vector<Activity> EvaluatePrecise(QImage &strip, int baseRow, int threshold,
                                      const TraceParameters &p, std::vector<Section> &sections,
                                      const ColumnState &state)
{
    const int h = strip.height();
    const Sampler s(strip, threshold);
    const auto grey = [&](int y, int c) {
        return static_cast<int>(strip.constScanLine(std::clamp(y, 0, h - 1))[c]);
    };
    // Baseline row: the row of the sharpest edge among seven around the start.
    int base = baseRow;
    long long best = 0;
    // A row scores high when it resembles the row above and differs from the row below, as the
    // lower edge of a dark band does: greys 20, 20, 220 give 255 - 0 + 200 = 455. On a tie the
    // lower row wins, because the search runs upwards.
    for (int y = baseRow + 3; y >= baseRow - 3; --y) {
        long long sum = 0;
        for (int c = 0; c < Columns; ++c)
            sum +=
                255 - std::abs(grey(y - 1, c) - grey(y, c)) + std::abs(grey(y, c) - grey(y + 1, c));
        if (sum > best) {
            best = sum;
            base = y;
        }
    }
    // Tracking.
    std::vector<int> position(PreciseSamples, base);
    std::vector<bool> found(PreciseSamples, false);
    int last = base;
    for (int j = 0; j < PreciseSamples; ++j) {
        // Without a clear edge the position falls back halfway to the base, so a drift dies out
        // over accepted samples: with base 131, a last position of 135 leads to 133, 132, 131.
        int pos = (last + base) / 2;
        float bestContrast = 50.0F;
        bool hit = false;
        for (int o = base + 4; o >= base - 4; --o) {
            // Brightness below minus brightness above, summed over three samples; it must exceed
            // 50 in total to count as an edge.
            const float contrast = s.At(j - 1, o + 1) + s.At(j, o + 1) + s.At(j + 1, o + 1) -
                                   s.At(j - 1, o - 1) - s.At(j, o - 1) - s.At(j + 1, o - 1);
            if (contrast > bestContrast) {
                bestContrast = contrast;
                pos = o;
                hit = true;
            }
        }
        if (!hit)
            hit = !s.BrightAbove(j, pos);
        // A hit is withdrawn if any sample within 20 on either side has three bright rows above
        // this position. Samples too close to the strip's ends for that neighbourhood skip the
        // test.
        if (hit && j >= 20 && j <= 4 * 3595 - 2)
            for (int k = j - 20; k <= j + 20 && hit; ++k)
                hit = !s.BrightAbove(k, pos);
        position[static_cast<std::size_t>(j)] = pos;
        found[static_cast<std::size_t>(j)] = hit;
        // A rejected sample keeps its position for the filters but does not steer the following
        // ones.
        if (hit)
            last = pos;
    }
    // The brightness reference: the mean of the rows 4 to 10 below the found positions.
    double below = 0.0;
    long long belowCount = 0;
    for (int j = 0; j < PreciseSamples && belowCount < 512 * 1024; ++j) {
        if (!found[static_cast<std::size_t>(j)])
            continue;
        for (int r = 4; r <= 10; ++r, ++belowCount)
            below += s.At(j, position[static_cast<std::size_t>(j)] + r);
    }
    const float reference = belowCount > 0 ? static_cast<float>(below / belowCount) : 255.0F;
    const int windows[] = {40, 80, 160, 320};
    const int tolerances[] = {1, 2, 3, 3};
    // Short excursions go first, under the strictest tolerance, and wider windows then work on the
    // already smoothed line.
    for (int i = 0; i < 4; ++i)
        StepFilter(position, windows[i], tolerances[i]);
    for (int c = 1; c < Columns; ++c) {
        // The marks go into the same image the sampler reads, so the band heights and the rest
        // probe below see them. Moving this loop changes their input.
        strip.scanLine(std::clamp(base, 0, h - 1))[c] = 128;
        const int mean = (position[static_cast<std::size_t>(4 * c)] +
                          position[static_cast<std::size_t>(4 * c + 1)] +
                          position[static_cast<std::size_t>(4 * c + 2)] +
                          position[static_cast<std::size_t>(4 * c + 3)]) /
                         4;
        strip.scanLine(std::clamp(mean, 0, h - 1))[c] = 0;
        strip.scanLine(std::clamp(mean + 1, 0, h - 1))[c] = 255;
    }
    // Band heights.
    std::vector<std::uint8_t> codes(PreciseSamples, ColumnNA);
    const auto brightAround = [&](int j, int y) {
        for (int k = j - 8; k <= j + 8; ++k)
            if (!s.Bright(k, y))
                return false;
        return true;
    };
    for (int j = 0; j < PreciseSamples; ++j) {
        if (!found[static_cast<std::size_t>(j)])
            continue;
        const int top = position[static_cast<std::size_t>(j)] - 2;
        int k = 0;
        int brightRun = 0;
        // Counts upwards from two rows above the edge. Three bright rows in a column end the band,
        // as does one row bright across 17 samples. Up to two bright rows can thus be counted: ten
        // dark rows followed by narrow brightness give 12 (SO), but by wide brightness 10 (BZ).
        for (int rows = 1; rows <= 40; ++rows) {
            const int y = top - (rows - 1);
            brightRun = s.Bright(j, y) ? brightRun + 1 : 0;
            if (brightRun >= 3 || brightAround(j, y))
                break;
            if (rows >= 4)
                k = rows;
        }
        // A band that ends within four rows leaves k at 0 and the sample unknown; rest is decided
        // later. A height above 30 takes the code one column back, which for the first four
        // samples is still NA.
        int code = ColumnNA;
        if (k >= 4 && k <= 11)
            code = ColumnBZ;
        else if (k >= 12 && k <= 19)
            code = ColumnSO;
        else if (k >= 20 && k <= 30)
            code = ColumnLZ;
        else if (k >= 31)
            code = codes[static_cast<std::size_t>((j + PreciseSamples - 4) % PreciseSamples)];
        codes[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(code);
    }
    // Unknown stretches where a row stays dark for long are rest. Per row, the next sample at
    // which the row and its neighbours are all bright is worked out once.
    const float restLimit = reference - 20.0F;
    std::vector<std::vector<int>> nextBright(static_cast<std::size_t>(h));
    const auto nextOf = [&](int y) -> const std::vector<int> & {
        std::vector<int> &next = nextBright[static_cast<std::size_t>(y)];
        if (next.empty()) {
            // Filled from the right; the extra last entry is a sentinel, so looking up the sample
            // after the last one is valid and yields length 0.
            next.assign(PreciseSamples + 1, PreciseSamples);
            for (int j = PreciseSamples - 1; j >= 0; --j)
                next[static_cast<std::size_t>(j)] = s.At(j, y - 1) >= restLimit &&
                                                            s.At(j, y) >= restLimit &&
                                                            s.At(j, y + 1) >= restLimit
                                                        ? j
                                                        : next[static_cast<std::size_t>(j + 1)];
        }
        return next;
    };
    for (int j = 0; j < PreciseSamples; ++j) {
        if (codes[static_cast<std::size_t>(j)] != ColumnNA)
            continue;
        int longest = 0;
        for (int r = 0; r < 30; ++r) {
            const int y = std::clamp(position[static_cast<std::size_t>(j)] - r, 0, h - 1);
            const int from = std::min(j + 1, PreciseSamples);
            // A stretch lasts while at least one of three adjacent rows is dark, so a line
            // wandering by a row does not break it. At sample 100 with the next bright one at 200,
            // the length is 99 and samples 100 to 199 become rest, up to the first known code.
            longest =
                std::max(longest, std::min(600, nextOf(y)[static_cast<std::size_t>(from)] - from));
        }
        if (longest > 80)
            for (int k = j; k <= j + longest && k < PreciseSamples &&
                            codes[static_cast<std::size_t>(k)] == ColumnNA;
                 ++k)
                codes[static_cast<std::size_t>(k)] = ColumnPA;
    }
    // Bridging around the day.
    const auto restOrUnknown = [](const Run &r) {
        return r.Code == ColumnPA || r.Code == ColumnNA;
    };
    // Each call works on the result of the one before: PA 30, BZ 10, PA 30 becomes one PA run of
    // 70, long enough to support the next rule, which needs more than 50.
    Bridge(codes, [&](const Run &a, const Run &b, const Run &c, int &code) {
        code = a.Code;
        return b.Code == ColumnBZ && b.Length <= 49 && restOrUnknown(a) && restOrUnknown(c) &&
               a.Length >= 21 && c.Length >= 21;
    });
    Bridge(codes, [](const Run &a, const Run &b, const Run &c, int &code) {
        code = ColumnPA;
        return b.Code == ColumnNA && b.Length < 50 && a.Code == ColumnPA && c.Code == ColumnPA &&
               a.Length > 50 && c.Length > 50;
    });
    Bridge(codes, [](const Run &a, const Run &b, const Run &c, int &code) {
        code = ColumnNA;
        return b.Code == ColumnPA && b.Length < 250 && a.Code == ColumnNA && c.Code == ColumnNA &&
               a.Length > 40 && c.Length > 40;
    });
    // Storing.
    if (p.FilterTooShortActions || p.MinimalDuration != 0)
        Bridge(codes, [](const Run &a, const Run &b, const Run &c, int &code) {
            // The longer neighbour wins, the later one on a tie. Unlike the column evaluation,
            // this also replaces short LZ runs.
            code = c.Length >= a.Length ? c.Code : a.Code;
            return b.Length <= 4 && (a.Length >= 8 || c.Length >= 8);
        });
    // The day starts at the last sample of the first unknown run of at least 41 samples, or at
    // sample 0 if there is none. This has to precede the rows, since their day offsets are taken
    // from the sections.
    if (sections.empty()) {
        int dayStart = 0;
        for (const Run &r : Runs(codes))
            if (r.Code == ColumnNA && r.Length >= 41) {
                dayStart = r.Start + r.Length - 1;
                break;
            }
        const double start = p.DiscDate + ColumnToTime(dayStart / 4.0);
        sections.push_back({1, start, start + 0.9999999, true});
    }
    const auto timeOf = [&](double column) {
        const double t = ColumnToTime(column);
        return t + DayOffset(sections, p.DiscDate, t);
    };
    // The counts are only read here and come from the caller's state; a fresh state gives 0 for
    // every row.
    const auto kmAt = [&](int sample) {
        return static_cast<int>(
            state.Km[static_cast<std::size_t>(std::min(sample / 4, Columns - 1))]);
    };
    std::vector<Activity> rows;
    const std::vector<Run> runs = Runs(codes);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run &r = runs[i];
        const bool final = i + 1 == runs.size();
        const int end = r.Start + r.Length;
        rows.push_back({ColumnCodeText(r.Code),
                        final ? timeOf(r.Start / 4.0 + 1.0 / 24.0) : timeOf(r.Start / 4.0),
                        final ? 0.0 : timeOf(end / 4.0), kmAt(end - 1) - kmAt(r.Start)});
        // The last run ends at midnight after the day its begin lies in; a run that reaches
        // the start of the evaluated day (where the day offset changes) ends on the day after
        // its begin.
        Activity &row = rows.back();
        if (final)
            row.fldEndTime = std::floor(row.fldStartTime) + 1.0;
        else if (row.fldEndTime < row.fldStartTime)
            row.fldEndTime += 1.0;
    }
    // The samples start at midnight, so an activity lasting across it appears as both first and
    // last row. Last 0.9 to 1.0 and first 0.0 to 0.1 become one row from 0.9 to 1.1 with both
    // distances.
    if (rows.size() > 1) {
        const auto frac = [](double v) { return v - std::floor(v); };
        Activity &first = rows.front();
        const Activity &lastRow = rows.back();
        if (ResultCode(first.fldType) == ResultCode(lastRow.fldType) &&
            std::fabs(lastRow.fldEndTime - (frac(first.fldStartTime) + 1.0)) <= 0.01) {
            first.fldStartTime = lastRow.fldStartTime;
            first.fldKM += lastRow.fldKM;
            // The joined run crosses midnight: its end lies on the following day.
            if (first.fldEndTime < first.fldStartTime)
                first.fldEndTime += 1.0;
            rows.pop_back();
        }
    }
    // A joined row stands at the front but may carry the latest start, so the order has to be
    // restored.
    std::stable_sort(rows.begin(), rows.end(), [](const Activity &a, const Activity &b) {
        return a.fldStartTime < b.fldStartTime;
    });
    return rows;
}

} // namespace DiscEval
