#include "core/devices/map_layout.h"

#include "core/devices/map_grid.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace core
{

namespace
{

constexpr float degrees = 0.017453292F;
constexpr float cell_width = 0.115F;
constexpr float cell_height = 0.19F;

MapPoint clamp_point(MapPoint p)
{
    return {std::clamp(p.x, 0.07F, 0.93F), std::clamp(p.y, 0.1F, 0.88F)};
}

struct LayoutGroup {
    std::string name;
    std::vector<std::size_t> members;
    bool collapsed = false;
};

struct Slot {
    // A group index, or none for the single device `device`.
    std::optional<std::size_t> group;
    std::size_t device = 0;
};

struct PlacedGroup {
    std::size_t group = 0;
    MapPoint centre;
};

struct Rect {
    float left, top, right, bottom;
};

std::size_t column_count(std::size_t n)
{
    if (n <= 3)
        return n;
    return n == 4 ? 2 : 3;
}

bool is_fixed(std::string_view kind)
{
    return kind == "router" || kind == "this-pc" || kind == "internet";
}

MapPoint on_arc(float angle, float a, float b)
{
    return clamp_point({0.5F + a * std::cos(angle * degrees), 0.5F + b * std::sin(angle * degrees)});
}

} // namespace

MapLayout map_layout(const std::vector<DeviceEntry>& devices,
    const std::vector<std::optional<std::string>>& groups,
    const std::vector<bool>& server_flags,
    bool collapse)
{
    std::vector<std::string_view> kinds;
    kinds.reserve(devices.size());
    for (const auto& device : devices)
        kinds.emplace_back(device.kind);
    return map_layout_of_kinds(kinds, groups, server_flags, collapse);
}

MapLayout map_layout_of_kinds(std::span<const std::string_view> kinds,
    const std::vector<std::optional<std::string>>& groups,
    const std::vector<bool>& server_flags,
    bool collapse)
{
    const std::size_t n = kinds.size();
    MapLayout layout;
    layout.positions.assign(n, MapPoint{});
    layout.group_anchors.assign(n, std::nullopt);
    layout.hidden.assign(n, false);
    if (n == 0)
        return layout;

    // 1. Headings in order of first appearance; only those with more than one member are groups.
    std::vector<LayoutGroup> headings;
    std::unordered_map<std::string_view, std::size_t> heading_of;
    for (std::size_t i = 0; i < n && i < groups.size(); ++i) {
        if (!groups[i])
            continue;
        const auto [found, added] = heading_of.try_emplace(*groups[i], headings.size());
        if (added)
            headings.push_back({*groups[i], {i}, false});
        else
            headings[found->second].members.push_back(i);
    }
    std::vector<LayoutGroup> real;
    std::vector<int> group_of(n, -1);
    for (auto& g : headings) {
        if (g.members.size() < 2)
            continue;
        const bool roomy = g.name == "Laptops" || g.name == "Virtual Machines" || g.name == "Desktops";
        g.collapsed = collapse && g.members.size() >= (roomy ? 10U : 7U);
        for (const std::size_t m : g.members)
            group_of[m] = static_cast<int>(real.size());
        real.push_back(std::move(g));
    }

    // 2, 3. Single slots, with the groups spread evenly among them.
    std::vector<Slot> slots;
    for (std::size_t i = 0; i < n; ++i)
        if (!is_fixed(kinds[i]) && group_of[i] < 0)
            slots.push_back({std::nullopt, i});
    const std::size_t singles = slots.size();
    const std::size_t group_count = real.size();
    for (std::size_t g = 0; g < group_count; ++g) {
        const float at = (static_cast<float>(g) + 0.5F) * static_cast<float>(singles) / static_cast<float>(group_count);
        const std::size_t index = std::min(slots.size(), static_cast<std::size_t>(std::round(at)) + g);
        slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(index), Slot{g, 0});
    }

    // 4. Servers first.
    const auto is_server_slot = [&](const Slot& s) {
        if (s.group)
            return real[*s.group].name == "Servers";
        return s.device < server_flags.size() && server_flags[s.device];
    };
    std::stable_partition(slots.begin(), slots.end(), is_server_slot);

    // 5. Weights.
    const auto weight = [&](const Slot& s) {
        if (!s.group || real[*s.group].collapsed)
            return 1.0F;
        return 1.15F * static_cast<float>(column_count(real[*s.group].members.size()));
    };
    float total = 0.0F;
    for (const auto& s : slots)
        total += weight(s);

    // 6. Fixed nodes.
    std::vector<bool> pinned(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (kinds[i] == "router") {
            layout.positions[i] = {0.5F, 0.5F};
            pinned[i] = true;
        } else if (kinds[i] == "this-pc") {
            layout.positions[i] = {0.14F, 0.27F};
            pinned[i] = group_of[i] < 0;
        } else if (kinds[i] == "internet") {
            layout.positions[i] = {0.5F, 0.13F};
            pinned[i] = true;
        }
    }

    // 7. The arc.
    std::vector<PlacedGroup> placed;
    std::vector<std::pair<std::size_t, float>> single_angles;
    float done = 0.0F;
    std::size_t single_number = 0;
    for (const auto& slot : slots) {
        const float w = weight(slot);
        const float angle = total <= 1.0F ? 65.0F : ((done + w / 2.0F) / total) * 230.0F - 50.0F;
        done += w;
        if (slot.group) {
            const LayoutGroup& g = real[*slot.group];
            const MapPoint centre{0.5F + 0.36F * std::cos(angle * degrees), 0.5F + 0.30F * std::sin(angle * degrees)};
            placed.push_back({*slot.group, centre});
            if (g.collapsed) {
                for (const std::size_t m : g.members) {
                    layout.positions[m] = clamp_point(centre);
                    layout.hidden[m] = true;
                    pinned[m] = true;
                }
                continue;
            }
            const std::size_t count = g.members.size();
            const std::size_t columns = column_count(count);
            const std::size_t rows = (count + columns - 1) / columns;
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t row = k / columns;
                const std::size_t column = k % columns;
                const std::size_t in_row = (row == rows - 1 && count % columns != 0) ? count % columns : columns;
                layout.positions[g.members[k]] = clamp_point(
                    {centre.x + (static_cast<float>(column) - (static_cast<float>(in_row) - 1.0F) / 2.0F) * cell_width,
                        centre.y + (static_cast<float>(row) - (static_cast<float>(rows) - 1.0F) / 2.0F) * cell_height});
            }
        } else {
            ++single_number;
            const bool inner = singles >= 7 && single_number % 2 == 0;
            layout.positions[slot.device] = on_arc(angle, inner ? 0.26F : 0.39F, inner ? 0.22F : 0.32F);
            single_angles.emplace_back(slot.device, angle);
        }
    }

    // 8. Rectangles around the laid-out groups.
    std::vector<Rect> rects;
    for (const auto& p : placed) {
        Rect r{1e9F, 1e9F, -1e9F, -1e9F};
        for (const std::size_t m : real[p.group].members) {
            r.left = std::min(r.left, layout.positions[m].x);
            r.right = std::max(r.right, layout.positions[m].x);
            r.top = std::min(r.top, layout.positions[m].y);
            r.bottom = std::max(r.bottom, layout.positions[m].y);
        }
        rects.push_back({r.left - 0.115F, r.top - 0.175F, r.right + 0.115F, r.bottom + 0.175F});
    }
    const auto in_any_rect = [&](MapPoint p) {
        return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) {
            return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
        });
    };

    // 9. Single devices out of the group rectangles. Only devices in the cells around a trial spot can be too
    // close to it.
    MapGrid everyone;
    for (std::size_t i = 0; i < n; ++i)
        everyone.add(i, layout.positions[i]);
    constexpr float radii[3][2] = {{0.39F, 0.32F}, {0.26F, 0.22F}, {0.46F, 0.38F}};
    for (const auto& [device, angle] : single_angles) {
        if (!in_any_rect(layout.positions[device]))
            continue;
        const auto too_close = [&, moving = device](MapPoint p) {
            return everyone.any_near(p, 0.1F, 0.14F, [&](std::size_t j) {
                return j != moving && std::abs(layout.positions[j].x - p.x) < 0.1F
                    && std::abs(layout.positions[j].y - p.y) < 0.14F;
            });
        };
        bool moved = false;
        for (int i = 1; i <= 60 && !moved; ++i) {
            for (const float candidate_angle :
                {angle + 4.0F * static_cast<float>(i), angle - 4.0F * static_cast<float>(i)}) {
                for (const auto& r : radii) {
                    const MapPoint p = on_arc(candidate_angle, r[0], r[1]);
                    if (!in_any_rect(p) && !too_close(p)) {
                        everyone.move(device, layout.positions[device], p);
                        layout.positions[device] = p;
                        moved = true;
                        break;
                    }
                }
                if (moved)
                    break;
            }
        }
    }

    // 10, 11. Push overlapping devices apart. A pinned device never moves, so a pair of two pinned devices only
    // tells whether a pass found an overlap, and it tells the same on every pass: it is looked at once. Every other
    // pair is taken in the same order as a walk over all pairs would take it.
    const auto overlap_of = [](MapPoint pa, MapPoint pb) {
        return 0.115F - std::abs(pb.x - pa.x) > 0.0F && 0.175F - std::abs(pb.y - pa.y) > 0.0F;
    };
    std::vector<std::size_t> unpinned;
    std::vector<std::size_t> pinned_ones;
    for (std::size_t i = 0; i < n; ++i)
        (pinned[i] ? pinned_ones : unpinned).push_back(i);
    bool pinned_overlap = false;
    for (std::size_t a = 0; a < pinned_ones.size() && !pinned_overlap; ++a)
        for (std::size_t b = a + 1; b < pinned_ones.size() && !pinned_overlap; ++b)
            pinned_overlap = overlap_of(layout.positions[pinned_ones[a]], layout.positions[pinned_ones[b]]);
    const auto push_apart = [&](std::size_t a, std::size_t b) {
        MapPoint& pa = layout.positions[a];
        MapPoint& pb = layout.positions[b];
        const float dx = pb.x - pa.x;
        const float dy = pb.y - pa.y;
        const float ox = 0.115F - std::abs(dx);
        const float oy = 0.175F - std::abs(dy);
        if (!(ox > 0.0F && oy > 0.0F))
            return false;
        MapPoint push{0.0F, 0.0F};
        if (oy / 0.175F <= ox / 0.115F)
            push.y = dy >= 0.0F ? oy : -oy;
        else
            push.x = dx >= 0.0F ? ox : -ox;
        if (!pinned[a] && !pinned[b]) {
            pa = clamp_point({pa.x - 0.5F * push.x, pa.y - 0.5F * push.y});
            pb = clamp_point({pb.x + 0.5F * push.x, pb.y + 0.5F * push.y});
        } else if (pinned[b] && !pinned[a]) {
            pa = clamp_point({pa.x - push.x, pa.y - push.y});
        } else if (pinned[a] && !pinned[b]) {
            pb = clamp_point({pb.x + push.x, pb.y + push.y});
        }
        return true;
    };
    for (int pass = 0; pass < 60 && !unpinned.empty(); ++pass) {
        bool overlapped = pinned_overlap;
        // The unpinned devices after `a`, for a pinned `a`, start at `next`.
        std::size_t next = 0;
        for (std::size_t a = 0; a < n; ++a) {
            while (next < unpinned.size() && unpinned[next] <= a)
                ++next;
            // Pairs too far apart across are passed over here already, without the call.
            const auto near_across = [&](std::size_t b) {
                return 0.115F - std::abs(layout.positions[b].x - layout.positions[a].x) > 0.0F;
            };
            if (pinned[a]) {
                for (std::size_t k = next; k < unpinned.size(); ++k)
                    if (near_across(unpinned[k]))
                        overlapped = push_apart(a, unpinned[k]) || overlapped;
            } else {
                for (std::size_t b = a + 1; b < n; ++b)
                    if (near_across(b))
                        overlapped = push_apart(a, b) || overlapped;
            }
        }
        if (!overlapped)
            break;
    }

    // 12. Labels, each at the first spot tried that no device is near.
    MapGrid laid_out;
    for (std::size_t i = 0; i < n; ++i)
        laid_out.add(i, layout.positions[i]);
    for (const auto& p : placed) {
        const LayoutGroup& g = real[p.group];
        GroupLabel label{g.name, g.members.size(), clamp_point(p.centre), g.collapsed};
        if (!g.collapsed) {
            const float dx = p.centre.x - 0.5F;
            const float dy = p.centre.y - 0.5F;
            const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.01F);
            const float tx = -dy / length;
            const float ty = dx / length;
            std::optional<MapPoint> found;
            for (const float s : {0.0F, 0.05F, -0.05F, 0.1F, -0.1F, 0.15F, -0.15F}) {
                for (int step = 0; !found; ++step) {
                    const float f = 0.62F - 0.03F * static_cast<float>(step);
                    if (f < 0.15F)
                        break;
                    const MapPoint c = clamp_point({0.5F + f * dx + s * tx, 0.5F + f * dy + s * ty});
                    const bool clear = !laid_out.any_near(c, 0.085F, 0.1F, [&](std::size_t j) {
                        const MapPoint q = layout.positions[j];
                        return !(std::abs(q.x - c.x) >= 0.085F || std::abs(q.y - c.y) >= 0.1F);
                    });
                    if (clear)
                        found = c;
                }
                if (found)
                    break;
            }
            label.position = found.value_or(clamp_point({0.5F + 0.4F * dx, 0.5F + 0.4F * dy}));
            for (const std::size_t m : g.members)
                layout.group_anchors[m] = label.position;
        }
        layout.group_labels.push_back(label);
    }
    return layout;
}

} // namespace core
