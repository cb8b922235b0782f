#include "lib/state/folder_transfers.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <variant>

namespace lib
{

namespace
{

namespace fs = std::filesystem;

/// The place one step below `folder` on the way down to `place`; none unless `place` lies below `folder`.
std::optional<core::CopyPlace> step_below(const core::CopyPlace& folder, const core::CopyPlace& place)
{
    if (folder.index() != place.index())
        return std::nullopt;
    if (const auto* remote = std::get_if<core::RemoteFolder>(&place)) {
        const std::size_t depth = std::get<core::RemoteFolder>(folder).folders.size();
        if (remote->folders.size() <= depth)
            return std::nullopt;
        core::RemoteFolder above = *remote;
        above.folders.resize(depth);
        if (!core::same_place(above, folder))
            return std::nullopt;
        core::RemoteFolder step = *remote;
        step.folders.resize(depth + 1);
        return step;
    }
    fs::path path = std::get<fs::path>(place).lexically_normal();
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    for (fs::path parent = path.parent_path(); parent != path; path = parent, parent = path.parent_path()) {
        if (core::same_place(parent, folder))
            return path;
    }
    return std::nullopt;
}

core::CopyPlace item_place(const core::CopyPlace& folder, const std::string& name)
{
    if (const auto* remote = std::get_if<core::RemoteFolder>(&folder)) {
        core::RemoteFolder item = *remote;
        item.folders.push_back(name);
        return item;
    }
    return std::get<fs::path>(folder) / name;
}

} // namespace

bool works_in(const TransferFolder& worked, const core::CopyPlace& place)
{
    if (core::same_place(worked.folder, place))
        return true;
    const std::optional<core::CopyPlace> step = step_below(worked.folder, place);
    if (!step)
        return false;
    if (worked.everything_below)
        return true;
    return std::any_of(worked.items.begin(), worked.items.end(), [&](const std::string& name) {
        return core::same_place(item_place(worked.folder, name), *step);
    });
}

} // namespace lib
