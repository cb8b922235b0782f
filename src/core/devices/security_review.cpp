#include "core/devices/security_review.h"

#include "core/text/unicode_text.h"

#include <algorithm>

namespace core
{

namespace
{

// Compared only against passwords of 8 or more characters.
constexpr std::string_view common_passwords[] = {"12345678",
    "123456789",
    "1234567890",
    "87654321",
    "qwertyui",
    "qwertyuiop",
    "asdfghjkl",
    "11111111",
    "00000000",
    "password",
    "password1",
    "iloveyou1",
    "abc12345"};

struct Advice {
    const char* title;
    const char* detail;
    bool ok;
    bool serious;
};

constexpr Advice level_advice[] = {
    {" has no password",
        "Anyone within range can join this network and read what is sent over it. Set a WPA2 or WPA3 password in "
        "your router's wireless settings.",
        false,
        true},
    {" uses WEP",
        "WEP is very old and can be broken in minutes. Change the security to WPA2 or WPA3 in your router's wireless "
        "settings.",
        false,
        true},
    {" uses the old WPA",
        "WPA is outdated. Change it to WPA2 (AES) or WPA3 in your router's wireless settings. Some very old devices "
        "may need updating or replacing.",
        false,
        false},
    {" uses WPA2",
        "WPA2 is a good, widely supported kind of protection. WPA3 is newer if your router and devices support it.",
        true,
        false},
    {" uses WPA2 and WPA3", "Good: newer devices use WPA3 and older ones use WPA2.", true, false},
    {" uses WPA3", "WPA3 is the strongest protection available for home Wi-Fi.", true, false},
    {" uses a company login",
        "This network checks each person's own login, which is stronger than one shared password.",
        true,
        false},
};

bool has(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

ReviewItem good(std::string title, std::string detail)
{
    return {std::move(title), std::move(detail), true, false};
}

std::string plural(std::size_t count)
{
    return count == 1 ? "" : "s";
}

} // namespace

int wifi_security_advice(std::string_view security)
{
    std::string upper;
    for (const char32_t c : decode_utf8((security)))
        upper += unicode_upper_char(c);
    const std::string trimmed = trim_unicode(upper);
    if (trimmed.empty() || trimmed == "--" || upper == "OPEN")
        return 0;
    if (has(upper, "802.1X") || has(upper, "EAP"))
        return 6;
    if (has(upper, "WPA3") && has(upper, "WPA2"))
        return 4;
    if (has(upper, "WPA3") || has(upper, "SAE"))
        return 5;
    if (has(upper, "WPA2") || has(upper, "RSN"))
        return 3;
    if (has(upper, "WPA"))
        return 2;
    if (has(upper, "WEP"))
        return 1;
    return 3;
}

std::vector<ReviewItem> security_review(const SecurityReviewInput& input)
{
    std::vector<ReviewItem> items;
    if (!input.has_wifi_card) {
        items.push_back(good("Wi-Fi on this computer",
            "This computer has no Wi-Fi card, so there is no wireless network here to check. The checks on devices "
            "below still apply."));
    } else if (!input.joined_network) {
        items.push_back(good("Wi-Fi on this computer",
            "This computer is not joined to a Wi-Fi network right now, so your network's protection could not be "
            "read. Join it with Wi-Fi Connection and check again."));
    } else {
        const WifiNetwork& joined = *input.joined_network;
        std::string word = joined.label;
        if (word.empty() && joined.kind != "Open")
            word = joined.kind;
        if (word.empty() && input.interface_authentication != "Open")
            word = input.interface_authentication;
        const int level = wifi_security_advice(word);
        const Advice& advice = level_advice[level];
        items.push_back({"\"" + joined.name + "\"" + advice.title, advice.detail, advice.ok, advice.serious});

        const int joined_level = wifi_security_advice(joined.label);
        bool any = false;
        bool weaker = false;
        for (const auto& other : input.networks_in_range) {
            if (other.name != joined.name || other.connected)
                continue;
            const int other_level = wifi_security_advice(other.label);
            if (other_level == joined_level)
                continue;
            any = true;
            weaker = weaker || other_level < joined_level;
        }
        if (weaker)
            items.push_back({"Another network has the same name",
                "A nearby network uses the name of yours but weaker protection (or none). It may be a second access "
                "point of your own, or someone pretending to be your network. Do not join it on other devices unless "
                "you set it up.",
                false,
                false});
        else if (any)
            items.push_back(good("Another network has the same name",
                "A nearby network uses the name of yours with different protection. It is probably another access "
                "point of your own (such as a booster)."));
        else
            items.push_back(good("No look-alike networks",
                "No other network nearby uses the same name with different protection."));

        if (joined.signal < 30)
            items.push_back({"Weak signal here",
                "Your signal is only " + std::to_string(joined.signal)
                    + "%. A weak signal drops out and makes devices work harder. Move closer, or add a booster.",
                false,
                false});
    }
    if (input.intruders_online > 0)
        items.push_back(
            {std::to_string(input.intruders_online) + " intruder" + plural(input.intruders_online) + " online",
                "A device you marked as an intruder is on your network right now. Change your Wi-Fi password, then "
                "reconnect only your own devices.",
                false,
                true});
    if (input.unapproved_devices > 0)
        items.push_back({std::to_string(input.unapproved_devices) + " device" + plural(input.unapproved_devices)
                + " not approved yet",
            "Look through the list below. Mark the ones you know as trusted, and watch any you do not recognise as "
            "intruders.",
            false,
            false});
    else
        items.push_back(good("Every device is approved", "Each device on your network is marked as trusted."));
    return items;
}

std::string issue_severity_word(const std::vector<ReviewItem>& items)
{
    if (std::any_of(items.begin(), items.end(), [](const ReviewItem& i) {
            return i.serious;
        }))
        return "Your Wi-Fi has a serious weakness.";
    if (std::any_of(items.begin(), items.end(), [](const ReviewItem& i) {
            return !i.ok;
        }))
        return "Your Wi-Fi could be safer.";
    return "Your Wi-Fi looks well protected.";
}

std::pair<bool, std::string> wifi_password_strength(std::string_view password)
{
    const std::u32string points = decode_utf8((password));
    const std::size_t n = points.size();
    const std::string count = std::to_string(n);
    if (n <= 7)
        return {false,
            "Weak: only " + count + " characters. Wi-Fi passwords should be at least 12, and longer is better."};
    const std::string lower = unicode_lower(utf8_lossy(password));
    const bool common =
        std::find(std::begin(common_passwords), std::end(common_passwords), lower) != std::end(common_passwords);
    const bool repeated = std::all_of(points.begin(), points.end(), [&](char32_t c) {
        return c == points.front();
    });
    if (common || repeated)
        return {false, "Very weak: this is one of the most commonly guessed passwords. Change it now."};
    if (n <= 11)
        return {false,
            "Fair: " + count
                + " characters. Use at least 12. Three or four unrelated words in a row make a long password that is "
                  "easy to remember."};
    if (n >= 16)
        return {true, "Strong: " + count + " characters."};
    bool lower_letter = false;
    bool upper_letter = false;
    bool digit = false;
    bool symbol = false;
    for (const char32_t c : points) {
        if (is_lower_letter(c))
            lower_letter = true;
        else if (is_upper_letter(c))
            upper_letter = true;
        else if (c >= U'0' && c <= U'9')
            digit = true;
        else if (!is_letter_or_number(c))
            symbol = true;
    }
    const int kinds = int(lower_letter) + int(upper_letter) + int(digit) + int(symbol);
    if (kinds >= 3)
        return {true, "Strong: " + count + " characters."};
    return {true,
        "Good: " + count
            + " characters. Mixing capitals, numbers and symbols, or going longer, would make it stronger."};
}

} // namespace core
