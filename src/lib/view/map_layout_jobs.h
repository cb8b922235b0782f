#pragma once

#include "core/devices/map_layout.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lib
{

class MainWindow;

/// What the map's layout reads, owned, so that it can be laid out on another thread: one kind, group heading and
/// server flag per device the map shows.
struct MapLayoutInput {
    std::vector<std::string> kinds;
    std::vector<std::optional<std::string>> groups;
    std::vector<bool> server_flags;

    bool operator==(const MapLayoutInput&) const = default;
};

/// A layout one rebuild asks for, with the device keys of the devices it places, in the same order.
struct MapLayoutRequest {
    MapLayoutInput input;
    std::vector<std::string> keys;
};

/// A finished layout and what it was made from.
struct LaidOutMap {
    MapLayoutRequest request;
    core::MapLayout layout;
};

/// The map's layout of `input`, with large groups collapsed. Pure; any thread.
[[nodiscard]] core::MapLayout lay_out_map(const MapLayoutInput& input);

/// A stand-in while the layout of `keys` is made elsewhere: each device where `before` placed a device of the same
/// key, with that device's group line and hidden state, and `before`'s group labels; a device `before` did not
/// place is hidden until its layout arrives. Everything is hidden without `before`.
[[nodiscard]] core::MapLayout layout_kept_from(const LaidOutMap* before, const std::vector<std::string>& keys);

/// The layouts of large maps, made on a job's thread so that the window never waits for one. One job runs at a
/// time; a request made meanwhile waits and only the newest waiting one runs next, so results arrive in the order
/// asked and an older layout never replaces a newer one. Used on the UI thread only.
class MapLayoutJobs
{
public:
    /// The newest finished layout; none before the first.
    [[nodiscard]] std::shared_ptr<const LaidOutMap> latest() const
    {
        return m_latest;
    }

    /// Lays `request` out on a job's thread unless its layout is the one running; once it is done, makes it the
    /// latest and calls `laid_out` with `window`, while both `jobs` and the window are there. When no job can start
    /// the layout is made here at once.
    static void request(const std::shared_ptr<MapLayoutJobs>& jobs,
        MapLayoutRequest request,
        MainWindow& window,
        std::function<void(MainWindow&)> laid_out);

private:
    static void start(const std::shared_ptr<MapLayoutJobs>& jobs, MapLayoutRequest request, MainWindow& window);

    std::shared_ptr<const LaidOutMap> m_latest;
    /// The input of the layout being made, while one is.
    std::optional<MapLayoutInput> m_running;
    std::optional<MapLayoutRequest> m_waiting;
    std::function<void(MainWindow&)> m_laid_out;
};

} // namespace lib
