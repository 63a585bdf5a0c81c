// The loop of the benchmarks that time presses of Calculate on the core:
// one press per iteration, the dispatch, the breakdown and all its texts,
// without widgets, the module values carried over as in the window.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "breakdown/breakdown.h"
#include "numbers/numbers.h"

namespace press_loop {

inline void Press(benchmark::State& state, breakdown::Unit unit, const std::string& amount,
                  const std::string& price) {
    numbers::SetArithmeticEnvironment();
    breakdown::ModuleValues values;
    for (auto _ : state) {
        std::vector<breakdown::Effect> effects = breakdown::Calculate(unit, amount, price, values);
        benchmark::DoNotOptimize(effects.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace press_loop
