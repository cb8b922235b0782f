// Link server speed on loopback: eight probes answered at once, and a link whose records exchange carries a
// configuration of about 1 MiB each way.
#include "core/link/link_group_ops.h"
#include "core/link/link_records.h"
#include "core/link/link_search.h"
#include "core/link/link_server.h"
#include "core/link/link_state.h"
#include "core/text/hex_text.h"

#include <benchmark/benchmark.h>

namespace
{

std::shared_ptr<core::LinkState> make_state(const std::string& name)
{
    auto identity = core::new_link_keypair();
    return core::new_link_state(identity.value(), name, core::PeerBook{}, std::nullopt);
}

struct Host {
    std::shared_ptr<core::LinkState> state = make_state("Alpha");
    core::LinkServerHandle handle;
    core::LinkAddress address;
    Host()
    {
        (void)core::create_group(*state, "Home");
        core::set_link_password(*state, std::string("pw"));
        handle = *core::start_link_server(state, std::make_shared<core::LinkNotifier>(), 0, "127.0.0.1").handle;
        address.ip = {127, 0, 0, 1};
        address.port = handle.port;
    }
    ~Host()
    {
        handle.stop->store(true);
    }
};

void BM_EightSimultaneousProbes(benchmark::State& bench)
{
    Host host;
    auto asker = make_state("Beta");
    const std::vector<core::LinkAddress> candidates(8, host.address);
    for (auto _ : bench) {
        auto found = core::link_search_candidates(*asker, candidates);
        if (found.size() != 8)
            bench.SkipWithError("not every probe was answered");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_EightSimultaneousProbes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LinkWithOneMebibyteOfRecords(benchmark::State& bench)
{
    Host host;
    auto member = make_state("Beta");
    core::add_or_update_peer(*host.state, "Beta", core::hex_lower(member->identity().public_key), "");
    core::add_or_update_peer(*member, "Alpha", core::hex_lower(host.state->identity().public_key), "");
    {
        std::lock_guard lock(member->records->lock);
        auto& config = member->records->config;
        for (int n = 0; n < 60 && core::config_to_json(config).size() < 1000000; ++n) {
            auto& network = config.networks["aa:bb:cc:dd:" + std::to_string(10 + n) + ":00"];
            for (int d = 0; d < 100; ++d) {
                core::DeviceRecord record;
                record.name = std::string(60, 'n');
                record.by = std::string(60, 'b');
                record.updated = 1;
                network.devices["aa:bb:" + std::to_string(10 + n) + ":00:00:" + std::to_string(10 + d)] = record;
            }
        }
        bench.counters["bytes"] = static_cast<double>(core::config_to_json(config).size());
    }
    for (auto _ : bench) {
        auto linked = core::link_with_computer(host.address, *member, core::LinkNotifier{}, std::nullopt, 47321);
        if (!linked.ok())
            bench.SkipWithError("link failed");
    }
}
BENCHMARK(BM_LinkWithOneMebibyteOfRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
