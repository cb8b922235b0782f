#include "core/sharing/this_computer/local_shares.h"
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

// The message names the share as shared once; the notes after it say who may open it and what is still missing.
TEST(ShareSuccessMessage, SaysSharedOnceWhateverTheNotes)
{
    struct Case {
        const char* name;
        bool listed;
        bool everyone;
        bool on_windows;
        QString message;
    };
    const QString lead = QStringLiteral("Shared \"Music\". Other computers can open it at smb://192.168.1.20/Music.\n");
    const Case cases[] = {
        {"Samba, a sign-in",
            true,
            false,
            false,
            lead
                + QStringLiteral("People sign in with a Samba account of this computer, such as the sharing account "
                                 "\"zorvikshare\".")},
        {"Samba, everyone",
            true,
            true,
            false,
            lead + QStringLiteral("Anyone on the network can open it without a user name and password.")},
        {"Samba, not offered yet",
            false,
            false,
            false,
            lead
                + QStringLiteral("Samba is not offering the folder yet. Press \"Set up sharing\" at the top of this "
                                 "page, then try again.\nPeople sign in with a Samba account of this computer, such as "
                                 "the sharing account \"zorvikshare\".")},
        {"Windows, a sign-in",
            true,
            false,
            true,
            lead
                + QStringLiteral("People sign in as \"PC\\me\" with this computer's Windows password. A Windows "
                                 "account with no password cannot be used over the network.")},
        {"Windows, everyone, not offered yet",
            false,
            true,
            true,
            lead
                + QStringLiteral("Windows is not offering the folder yet. Press \"Set up sharing\" at the top of this "
                                 "page, then try again.\nAnyone on the network may open it, but Windows still asks "
                                 "other computers for a user name and password unless its Guest sign-in is switched "
                                 "on, which this program does not change.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString message = lib::share_success_message("Music",
            "192.168.1.20",
            core::share_notes(c.listed, c.everyone, "PC\\me", c.on_windows));
        EXPECT_EQ(message.toStdString(), c.message.toStdString());
        EXPECT_EQ(message.count(QStringLiteral("Shared")), 1) << message.toStdString();
    }
}

} // namespace
