#pragma once

#include "core/sharing/file_stamps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core
{

/// A folder shared from this computer, as the folder-sharing answer lists it; name and path are never empty.
struct LocalShare {
    std::string name;
    std::string path;
    /// Opens without a user name and password.
    bool guest_ok = false;
    /// Other computers may change files; true when the answer does not say.
    bool writable = true;
    /// False only for shares that the file server's own configuration defines.
    bool can_stop = true;
    friend bool operator==(const LocalShare&, const LocalShare&) = default;
};

/// 0 not shared, 1 shared, 2 not known.
enum class PrinterSharing : std::uint8_t { NotShared = 0, Shared = 1, Unknown = 2 };

/// A printer of this computer as the printer list gives it.
struct LocalPrinter {
    std::string name;
    /// "printing", "stopped", "idle" or another word.
    std::string state;
    bool is_default = false;
    PrinterSharing sharing = PrinterSharing::Unknown;
};

/// Whether this computer lets other computers use its printers.
enum class PrinterSharingState : std::uint8_t { Off, On, Undetermined };

/// The printers answer: the printers and the three readiness switches.
struct PrintersAnswer {
    std::vector<LocalPrinter> printers;
    bool software_present = false;
    bool spooler_running = false;
    PrinterSharingState sharing = PrinterSharingState::Undetermined;
};

/// A printer found on the network.
struct FoundPrinter {
    std::string name;
    std::string computer;
    /// Empty for a printer found by its address.
    std::string share_name;
    std::string address;
    bool is_added = false;
    /// The printer's own address: "ipp://..." or "smb://address/share".
    std::string connection;
};

/// A share as the shares browser lists it.
struct ShareEntry {
    std::string name;
    std::string comment;
    std::string path;
    friend bool operator==(const ShareEntry&, const ShareEntry&) = default;
};

/// One computer of the shares browser's computer list.
struct ComputerEntry {
    std::string key;
    std::string name;
    std::string address;
    std::vector<ShareEntry> shares;
    bool is_this_computer = false;
    /// The device kind word that picks its picture ("this-pc" for this computer).
    std::string kind;
    /// Why no shares are listed (a password is needed), or that its saved sign-in was not accepted; empty otherwise.
    std::string note;
    /// The sign-in saved for it was not accepted: what it shows a guest is listed, and the saved one is not used.
    bool saved_sign_in_refused = false;
};

/// One entry of a folder listing.
struct FolderItem {
    std::string name;
    std::uint64_t size = 0;
    bool is_folder = false;
    /// When the item was last changed, as the computer that holds it tells it (a file of another computer to the
    /// second); empty when not known.
    std::string modified = {};

    /// The file's stamp as listed, set beside another by `may_be_same_content`. Pure.
    [[nodiscard]] FileStamp stamp() const
    {
        return {size, listed_write_time(modified), std::nullopt};
    }
};

/// A user name and its password; kept in memory only, saved only when the user asks to remember it.
struct SignIn {
    std::string user;
    std::string password;
    friend bool operator==(const SignIn&, const SignIn&) = default;
};

/// A folder on another computer's shared folder: the computer's address, the share, the folders inside it.
struct RemoteFolder {
    std::string address;
    std::string share;
    std::vector<std::string> folders;
    std::optional<SignIn> sign_in;
};

/// An item chosen in a folder listing.
struct SelectedItem {
    std::string name;
    bool is_folder = false;
};

} // namespace core
