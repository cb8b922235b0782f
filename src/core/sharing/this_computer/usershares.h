#pragma once

#include "core/common/result.h"
#include "core/sharing/share_records.h"
#include "core/system/deps.h"
#include "core/system/process_run.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core
{

/// The Samba configuration file the set-up script edits.
inline constexpr std::string_view samba_config_path = "/etc/samba/smb.conf";
/// The folder of Samba's user shares.
inline constexpr std::string_view usershare_folder = "/var/lib/samba/usershares";
/// The comment that marks the shares this program made.
inline constexpr std::string_view made_share_comment = "Shared with Zorvik Network Manager";

/// How `usershare_line` treats a key that is already set.
enum class UsershareLineMode { Always, IfZero, Never };

/// One shell command that sets a "[global]" key of the configuration file. Pure.
[[nodiscard]] std::string usershare_line(std::string_view key,
    std::string_view value,
    UsershareLineMode mode,
    std::string_view config = samba_config_path);

/// The shell command line that prepares Samba for user shares; none for an unknown family while packages are to be
/// installed. Runs as root (it reads the asking user from PKEXEC_UID or SUDO_USER). Pure.
[[nodiscard]] std::optional<std::string>
usershare_setup_script(PackageFamily family, bool install_packages, std::string_view config = samba_config_path);

/// The script that makes the sharing account or sets its Samba password; the password is the first line of its
/// standard input. Exit codes: 2 no password, 3 no account, 4 Samba refused the password. Pure.
[[nodiscard]] std::string linux_sharing_account_script();

/// The shares set in the configuration file (they cannot be stopped here), in file order. Pure.
[[nodiscard]] std::vector<LocalShare> read_smb_conf_shares(std::string_view text);

/// The user shares of `net usershare info`, in listing order. Pure.
[[nodiscard]] std::vector<LocalShare> read_usershare_info(std::string_view text);

/// The arguments of `net` that add a user share, its options ended by "--": read or full access for Everyone (by its
/// well-known SID, so no name service is asked), guests allowed or not. Pure.
[[nodiscard]] std::vector<std::string>
usershare_add_arguments(const std::string& name, const std::string& folder, bool can_change, bool guests);

/// The configuration file's shares and the user shares (none of those when `net` fails), or the sentence when the
/// listing of `net` was too long to read. Blocking.
[[nodiscard]] Result<std::vector<LocalShare>> read_usershares();

/// The user shares and the configuration file's shares; only the file's when the user shares cannot be read; empty
/// when neither can be read. Blocking.
[[nodiscard]] std::vector<LocalShare> list_usershares();

/// Adds a user share through `net usershare add`; none or `net`'s own words. Blocking.
[[nodiscard]] std::optional<std::string>
add_usershare(const std::string& name, const std::string& folder, bool can_change, bool guests);

/// Removes a user share through `net usershare delete`; none or `net`'s own words. Blocking.
[[nodiscard]] std::optional<std::string> delete_usershare(const std::string& name);

/// Whether `net` lists the user shares (Samba allows them and this session may read their folder). Blocking.
[[nodiscard]] bool usershares_readable();

/// Whether the group database lists this user in `group_name` while this process does not have that group: the user
/// joined it after this session began. Reads the user and group databases.
[[nodiscard]] bool in_group_since_login(std::string_view group_name);

/// Runs Samba's `net` with `arguments` (a "usershare" command); when the user shares' folder refuses it because
/// the user joined their group after logging in, runs it once more with that group (sg). The run that succeeded,
/// else the first one. Blocking.
[[nodiscard]] ProcessResult run_net_usershare(const std::vector<std::string>& arguments);

} // namespace core
