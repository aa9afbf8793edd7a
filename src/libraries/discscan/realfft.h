#pragma once

#include <complex>
#include <vector>

/**
 * Forward discrete Fourier transform of real values by an iterative radix-2 algorithm, bins in
 * natural order, scaled by 1 / N. The length must be a power of two (at least 2); the input is
 * padded with zeros or cut to `size`.
 */
std::vector<std::complex<double>> ForwardFft(const std::vector<double> &values, int size);

/** Returns the magnitudes of bins 0 .. size / 2 of the forward transform. */
std::vector<double> FftMagnitudes(const std::vector<double> &values, int size);
