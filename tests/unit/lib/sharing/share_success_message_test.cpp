#include "lib/sharing/folder_sharing_handlers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{

core::DeviceEntry message_entry(std::string kind, std::string address)
{
    core::DeviceEntry device;
    device.name = "Desk";
    device.kind = std::move(kind);
    device.address = std::move(address);
    return device;
}

TEST(ShareSuccessMessage, AddressThenComputerNameNeverAPlaceholder)
{
    struct Case {
        const char* name;
        std::vector<core::DeviceEntry> entries;
        std::string computer_name;
        QString message;
    };
    const Case cases[] = {
        {"this computer's address from the device list",
            {message_entry("router", "192.168.1.1"), message_entry("this-pc", "192.168.1.20")},
            "study-pc",
            QStringLiteral("Shared \"My Docs\". Other computers can open it at smb://192.168.1.20/My%20Docs.")},
        {"no address: the computer's name",
            {message_entry("this-pc", "")},
            "study-pc",
            QStringLiteral("Shared \"My Docs\". Other computers can open it at smb://study-pc/My%20Docs.")},
        {"no device list: the computer's name",
            {},
            "STUDY-PC",
            QStringLiteral("Shared \"My Docs\". Other computers can open it at smb://STUDY-PC/My%20Docs.")},
        {"a name that cannot stand in an address",
            {},
            "Study PC/2",
            QStringLiteral("Shared \"My Docs\". This computer's address is not known yet.")},
        {"neither address nor name",
            {},
            "",
            QStringLiteral("Shared \"My Docs\". This computer's address is not known yet.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string address = lib::this_computer_address(c.entries, c.computer_name);
        EXPECT_EQ(lib::share_success_message("My Docs", address, {}), c.message);
    }
}

} // namespace
