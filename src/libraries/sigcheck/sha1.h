#pragma once

// SHA-1 (FIPS 180-4) as the first-generation signatures and certificates use it: the hash of a
// signed block and of a certificate's recovered content. The module carries its own, so that it
// needs no cryptographic library: loading one cost a program's first check more than all the
// checks of a download. Internal to the module.

#include <array>
#include <cstddef>
#include <cstdint>

namespace Veritor {

inline constexpr std::size_t Sha1Length = 20;

/** One running SHA-1 hash: bytes added with Update, the digest taken once with Final. */
class TSha1
{
public:
    /** Which block function runs: the processor's SHA instructions where it has them, or the
     * portable one. The two differ in speed only, never in a digest. */
    enum class TKernel { Fastest, Portable };

    explicit TSha1(TKernel kernel = TKernel::Fastest);

    void Update(const std::uint8_t *data, std::size_t size);
    /** The digest of everything added; the hash is used up. */
    void Final(std::uint8_t *digest);

    /** The digest of size bytes at data (data may be null when size is 0). */
    static void Digest(const std::uint8_t *data, std::size_t size, std::uint8_t *digest,
                       TKernel kernel = TKernel::Fastest);

    /** True when this processor runs the SHA instructions. */
    static bool FastKernelAvailable();

private:
    void Blocks(const std::uint8_t *data, std::size_t blocks);

    std::array<std::uint32_t, 5> m_state;
    std::array<std::uint8_t, 64> m_buffer{};
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0; // bytes added
    bool m_fast = false;
};

} // namespace Veritor
