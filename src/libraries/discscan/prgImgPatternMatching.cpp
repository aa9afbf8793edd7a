/*
 * Searches a picture for a template by comparing row and column sums instead of single pixels.
 * Preparation pads the picture with its background grey, blurs picture and template alike and
 * computes the template's profiles. Each pass then builds prefix sums, slides a window over a
 * grid, scores it against those profiles and keeps the closest one. An accepted window is painted
 * over with background before the next pass, so the passes depend on each other and the work
 * picture is used up by a search.
 */
#include "prgImgPatternMatching.h"

#include "discimage.h"
#include "prgImageProcessing.h"
#include "realfft.h"

#include <algorithm>
#include <cmath>

namespace {

// Works upwards in place, as each step needs the next value still unchanged. The closing 0 keeps
// the length: 5 9 7 becomes 4 -2 0.
void Difference(std::vector<std::int64_t> &v)
{
    if (v.empty())
        return;
    for (std::size_t j = 0; j + 1 < v.size(); ++j)
        v[j] = v[j + 1] - v[j];
    v.back() = 0;
}

// Below 2044 this is a power of two greater than the length, and at least 64: 100 gives 128, while
// 128 already gives 256.
int SpectrumSize(int length)
{
    if (length < 64)
        return 64;
    if (length >= 2044)
        return 4096;
    int size = 128;
    while (length >= size && size < 2048)
        size *= 2;
    return size;
}

std::vector<double> Magnitudes(const std::vector<std::int64_t> &profile)
{
    const int size = SpectrumSize(static_cast<int>(profile.size()));
    return FftMagnitudes(std::vector<double>(profile.begin(), profile.end()), size);
}

// Both spectra need at least one value, because the bin count is the smaller size less one in an
// unsigned type.
double SpectralDistance(const std::vector<double> &a, const std::vector<double> &b)
{
    double sum = 0.0;
    const std::size_t half = std::min(a.size(), b.size()) - 1; // bins 0 .. N/2 - 1
    for (std::size_t k = 0; k < half; ++k)
        sum += std::abs(a[k] - b[k]);
    return sum;
}

} // namespace

// Replaces any search rectangle set before, so a narrower one has to be assigned after this call.
void TPrgImgPatternSearch::SetBitmap(const QImage &bitmap)
{
    m_bitmap = DiscImage::ToGrey8(bitmap);
    SearchRect = QRect(0, 0, m_bitmap.width(), m_bitmap.height());
}

void TPrgImgPatternSearch::SetPattern(const QImage &pattern)
{
    m_pattern = DiscImage::ToGrey8(pattern);
}

// Takes its size from the blurred template and is therefore meaningful only once PrepareSearch has
// run. With a margin of 20, work position (0, 0) maps to (-20, -20).
QRect TPrgImgPatternSearch::RegionOfWindow(int x, int y) const
{
    return {x - margin, y - margin, m_template.width(), m_template.height()};
}

bool TPrgImgPatternSearch::PrepareSearch()
{
    m_error.clear();
    m_matches.clear();
    const int workWidth = m_bitmap.width() + 2 * margin;
    const int workHeight = m_bitmap.height() + 2 * margin;
    if (m_bitmap.isNull() || m_pattern.isNull() || margin < 0) {
        m_error = QStringLiteral("no picture or no template to search");
        return false;
    }
    if (m_pattern.height() > MaxPatternRows || workHeight > MaxWorkRows ||
        m_bitmap.width() > DiscImage::MaxSide) {
        m_error = QStringLiteral("template of %1 rows or picture of %2 x %3 pixels beyond the "
                                 "search's limits (%4 template rows, %5 rows with the border)")
                      .arg(m_pattern.height())
                      .arg(m_bitmap.width())
                      .arg(m_bitmap.height())
                      .arg(MaxPatternRows)
                      .arg(MaxWorkRows);
        return false;
    }
    // Background grey: the mean of the top-left 10 x 10 pixels.
    const int cornerW = std::min(10, m_bitmap.width());
    const int cornerH = std::min(10, m_bitmap.height());
    long sum = 0;
    for (int y = 0; y < cornerH; ++y) {
        for (int x = 0; x < cornerW; ++x)
            sum += m_bitmap.constScanLine(y)[x];
    }
    m_background = static_cast<int>(sum / (cornerW * cornerH));
    // The border lets a window hang over the picture's edge and still be compared in full, against
    // a neutral grey. Blurring comes after the picture is copied in, so the seam is softened too.
    m_work = QImage(workWidth, workHeight, QImage::Format_Grayscale8);
    m_work.fill(m_background);
    for (int y = 0; y < m_bitmap.height(); ++y)
        std::copy_n(m_bitmap.constScanLine(y), m_bitmap.width(),
                    m_work.scanLine(y + margin) + margin);
    BoxBlur(m_work, blur);
    // Every template is compared blurred like the picture, a template set later as well.
    m_template = m_pattern.copy();
    BoxBlur(m_template, blur);
    // Profiles of the blurred template; they stay fixed for all passes of the search.
    const int tw = m_template.width();
    const int th = m_template.height();
    m_rowSums.assign(static_cast<std::size_t>(th), 0);
    m_columnSums.assign(static_cast<std::size_t>(tw), 0);
    for (int i = 0; i < th; ++i) {
        const std::uint8_t *row = m_template.constScanLine(i);
        for (int j = 0; j < tw; ++j) {
            m_rowSums[i] += row[j];
            m_columnSums[j] += row[j];
        }
    }
    if (Differantition) {
        Difference(m_rowSums);
        Difference(m_columnSums);
    }
    // Computed once here, whereas the window spectra are computed for each position. Score reads
    // these when fft is set, so the flag must not change during a search.
    if (fft) {
        m_rowSpectrum = Magnitudes(m_rowSums);
        m_columnSpectrum = Magnitudes(m_columnSums);
    }
    m_windowRows.assign(static_cast<std::size_t>(th), 0);
    m_windowColumns.assign(static_cast<std::size_t>(tw), 0);
    return true;
}

// Gets each sum as the difference of two prefix sums, so a window costs about tw + th steps
// instead of tw * th. The window must lie inside the work picture. Score relies on the profiles
// left here.
void TPrgImgPatternSearch::WindowProfiles(int x, int y)
{
    const int w = m_work.width();
    const int tw = m_template.width();
    const int th = m_template.height();
    for (int j = 0; j < tw; ++j)
        m_windowColumns[j] = m_down[static_cast<std::size_t>(y + th) * w + x + j] -
                             m_down[static_cast<std::size_t>(y) * w + x + j];
    for (int i = 0; i < th; ++i) {
        const std::size_t row = static_cast<std::size_t>(y + i) * (w + 1);
        m_windowRows[i] = m_across[row + x + tw] - m_across[row + x];
    }
    if (Differantition) {
        Difference(m_windowRows);
        Difference(m_windowColumns);
    }
}

// Zero means equal profiles, and larger means less alike. The value has no fixed scale, which is
// why Search judges it relative to the worst window of the same pass.
std::int64_t TPrgImgPatternSearch::Score() const
{
    if (fft) {
        const double s = SpectralDistance(m_columnSpectrum, Magnitudes(m_windowColumns)) +
                         SpectralDistance(m_rowSpectrum, Magnitudes(m_windowRows));
        return std::llrint(s);
    }
    std::int64_t s = 0;
    for (std::size_t j = 0; j < m_columnSums.size(); ++j)
        s += std::abs(m_windowColumns[j] - m_columnSums[j]);
    for (std::size_t i = 0; i < m_rowSums.size(); ++i)
        s += std::abs(m_windowRows[i] - m_rowSums[i]);
    return s;
}

int TPrgImgPatternSearch::Search()
{
    if (!PrepareSearch())
        return 0;
    const int w = m_work.width();
    const int h = m_work.height();
    const int tw = m_template.width();
    const int th = m_template.height();
    // The rectangle's left and top serve directly as work positions, so windows reach margin
    // pixels beyond it on those sides; twice the margin gives the same reach at the far sides. A
    // picture 200 wide with margin 20 and a template 50 wide gives 199 + 40 - 50 = 189.
    const int xMax = SearchRect.right() + 2 * margin - tw;
    const int yMax = SearchRect.bottom() + 2 * margin - th;
    const int x0 = std::max(SearchRect.left(), 0);
    const int y0 = std::max(SearchRect.top(), 0);
    // A step of zero or less would keep the grid loops from advancing.
    const int stepX = std::max(horizontalSteps, 1);
    const int stepY = std::max(verticalSteps, 1);
    int count = 0;
    bool accepted = true;
    // A negative maxNofMatches never equals the count, leaving MaxMatches as the cap; 0 ends the
    // search before the first pass.
    while (accepted && count != maxNofMatches && count < MaxMatches) {
        accepted = false;
        // Prefix sums of the (possibly blanked) work picture, down each column and along rows.
        m_down.assign(static_cast<std::size_t>(h + 1) * w, 0);
        m_across.assign(static_cast<std::size_t>(h) * (w + 1), 0);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t *row = m_work.constScanLine(y);
            for (int x = 0; x < w; ++x) {
                m_down[static_cast<std::size_t>(y + 1) * w + x] =
                    m_down[static_cast<std::size_t>(y) * w + x] + row[x];
                m_across[static_cast<std::size_t>(y) * (w + 1) + x + 1] =
                    m_across[static_cast<std::size_t>(y) * (w + 1) + x] + row[x];
            }
        }
        std::int64_t minScore = 400000000;
        std::int64_t maxScore = 0;
        int bestX = -1;
        int bestY = -1;
        int index = 0;
        for (int y = y0; y <= yMax && y <= h - th; y += stepY) {
            for (int x = x0; x <= xMax && x <= w - tw - 1; x += stepX, ++index) {
                WindowProfiles(x, y);
                const std::int64_t s = Score();
                maxScore = std::max(maxScore, s);
                // On equal scores the earlier window in row order stays the best.
                if (s < minScore) {
                    minScore = s;
                    bestX = x;
                    bestY = y;
                    m_bestIndex = index;
                    if (onClosing)
                        onClosing(RegionOfWindow(x, y));
                }
            }
        }
        // Stops when no window fitted or when all scores are 0, which would also make the division
        // meaningless. With a best score of 30 and a worst of 1000 the ratio is 3 percent, so a
        // matchLimit of 3 accepts it and 2 does not.
        if (bestX < 0 || maxScore == 0 ||
            static_cast<double>(matchLimit) < static_cast<double>(minScore) / maxScore * 100.0)
            break;
        accepted = true;
        m_matches.emplace_back(bestX, bestY, tw, th);
        ++count;
        if (onMatch)
            onMatch(RegionOfWindow(bestX, bestY), count);
        // Without this the next pass would find the same place again. The prefix sums are rebuilt
        // at its start to include the change.
        for (int y = bestY; y < bestY + th; ++y)
            std::fill_n(m_work.scanLine(y) + bestX, tw, static_cast<std::uint8_t>(m_background));
    }
    // Together these hold about two 8-byte sums per work pixel, some 16 MB for 1000 x 1000, so the
    // memory is given back rather than kept until the next search.
    m_down.clear();
    m_across.clear();
    m_down.shrink_to_fit();
    m_across.shrink_to_fit();
    return count;
}
