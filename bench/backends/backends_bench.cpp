// Both backends of the extended type side by side, in one run: each case of
// backend_cases.cpp on the software type and on the x87 unit, and the C
// library's snprintf("%.15Lg") and strtold on the same values and texts.
// Prints Google Benchmark's own lines, then one table of CPU nanoseconds per
// item with the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "numbers/numbers.h"

namespace {

using numbers::extended;

// The values FloatToStr writes in backend_cases.cpp, and the texts
// StrToFloat reads there: the C library on the same work.
void Snprintf(benchmark::State& state) {
    const char* texts[] = {"99.9", "28.3495231", "453.592", "2.20462", "15.99",
                           "0.5",  "1000",       "3",       "12.25",   "0.0001"};
    std::vector<long double> values;
    std::uint64_t s = 20261216;
    for (std::size_t i = 0; i < 64; ++i) {
        s = s * 6364136223846793005u + 1442695040888963407u;
        const extended x = numbers::StrToFloat(texts[i % 10]);
        const extended y = numbers::StrToFloat(texts[(s >> 33) % 10]);
        values.push_back(
            numbers::FromBytesAs<numbers::X87Extended>(numbers::ToBytes(x / y)).LongDouble());
    }
    char buffer[64];
    for (auto _ : state) {
        for (const long double v : values) {
            const int n = std::snprintf(buffer, sizeof buffer, "%.15Lg", v);
            std::string text(buffer, static_cast<std::size_t>(n));
            benchmark::DoNotOptimize(text);
        }
    }
    state.counters["n"] = 64;
}

void Strtold(benchmark::State& state) {
    const std::vector<std::string> texts = {
        "1",          "2.5", "99.9",  "0100", "15.99", "-1", "1e3",  " 12 ",  "16",  "0.5",
        "28.3495231", "3",   "12.25", "100",  "2",     "0",  "7.50", "19.99", "250", "1.5"};
    for (auto _ : state) {
        for (const std::string& t : texts) {
            long double v = std::strtold(t.c_str(), nullptr);
            benchmark::DoNotOptimize(v);
        }
    }
    state.counters["n"] = static_cast<double>(texts.size());
}

BENCHMARK(Snprintf)->Name("FloatToStr/snprintf %.15Lg");
BENCHMARK(Strtold)->Name("StrToFloat/strtold");

// Keeps every run's time per item, by row and column ("row/column").
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.rfind('/');
            const auto n = run.counters.find("n");
            if (slash == std::string::npos || n == run.counters.end()) continue;
            const double ns = run.GetAdjustedCPUTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit) / n->second.value;
            const std::string row = name.substr(0, slash);
            if (times_.find(row) == times_.end()) order_.push_back(row);
            times_[row][name.substr(slash + 1)] = ns;
        }
    }

    void PrintTable() const {
        std::printf("\n%-26s %10s %10s %10s   %s\n", "ns per item", "soft", "x87", "soft/x87",
                    "C library (soft/C)");
        for (const std::string& row : order_) {
            const auto& columns = times_.at(row);
            const double soft = Value(columns, "soft");
            const double x87 = Value(columns, "x87");
            std::printf("%-26s %10.2f %10.2f %10.2f", row.c_str(), soft, x87, soft / x87);
            for (const auto& [column, ns] : columns) {
                if (column != "soft" && column != "x87")
                    std::printf("   %s %.2f (%.2f)", column.c_str(), ns, soft / ns);
            }
            std::printf("\n");
        }
    }

private:
    static double Value(const std::map<std::string, double>& columns, const char* key) {
        const auto it = columns.find(key);
        return it == columns.end() ? 0.0 : it->second;
    }

    std::vector<std::string> order_;
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    numbers::SetArithmeticEnvironment();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
