#include "core/sharing/transfers/paste_texts.h"

namespace core
{

const char* item_word(std::size_t count)
{
    return count == 1 ? "item" : "items";
}

std::string paste_result_text(std::size_t count, bool moved)
{
    if (count == 0)
        return "Nothing was pasted.";
    return std::string(moved ? "Moved " : "Pasted ") + std::to_string(count) + " " + item_word(count) + ".";
}

std::string summarize_names(const std::vector<std::string>& names)
{
    switch (names.size()) {
    case 0:
        return "nothing";
    case 1:
        return names[0];
    case 2:
        return names[0] + " and " + names[1];
    default:
        return names[0] + ", " + names[1] + " and " + std::to_string(names.size() - 2) + " more";
    }
}

std::string place_short_name(const BrowsePlace& place)
{
    if (!place.folders.empty())
        return place.folders.back();
    if (!place.share.empty())
        return place.share;
    return "this computer";
}

} // namespace core
