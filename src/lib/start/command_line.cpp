#include "lib/start/command_line.h"

#include "core/checks/endpoints.h"
#include "lib/window/display_text.h"

#include <QString>

#include <array>
#include <string_view>

namespace lib
{

namespace
{

struct ActingEntry {
    std::string_view name;
    ActingOption option;
};

constexpr std::array acting_options{
    ActingEntry{"-h", ActingOption::Help},
    ActingEntry{"--help", ActingOption::Help},
    ActingEntry{"--install", ActingOption::Install},
    ActingEntry{"--install-for-me", ActingOption::InstallForMe},
    ActingEntry{"--install-for-everyone", ActingOption::InstallForEveryone},
    ActingEntry{"--uninstall", ActingOption::Uninstall},
    ActingEntry{"--uninstall-everyone", ActingOption::Uninstall},
    ActingEntry{"--add-icons", ActingOption::AddIcons},
    ActingEntry{"--check-deps", ActingOption::CheckDeps},
    ActingEntry{"--install-deps", ActingOption::InstallDeps},
    ActingEntry{"--check-keyring", ActingOption::CheckKeyring},
};

CommandLineError usage_error(const std::string& reason)
{
    return {reason + "\n\n" + usage_text() + "\n"};
}

// A character no reader sees: white space, a control character, a format character that draws nothing (a zero
// width space U+200B, a word joiner, a byte order mark, a language tag U+E0001), or one of the letters and marks that
// fonts draw blank (the combining grapheme joiner, the Hangul fillers, the blank Braille pattern).
bool unseen(char32_t character)
{
    switch (character) {
    case U'\u034F': // combining grapheme joiner
    case U'\u115F': // Hangul choseong filler
    case U'\u1160': // Hangul jungseong filler
    case U'\u2800': // Braille pattern blank
    case U'\u3164': // Hangul filler
    case U'\uFFA0': // halfwidth Hangul filler
        return true;
    default:
        break;
    }
    const QChar::Category category = QChar::category(character);
    return QChar::isSpace(character) || category == QChar::Other_Control || category == QChar::Other_Format;
}

// The first and the last code point of a text that is not empty; a character outside the first plane is one code
// point of two UTF-16 units.
char32_t first_code_point(const QString& text)
{
    if (text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text[0].unicode();
}

char32_t last_code_point(const QString& text)
{
    const qsizetype end = text.size();
    if (end >= 2 && text[end - 2].isHighSurrogate() && text[end - 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[end - 2], text[end - 1]);
    return text[end - 1].unicode();
}

// An argument as the error names it: bare, as typed, unless the bare text would hide it (nothing at all, or
// characters at its ends that no reader can see, so that an argument of nothing but them reads as none); those are
// shown in quotes.
std::string shown_argument(const std::string& argument)
{
    const QString text = decoded_text(argument);
    const std::string shown = text.toStdString();
    if (text.isEmpty() || unseen(first_code_point(text)) || unseen(last_code_point(text)))
        return "\"" + shown + "\"";
    return shown;
}

ActingOption with_elevation(ActingOption option, bool elevated)
{
    if (!elevated)
        return option;
    if (option == ActingOption::InstallForEveryone)
        return ActingOption::InstallForEveryoneElevated;
    return option;
}

} // namespace

const std::string& usage_text()
{
    static const std::string text =
        "Zorvik Network Manager\n"
        "\n"
        "Usage: zorvik-network-manager [options]\n"
        "\n"
        "  --demo            show sample devices instead of scanning the real network\n"
        "  --config FILE     save trusted devices and names in FILE instead of the default\n"
        "  --speed-url URL   file to download for the speed test (default: a public test "
        "file)\n"
        "  --no-link         never talk to other computers\n"
        "  --background      start quietly in the system tray, with no window (used at "
        "login)\n"
        "  --share-folder    open the Share a Folder page (the running copy, if there is "
        "one)\n"
        "  --check-keyring   say whether the saved Zorvik Shares sign-ins can be read from "
        "here\n"
        "  --shares          open the file browser at the list of shared folders on the "
        "network\n"
        "  --add-icons       put the two icons on the desktop\n"
        "  --install         (Windows) open the install window: install just for you, or "
        "for everyone on this computer\n"
        "  --install-for-me  (Windows) install just for this user, with no window of "
        "choices\n"
        "  --install-for-everyone  (Windows) install in Program Files for every user (asks "
        "for administrator permission)\n"
        "  --uninstall       remove what the program made for you: on Windows its install, "
        "on Linux its menu entries, icons, desktop copies and start-at-login entry (settings "
        "and saved sign-ins are kept)\n"
        "  --check-deps      list any system parts this computer is missing\n"
        "  --install-deps    install the missing parts (asks for your password)\n"
        "  -h, --help        show this help\n";
    return text;
}

std::string default_speed_url()
{
    return core::default_endpoints().speed_test_url;
}

CommandLine parse_command_line(const std::vector<std::string>& arguments)
{
    CommandLineValues values;
    values.speed_url = default_speed_url();

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];

        for (const auto& entry : acting_options) {
            if (argument == entry.name) {
                // "--uninstall-everyone" after "--elevated" is the elevated half; alone it is a plain uninstall.
                if (argument == "--uninstall-everyone" && values.elevated)
                    return ActingRequest{ActingOption::UninstallEveryoneElevated, argument};
                return ActingRequest{with_elevation(entry.option, values.elevated), argument};
            }
        }

        if (argument == "--config" || argument == "--speed-url") {
            // An empty value would be taken as a file in the working folder or an address of nothing, so it counts
            // as no value.
            const bool has_value = i + 1 < arguments.size() && !arguments[i + 1].empty();
            if (!has_value)
                return usage_error(display_text(argument) + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "--config")
                values.network_file = std::filesystem::path(value);
            else
                values.speed_url = value;
        } else if (argument == "--demo") {
            values.real_network = false;
        } else if (argument == "--no-link") {
            values.link_on = false;
        } else if (argument == "--background") {
            values.background = true;
        } else if (argument == "--share-folder") {
            values.share_folder = true;
        } else if (argument == "--shares") {
            values.shares_only = true;
        } else if (argument == "--elevated") {
            values.elevated = true;
        } else {
            return usage_error("Unknown option: " + shown_argument(argument));
        }
    }
    return values;
}

} // namespace lib
