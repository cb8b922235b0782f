#include "core/system/process_run.h"

#include <benchmark/benchmark.h>

namespace
{

// Start-to-exit cost of one hidden run: spawn, drain, reap.
void run_process_true(benchmark::State& state)
{
    for (auto _ : state) {
        auto out = core::run_process(core::output_request("/bin/true", {})).output_on_success();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(run_process_true)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace
