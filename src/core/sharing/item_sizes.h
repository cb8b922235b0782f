#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// One labelled row of the Properties window.
struct PropertyRow {
    std::string label;
    std::string value;
    friend bool operator==(const PropertyRow&, const PropertyRow&) = default;
};

/// The digits of a number grouped in threes with ",". Pure.
[[nodiscard]] std::string grouped_number(std::uint64_t number);

/// "1,023 bytes" below 1024, else the short size and the exact count: "1 KB (1,024 bytes)". Pure.
[[nodiscard]] std::string byte_count_text(std::uint64_t bytes);

/// "Folder", or the extension upper-cased and " file" ("PDF file"), or "File" when the extension is missing or
/// longer than 7 characters. Pure.
[[nodiscard]] std::string item_type_text(std::string_view name, bool is_folder);

/// "0 items", "1 item", "12 items". Pure.
[[nodiscard]] std::string item_count_text(std::uint64_t count);

/// An unsigned decimal number: digits with one optional leading "+", within 64 bits. Pure.
[[nodiscard]] std::optional<std::uint64_t> read_unsigned_number(std::string_view text);

/// Adds the rows of smbclient's "allinfo" answer to `rows` ("Modified", "Created", "Attributes", and for a file the
/// first readable stream size as a fourth "Size" row). Pure.
void add_allinfo_rows(std::string_view output, bool is_folder, std::vector<PropertyRow>& rows);

/// The total of smbclient's "du" answer. Pure.
[[nodiscard]] std::optional<std::uint64_t> read_du_total(std::string_view output);

} // namespace core
