/*
 * Computes the Fourier transform of a real sequence in place on a padded complex copy, and the
 * magnitudes of its lower half. The input is reordered first, then combined in blocks of doubling
 * length.
 */
#include "realfft.h"

#include <cmath>
#include <utility>

std::vector<std::complex<double>> ForwardFft(const std::vector<double> &values, int size)
{
    std::vector<std::complex<double>> a(static_cast<std::size_t>(size));
    for (int i = 0; i < size && i < static_cast<int>(values.size()); ++i)
        a[i] = values[i];
    // Bit-reversal permutation.
    for (int i = 1, j = 0; i < size; ++i) {
        // `j` counts up with its bits mirrored: for size 8 it runs 4, 2, 6, 1 while `i` runs 1, 2,
        // 3, 4.
        int bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swaps each pair once; a second swap would undo it.
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (int len = 2; len <= size; len <<= 1) {
        const double angle = -2.0 * M_PI / len;
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (int i = 0; i < size; i += len) {
            std::complex<double> w(1.0, 0.0);
            for (int k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    for (auto &bin : a)
        bin /= static_cast<double>(size);
    return a;
}

std::vector<double> FftMagnitudes(const std::vector<double> &values, int size)
{
    const std::vector<std::complex<double>> bins = ForwardFft(values, size);
    std::vector<double> magnitudes(static_cast<std::size_t>(size / 2 + 1));
    // For real input the bins above the middle mirror the lower ones, so they add nothing.
    for (int k = 0; k <= size / 2; ++k)
        magnitudes[k] = std::abs(bins[k]);
    return magnitudes;
}
