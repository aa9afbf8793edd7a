#pragma once

// The certificate chain of a signature check, opened once and remembered. Opening a chain (root
// key -> Member State certificate -> equipment certificate) is a pure function of the key text
// and the two certificates, and every signed block of one download or card comes with the same
// three: the module opens the chain for the first block and answers the following ones from
// memory. Each certificate of a chain is remembered on its own as well (keyed by its place, the
// whole key that opens it and all its bytes), so that a new chain of a known Member State opens
// only its equipment certificate. Internal to the module.

#include "Iso9796.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Veritor {

/** Bytes that identify one chain: the key text (288 digits) and both certificates. */
inline constexpr std::size_t ChainIdentityLength = 288 + 194 + 194;
using ChainIdentity = std::array<std::uint8_t, ChainIdentityLength>;

/** What opening a chain gave: the equipment key, or the failure that ended it. */
struct OpenedChain
{
    bool ok = false;
    TRsaKey equipmentKey;
    /** The equipment key's public operation, prepared once for every block it checks. */
    std::optional<TPublicOperation> equipment;
    std::uint32_t code = 0; // last-error value of the failure (0 for malformed input)
    std::string text;       // the failure's message

    /** Throws the failure again, exactly as the opening threw it. */
    [[noreturn]] void rethrow() const;
};

/**
 * Opens the chain of `keyText` (288 hexadecimal digits, zero-terminated), the Member State
 * certificate and the equipment certificate (194 bytes each), or answers from the chains opened
 * last. Any byte that differs from a remembered chain means a new opening. A key text of another
 * length is never remembered; it fails as the opening does. While the diagnostic trace is on,
 * every call opens the chain anew so that the trace shows each step. Thread-safe.
 */
std::shared_ptr<const OpenedChain> openChain(const char *keyText,
                                             const std::uint8_t *memberStateCertificate,
                                             const std::uint8_t *equipmentCertificate);

/** How many chains were opened (not answered from memory) in this process; for diagnosis. */
std::uint64_t chainOpenings();

/**
 * How many certificates were opened (not answered from memory) in this process; for
 * diagnosis. A chain opening opens its two certificates, or answers one or both from the
 * certificates opened last (the same certificate under the same key in the same place).
 */
std::uint64_t certificateOpenings();

/** Forgets the remembered chains and certificates. */
void forgetChains();

} // namespace Veritor
