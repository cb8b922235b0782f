#include "core/crypto/noise.h"

#include <blake2.h>
#include <cstring>
#include <sodium.h>

namespace core::noise
{

namespace
{

constexpr std::size_t block_len = 64;

bool sodium_ready()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Noise's ChaChaPoly nonce: 32 bits of zeros, then the 64-bit counter little-endian.
std::array<std::uint8_t, 12> nonce_bytes(std::uint64_t n)
{
    std::array<std::uint8_t, 12> nonce{};
    for (int i = 0; i < 8; ++i)
        nonce[4 + i] = static_cast<std::uint8_t>(n >> (8 * i));
    return nonce;
}

class Blake2s
{
public:
    Blake2s()
    {
        blake2s_init(&m_state, hash_len);
    }
    ~Blake2s()
    {
        sodium_memzero(&m_state, sizeof m_state);
    }
    void update(std::span<const std::uint8_t> data)
    {
        blake2s_update(&m_state, data.data(), data.size());
    }
    Key final()
    {
        Key out{};
        blake2s_final(&m_state, out.data(), out.size());
        return out;
    }

private:
    blake2s_state m_state{};
};

// HKDF of the Noise framework: two or three outputs of HASHLEN bytes.
void hkdf(const Key& chaining_key, std::span<const std::uint8_t> input, Key& out1, Key& out2, Key* out3 = nullptr)
{
    Key temp = hmac(chaining_key, input);
    const std::uint8_t one = 0x01;
    out1 = hmac(temp, std::span(&one, 1));
    std::array<std::uint8_t, hash_len + 1> buffer{};
    std::memcpy(buffer.data(), out1.data(), hash_len);
    buffer[hash_len] = 0x02;
    out2 = hmac(temp, buffer);
    if (out3) {
        std::memcpy(buffer.data(), out2.data(), hash_len);
        buffer[hash_len] = 0x03;
        *out3 = hmac(temp, buffer);
    }
    sodium_memzero(buffer.data(), buffer.size());
    sodium_memzero(temp.data(), temp.size());
}

} // namespace

KeyPair::~KeyPair()
{
    sodium_memzero(private_key.data(), private_key.size());
}

std::optional<KeyPair> generate_keypair()
{
    if (!sodium_ready())
        return std::nullopt;
    Key private_key{};
    randombytes_buf(private_key.data(), private_key.size());
    auto pair = keypair_from_private(private_key);
    sodium_memzero(private_key.data(), private_key.size());
    return pair;
}

std::optional<KeyPair> keypair_from_private(const Key& private_key)
{
    if (!sodium_ready())
        return std::nullopt;
    KeyPair pair;
    pair.private_key = private_key;
    if (crypto_scalarmult_base(pair.public_key.data(), pair.private_key.data()) != 0)
        return std::nullopt;
    return pair;
}

Key hash(std::span<const std::uint8_t> data)
{
    Blake2s h;
    h.update(data);
    return h.final();
}

Key hmac(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data)
{
    std::array<std::uint8_t, block_len> block{};
    if (key.size() > block_len) {
        const Key short_key = hash(key);
        std::memcpy(block.data(), short_key.data(), short_key.size());
    } else {
        std::memcpy(block.data(), key.data(), key.size());
    }
    std::array<std::uint8_t, block_len> pad{};
    for (std::size_t i = 0; i < block_len; ++i)
        pad[i] = block[i] ^ 0x36;
    Blake2s inner;
    inner.update(pad);
    inner.update(data);
    Key inner_hash = inner.final();
    for (std::size_t i = 0; i < block_len; ++i)
        pad[i] = block[i] ^ 0x5c;
    Blake2s outer;
    outer.update(pad);
    outer.update(inner_hash);
    Key out = outer.final();
    sodium_memzero(block.data(), block.size());
    sodium_memzero(pad.data(), pad.size());
    sodium_memzero(inner_hash.data(), inner_hash.size());
    return out;
}

CipherState::~CipherState()
{
    sodium_memzero(m_key.data(), m_key.size());
}

void CipherState::initialize_key(const Key& key)
{
    m_key = key;
    m_has_key = true;
    m_nonce = 0;
}

bool CipherState::encrypt_with_ad(std::span<const std::uint8_t> ad, std::span<const std::uint8_t> plaintext, Bytes& out)
{
    if (!m_has_key) {
        out.insert(out.end(), plaintext.begin(), plaintext.end());
        return true;
    }
    // 2^64-1 is reserved by the framework; a session never gets near it, but refusing keeps nonces unique.
    if (m_nonce == UINT64_MAX || !sodium_ready())
        return false;
    const auto nonce = nonce_bytes(m_nonce);
    const std::size_t start = out.size();
    out.resize(start + plaintext.size() + tag_len);
    unsigned long long written = 0;
    if (crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + start,
            &written,
            plaintext.data(),
            plaintext.size(),
            ad.data(),
            ad.size(),
            nullptr,
            nonce.data(),
            m_key.data())
        != 0) {
        out.resize(start);
        return false;
    }
    out.resize(start + written);
    ++m_nonce;
    return true;
}

bool CipherState::decrypt_with_ad(std::span<const std::uint8_t> ad,
    std::span<const std::uint8_t> ciphertext,
    Bytes& out)
{
    if (!m_has_key) {
        out.insert(out.end(), ciphertext.begin(), ciphertext.end());
        return true;
    }
    if (m_nonce == UINT64_MAX || ciphertext.size() < tag_len || !sodium_ready())
        return false;
    const auto nonce = nonce_bytes(m_nonce);
    const std::size_t start = out.size();
    out.resize(start + ciphertext.size() - tag_len);
    unsigned long long written = 0;
    if (crypto_aead_chacha20poly1305_ietf_decrypt(out.data() + start,
            &written,
            nullptr,
            ciphertext.data(),
            ciphertext.size(),
            ad.data(),
            ad.size(),
            nonce.data(),
            m_key.data())
        != 0) {
        out.resize(start);
        return false;
    }
    out.resize(start + written);
    ++m_nonce;
    return true;
}

SymmetricState::~SymmetricState()
{
    sodium_memzero(m_ck.data(), m_ck.size());
}

void SymmetricState::initialize(std::string_view name)
{
    m_h = {};
    if (name.size() <= hash_len)
        std::memcpy(m_h.data(), name.data(), name.size());
    else
        m_h = hash(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    m_ck = m_h;
    m_cipher = CipherState{};
}

void SymmetricState::mix_key(std::span<const std::uint8_t> input_key_material)
{
    Key temp_k{};
    hkdf(m_ck, input_key_material, m_ck, temp_k);
    m_cipher.initialize_key(temp_k);
    sodium_memzero(temp_k.data(), temp_k.size());
}

void SymmetricState::mix_hash(std::span<const std::uint8_t> data)
{
    Blake2s h;
    h.update(m_h);
    h.update(data);
    m_h = h.final();
}

bool SymmetricState::encrypt_and_hash(std::span<const std::uint8_t> plaintext, Bytes& out)
{
    const std::size_t start = out.size();
    if (!m_cipher.encrypt_with_ad(m_h, plaintext, out))
        return false;
    mix_hash(std::span(out).subspan(start));
    return true;
}

bool SymmetricState::decrypt_and_hash(std::span<const std::uint8_t> ciphertext, Bytes& out)
{
    if (!m_cipher.decrypt_with_ad(m_h, ciphertext, out))
        return false;
    mix_hash(ciphertext);
    return true;
}

std::pair<CipherState, CipherState> SymmetricState::split() const
{
    Key k1{};
    Key k2{};
    hkdf(m_ck, {}, k1, k2);
    std::pair<CipherState, CipherState> result;
    result.first.initialize_key(k1);
    result.second.initialize_key(k2);
    sodium_memzero(k1.data(), k1.size());
    sodium_memzero(k2.data(), k2.size());
    return result;
}

HandshakeState::HandshakeState(bool initiator,
    const KeyPair& static_keys,
    std::span<const std::uint8_t> prologue,
    std::optional<Key> fixed_ephemeral)
    : m_initiator(initiator)
    , m_s(static_keys)
    , m_fixed_ephemeral(fixed_ephemeral)
{
    m_symmetric.initialize(protocol_name);
    m_symmetric.mix_hash(prologue);
}

bool HandshakeState::my_turn_to_write() const
{
    // Messages 0 and 2 go from the initiator, message 1 from the responder.
    return m_step < 3 && ((m_step % 2 == 0) == m_initiator);
}

bool HandshakeState::dh_mix(const Key& private_key, const Key& public_key)
{
    Key shared{};
    // libsodium refuses an all-zero result (a low-order public key); the handshake then fails.
    if (crypto_scalarmult(shared.data(), private_key.data(), public_key.data()) != 0)
        return false;
    m_symmetric.mix_key(shared);
    sodium_memzero(shared.data(), shared.size());
    return true;
}

bool HandshakeState::write_message(std::span<const std::uint8_t> payload, Bytes& out)
{
    if (m_failed || !my_turn_to_write())
        return false;
    bool ok = true;
    if (m_step == 0 || m_step == 1) {
        // e
        m_e = m_fixed_ephemeral ? keypair_from_private(*m_fixed_ephemeral) : generate_keypair();
        if (!m_e)
            ok = false;
        if (ok) {
            out.insert(out.end(), m_e->public_key.begin(), m_e->public_key.end());
            m_symmetric.mix_hash(m_e->public_key);
        }
    }
    if (ok && m_step == 1) {
        // ee, s, es (responder)
        ok = dh_mix(m_e->private_key, *m_re) && m_symmetric.encrypt_and_hash(m_s.public_key, out)
            && dh_mix(m_s.private_key, *m_re);
    }
    if (ok && m_step == 2) {
        // s, se (initiator)
        ok = m_symmetric.encrypt_and_hash(m_s.public_key, out) && dh_mix(m_s.private_key, *m_re);
    }
    ok = ok && m_symmetric.encrypt_and_hash(payload, out);
    if (!ok) {
        m_failed = true;
        return false;
    }
    ++m_step;
    return true;
}

bool HandshakeState::read_message(std::span<const std::uint8_t> message, Bytes& payload)
{
    if (m_failed || m_step >= 3 || my_turn_to_write())
        return false;
    const auto fail = [this] {
        m_failed = true;
        return false;
    };
    std::size_t at = 0;
    const auto take = [&](std::size_t n) -> std::optional<std::span<const std::uint8_t>> {
        if (message.size() - at < n)
            return std::nullopt;
        auto part = message.subspan(at, n);
        at += n;
        return part;
    };
    if (m_step == 0 || m_step == 1) {
        // e
        const auto re = take(dh_len);
        if (!re)
            return fail();
        Key key{};
        std::memcpy(key.data(), re->data(), dh_len);
        m_re = key;
        m_symmetric.mix_hash(key);
    }
    if (m_step == 1 && !dh_mix(m_e->private_key, *m_re)) // ee
        return fail();
    if (m_step == 1 || m_step == 2) {
        // s: always encrypted here, since ee (or es) has set a key
        const auto encrypted = take(dh_len + tag_len);
        if (!encrypted)
            return fail();
        Bytes plain;
        if (!m_symmetric.decrypt_and_hash(*encrypted, plain) || plain.size() != dh_len)
            return fail();
        Key key{};
        std::memcpy(key.data(), plain.data(), dh_len);
        m_rs = key;
        // es for the initiator, se for the responder: both are DH(own e, remote s)
        if (!dh_mix(m_e->private_key, *m_rs))
            return fail();
    }
    if (!m_symmetric.decrypt_and_hash(message.subspan(at), payload))
        return fail();
    ++m_step;
    return true;
}

std::optional<TransportState> HandshakeState::into_transport() const
{
    if (!is_finished() || m_failed)
        return std::nullopt;
    auto [c1, c2] = m_symmetric.split();
    if (m_initiator)
        return TransportState{c1, c2};
    return TransportState{c2, c1};
}

} // namespace core::noise
