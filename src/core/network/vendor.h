#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// The maker's short name for a hardware address ("aa:bb:cc:dd:ee:ff", either case); "Private address" for a
/// locally administered one; none for text that is not such an address, an unregistered prefix, or a name that
/// cleans to nothing. Pure; thread-safe.
[[nodiscard]] std::optional<std::string> mac_vendor_name(std::string_view mac);

/// Six parts of exactly two ASCII hexadecimal digits, separated by ":".
[[nodiscard]] bool is_hex_mac_text(std::string_view text);

/// A hardware-address text whose locally administered bit (value 2 of the first byte) is set.
[[nodiscard]] bool is_private_mac(std::string_view mac);

/// What a person would call the maker: at most two words of the registered name without company forms, at most
/// 24 characters ("Samsung Electronics Co.,Ltd" gives "Samsung"). May be empty.
[[nodiscard]] std::string clean_vendor_name(std::string_view organisation);

/// "TP-Link" for tp-link in any case; a word of four or more letters all in capitals title-cased; else unchanged.
[[nodiscard]] std::string fix_vendor_word_case(std::string_view word);

/// The organisation registered for the address's prefix as the registry writes it, the longest registered prefix
/// (MA-S, then MA-M, then MA-L) winning; none for text that is not a hexadecimal address or an unregistered prefix.
[[nodiscard]] std::optional<std::string_view> registry_organisation(std::string_view mac);

} // namespace core
