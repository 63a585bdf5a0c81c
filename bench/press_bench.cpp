// One press of Calculate on the core: the dispatch, the breakdown and all
// its texts, without widgets.
#include <benchmark/benchmark.h>

#include "bench/press_loop.h"
#include "breakdown/breakdown.h"
#include "numbers/numbers.h"

namespace {

using press_loop::Press;

// The failure road: the entry is rejected and the failure raised and caught.
void PressBadEntry(benchmark::State& state) {
    numbers::SetArithmeticEnvironment();
    breakdown::ModuleValues values;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(
                breakdown::Calculate(breakdown::Unit::Ounces, "abc", "99.9", values));
        } catch (const numbers::EConvertError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK_CAPTURE(Press, Ounces_2_at_99_9, breakdown::Unit::Ounces, "2", "99.9")->Apply(Configure);
BENCHMARK_CAPTURE(Press, Pounds_1_at_99_9, breakdown::Unit::Pounds, "1", "99.9")->Apply(Configure);
BENCHMARK_CAPTURE(Press, Kilos_3_at_100, breakdown::Unit::Kilos, "3", "100")->Apply(Configure);
BENCHMARK_CAPTURE(Press, Ounces_warning_20, breakdown::Unit::Ounces, "20", "99.9")
    ->Apply(Configure);
BENCHMARK(PressBadEntry)->Apply(Configure);

BENCHMARK_MAIN();
