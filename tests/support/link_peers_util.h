#pragma once

#include "core/link/link_group_ops.h"
#include "core/link/link_notifier.h"
#include "core/link/link_server.h"
#include "core/link/link_state.h"
#include "core/text/hex_text.h"
#include "support/link_test_util.h"
#include "support/wait_limits.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linktest
{

/// A notifier that keeps what it was told.
struct Recorder {
    std::mutex lock;
    std::vector<std::string> notices;
    int changes = 0;

    core::LinkNotifierHandle notifier()
    {
        auto handle = std::make_shared<core::LinkNotifier>();
        handle->on_changed = [this] {
            std::lock_guard guard(lock);
            ++changes;
        };
        handle->on_notice = [this](const std::string& text) {
            std::lock_guard guard(lock);
            notices.push_back(text);
        };
        return handle;
    }
    std::vector<std::string> seen()
    {
        std::lock_guard guard(lock);
        return notices;
    }
};

/// One computer of a test Link: its state with files in its own folder.
struct Computer {
    std::filesystem::path folder;
    std::shared_ptr<core::LinkState> state;
    Recorder recorder;
    core::LinkNotifierHandle notifier = recorder.notifier();
    std::optional<core::LinkServerHandle> server;

    Computer(const std::filesystem::path& data, const std::string& name)
        : folder(data)
    {
        std::filesystem::create_directories(folder);
        state = core::new_link_state(make_identity(), name, core::PeerBook{}, folder / "peers.json");
        core::load_group_state(*state, folder / "group.json");
    }
    ~Computer()
    {
        if (server)
            server->stop->store(true);
    }
    std::uint16_t serve(std::chrono::milliseconds handshake_grace = core::link_handshake_grace)
    {
        auto started = core::start_link_server(state, notifier, 0, "127.0.0.1", handshake_grace);
        server = started.handle;
        return server ? server->port : 0;
    }
    std::string key() const
    {
        return core::hex_lower(state->identity().public_key);
    }
    core::LinkAddress address() const
    {
        core::LinkAddress a;
        a.ip = {127, 0, 0, 1};
        a.port = server ? server->port : 0;
        return a;
    }
};

/// Waits for a condition, up to the hang limit.
template <class F>
bool eventually(F condition)
{
    const auto end = std::chrono::steady_clock::now() + test::hang_limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

/// A fresh temporary folder, removed at the end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder()
    {
        std::string name = (std::filesystem::temp_directory_path() / "zorvik-link-XXXXXX").string();
        path = ::mkdtemp(name.data()) ? std::filesystem::path(name) : std::filesystem::path();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

} // namespace linktest
