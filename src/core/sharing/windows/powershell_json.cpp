#include "core/sharing/windows/powershell_json.h"

#include "core/text/list_orders.h"
#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

bool json_flag(const nlohmann::json& object, const char* key, bool fallback)
{
    if (!object.is_object())
        return fallback;
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() ? found->get<bool>() : fallback;
}

nlohmann::json parse_powershell_json_value(std::string_view text)
{
    std::string rest = trim_unicode(utf8_lossy(text));
    static constexpr std::string_view bom = "\xEF\xBB\xBF";
    std::string_view view = rest;
    while (view.starts_with(bom))
        view.remove_prefix(bom.size());
    // A failed parse gives a discarded value, which reads as null here.
    nlohmann::json value = nlohmann::json::parse(view, nullptr, false);
    return value.is_discarded() ? nlohmann::json() : value;
}

std::vector<nlohmann::json> parse_powershell_json_list(const nlohmann::json& value)
{
    if (value.is_array())
        return {value.begin(), value.end()};
    if (value.is_object())
        return {value};
    return {};
}

std::string json_text_field(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

std::optional<LocalShare> read_share_entry(const nlohmann::json& object)
{
    LocalShare share;
    share.name = trim_unicode(json_text_field(object, "name"));
    share.path = trim_unicode(json_text_field(object, "path"));
    if (share.name.empty() || share.name.ends_with('$') || share.path.empty())
        return std::nullopt;
    share.writable = json_flag(object, "known", false) ? json_flag(object, "write", false) : true;
    share.guest_ok = false;
    share.can_stop = true;
    return share;
}

std::vector<LocalShare> read_shared_folders(std::string_view text)
{
    std::vector<LocalShare> shares;
    for (const nlohmann::json& element : parse_powershell_json_list(parse_powershell_json_value(text))) {
        if (auto share = read_share_entry(element))
            shares.push_back(std::move(*share));
    }
    std::stable_sort(shares.begin(), shares.end(), [](const LocalShare& a, const LocalShare& b) {
        return text_less_ignoring_case(a.name, b.name);
    });
    return shares;
}

} // namespace core
