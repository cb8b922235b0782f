#pragma once

#include "core/sharing/share_records.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace core
{

/// One script answer: Unicode white space at both ends and then every leading byte-order mark removed, the rest
/// one JSON value; anything unreadable (the empty text too) is null. Pure.
[[nodiscard]] nlohmann::json parse_powershell_json_value(std::string_view text);

/// An array's elements; a bare object is a list of itself (PowerShell's form of one element); else empty. Pure.
[[nodiscard]] std::vector<nlohmann::json> parse_powershell_json_list(const nlohmann::json& value);

/// A text field when it is a JSON string, else empty. Pure.
[[nodiscard]] std::string json_text_field(const nlohmann::json& object, const char* key);

/// A field when it is a JSON boolean, else `fallback`. Pure.
[[nodiscard]] bool json_flag(const nlohmann::json& object, const char* key, bool fallback);

/// One element of the shared-folder answer; none for a hidden ("$") share or a missing name or path. Pure.
[[nodiscard]] std::optional<LocalShare> read_share_entry(const nlohmann::json& object);

/// The shared-folder answer, sorted stably by lower-cased name. Pure.
[[nodiscard]] std::vector<LocalShare> read_shared_folders(std::string_view text);

} // namespace core
