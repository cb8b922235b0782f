#include "core/crypto/password_hash.h"

#include <cstring>
#include <sodium.h>

namespace core
{

namespace
{

// HMAC-SHA-256 with its padded-key states absorbed once, so each PBKDF2 iteration costs two compressions.
class Hmac
{
public:
    explicit Hmac(const std::uint8_t* key, std::size_t key_size)
    {
        std::uint8_t block[64] = {};
        if (key_size > sizeof block) {
            crypto_hash_sha256(block, key, key_size);
        } else if (key_size > 0) {
            std::memcpy(block, key, key_size);
        }
        std::uint8_t pad[64];
        for (std::size_t i = 0; i < sizeof pad; ++i)
            pad[i] = block[i] ^ 0x36;
        crypto_hash_sha256_init(&m_inner);
        crypto_hash_sha256_update(&m_inner, pad, sizeof pad);
        for (std::size_t i = 0; i < sizeof pad; ++i)
            pad[i] = block[i] ^ 0x5c;
        crypto_hash_sha256_init(&m_outer);
        crypto_hash_sha256_update(&m_outer, pad, sizeof pad);
        ::sodium_memzero(block, sizeof block);
        ::sodium_memzero(pad, sizeof pad);
    }
    ~Hmac()
    {
        ::sodium_memzero(&m_inner, sizeof m_inner);
        ::sodium_memzero(&m_outer, sizeof m_outer);
    }
    Hmac(const Hmac&) = delete;
    Hmac& operator=(const Hmac&) = delete;

    void start(crypto_hash_sha256_state& state) const
    {
        state = m_inner;
    }
    void finish(crypto_hash_sha256_state& state, std::uint8_t* out) const
    {
        std::uint8_t inner[32];
        crypto_hash_sha256_final(&state, inner);
        state = m_outer;
        crypto_hash_sha256_update(&state, inner, sizeof inner);
        crypto_hash_sha256_final(&state, out);
    }

private:
    crypto_hash_sha256_state m_inner{};
    crypto_hash_sha256_state m_outer{};
};

} // namespace

Digest keyed_hash(std::span<const std::uint8_t> key,
    std::span<const std::uint8_t> label,
    std::span<const std::uint8_t> context)
{
    const Hmac hmac(key.data(), key.size());
    crypto_hash_sha256_state state;
    hmac.start(state);
    crypto_hash_sha256_update(&state, label.data(), label.size());
    crypto_hash_sha256_update(&state, context.data(), context.size());
    Digest out;
    hmac.finish(state, out.data());
    ::sodium_memzero(&state, sizeof state);
    return out;
}

void derive_password_hash(std::string_view password, const Bytes& salt, std::uint32_t iterations, Digest& out)
{
    const Hmac hmac(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    static constexpr std::uint8_t first_block[4] = {0, 0, 0, 1};
    crypto_hash_sha256_state state;
    hmac.start(state);
    crypto_hash_sha256_update(&state, salt.data(), salt.size());
    crypto_hash_sha256_update(&state, first_block, sizeof first_block);
    Digest u;
    hmac.finish(state, u.data());
    out = u;
    for (std::uint32_t j = 2; j <= iterations; ++j) {
        hmac.start(state);
        crypto_hash_sha256_update(&state, u.data(), u.size());
        hmac.finish(state, u.data());
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k] ^= u[k];
    }
    ::sodium_memzero(u.data(), u.size());
    ::sodium_memzero(&state, sizeof state);
}

bool constant_time_equal(const std::uint8_t* a, std::size_t a_size, const std::uint8_t* b, std::size_t b_size)
{
    if (a_size != b_size)
        return false;
    if (a_size == 0)
        return true;
    return ::sodium_memcmp(a, b, a_size) == 0;
}

bool constant_time_equal(const Bytes& a, const Bytes& b)
{
    return constant_time_equal(a.data(), a.size(), b.data(), b.size());
}

Bytes random_bytes(std::size_t count)
{
    Bytes out(count);
    // Initialisation picks the best random source; randombytes_buf reads the system's either way.
    [[maybe_unused]] const int ready = ::sodium_init();
    ::randombytes_buf(out.data(), out.size());
    return out;
}

Bytes to_bytes(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

} // namespace core
