#include "core/checks/address_owner.h"

#include "core/network/ip_address.h"
#include "core/system/http_fetch.h"
#include "core/text/unicode_text.h"

#include <chrono>
#include <nlohmann/json.hpp>

namespace core
{

namespace
{

std::u32string code_points_lossy(std::string_view text)
{
    return decode_utf8(utf8_lossy(text));
}

constexpr std::chrono::seconds request_timeout{8};
constexpr std::size_t answer_limit = 400000;
constexpr std::size_t field_limit = 80;

std::string string_field(const nlohmann::json& object, const char* key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return {};
    return clean_owner_text(found->get_ref<const std::string&>());
}

std::string organisation_of(const nlohmann::json& answer)
{
    const auto entities = answer.find("entities");
    if (entities == answer.end() || !entities->is_array())
        return {};
    for (const auto& entity : *entities) {
        if (!entity.is_object())
            continue;
        const auto card = entity.find("vcardArray");
        if (card == entity.end() || !card->is_array() || card->size() < 2 || !(*card)[1].is_array())
            continue;
        for (const auto& property : (*card)[1]) {
            if (!property.is_array() || property.size() <= 3 || !property[0].is_string() || property[0] != "fn"
                || !property[3].is_string())
                continue;
            std::string name = clean_owner_text(property[3].get_ref<const std::string&>());
            if (!name.empty())
                return name;
        }
    }
    return {};
}

} // namespace

std::string clean_owner_text(std::string_view text)
{
    std::u32string kept;
    for (const char32_t c : code_points_lossy(text)) {
        if (c < 32 || (c >= 127 && c <= 159))
            continue;
        kept.push_back(c);
        if (kept.size() == field_limit)
            break;
    }
    return trim_unicode(encode_utf8(kept));
}

std::optional<AddressOwner> parse_address_owner(std::string_view json_text)
{
    const nlohmann::json answer = nlohmann::json::parse(json_text, nullptr, false);
    if (answer.is_discarded() || !answer.is_object())
        return std::nullopt;
    AddressOwner owner;
    owner.network_name = string_field(answer, "name");
    owner.country = string_field(answer, "country");
    owner.organisation = organisation_of(answer);
    if (owner.organisation.empty() && owner.network_name.empty())
        return std::nullopt;
    return owner;
}

std::optional<AddressOwner> address_owner_lookup(const std::string& address, const Endpoints& endpoints)
{
    if (!canonical_ip_text(address))
        return std::nullopt;
    HttpRequest request;
    request.url = endpoints.rdap_base + "/ip/" + address;
    request.timeout = request_timeout;
    request.headers = {"Accept: application/rdap+json"};
    request.ca_file = endpoints.ca_file;
    request.follow_redirects = true;
    const auto body = http_get_text(request, answer_limit);
    if (!body.value)
        return std::nullopt;
    return parse_address_owner(*body.value);
}

} // namespace core
