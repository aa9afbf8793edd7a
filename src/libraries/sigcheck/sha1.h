#pragma once

// SHA-1 (FIPS 180-4) as the first-generation signatures and certificates use it: the hash of a
// signed block and of a certificate's recovered content. Nettle computes it (with the
// processor's SHA instructions where it has them): a small C library that loads in a fraction
// of what a C++ cryptographic library costs a program's first check. Internal to the module.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Veritor {

inline constexpr std::size_t Sha1Length = 20;

/** One running SHA-1 hash: bytes added with Update, the digest taken once with Final. */
class TSha1
{
public:
    TSha1();
    ~TSha1();
    TSha1(const TSha1 &) = delete;
    TSha1 &operator=(const TSha1 &) = delete;

    void Update(const std::uint8_t *data, std::size_t size);
    /** The digest of everything added; the hash is used up. */
    void Final(std::uint8_t *digest);

    /** The digest of size bytes at data (data may be null when size is 0). */
    static void Digest(const std::uint8_t *data, std::size_t size, std::uint8_t *digest);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Veritor
