#include "core/looks/star_field.h"
#include "lib/view/star_rows.h"

#include <benchmark/benchmark.h>

namespace
{

// One animation tick without the model reset: the 260 stars move and are projected into new rows. It has to fit
// well inside the 33 ms the timer allows.
void star_tick(benchmark::State& state)
{
    core::StarField field = core::make_star_field();
    for (auto _ : state) {
        core::advance_stars(field);
        auto rows = lib::star_rows(field, true);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(star_tick);

} // namespace
