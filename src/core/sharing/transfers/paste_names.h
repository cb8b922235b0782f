#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// An item chosen in a folder to copy, move or delete, in the order the user chose it.
struct CopyItem {
    std::string name;
    bool is_folder = false;
    friend bool operator==(const CopyItem&, const CopyItem&) = default;
};

/// The user's answer to a name clash.
enum class ClashAnswer : std::uint8_t { Replace = 0, KeepBoth = 1, Skip = 2 };

/// Answers by item name; a clashing name without an entry is kept both.
using ClashAnswers = std::map<std::string, ClashAnswer>;

/// How a chosen destination name is used.
enum class DestinationMode : std::uint8_t {
    /// Replaces an existing file of that name.
    Replace = 0,
    /// Copies into an existing folder of that name (the folders are merged).
    Merge = 1,
    /// The name is free.
    Free = 2,
};

struct DestinationChoice {
    bool skip = false;
    std::string name;
    DestinationMode mode = DestinationMode::Free;
    friend bool operator==(const DestinationChoice&, const DestinationChoice&) = default;
};

/// The destination's entries, to which every name chosen during one paste is added.
using TakenNames = std::vector<CopyItem>;

/// `name` when it is not taken, else "stem (copy)ending", then "stem (copy 2)ending", ... (a leading dot is part
/// of the stem; case counts). Pure.
[[nodiscard]] std::string keep_both_name(std::string_view name, const std::vector<std::string>& taken);

/// Where an item goes, by the user's answers; a paste into its own folder never replaces. Adds the chosen name to
/// `taken`. Pure apart from `taken`.
[[nodiscard]] DestinationChoice
destination_name_for(const CopyItem& item, TakenNames& taken, const ClashAnswers& answers, bool same_place);

} // namespace core
