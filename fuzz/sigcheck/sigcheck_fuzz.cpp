// Feeds arbitrary bytes into verifiySignature, and the same blocks into verifySignatures. The first
// byte picks how deep the input reaches: 0 everything arbitrary (key text, both certificates,
// signature, data); 1 the real root key and Member State certificate with an arbitrary equipment
// certificate; 2 the real chain of the sample download with an arbitrary signature and data. The
// real parts come from the sample files in tests/data (or the folder the VERITOR_SAMPLES variable
// names) when they can be read.
#include "VeritorVerifer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> rootKey; // 144 bytes
std::vector<std::uint8_t> msCert;  // 194 bytes
std::vector<std::uint8_t> vuCert;  // 194 bytes
std::string rootKeyText;

std::vector<std::uint8_t> ReadSample(const char *name)
{
    const char *env = std::getenv("VERITOR_SAMPLES");
    const std::string dir = env && *env ? env : DROVANA_TEST_DATA_DIR;
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes n bytes from the input, zero-filled when it runs out: the entry reads fixed sizes.
std::vector<std::uint8_t> Take(const std::uint8_t *&data, std::size_t &size, std::size_t n)
{
    std::vector<std::uint8_t> out(n, 0);
    const std::size_t k = std::min(n, size);
    if (k > 0)
        std::memcpy(out.data(), data, k);
    data += k;
    size -= k;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    rootKey = ReadSample("erca-root-gen1.bin");
    const std::vector<std::uint8_t> vu = ReadSample("vu-gen1-a.ddd");
    if (rootKey.size() == 144 && vu.size() > 2 + 2 * 194) {
        msCert.assign(vu.begin() + 2, vu.begin() + 2 + 194);
        vuCert.assign(vu.begin() + 2 + 194, vu.begin() + 2 + 2 * 194);
        static const char digits[] = "0123456789ABCDEF";
        for (const std::uint8_t b : rootKey) {
            rootKeyText += digits[b >> 4];
            rootKeyText += digits[b & 0x0F];
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool haveReal = !rootKeyText.empty();
    const int mode = haveReal ? data[0] % 3 : 0;
    ++data;
    --size;

    std::string keyText = rootKeyText;
    if (mode == 0) {
        const std::vector<std::uint8_t> key = Take(data, size, 289);
        keyText.assign(reinterpret_cast<const char *>(key.data()), key.size());
        keyText = keyText.c_str(); // up to the first zero byte, as a C caller would pass it
    }
    const std::vector<std::uint8_t> ms = mode == 0 ? Take(data, size, 194) : msCert;
    const std::vector<std::uint8_t> eq = mode == 2 ? vuCert : Take(data, size, 194);
    const std::vector<std::uint8_t> signature = Take(data, size, 128);
    const std::vector<std::uint8_t> rest(data, data + size);

    const std::int32_t result =
        verifiySignature(keyText.c_str(), ms.data(), eq.data(), signature.data(),
                         rest.empty() ? nullptr : rest.data(), std::uint32_t(rest.size()));
    if (result != 0 && result != 1)
        std::abort();
    const std::uint32_t code = VeritorLastError();
    if (code != 0 && (code < 17002 || code > 17006))
        std::abort();

    // The same block twice and its data's first half through the export of many blocks: each
    // result and the last-error value as the single calls give them.
    const std::uint32_t half = std::uint32_t(rest.size() / 2);
    const std::uint8_t *block = rest.empty() ? nullptr : rest.data();
    const std::int32_t halfResult =
        verifiySignature(keyText.c_str(), ms.data(), eq.data(), signature.data(), block, half);
    const std::uint8_t *signatures[3] = {signature.data(), signature.data(), signature.data()};
    const std::uint8_t *blocks[3] = {block, block, block};
    const std::uint32_t lengths[3] = {std::uint32_t(rest.size()), half, std::uint32_t(rest.size())};
    std::int32_t results[3] = {-1, -1, -1};
    if (verifySignatures(keyText.c_str(), ms.data(), eq.data(), 3, signatures, blocks, lengths,
                         results) != 1 ||
        results[0] != result || results[1] != halfResult || results[2] != result ||
        VeritorLastError() != code)
        std::abort();
    return 0;
}
