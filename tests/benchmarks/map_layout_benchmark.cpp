#include "core/devices/device_texts.h"
#include "core/devices/device_view_lists.h"
#include "core/devices/map_layout.h"
#include "large_network.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The map's layout of the large benchmark network at 500, 2,000 and 5,000 devices, from the kinds, group headings
// and server flags the network view hands it.

namespace
{

struct LayoutInput {
    std::vector<std::string> kinds;
    std::vector<std::optional<std::string>> groups;
    std::vector<bool> server_flags;
};

LayoutInput layout_input(int count)
{
    const lib::ViewInputs in = bench::network_of(count);
    LayoutInput input;
    for (const core::DeviceEntry& entry : in.entries) {
        const auto found = in.config.devices.find(core::device_key(entry));
        const core::DeviceRecord* record = found == in.config.devices.end() ? nullptr : &found->second;
        const std::string shown_name = core::device_shown_name(entry, record);
        std::optional<std::string> group = core::device_row_group(entry, record, in.config.groups, shown_name);
        input.server_flags.push_back(core::device_is_server(core::device_kind_step(entry, record, shown_name), group));
        input.kinds.push_back(entry.kind);
        input.groups.push_back(std::move(group));
    }
    return input;
}

void map_layout(benchmark::State& state)
{
    const LayoutInput input = layout_input(static_cast<int>(state.range(0)));
    const std::vector<std::string_view> kinds(input.kinds.begin(), input.kinds.end());
    std::size_t hidden = 0;
    for (auto _ : state) {
        core::MapLayout layout = core::map_layout_of_kinds(kinds, input.groups, input.server_flags, true);
        hidden = static_cast<std::size_t>(std::count(layout.hidden.begin(), layout.hidden.end(), true));
        benchmark::DoNotOptimize(layout);
    }
    state.counters["devices"] = static_cast<double>(kinds.size());
    // In collapsed groups: drawn as their group's one node, and never pushed.
    state.counters["hidden"] = static_cast<double>(hidden);
}

} // namespace

BENCHMARK(map_layout)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
