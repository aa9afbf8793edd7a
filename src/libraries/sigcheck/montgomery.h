#pragma once

// Modular powers of an RSA public key by Montgomery multiplication over 64-bit words: the
// public operation of the module, worked on the block's own words without a number library's
// conversions, copies or allocations. Internal to the module.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Veritor {

/** One odd modulus n > 1 with what its Montgomery multiplication needs; const and shareable. */
class TMontgomery
{
public:
    using TWord = std::uint64_t;

    /** Which multiplication runs: the fastest this processor has, or the portable loops. */
    enum class TKernel { Fastest, Portable };

    /**
     * `modulus` big-endian; it must be odd and above 1 (the caller has checked the key). The
     * kernels differ in speed only, never in a result.
     */
    explicit TMontgomery(std::span<const std::uint8_t> modulus, TKernel kernel = TKernel::Fastest);

    /** True when this processor runs the fast kernel for 1024-bit moduli. */
    static bool FastKernelAvailable();

    /**
     * out = x^e mod n with x and e big-endian bytes and out written as the low out.size()
     * bytes of the result, big-endian. False, out untouched, when x is not below n. e > 0.
     */
    bool Power(std::span<const std::uint8_t> x, std::span<const std::uint8_t> e,
               std::span<std::uint8_t> out) const;

private:
    std::vector<TWord> m_n;  // little-endian words, the top one not zero
    std::vector<TWord> m_r2; // R^2 mod n, R = 2^(64 * words)
    TWord m_n0 = 0;          // -n^-1 mod 2^64
    bool m_fast = false;     // 1024 bits on the fast kernel
};

} // namespace Veritor
