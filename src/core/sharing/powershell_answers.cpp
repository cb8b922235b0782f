#include "core/sharing/powershell_answers.h"

#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

nlohmann::json parse_powershell_json_value(std::string_view text)
{
    std::string trimmed = trim_unicode(utf8_lossy(text));
    static constexpr std::string_view bom = "\xEF\xBB\xBF";
    std::string_view rest = trimmed;
    while (rest.starts_with(bom))
        rest.remove_prefix(bom.size());
    if (rest.empty())
        return nullptr;
    nlohmann::json value = nlohmann::json::parse(rest, nullptr, false);
    if (value.is_discarded())
        return nullptr;
    return value;
}

std::vector<nlohmann::json> parse_powershell_json_list(const nlohmann::json& value)
{
    if (value.is_array())
        return std::vector<nlohmann::json>(value.begin(), value.end());
    if (value.is_object())
        return {value};
    return {};
}

std::string json_text(const nlohmann::json& object, const char* key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return trim_unicode(it->get<std::string>());
}

bool json_flag(const nlohmann::json& object, const char* key, bool fallback)
{
    if (!object.is_object())
        return fallback;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_boolean())
        return fallback;
    return it->get<bool>();
}

SharingReadiness read_sharing_state(std::string_view text)
{
    const nlohmann::json value = parse_powershell_json_value(text);
    SharingReadiness state;
    state.server_running = json_flag(value, "server", false);
    state.firewall_open = json_flag(value, "firewall", false);
    state.network_private = !json_flag(value, "public", false);
    state.answered = true;
    return state;
}

std::optional<LocalShare> read_share_entry(const nlohmann::json& entry)
{
    LocalShare share;
    share.name = json_text(entry, "name");
    share.path = json_text(entry, "path");
    if (share.name.empty() || share.name.ends_with('$') || share.path.empty())
        return std::nullopt;
    share.can_change = json_flag(entry, "known", false) ? json_flag(entry, "write", false) : true;
    share.everyone = false;
    share.known = true;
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
        return unicode_lower(a.name) < unicode_lower(b.name);
    });
    return shares;
}

} // namespace core
