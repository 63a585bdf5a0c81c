// One press of Calculate through the real window on Qt's offscreen platform:
// reading the controls, the core, and every widget update. Each press is
// timed on its own; p50_us is the median press of a run. Compare with
// press_bench, the core alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "numbers/numbers.h"
#include "window/lotsplit.h"

namespace {

struct Entries {
    const char* unit;
    const char* amount;
    const char* price;
};

TRadioButton* Radio(const TForm1& form, const std::string& unit) {
    if (unit == "Ounces") return form.radOunces;
    if (unit == "Pounds") return form.radPounds;
    return form.radKilos;
}

void Enter(TForm1& form, const Entries& e) {
    Radio(form, e.unit)->setChecked(true);
    form.txtAmount->setText(QString::fromLatin1(e.amount));
    form.txtPrice->setText(QString::fromLatin1(e.price));
}

enum class Way {
    Handler,       // btnEnterClick itself
    Click,         // btnEnter's click: the signal, the failure guard, the handler
    HandlerPaint,  // the handler, then the changed controls painted
};

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& state, std::vector<double>& samples) {
    if (samples.empty()) return;
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    state.counters["p50_us"] = samples[samples.size() / 2] * 1e6;
}

// Presses alternate between two sets of entries of the same unit, so that
// every field's text changes on every press, as when a user edits the
// entries between presses; `again` repeats the first set instead.
void Press(benchmark::State& state, Way way, const Entries& first, const Entries& second) {
    TForm1& form = *Form1;
    form.btnClear->click();
    std::vector<double> samples;
    samples.reserve(1 << 16);
    bool useFirst = true;
    for (auto _ : state) {
        Enter(form, useFirst ? first : second);
        useFirst = !useFirst;
        const Clock::time_point start = Clock::now();
        switch (way) {
            case Way::Handler:
                form.btnEnterClick(form.btnEnter);
                break;
            case Way::Click:
                form.btnEnter->click();
                break;
            case Way::HandlerPaint:
                form.btnEnterClick(form.btnEnter);
                QApplication::processEvents();
                break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (samples.size() < samples.capacity()) samples.push_back(seconds);
    }
    Report(state, samples);
}

// The first press of a new window: nothing of the press has run before.
void FirstPress(benchmark::State& state, const Entries& entries) {
    std::vector<double> samples;
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
        Enter(*form, entries);
        const Clock::time_point start = Clock::now();
        form->btnEnterClick(form->btnEnter);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    Report(state, samples);
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

const Entries kOunces{"Ounces", "2", "99.9"}, kOunces2{"Ounces", "3", "1000"};
const Entries kPounds{"Pounds", "1", "99.9"}, kPounds2{"Pounds", "2", "1000"};
const Entries kKilos{"Kilos", "1", "99.9"}, kKilos2{"Kilos", "2", "10"};

}  // namespace

BENCHMARK_CAPTURE(Press, Ounces_handler, Way::Handler, kOunces, kOunces2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Pounds_handler, Way::Handler, kPounds, kPounds2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Kilos_handler, Way::Handler, kKilos, kKilos2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Ounces_same_entries, Way::Handler, kOunces, kOunces)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Ounces_then_pounds, Way::Handler, kOunces, kPounds)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Pounds_click, Way::Click, kPounds, kPounds2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Pounds_handler_and_paint, Way::HandlerPaint, kPounds, kPounds2)
    ->Apply(Configure);
void ConfigureFirst(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(200)
        ->Repetitions(3)
        ->ReportAggregatesOnly(true);
}
BENCHMARK_CAPTURE(FirstPress, Ounces_first_press, kOunces)->Apply(ConfigureFirst);
BENCHMARK_CAPTURE(FirstPress, Pounds_first_press, kPounds)->Apply(ConfigureFirst);
BENCHMARK_CAPTURE(FirstPress, Kilos_first_press, kKilos)->Apply(ConfigureFirst);

// The application comes up as in the program, on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    numbers::SetArithmeticEnvironment();
    TApplication application(argc, argv);
    application.Title = "Lotsplit";
    application.Initialize();
    application.CreateForm(Form1);
    Form1->show();
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
