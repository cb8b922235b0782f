#pragma once

#include "support/own_namespace.h"
#include "support/program_run.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace test
{

/// A private Samba server for tests, inside the mount and network namespace that
/// `run_self_in_samba_namespace` makes (tests/bench/samba/samba.sh does the work):
/// - 127.0.0.2 serves Public (guests may write), ReadOnly (guests may read; holds readme.txt) and Private (only
///   `user`/`password`), and the user shares that `net usershare` makes (the namespace's /etc/samba/smb.conf is the
///   server's, so net and smbpasswd need no options); with ZORVIK_SAMBA_SMALL_SHARE set to 1, also Small (guests may
///   write) on a disk of 3 MB, the folder `share_folder("small")`;
/// - 127.0.0.3 refuses every connection; 127.0.0.4 drops everything sent to port 445.
/// Up in start(), down in stop() or the destructor. Nothing outside the namespace ever sees it.
class SambaBench
{
public:
    static constexpr const char* address = "127.0.0.2";
    static constexpr const char* refusing_address = "127.0.0.3";
    static constexpr const char* dropping_address = "127.0.0.4";
    static constexpr const char* user = "zorvikbench";
    static constexpr const char* password = "bench-pass-7";

    SambaBench() = default;
    ~SambaBench();
    SambaBench(const SambaBench&) = delete;
    SambaBench& operator=(const SambaBench&) = delete;

    /// Why no bench can be made here (not root, no smbd, smbclient or nft), or none.
    [[nodiscard]] static std::optional<std::string> unavailable_reason();

    /// Starts the server; only inside a namespace that holds loopback alone. On failure `error` gets why.
    [[nodiscard]] bool start(std::string* error = nullptr);
    void stop();

    /// The local folder behind a share ("public", "readonly", "private", "small").
    [[nodiscard]] std::filesystem::path share_folder(const std::string& folder) const;

    /// The server's process id while it runs.
    [[nodiscard]] long server_id() const
    {
        return m_server_id;
    }

private:
    std::filesystem::path m_folder;
    long m_server_id = 0;
};

/// How `run_self_in_samba_namespace` runs the inner program.
struct SambaRunOptions {
    /// How long the inner run may take before it is stopped.
    std::chrono::milliseconds wait = std::chrono::minutes(3);
    /// A private X server (Xvfb, no TCP) for the inner run, which then uses the xcb platform, so its clipboard is
    /// shared with other programs of the namespace only.
    bool display = false;
};

/// Runs this test program again under "unshare -m -n", inside a fresh desktop keyring session
/// (dbus-run-session with gnome-keyring-daemon unlocked, HOME and XDG_RUNTIME_DIR in a folder of its own) and a
/// polkit authority of its own (tests/bench/polkit/run-with-polkit.sh), with `marker` set and only the tests
/// `filter` selects; both streams merged.
[[nodiscard]] InnerRun
run_self_in_samba_namespace(const char* marker, const char* filter, const SambaRunOptions& options = {});

} // namespace test
