#include "core/system/app_machine_id.h"

#include "core/text/hex_text.h"

#include <array>
#include <cstdint>
#include <sodium.h>
#include <span>

namespace core
{

namespace
{

// Fixed for good: changing it changes this computer's Link name on every Linux machine.
constexpr std::string_view application_key = "\x56\xe3\x7d\x51\xde\xc4\xd9\xba\x52\x17\xe3\x7e\x4e\xc8\x20\xb2\xd9\x64"
                                             "\x3f\x0d\x0a\x3c\x25\x88\x23\xb3\x4f\xc2\x62\xd1\x9d\xef";
static_assert(application_key.size() == crypto_auth_hmacsha256_KEYBYTES);

// As long as the machine id's own 128 bits, so the Link name keeps its shape.
constexpr std::size_t shown_bytes = 16;

} // namespace

std::string app_specific_machine_id(std::string_view machine_id)
{
    std::array<std::uint8_t, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state,
        reinterpret_cast<const unsigned char*>(application_key.data()),
        application_key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(machine_id.data()), machine_id.size());
    crypto_auth_hmacsha256_final(&state, mac.data());
    return hex_lower(std::span<const std::uint8_t>(mac.data(), shown_bytes));
}

} // namespace core
