#pragma once

// SHA-1 (FIPS 180-4) as the first-generation signatures and certificates use it: the hash of a
// signed block and of a certificate's recovered content. Nettle computes it (with the
// processor's SHA instructions where it has them): a small C library that loads in a fraction
// of what a C++ cryptographic library costs a program's first check. Internal to the module.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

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

/** One message of Sha1Digests and where its digest goes. */
struct Sha1Message
{
    const std::uint8_t *data = nullptr; // may be null when size is 0
    std::size_t size = 0;
    std::uint8_t *digest = nullptr; // Sha1Length bytes
};

/**
 * The digests of several messages. The rounds of one message wait on each other, so with the
 * processor's SHA instructions two messages are hashed side by side, the longest first; without
 * them each is hashed by TSha1.
 */
void Sha1Digests(std::span<const Sha1Message> messages);

/** Whether Sha1Digests hashes side by side on this processor. */
bool Sha1PairAvailable();

} // namespace Veritor
