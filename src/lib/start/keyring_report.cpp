#include "lib/start/keyring_report.h"

#include "core/sharing/other_computers/saved_sign_ins.h"
#include "lib/window/display_text.h"

#include <QStandardPaths>

#include <cstdlib>

namespace lib
{

namespace
{

std::string variable_or_not_set(const char* name)
{
    const char* value = std::getenv(name);
    if (!value)
        return "(not set)";
    const std::string bytes(value);
    // A value that is not valid text is reported as unset.
    if (display_text(bytes) != bytes)
        return "(not set)";
    return bytes;
}

} // namespace

std::string keyring_report_text(bool secret_tool_installed, const SavedSignInCount& sign_ins)
{
    std::string text;
    text += "secret-tool installed: " + std::string(secret_tool_installed ? "true" : "false") + "\n";
    text += "DBUS_SESSION_BUS_ADDRESS: " + variable_or_not_set("DBUS_SESSION_BUS_ADDRESS") + "\n";
    text += "XDG_RUNTIME_DIR: " + variable_or_not_set("XDG_RUNTIME_DIR") + "\n";
    text += "address the program will use instead: (none needed)\n";
    text += "saved sign-ins found: " + std::to_string(sign_ins.user_by_address.size())
        + " (entries in the store: " + std::to_string(sign_ins.listed_entries) + ")\n";
    for (const auto& [address, user] : sign_ins.user_by_address)
        text += "  " + address + "\n";
    return text;
}

std::string check_keyring_report()
{
#ifdef Q_OS_WIN
    const bool secret_tool = true;
#else
    const bool secret_tool = !QStandardPaths::findExecutable(QStringLiteral("secret-tool")).isEmpty();
#endif
    SavedSignInCount count;
    const core::SavedSignInsRead read = core::read_saved_sign_ins(core::JobControl{});
    // Only the addresses leave this function's caller; user names stay for the count's record alone.
    for (const auto& [address, sign_in] : read.sign_ins)
        count.user_by_address.emplace(address, sign_in.user);
    count.listed_entries = read.listed_entries;
    return keyring_report_text(secret_tool, count);
}

} // namespace lib
