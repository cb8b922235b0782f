#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core
{

/// The shares window's stored view: which of the five views shows the items, and whether the places sidebar is
/// shown.
struct SharesViewChoice {
    int view_mode = 1;
    bool sidebar_shown = true;
    friend bool operator==(const SharesViewChoice&, const SharesViewChoice&) = default;
};

/// The file in the data folder that keeps the shares window's view.
inline constexpr std::string_view shares_view_file_name = "shares-window.txt";

/// Reads "view=N" (0 to 4, else 1) and "tree=false" lines; later lines win, anything else is ignored. Pure.
[[nodiscard]] SharesViewChoice parse_shares_view(std::string_view text);

/// "view=N\ntree=true|false\n". Pure.
[[nodiscard]] std::string shares_view_text(const SharesViewChoice& choice);

/// The stored view of the data folder; defaults when the file is missing or unreadable. Blocking.
[[nodiscard]] SharesViewChoice read_shares_view(const std::filesystem::path& data_folder);

/// Overwrites the stored view in place, making the data folder first (owner-only, as the start makes it) when it is
/// not there yet; a failed write is dropped, since losing the view only brings back the defaults. Blocking.
void write_shares_view(const std::filesystem::path& data_folder, const SharesViewChoice& choice);

} // namespace core
