// The Calculate command without widgets: the unit choice and the two entry
// texts go in, and out comes what the window must do, step by step, in the
// order it must do it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "breakdown/result_edits.h"
#include "breakdown/unit_constants.h"
#include "numbers/numbers.h"

namespace breakdown {
LOTSPLIT_BACKEND_BEGIN

// Which of radOunces, radPounds and radKilos is checked. LOTSPLIT_UNITS(X)
// calls X(name) once per unit, in order; the enum and the units' names in
// reports are made from it.
#define LOTSPLIT_UNITS(X) \
    X(Ounces)             \
    X(Pounds)             \
    X(Kilos)
enum class Unit {
#define LOTSPLIT_UNIT_ENUMERATOR(name) name,
    LOTSPLIT_UNITS(LOTSPLIT_UNIT_ENUMERATOR)
#undef LOTSPLIT_UNIT_ENUMERATOR
};

// The result edits of the window, named as the controls.
enum class ResultEdit {
#define LOTSPLIT_RESULT_EDIT_ENUMERATOR(name) name,
    LOTSPLIT_RESULT_EDITS(LOTSPLIT_RESULT_EDIT_ENUMERATOR)
#undef LOTSPLIT_RESULT_EDIT_ENUMERATOR
};
inline constexpr int kResultEditCount = 0
#define LOTSPLIT_RESULT_EDIT_ONE(name) +1
    LOTSPLIT_RESULT_EDITS(LOTSPLIT_RESULT_EDIT_ONE)
#undef LOTSPLIT_RESULT_EDIT_ONE
    ;

// The two labels whose captions follow the breakdown that ran last, named
// as the controls: LOTSPLIT_PORTION_LABELS(X) calls X(name) once per label.
#define LOTSPLIT_PORTION_LABELS(X) \
    X(Label5)                      \
    X(Label6)
enum class PortionLabel {
#define LOTSPLIT_PORTION_LABEL_ENUMERATOR(name) name,
    LOTSPLIT_PORTION_LABELS(LOTSPLIT_PORTION_LABEL_ENUMERATOR)
#undef LOTSPLIT_PORTION_LABEL_ENUMERATOR
};

// What the window does, one kind of effect at a time:
//   SetText:     edit's text := text
//   SetCaption:  label's caption := text
//   Disable:     edit's Enabled := false
//   ShowMessage: ShowMessage(text); the press waits for it
// LOTSPLIT_EFFECT_KINDS(X) calls X(enumerator, name) once per kind, in
// order; name is the kind's name in the page's press document.
#define LOTSPLIT_EFFECT_KINDS(X) \
    X(SetText, "setText")        \
    X(SetCaption, "setCaption")  \
    X(Disable, "disable")        \
    X(ShowMessage, "showMessage")

// One thing the window does.
struct Effect {
    enum class Kind {
#define LOTSPLIT_EFFECT_KIND_ENUMERATOR(enumerator, name) enumerator,
        LOTSPLIT_EFFECT_KINDS(LOTSPLIT_EFFECT_KIND_ENUMERATOR)
#undef LOTSPLIT_EFFECT_KIND_ENUMERATOR
    };
    Kind kind = Kind::SetText;
    ResultEdit edit = ResultEdit::txtInvestment;  // SetText, Disable
    PortionLabel label = PortionLabel::Label5;    // SetCaption
    std::string text;                             // SetText, SetCaption, ShowMessage

    bool operator==(const Effect&) const = default;
};

// The values the window keeps between presses. A breakdown sets each of
// them before it reads it; strWhole is the latest investment text.
struct ModuleValues {
    extended basePrice = 0;
    extended totalCost = 0;
    std::string strWhole;
};

// Receives the effects of a press one at a time, in order.
class EffectSink {
public:
    virtual void Apply(const Effect& effect) = 0;

protected:
    ~EffectSink() = default;
};

inline constexpr std::string_view kOunceWarning = "Dude, I think you want pounds.";
inline constexpr std::string_view kPoundWarning = "Dude, I think you want kilos.";
inline constexpr std::string_view kKiloMessage =
    "Shit dude, with that kind of money you can hire an accountant!";

// One press of Calculate. Hands each effect to sink as it arises and
// updates values at the steps that set them. An entry text that is not a
// number raises numbers::EConvertError naming that text; every entry is read
// before the first effect, so a failed press hands over no effect at all.
void Calculate(Unit unit, std::string_view amountText, std::string_view priceText,
               ModuleValues& values, EffectSink& sink);

// The same, collecting the effects in order.
std::vector<Effect> Calculate(Unit unit, std::string_view amountText, std::string_view priceText,
                              ModuleValues& values);

// The six edits a kilo breakdown zeroes and disables, until Clear enables
// them again: a kilo has no sixteenth or thirty-second portion, so the
// base, pro and weight cells of those two rows, column by column.
std::span<const ResultEdit> KiloDisabledEdits();

// The control names, for reports and test output.
std::string_view Name(ResultEdit edit);
std::string_view Name(PortionLabel label);

LOTSPLIT_BACKEND_END
}  // namespace breakdown
