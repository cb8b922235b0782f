#pragma once

#include "core/sharing/share_records.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One script answer as JSON: white space at both ends and leading byte-order marks removed; null for anything
/// that does not parse whole. Pure.
[[nodiscard]] nlohmann::json parse_powershell_json_value(std::string_view text);

/// An array's elements, a bare object as a list of one, anything else as no elements. Pure.
[[nodiscard]] std::vector<nlohmann::json> parse_powershell_json_list(const nlohmann::json& value);

/// The string under a key, trimmed; empty for a missing key or another kind. Pure.
[[nodiscard]] std::string json_text(const nlohmann::json& object, const char* key);

/// The boolean under a key; the fallback for a missing key or another kind. Pure.
[[nodiscard]] bool json_flag(const nlohmann::json& object, const char* key, bool fallback);

/// The sharing-state answer; `answered` is always set. Pure.
[[nodiscard]] SharingReadiness read_sharing_state(std::string_view text);

/// One shared folder of the list answer; none for hidden shares and entries without a name or path. Pure.
[[nodiscard]] std::optional<LocalShare> read_share_entry(const nlohmann::json& entry);

/// The shared-folder list answer, sorted by lower-cased name (stable). Pure.
[[nodiscard]] std::vector<LocalShare> read_shared_folders(std::string_view text);

} // namespace core
