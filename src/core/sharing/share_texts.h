#pragma once

#include "core/sharing/share_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// ASCII letters, digits and "-", ".", "_", "~" stay; every other byte becomes "%" and two upper-case hex digits.
/// Pure.
[[nodiscard]] std::string percent_encode(std::string_view text);

/// "{} bytes" below 1024, else KB (no decimals), MB or GB (one decimal) in units of 1024, nearest digit. Pure.
[[nodiscard]] std::string size_text(std::uint64_t bytes);

/// The kind word of a file name's extension ("video", "audio", "image", "doc", "sheet", "archive", "text"), empty
/// when there is none. Pure.
[[nodiscard]] std::string file_kind_of_name(std::string_view name);

/// One row of a share listing: its column texts (name, type, comment).
using ShareListingRow = std::vector<std::string>;

/// The parts of a typed shares address (a leading "smb://" already removed): split at "/", "\" and "›", "%XX"
/// decoded, invalid UTF-8 replaced, empty parts dropped. Pure.
[[nodiscard]] std::vector<std::string> address_parts(std::string_view text);

/// The caller's step before `address_parts`: removes a leading "smb://" or "SMB://" (no mixed forms). Pure.
[[nodiscard]] std::string_view strip_smb_scheme(std::string_view text);

/// The names of the printer shares of a listing, trimmed; empty names and names that could break out of a quoted
/// command are left out. Pure.
[[nodiscard]] std::vector<std::string> printer_share_names(const std::vector<ShareListingRow>& rows);

/// The Share a Printer page's sentence about printing and printer sharing. Pure.
[[nodiscard]] std::string printer_sharing_status_text(const PrintersAnswer& answer);

} // namespace core
