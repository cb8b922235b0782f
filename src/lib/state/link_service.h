#pragma once

#include "core/link/link_notifier.h"
#include "core/link/link_server.h"
#include "core/link/link_state.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace lib
{

/// Holds the running Link server's handle and stops the server when it is dropped, waiting for its threads, so the
/// port is free again and no server thread outlives the state that started it.
struct LinkServerSlot {
    std::optional<core::LinkServerHandle> handle;

    LinkServerSlot() = default;
    LinkServerSlot(const LinkServerSlot&) = delete;
    LinkServerSlot& operator=(const LinkServerSlot&) = delete;
    LinkServerSlot(LinkServerSlot&& other) noexcept
        : handle(std::exchange(other.handle, std::nullopt))
    {
    }
    LinkServerSlot& operator=(LinkServerSlot&& other) noexcept
    {
        if (this != &other) {
            stop();
            handle = std::exchange(other.handle, std::nullopt);
        }
        return *this;
    }
    ~LinkServerSlot()
    {
        stop();
    }

private:
    void stop() const
    {
        if (handle)
            core::stop_link_server(*handle);
    }
};

/// This computer's side of the Link: its name, the shared Link state, the server and where reports go.
struct LinkService {
    /// This computer's Link name (cleaned, at most 64 characters): its key among the network's computers.
    std::string link_name;
    /// The Link service's shared state; the process's one configuration lives in the application's `shared_config`.
    std::shared_ptr<core::LinkState> link_state;
    /// link-password.json; none without a data folder.
    std::optional<std::filesystem::path> link_password_path;
    /// The running Link server; none while this computer does not listen.
    LinkServerSlot link_server;
    /// Where the Link server and the Link jobs report; made once by the start.
    core::LinkNotifierHandle link_notifier;
    /// Saves and shows the network configuration once a Link operation changed it; the wiring puts it here, bound
    /// to the window and the state, so that it does nothing once either is gone. UI thread.
    std::function<void()> config_changed;
};

} // namespace lib
