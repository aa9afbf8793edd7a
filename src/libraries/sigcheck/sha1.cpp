#include "sha1.h"

#include <nettle/sha1.h>

namespace Veritor {

struct TSha1::State
{
    sha1_ctx context;
};

TSha1::TSha1() : m_state(std::make_unique<State>())
{
    sha1_init(&m_state->context);
}

TSha1::~TSha1() = default;

void TSha1::Update(const std::uint8_t *data, std::size_t size)
{
    if (size > 0)
        sha1_update(&m_state->context, size, data);
}

void TSha1::Final(std::uint8_t *digest)
{
    sha1_digest(&m_state->context, Sha1Length, digest);
}

void TSha1::Digest(const std::uint8_t *data, std::size_t size, std::uint8_t *digest)
{
    TSha1 sha;
    sha.Update(data, size);
    sha.Final(digest);
}

} // namespace Veritor
