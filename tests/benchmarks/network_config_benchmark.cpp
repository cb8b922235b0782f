#include "core/store/network_config.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <variant>

namespace
{

// The program's own caps: 64 networks of 2000 device records, each record with every field in use.
core::Config full_config()
{
    core::Config config;
    for (int n = 0; n < 64; ++n) {
        char network_key[32];
        std::snprintf(network_key, sizeof network_key, "02:00:00:00:%02x:01", n);
        auto& network = config.networks[network_key];
        for (int i = 0; i < 2000; ++i) {
            char device_key[32];
            std::snprintf(device_key, sizeof device_key, "0a:00:00:%02x:%02x:%02x", n, i / 256, i % 256);
            core::DeviceRecord record;
            record.name = "Device " + std::to_string(i) + " in the living room";
            record.trusted = i % 2 == 0;
            record.updated = 1700000000 + static_cast<std::uint64_t>(i);
            record.by = "DESKTOP-" + std::to_string(n);
            record.group = "Media";
            record.icon = "tv";
            record.link = "wifi";
            record.access = "curfew";
            record.curfew = "21:00-07:00";
            record.paused_until = 1700003600;
            network.devices[device_key] = record;
        }
        network.computers["DESKTOP-" + std::to_string(n)] = 1700000000;
    }
    return config;
}

std::filesystem::path bench_path()
{
    return std::filesystem::temp_directory_path() / "zorvik-bench-network.json";
}

void save_network_json(benchmark::State& state)
{
    const auto config = full_config();
    const auto path = bench_path();
    for (auto _ : state) {
        if (core::save_config_file(config, path))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void load_network_json(benchmark::State& state)
{
    const auto path = bench_path();
    if (core::save_config_file(full_config(), path)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        auto load = core::load_config_file(path);
        if (!std::holds_alternative<core::Config>(load))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(load);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

BENCHMARK(save_network_json)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(load_network_json)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace
