#include "Iso9796.h"

#include "montgomery.h"
#include "sha1.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Veritor {

namespace {

constexpr std::size_t HashLength = Sha1Length; // 20
constexpr std::size_t ContentLength = 164;     // C' of Annex IB Appendix 11, CSM_017

void CheckSize(int bits, const char *text)
{
    if (bits <= 0 || bits % 8 != 0)
        throw ISO_9796_2_Err(text);
}

// Header and trailer of an opened block (ISO/IEC 9796-2, Annex IB Appendix 11 CSM_015):
// bits 7-6 of the first byte are 01 and bit 4 is 0; the block ends BC, or hash identifier CC.
void CheckFrame(TByteView block, int bits, const char *header, const char *trailer)
{
    if (block.size() != static_cast<std::size_t>(bits / 8) || block.size() < 2)
        throw ISO_9796_2_Err(header);
    if ((block[0] & 0xD0) != 0x40)
        throw ISO_9796_2_Err(header);
    const std::uint8_t last = block.back();
    if (last != 0xCC && last != 0xBC)
        throw ISO_9796_2_Err(trailer);
}

/** a < b (-1), a == b (0) or a > b (1) for numbers without leading zero bytes. */
int Compare(TByteView a, TByteView b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.empty() ? 0 : std::memcmp(a.data(), b.data(), a.size());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool OddAboveOne(TByteView number)
{
    static constexpr std::uint8_t one[] = {1};
    return !number.empty() && (number.back() & 1) != 0 && Compare(number, one) > 0;
}

} // namespace

TByteView Significant(TByteView number)
{
    std::size_t zeros = 0;
    while (zeros < number.size() && number[zeros] == 0)
        ++zeros;
    return number.subspan(zeros);
}

TBytes Open(const TRsaKey &key, TByteView block, int bits)
{
    return TPublicOperation(key).Open(block, bits);
}

TPublicOperation::TPublicOperation(const TRsaKey &key)
{
    const TByteView n = Significant(key.n);
    const TByteView e = Significant(key.e);
    m_modulus.assign(n.begin(), n.end());
    m_exponent.assign(e.begin(), e.end());
    // The check of an RSA public key: modulus odd and above 1, exponent odd, above 1 and below
    // the modulus. A key that fails it is kept without its Montgomery form.
    if (OddAboveOne(n) && OddAboveOne(e) && Compare(e, n) < 0)
        m_mont = std::make_unique<const TMontgomery>(m_modulus);
}

TPublicOperation::~TPublicOperation() = default;

TBytes TPublicOperation::Open(TByteView block, int bits) const
{
    CheckSize(bits, "Open: Size not multiple of 8");
    const std::size_t size = static_cast<std::size_t>(bits / 8);
    if (block.size() != size)
        throw ISO_9796_2_Err("Open: wrong block size");
    TBytes out(size);
    if (!m_mont) {
        if (Compare(Significant(block), m_modulus) >= 0)
            throw ISO_9796_2_Err("Signature > n");
        throw ISO_9796_2_Err("Open: the key is not a valid RSA public key");
    }
    // The low bits/8 bytes, big-endian: y < n, so they are all of y for a key of that size.
    if (!m_mont->Power(block, m_exponent, out))
        throw ISO_9796_2_Err("Signature > n");
    return out;
}

int Valid_ISO_9796_2(TByteView block, int bits)
{
    CheckSize(bits, "Valid_ISO_9796_2: Size not multiple of 8");
    CheckFrame(block, bits, "Valid_ISO_9796_2: Bad header", "Valid_ISO_9796_2: Bad trailer");
    return block.back() == 0xCC ? block[block.size() - 2] : 0;
}

TMInfo RecoverMInfo(TByteView block, int bits)
{
    CheckSize(bits, "RecoverMInfo: Size not multiple of 8");
    CheckFrame(block, bits, "RecoverMInfo: Bad header", "RecoverMInfo: Bad trailer");
    TMInfo info;
    if (block.back() == 0xCC) {
        info.TrailerLength = 2;
        info.HashId = block[block.size() - 2];
    }
    info.Partial = (block[0] & 0x20) != 0;

    // The padding ends with the border nibble A; with the header nibble replaced by B, the
    // first byte BA marks the end of the padding (a full block begins 6A, giving BA at 0).
    TBytes work(block.begin(), block.end());
    work[0] = static_cast<std::uint8_t>(0xB0 | (work[0] & 0x0F));
    const auto border = std::find(work.begin(), work.end(), std::uint8_t{0xBA});
    const std::ptrdiff_t p = border - work.begin();
    const std::ptrdiff_t length = static_cast<std::ptrdiff_t>(work.size()) - info.TrailerLength -
                                  p - 1 - static_cast<std::ptrdiff_t>(HashLength);
    if (border == work.end() || length < 0)
        throw ISO_9796_2_Err("RecoverMInfo: Border bit not found");
    info.Start = static_cast<std::size_t>(p + 1);
    info.Length = static_cast<std::size_t>(length);
    return info;
}

Iso9796MessageRecovery::Iso9796MessageRecovery(TByteView total, int bits)
{
    CheckSize(bits, "Length not multiple of 8");
    const std::size_t size = static_cast<std::size_t>(bits / 8);
    if (total.size() < size)
        throw ISO_9796_2_Err("Iso9796MessageRecovery: block too short");
    const TByteView block = total.first(size);
    const TMInfo info = RecoverMInfo(block, bits);
    const TByteView m1 = block.subspan(info.Start, info.Length);
    m_m1.assign(m1.begin(), m1.end());
    if (info.Partial) {
        const TByteView m2 = total.subspan(size);
        m_m2.assign(m2.begin(), m2.end());
    }
    const TByteView hash = block.subspan(info.Start + info.Length, HashLength);
    m_hash.assign(hash.begin(), hash.end());
}

std::size_t Iso9796MessageRecovery::VerifyAndRecover(TBytes &out) const
{
    TSha1 sha;
    sha.Update(m_m1.data(), m_m1.size());
    sha.Update(m_m2.data(), m_m2.size());
    std::uint8_t digest[HashLength];
    sha.Final(digest);
    if (m_hash.size() != HashLength || std::memcmp(digest, m_hash.data(), HashLength) != 0)
        return 0;
    out = m_m1;
    out.insert(out.end(), m_m2.begin(), m_m2.end());
    return out.size();
}

TRsaKey DecodeKeyText(const char *text, std::array<std::uint8_t, 8> *identifier)
{
    if (!text)
        throw ISO_9796_2_Err("DecodeKeyText: no key");
    // A bounded scan: the text must be exactly the 288 digits of a 144-byte key.
    constexpr std::size_t digits = 288;
    const std::size_t length = strnlen(text, digits + 1);
    if (length != digits)
        throw ISO_9796_2_Err("DecodeKeyText: key text is not 288 hexadecimal digits");
    TBytes bytes(digits / 2);
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[i];
        int v = 0;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            throw ISO_9796_2_Err("DecodeKeyText: not a hexadecimal digit");
        bytes[i / 2] = static_cast<std::uint8_t>(bytes[i / 2] << 4 | v);
    }
    // Key identifier (8 bytes), modulus (128), exponent (8).
    if (identifier)
        std::copy_n(bytes.data(), identifier->size(), identifier->begin());
    return {TBytes(bytes.begin() + 8, bytes.begin() + 136),
            TBytes(bytes.begin() + 136, bytes.end())};
}

TRsaKey KeyFromContent(const TBytes &content)
{
    if (content.size() != ContentLength)
        throw ISO_9796_2_Err("certificate content has the wrong length");
    // C': profile 1, CAR 8, CHA 7, EOV 4, CHR 8, then modulus 128 and exponent 8.
    TRsaKey key{TBytes(content.begin() + 28, content.begin() + 156),
                TBytes(content.begin() + 156, content.end())};
    std::copy_n(content.data() + 1, key.authority.size(), key.authority.begin());
    return key;
}

bool TraceOn()
{
    // Read once: every block's check asks several times, and a search of the environment per
    // question cost more than the block's hash.
    static const bool on = [] {
        const char *value = std::getenv("VERITOR_TRACE");
        return value && *value;
    }();
    return on;
}

void DumpValue(const char *title, TByteView number)
{
    if (!TraceOn())
        return;
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (const std::uint8_t b : number) {
        hex += digits[b >> 4];
        hex += digits[b & 0x0F];
    }
    const std::size_t first = hex.find_first_not_of('0');
    hex = first == std::string::npos ? std::string("0") : hex.substr(first);
    std::printf("%s\n", title);
    for (std::size_t line = 0; line < hex.size(); line += 64) {
        std::printf("\t");
        for (std::size_t g = line; g < std::min(hex.size(), line + 64); g += 8)
            std::printf("%s ", hex.substr(g, 8).c_str());
        std::printf("\n");
    }
    std::printf("\n");
}

} // namespace Veritor
