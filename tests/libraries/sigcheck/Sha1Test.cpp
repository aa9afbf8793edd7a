// The module's SHA-1: the examples of FIPS 180-2 Appendix A, and Crypto++'s SHA-1 for messages
// of every length around the block borders, added in one piece or in many.
#include "sha1.h"

#include <cryptopp/sha.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Veritor::TSha1;
using TBytes = std::vector<std::uint8_t>;

std::string Hex(const std::uint8_t *digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < Veritor::Sha1Length; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 0x0F];
    }
    return out;
}

std::string Digest(const TBytes &data)
{
    std::uint8_t digest[Veritor::Sha1Length];
    TSha1::Digest(data.empty() ? nullptr : data.data(), data.size(), digest);
    return Hex(digest);
}

std::string Reference(const TBytes &data)
{
    std::uint8_t digest[Veritor::Sha1Length];
    CryptoPP::SHA1().CalculateDigest(digest, data.data(), data.size());
    return Hex(digest);
}

TEST(Sha1, GivesTheDigestsOfTheStandardsExamples)
{
    // FIPS 180-2 Appendix A.1 to A.3, and the empty message.
    const std::string million(1000000, 'a');
    const struct
    {
        std::string message;
        const char *digest;
    } cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {million, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.substr(0, 20));
        EXPECT_EQ(Digest(TBytes(c.message.begin(), c.message.end())), c.digest);
    }
}

TEST(Sha1, AgreesWithCryptoPlusPlusForEveryLengthAndEverySplit)
{
    std::mt19937_64 random(180);
    for (std::size_t length = 0; length <= 300; ++length) {
        TBytes data(length);
        for (auto &b : data)
            b = std::uint8_t(random());
        const std::string expected = Reference(data);
        SCOPED_TRACE(length);
        EXPECT_EQ(Digest(data), expected);
        // The same bytes added in random pieces, empty ones among them.
        TSha1 sha;
        for (std::size_t at = 0; at < length;) {
            const std::size_t piece = std::min<std::size_t>(random() % 70, length - at);
            sha.Update(data.data() + at, piece);
            at += piece;
        }
        std::uint8_t digest[Veritor::Sha1Length];
        sha.Final(digest);
        EXPECT_EQ(Hex(digest), expected);
    }
    // A block of a real download's size.
    TBytes large(103348);
    for (auto &b : large)
        b = std::uint8_t(random());
    EXPECT_EQ(Digest(large), Reference(large));
}

TEST(Sha1, DigestsOfManyMessagesAtOnceAgreeWithCryptoPlusPlus)
{
    // Messages of lengths around the block borders and a card's long ones, in groups of one,
    // two, three and all, so that either lane finishes first and takes the next.
    std::mt19937_64 random(1802);
    std::vector<TBytes> messages;
    for (const std::size_t length : {0,    1,     55,   56, 63,  64, 65, 119, 120, 127,  128, 129,
                                     1728, 13780, 6202, 11, 143, 0,  19, 46,  280, 1121, 1152}) {
        TBytes data(length);
        for (auto &b : data)
            b = std::uint8_t(random());
        messages.push_back(std::move(data));
    }
    for (const std::size_t group :
         {std::size_t(1), std::size_t(2), std::size_t(3), messages.size()}) {
        SCOPED_TRACE(group);
        for (std::size_t first = 0; first < messages.size(); first += group) {
            const std::size_t n = std::min(group, messages.size() - first);
            std::vector<std::array<std::uint8_t, Veritor::Sha1Length>> digests(n);
            std::vector<Veritor::Sha1Message> many;
            for (std::size_t i = 0; i < n; ++i) {
                const TBytes &m = messages[first + i];
                many.push_back({m.empty() ? nullptr : m.data(), m.size(), digests[i].data()});
            }
            Veritor::Sha1Digests(many);
            for (std::size_t i = 0; i < n; ++i)
                EXPECT_EQ(Hex(digests[i].data()), Reference(messages[first + i]))
                    << messages[first + i].size();
        }
    }
}

} // namespace