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

// Which of radOunces, radPounds and radKilos is checked.
enum class Unit { Ounces, Pounds, Kilos };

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

// The two labels whose captions follow the breakdown that ran last.
enum class PortionLabel { Label5, Label6 };

// One thing the window does.
struct Effect {
    enum class Kind {
        SetText,      // edit's text := text
        SetCaption,   // label's caption := text
        Disable,      // edit's Enabled := false
        ShowMessage,  // ShowMessage(text); the press waits for it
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
