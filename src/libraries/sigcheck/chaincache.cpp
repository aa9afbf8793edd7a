#include "chaincache.h"

#include "VeritorVerifer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace Veritor {

namespace {

constexpr int RsaBits = 1024;
constexpr std::size_t BlockLength = RsaBits / 8;
constexpr std::size_t CertContentLength = 164; // C' of a certificate (Annex IB App. 11 CSM_017)
constexpr std::size_t SignaturePartLength = 128 + 58; // Sign followed by Cn'
constexpr std::size_t KeyTextLength = VeritorKeyTextLength;

// A download holds one chain, a card one; the test key doubles that, and a program may check
// a few files at once in several threads.
constexpr std::size_t Capacity = 8;

/** Which certificate of a chain: it decides the codes of a failure. */
enum class TRole : std::uint8_t { MemberState = 1, Equipment = 2 };

/**
 * Bytes that identify one opening of a certificate: its role, the key that opens it (modulus
 * 128 bytes, exponent 8, as every key of a chain has them) and the whole certificate.
 */
constexpr std::size_t CertificateIdentityLength = 1 + 128 + 8 + VeritorCertificateLength;
using CertificateIdentity = std::array<std::uint8_t, CertificateIdentityLength>;

/** What opening one certificate gave: the key it certifies, or the failure that ended it. */
struct OpenedCertificate
{
    bool ok = false;
    TRsaKey key;
    std::uint32_t code = 0;
    std::string text;
};

std::atomic<std::uint64_t> certificateOpeningsSoFar{0};

/**
 * Opens one certificate with the key above it and returns the key it certifies.
 * Annex IB Appendix 11 CSM_017: Sr = Open(Sign); C' = Sr's recoverable part || Cn'.
 */
template <typename BadSignature, typename BadHash>
TRsaKey OpenCertificateNow(const TRsaKey &key, const std::uint8_t *certificate,
                           const char *titleBefore, const char *titleAfter)
{
    ++certificateOpeningsSoFar;
    const TByteView cert(certificate, VeritorCertificateLength);
    const TByteView sign = cert.first(BlockLength);
    DumpValue(titleBefore, sign);
    const TBytes sr = Open(key, sign, RsaBits);
    DumpValue(titleAfter, sr);
    if (Valid_ISO_9796_2(sr, RsaBits) != 0)
        throw BadSignature();
    TBytes total = sr;
    const TByteView cn = cert.subspan(BlockLength, SignaturePartLength - BlockLength);
    total.insert(total.end(), cn.begin(), cn.end());
    const Iso9796MessageRecovery recovery(total, RsaBits);
    TBytes content;
    if (recovery.VerifyAndRecover(content) != CertContentLength)
        throw BadHash();
    return KeyFromContent(content);
}

// The certificates opened last, the most recent first. One Member State certificate opens
// the vehicle units and cards of a whole country: a batch of files of different equipment
// opens it once. Its answer depends on nothing but the identity's bytes.
class CertificateMemory
{
public:
    std::shared_ptr<const OpenedCertificate> find(const CertificateIdentity &id)
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i].first != id)
                continue;
            if (i > 0)
                std::rotate(m_slots.begin(), m_slots.begin() + std::ptrdiff_t(i),
                            m_slots.begin() + std::ptrdiff_t(i) + 1);
            return m_slots.front().second;
        }
        return nullptr;
    }

    void remember(const CertificateIdentity &id, std::shared_ptr<const OpenedCertificate> c)
    {
        const std::lock_guard lock(m_mutex);
        for (const auto &slot : m_slots)
            if (slot.first == id)
                return;
        if (m_slots.size() == 2 * Capacity)
            m_slots.pop_back();
        m_slots.insert(m_slots.begin(), {id, std::move(c)});
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_slots.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<CertificateIdentity, std::shared_ptr<const OpenedCertificate>>> m_slots;
};

CertificateMemory &certificateMemory()
{
    static CertificateMemory memory;
    return memory;
}

/**
 * OpenCertificateNow, or its answer from memory when the same certificate was opened with the
 * same key in the same role before: the key it gave, or the same failure thrown again. A key
 * of another size is never remembered; the trace wants every step.
 */
template <typename BadSignature, typename BadHash>
TRsaKey OpenCertificate(TRole role, const TRsaKey &key, const std::uint8_t *certificate,
                        const char *titleBefore, const char *titleAfter)
{
    const auto now = [&] {
        return OpenCertificateNow<BadSignature, BadHash>(key, certificate, titleBefore, titleAfter);
    };
    const TByteView n = Significant(key.n);
    const TByteView e = Significant(key.e);
    if (TraceOn() || n.size() > 128 || e.size() > 8)
        return now();
    // Modulus and exponent right-aligned in their fields, as big-endian numbers of that size.
    CertificateIdentity id{};
    id[0] = static_cast<std::uint8_t>(role);
    std::copy(n.begin(), n.end(), id.begin() + 1 + 128 - std::ptrdiff_t(n.size()));
    std::copy(e.begin(), e.end(), id.begin() + 1 + 128 + 8 - std::ptrdiff_t(e.size()));
    std::memcpy(id.data() + 1 + 128 + 8, certificate, VeritorCertificateLength);
    if (const auto known = certificateMemory().find(id)) {
        if (!known->ok)
            throw TVeritorError(known->text, known->code);
        return known->key;
    }
    auto opened = std::make_shared<OpenedCertificate>();
    // The failures of the certificate's own (as openNow keeps them) are answers too; anything
    // else (memory) is not and propagates.
    try {
        opened->key = now();
        opened->ok = true;
    } catch (const TVeritorError &e) {
        opened->code = e.Code();
        opened->text = e.what();
    }
    certificateMemory().remember(id, opened);
    if (!opened->ok)
        throw TVeritorError(opened->text, opened->code);
    return opened->key;
}

std::atomic<std::uint64_t> openings{0};

// Root key -> Member State key -> equipment key. A failure of the chain's own (the codes
// 17002..17005, malformed blocks, a key that is no RSA key) is part of the answer and kept
// with it; anything else (memory) is not an answer and propagates.
std::shared_ptr<const OpenedChain> openNow(const char *keyText, const std::uint8_t *ms,
                                           const std::uint8_t *equipment)
{
    ++openings;
    auto chain = std::make_shared<OpenedChain>();
    try {
        std::array<std::uint8_t, 8> kid{};
        const TRsaKey erca = DecodeKeyText(keyText, &kid);
        // The Member State certificate names the key that certified it (CAR), in its signed
        // content and after it: both must be the European root key's identifier (Annex IB
        // Appendix 11). Another name means another root: the certificate is not taken.
        const std::uint8_t *car = ms + SignaturePartLength;
        if (!std::equal(kid.begin(), kid.end(), car))
            throw ISO_9796_2_Err("Member State certificate names another root key (CAR)");
        const TRsaKey msKey = OpenCertificate<ISO_9796_2_ERR_INVALID_MS_SIGNATURE,
                                              ISO_9796_2_ERR_INVALID_MS_CERT_HASH>(
            TRole::MemberState, erca, ms, "Member State Certificate  to decrypt with (n, e):",
            "Member State Certificate decrypted with (erca_n, erca_e):");
        if (msKey.authority != kid)
            throw ISO_9796_2_Err("Member State certificate content names another root key (CAR)");
        chain->equipmentKey = OpenCertificate<ISO_9796_2_ERR_INVALID_VU_SIGNATURE,
                                              ISO_9796_2_ERR_INVALID_VU_CERT_HASH>(
            TRole::Equipment, msKey, equipment,
            "Vehicle Unit Certificate to decrypt with (ms_n, ms_e):",
            "Vehicle Unit Certificate decrypted with (ms_n, ms_e):");
        chain->equipment.emplace(chain->equipmentKey);
        chain->ok = true;
    } catch (const TVeritorError &e) {
        chain->code = e.Code();
        chain->text = e.what();
    }
    return chain;
}

struct Slot
{
    ChainIdentity id;
    std::shared_ptr<const OpenedChain> chain;
};

// The chains opened last, the most recent first.
class ChainMemory
{
public:
    std::shared_ptr<const OpenedChain> find(const ChainIdentity &id)
    {
        const std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < m_slots.size(); ++i) {
            if (std::memcmp(m_slots[i].id.data(), id.data(), id.size()) != 0)
                continue;
            if (i > 0)
                std::rotate(m_slots.begin(), m_slots.begin() + std::ptrdiff_t(i),
                            m_slots.begin() + std::ptrdiff_t(i) + 1);
            return m_slots.front().chain;
        }
        return nullptr;
    }

    void remember(const ChainIdentity &id, std::shared_ptr<const OpenedChain> chain)
    {
        const std::lock_guard lock(m_mutex);
        for (const Slot &p : m_slots)
            if (std::memcmp(p.id.data(), id.data(), id.size()) == 0)
                return; // another thread opened the same chain meanwhile
        if (m_slots.size() == Capacity)
            m_slots.pop_back();
        m_slots.insert(m_slots.begin(), Slot{id, std::move(chain)});
    }

    void clear()
    {
        const std::lock_guard lock(m_mutex);
        m_slots.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<Slot> m_slots;
};

ChainMemory &chainMemory()
{
    static ChainMemory memory;
    return memory;
}

} // namespace

void OpenedChain::rethrow() const
{
    throw TVeritorError(text, code);
}

std::shared_ptr<const OpenedChain> openChain(const char *keyText,
                                             const std::uint8_t *memberStateCertificate,
                                             const std::uint8_t *equipmentCertificate)
{
    // A key text of another length fails in DecodeKeyText; it is not worth remembering. The
    // trace wants every step of every call.
    if (!keyText || strnlen(keyText, KeyTextLength + 1) != KeyTextLength || TraceOn())
        return openNow(keyText, memberStateCertificate, equipmentCertificate);

    ChainIdentity id;
    std::memcpy(id.data(), keyText, KeyTextLength);
    std::memcpy(id.data() + KeyTextLength, memberStateCertificate, VeritorCertificateLength);
    std::memcpy(id.data() + KeyTextLength + VeritorCertificateLength, equipmentCertificate,
                VeritorCertificateLength);
    if (auto known = chainMemory().find(id))
        return known;
    auto chain = openNow(keyText, memberStateCertificate, equipmentCertificate);
    chainMemory().remember(id, chain);
    return chain;
}

std::uint64_t chainOpenings()
{
    return openings.load();
}

std::uint64_t certificateOpenings()
{
    return certificateOpeningsSoFar.load();
}

void forgetChains()
{
    chainMemory().clear();
    certificateMemory().clear();
}

} // namespace Veritor
