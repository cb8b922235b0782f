#include "core/system/hidden_process.h"

#include <benchmark/benchmark.h>

namespace
{

// Start-to-exit cost of one hidden run: spawn, drain, reap.
void run_hidden_capture_true(benchmark::State& state)
{
    for (auto _ : state) {
        auto out = core::run_hidden_capture("/bin/true", {});
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(run_hidden_capture_true)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
