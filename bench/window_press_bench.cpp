// One press of Calculate through the real window on Qt's offscreen platform:
// reading the controls, the core, and every widget update. Each press is
// timed on its own; p50_us is the median press of a run. Beside each press,
// in the same iteration, the toolkit's floor: the window's widget tree of
// plain Qt widgets (FloorWindow) given the same texts, captions and enabled
// states as the press gives the window, with no calculation (floor_p50_us);
// ratio is p50_us / floor_p50_us. Compare with press_bench, the core alone.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/utf8.h"
#include "breakdown/breakdown.h"
#include "numbers/numbers.h"
#include "window/lotsplit.h"

namespace {

struct Entries {
    breakdown::Unit unit;
    const char* amount;
    const char* price;
};

TRadioButton* Radio(const TForm1& form, breakdown::Unit unit) {
    switch (unit) {
        case breakdown::Unit::Ounces:
            return form.radOunces;
        case breakdown::Unit::Pounds:
            return form.radPounds;
        case breakdown::Unit::Kilos:
            break;
    }
    return form.radKilos;
}

void Enter(TForm1& form, const Entries& e) {
    Radio(form, e.unit)->setChecked(true);
    form.txtAmount->setText(QString::fromLatin1(e.amount));
    form.txtPrice->setText(QString::fromLatin1(e.price));
}

// What a press does to the widgets, worked out once beforehand.
struct Step {
    breakdown::Effect::Kind kind;
    std::size_t index;  // result edit or portion label
    QString text;
};

std::vector<Step> StepsOf(const Entries& e) {
    breakdown::ModuleValues values;
    std::vector<Step> steps;
    for (const breakdown::Effect& effect :
         breakdown::Calculate(e.unit, e.amount, e.price, values)) {
        if (effect.kind == breakdown::Effect::Kind::ShowMessage)
            throw std::logic_error("entries that bring a message would hold the press");
        const bool caption = effect.kind == breakdown::Effect::Kind::SetCaption;
        steps.push_back({effect.kind,
                         caption ? static_cast<std::size_t>(effect.label)
                                 : static_cast<std::size_t>(effect.edit),
                         FromUtf8(effect.text)});
    }
    return steps;
}

// The toolkit's floor: the window's own widget tree built again of plain Qt
// widgets, with no calculation behind them. Every widget of the window, the
// menu bar, group boxes, radio group, buttons, labels and edits, has a plain
// twin of Qt's own class, with the same parent, place, size, font, texts and
// enabled state, under the window's palette.
class FloorWindow {
public:
    explicit FloorWindow(const TForm1& form) {
        window_.setPalette(form.palette());
        window_.setFont(form.font());
        auto* bar = new QMenuBar(&window_);
        bar->setPalette(form.MainMenu1->palette());
        for (const QAction* item : form.MainMenu1->actions()) {
            QMenu* menu = bar->addMenu(item->text());
            menu->setPalette(item->menu()->palette());
            for (const QAction* entry : item->menu()->actions()) {
                menu->addAction(entry->text())->setShortcut(entry->shortcut());
            }
        }
        window_.setMenuBar(bar);
        auto* client = new QWidget(&window_);
        client->setFixedSize(form.ClientArea()->size());
        window_.setCentralWidget(client);
        CopyChildren(*form.ClientArea(), *client);
        for (int i = 0; i < breakdown::kResultEditCount; ++i) {
            const auto edit = static_cast<breakdown::ResultEdit>(i);
            edits_[static_cast<std::size_t>(i)] =
                client->findChild<QLineEdit*>(FromUtf8(breakdown::Name(edit)));
        }
        labels_ = {client->findChild<QLabel*>(form.Label5->objectName()),
                   client->findChild<QLabel*>(form.Label6->objectName())};
        window_.setFixedSize(form.size());
        window_.show();
        QApplication::processEvents();
    }

    // The press's effects, with no calculation.
    void Apply(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case breakdown::Effect::Kind::SetText:
                    edits_[step.index]->setText(step.text);
                    break;
                case breakdown::Effect::Kind::SetCaption: {
                    QLabel* label = labels_[step.index];
                    label->setText(step.text);
                    label->resize(label->sizeHint().width(), label->height());
                    break;
                }
                case breakdown::Effect::Kind::Disable:
                    edits_[step.index]->setEnabled(false);
                    break;
                case breakdown::Effect::Kind::ShowMessage:
                    break;  // refused by StepsOf
            }
        }
    }

private:
    // Plain twins of the model's children, in the same order, and of theirs.
    static void CopyChildren(const QWidget& model, QWidget& plain) {
        for (const QObject* child : model.children()) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            if (widget == nullptr || widget->isWindow()) continue;
            QWidget* twin = Twin(*widget, plain);
            twin->setObjectName(widget->objectName());
            twin->setGeometry(widget->geometry());
            if (widget->testAttribute(Qt::WA_SetFont)) twin->setFont(widget->font());
            twin->setEnabled(widget->isEnabled());
            twin->setVisible(widget->isVisibleTo(&model));
            CopyChildren(*widget, *twin);
        }
    }

    static QWidget* Twin(const QWidget& model, QWidget& parent) {
        if (const auto* box = qobject_cast<const QGroupBox*>(&model))
            return new QGroupBox(box->title(), &parent);
        if (const auto* edit = qobject_cast<const QLineEdit*>(&model))
            return new QLineEdit(edit->text(), &parent);
        if (const auto* label = qobject_cast<const QLabel*>(&model)) {
            auto* twin = new QLabel(label->text(), &parent);
            twin->setTextFormat(Qt::PlainText);
            return twin;
        }
        if (const auto* radio = qobject_cast<const QRadioButton*>(&model)) {
            auto* twin = new QRadioButton(radio->text(), &parent);
            twin->setChecked(radio->isChecked());
            return twin;
        }
        if (const auto* button = qobject_cast<const QPushButton*>(&model))
            return new QPushButton(button->text(), &parent);
        return new QWidget(&parent);
    }

    QMainWindow window_;
    std::array<QLineEdit*, breakdown::kResultEditCount> edits_{};
    std::array<QLabel*, 2> labels_{};
};

enum class Way {
    Handler,       // btnEnterClick itself
    Click,         // btnEnter's click: the signal, the failure guard, the handler
    HandlerPaint,  // the handler, then the changed controls painted
};

using Clock = std::chrono::steady_clock;

double Median(std::vector<double>& samples) {
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

void Report(benchmark::State& state, std::vector<double>& press, std::vector<double>& floor) {
    if (press.empty() || floor.empty()) return;
    const double pressMedian = Median(press);
    const double floorMedian = Median(floor);
    state.counters["p50_us"] = pressMedian * 1e6;
    state.counters["floor_p50_us"] = floorMedian * 1e6;
    state.counters["ratio"] = pressMedian / floorMedian;
}

template <class Action>
double Seconds(Action&& action) {
    const Clock::time_point start = Clock::now();
    action();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times a press and its floor, taking turns at going first: whichever
// runs second finds the toolkit's code and data warm from the first.
template <class PressAction, class FloorAction>
std::pair<double, double> Both(std::size_t iteration, PressAction&& pressAction,
                               FloorAction&& floorAction) {
    if (iteration % 2 == 0) {
        const double pressSeconds = Seconds(pressAction);
        return {pressSeconds, Seconds(floorAction)};
    }
    const double floorSeconds = Seconds(floorAction);
    return {Seconds(pressAction), floorSeconds};
}

// One press, and its floor, each a function of its own for the profiler.
[[gnu::noinline]] void PressOnce(TForm1& form, Way way) {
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
}

[[gnu::noinline]] void FloorOnce(FloorWindow& floorWindow, const std::vector<Step>& steps,
                                 Way way) {
    floorWindow.Apply(steps);
    if (way == Way::HandlerPaint) QApplication::processEvents();
}

// Presses alternate between two sets of entries of the same unit, so that
// every field's text changes on every press, as when a user edits the
// entries between presses; `again` repeats the first set instead. The
// floor follows the same alternation.
void Press(benchmark::State& state, Way way, const Entries& first, const Entries& second) {
    TForm1& form = *Form1;
    form.btnClear->click();
    QApplication::processEvents();
    FloorWindow floorWindow(form);
    const std::array<std::vector<Step>, 2> steps{StepsOf(first), StepsOf(second)};
    std::vector<double> press, floor;
    press.reserve(1 << 16);
    floor.reserve(1 << 16);
    std::size_t which = 0, turn = 0;
    for (auto _ : state) {
        Enter(form, which == 0 ? first : second);
        if (way == Way::HandlerPaint) QApplication::processEvents();  // the entries, not the press
        const auto [pressSeconds, floorSeconds] = Both(
            turn++, [&] { PressOnce(form, way); },
            [&] { FloorOnce(floorWindow, steps[which], way); });
        state.SetIterationTime(pressSeconds);
        if (press.size() < press.capacity()) {
            press.push_back(pressSeconds);
            floor.push_back(floorSeconds);
        }
        which = 1 - which;
    }
    Report(state, press, floor);
}

// The first press of a new window: nothing of the press has run before;
// the floor is the first update of a new plain window.
void FirstPress(benchmark::State& state, const Entries& entries) {
    const std::vector<Step> steps = StepsOf(entries);
    std::vector<double> press, floor;
    std::size_t turn = 0;
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        form->show();
        QApplication::processEvents();
        Enter(*form, entries);
        FloorWindow floorWindow(*form);
        const auto [pressSeconds, floorSeconds] = Both(
            turn++, [&] { PressOnce(*form, Way::Handler); },
            [&] { FloorOnce(floorWindow, steps, Way::Handler); });
        state.SetIterationTime(pressSeconds);
        press.push_back(pressSeconds);
        floor.push_back(floorSeconds);
    }
    Report(state, press, floor);
}

void Configure(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(9)->ReportAggregatesOnly(true);
}

using breakdown::Unit;
const Entries kOunces{Unit::Ounces, "2", "99.9"}, kOunces2{Unit::Ounces, "3", "1000"};
const Entries kPounds{Unit::Pounds, "1", "99.9"}, kPounds2{Unit::Pounds, "2", "1000"};
const Entries kKilos{Unit::Kilos, "1", "99.9"}, kKilos2{Unit::Kilos, "2", "10"};

}  // namespace

BENCHMARK_CAPTURE(Press, Ounces_handler, Way::Handler, kOunces, kOunces2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Pounds_handler, Way::Handler, kPounds, kPounds2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Kilos_handler, Way::Handler, kKilos, kKilos2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Ounces_same_entries, Way::Handler, kOunces, kOunces)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Ounces_then_pounds, Way::Handler, kOunces, kPounds)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Pounds_click, Way::Click, kPounds, kPounds2)->Apply(Configure);
BENCHMARK_CAPTURE(Press, Ounces_handler_and_paint, Way::HandlerPaint, kOunces, kOunces2)
    ->Apply(Configure);
BENCHMARK_CAPTURE(Press, Pounds_handler_and_paint, Way::HandlerPaint, kPounds, kPounds2)
    ->Apply(Configure);
BENCHMARK_CAPTURE(Press, Kilos_handler_and_paint, Way::HandlerPaint, kKilos, kKilos2)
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
