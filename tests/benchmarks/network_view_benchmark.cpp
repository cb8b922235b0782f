#include "large_network.h"
#include "lib/view/network_view.h"

#include <benchmark/benchmark.h>

namespace
{

void rebuild(benchmark::State& state)
{
    const lib::ViewInputs in = bench::network_of(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        lib::NetworkView view = lib::rebuild_network_view(in);
        benchmark::DoNotOptimize(view);
    }
}

} // namespace

BENCHMARK(rebuild)->Name("network_view_rebuild")->Arg(50)->Arg(64)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
