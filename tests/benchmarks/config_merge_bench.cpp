#include "core/store/config_merge.h"
#include "core/store/config_save.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

// The largest configuration the caps allow in count: 64 networks of 2000 device records, reports, groups and
// computers each, with texts of typical length.
core::Config full_config(std::uint64_t stamp, const std::string& by)
{
    core::Config config;
    for (int n = 0; n < 64; ++n) {
        auto& net = config.networks["aa:bb:cc:dd:" + std::to_string(100 + n)];
        for (int i = 0; i < 2000; ++i) {
            const auto key = "11:22:33:44:" + std::to_string(10000 + i);
            core::DeviceRecord record;
            record.name = "Device number " + std::to_string(i);
            record.updated = stamp + static_cast<std::uint64_t>(i % 7);
            record.by = by;
            record.group = "Group " + std::to_string(i % 20);
            record.curfew = "22:00-06:00";
            net.devices.emplace(key, std::move(record));
            net.reports.emplace(by + std::to_string(i), core::ComputerReport{stamp, {"An alert"}, "Linux", {key}});
            net.groups.emplace("Group " + std::to_string(i), core::GroupDef{stamp, i % 3 == 0});
            net.computers.emplace(by + std::to_string(i), stamp);
        }
    }
    return config;
}

void merge_full(benchmark::State& state)
{
    const auto target = full_config(1000, "Office");
    const auto source = full_config(1003, "Den");
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = target;
        state.ResumeTiming();
        core::merge_network_config(copy, source);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(merge_full)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The parts of a save, to see where its time goes.
void check_full(benchmark::State& state)
{
    const auto config = full_config(1000, "Office");
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = config;
        state.ResumeTiming();
        core::check_network_config(copy);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(check_full)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void to_json_full(benchmark::State& state)
{
    const auto config = full_config(1000, "Office");
    for (auto _ : state)
        benchmark::DoNotOptimize(core::config_to_json(config));
}
BENCHMARK(to_json_full)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void from_json_full(benchmark::State& state)
{
    const auto text = core::config_to_json(full_config(1000, "Office"));
    for (auto _ : state)
        benchmark::DoNotOptimize(core::config_from_json(text));
}
BENCHMARK(from_json_full)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole save: re-read the file another computer wrote, merge, stamp, write.
void save_full(benchmark::State& state)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    const auto path = folder / "network.json";
    const auto on_disk = full_config(1003, "Den");
    const auto in_memory = full_config(1000, "Office");
    for (auto _ : state) {
        state.PauseTiming();
        (void)core::save_config_file(on_disk, path);
        core::SharedConfig shared;
        shared.config = in_memory;
        state.ResumeTiming();
        benchmark::DoNotOptimize(core::save_config_merged(shared, path, "aa:bb:cc:dd:100", "Office", 2000));
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove_all(folder);
}
BENCHMARK(save_full)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
