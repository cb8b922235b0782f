#pragma once

#include "core/checks/endpoints.h"

#include <optional>
#include <string>
#include <string_view>

namespace core
{

/// Who holds an address, as the registry's RDAP service says; each field cleaned for display.
struct AddressOwner {
    std::string organisation;
    std::string network_name;
    std::string country;

    bool operator==(const AddressOwner&) const = default;
};

/// Asks the RDAP service who holds `address`; none on every failure, and without a request for text that is not
/// an IP address. Blocking for up to 8 s; thread-safe.
[[nodiscard]] std::optional<AddressOwner> address_owner_lookup(const std::string& address,
    const Endpoints& endpoints = default_endpoints());

/// Reads an RDAP answer; none when it is not JSON or names neither an organisation nor a network. Pure.
[[nodiscard]] std::optional<AddressOwner> parse_address_owner(std::string_view json_text);

/// Control characters removed, cut to 80 characters, white space trimmed. Pure.
[[nodiscard]] std::string clean_owner_text(std::string_view text);

} // namespace core
