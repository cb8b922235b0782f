#include "core/devices/device_list.h"
#include "core/network/network_snapshot.h"
#include "core/network/network_snapshot_linux.h"
#include "core/network/vendor.h"

#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Addresses of every kind the lookup meets: MA-L, MA-M and MA-S prefixes, a locally administered one, an
// unregistered prefix and malformed text.
const std::array<const char*, 8> lookup_addresses = {
    "00:1b:a9:44:55:66",
    "a4:83:e7:aa:bb:cc",
    "98:da:c4:00:00:01",
    "20:85:93:b0:00:01",
    "70:b3:d5:f2:f0:01",
    "02:00:00:00:00:01",
    "00:aa:bb:00:00:01",
    "not a mac",
};

void mac_vendor_name_per_address(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        auto name = core::mac_vendor_name(lookup_addresses[i++ % lookup_addresses.size()]);
        benchmark::DoNotOptimize(name);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(mac_vendor_name_per_address);

void registry_lookup_per_address(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        auto name = core::registry_organisation(lookup_addresses[i++ % lookup_addresses.size()]);
        benchmark::DoNotOptimize(name);
    }
}
BENCHMARK(registry_lookup_per_address);

std::string snapshot_text(int neighbours)
{
    std::string text =
        R"({"adapters":[{"n":"Ethernet","i":4,"m":"3C-97-0E-12-34-56","s":"Up","sp":1000000000,"t":"802.3","v":false,"h":true,"d":true}],"ips":[{"i":4,"a":"192.168.1.20","p":24}],"routes":[{"i":4,"g":"192.168.1.1","m":25}],"dns":[{"i":4,"a":"192.168.1.1"}],"neighbors":[)";
    for (int n = 0; n < neighbours; ++n)
        text += std::string(n ? "," : "") + R"({"i":4,"a":"192.168.1.)" + std::to_string(n % 250 + 2)
            + R"(","l":"98-DA-C4-00-00-)" + (n % 16 < 10 ? "0" : "") + std::to_string(n % 10) + R"(","s":"Reachable"})";
    return text + "]}";
}

void parse_and_build_device_list(benchmark::State& state)
{
    const std::string text = snapshot_text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto list = core::build_device_list_from(core::parse_network_snapshot(text), "study-pc");
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(parse_and_build_device_list)->Arg(20)->Arg(512);

// `unshare -n` puts this process, not the shell that started it, into a new network namespace.
bool in_own_network_namespace()
{
    struct stat mine {
    };
    struct stat parent {
    };
    const std::string parent_ns = "/proc/" + std::to_string(::getppid()) + "/ns/net";
    return ::stat("/proc/self/ns/net", &mine) == 0 && ::stat(parent_ns.c_str(), &parent) == 0
        && mine.st_ino != parent.st_ino;
}

// The whole Linux snapshot: four iproute2 runs, /sys and resolv.conf, then the reader. Run it as
// `unshare -n zorvik_benchmarks --benchmark_filter=linux_snapshot --benchmark_repetitions=15`.
void linux_snapshot_whole(benchmark::State& state)
{
    if (!in_own_network_namespace()) {
        state.SkipWithError("run inside a network namespace of its own (unshare -n)");
        return;
    }
    for (auto _ : state) {
        auto snapshot = core::query_network_snapshot();
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(linux_snapshot_whole)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
